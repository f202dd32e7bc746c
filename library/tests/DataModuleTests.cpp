/*
 * Checks how the library's data module takes over a host's session and what it does when it has to
 * connect for itself. In the fixture, Database1 is attached to a test database; LeParametrosSessao
 * reads and deletes the host's prefixed rows, and the lines it returns go to setParams. Other
 * tests cover the fallback of the language parameter, the optional translation file that the
 * module looks for in its folder when it is built, and a connection opened from parameters on the
 * first query.
 */
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h" // the host database's: registers the SQLite routines
#include "library/DataModule.h"
#include "library/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/i18n/GridTexts.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/testing/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace korva;
using korva::library::TDataModule_Library;
using korva::testing::TestDatabase;

namespace {

class DataModuleTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<TestDatabase>(GetParam());
        hostdb::registerServerRoutines(tdb->db(), QStringLiteral("ANA"));
        hostdb::upgradeSchema(tdb->db());
        // The folder is still empty, so the module starts without a translation file.
        module = std::make_unique<TDataModule_Library>(folder.path());
        // Attaching puts the module on the host's open connection, so it needs no driver or server
        // parameters.
        module->Database1->attach(tdb->qt());
    }

    // The last argument goes into n_value, which decides the order of the lines that
    // LeParametrosSessao returns.
    void addRow(const char* name, const char* value, int order) {
        module->Database1->execSql(
            QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) "
                           "VALUES (:N, :C, :O)"),
            {{QStringLiteral("N"), QString::fromUtf8(name)},
             {QStringLiteral("C"), QString::fromUtf8(value)},
             {QStringLiteral("O"), order}});
    }

    // Counts all rows, with or without the prefix, so it also shows a row deleted by mistake.
    qint64 sessionRows() {
        db::Query q(*module->Database1);
        q.sql().add(QStringLiteral("SELECT COUNT(*) AS N FROM korva.korva_session"));
        q.open();
        return q.field(0).asInteger();
    }

    // The order of these members matters: they are destroyed from last to first, so the module
    // goes before the connection it is attached to and before the folder it was given.
    QTemporaryDir folder;
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TDataModule_Library> module;
};

TEST_P(DataModuleTest, HandshakeReadsAndConsumesTheHostsRows) {
    EXPECT_EQ(module->LeParametrosSessao(), QString()); // no rows at all

    // Inserted out of order on purpose: this row has 20 and the next one 10, so DEFAULT COMPANY
    // must come before LANGUAGE in the result.
    addRow("*BDE*LANGUAGE", "3", 20);
    addRow("*BDE*DEFAULT COMPANY", "2", 10);
    // A repeated name is not merged: both lines are handed over, and param later returns the
    // first, primeiro.
    addRow("*BDE*SERVER NAME", "primeiro", 30);
    addRow("*BDE*SERVER NAME", "segundo", 40);
    // The prefix is taken out wherever it stands in the name, not just at the start, so this one
    // becomes XY.
    addRow("*BDE*X*BDE*Y", "meio", 50);
    // Its order of 5 would put this row first, but without the prefix it is neither returned nor
    // deleted.
    addRow("OUTRA COISA", "fica", 5);
    const QString lines = module->LeParametrosSessao();
    EXPECT_EQ(lines, QStringLiteral("DEFAULT COMPANY=2\nLANGUAGE=3\nSERVER NAME=primeiro\n"
                                    "SERVER NAME=segundo\nXY=meio"));
    EXPECT_EQ(sessionRows(), 1);                        // only the host's other row stays
    EXPECT_EQ(module->LeParametrosSessao(), QString()); // handed over once

    // The result is one text with a name=value pair on each line, while setParams takes a list,
    // hence the split.
    module->Database1->setParams(lines.split(QLatin1Char('\n')));
    EXPECT_EQ(module->Database1->param(QStringLiteral("SERVER NAME")), QStringLiteral("primeiro"));
}

TEST_P(DataModuleTest, SetEmpresaChangesTheSessionsCompany) {
    module->Database1->execSql(QStringLiteral(
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'Quarta')"));
    module->SetEmpresa(4);
    // Read back through a separate ServerRoutines object, so the value has to come from the
    // database session and not from a field of the module.
    EXPECT_EQ(library::ServerRoutines(*module->Database1).getEmpresa().toLongLong(), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, DataModuleTest,
                         ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

TEST(DataModule, LanguageParameterFallsBackToPortuguese) {
    struct Case {
        QStringList params;
        int expected;
    };
    // The cases in turn: a missing name and a text that is no number give the default 1; case and
    // the blanks around name and value are ignored, so "language = 3 " gives 3; of two equal names
    // the first counts.
    const std::vector<Case> cases{
        {{}, 1},
        {{QStringLiteral("LANGUAGE=2")}, 2},
        {{QStringLiteral("LANGUAGE=abc")}, 1},
        {{QStringLiteral("language = 3 ")}, 3},
        {{QStringLiteral("LANGUAGE=3"), QStringLiteral("LANGUAGE=2")}, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(TDataModule_Library::integerParam(c.params, QStringLiteral("LANGUAGE"), 1),
                  c.expected)
            << c.params.join(QLatin1Char(';')).toStdString();
    i18n::LanguageDispatcher dispatcher;
    // An index without a language, such as 7, leaves 1 active and raises no error.
    dispatcher.setActiveLanguage(7);
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(dispatcher.activeLanguage(), 2);
}

TEST(DataModule, GridTranslationFileBesideTheHost) {
    QTemporaryDir folder;
    {
        // This module lives in its own block because the file is looked for when a module is
        // built; a new one is needed once the file exists.
        TDataModule_Library module(folder.path());
        EXPECT_FALSE(module.cxLocalizer.isActive()); // no file: built-in texts
    }
    QFile file(folder.filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The Portuguese section stands second, yet its text is the one expected below, so the module
    // does not simply take the first section.
    file.write("[English]\nnoData=No data to display\n"
               "[Portugues]\nnoData=Nenhum registro\ngroupBy=Agrupar por\n");
    // Closing writes the buffered text to disk; the module built next would otherwise find the
    // file incomplete.
    file.close();
    TDataModule_Library module(folder.path());
    EXPECT_TRUE(module.cxLocalizer.isActive());
    EXPECT_EQ(module.cxLocalizer.text(QStringLiteral("noData"), QStringLiteral("?")),
              QStringLiteral("Nenhum registro"));
    // A key the file lacks gives back the caller's own text, so a partial translation leaves no
    // blanks in the grid.
    EXPECT_EQ(module.cxLocalizer.text(QStringLiteral("missing"), QStringLiteral("próprio")),
              QStringLiteral("próprio"));
    // One language only: the index is clamped to it.
    i18n::GridTexts one;
    QFile single(folder.filePath(QStringLiteral("one.ini")));
    ASSERT_TRUE(single.open(QIODevice::WriteOnly));
    single.write("[Only]\nnoData=Vazio\n");
    single.close();
    // Sections count from 0, so index 1 lies past the only one here and is brought back to it.
    ASSERT_TRUE(one.load(single.fileName(), 1));
    EXPECT_EQ(one.text(QStringLiteral("noData"), {}), QStringLiteral("Vazio"));
}

// A pipe or a folder named like the translation file is not read: opening a pipe nobody writes
// to would hold the host's start for ever.
TEST(DataModule, GridTranslationNameOfAPipeOrFolderIsSkipped) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("traducaodevexpress.ini"));
    // Mode 0600 lets the test's own user open the pipe, so it is skipped for being a pipe and not
    // for lack of permission. If the module did open it, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    {
        TDataModule_Library module(folder.path());
        EXPECT_FALSE(module.cxLocalizer.isActive());
    }
    // The folder takes the same name, so the pipe has to go first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("traducaodevexpress.ini")));
    TDataModule_Library module(folder.path());
    EXPECT_FALSE(module.cxLocalizer.isActive());
}

// The module's own connection needs the server routines, which SQLite has only on the host's
// connection: it is refused with a message that says what to do, and nothing stays open.
TEST(DataModule, OwnConnectionOnSqliteIsRefused) {
    TestDatabase tdb(db::Engine::SQLite);
    hostdb::upgradeSchema(tdb.db());
    QTemporaryDir folder;
    TDataModule_Library module(folder.path());
    // The server name points to a database that exists, so the refusal is due to the driver and
    // not to a missing file.
    module.Database1->setParams(
        {QStringLiteral("DRIVER NAME=SQLITE"), QStringLiteral("SERVER NAME=") + tdb.location()});
    try {
        // Setting parameters does not connect yet; the first query does, so the error comes out of
        // this call.
        library::ServerRoutines(*module.Database1).getEmpresa();
        FAIL() << "an own SQLite connection was opened";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("KORVA_DB_DRIVER=POSTGRESQL")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(module.Database1->isConnected());
}

TEST(DataModule, OwnConnectionRunsTheAfterConnectSteps) {
    // A missing PostgreSQL counts as a failure just where that engine is required; elsewhere the
    // test is skipped.
    if (!korva::testing::engineAvailable(db::Engine::PostgreSQL)) {
        if (korva::testing::engineRequired(db::Engine::PostgreSQL))
            FAIL() << "no PostgreSQL test cluster";
        GTEST_SKIP();
    }
    TestDatabase tdb(db::Engine::PostgreSQL);
    // No routines are registered here, unlike for SQLite: on PostgreSQL a second connection finds
    // them in the database once the schema is in place.
    hostdb::upgradeSchema(tdb.db());
    tdb.db().execSql(QStringLiteral(
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')"));
    QTemporaryDir folder;
    TDataModule_Library module(folder.path());
    // These parameters replace attach, so the module logs on by itself; abc is no company number
    // and forces the fallback.
    module.Database1->setParams({QStringLiteral("DRIVER NAME=POSTGRESQL"),
                                 QStringLiteral("SERVER NAME=") + tdb.location(),
                                 QStringLiteral("DEFAULT COMPANY=abc")});
    // The first query opens the connection; the company falls back to 1.
    EXPECT_EQ(library::ServerRoutines(*module.Database1).getEmpresa().toLongLong(), 1);
    // Confirms that the answer came over the module's own connection and not over one borrowed
    // from a host.
    EXPECT_FALSE(module.Database1->isAttached());
}

} // namespace
