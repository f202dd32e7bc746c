/*
 * Drives the plug-in through the calls a host makes: DBSync hands over the host's connection,
 * Ex_F_ExtratoBancario opens the statement list modally or not, and LibExit ends the library's
 * work. The PluginTest fixture plays the host, with an upgraded schema and session rows that
 * DBSync consumes. LibraryRuntime is one shared instance that outlives the tests, so a test that
 * replaces its clocks sets them again before it ends. The last test takes the same path through
 * the built shared library, which it reaches by exported names.
 */
#include "hostdb/DemoData.h"
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h" // the host database's: registers the SQLite routines
#include "library/DataModule.h"
#include "library/PluginApi.h"
#include "library/ServerRoutines.h"
#include "library/SharedRoutines.h"
#include "library/plugin/LibraryRuntime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/Messages.h"
#include "platform/ui/testing/UiScript.h"
#include "statement/TF_ExtratoBancario.h"
#include <QDateEdit>
#include <QLineEdit>

#include <QApplication>
#include <QDialog>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace korva;
using korva::library::LibraryRuntime;
using korva::testing::TestDatabase;

namespace {

struct ClockCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique within the list and
    // made of letters, digits or underscores.
    const char* name;
    qint64 offsetSeconds; // local minus server
    bool accepted;
};

class ClockCheck : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockCheck, ThreeHoursEitherWayWithTheBoundsAccepted) {
    const QDateTime server(QDate(2026, 12, 15), QTime(12, 0));
    // With the server fixed at 12:00, an offset of 10800 puts the local clock at 15:00, which is
    // accepted; 10801 gives 15:00:01, which is not.
    EXPECT_EQ(library::clockWithinTolerance(server.addSecs(GetParam().offsetSeconds), server),
              GetParam().accepted);
}

// The pairs lie on the bound and one second past it in both directions, so a change from an
// inclusive to an exclusive comparison, or a lost absolute value, fails here.
INSTANTIATE_TEST_SUITE_P(Bounds, ClockCheck,
                         ::testing::Values(ClockCase{"Same", 0, true},
                                           ClockCase{"ExactlyThreeHoursAhead", 3 * 3600, true},
                                           ClockCase{"ExactlyThreeHoursBehind", -3 * 3600, true},
                                           ClockCase{"OneSecondPastAhead", 3 * 3600 + 1, false},
                                           ClockCase{"OneSecondPastBehind", -3 * 3600 - 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host's side: a database with the schema and the session rows it leaves for the plug-in.
class PluginTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<TestDatabase>(GetParam());
        hostdb::registerServerRoutines(tdb->db(), QStringLiteral("ANA"));
        hostdb::upgradeSchema(tdb->db());
        tdb->db().execSql(QStringLiteral(
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')"));
    }
    void TearDown() override {
        // LibExit comes first because the library's module is attached to the connection that tdb
        // owns. It also runs after tests that called it themselves, so it has to bear a second
        // call.
        LibraryRuntime::instance().LibExit();
        tdb.reset();
    }
    // Every row gets the same n_value, so tests that use this helper must not rely on the order in
    // which the parameters are read.
    void sessionRow(const QString& name, const QString& value) {
        tdb->db().execSql(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) "
                                         "VALUES (:N, :V, 1)"),
                          {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }
    std::unique_ptr<TestDatabase> tdb;
};

TEST_P(PluginTest, DBSyncTakesTheSessionAndTheLanguage) {
    LibraryRuntime& rt = LibraryRuntime::instance();
    sessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"));
    sessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("1"));
    rt.DBSync(&tdb->qt());
    EXPECT_EQ(rt.DataModule_Library->siLangDispatcher_Main->activeLanguage(), 2);
    // The language has to reach two places: the module's dispatcher, which holds the index 2, and
    // the language setting of the ui layer.
    EXPECT_EQ(ui::language(), ui::Language::Spanish);
    EXPECT_EQ(rt.DataModule_Library->Database1->param(QStringLiteral("DEFAULT COMPANY")),
              QStringLiteral("1"));
    EXPECT_TRUE(rt.DataModule_Library->Database1->isAttached());

    // A second DBSync without new rows: empty parameters, Portuguese.
    rt.DBSync(&tdb->qt());
    // The first call used up both rows, so neither the company nor Spanish may linger from it.
    EXPECT_TRUE(rt.DataModule_Library->Database1->params().isEmpty());
    EXPECT_EQ(rt.DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
}

TEST_P(PluginTest, ModalOpeningChecksTheClock) {
    LibraryRuntime& rt = LibraryRuntime::instance();
    rt.DBSync(&tdb->qt());
    const QDateTime server(QDate(2026, 12, 15), QTime(12, 0));
    // This lambda and the localClock ones refer to the local variable server, while the runtime
    // lives on after the test; both clocks are therefore replaced before the test returns.
    rt.serverClock = [&] {
        return server;
    };

    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // after the modal call has returned.
    QPointer<QDialog> shown;
    {
        // Exactly on the bound: 15:00 here against 12:00 on the server, so the window still opens.
        rt.localClock = [&] {
            return server.addSecs(3 * 3600);
        };
        ui::testing::UiScript script;
        script.modal(QStringLiteral("F_ExtratoBancario"), [&](QDialog& d) {
            shown = &d;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Lançamento de Extrato Bancário"));
            // Ends the modal loop; Ex_F_ExtratoBancario returns only after that.
            d.reject();
        });
        rt.Ex_F_ExtratoBancario(true);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(shown.isNull()); // destroyed after closing
    EXPECT_TRUE(rt.F_ExtratoBancario.isNull());
    {
        // One second past the bound on the slow side: 08:59:59 against 12:00.
        rt.localClock = [&] {
            return server.addSecs(-3 * 3600 - 1);
        };
        ui::testing::UiScript script;
        // The script holds the warning and no window step, because the list must not be shown when
        // the clocks disagree.
        script.message(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            ui::Answer::Ok, ui::MessageKind::Warning);
        rt.Ex_F_ExtratoBancario(true);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(rt.F_ExtratoBancario.isNull()); // created, then destroyed unseen
    rt.serverClock = [] {
        return library::serverInstant();
    };
    rt.localClock = [] {
        return QDateTime::currentDateTimeUtc();
    };
}

// The server's session may run in another time zone than the user: the check compares
// instants, so a right clock is not taken for a wrong one.
TEST_P(PluginTest, ClockCheckComparesInstantsNotWallClocks) {
    LibraryRuntime& rt = LibraryRuntime::instance();
    rt.DBSync(&tdb->qt());
    // SQLite has no session time zone to move, so there the test runs without the shift.
    if (GetParam() == db::Engine::PostgreSQL) {
        tdb->db().execSql(QStringLiteral("SET TIME ZONE 'Pacific/Kiritimati'"));
        // Kiritimati is 14 hours ahead of UTC. On a computer set to UTC the two wall clocks are
        // thus about 50400 seconds apart, far above the 10800 allowed. The assertion stops the
        // test where the computer's own zone is too near to prove anything.
        const qint64 apart = std::abs(library::DataServidor().secsTo(QDateTime::currentDateTime()));
        ASSERT_GT(apart, 3 * 3600) << "the server's wall clock should look far off";
    }
    // Both sides are instants, so the zone set above drops out and just the time between the two
    // readings remains; five seconds leave room for it.
    const qint64 skew = library::serverInstant().secsTo(QDateTime::currentDateTimeUtc());
    EXPECT_LE(std::abs(skew), 5);
    ui::testing::UiScript script;
    script.modal(QStringLiteral("korva::statement::TF_ExtratoBancario"),
                 [](QDialog& d) { d.reject(); });
    rt.Ex_F_ExtratoBancario(true);
    EXPECT_TRUE(script.finished());
}

TEST_P(PluginTest, NonModalNeverAsksTheServerAndLibExitClearsEverything) {
    LibraryRuntime& rt = LibraryRuntime::instance();
    rt.DBSync(&tdb->qt());
    // Any read of the server's clock fails the test at once; the empty QDateTime is there to
    // satisfy the return type.
    rt.serverClock = []() -> QDateTime {
        ADD_FAILURE() << "non-modal opening read the server clock";
        return {};
    };
    // This call returns while the window is still open, so no script is needed to close it.
    rt.Ex_F_ExtratoBancario(false);
    // Fatal on failure, since the next lines go through the pointer.
    ASSERT_FALSE(rt.F_ExtratoBancario.isNull());
    EXPECT_TRUE(rt.F_ExtratoBancario->isVisible());
    rt.F_ExtratoBancario->close(); // hides it; it stays with the library
    EXPECT_FALSE(rt.F_ExtratoBancario.isNull());
    rt.LibExit();
    EXPECT_TRUE(rt.F_PesquisaGlobal.isNull());
    EXPECT_TRUE(rt.F_PesquisaGlobal2.isNull());
    EXPECT_TRUE(rt.F_PesquisaGlobal5.isNull());
    EXPECT_TRUE(rt.F_PesquisaGlobal5Report.isNull());
    EXPECT_TRUE(rt.F_Erro.isNull());
    EXPECT_TRUE(rt.DataModule_Library.isNull());
    EXPECT_TRUE(rt.F_ExtratoBancario.isNull());
    // The shared routines find their database by this name, so the entry has to disappear along
    // with the objects above.
    EXPECT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
    // Without this, the failing clock would stay in the shared runtime and break later tests.
    rt.serverClock = [] {
        return library::serverInstant();
    };
}

// The host's session with demo data: the statement list opens on the session's company and
// lists an account's statements, open and reconciled, of both origins.
TEST_P(PluginTest, TheListShowsTheDemoStatementsOfAnAccount) {
    LibraryRuntime& rt = LibraryRuntime::instance();
    const QDate today = QDate::currentDate();
    // Removes the company that SetUp added, so the demo data starts from an empty company table.
    tdb->db().execSql(QStringLiteral("DELETE FROM KORVA_FIS.EMPRESA"));
    // The user is asked from the server instead of written as ANA, because on PostgreSQL the
    // session's user is the database role.
    const QString user = library::ServerRoutines(tdb->db()).usuarioAtual();
    hostdb::fillDemoData(tdb->db(), user, today);
    sessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("1"));
    rt.DBSync(&tdb->qt());
    // The company is state of the database session. The module is attached to this same
    // connection, so the form opens on the company set here.
    library::ServerRoutines(tdb->db()).setEmpresa(1);
    // Takes the server's time from this computer, so the clock check cannot stand in the way of
    // the window.
    rt.serverClock = [] {
        return QDateTime::currentDateTime();
    };
    ui::testing::UiScript script;
    QStringList situations;
    QStringList origins;
    script.modal(QStringLiteral("F_ExtratoBancario"), [&](QDialog& d) {
        auto* form = qobject_cast<statement::TF_ExtratoBancario*>(&d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->empresaSelecionada().toInt(), 1);
        form->DT_Inicial->setDate(today.addDays(-60));
        form->E_ContaCorrente->setText(QStringLiteral("12345"));
        // Setting text from code does not move the focus, so the handler for leaving the field is
        // called by hand; the list is read right after it.
        form->E_ContaCorrenteExit();
        db::Query& list = *form->MainTable;
        for (list.first(); !list.eof(); list.next()) {
            situations << list.fieldByName(QStringLiteral("SITUACAO")).asString();
            origins << list.fieldByName(QStringLiteral("ORIGEM")).asString();
        }
        d.reject();
    });
    rt.Ex_F_ExtratoBancario(true);
    EXPECT_TRUE(script.finished());
    // The test asks that each value occurs at least once and does not count rows, so the demo data
    // can grow without breaking it.
    for (const char* s : {"A", "C"})
        EXPECT_TRUE(situations.contains(QString::fromLatin1(s))) << s;
    for (const char* o : {"M", "A"})
        EXPECT_TRUE(origins.contains(QString::fromLatin1(o))) << o;
    rt.serverClock = [] {
        return library::DataServidor();
    };
}

INSTANTIATE_TEST_SUITE_P(Engines, PluginTest, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

// The built library, loaded as a host loads it, its exports called in their order.
TEST(PluginLibrary, LoadsAndRunsItsExportsInOrder) {
    TestDatabase tdb(db::Engine::SQLite);
    hostdb::registerServerRoutines(tdb.db(), QStringLiteral("ANA"));
    hostdb::upgradeSchema(tdb.db());
    // Language 3 is English, which the window caption further down depends on.
    tdb.db().execSql(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) "
                                    "VALUES ('*BDE*LANGUAGE', '3', 1)"));
    // RTLD_NOW resolves the library's functions while loading, so a missing one shows up here and
    // not in a later call. RTLD_LOCAL keeps its symbols out of the process-wide lookup, so the
    // test has to ask this handle for them.
    void* handle = dlopen(KORVA_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    // The names are looked up unmangled, so the library has to export them with C linkage; the
    // casts to the types of PluginApi.h must match the real signatures, which nothing verifies at
    // run time.
    auto dbSync = reinterpret_cast<KorvaDBSync>(dlsym(handle, "DBSync"));
    auto open = reinterpret_cast<KorvaExFExtratoBancario>(dlsym(handle, "Ex_F_ExtratoBancario"));
    auto libExit = reinterpret_cast<KorvaLibExit>(dlsym(handle, "LibExit"));
    ASSERT_TRUE(dbSync && open && libExit);
    // Nothing else of the library is visible to its host.
    EXPECT_EQ(dlsym(handle, "_ZN5korva7library14LibraryRuntime8instanceEv"), nullptr);
    dbSync(nullptr, &tdb.qt(), nullptr);
    open(nullptr, false);
    // The library's runtime cannot be reached from here, but its windows belong to this process's
    // QApplication and so appear among the top-level widgets.
    const auto windows = QApplication::topLevelWidgets();
    const bool statementWindowShown = std::any_of(windows.begin(), windows.end(), [](QWidget* w) {
        // The list form, captioned in the session's language (English here).
        return w->isVisible() && w->objectName() == QStringLiteral("F_ExtratoBancario") &&
               w->windowTitle() == QStringLiteral("Bank Statement Entry");
    });
    // Collected for the failure message: class and title of each top-level widget, with + for a
    // visible one and - for a hidden one.
    QStringList titles;
    for (QWidget* w : windows)
        titles << w->metaObject()->className() + QStringLiteral(":") + w->windowTitle() +
                      (w->isVisible() ? QStringLiteral("+") : QStringLiteral("-"));
    EXPECT_TRUE(statementWindowShown) << titles.join(QLatin1Char(' ')).toStdString();
    // Has to come before dlclose: the windows' code lies in the library, so they must be destroyed
    // while it is still loaded.
    libExit();
    // The session rows were consumed through the library's own connection handling.
    db::Query q(tdb.db());
    q.sql().setText(QStringLiteral("SELECT COUNT(*) AS N FROM korva.korva_session"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
    dlclose(handle);
}

} // namespace

// The platform has to be chosen before QApplication is built, since that is when Qt reads
// QT_QPA_PLATFORM; a value already set is kept. The application object lives until all tests have
// run, because they create widgets.
int main(int argc, char** argv) {
    // Listing the tests at build time happens without a display too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
