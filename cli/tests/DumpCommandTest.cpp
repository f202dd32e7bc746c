/*
 * Runs the extrato program's dump command as a child process and judges it by what a calling
 * script sees: exit code, standard output and standard error. extrato() gathers these into an
 * Outcome, and two table-driven suites compare it with their cases. A successful dump must match
 * stdout byte for byte, while a failure must leave stdout empty and name the problem on stderr. A
 * separate test hands the command a named pipe. Sample files come from the folder in
 * KORVA_TEST_DATA, the program's path from EXTRATO_EXE.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Outcome {
    // Set to -1 when the program did not exit normally, for instance after a signal; no case
    // expects that value, so a crash fails the test.
    int code;
    QByteArray out;
    QByteArray err;
};

// Runs the real executable, as a script would.
Outcome extrato(const QStringList& args) {
    // The messages asserted are the Portuguese ones, whatever the locale of the test run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LANG and the other LC_ variables, so this one entry settles the language.
    // The rest of the inherited environment reaches the child unchanged.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(EXTRATO_EXE), QStringList{QStringLiteral("dump")} + args);
    // The wait also services the child's pipes, so no event loop is needed for the output to be
    // collected before it is read below.
    p.waitForFinished(10000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// KORVA_TEST_DATA has to be a string literal, because it is joined with the slash at compile time.
QString data(const char* name) {
    return QStringLiteral(KORVA_TEST_DATA "/") + name;
}

// The name becomes the suffix of the test's name, so it must be unique in its suite and free of
// spaces and punctuation. The arguments leave out the word dump, which extrato() adds. The
// expected output includes the newline after the last object.
struct DumpCase {
    const char* name;
    QStringList args;
    QByteArray out;
};

class Dump : public testing::TestWithParam<DumpCase> {};

// Key order, spacing and decimals all count in the comparison. Stderr is shown when the exit code
// is wrong but is not asserted.
TEST_P(Dump, PrintsOneObjectPerLine) {
    const Outcome r = extrato(GetParam().args);
    EXPECT_EQ(r.code, 0) << r.err.constData();
    EXPECT_EQ(r.out, GetParam().out);
}

// The first two cases read one file through two layouts: cnab237 prints a blank branch digit as "
// " and the document as "54321", where cnab prints null and "00000123450000054321  ABC-77". The
// totals are not summed from the printed rows: total_debito is 25.51 beside a single debit of
// 25.50. Accented letters are written as UTF-8 bytes, \xc3\x87 being Ç. A hex escape swallows any
// hex digit after it, so a letter from A to F right behind one needs a split literal.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Dump,
    testing::Values(
        DumpCase{"Cnab237Period",
                 {"--layout", "cnab237", "--from", "05/03/2024", "--to", "05/03/2024",
                  data("cnab240-two-lots.txt")},
                 "{\"banco\":237,\"agencia\":1234,\"digito_agencia\":\"5\",\"conta\":567890,"
                 "\"digito_conta\":\"1\",\"data_lancamento\":\"2024-03-05\",\"valor\":100.00,"
                 "\"tipo\":\"C\",\"historico\":\"PAGTO FORNECEDOR \xc3\x87\","
                 "\"numero_documento\":\"54321\",\"saldo_inicial\":-1234.56,"
                 "\"total_debito\":25.51,\"total_credito\":100.00}\n"
                 "{\"banco\":237,\"agencia\":1234,\"digito_agencia\":\" \",\"conta\":567890,"
                 "\"digito_conta\":\"1\",\"data_lancamento\":\"2024-03-05\",\"valor\":25.50,"
                 "\"tipo\":\"D\",\"historico\":\"TARIFA BANCARIA\",\"numero_documento\":null,"
                 "\"saldo_inicial\":-1234.56,\"total_debito\":25.51,\"total_credito\":100.00}\n"},
        DumpCase{"GenericBlankDigitIsNull",
                 {"--layout", "cnab", "--bank-code", "237", "--from", "05/03/2024", "--to",
                  "05/03/2024", data("cnab240-two-lots.txt")},
                 "{\"banco\":237,\"agencia\":1234,\"digito_agencia\":\"5\",\"conta\":567890,"
                 "\"digito_conta\":\"1\",\"data_lancamento\":\"2024-03-05\",\"valor\":100.00,"
                 "\"tipo\":\"C\",\"historico\":\"GTO FORNECEDOR \xc3\x87\","
                 "\"numero_documento\":\"00000123450000054321  ABC-77\",\"saldo_inicial\":-1234.56,"
                 "\"total_debito\":25.51,\"total_credito\":100.00}\n"
                 "{\"banco\":237,\"agencia\":1234,\"digito_agencia\":null,\"conta\":567890,"
                 "\"digito_conta\":\"1\",\"data_lancamento\":\"2024-03-05\",\"valor\":25.50,"
                 "\"tipo\":\"D\",\"historico\":\"FA BANCARIA\","
                 "\"numero_documento\":\"00000000000000000000\",\"saldo_inicial\":-1234.56,"
                 "\"total_debito\":25.51,\"total_credito\":100.00}\n"},
        DumpCase{"Ofx",
                 {"--layout", "ofx", data("ofx-sgml.ofx")},
                 "{\"bank_id\":341,\"account_id\":\"12345-6\",\"account_type\":\"CHECKING\","
                 "\"format_ling\":\"USASCII\",\"final_balance\":1235.50,\"initial_balance\":0.00}\n"
                 "{\"bank_id\":341,\"account_id\":\"12345-6\",\"mov_type\":\"OTHER\",\"mov_date\":"
                 "\"2024-03-01\",\"value\":-15.00,"
                 "\"id\":\"2024 0301\",\"document\":\"000123\",\"desc\":\"TARIFA PACOTE\"}\n"
                 "{\"bank_id\":341,\"account_id\":\"12345-6\",\"mov_type\":\"CHECK\",\"mov_date\":"
                 "\"2024-03-02\",\"value\":250.00,"
                 "\"id\":\"CHQ77\",\"document\":\"R-77\",\"desc\":\"CHEQUE DEVOLVIDO\"}\n"
                 "{\"bank_id\":341,\"account_id\":\"12345-6\",\"mov_type\":\"CREDIT\",\"mov_date\":"
                 "\"2024-03-05\",\"value\":1000.50,"
                 "\"id\":\"ABC-1\",\"document\":\"\",\"desc\":\"PIX RECEBIDO\"}\n"},
        DumpCase{"OfxMaskAndPeriod",
                 {"--layout", "ofx", "--mask", "CCCCCCD", "--from", "05/03/2024", "--to",
                  "31/03/2024", data("ofx-bank21-utf8.ofx")},
                 "{\"bank_id\":21,\"account_id\":\"000123-4567\",\"account_type\":\"CHECKING\","
                 "\"format_ling\":\"UTF-8\",\"final_balance\":219.75,\"initial_balance\":0.00}\n"
                 "{\"bank_id\":21,\"account_id\":\"000123-4567\",\"mov_type\":\"CREDIT\","
                 "\"mov_date\":\"2024-03-05\",\"value\":300.00,"
                 "\"id\":\"T2\",\"document\":\"9090\",\"desc\":\"DEP\xc3\x93SITO EM CONTA\"}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    QStringList args;
    // In the cases below, 1 goes with a file that cannot be opened or read as asked, and 2 with a
    // wrong command line.
    int code;
    const char* err; // a part of the message
};

class DumpFails : public testing::TestWithParam<FailureCase> {};

// Only a fragment of the message is compared, so its wording can grow around that part. Stdout
// must stay empty, or a script could take a few rows for a whole statement.
TEST_P(DumpFails, OnStderrWithNothingOnStdout) {
    const Outcome r = extrato(GetParam().args);
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
    EXPECT_TRUE(r.err.contains(GetParam().err)) << r.err.constData();
}

// /dev/zero has no end, so it must be refused on opening and not read. 31/02/2024 has the right
// shape but names no real day. The unknown-layout case uses a file that the ofx layout dumps
// successfully above, so only the layout can be at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, DumpFails,
    testing::Values(
        FailureCase{"WrongLength",
                    {"--layout", "cnab237", data("cnab240-trailing-empty-line.txt")},
                    1,
                    "Estrutura do arquivo inv\xc3\xa1lida!"},
        // The broken line comes after good ones: still no row is printed.
        FailureCase{"BadAmount",
                    {"--layout", "txt", data("txt200-impossible-date.txt")},
                    1,
                    "Linha 3: o campo data_lancamento"},
        FailureCase{"OfxThousandsSeparator",
                    {"--layout", "ofx", data("ofx-thousands-separator.ofx")},
                    1,
                    "Linha 9: o campo TRNAMT"},
        FailureCase{"MissingFile", {"--layout", "ofx", data("none.ofx")}, 1, "none.ofx"},
        FailureCase{"FolderAsFixedWidthFile", {"--layout", "cnab237", data("")}, 1, "abrir"},
        FailureCase{"FolderAsOfxFile", {"--layout", "ofx", data("")}, 1, "abrir"},
        FailureCase{"DeviceAsFile", {"--layout", "txt", "/dev/zero"}, 1, "abrir"},
        FailureCase{"UnknownLayout", {"--layout", "csv", data("ofx-sgml.ofx")}, 2, "csv"},
        FailureCase{"BadDate",
                    {"--layout", "txt", "--from", "31/02/2024", data("txt200-statement.txt")},
                    2,
                    "dd/mm/aaaa"}),
    [](const auto& info) { return std::string(info.param.name); });

// A named pipe is refused at once, by every layout: nobody writes to it, so reading it would
// wait forever.
TEST(DumpFifo, IsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("extrato.ret"));
    // The checks below mean nothing without the pipe, hence the assertion that stops the test.
    // encodeName() gives the path in the bytes the system call takes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const char* layout : {"cnab237", "cnab", "txt", "ofx"}) {
        SCOPED_TRACE(layout);
        const Outcome r = extrato({"--layout", layout, fifo});
        // A child stuck on the pipe would print no message, so the stderr check would fail once
        // extrato() stops waiting after ten seconds.
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("abrir")) << r.err.constData();
    }
}

} // namespace
