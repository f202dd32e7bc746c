/*
 * Checks FixedWidthReader against small statement files on disk and one built in memory. The tests
 * of good files go through readAll(), which gathers the delivered rows in a vector and the totals
 * in a FileSummary, and compare both with values known for the file. The tests of bad input call
 * the reader directly and look at the StatementError it throws. CnabLayouts and BadFiles each run
 * one test body over a table of cases, so another layout or broken file can be covered by adding a
 * row there.
 */
#include "import/FixedWidthReader.h"
#include "import/StatementError.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <vector>

using namespace korva;
using namespace korva::import;

namespace {

// KORVA_TEST_DATA has to be a string literal: it is joined to the slash at compile time, inside
// QStringLiteral.
QString data(const char* name) {
    return QStringLiteral(KORVA_TEST_DATA "/") + name;
}

// The summary is assigned when read() returns. If read() throws, the exception leaves this
// function, the rows gathered so far are lost and *summary keeps its old value.
std::vector<StagedMovement> readAll(FixedLayout layout, const char* file, FileSummary* summary,
                                    Period period = {}) {
    std::vector<StagedMovement> rows;
    FixedWidthReader reader(layout);
    *summary = reader.read(data(file), period, [&](const StagedMovement& m) { rows.push_back(m); });
    return rows;
}

Money cents(std::int64_t c) {
    return Money::fromCents(c);
}

// cnab240-two-lots.txt holds two lots: the first with a credit on 04/03, the second, whose
// opening balance is a debit, with two movements on 05/03 and one of bank 341 on 06/03.
struct CnabCase {
    const char* name;
    FixedLayout layout;
    QStringList historico;       // of the four movements, in file order
    QStringList documento;       // "" is null
    bool blankAgencyDigitIsNull; // third movement's agency digit is blank in the file
};

class CnabLayouts : public testing::TestWithParam<CnabCase> {};

TEST_P(CnabLayouts, StagesEveryMovementWithItsParserFields) {
    const CnabCase& c = GetParam();
    FileSummary s;
    const auto rows = readAll(c.layout, "cnab240-two-lots.txt", &s);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].historico, c.historico[qsizetype(i)]);
        // Qt compares a null QString equal to an empty one, so the empty text in the table matches
        // a document left null.
        EXPECT_EQ(rows[i].numeroDocumento, c.documento[qsizetype(i)]);
    }
    // Index 1 is the first movement of the second lot; index 0 belongs to the first lot. Amounts
    // are in cents, so 10000 is 100.00.
    const StagedMovement& first = rows[1];
    EXPECT_EQ(first.banco, 237u);
    EXPECT_EQ(first.agencia, 1234u);
    EXPECT_EQ(first.digitoAgencia, QChar('5'));
    EXPECT_EQ(first.conta, 567890u);
    EXPECT_EQ(first.digitoConta, QChar('1'));
    EXPECT_EQ(first.dataLancamento, QDate(2024, 3, 5));
    EXPECT_EQ(first.valor, cents(10000));
    EXPECT_EQ(first.tipo, QChar('C'));
    EXPECT_EQ(rows[2].tipo, QChar('D'));
    EXPECT_EQ(rows[2].valor, cents(2550));
    EXPECT_EQ(rows[3].banco, 341u);
    // The generic layout turns the blank digit into no value; the two bank layouts keep the space
    // as a character.
    if (c.blankAgencyDigitIsNull)
        EXPECT_FALSE(rows[2].digitoAgencia.has_value());
    else
        EXPECT_EQ(rows[2].digitoAgencia, QChar(' '));
    // Opening balance and totals come from the last lot header and trailer; "D" makes it negative.
    EXPECT_EQ(s.saldoInicial, cents(-123456));
    EXPECT_EQ(s.totalDebito, cents(2551));
    // These 100.00 are rows[1] alone. The first lot's credit is not among them, so a total added
    // up over both lots would fail here.
    EXPECT_EQ(s.totalCredito, cents(10000));
}

// One file, three readings. Bank 237 takes the second of two neighbouring ten-column document
// fields and bank 637 the first, hence 54321 against 12345, both without leading zeros. The
// generic layout keeps the zeros and takes both fields in one text; its history starts further on,
// so DEPOSITO ANTIGO becomes SITO ANTIGO. In the fourth movement the first field is blank: that
// gives 9 for 237, ten blanks for 637 and 0000000009 for the generic layout.
INSTANTIATE_TEST_SUITE_P(
    Parsers, CnabLayouts,
    testing::Values(
        CnabCase{"Bank237",
                 FixedLayout::Cnab237,
                 {"DEPOSITO ANTIGO", "PAGTO FORNECEDOR Ç", "TARIFA BANCARIA", "OUTRO BANCO"},
                 {"77", "54321", "", "9"},
                 false},
        CnabCase{"Bank637",
                 FixedLayout::Cnab637,
                 {"DEPOSITO ANTIGO", "PAGTO FORNECEDOR Ç", "TARIFA BANCARIA", "OUTRO BANCO"},
                 {"77", "12345", "", "          "},
                 false},
        CnabCase{"Generic",
                 FixedLayout::Cnab,
                 {"SITO ANTIGO", "GTO FORNECEDOR Ç", "FA BANCARIA", "O BANCO"},
                 {"00000000770000000077", "00000123450000054321  ABC-77", "00000000000000000000",
                  "0000000009"},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both bounds are the same day and that day's movements still come through, so a period includes
// its ends. It decides which rows are delivered and counted in staged, while movements still
// counts the four in the file.
TEST(FixedWidthReader, PeriodPicksMovementsButNotTheTotals) {
    FileSummary all, day;
    readAll(FixedLayout::Cnab237, "cnab240-two-lots.txt", &all);
    const auto rows = readAll(FixedLayout::Cnab237, "cnab240-two-lots.txt", &day,
                              Period{QDate(2024, 3, 5), QDate(2024, 3, 5)});
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows)
        EXPECT_EQ(r.dataLancamento, QDate(2024, 3, 5));
    EXPECT_EQ(day.staged, 2);
    EXPECT_EQ(day.movements, 4);
    EXPECT_EQ(day.saldoInicial, all.saldoInicial);
    EXPECT_EQ(day.totalDebito, all.totalDebito);
    EXPECT_EQ(day.totalCredito, all.totalCredito);
}

TEST(FixedWidthReader, TextLayoutRules) {
    FileSummary s;
    const auto rows = readAll(FixedLayout::Txt, "txt200-statement.txt", &s);
    ASSERT_EQ(rows.size(), 3u);
    // Category 200 is a credit, 199 a debit; the history keeps its letter case.
    EXPECT_EQ(rows[0].tipo, QChar('C'));
    EXPECT_EQ(rows[0].historico, "Deposito em dinheiro");
    EXPECT_EQ(rows[0].numeroDocumento, "1234");
    EXPECT_EQ(rows[0].banco, 104u);
    EXPECT_EQ(rows[0].agencia, 12u);
    EXPECT_EQ(rows[0].conta, 4567u);
    EXPECT_EQ(rows[0].dataLancamento, QDate(2024, 3, 5));
    EXPECT_EQ(rows[0].valor, cents(20000));
    EXPECT_EQ(rows[1].tipo, QChar('D'));
    // "000000" at 75-80: the document comes from 195-200; zeros there too leave it null.
    EXPECT_EQ(rows[1].numeroDocumento, "4567");
    EXPECT_EQ(rows[2].numeroDocumento, "");
    // This row lies before March 2024, so the narrower read below stages two rows instead of
    // three.
    EXPECT_EQ(rows[2].dataLancamento, QDate(2023, 12, 29));
    // Totals summed over the whole file whatever the period; balance of the last "1" record.
    FileSummary narrow;
    readAll(FixedLayout::Txt, "txt200-statement.txt", &narrow,
            Period{QDate(2024, 3, 1), QDate(2024, 3, 31)});
    for (const FileSummary& x : {s, narrow}) {
        // rows[0] gives 200.00 of this credit and rows[1] is a debit, so the other 50.00 comes
        // from the December row. The narrow period does not stage that row, yet its amount must
        // still be in the total.
        EXPECT_EQ(x.totalCredito, cents(25000));
        EXPECT_EQ(x.totalDebito, cents(1990));
        EXPECT_EQ(x.saldoInicial, cents(-750000));
    }
    EXPECT_EQ(narrow.staged, 2);
}

struct BadFileCase {
    const char* name;
    FixedLayout layout;
    const char* file;
    StatementError::Kind kind;
    // Counted from 1; 0 when the file could not be opened.
    std::int64_t line;
    // Empty when the error concerns a whole line or the file and not one field.
    const char* field;
};

class BadFiles : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadFiles, AreRefusedNamingLineAndField) {
    const BadFileCase& c = GetParam();
    FixedWidthReader reader(c.layout);
    int delivered = 0;
    try {
        reader.read(data(c.file), Period{}, [&](const StagedMovement&) { ++delivered; });
        FAIL() << "read did not fail";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.field(), QString::fromLatin1(c.field));
        // The structure message is one fixed text, so line and field are checked through the
        // accessors alone. The message for a bad field must also show both, for example "Linha 3"
        // and "valor".
        if (c.kind == StatementError::Kind::InvalidStructure) {
            EXPECT_EQ(e.message(), QStringLiteral("Estrutura do arquivo inválida!"));
        } else if (c.kind == StatementError::Kind::BadField) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Linha %1").arg(c.line)));
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.field)));
        }
    }
}

using K = StatementError::Kind;
// A line that is empty, too short or too long is a structure error without a field; a line of the
// right length with an unreadable value is a BadField that names it. The last argument makes test
// names from the case names, so these must be unique and hold nothing but letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadFiles,
    testing::Values(BadFileCase{"TrailingEmptyLine", FixedLayout::Cnab237,
                                "cnab240-trailing-empty-line.txt", K::InvalidStructure, 6, ""},
                    BadFileCase{"ShortLine", FixedLayout::Cnab, "cnab240-short-line.txt",
                                K::InvalidStructure, 3, ""},
                    BadFileCase{"LetterInAmount", FixedLayout::Cnab637,
                                "cnab240-letter-in-amount.txt", K::BadField, 3, "valor"},
                    BadFileCase{"ImpossibleDate", FixedLayout::Cnab237,
                                "cnab240-impossible-date.txt", K::BadField, 3, "data_lancamento"},
                    BadFileCase{"TxtImpossibleDate", FixedLayout::Txt, "txt200-impossible-date.txt",
                                K::BadField, 3, "data_lancamento"},
                    BadFileCase{"TxtLongLine", FixedLayout::Txt, "txt200-long-line.txt",
                                K::InvalidStructure, 4, ""},
                    // A CNAB file read with the 200-column layout is refused on its first line.
                    BadFileCase{"WrongLayout", FixedLayout::Txt, "cnab240-two-lots.txt",
                                K::InvalidStructure, 1, ""},
                    BadFileCase{"Missing", FixedLayout::Cnab, "no-such-file.txt", K::CannotOpen, 0,
                                ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The file must be refused although the period is a single day in 2030, so fields have to be read
// before the period is applied. No row callback is passed, as the exception is all that is
// checked.
TEST(FixedWidthReader, BrokenFieldOutsideThePeriodStillRefusesTheFile) {
    FixedWidthReader reader(FixedLayout::Cnab237);
    EXPECT_THROW(reader.read(data("cnab240-letter-in-amount.txt"),
                             Period{QDate(2030, 1, 1), QDate(2030, 1, 1)}, nullptr),
                 StatementError);
}

} // namespace

namespace {

TEST(FixedWidthReader, TotalThatWouldOverflowIsAnError) {
    // Regression (found by fuzzing): eleven maximal amounts wrapped the text layout's total.
    QByteArray line(200, ' ');
    // Offsets count from 0 here, so 86 is column 87. Each replacement is as long as the range it
    // covers, which keeps the record at 200 bytes; at another length the file would be refused for
    // its structure and never reach the total.
    line.replace(0, 1, "2");
    line.replace(17, 3, "001");
    line.replace(21, 19, QByteArray(19, '0'));
    line.replace(42, 3, "100");
    line.replace(80, 6, "010124");
    line.replace(86, 18, QByteArray(18, '9'));
    line.replace(191, 3, "001");
    QByteArray file;
    for (int i = 0; i < 11; ++i)
        file += line + "\r\n";
    // The buffer works on file itself, not on a copy, so file must stay alive and unchanged while
    // it is read.
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    FixedWidthReader reader(FixedLayout::Txt);
    try {
        reader.read(buffer, Period{}, nullptr);
        FAIL() << "no error";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.field(), "valor");
        EXPECT_EQ(e.line(), 10);
    }
}

} // namespace
