// The hand-made fast paths against the general code they stand in for.
#include "import/BankOfxReader.h"
#include "import/CivilDate.h"
#include "import/OfxTagScan.h"
#include "import/StatementError.h"
#include "import/TextCodec.h"

#include <QBuffer>
#include <QDir>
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

// Hands out what it holds a few bytes per read, so that the reader seldom has a whole line
// waiting in its buffer and cuts most lines the general way.
class TrickleDevice : public QIODevice {
public:
    explicit TrickleDevice(QByteArray data) : data_(std::move(data)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return data_.size() - at_ + QIODevice::bytesAvailable();
    }
    int reads = 0;

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = std::min<qint64>({max, 1 + qint64(random_() % 7), data_.size() - at_});
        std::memcpy(out, data_.constData() + at_, std::size_t(n));
        at_ += n;
        ++reads;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 at_ = 0;
    std::mt19937 random_{7};
};

// Everything the reader gives, or the failure it raises, as one text to compare.
std::string readerResult(QIODevice& device, const QString& mask, int memoEnd) {
    TBankOfxReader r;
    std::string out;
    try {
        out = r.Process(device, mask, memoEnd) ? "T" : "F";
    } catch (const StatementError& e) {
        return std::string("error ") + e.what();
    }
    const auto text = [](const QString& s) {
        return (s.isNull() ? std::string("null") : '"' + s.toStdString() + '"') + ' ';
    };
    out += ' ' + std::to_string(r.BankID()) + ' ' + text(r.AccountID()) + text(r.AccountType()) +
           text(r.FormatLing()) + r.FinalBalance().toString().toStdString() + ' ' +
           r.InitialBalance().toString().toStdString() + '\n';
    for (int i = 0; i < r.Count(); ++i) {
        const TOFXItem* item = r.Get(i);
        out += text(item->MovType) + item->MovDate.toString(Qt::ISODate).toStdString() + ' ' +
               item->Value.toString().toStdString() + ' ' + text(item->ID) + text(item->Document) +
               text(item->Desc) + '\n';
    }
    return out;
}

// Lines cut straight from the buffer must read as the general cut reads them: the sample
// files in the forms a bank may write them, read whole and a few bytes at a time.
TEST(BankOfxReader, QuickCutReadsAsTheGeneralCut) {
    const QDir data(QStringLiteral(KORVA_TEST_DATA));
    const QStringList files = data.entryList({QStringLiteral("*.ofx")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    const struct {
        const char* name;
        QByteArray (*form)(QByteArray);
    } forms[] = {
        {"as written",
         [](QByteArray b) {
             return b;
         }},
        {"CR LF",
         [](QByteArray b) {
             return b.replace("\r\n", "\n").replace("\n", "\r\n");
         }},
        {"CR only",
         [](QByteArray b) {
             return b.replace("\r\n", "\n").replace('\n', '\r');
         }},
        {"indented",
         [](QByteArray b) {
             return b.replace("\n<", "\n \t<");
         }},
        {"lower case",
         [](QByteArray b) {
             return b.toLower();
         }},
        {"trailing blanks",
         [](QByteArray b) {
             return b.replace("\n", "  \n");
         }},
        {"closing tags",
         [](QByteArray b) {
             return b.replace("\n<MEMO>", "\n<MEMO>A</MEMO></X>B");
         }},
        {"tag in a value",
         [](QByteArray b) {
             return b.replace("\n<MEMO>", "\n<MEMO>A<B ");
         }},
        {"NUL in a name",
         [](QByteArray b) {
             // Not a tag a transaction needs: one without its amount is refused at once.
             return b.replace("<MEMO>", QByteArray("<MEMO\0>", 7));
         }},
        // The failure names the line: lines must be counted alike.
        {"bad last amount",
         [](QByteArray b) {
             const qsizetype at = b.lastIndexOf("<TRNAMT>");
             return at < 0 ? b : b.insert(at + 8, "X");
         }},
        {"one line",
         [](QByteArray b) {
             return b.replace('\r', "").replace('\n', "");
         }},
    };
    for (const QString& name : files) {
        QFile file(data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        for (const auto& form : forms) {
            const QByteArray bytes = form.form(original);
            for (const int memoEnd : {0, 12}) {
                QBuffer whole;
                whole.setData(bytes);
                whole.open(QIODevice::ReadOnly);
                TrickleDevice trickle(bytes);
                const std::string quick = readerResult(whole, QStringLiteral("CCCCCD"), memoEnd);
                EXPECT_EQ(quick, readerResult(trickle, QStringLiteral("CCCCCD"), memoEnd))
                    << name.toStdString() << ", " << form.name << ", MEMO end " << memoEnd;
                EXPECT_GT(trickle.reads, bytes.size() / 8)
                    << name.toStdString() << ", " << form.name << ", MEMO end " << memoEnd;
            }
        }
    }
}

} // namespace
