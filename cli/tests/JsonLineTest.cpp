/*
 * Builds one line through a single chain of JsonLine calls and compares it byte for byte, so key
 * order, escapes, nulls for an empty text or date, and the closing newline are checked together.
 */
#include "cli/JsonLine.h"

#include <gtest/gtest.h>

using korva::Money;
using korva::cli::JsonLine;

TEST(JsonLine, KeepsKeyOrderAndEscapes) {
    // The count exceeds the largest signed 64-bit number, 9223372036854775807, so it comes out
    // right only if written as unsigned.
    const QByteArray line = JsonLine()
                                .text("b", QString::fromUtf8("a\"b\\c\td\x01ção"))
                                .textOrNull("a", QString())
                                .money("v", Money::fromCents(-5))
                                .number("n", std::uint64_t(9999999999999999999ull))
                                .date("d", QDate(2024, 3, 5))
                                .date("x", QDate())
                                .finish();
    EXPECT_EQ(line, QByteArray("{\"b\":\"a\\\"b\\\\c\\u0009d\\u0001ção\",\"a\":null,\"v\":-0.05,"
                               "\"n\":9999999999999999999,\"d\":\"2024-03-05\",\"x\":null}\n"));
}
