// The hand-made fast paths against the general code they stand in for.
#include "import/BankOfxReader.h"
#include "import/CivilDate.h"
#include "import/OfxTagScan.h"
#include "import/TextCodec.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <random>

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

// The word-wise tag scan against the byte-wise one, over short lines made of the characters
// that matter (names, digits, '.', '_', blanks, brackets, a byte of the upper half), each
// followed by bytes that do not belong to the line and may hold a '>' of their own.
TEST(OfxTagScan, WordWiseAgreesWithByteWise) {
    static const char alphabet[] = "<>AZaz09._ /\xC7M";
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 2);
    std::uniform_int_distribution<int> length(1, 40);
    for (int round = 0; round < 200000; ++round) {
        const int n = length(random);
        QByteArray buffer(n + 16, '>');
        buffer[0] = '<';
        for (int i = 1; i < buffer.size(); ++i)
            buffer[i] = alphabet[pick(random)];
        // Mostly names, so that tags of every length come up.
        for (int i = 1; i < n && round % 2 == 0; ++i)
            buffer[i] =
                i == n - 1 ? '>' : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij0._"[pick(random) % 39];
        const QByteArrayView line(buffer.constData(), n);
        ofxtags::TagWord fast, slow;
        const qsizetype quick = ofxtags::openingTagInLine(line, 0, fast);
        const qsizetype plain = ofxtags::openingTagLength(line, 0, &slow);
        ASSERT_EQ(quick, plain) << buffer.toHex().constData() << " length " << n;
        if (plain > 0) {
            ASSERT_EQ(fast, slow) << buffer.toHex().constData() << " length " << n;
        }
    }
}

// Tags are read sixteen bytes at a time when their name is short, byte by byte otherwise; the
// value is searched for a following tag the same two ways. Names of every length around those
// bounds, in any case, and the characters a name may not hold.
TEST(BankOfxReader, TagsOfEveryLengthAndForm) {
    const QByteArray letters31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE";
    const struct {
        QByteArray line;
        QString desc;
    } cases[] = {
        {"<memo>pix recebido", "pix recebido"},
        {"<Memo>X<ABCDEFGHIJKLMNO>Y", "X"},
        {"<MEMO>X<ABCDEFGHIJKLMNOP>Y", "X"},
        {"<MEMO>X<ABCDEFGHIJKLMNOPQ>Y", "X"},
        {"<MEMO>X<" + letters31 + ">Y", "X"},
        {"<MEMO>X<" + letters31 + "F>Y", "X<" + QString::fromLatin1(letters31) + "F>Y"},
        {"<MEMO>X<a.b_9>Y", "X"},
        {"<MEMO>X<9AB>Y", "X<9AB>Y"},
        {"<MEMO>X<A B>Y", "X<A B>Y"},
        {"<MEMO>X<>Y", "X<>Y"},
        {"<MEMO>X<AB", "X<AB"},
        {"<MEMO>X<A\xC7>Y", QStringLiteral("X<A\u00C7>Y")},
        {"<MEMO >X", ""},
        {"<MEMO>TRANSFERENCIA RECEBIDA DE TERCEIROS", "TRANSFERENCIA RECEBIDA DE TERCEIROS"},
        {"<MEMO>ABCDEFGHIJKLMNOP</MEMO>", "ABCDEFGHIJKLMNOP"},
        {"<MEMO>ABCDEFGHIJKLMNO</MEMO><X>", "ABCDEFGHIJKLMNO"},
    };
    for (const auto& c : cases) {
        TBankOfxReader r;
        ASSERT_TRUE(process(r, statement("<STMTTRN>\n<TRNTYPE>OTHER\n<DTPOSTED>20240301\n"
                                         "<TRNAMT>1.00\n<FITID>1\n" +
                                         c.line + "\n</STMTTRN>\n")));
        ASSERT_EQ(r.Count(), 1) << c.line.constData();
        EXPECT_EQ(r.Get(0)->Desc, c.desc) << c.line.constData();
    }
}

} // namespace
