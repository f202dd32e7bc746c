#include "import/tests/ImportFixture.h"

#include <QProcess>

namespace korva::import::test {

namespace {

struct Outcome {
    int code;
    QByteArray out;
    QByteArray err;
};

QProcess* start(const QStringList& args) {
    auto* p = new QProcess;
    p->start(QStringLiteral(EXTRATO_EXE), QStringList{QStringLiteral("import")} + args);
    return p;
}

Outcome finish(QProcess* p) {
    p->waitForFinished(60000);
    Outcome o{p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1,
              p->readAllStandardOutput(), p->readAllStandardError()};
    delete p;
    return o;
}

struct CliCase {
    const char* name;
    QByteArray file;  // written to extrato.ret; empty: no file
    QStringList args; // before the file; the database, company and account come first
    int code;
    QByteArray out;           // exact stdout
    QByteArray errStartsWith; // start of stderr
};

QByteArray cnab(std::function<void(Cnab240&)> moves, int bank = 237) {
    Cnab240 f(bank);
    moves(f);
    return f.bytes();
}

std::vector<CliCase> cliCases() {
    const QByteArray clean =
        cnab([](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA BANCARIA"); });
    const QByteArray unmapped =
        cnab([](Cnab240& f) { f.move("05032024", 1000, 'C', "PIX RECEBIDO", "0000000042"); });
    QByteArray broken = clean;
    broken.insert(10, "x");
    return {
        {"CleanFile", clean, {"--layout", "cnab237"}, 0, "", ""},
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

TEST_P(ImportCommand, ContractOfOptionsOutputAndExitCodes) {
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    const QStringList base{engine,
                           tdb->location(),
                           QStringLiteral("--company"),
                           QStringLiteral("1"),
                           QStringLiteral("--account"),
                           QStringLiteral("1")};
    for (const CliCase& c : cliCases()) {
        SCOPED_TRACE(c.name);
        const QString path =
            c.file.isEmpty() ? dir.filePath(QStringLiteral("nenhum.ret")) : file(c.file);
        const Outcome o = finish(start(base + c.args + QStringList{path}));
        EXPECT_EQ(o.code, c.code) << o.err.toStdString();
        EXPECT_EQ(o.out.toStdString(), c.out.toStdString());
        EXPECT_TRUE(o.err.startsWith(c.errStartsWith)) << o.err.toStdString();
    }
}

TEST_P(ImportCommand, WrongAccountOrDatabase) {
    const QString engine = sqlite() ? QStringLiteral("--sqlite") : QStringLiteral("--pg");
    const QString path = file(cnab([](Cnab240& f) { f.move("05032024", 1, 'D', "TARIFA"); }));
    Outcome o = finish(start({engine, tdb->location(), "--company", "2", "--account", "1",
                              "--layout", "cnab237", path}));
    EXPECT_EQ(o.code, 2) << o.err.toStdString();
    o = finish(start({engine, tdb->location(), "--account", "1", "--layout", "cnab237", path}));
    EXPECT_EQ(o.code, 2);
    o = finish(start({"--sqlite", dir.filePath(QStringLiteral("nada")), "--company", "1",
                      "--account", "1", "--layout", "cnab237", path}));
    EXPECT_EQ(o.code, 4);
    EXPECT_FALSE(o.err.isEmpty());
}

// Two imports of different files at the same moment, each in its own session.
TEST_P(ImportCommand, ConcurrentImportsSeeOnlyTheirOwnRows) {
    if (sqlite())
        GTEST_SKIP() << "the embedded database has one user";
    const QStringList base{"--pg", tdb->location(), "--company", "1", "--account",
                           "1",    "--layout",      "cnab"};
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
    const Outcome soloA = finish(start(base + QStringList{a}));
    const Outcome soloB = finish(start(base + QStringList{b}));
    ASSERT_EQ(soloA.code, 3);
    ASSERT_EQ(soloB.code, 3);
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

INSTANTIATE_TEST_SUITE_P(Engines, ImportCommand, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace korva::import::test
