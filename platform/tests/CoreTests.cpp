/*
 * Checks the conversions between text and values: numbers and dates formatted for display, amounts
 * parsed into cents, SQL parameters rewritten and typed dates read. The larger groups are tables:
 * each row goes through one TEST_P body, and the lambda at the end of the table turns the row's
 * name into the test's name. Texts that must be refused stand beside those that must be read. The
 * tests need no database and share no state.
 */
#include "platform/core/DateText.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Money.h"
#include "platform/db/Dialect.h"
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

struct FormatCase {
    // Becomes part of the test's name, so it must be unique within its table and free of blanks
    // and punctuation.
    const char* name;
    const char* format;
    double value;
    const char* expected;
};

class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

// The picture uses a comma for thousands and a dot for decimals; the result has them the other way
// round.
TEST_P(FormatFloatTest, ShowsBrazilianSeparators) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value).toStdString(), c.expected);
}

// Some rows guard against shortcuts. 2.675 is stored slightly below its decimal value, so plain
// binary rounding would give 2,67. 999.999 becomes 1000.00 only by rounding, so the separators
// must be placed afterwards. -0.001 rounds to zero and must lose its sign. Semicolons divide a
// picture into positive, negative and zero parts, and the negative part writes its own minus.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatFloatTest,
    ::testing::Values(FormatCase{"Millions", "###,###,##0.00", 1234567.891, "1.234.567,89"},
                      FormatCase{"Zero", "###,###,##0.00", 0.0, "0,00"},
                      FormatCase{"SmallNegative", "###,###,##0.00", -12.5, "-12,50"},
                      FormatCase{"NegativeSection", ",0.00;-,0.00", -1234.5, "-1.234,50"},
                      FormatCase{"PositiveSection", ",0.00;-,0.00", 1000, "1.000,00"},
                      FormatCase{"HalfUpNotBinary", "0.00", 2.675, "2,68"},
                      FormatCase{"CarryIntoThousands", "#,##0.00", 999.999, "1.000,00"},
                      FormatCase{"NegativeRoundsToZero", "0.00", -0.001, "0,00"},
                      FormatCase{"OptionalDecimals", "0.##", 1.0, "1"},
                      FormatCase{"OptionalDecimalsKept", "0.##", 1.5, "1,5"},
                      FormatCase{"ZeroSection", "0.00;-0.00;'zero'", 0.0, "zero"},
                      FormatCase{"Prefix", "'R$ '#,##0.00", 1234.5, "R$ 1.234,50"},
                      FormatCase{"Billions", ",0.00", 12345678901.23, "12.345.678.901,23"},
                      // Sums of the largest amounts keep their last cents (16 or 17 digits).
                      FormatCase{"TwoLargestAmounts", "###,###,##0.00", 19999999999999.98,
                                 "19.999.999.999.999,98"},
                      FormatCase{"LargestAmount", ",0.00;-,0.00", -9999999999999.99,
                                 "-9.999.999.999.999,99"},
                      FormatCase{"HundredTrillions", "###,###,##0.00", 123456789012345.67,
                                 "123.456.789.012.345,67"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatDateTime, DayMonthYearPictures) {
    // Month 3 and minute 5 differ, so a mix-up shows, and the single digits check the padding with
    // zeros.
    const QDateTime dt(QDate(2026, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy"), dt), QStringLiteral("07/03/2026"));
    // The same mm is the month after dd and the minutes after hh, so its place decides. The nn in
    // the last picture is minutes by itself.
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:mm:ss"), dt),
              QStringLiteral("07/03/2026 09:05:04"));
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:nn"), dt), QStringLiteral("09:05"));
}

struct MoneyCase {
    const char* name;
    const char* text;
    // Empty when the text must be refused.
    std::optional<std::int64_t> cents;
};

class MoneyParseTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyParseTest, ParsesOrRejects) {
    const auto m = Money::parse(std::string_view(GetParam().text));
    // An ASSERT, because the lines below read the expected cents and must not run when only one
    // side has a value.
    ASSERT_EQ(m.has_value(), GetParam().cents.has_value());
    if (m) {
        EXPECT_EQ(m->cents(), *GetParam().cents);
    }
}

// Dot and comma both mark decimals, and a single decimal counts as tenths: 1234.5 is 123450 cents.
// A third decimal rounds half up, so 0.125, or 12.5 cents, gives 13. There is no thousands
// separator, hence 1.234,56 is refused rather than guessed at.
INSTANTIATE_TEST_SUITE_P(Texts, MoneyParseTest,
                         ::testing::Values(MoneyCase{"Dot", "1234.5", 123450},
                                           MoneyCase{"Comma", "-1234,56", -123456},
                                           MoneyCase{"Blanks", "   12.3 ", 1230},
                                           MoneyCase{"Integer", "7", 700},
                                           MoneyCase{"ThirdDecimalRounds", "0.125", 13},
                                           MoneyCase{"OnlyDot", "  .  ", std::nullopt},
                                           MoneyCase{"Letters", "12a", std::nullopt},
                                           MoneyCase{"Currency", "$120", std::nullopt},
                                           MoneyCase{"Empty", "", std::nullopt},
                                           MoneyCase{"TwoSeparators", "1.234,56", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Money, SumsExactly) {
    // A new Money starts at zero. The same thousand additions in a double would drift away from
    // 100, because 0.10 has no exact binary form.
    Money sum;
    for (int i = 0; i < 1000; ++i)
        sum += *Money::parse(std::string_view("0.10"));
    EXPECT_EQ(sum.cents(), 10000);
    // Whole-number division of -5 by 100 gives 0 and loses the minus, so amounts between -1 and 0
    // need their sign written separately.
    EXPECT_EQ(Money::fromCents(-5).toString(), QStringLiteral("-0.05"));
}

struct SqlCase {
    const char* name;
    const char* sql;
    const char* expected;
    // The parameters in the order of their numbers, without the colon: the first entry belongs to
    // $1.
    QStringList names;
};

class ParseSqlTest : public ::testing::TestWithParam<SqlCase> {};

TEST_P(ParseSqlTest, RewritesNamedParameters) {
    const auto parsed =
        db::parseSql(QString::fromUtf8(GetParam().sql), db::PlaceholderStyle::DollarNumbered);
    EXPECT_EQ(parsed.text.toStdString(), GetParam().expected);
    EXPECT_EQ(parsed.names, GetParam().names);
}

// Names are compared without regard to case: :X and :x share $1, and the list keeps the first
// spelling. Colons in literals, quoted names and comments are left alone, and a doubled quote does
// not end a literal. A cast (::) and an assignment (:=) are no parameters either. The real
// parameter after such text is still $1, which shows that the skipped ones used up no number.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSqlTest,
    ::testing::Values(SqlCase{"RepeatedNameBindsOnce",
                              "select * from t where a = :X or b = :x",
                              "select * from t where a = $1 or b = $1",
                              {"X"}},
                      SqlCase{"NumericName",
                              "SELECT c FROM t WHERE k = :1",
                              "SELECT c FROM t WHERE k = $1",
                              {"1"}},
                      SqlCase{"InsideLiteral",
                              "select ':A', \":B\" from t where c = :C",
                              "select ':A', \":B\" from t where c = $1",
                              {"C"}},
                      SqlCase{"QuoteInLiteral",
                              "select 'it''s :A' from t where c = :C",
                              "select 'it''s :A' from t where c = $1",
                              {"C"}},
                      SqlCase{"Comments",
                              "select 1 -- :A\n/* :B */ from t where c=:C",
                              "select 1 -- :A\n/* :B */ from t where c=$1",
                              {"C"}},
                      SqlCase{"CastAndAssign",
                              "select x::text, :OLD_ID from t; v := 1",
                              "select x::text, $1 from t; v := 1",
                              {"OLD_ID"}},
                      SqlCase{"TimeLiteral", "select '12:30' from t", "select '12:30' from t", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseToDate, ReadsAndRejects) {
    EXPECT_EQ(db::parseToDate(QStringLiteral("15-03-2026"), QStringLiteral("DD-MM-YYYY"))->date(),
              QDate(2026, 3, 15));
    // DD and MM also accept one digit. The result is 1 February, not 2 January, so the order comes
    // from the picture.
    EXPECT_EQ(db::parseToDate(QStringLiteral("1/2/2026"), QStringLiteral("DD/MM/YYYY"))->date(),
              QDate(2026, 2, 1));
    // Three ways to fail: a day the month does not have, letters in place of digits, and text left
    // over after the picture is used up.
    EXPECT_FALSE(db::parseToDate(QStringLiteral("31-02-2026"), QStringLiteral("DD-MM-YYYY")));
    EXPECT_FALSE(db::parseToDate(QStringLiteral("aa-02-2026"), QStringLiteral("DD-MM-YYYY")));
    EXPECT_FALSE(db::parseToDate(QStringLiteral("01-02-2026x"), QStringLiteral("DD-MM-YYYY")));
}

TEST(Dialect, RefusesNamesThatAreNotIdentifiers) {
    db::SqliteDialect lite;
    db::PostgresDialect pg;
    // A sequence name becomes part of the SQL text, so anything that is not an identifier must
    // throw before a statement is built.
    EXPECT_THROW(lite.nextSequenceValueSql(QStringLiteral("X'; DROP TABLE T; --")), std::exception);
    EXPECT_THROW(pg.nextSequenceValueSql(QStringLiteral("a b")), std::exception);
    // One dot between schema and name is allowed.
    EXPECT_NO_THROW(pg.nextSequenceValueSql(QStringLiteral("KORVA_FIN.SEQ_EXTRATO")));
    // Roles go through the same check; names are quoted in one place.
    for (const char* bad : {"korva_user; DROP TABLE T", "a b", "", "1abc"}) {
        EXPECT_THROW(pg.setRoleSql(QString::fromUtf8(bad)), std::exception) << bad;
        EXPECT_THROW(lite.setRoleSql(QString::fromUtf8(bad)), std::exception) << bad;
    }
    EXPECT_EQ(pg.setRoleSql(QStringLiteral("korva_user")), QStringLiteral("SET ROLE korva_user"));
    // SQLite has no roles, so there is no statement to run, yet the loop above shows that it
    // checks the name all the same.
    EXPECT_TRUE(lite.setRoleSql(QStringLiteral("korva_user")).isEmpty());
    // PostgreSQL folds unquoted names to lower case, so NOME must be quoted as "nome" to find the
    // same column. A name with blanks or quotes keeps its case, and each quote inside it is
    // doubled.
    EXPECT_EQ(pg.quoteIdentifier(QStringLiteral("NOME")), QStringLiteral("\"nome\""));
    EXPECT_EQ(pg.quoteIdentifier(QStringLiteral("Número \"Conta\"")),
              QStringLiteral("\"Número \"\"Conta\"\"\""));
    // SQLite ignores the case of such names, so the spelling can stay.
    EXPECT_EQ(lite.quoteIdentifier(QStringLiteral("NOME")), QStringLiteral("\"NOME\""));
}

// Typed days: d/m/yyyy, or d/m/yy with the year in this century, as the file readers and TO_DATE
// read two-digit years.
TEST(ReadTypedDate, ReadsDaysAsUsersTypeThem) {
    // An invalid QDate marks a text that must be refused; two invalid dates compare as equal.
    // Blanks around the day are accepted, and 99 means 2099, not 1999. A year of three digits, a
    // missing year and the year-first order are refused.
    const struct {
        const char* text;
        QDate day;
    } cases[] = {{"05/01/2024", QDate(2024, 1, 5)},
                 {" 5/1/24 ", QDate(2024, 1, 5)},
                 {"31/12/99", QDate(2099, 12, 31)},
                 {"31/02/2024", QDate()},
                 {"2024-01-05", QDate()},
                 {"5/1", QDate()},
                 {"05/01/202", QDate()},
                 {"05/01/2024x", QDate()}};
    for (const auto& c : cases)
        EXPECT_EQ(readTypedDate(QString::fromUtf8(c.text)), c.day) << c.text;
    // The SQL side must read a two-digit year the same way: 24 is 2024 in both.
    EXPECT_EQ(db::parseToDate(QStringLiteral("05/01/24"), QStringLiteral("DD/MM/YY"))->date(),
              QDate(2024, 1, 5));
}

} // namespace
