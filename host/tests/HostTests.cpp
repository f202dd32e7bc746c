// The host and the library together: the host's own connection, session rows and calls, with
// the library linked in instead of loaded.

#include "host/HostSession.h"
#include "host/MainWindow.h"
#include "hostdb/tests/HostDbFixture.h"
#include "library/SharedRoutines.h"
#include "library/plugin/LibraryRuntime.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Guard.h"
#include "platform/ui/testing/UiScript.h"
#include "statement/TF_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QDialog>
#include <QSet>
#include <gtest/gtest.h>

using namespace korva;
using korva::library::LibraryRuntime;
using korva::ui::testing::UiScript;

namespace {

const host::PluginEntryPoints linkedLibrary{
    [](void*, void* handle, void*) { LibraryRuntime::instance().DBSync(handle); },
    [](void*, bool modal) { LibraryRuntime::instance().Ex_F_ExtratoBancario(modal); },
    [] {
        LibraryRuntime::instance().LibExit();
    }};

class Host : public hostdb::test::HostDb {
protected:
    void SetUp() override {
        HostDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        seed();
        addStatement(1, QDate(2026, 3, 2));
        options.user = QStringLiteral("ANA");
        options.company = 1;
        if (sqlite())
            options.sqliteFolder = tdb->location();
        else
            options.pgConnInfo = tdb->location();
        session = std::make_unique<host::HostSession>(options);
    }
    void TearDown() override {
        LibraryRuntime& rt = LibraryRuntime::instance();
        rt.LibExit();
        rt.serverClock = [] {
            return library::serverInstant();
        };
        session.reset();
    }
    std::unique_ptr<host::MainWindow> window(bool modal) {
        return std::make_unique<host::MainWindow>(*session, QString(), 2, options.company, modal);
    }

    host::HostOptions options;
    std::unique_ptr<host::HostSession> session;
};

// No company is set by the test: the host's connection carries it into the library, and the
// accounting failure opens the inconsistency window under that company.
TEST_P(Host, LibraryWorksOnTheHostsCompanyAndSettings) {
    auto w = window(true);
    ASSERT_TRUE(w->start(linkedLibrary));
    EXPECT_EQ(library::EmpresaAtual().toInt(), 1);
    EXPECT_EQ(ui::language(), ui::Language::Spanish);
    if (!sqlite()) {
        EXPECT_EQ(scalar(library::dataBase(), "SELECT current_setting('DateStyle')").toString(),
                  "ISO, DMY");
    }

    UiScript script;
    script.modal("korva::statement::TF_ProcessarContabilizacaoInconsistencia", [](QDialog& d) {
        auto& form = static_cast<statement::TF_ProcessarContabilizacaoInconsistencia&>(d);
        EXPECT_EQ(form.sEmpresaContabil, "MATRIZ");
        EXPECT_EQ(form.Q_Inconsistencia->recordCount(), 1);
        EXPECT_EQ(form.Q_Inconsistencia->fieldByName("CHAVE").asInteger(), 12);
        d.reject();
    });
    // An item whose commitment has no ledger account fails the online accounting.
    ui::runGuarded(nullptr, [this] { addItem(library::dataBase(), 12, 1, 1, 5003); });
    EXPECT_TRUE(script.finished()) << script.log().join(' ').toStdString();
}

// What the exports throw is shown by the host and goes no further.
TEST_P(Host, ExportFailuresAreShownAsErrors) {
    auto w = window(true);
    ASSERT_TRUE(w->start(linkedLibrary));
    LibraryRuntime::instance().serverClock = []() -> QDateTime {
        throw db::DatabaseError(QStringLiteral("servidor fora do ar"));
    };
    {
        UiScript script;
        // The session is in Spanish: so is the host's message, around the server's own text.
        script.message("No fue posible abrir el Registro de Extracto Bancario:\n"
                       "servidor fora do ar",
                       ui::Answer::Ok, ui::MessageKind::Error);
        w->openFeature();
        EXPECT_TRUE(script.finished());
    }
    host::PluginEntryPoints failing = linkedLibrary;
    failing.dbSync = [](void*, void*, void*) {
        throw db::DatabaseError(QStringLiteral("tabela de sessão ausente"));
    };
    auto other = window(true);
    UiScript script;
    script.message("No fue posible pasar la sesión al módulo:\ntabela de sessão ausente",
                   ui::Answer::Ok, ui::MessageKind::Error);
    EXPECT_FALSE(other->start(failing));
    // The switch fails before the new language is taken: the message is still in Spanish.
    script.message("No fue posible pasar la sesión al módulo:\ntabela de sessão ausente",
                   ui::Answer::Ok, ui::MessageKind::Error);
    other->switchLanguage(3);
    EXPECT_TRUE(script.finished());
}

TEST_P(Host, LibExitTakesEveryWindowOfTheLibraryWithIt) {
    const auto before = QApplication::allWidgets();
    {
        auto w = window(false);
        ASSERT_TRUE(w->start(linkedLibrary));
        w->openFeature();
        w->openFeature();
        int shown = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            shown += top->isVisible() &&
                     top->windowTitle() == QStringLiteral("Registro de Extracto Bancario");
        EXPECT_EQ(shown, 2);
    } // the host calls LibExit as its window goes
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList left;
    for (QWidget* widget : QApplication::allWidgets())
        if (!before.contains(widget))
            left << widget->metaObject()->className() + QStringLiteral(":") + widget->objectName();
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Host, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
