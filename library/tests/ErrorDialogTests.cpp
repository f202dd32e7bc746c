/*
 * Sends exceptions through the application's error handler into TF_Erro::Translate and checks
 * which window answers. An ordinary error opens F_Erro with the text stored for its pattern in
 * KORVA.MENSAGEM_ERRO, or with the raw text if no pattern fits. An error containing CTB_ONLINE in
 * capitals brings up the recorded accounting inconsistencies instead, and their table is emptied
 * afterwards. The scripted steps run while the window is open and must close it, or runGuarded
 * would not return.
 */
#include "hostdb/HostDatabase.h"
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "statement/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "library/ErrorDialog.h"
#include "library/ServerRoutines.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/testing/UiScript.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace korva;
using korva::ui::testing::UiScript;

namespace {

// A host database whose session is also the library's "Data_Base".
class ErrorDialog : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<korva::testing::TestDatabase>(GetParam());
        hostdb::registerServerRoutines(tdb->db(), QStringLiteral("ana.souza"));
        hostdb::upgradeSchema(tdb->db());
        dataBase = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        dataBase->attach(tdb->qt());
        // The pattern is found inside a longer error text: "ORA-99999: linha travada" brings up
        // this message.
        db().execSql("INSERT INTO KORVA.MENSAGEM_ERRO (ID_MENSAGEM_ERRO, PADRAO, MENSAGEM) "
                     "VALUES (900, 'ORA-99999', :M)",
                     {{"M", QString("Registro em uso.\nTente de novo.")}});
        // The inconsistency window names the session's company.
        db().execSql("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                     "VALUES (1, 'Matriz')");
        library::ServerRoutines(db()).setEmpresa(1);
        erro = std::make_unique<library::TF_Erro>(db());
        // Ownership of the new window passes to the caller; the fixture keeps just a plain pointer
        // to its form, for the checks made while it is open.
        erro->createInconsistencyWindow = [this] {
            auto w = std::make_unique<statement::InconsistencyWindow>(db());
            window = &w->form();
            return w;
        };
        ui::setApplicationErrorHandler(
            [this](QObject* s, std::exception_ptr e) { erro->Translate(s, e); });
    }
    // The handler is application-wide and captures this fixture, so it must be removed before the
    // fixture is destroyed.
    void TearDown() override { ui::setApplicationErrorHandler({}); }

    db::Database& db() { return *dataBase; }
    int inconsistencies() {
        db::Query q(db());
        q.sql().add("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");
        q.open();
        return static_cast<int>(q.field(0).asInteger());
    }
    // The key doubles as the day in March 2024, so it must lie between 1 and 31; it also decides
    // the row's place in the date order.
    void addInconsistency(int chave, const QString& descricao) {
        db().execSql("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, "
                     "CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (1, :D, :C, "
                     "'EXTRATO BANCARIO', 'DOC', :T)",
                     {{"D", QDate(2024, 3, chave)}, {"C", chave}, {"T", descricao}});
    }

    // Destroyed from last to first: the dialog before the database it works on, and that before
    // the connection underneath.
    std::unique_ptr<korva::testing::TestDatabase> tdb;
    std::unique_ptr<db::Database> dataBase;
    std::unique_ptr<library::TF_Erro> erro;
    // Not owned; set when the factory runs and valid until that window is destroyed.
    statement::TF_ProcessarContabilizacaoInconsistencia* window = nullptr;
};

TEST_P(ErrorDialog, ShowsTheServersMessageAndCopiesBothTexts) {
    UiScript script;
    script.modal("F_Erro", [&](QDialog& d) {
        EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(erro->messageShown(), "Registro em uso.\nTente de novo.");
        // Copies before the next call ends the dialog; the clipboard is compared after the window
        // has closed.
        erro->Copiarinformaestcnicas1Click();
        erro->SpeedButton1Click();
    });
    // The exception does not leave runGuarded: it is caught there and passed to the handler set in
    // SetUp.
    ui::runGuarded(nullptr, [] { throw std::runtime_error("ORA-99999: linha travada"); });
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(erro->sMensagemTecnica, "ORA-99999: linha travada");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\nRegistro em uso.\nTente de novo.\n\n"
              "****** Mensagem Técnica ******\nORA-99999: linha travada\n");

    // The marker in lower case is an ordinary error; without a known pattern the raw text shows.
    script.modal("F_Erro", [&](QDialog&) {
        EXPECT_EQ(erro->messageShown(), "ctb_online: falhou");
        erro->SpeedButton1Click();
    });
    ui::runGuarded(nullptr, [] { throw std::runtime_error("ctb_online: falhou"); });
}

TEST_P(ErrorDialog, AccountingFailureShowsTheInconsistenciesOnlyWhenThereAreAny) {
    // Nothing recorded: no box and no window.
    {
        // A script without steps, in its own block so that it is gone before the next script is
        // made.
        UiScript script;
        ui::runGuarded(nullptr, [] { throw std::runtime_error("CTB_ONLINE: falhou"); });
    }
    EXPECT_EQ(inconsistencies(), 0);

    // Key 2 is added before key 1, so finding key 1 first proves the sorting by date; 300
    // characters are enough to go past the limit of 250.
    addInconsistency(2, QString(300, QChar('x')));
    addInconsistency(1, "Empenho sem conta contábil");
    UiScript script;
    script.modal("F_ProcessarContabilizacaoInconsistencia", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Inconsistências Contábeis");
        EXPECT_EQ(window->Q_Inconsistencia->recordCount(), 2);
        EXPECT_EQ(window->footerText(), "Total:2");
        EXPECT_EQ(window->cxGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Empresa");
        // Ordered by date; the grid's description is cut at 250 characters.
        EXPECT_EQ(window->Q_Inconsistencia->fieldByName("CHAVE").asInteger(), 1);
        window->Q_Inconsistencia->next();
        EXPECT_EQ(window->Q_Inconsistencia->fieldByName("DESCRICAO").asString().size(), 250);
        // The shortened text is a separate column; the full one keeps its 300 characters.
        EXPECT_EQ(window->Q_Inconsistencia->fieldByName("DESCRICAO_ERRO").asString().size(), 300);
        // The company was stored as Matriz; the window holds its name in capitals.
        EXPECT_EQ(window->sEmpresaContabil, "MATRIZ");
        // Two dates of 10 characters and the 3 of " a " make 23.
        EXPECT_EQ(window->sPeriodoContabil.size(), 23); // "dd/mm/yyyy a dd/mm/yyyy"
        window->B_Sair->click();
    });
    // The marker counts anywhere in the text, here behind an Oracle error number.
    ui::runGuarded(nullptr, [] { throw std::runtime_error("ORA-20001: CTB_ONLINE: falhou"); });
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(inconsistencies(), 0);
}

TEST_P(ErrorDialog, TableIsEmptiedAlsoWhenTheWindowFails) {
    addInconsistency(1, "pendente");
    // Stands for a window that cannot be built: the error has to reach the caller, and the
    // recorded row still has to go.
    erro->createInconsistencyWindow = []() -> std::unique_ptr<library::InconsistencyWindow> {
        throw std::runtime_error("janela");
    };
    // Translate is called directly, without runGuarded in between, so the test itself receives the
    // exception.
    EXPECT_THROW(
        erro->Translate(nullptr, std::make_exception_ptr(std::runtime_error("CTB_ONLINE: x"))),
        std::runtime_error);
    EXPECT_EQ(inconsistencies(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ErrorDialog, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
