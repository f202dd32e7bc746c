/*
 * Runs the extrato program's import command against a real database, SQLite or PostgreSQL, and
 * checks both what a script sees and which rows are left behind. Statement files are built in
 * memory by cnab() and written to disk by the fixture; start() launches the program and finish()
 * turns the process into an Outcome. Keeping these two apart lets a test overlap two imports or
 * kill one halfway. Without --post the command only reports what it would post, so many tests pair
 * its output with a count of the statement table.
 */
#include "hostdb/Schema.h"
#include "hostdb/Users.h"
#include "import/tests/ImportFixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <sys/types.h>

namespace korva::import::test {

namespace {

struct Outcome {
    // As asserted in this file: 0 is success, 1 a refused file or posting, 2 a wrong option or
    // unusable account, 3 inconsistencies found or no access to the company, 4 a database failure,
    // 5 output that could not be written. -1 marks a process that did not exit normally.
    int code;
    QByteArray out;
    QByteArray err;
};

// The messages asserted are the Portuguese ones, whatever the locale of the test run, unless
// the test names one.
QProcess* start(const QStringList& args, const QString& locale = QStringLiteral("C.UTF-8")) {
    // Only LC_ALL is replaced in a copy of the environment; it overrides the other locale
    // variables the test run may have set.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    // The process has no parent object, so the caller owns it and must pass it to finish(), which
    // deletes it.
    auto* p = new QProcess;
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(EXTRATO_EXE), QStringList{QStringLiteral("import")} + args);
    return p;
}

// Takes ownership of the process, which must not be used afterwards. The streams are read before
// the delete, and they hold only what the caller has not already taken: a test that reads stderr
// while waiting for progress gets just the remainder here.
Outcome finish(QProcess* p) {
    p->waitForFinished(60000);
    Outcome o{p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1,
              p->readAllStandardOutput(), p->readAllStandardError()};
    delete p;
    return o;
}

// One run of the command and what it must produce. The name only labels a failure, since these
// cases run in a loop inside one test and are not separate tests.
struct CliCase {
    const char* name;
    QByteArray file;  // written to extrato.ret; empty: no file
    QStringList args; // before the file; the database, company and account come first
    int code;
    QByteArray out;           // exact stdout
    QByteArray errStartsWith; // start of stderr
};

// Builds a statement file in memory: the callback adds movements to a fresh Cnab240, whose bytes
// are returned. The default bank agrees with the 237 in the cnab237 layout and in the messages
// expected below.
QByteArray cnab(std::function<void(Cnab240&)> moves, int bank = 237) {
    Cnab240 f(bank);
    moves(f);
    return f.bytes();
}

std::vector<CliCase> cliCases() {
    // Amounts are whole cents: 1000 becomes the 10.00 expected in the summary. The description is
    // one the system already knows, so this file passes validation.
    const QByteArray clean =
        cnab([](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA BANCARIA"); });
    // No mapping exists for this description, and the single movement yields two entries, one of
    // type H and one of type E. The leading zeros of the document number are dropped, so
    // 0000000042 is reported as 42.
    const QByteArray unmapped =
        cnab([](Cnab240& f) { f.move("05032024", 1000, 'C', "PIX RECEBIDO", "0000000042"); });
    QByteArray broken = clean;
    // One extra byte makes the first record longer than its fixed 240 characters, which is enough
    // for the whole file to be refused.
    broken.insert(10, "x");
    // Messages are compared to the byte, including odd spacing such as the blank before a newline.
    // The April period misses the file's only movement, dated 5 March, and plain text read as ofx
    // ends in the same message as an empty period. The PAYMENT type is reported as PAY. Giving
    // --from without --to is a usage error, code 2, whereas two valid dates in the wrong order
    // give code 1.
    return {
        {"CleanFileSaysWhatItWouldPost",
         clean,
         {"--layout", "cnab237"},
         0,
         "{\"to_post\":{\"statements\":1,\"items\":1,\"days\":[\"2024-03-05\"],"
         "\"debits\":10.00,\"credits\":0.00}}\n",
         ""},
        {"InconsistenciesOneObjectPerLine",
         unmapped,
         {"--layout", "cnab237"},
         3,
         "{\"tipo\":\"H\",\"erro\":\"Histórico Bancário não configurado no Sistema!\","
         "\"solucao\":\"Cadastrar o Histórico Bancário Correspondente de Crédito no Cadastro de "
         "Bancos na Guia Extrato Bancário, para o histórico PIX RECEBIDO e Banco 237. \","
         "\"historico\":null,\"numero_documento\":\"42\",\"data_movimento\":\"2024-03-05\"}\n"
         "{\"tipo\":\"E\",\"erro\":\"Espécie de Movimento Inválida!\",\"solucao\":\"A Espécie de "
         "Movimento encontrada para o histórico PIX RECEBIDO é Crédito. Esta não confere com a "
         "espécie  configurada no Sistema para o Histórico Correspondente . É necessário "
         "reconfigurar! \",\"historico\":\"PIX RECEBIDO\",\"numero_documento\":\"42\","
         "\"data_movimento\":\"2024-03-05\"}\n",
         ""},
        {"InvalidStructure",
         broken,
         {"--layout", "cnab"},
         1,
         "",
         "Estrutura do arquivo inválida!\n"},
        {"NothingInThePeriod",
         clean,
         {"--layout", "cnab637", "--from", "01/04/2024", "--to", "30/04/2024"},
         1,
         "",
         "Não existe dados para o período selecionado.! \n"},
        {"PeriodTheWrongWayRound",
         clean,
         {"--layout", "cnab237", "--from", "30/04/2024", "--to", "01/04/2024"},
         1,
         "",
         "ATENÇÃO! A Data Inicial deve ser menor ou igual a Data Final. Por favor verifique.\n"},
        {"MissingFile", "", {"--layout", "txt"}, 1, "", "Arquivo Inexistente !\n"},
        {"KindNotRegistered",
         "OFXHEADER:100\n<OFX>\n<BANKID>237\n<ACCTID>12345-6\n<STMTTRN>\n<TRNTYPE>PAYMENT\n"
         "<DTPOSTED>20240305\n<TRNAMT>-1.00\n<FITID>1\n<MEMO>X\n</STMTTRN>\n</OFX>\n",
         {"--layout", "ofx"},
         1,
         "",
         "A Espécie de Movimento PAY não foi Cadastrada. Por favor, verifique!\n"},
        {"NotAStatement",
         "isto não é um extrato\n",
         {"--layout", "ofx"},
         1,
         "",
         "Não existe dados para o período selecionado.! \n"},
        {"UnknownLayout", clean, {"--layout", "cnab400"}, 2, "", "Layout desconhecido"},
        {"MissingLayout", clean, {}, 2, "", "Informe o layout"},
        {"OnlyOneDate", clean, {"--layout", "cnab237", "--from", "01/03/2024"}, 2, "", "Informe"},
        {"BadDate",
         clean,
         {"--layout", "cnab237", "--from", "31/02/2024", "--to", "01/03/2024"},
         2,
         "",
         "Data inválida"},
    };
}

using ImportCommand = ImportDb;

} // namespace

// The cases share one database. None of them passes --post, so no case can leave a statement that
// would change the result of the next.
TEST_P(ImportCommand, ContractOfOptionsOutputAndExitCodes) {
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    // The engine's option is followed by its database location. Each case adds its own options
    // after these, and the file path goes last.
    const QStringList base{engine,
                           tdb->location(),
                           QStringLiteral("--company"),
                           QStringLiteral("1"),
                           QStringLiteral("--account"),
                           QStringLiteral("1")};
    for (const CliCase& c : cliCases()) {
        SCOPED_TRACE(c.name);
        // A case without content gets a path in the test's folder that is never created, which is
        // how the missing file is produced.
        const QString path =
            c.file.isEmpty() ? dir.filePath(QStringLiteral("nenhum.ret")) : file(c.file);
        const Outcome o = finish(start(base + c.args + QStringList{path}));
        EXPECT_EQ(o.code, c.code) << o.err.toStdString();
        EXPECT_EQ(o.out.toStdString(), c.out.toStdString());
        EXPECT_TRUE(o.err.startsWith(c.errStartsWith)) << o.err.toStdString();
    }
}

// The user's language changes the program's own messages only: the log's JSON and the words
// of a refused file are the system's own, the same in every locale.
TEST_P(ImportCommand, AnotherLanguageKeepsTheJsonAndTheRefusals) {
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    const QStringList base{engine, tdb->location(), "--company", "1", "--account",
                           "1",    "--layout",      "cnab237"};
    // A movement with no mapping is used so that the run has log entries to print; a file that
    // passes would exercise only the summary.
    const QString unmapped =
        file(cnab([](Cnab240& f) { f.move("05032024", 1000, 'C', "PIX RECEBIDO", "0000000042"); }));
    const QString english = QStringLiteral("en_US.UTF-8");
    const Outcome pt = finish(start(base + QStringList{unmapped}));
    const Outcome en = finish(start(base + QStringList{unmapped}, english));
    EXPECT_EQ(en.code, 3);
    // Without this check, two empty outputs would count as equal below and the comparison would
    // prove nothing.
    EXPECT_FALSE(en.out.isEmpty());
    EXPECT_EQ(en.out.toStdString(), pt.out.toStdString());

    // The refusal of a file stays in Portuguese even though this run asks for English.
    const Outcome missing =
        finish(start(base + QStringList{dir.filePath(QStringLiteral("nenhum.ret"))}, english));
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err.toStdString(), "Arquivo Inexistente !\n");

    // A usage error is the program's own message, so here the English text is expected. The file
    // itself exists, which leaves the layout as the only thing to refuse.
    const Outcome wrong = finish(start({engine, tdb->location(), "--company", "1", "--account", "1",
                                        "--layout", "cnab400", unmapped},
                                       english));
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.err.startsWith("Unknown layout: cnab400\nusage: extrato import"))
        << wrong.err.toStdString();
}

TEST_P(ImportCommand, WrongAccountOrDatabase) {
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    const QString path = file(cnab([](Cnab240& f) { f.move("05032024", 1, 'D', "TARIFA"); }));
    // A company the user may not work with, then one she may that has no such account.
    Outcome o = finish(start({engine, tdb->location(), "--company", "2", "--account", "1",
                              "--layout", "cnab237", path}));
    // Lack of access is reported on stderr with code 3, the code that inconsistencies also use, so
    // a script has to look at the streams to tell the two apart.
    EXPECT_EQ(o.code, 3) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains("não tem acesso à empresa 2")) << o.err.toStdString();
    // With access to company 2 granted to every user, the next run gets past the access check and
    // can only fail on the account, which gives code 2.
    exec(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
                        "SELECT USUARIO, 2 FROM KORVA.USUARIO"));
    o = finish(start({engine, tdb->location(), "--company", "2", "--account", "1", "--layout",
                      "cnab237", path}));
    EXPECT_EQ(o.code, 2) << o.err.toStdString();
    // Leaving out --company is a usage error and shares code 2 with the unknown account.
    o = finish(start({engine, tdb->location(), "--account", "1", "--layout", "cnab237", path}));
    EXPECT_EQ(o.code, 2);
    o = finish(start({"--sqlite", dir.filePath(QStringLiteral("nada")), "--company", "1",
                      "--account", "1", "--layout", "cnab237", path}));
    // The path given to --sqlite does not exist. This run names the SQLite option whichever engine
    // the test is running on.
    EXPECT_EQ(o.code, 4);
    EXPECT_FALSE(o.err.isEmpty());
}

// A database of another schema version is refused before anything is read or written.
TEST_P(ImportCommand, ADatabaseOfAnotherSchemaVersionIsRefused) {
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    const QString path = file(
        cnab([](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000001"); }));
    // One version below and one above the program's own: an older database is refused just as a
    // newer one is. The second pass overwrites the version set by the first.
    for (int version : {hostdb::currentSchemaVersion() - 1, hostdb::currentSchemaVersion() + 1}) {
        exec(QStringLiteral("UPDATE KORVA.VERSAO_ESQUEMA SET VERSAO = :V"),
             {{QStringLiteral("V"), version}});
        // --post is given on purpose, so that the empty statement table shows the refusal came
        // before any writing.
        const Outcome o = finish(start({engine, tdb->location(), "--company", "1", "--account", "1",
                                        "--layout", "cnab237", "--post", path}));
        EXPECT_EQ(o.code, 4) << o.err.toStdString();
        // The message must name the version found in the database, which is the number just
        // stored, not the one the program expects.
        EXPECT_TRUE(o.err.contains(QStringLiteral("versão %1 do esquema").arg(version).toUtf8()))
            << o.err.toStdString();
        EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 0);
    }
}

// Two imports of different files at the same moment, each in its own session.
TEST_P(ImportCommand, ConcurrentImportsSeeOnlyTheirOwnRows) {
    if (sqlite())
        GTEST_SKIP() << "the embedded database has one user";
    const QStringList base{"--pg", tdb->location(), "--company", "1", "--account",
                           "1",    "--layout",      "cnab"};
    // The two files differ in description, day, document and number of movements, so a row leaking
    // from one run into the other would change the printed output.
    const QString a = file(cnab([](Cnab240& f) {
                               for (int i = 0; i < 300; ++i)
                                   f.move("05032024", 100 + i, 'C', "PIX A", "0000000001");
                           }),
                           QStringLiteral("a.ret"));
    const QString b = file(cnab([](Cnab240& f) {
                               for (int i = 0; i < 200; ++i)
                                   f.move("06032024", 100 + i, 'C', "PIX B", "0000000002");
                           }),
                           QStringLiteral("b.ret"));
    // Each file is first imported alone to give the reference output. Code 3 is required because
    // the descriptions have no mapping, so the runs print one entry after another to compare.
    const Outcome soloA = finish(start(base + QStringList{a}));
    const Outcome soloB = finish(start(base + QStringList{b}));
    ASSERT_EQ(soloA.code, 3);
    ASSERT_EQ(soloB.code, 3);
    // Both processes are started before either is waited for, so they overlap; the repetition
    // gives them more chances to interleave. Nothing is posted, so the rounds do not affect each
    // other.
    for (int round = 0; round < 3; ++round) {
        QProcess* pa = start(base + QStringList{a});
        QProcess* pb = start(base + QStringList{b});
        const Outcome ra = finish(pa);
        const Outcome rb = finish(pb);
        EXPECT_EQ(ra.code, 3);
        EXPECT_EQ(rb.code, 3);
        EXPECT_EQ(ra.out, soloA.out);
        EXPECT_EQ(rb.out, soloB.out);
    }
}

TEST_P(ImportCommand, PostPrintsWhatItPostedAndRefusesASecondTime) {
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    // --post must stay the last element, because the runs without it are made by cutting off the
    // end of this list.
    const QStringList base{engine, tdb->location(), "--company", "1",     "--account",
                           "1",    "--layout",      "cnab237",   "--post"};
    // Two movements on 5 March and one on 6 March make two statements, one per day, with three
    // items: 10.00 + 2.50 + 10.00 = 22.50 in debits.
    const QString path = file(cnab([](Cnab240& f) {
        f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000001")
            .move("05032024", 250, 'D', "TARIFA BANCARIA", "0000000003")
            .move("06032024", 1000, 'D', "TARIFA BANCARIA", "0000000002");
    }));
    // Without --post: what would be posted, and nothing written.
    Outcome o = finish(start(base.mid(0, base.size() - 1) + QStringList{path}));
    EXPECT_EQ(o.code, 0) << o.err.toStdString();
    EXPECT_EQ(o.out.toStdString(),
              "{\"to_post\":{\"statements\":2,\"items\":3,\"days\":[\"2024-03-05\","
              "\"2024-03-06\"],\"debits\":22.50,\"credits\":0.00}}\n");
    // The run above described the posting without doing it, so the table is still empty and the
    // next run can post the same file.
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 0);
    o = finish(start(base + QStringList{path}));
    EXPECT_EQ(o.code, 0) << o.err.toStdString();
    EXPECT_EQ(o.out.toStdString(),
              "{\"posted\":{\"statements\":2,\"items\":3,\"days\":[\"2024-03-05\","
              "\"2024-03-06\"],\"reopened_reconciled_days\":[]}}\n");
    // The last day now has a statement: an inconsistency, nothing posted.
    o = finish(start(base + QStringList{path}));
    // The count of 2 is that of the first posting: the repeated run added nothing and replaced
    // nothing.
    EXPECT_EQ(o.code, 3);
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 2);
    // A statement on an earlier day only: the posting refuses.
    exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO WHERE DATA_MOVIMENTO = :D"),
         {{QStringLiteral("D"), QDate(2024, 3, 6)}});
    // The same refusal without --post: a summary never promises what the posting refuses.
    for (const QStringList& args : {base, base.mid(0, base.size() - 1)}) {
        o = finish(start(args + QStringList{path}));
        // Code 1 and not 3: the last day, 6 March, is free again, so the inconsistency seen above
        // does not arise and the statement left on 5 March is what stops the run.
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(
            o.err.toStdString(),
            "Já existe um Extrato Importado para a data 05/03/2024 nesta mesma Conta Corrente! "
            "É necessário excluí-lo\npara conseguir importa-lo novamete! Por favor, verifique!\n");
    }
    // Only the 5 March statement remains. Neither run wrote 6 March on its own, though that day
    // was free.
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 1);
}

// A movement whose only mapping leads to a kind of the other direction stops the run with its
// entries printed; the rest of the file is not posted without it.
TEST_P(ImportCommand, OppositeKindMovementIsReportedNotDropped) {
    // The mapping has to exist before the run, or SAQUE would count as having no mapping at all,
    // which is a different situation from one that points to the wrong direction.
    map(11, 237, "SAQUE", 0, {}, 3);
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    const QString path = file(cnab([](Cnab240& f) {
        f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000001")
            .move("05032024", 500, 'D', "SAQUE", "0000000002");
    }));
    const Outcome o = finish(start({engine, tdb->location(), "--company", "1", "--account", "1",
                                    "--layout", "cnab237", "--post", path}));
    EXPECT_EQ(o.code, 3) << o.err.toStdString();
    // Fragments are looked for, not the full output, so the order and number of entries are left
    // open.
    EXPECT_TRUE(o.out.contains("\"tipo\":\"E\",\"erro\":\"Espécie de Movimento Inválida!\""))
        << o.out.toStdString();
    EXPECT_TRUE(o.out.contains("\"historico\":\"SAQUE\"")) << o.out.toStdString();
    EXPECT_TRUE(o.out.contains("\"tipo\":\"H\"")) << o.out.toStdString();
    // The TARIFA BANCARIA movement would pass alone, yet it is not posted either: one inconsistent
    // movement holds back the whole file.
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 0);
}

// On the shared server extrato is one more window: a login user imports into her company, is
// refused another, and leaves no working rows behind once the run is over.
TEST_P(ImportCommand, ALoginUserImportsOnlyIntoHerCompanies) {
    if (sqlite())
        GTEST_SKIP() << "the embedded database has no login users";
    // The returned name is the one used from here on, for registering the user, connecting and
    // checking messages.
    const QString ana = tdb->createLoginRole(QStringLiteral("ana"));
    hostdb::ModuleUser u;
    u.name = ana;
    // Only company 1 is granted; the refusal for company 2 further down depends on this.
    u.companies = {1};
    hostdb::addUser(db(), u);
    const QString posted = file(
        cnab([](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000001"); }));
    // The company is left out of the shared options because the runs below differ in it.
    const QStringList as{"--pg", tdb->locationAs(ana), "--account", "1", "--layout", "cnab237"};
    Outcome o = finish(start(as + QStringList{"--company", "1", "--post", posted}));
    ASSERT_EQ(o.code, 0) << o.err.toStdString();
    // The statement must carry the login user as its creator, in upper case, and not the user who
    // owns the test's own connection.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT USUARIO_CRIACAO FROM KORVA_FIN.EXTRATO_BANCARIO")).toString(),
        ana.toUpper());

    // The account is moved to company 2 so that it exists there. The refusal can then come only
    // from the user's missing access, not from an unknown account.
    exec(QStringLiteral("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 2"));
    o = finish(start(as + QStringList{"--company", "2", "--post", posted}));
    EXPECT_EQ(o.code, 3);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.toStdString(), QStringLiteral("o usuário %1 não tem acesso à empresa 2\n")
                                       .arg(ana.toUpper())
                                       .toStdString());
    // Moved back because the last run imports into account 1 of company 1 again.
    exec(QStringLiteral("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 1"));

    // A generic layout commits its staged rows and its log as it goes; both go with the run.
    const QString unmapped =
        file(cnab([](Cnab240& f) { f.move("05032024", 1000, 'C', "PIX RECEBIDO", "0000000042"); }));
    o = finish(start({"--pg", tdb->locationAs(ana), "--company", "1", "--account", "1", "--layout",
                      "cnab", unmapped}));
    EXPECT_EQ(o.code, 3) << o.err.toStdString();
    EXPECT_FALSE(o.out.isEmpty());
    // The tables are counted through the test's own connection after the process has ended, so
    // rows that any session had committed and left behind would show up.
    for (const char* table :
         {"korva_fin.temp_extrato_bancario_sessao", "korva_fin.temp_erro_extrato_bancario_sessao",
          "korva.clausula_in_sessao"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
}

// Two users posting the same account and days at once: one posts, the other is refused.
TEST_P(ImportCommand, ConcurrentPostingsNeverDoubleAStatement) {
    if (sqlite())
        GTEST_SKIP() << "the embedded database has one user";
    const QStringList base{"--pg", tdb->location(), "--company", "1",     "--account",
                           "1",    "--layout",      "cnab237",   "--post"};
    // Odd values of i fall on 5 March and even ones on 6 March, 1000 movements each, with document
    // numbers from 0000000001 to 0000002000. The size keeps both processes busy long enough to
    // meet.
    const QString path = file(cnab([](Cnab240& f) {
        for (int i = 0; i < 2000; ++i)
            f.move(i % 2 ? "05032024" : "06032024", 100 + i, 'D', "TARIFA BANCARIA",
                   Cnab240::num(i + 1, 10).c_str());
    }));
    for (int round = 0; round < 3; ++round) {
        // Each round starts without statements. Deleting them must take their items along, or the
        // item count below would grow from 2000 to 4000 in the second round.
        exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
        QProcess* a = start(base + QStringList{path});
        QProcess* b = start(base + QStringList{path});
        const Outcome ra = finish(a);
        const Outcome rb = finish(b);
        std::vector<int> codes{ra.code, rb.code};
        // Either process may win, so the codes are sorted and the successful one is looked for in
        // first place.
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes[0], 0) << ra.err.toStdString() << rb.err.toStdString();
        // The loser gets 3 when its validation already finds a statement on the last day, and 1
        // when the posting itself refuses the file. Both are correct and depend on timing.
        EXPECT_TRUE(codes[1] == 1 || codes[1] == 3) << codes[1];
        EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 2);
        EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO_ITEM")), 2000);
    }
}

// The posting process killed at many points: every statement and item of the file, or none.
TEST_P(ImportCommand, KilledPostingLeavesAllOrNothing) {
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    // --progress is essential here: its lines on stderr are how the test knows that the posting
    // has begun.
    const QStringList base{engine, tdb->location(), "--company", "1",      "--account",
                           "1",    "--layout",      "cnab237",   "--post", "--progress"};
    // The movements go round the days 10 to 13 March, 1000 on each; i = 5, for example, gives 10 +
    // 5 % 4 = 11, so 11032024. A complete posting is therefore 4 statements and 4000 items.
    const int movements = 4000, days = 4;
    const QString path = file(cnab([&](Cnab240& f) {
        for (int i = 0; i < movements; ++i) {
            const std::string day = Cnab240::num(10 + i % days, 2) + "032024";
            f.move(day.c_str(), 100 + i, 'D', "TARIFA BANCARIA", Cnab240::num(i + 1, 10).c_str());
        }
    }));
    const auto posted = [&] {
        return count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO"));
    };
    // How long the posting itself takes, from its first progress line to the end.
    const auto runUntilPosting = [&](QProcess* p) {
        // Reads stderr until the posting phase is announced; "grava" is the plain ASCII start of
        // the phase name "gravação". The loop also ends when the process does, so an early failure
        // cannot hang it, and the short wait lets the state be checked again even when nothing is
        // printed.
        QByteArray err;
        while (p->state() != QProcess::NotRunning && !err.contains("grava")) {
            p->waitForReadyRead(50);
            err += p->readAllStandardError();
        }
    };
    QElapsedTimer timer;
    QProcess* calibration = start(base + QStringList{path});
    runUntilPosting(calibration);
    timer.start();
    ASSERT_EQ(finish(calibration).code, 0);
    // The floor of 20 ms keeps the kill points apart on a fast machine: the delay postingMs * k /
    // 20 is then at least k ms.
    const qint64 postingMs = std::max<qint64>(timer.elapsed(), 20);
    ASSERT_EQ(posted(), days);

    int none = 0, all = 0;
    for (int k = 0; k < 20; ++k) {
        exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
        QProcess* p = start(base + QStringList{path});
        runUntilPosting(p);
        // Spreads the kills over the measured time. With a posting of 200 ms, k = 0 strikes at
        // once, k = 10 after 100 ms and k = 19 after 190 ms.
        QThread::msleep(static_cast<unsigned long>(postingMs * k / 20));
        ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        // Reaps and frees the process. Its outcome is ignored, because the import may have
        // finished just before the signal.
        finish(p);
        const qint64 statements = posted();
        const qint64 items = count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO_ITEM"));
        SCOPED_TRACE(k);
        // Statements and items are checked together: 4 statements with fewer than 4000 items would
        // be a partial posting even though all the days are present.
        EXPECT_TRUE((statements == 0 && items == 0) || (statements == days && items == movements))
            << statements << " statements, " << items << " items";
        (statements == 0 ? none : all)++;
        // A kill in the middle of a write could also damage the database file, so each attached
        // schema is checked; SQLite answers "ok" when it finds no problem.
        if (sqlite()) {
            for (const char* schema : {"KORVA", "KORVA_FIN", "KORVA_GER", "KORVA_FIS"})
                EXPECT_EQ(scalar(QStringLiteral("PRAGMA %1.integrity_check")
                                     .arg(QString::fromLatin1(schema)))
                              .toString(),
                          "ok");
        } else {
            // On the server, the check is for items whose statement does not exist.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM korva_fin.extrato_bancario_item i"
                                            " WHERE NOT EXISTS (SELECT 1 FROM"
                                            " korva_fin.extrato_bancario e WHERE"
                                            " e.id_extrato_bancario = i.id_extrato_bancario)"))
                          .toLongLong(),
                      0);
        }
    }
    // At least one kill must have struck before the posting was complete; otherwise the rounds
    // would say nothing about an interrupted one.
    EXPECT_GT(none, 0);
    // The next import of the same file works.
    exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
    // The statements are deleted first because the last round may have posted the file in full,
    // and its days would then be refused. What is tested is that a killed run leaves nothing that
    // blocks the next.
    const Outcome o = finish(start(base + QStringList{path}));
    EXPECT_EQ(o.code, 0) << o.err.toStdString();
    EXPECT_EQ(posted(), days);
}

// The windows offer active accounts only; neither does the command line import into another.
TEST_P(ImportCommand, InactiveAccountIsRefused) {
    exec(QStringLiteral("UPDATE KORVA_FIN.CONTA_CORRENTE SET ATIVA = 'N' "
                        "WHERE SEQUENCIAL_CONTA_CORRENTE = 1"));
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    const QString path = file(cnab([](Cnab240& f) { f.move("05032024", 1, 'D', "TARIFA"); }));
    const Outcome o = finish(start({engine, tdb->location(), "--company", "1", "--account", "1",
                                    "--layout", "cnab237", "--post", path}));
    // The same code as for an account that does not exist, but with a message that says why.
    // --post is given, so the zero count below shows that the refusal comes before the posting.
    EXPECT_EQ(o.code, 2);
    EXPECT_TRUE(o.err.startsWith("A conta corrente 1 da empresa 1 está inativa"))
        << o.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 0);
}

// Exit codes a script can trust: a database failure while posting is 4, output that cannot be
// written is never 0, and every phase prints its last count.
TEST_P(ImportCommand, ExitCodesAndProgressAScriptCanTrust) {
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    const QStringList base{engine, tdb->location(), "--company", "1",     "--account",
                           "1",    "--layout",      "cnab237",   "--post"};
    const QString path = file(cnab([](Cnab240& f) {
        f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000001")
            .move("05032024", 2000, 'D', "TARIFA BANCARIA", "0000000002");
    }));

    Outcome o = finish(start(base + QStringList{"--progress", path}));
    ASSERT_EQ(o.code, 0) << o.err.toStdString();
    // With two movements in the file, each phase must end on 2 / 2. A phase that stopped reporting
    // at 1 / 2 would look unfinished to a script.
    for (const char* last : {"leitura: 2 / 2\n", "validação: 2 / 2\n", "gravação: 2 / 2\n"})
        EXPECT_TRUE(o.err.contains(last)) << o.err.toStdString();

    // Posted, but the summary lost: not a success.
    exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
    {
        // The process is set up by hand because start() launches it at once, and the output has to
        // be redirected before that.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QProcess p;
        p.setProcessEnvironment(env);
        // Every write to /dev/full fails as if the disk were full, so the summary cannot be
        // delivered.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(EXTRATO_EXE),
                QStringList{QStringLiteral("import")} + base + QStringList{path});
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 5) << p.readAllStandardError().toStdString();
    }

    // The database refuses the statement while posting: 4, nothing posted.
    exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
    // The trigger makes the first insert of a statement fail inside the database, after reading
    // and validation have passed. PostgreSQL needs a function for it, created first. The trigger
    // stays in place, so a step added after this one could not post unless it dropped it.
    if (sqlite())
        exec(QStringLiteral("CREATE TRIGGER KORVA_FIN.FALHA BEFORE INSERT ON EXTRATO_BANCARIO "
                            "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    else {
        exec(QStringLiteral("CREATE FUNCTION korva_fin.falha() RETURNS trigger LANGUAGE plpgsql "
                            "AS $$ BEGIN RAISE EXCEPTION 'disco cheio'; END $$"));
        exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON korva_fin.extrato_bancario "
                            "FOR EACH ROW EXECUTE FUNCTION korva_fin.falha()"));
    }
    o = finish(start(base + QStringList{path}));
    // Code 4 separates a failing database from a refused file, and the database's own words must
    // reach stderr so the cause can be found.
    EXPECT_EQ(o.code, 4) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains("disco cheio")) << o.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO")), 0);
}

// Runs every test above once per engine returned by testEngines(), with the engine in the test's
// name. Inside a test, sqlite() tells which one is active; those that need several users or login
// roles skip themselves on the embedded database.
INSTANTIATE_TEST_SUITE_P(Engines, ImportCommand, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace korva::import::test
