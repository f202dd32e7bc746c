/*
 * Feeds OFX statements to TBankOfxReader and checks the items, balances, encoding name and errors
 * that come out. Small statements are built in memory and go through process(); the larger ones
 * are fixture files named by setOFXFile() before Process() is called. Rules with several variants
 * are tables of cases that run one shared body. Expected error lines count from the top of the
 * text that statement() builds, so its header and the tables must change together.
 */
#include "import/BankOfxReader.h"
#include "import/StatementError.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace korva;
using namespace korva::import;

namespace {

// KORVA_TEST_DATA has to be a string literal, because it is joined with "/" at compile time.
QString data(const char* name) {
    return QStringLiteral(KORVA_TEST_DATA "/") + name;
}
Money cents(std::int64_t c) {
    return Money::fromCents(c);
}

// Reads an OFX text held in memory.
bool process(TBankOfxReader& r, const QByteArray& text, const QString& mask = {}, int memoEnd = 0) {
    // The buffer is gone when this returns, while the tests go on reading r, so the items must not
    // refer to the buffer's bytes.
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return r.Process(buffer, mask, memoEnd);
}

// A fixed-order statement of bank 341 with one transaction whose lines are given.
QByteArray statement(const QByteArray& account, const QByteArray& transaction) {
    return "OFXHEADER:100\nENCODING:USASCII\n\n<OFX>\n<BANKID>0341\n" + account +
           "\n<BANKTRANLIST>\n<STMTTRN>\n" + transaction +
           "\n</STMTTRN>\n</BANKTRANLIST>\n</OFX>\n";
}

// Shared by both forms of the sample statement, so a difference between them shows up as a failure
// of one case only.
void expectStatementOfSampleFiles(const TBankOfxReader& r) {
    EXPECT_EQ(r.BankID(), 341);
    EXPECT_EQ(r.AccountID(), "12345-6");
    EXPECT_EQ(r.AccountType(), "CHECKING");
    EXPECT_EQ(r.FinalBalance(), cents(123550));
    // The amounts are -15.00, 250.00 and 1000.50, which add up to 1235.50, so nothing is left for
    // the opening balance.
    EXPECT_EQ(r.InitialBalance(), cents(0)); // 1235.50 minus the three amounts
    // Must stop here on a wrong count: the lines below dereference what Get() returns, and that is
    // null past the last item.
    ASSERT_EQ(r.Count(), 3);
    const TOFXItem* other = r.Get(0);
    EXPECT_EQ(other->MovType, "OTHER");
    EXPECT_EQ(other->MovDate, QDate(2024, 3, 1));
    EXPECT_EQ(other->Value, cents(-1500));
    EXPECT_EQ(other->ID, "2024 0301"); // the dashes of an id starting with "-" become blanks
    EXPECT_EQ(other->Document, "000123");
    EXPECT_EQ(other->Desc, "TARIFA PACOTE");
    const TOFXItem* check = r.Get(1);
    EXPECT_EQ(check->MovType, "CHECK");
    EXPECT_EQ(check->MovDate, QDate(2024, 3, 2)); // DTUSER skipped
    EXPECT_EQ(check->Value, cents(25000));        // decimal comma
    EXPECT_EQ(check->Document, "R-77");           // REFNUM after CHECKNUM wins
    EXPECT_EQ(check->Desc, "CHEQUE DEVOLVIDO");   // NAME and PAYEEID passed over
    const TOFXItem* credit = r.Get(2);
    EXPECT_EQ(credit->ID, "ABC-1");
    EXPECT_EQ(credit->Value, cents(100050));
    EXPECT_EQ(credit->Document, "");
    EXPECT_EQ(r.Get(3), nullptr);
}

struct FormCase {
    const char* name;
    const char* file;
    const char* formatLing;
};

// The encoding name is the one result that differs between the two files, so it travels with the
// case; the rest is compared with the same fixed values.
class SameStatementTwoForms : public testing::TestWithParam<FormCase> {};

TEST_P(SameStatementTwoForms, GiveTheSameItems) {
    TBankOfxReader r;
    r.setOFXFile(data(GetParam().file));
    ASSERT_TRUE(r.Process(QString(), 0));
    EXPECT_EQ(r.FormatLing(), GetParam().formatLing);
    expectStatementOfSampleFiles(r);
}

// The lambda turns the case's name into part of the test name. Names must be unique within the
// table and hold only letters, digits and underscores, or gtest rejects them.
INSTANTIATE_TEST_SUITE_P(Forms, SameStatementTwoForms,
                         testing::Values(FormCase{"Sgml", "ofx-sgml.ofx", "USASCII"},
                                         FormCase{"Xml", "ofx-xml.ofx", "US-ASCII"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BankOfxReader, Bank21ReadsTagsInAnyOrder) {
    TBankOfxReader r;
    r.setOFXFile(data("ofx-bank21-utf8.ofx"));
    ASSERT_TRUE(r.Process(QString(), 0));
    EXPECT_EQ(r.BankID(), 21);
    // The two amounts checked below, -80.25 and 300.00, add up to this balance of 219.75.
    EXPECT_EQ(r.FinalBalance(), cents(21975));
    ASSERT_EQ(r.Count(), 2);
    // MEMO before TRNAMT, the transaction closed on the line that opens the next one.
    EXPECT_EQ(r.Get(0)->Desc, QString::fromUtf8("TRANSFERÊNCIA PIX"));
    EXPECT_EQ(r.Get(0)->Value, cents(-8025));
    EXPECT_EQ(r.Get(0)->MovDate, QDate(2024, 3, 4));
    EXPECT_EQ(r.Get(0)->MovType, "DEBIT");
    // Ten tags in one transaction: the MEMO at the end is still read.
    EXPECT_EQ(r.Get(1)->Document, "9090");
    EXPECT_EQ(r.Get(1)->ID, "T2");
    EXPECT_EQ(r.Get(1)->Value, cents(30000));
    EXPECT_EQ(r.Get(1)->Desc, QString::fromUtf8("DEPÓSITO EM CONTA"));
}

// The two descriptions are the only expected values that depend on memoEnd; the other fields must
// come out the same in both cases.
struct OtherOrderCase {
    const char* name;
    int memoEnd;
    const char* firstDesc;
    const char* secondDesc;
};

class FixedFormInAnotherOrder : public testing::TestWithParam<OtherOrderCase> {};

// Bank 336 writes FITID, TRNAMT, DTPOSTED, TRNTYPE, REFNUM, MEMO; the fixture's second
// transaction mixes every tag the fixed order knows, and its third is in the usual order.
TEST_P(FixedFormInAnotherOrder, ReadsEveryTagUnderTheFixedOrderRules) {
    const auto& c = GetParam();
    TBankOfxReader r;
    r.setOFXFile(data("ofx-fixed-form-other-order.ofx"));
    ASSERT_TRUE(r.Process(QString(), c.memoEnd));
    ASSERT_EQ(r.Count(), 3);
    const TOFXItem* pix = r.Get(0);
    EXPECT_EQ(pix->MovType, "CREDIT");
    EXPECT_EQ(pix->MovDate, QDate(2026, 5, 29));
    EXPECT_EQ(pix->Value, cents(9943372));
    EXPECT_EQ(pix->ID, "7178 5049");
    EXPECT_EQ(pix->Document, "089x651x");
    EXPECT_EQ(pix->Desc, c.firstDesc);
    const TOFXItem* fee = r.Get(1);
    EXPECT_EQ(fee->MovType, "DEBIT");
    EXPECT_EQ(fee->MovDate, QDate(2026, 5, 31)); // DTUSER does not stand for DTPOSTED
    EXPECT_EQ(fee->Value, cents(-1500));
    EXPECT_EQ(fee->ID, "F2");
    EXPECT_EQ(fee->Document, "R-9"); // REFNUM wins over a CHECKNUM written after it
    EXPECT_EQ(fee->Desc, c.secondDesc);
    const TOFXItem* check = r.Get(2);
    EXPECT_EQ(check->MovType, "CHECK");
    EXPECT_EQ(check->MovDate, QDate(2026, 6, 1));
    EXPECT_EQ(check->Value, cents(-25000));
    EXPECT_EQ(check->Document, "000777");
    // The amounts add up to 99433.72 - 15.00 - 250.00 = 99168.72. An opening balance of 831.28
    // thus goes with a final balance of 100000.00.
    EXPECT_EQ(r.InitialBalance(), cents(83128));
}

// P = 26 keeps positions 7 to 24 of the line, eighteen characters, by the same rule as in
// MemoEndPosition. "PIX RECEBIDO" has twelve, so six blanks stay at its end: the description is
// cut but not trimmed.
INSTANTIATE_TEST_SUITE_P(
    MemoEnd, FixedFormInAnotherOrder,
    testing::Values(OtherOrderCase{"WholeLine", 0, "PIX RECEBIDO      X0001 TRAILING",
                                   "TARIFA PACOTE     X0002 TRAILING"},
                    OtherOrderCase{"EndPosition", 26, "PIX RECEBIDO      ", "TARIFA PACOTE     "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BankOfxReader, DocumentRuleFollowsTheForm) {
    // REFNUM then CHECKNUM: the fixed order keeps the REFNUM, the tag-driven form the later tag.
    const QByteArray tx = "<FITID>1\n<TRNAMT>-1\n<DTPOSTED>20240304\n<TRNTYPE>DEBIT\n"
                          "<REFNUM>R1\n<CHECKNUM>C1\n<MEMO>M";
    TBankOfxReader r;
    ASSERT_TRUE(process(r, statement("<ACCTID>1", tx)));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Get(0)->Document, "R1");
    EXPECT_EQ(r.Get(0)->Value, cents(-100));
    // Only the bank number changes, so the different document can only come from the form the
    // reader picks for that bank. Using r again also shows that the item of the first reading is
    // dropped, since the count is still 1.
    QByteArray bank21 = statement("<ACCTID>1", tx);
    bank21.replace("<BANKID>0341", "<BANKID>021");
    ASSERT_TRUE(process(r, bank21));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Get(0)->Document, "C1");
    EXPECT_EQ(r.Get(0)->Desc, "M");
}

TEST(BankOfxReader, AmountWrittenTwiceInATransactionCountsOnce) {
    // Regression: the opening balance subtracted every TRNAMT line, not the item's amount.
    TBankOfxReader r;
    ASSERT_TRUE(process(r, "<OFX>\n<BANKID>707\n<STMTTRN>\n<DTPOSTED>20240304\n<TRNAMT>5\n"
                           "<TRNAMT>7\n</STMTTRN>\n"
                           "<LEDGERBAL>\n<BALAMT>10\n</LEDGERBAL>\n</OFX>\n"));
    ASSERT_EQ(r.Count(), 1);
    // The later TRNAMT replaces the earlier one; they are not added up.
    EXPECT_EQ(r.Get(0)->Value, cents(700));
    // 10.00 - 7.00 = 3.00. Taking off both lines would give 10.00 - 12.00 = -2.00.
    EXPECT_EQ(r.InitialBalance(), cents(300));
}

// The amount is 9,000,000,000,000,000 cents, which still fits a 64-bit integer. The refusal
// therefore has to come from a narrower limit, not from an overflow.
TEST(BankOfxReader, AmountBeyondWhatTheDatabaseHoldsIsRefused) {
    TBankOfxReader r;
    EXPECT_THROW(process(r, statement("<ACCTID>1", "<TRNTYPE>D\n<DTPOSTED>20240304\n"
                                                   "<TRNAMT>90000000000000.00")),
                 StatementError);
}

// A file cut short reads like a statement of the transactions before the cut: without the
// message's closing tag it is refused as a damaged structure, wherever the cut falls.
TEST(BankOfxReader, AFileCutShortIsRefused) {
    const QByteArray whole =
        "OFXHEADER:100\nENCODING:USASCII\n\n<OFX>\n<BANKID>0341\n<ACCTID>1\n<BANKTRANLIST>\n"
        "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20240304\n<TRNAMT>-5.00\n<FITID>1\n</STMTTRN>\n"
        "<STMTTRN>\n<TRNTYPE>CREDIT\n<DTPOSTED>20240305\n<TRNAMT>7.00\n<FITID>2\n</STMTTRN>\n"
        "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>2.00\n</LEDGERBAL>\n</OFX>\n";
    {
        // The uncut text must be accepted first; otherwise the refusals below would prove nothing
        // about the cuts.
        TBankOfxReader r;
        ASSERT_TRUE(process(r, whole));
        EXPECT_EQ(r.Count(), 2);
    }
    // After the first transaction, after both, before the balance, inside the last closing tag.
    for (const char* after :
         {"<FITID>1\n</STMTTRN>\n", "</BANKTRANLIST>\n", "</LEDGERBAL>\n", "</OF"}) {
        // Names the cut in any failure message, since all of them share the same checks.
        SCOPED_TRACE(after);
        // The cut keeps the marker itself and drops what follows. indexOf() finds the first match,
        // so the first marker includes the FITID to tie it to the first transaction.
        const QByteArray cut = whole.left(whole.indexOf(after) + qstrlen(after));
        TBankOfxReader r;
        try {
            process(r, cut);
            // ADD_FAILURE does not leave the function, so the remaining cuts are still tried.
            ADD_FAILURE() << "a cut file was read whole";
        } catch (const StatementError& e) {
            EXPECT_EQ(e.kind(), StatementError::Kind::InvalidStructure);
            // The line differs from cut to cut. What matters is that there is one, as 0 means an
            // error not tied to a line.
            EXPECT_GT(e.line(), 0);
        }
    }
    // The closing tag in any case, followed by blank lines, is the message's end.
    TBankOfxReader r;
    // The seven characters taken off are "</OFX>" and its newline. The tag comes back in lower
    // case with a CRLF, followed by one blank line ending in CRLF and one ending in LF.
    EXPECT_TRUE(process(r, whole.chopped(7) + "</ofx>\r\n\r\n\n"));
    EXPECT_EQ(r.Count(), 2);
}

struct EncodingCase {
    const char* name;
    const char* file;
    const char* desc; // UTF-8
};

// The description shows which decoding was used: É is two bytes in UTF-8 and would come out as
// "Ã‰" if they were read as windows-1252.
class Encodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(Encodings, DescriptionsKeepTheirAccents) {
    TBankOfxReader r;
    r.setOFXFile(data(GetParam().file));
    ASSERT_TRUE(r.Process(QString(), 0));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Get(0)->Desc, QString::fromUtf8(GetParam().desc));
    EXPECT_EQ(r.Get(0)->Value, cents(-990));
}

INSTANTIATE_TEST_SUITE_P(
    Files, Encodings,
    testing::Values(EncodingCase{"Utf8FixedOrder", "ofx-utf8-fixed-order.ofx", "DÉBITO AUTOMÁTICO"},
                    EncodingCase{"Windows1252", "ofx-cp1252.ofx", "TÍTULO COBRANÇA"},
                    EncodingCase{"ByteOrderMark", "ofx-utf8-bom.ofx", "AÇÃO"}),
    [](const auto& info) { return std::string(info.param.name); });

// The header built by statement() still says USASCII, so the byte order mark has to win over it
// for the accents to survive.
TEST(BankOfxReader, Utf16FileWithByteOrderMark) {
    const QString text =
        QString::fromUtf8(statement("<ACCTID>1", "<TRNTYPE>DEBIT\n<DTPOSTED>20240304"
                                                 "\n<TRNAMT>-1\n<FITID>1\n<MEMO>AÇÃO"));
    QByteArray bytes("\xFF\xFE", 2);
    // The code units are copied in the machine's own byte order, which agrees with the FF FE mark
    // on a little-endian host. The size is doubled because each unit is two bytes.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    TBankOfxReader r;
    ASSERT_TRUE(process(r, bytes));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Get(0)->Desc, QString::fromUtf8("AÇÃO"));
}

struct AccountCase {
    const char* name;
    // The whole account line with its tag, as it stands in the file.
    const char* line;
    const char* mask;
    const char* expected;
};

class AccountMask : public testing::TestWithParam<AccountCase> {};

TEST_P(AccountMask, ReshapesTheAccount) {
    TBankOfxReader r;
    ASSERT_TRUE(
        process(r, statement(GetParam().line, "<TRNTYPE>DEBIT\n<DTPOSTED>20240304\n<TRNAMT>-1"),
                GetParam().mask));
    EXPECT_EQ(r.AccountID(), GetParam().expected);
}

// The mask is laid over the account from the left. For 001234 under 00CCCD, the characters under 0
// are dropped, 123 under C is kept and 4 under D follows a dash. With no D there is no dash. The
// account 12 lies wholly under the zeros, so only the dash is left. Without a mask the account is
// kept as written, less the blank at its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountMask,
    testing::Values(AccountCase{"OpenTag", "<ACCTID>001234", "00CCCD", "123-4"},
                    AccountCase{"ClosingTag", "<ACCTID>001234</ACCTID>", "00CCCD", "123-4"},
                    AccountCase{"NoDigitInMask", "<ACCTID>001234", "00CCCC", "1234"},
                    AccountCase{"NoMask", "<ACCTID>2713/8862 ", "", "2713/8862"},
                    AccountCase{"ShorterThanMask", "<ACCTID>12", "00CCCD", "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BankOfxReader, MemoEndPosition) {
    // Tag at position 1 and P = 18: the description is positions 7 to 16.
    TBankOfxReader r;
    const QByteArray tx = "<TRNTYPE>DEBIT\n<DTPOSTED>20240304\n<TRNAMT>-1\n<FITID>9\n"
                          "<MEMO>SALARIO   X00000123 TRAILING";
    ASSERT_TRUE(process(r, statement("<ACCTID>1", tx), QString(), 18));
    ASSERT_EQ(r.Count(), 1);
    // "<MEMO>" fills positions 1 to 6, so "SALARIO" and its three blanks are positions 7 to 16.
    // The blanks belong to the result.
    EXPECT_EQ(r.Get(0)->Desc, "SALARIO   ");
    // Without P the whole rest of the line is taken; with a closing tag P does not apply.
    ASSERT_TRUE(process(r, statement("<ACCTID>1", tx)));
    EXPECT_EQ(r.Get(0)->Desc, "SALARIO   X00000123 TRAILING");
    ASSERT_TRUE(process(r,
                        statement("<ACCTID>1", "<TRNTYPE>D\n<DTPOSTED>20240304\n<TRNAMT>1\n"
                                               "<FITID>1\n<MEMO>PAGAMENTO DE BOLETO</MEMO>"),
                        QString(), 18));
    // Had P been applied, only the first ten characters, "PAGAMENTO ", would be left.
    EXPECT_EQ(r.Get(0)->Desc, "PAGAMENTO DE BOLETO");
}

struct BadValueCase {
    const char* name;
    const char* transaction;
    const char* field;
    // Counted from the top of the text statement() builds, not from the start of `transaction`.
    std::int64_t line;
};

class BadValues : public testing::TestWithParam<BadValueCase> {};

// Catches the error by hand instead of using EXPECT_THROW, because the kind, the tag name and the
// line are all part of what is promised.
TEST_P(BadValues, NameLineAndTag) {
    TBankOfxReader r;
    try {
        process(r, statement("<ACCTID>1", GetParam().transaction));
        FAIL() << "no error";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.kind(), StatementError::Kind::BadField);
        EXPECT_EQ(e.field(), GetParam().field);
        EXPECT_EQ(e.line(), GetParam().line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadValues,
    testing::Values(
        BadValueCase{"ThousandsSeparator", "<TRNTYPE>D\n<DTPOSTED>20240304\n<TRNAMT>1.234,56",
                     "TRNAMT", 11},
        BadValueCase{"EmptyAmount", "<TRNTYPE>D\n<DTPOSTED>20240304\n<TRNAMT></TRNAMT>", "TRNAMT",
                     11},
        BadValueCase{"CurrencySign", "<TRNTYPE>D\n<DTPOSTED>20240304\n<TRNAMT>$120", "TRNAMT", 11},
        BadValueCase{"ImpossibleDate", "<TRNTYPE>D\n<DTPOSTED>20241301", "DTPOSTED", 10},
        BadValueCase{"ShortDate", "<TRNTYPE>D\n<DTPOSTED>202403", "DTPOSTED", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BankOfxReader, LedgerBalanceOfAnSgmlFileDoesNotStopTheReading) {
    // An empty BALAMT (seen in real files) leaves the balance alone; items after it still count.
    const QByteArray text = "<OFX>\n<BANKID>237\n<LEDGERBAL>\n<BALAMT>\n<DTASOF>20240301\n"
                            "</LEDGERBAL>\n<STMTTRN>\n<TRNTYPE>CREDIT\n<DTPOSTED>20240301\n"
                            "<TRNAMT>5\n<FITID>1\n<MEMO>X\n</STMTTRN>\n</OFX>\n";
    TBankOfxReader r;
    ASSERT_TRUE(process(r, text));
    EXPECT_EQ(r.Count(), 1);
    EXPECT_EQ(r.FinalBalance(), cents(0));
    // The final balance stays at 0, so the opening one is 0 - 5.00 = -5.00. The transaction counts
    // although it comes after the LEDGERBAL block.
    EXPECT_EQ(r.InitialBalance(), cents(-500));
}

TEST(BankOfxReader, FixedOrderTransactionMissingTagsDoesNotSwallowTheNext) {
    // The first transaction has neither FITID nor MEMO, and its closing tag shares a line with the
    // next opening tag. That one line has to end the first item and begin the second.
    const QByteArray text = "<OFX>\n<BANKID>1\n<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>20240301\n"
                            "<TRNAMT>-1\n</STMTTRN><STMTTRN>\n<TRNTYPE>CREDIT\n<DTPOSTED>20240302\n"
                            "<TRNAMT>2\n<FITID>B\n<MEMO>SEGUNDA\n</STMTTRN>\n</OFX>\n";
    TBankOfxReader r;
    ASSERT_TRUE(process(r, text));
    ASSERT_EQ(r.Count(), 2);
    // An id taken from the following transaction would show up here as "B".
    EXPECT_EQ(r.Get(0)->ID, "");
    EXPECT_EQ(r.Get(1)->MovType, "CREDIT");
    EXPECT_EQ(r.Get(1)->Desc, "SEGUNDA");
}

TEST(BankOfxReader, BlankLinesBetweenTagsAreNoSteps) {
    // Some card statements put an empty line between elements; the fixed order still holds.
    TBankOfxReader r;
    // One of the lines between the tags holds two blanks and still counts as empty. The text also
    // ends right after </OFX> without a newline, which is accepted.
    ASSERT_TRUE(process(r, "<OFX>\n\n<STMTTRN>\n\n<TRNTYPE>DEBIT\n  \n<DTPOSTED>20240301\n\n"
                           "<TRNAMT>-136.9\n\n<FITID>a1\n\n<MEMO>LOJA\n\n</STMTTRN>\n</OFX>"));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Get(0)->MovType, "DEBIT");
    // A single decimal digit means tenths: -136.9 is -13690 cents, not -1369.
    EXPECT_EQ(r.Get(0)->Value, cents(-13690));
    EXPECT_EQ(r.Get(0)->ID, "a1");
    EXPECT_EQ(r.Get(0)->Desc, "LOJA");
}

TEST(BankOfxReader, NoOfxLineOrNoFile) {
    TBankOfxReader r;
    // Without an <OFX> line the answer is false and not a StatementError, although the closing tag
    // is absent too.
    EXPECT_FALSE(process(r, "OFXHEADER:100\n<STMTTRN>\n<TRNTYPE>DEBIT\n"));
    EXPECT_EQ(r.Count(), 0);
    r.setOFXFile(data("ofx-does-not-exist.ofx"));
    // A file that does not exist also gives false here; nothing is thrown.
    EXPECT_FALSE(r.Process(QString(), 0));
    // A second Process starts from an empty list.
    r.setOFXFile(data("ofx-sgml.ofx"));
    ASSERT_TRUE(r.Process(QString(), 0));
    // If items were carried over from the first run, the count would be 6.
    ASSERT_TRUE(r.Process(QString(), 0));
    EXPECT_EQ(r.Count(), 3);
}

TEST(BankOfxReader, EncodingNamedOnlyInTheHeader) {
    TBankOfxReader r;
    ASSERT_TRUE(process(r,
                        "ENCODING:UTF-8\n<OFX>\n<BANKID>1\n<STMTTRN>\n<TRNTYPE>D\n<DTPOSTED>"
                        "20240301\n<TRNAMT>1\n<FITID>1\n<MEMO>ENCODING:NONE\n</STMTTRN>\n</OFX>"));
    // The MEMO also contains "ENCODING:", but it comes after <OFX>, so it must not replace the
    // name given in the header.
    EXPECT_EQ(r.FormatLing(), "UTF-8");
}

struct StrPosCase {
    const char* name;
    const char* needle;
    const char* text;
    int occurrence;
    // Position of the match counted from 1; 0 stands for no match.
    int expected;
};

class StrPos : public testing::TestWithParam<StrPosCase> {};

TEST_P(StrPos, FindsTheNthOccurrence) {
    const auto& c = GetParam();
    EXPECT_EQ(TBankOfxReader::StrPos(c.needle, c.text, c.occurrence), c.expected);
}

// "ana" is found in "banana" at 2 and again at 4. The two share a letter, so the search has to go
// on inside the previous match; jumping past it would miss the second. Occurrences count from 1,
// so asking for number 0 finds nothing, and neither does an empty needle.
INSTANTIATE_TEST_SUITE_P(Cases, StrPos,
                         testing::Values(StrPosCase{"First", "ana", "banana", 1, 2},
                                         StrPosCase{"Overlapping", "ana", "banana", 2, 4},
                                         StrPosCase{"TooFew", "ana", "banana", 3, 0},
                                         StrPosCase{"Absent", "x", "banana", 1, 0},
                                         StrPosCase{"ZerothOccurrence", "a", "banana", 0, 0},
                                         StrPosCase{"EmptyNeedle", "", "banana", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormataCase {
    const char* name;
    const char* format;
    const char* input; // UTF-8 of the QString handed in
    const char* expected;
};

// Covers text whose UTF-8 bytes were read as windows-1252: it is put right when the format names
// UTF-8 and the bytes allow it, and otherwise comes back unchanged.
class FormataString : public testing::TestWithParam<FormataCase> {};

TEST_P(FormataString, DecodesOnlyWhatIsUtf8) {
    const auto& c = GetParam();
    EXPECT_EQ(TBankOfxReader::FormataString(c.format, QString::fromUtf8(c.input)),
              QString::fromUtf8(c.expected));
}

// "Ã‰" is the bytes C3 89 in windows-1252, which in UTF-8 are É. "DÉBITO" gives C9 followed by the
// byte of "B", which is not valid UTF-8, so text that is already right stays as it is. Ω has no
// windows-1252 byte at all, so that text cannot be turned back into bytes and is kept too.
INSTANTIATE_TEST_SUITE_P(Cases, FormataString,
                         testing::Values(FormataCase{"Utf8ReadAsAnsi", "UTF-8", "DÃ‰BITO",
                                                     "DÉBITO"},
                                         FormataCase{"LowerCaseFormat", "utf-8", "Ã§", "ç"},
                                         FormataCase{"NotUtf", "USASCII", "DÃ‰BITO", "DÃ‰BITO"},
                                         FormataCase{"AlreadyDecoded", "UTF-8", "DÉBITO", "DÉBITO"},
                                         FormataCase{"OutsideAnsi", "UTF-8", "€Ω", "€Ω"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
