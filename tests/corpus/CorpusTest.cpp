/*
 * Runs the OFX reader and the fixed-width reader over the statement files of two corpus folders,
 * one test case per file. The folders are listed when the cases are registered, before a test
 * runs, so the file names decide which cases exist. A readable file is checked against itself: the
 * transactions against its raw tags, the sums against the balances or totals that the reader
 * reports. A file listed in Broken must instead throw a StatementError that names the expected
 * field.
 */
#include "import/BankOfxReader.h"
#include "import/FixedWidthReader.h"
#include "import/StatementError.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace korva;
using namespace korva::import;

namespace {

const QString Corpus = QStringLiteral(KORVA_CORPUS_DIR);

// Files of the corpus that are broken on purpose, with the tag or column the reader must name.
const std::map<QString, QString> Broken = {
    {"annacruz-ofx__cef_malformed_decimal.ofx", "TRNAMT"},
    {"ofxparse__decimal_error.ofx", "DTPOSTED"},
    // Ends right after <STMTTRN>: a transaction without date or amount refuses the file.
    {"libofx__null-ptr-deref-1.ofx", "DTPOSTED"},
    // A collection return, not a statement: its lot header has no balance.
    {"dattos-reader__IEDCBR_181227_STY_001_2814485_001235.ret", "saldo_inicial"},
};

// A folder that does not exist lists as empty, which leaves the suite without cases instead of
// failing here. Sorting by name keeps the order of the cases the same on every machine.
std::vector<std::string> filesIn(const char* folder) {
    std::vector<std::string> names;
    for (const QString& n : QDir(Corpus + '/' + folder).entryList(QDir::Files, QDir::Name))
        names.push_back(n.toStdString());
    return names;
}

// GoogleTest takes only letters, digits and underscores in a case name, so
// "inovar-ofxparser__c6-04.ofx" becomes "inovar_ofxparser__c6_04_ofx". Two files whose names
// differ only in punctuation would get the same name, which GoogleTest refuses.
std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return n;
}

// A clone without the corpus skips its tests; CI (KORVA_REQUIRE_CORPUS set) fails instead.
bool corpusMissing() {
    return !QDir(Corpus).exists();
}
// A variable that is set but empty counts as not set.
bool corpusRequired() {
    return !qEnvironmentVariableIsEmpty("KORVA_REQUIRE_CORPUS");
}

TEST(Corpus, FolderIsThere) {
    if (corpusMissing() && !corpusRequired())
        GTEST_SKIP() << "the statement corpus is missing: put it at " << Corpus.toStdString()
                     << " (the folder shared beside the repository, ../shared/corpus) or "
                        "configure with -DKORVA_CORPUS_DIR=FOLDER; its tests are skipped";
    ASSERT_FALSE(corpusMissing()) << "corpus not found at " << Corpus.toStdString()
                                  << ": the shared folder must sit beside the repository "
                                     "(../shared/corpus) or be named with -DKORVA_CORPUS_DIR";
    // A folder that exists but holds no files would leave the suites below without cases and the
    // run green; these two checks turn that into a failure.
    EXPECT_FALSE(filesIn("ofx").empty());
    EXPECT_FALSE(filesIn("cnab240").empty());
}

// Without the corpus there is no file to make the file-by-file tests of.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OfxCorpus);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CnabCorpus);

class OfxCorpus : public testing::TestWithParam<std::string> {};

TEST_P(OfxCorpus, ReadsEveryTransaction) {
    const QString name = QString::fromStdString(GetParam());
    const QString path = Corpus + "/ofx/" + name;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw count does not depend on the reader. Upper case makes tags written in lower case
    // count too, and the closing tag does not match because of its slash.
    const qsizetype blocks = file.readAll().toUpper().count("<STMTTRN>");

    TBankOfxReader reader;
    reader.setOFXFile(path);
    const auto broken = Broken.find(name);
    if (broken != Broken.end()) {
        try {
            reader.Process(QString(), 0);
            FAIL() << "a broken file was read";
        } catch (const StatementError& e) {
            EXPECT_EQ(e.field(), broken->second);
            EXPECT_GT(e.line(), 0);
        }
        return;
    }
    reader.Process(QString(), 0);
    EXPECT_EQ(reader.Count(), blocks);
    Money sum;
    for (int i = 0; i < reader.Count(); ++i)
        sum += reader.Get(i)->Value;
    // The values are signed: with a final balance of 100 and movements of +30 and -10, the initial
    // balance must be 80.
    EXPECT_EQ(reader.InitialBalance(), reader.FinalBalance() - sum);
}

INSTANTIATE_TEST_SUITE_P(Files, OfxCorpus, testing::ValuesIn(filesIn("ofx")), testName);

TEST(OfxCorpusFile, FixedFormTransactionInTheBanksOwnOrder) {
    if (corpusMissing() && !corpusRequired())
        GTEST_SKIP();
    // FITID, TRNAMT, DTPOSTED, TRNTYPE, REFNUM, MEMO: every value is read.
    TBankOfxReader reader;
    reader.setOFXFile(Corpus + "/ofx/inovar-ofxparser__c6-04.ofx");
    ASSERT_TRUE(reader.Process(QString(), 0));
    EXPECT_EQ(reader.BankID(), 336);
    ASSERT_EQ(reader.Count(), 1);
    const TOFXItem* item = reader.Get(0);
    EXPECT_EQ(item->MovType, "CREDIT");
    EXPECT_EQ(item->MovDate, QDate(2026, 5, 29));
    EXPECT_EQ(item->Value, Money::fromCents(9943372));
    EXPECT_EQ(item->ID, "717850490882391326287892525005668068536");
    EXPECT_EQ(item->Document, "089x651x-a623-rs87-7261-lx3606e90h29");
    EXPECT_EQ(item->Desc, "Pix recebido de PORTO SEGURO COMPANHIA DE SEGUROS GERAIS");
}

class CnabCorpus : public testing::TestWithParam<std::string> {};

TEST_P(CnabCorpus, MovementsAddUpToTheTrailerUnderEveryParser) {
    const QString name = QString::fromStdString(GetParam());
    const QString path = Corpus + "/cnab240/" + name;
    for (const FixedLayout layout :
         {FixedLayout::Cnab237, FixedLayout::Cnab637, FixedLayout::Cnab}) {
        SCOPED_TRACE(int(layout));
        FixedWidthReader reader(layout);
        Money debits, credits;
        int rows = 0;
        // The callback keeps its own count and sums, to be compared with the summary that read()
        // returns. A type other than 'D' is added to the credits.
        const auto add = [&](const StagedMovement& m) {
            ++rows;
            EXPECT_TRUE(m.dataLancamento.isValid());
            (m.tipo == QLatin1Char('D') ? debits : credits) += m.valor;
        };
        const auto broken = Broken.find(name);
        if (broken != Broken.end()) {
            try {
                reader.read(path, Period{}, add);
                FAIL() << "a broken file was read";
            } catch (const StatementError& e) {
                EXPECT_EQ(e.field(), broken->second);
            }
            // The file must be refused under each of the three layouts, and the check after the
            // loop still has to run, so this goes on instead of returning.
            continue;
        }
        const FileSummary s = reader.read(path, Period{}, add);
        EXPECT_GT(rows, 0);
        EXPECT_EQ(rows, s.movements);
        EXPECT_EQ(debits, s.totalDebito);
        EXPECT_EQ(credits, s.totalCredito);
    }
    // A CNAB 240 file is never a 200-column file.
    FixedWidthReader txt(FixedLayout::Txt);
    EXPECT_THROW(txt.read(path, Period{}, nullptr), StatementError);
}

INSTANTIATE_TEST_SUITE_P(Files, CnabCorpus, testing::ValuesIn(filesIn("cnab240")), testName);

} // namespace
