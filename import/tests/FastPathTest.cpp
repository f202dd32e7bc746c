// The hand-made fast paths against the general code they stand in for.
#include "BankOfxReader.h"
#include "CivilDate.h"
#include "TextCodec.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace korva;
using namespace korva::import;

namespace {

TEST(CivilDate, AgreesWithQDateOnValidAndInvalidDates) {
    for (const int y : {0, 1, 4, 100, 1582, 1890, 1900, 2000, 2023, 2024, 2100, 2300, 9999}) {
        for (int m = 0; m <= 13; ++m) {
            for (int d = 0; d <= 32; ++d)
                ASSERT_EQ(civilDate(y, m, d), QDate(y, m, d)) << y << '-' << m << '-' << d;
        }
    }
}

// decodeAnsi goes eight bytes at a time while they are ASCII: a byte of the code page's upper
// half anywhere, in a text of any length, must still come out right.
TEST(DecodeAnsi, AnyLengthWithAnAccentAnywhere) {
    for (int length = 0; length <= 33; ++length) {
        for (int at = -1; at < length; ++at) {
            QByteArray bytes(length, 'a');
            for (int i = 0; i < length; ++i)
                bytes[i] = "abcdefghijklmnopqrstuvwxyz 0123456789"[i % 37];
            if (at >= 0)
                bytes[at] = '\xE7'; // ç
            for (const bool upper : {false, true}) {
                QString expected;
                for (const char c : bytes) {
                    const QChar ch = c == '\xE7' ? QChar(0xE7) : QLatin1Char(c);
                    expected += upper ? ch.toUpper() : ch;
                }
                QString out(length, Qt::Uninitialized);
                decodeAnsi(bytes, reinterpret_cast<char16_t*>(out.data()), upper);
                ASSERT_EQ(out, expected) << length << ' ' << at << ' ' << upper;
                char16_t wide[40];
                EXPECT_EQ(widenAscii(bytes, wide), at < 0);
            }
        }
    }
}

QByteArray statement(const QByteArray& transactions) {
    return "OFXHEADER:100\nENCODING:USASCII\n\n<OFX>\n<BANKID>0341\n<BANKTRANLIST>\n" +
           transactions + "</BANKTRANLIST>\n<LEDGER>10.00\n</OFX>\n";
}

bool process(TBankOfxReader& r, const QByteArray& text) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return r.Process(buffer, QString(), 0);
}

// Item texts share blocks of memory: a text kept after the reader is gone, or changed, must
// neither lose its value nor change another's.
TEST(BankOfxReader, ItemTextsOutliveTheReaderAndChangeAlone) {
    QByteArray transactions;
    for (int i = 0; i < 3000; ++i)
        transactions += "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20240301\n<TRNAMT>-1.00\n<FITID>" +
                        QByteArray::number(i) + "\n<MEMO>PIX " + QByteArray::number(i) +
                        "\n</STMTTRN>\n";
    QString first, last, other;
    {
        TBankOfxReader r;
        ASSERT_TRUE(process(r, statement(transactions)));
        ASSERT_EQ(r.Count(), 3000);
        first = r.Get(0)->Desc;
        last = r.Get(2999)->ID;
        other = r.Get(1)->Desc;
        EXPECT_EQ(r.InitialBalance(), Money::fromCents(301000));
    }
    first += QStringLiteral(" ALTERADO");
    first.prepend(QLatin1Char('>'));
    EXPECT_EQ(first, ">PIX 0 ALTERADO");
    EXPECT_EQ(other, "PIX 1");
    EXPECT_EQ(last, "2999");
}

// Amounts in the usual form are read by the reader itself; the rest goes to the general parser.
TEST(BankOfxReader, AmountsInEveryForm) {
    const struct {
        const char* text;
        std::int64_t cents;
    } cases[] = {{"-1234.56", -123456},
                 {"1234,56", 123456},
                 {"0.00", 0},
                 {"-0.01", -1},
                 {"+7.10", 710},
                 {"7.1", 710},
                 {"7", 700},
                 {"7.125", 713},
                 {" 12.34", 1234},
                 {"-.50", -50},
                 {"1.5", 150},
                 {"999999999999.99", 99999999999999}};
    for (const auto& c : cases) {
        TBankOfxReader r;
        ASSERT_TRUE(process(r, statement(QByteArray("<STMTTRN>\n<TRNTYPE>OTHER\n<DTPOSTED>20240301"
                                                    "\n<TRNAMT>") +
                                         c.text + "\n<FITID>1\n</STMTTRN>\n")));
        ASSERT_EQ(r.Count(), 1) << c.text;
        EXPECT_EQ(r.Get(0)->Value, Money::fromCents(c.cents)) << c.text;
    }
}

} // namespace
