#include "import/ui/TF_ExtratoBancarioImportar.h"
#include "statement/TF_ExtratoBancario.h"
#include "statement/tests/StatementFixture.h"

#include "library/SharedRoutines.h"
#include "platform/ui/testing/UiScript.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace korva;
using namespace korva::import;
using korva::statement::TF_ExtratoBancario;
using korva::statement::test::StatementTest;
using korva::ui::testing::UiScript;

namespace {

TEST(ImportLayoutChoice, BankLabelIsComparedAsExactText) {
    struct Case {
        int radio;
        const char* bank;
        ImportLayout expected;
    } cases[] = {
        {0, "237", ImportLayout::Cnab237}, {0, "637", ImportLayout::Cnab637},
        {0, "341", ImportLayout::Cnab},    {0, " 237", ImportLayout::Cnab},
        {0, "-", ImportLayout::Cnab},      {1, "237", ImportLayout::Ofx},
        {2, "237", ImportLayout::Txt},     {2, "637", ImportLayout::Txt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layoutFor(c.radio, QString::fromLatin1(c.bank)), c.expected)
            << c.radio << " " << c.bank;
}

// The list with account 12345 (bank 237) chosen, its import button opening the dialog.
class ImportDialogTest : public StatementTest {
protected:
    void openList() {
        list = std::make_unique<TF_ExtratoBancario>(db());
        list->hooks.showImportDialog = [](TF_ExtratoBancario& l) {
            TF_ExtratoBancarioImportar::showFor(l);
        };
        list->show();
        QApplication::processEvents();
        list->E_ContaCorrente->setText("12345");
        list->E_ContaCorrenteExit();
    }
    void TearDown() override {
        list.reset();
        StatementTest::TearDown();
    }
    std::unique_ptr<TF_ExtratoBancario> list;
};

TEST_P(ImportDialogTest, ShowsItsDefaultsAndRefusesBadInputWithoutClosing) {
    openList();
    const QDate today = library::DataServidor().date();
    UiScript script;
    script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
        auto& dlg = static_cast<TF_ExtratoBancarioImportar&>(d);
        EXPECT_EQ(TF_ExtratoBancarioImportar::instance(), &dlg);
        EXPECT_EQ(dlg.windowTitle(), "Informe o arquivo do extrato a ser importado...");
        EXPECT_TRUE(dlg.RadioGroup1[0]->isChecked());
        EXPECT_TRUE(dlg.rdgOpcoesImportacao[0]->isChecked());
        EXPECT_FALSE(dlg.B_LayoutTXT->isVisible());
        EXPECT_FALSE(dlg.edtDataInicial->isEnabled());
        EXPECT_EQ(dlg.edtDataInicial->date(), today);
        EXPECT_EQ(dlg.edtDataFinal->date(), today);
        EXPECT_EQ(dlg.sequencial_agencia, 1);
        // Whole file: the widest period, whatever the edits hold.
        EXPECT_EQ(dlg.period().from, QDate(1890, 1, 1));
        EXPECT_EQ(dlg.period().to, QDate(2300, 1, 1));

        dlg.edArquivo->setText("   ");
        dlg.SpeedButton2->click();
        dlg.edArquivo->setText("/nonexistent/extrato.ret");
        dlg.SpeedButton2->click();
        dlg.rdgOpcoesImportacao[1]->click();
        EXPECT_TRUE(dlg.edtDataInicial->isEnabled());
        dlg.edtDataInicial->setDate(today.addDays(1));
        dlg.SpeedButton2->click();
        EXPECT_EQ(dlg.Sequencial_Conta_Corrente, 1);
        // Back to the whole file: both dates are today again, so the period check passes.
        dlg.rdgOpcoesImportacao[0]->click();
        EXPECT_EQ(dlg.edtDataInicial->date(), today);
        EXPECT_FALSE(dlg.edtDataFinal->isEnabled());
        EXPECT_TRUE(dlg.isVisible());
        dlg.SpeedButton1->click();
    });
    script.message("É necessário informar um arquivo para ser importado !")
        .message("Arquivo Inexistente !")
        .message("ATENÇÃO! A Data Inicial deve ser menor ou igual a Data Final. Por favor "
                 "verifique.");
    list->B_Importar->click();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(TF_ExtratoBancarioImportar::instance(), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ImportDialogTest, FileDialogFollowsTheLayoutAndKeepsThePath) {
    openList();
    std::vector<TF_ExtratoBancarioImportar::FileRequest> asked;
    UiScript script;
    script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
        auto& dlg = static_cast<TF_ExtratoBancarioImportar&>(d);
        dlg.chooseFile = [&](const TF_ExtratoBancarioImportar::FileRequest& r) {
            asked.push_back(r);
            return asked.size() == 1 ? QString("/tmp/a.ret") : QString();
        };
        dlg.b_arquivoClick();
        EXPECT_EQ(dlg.edArquivo->text(), "/tmp/a.ret");
        dlg.RadioGroup1[1]->click();
        dlg.b_arquivoClick(); // cancelled: the path stays
        dlg.RadioGroup1[2]->click();
        EXPECT_TRUE(dlg.B_LayoutTXT->isVisible());
        dlg.b_arquivoClick();
        EXPECT_EQ(dlg.edArquivo->text(), "/tmp/a.ret");
        dlg.reject();
    });
    list->B_Importar->click();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].title, "Selecione o arquivo a ser importado");
    EXPECT_EQ(asked[0].filters, QStringList({"Arquivos Texto (*.ret)", "Arquivos Texto (*.txt)",
                                             "Arquivos OFX (*.ofx)", "Todos (*.*)"}));
    const std::pair<int, QString> expected[] = {{1, "ret"}, {3, "ofx"}, {2, "txt"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(asked[i].filterIndex, expected[i].first) << i;
        EXPECT_EQ(asked[i].defaultSuffix, expected[i].second) << i;
    }
}

TEST_P(ImportDialogTest, LayoutHelpOpensTheConfiguredAddressOnly) {
    openList();
    QStringList opened;
    UiScript script;
    script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
        auto& dlg = static_cast<TF_ExtratoBancarioImportar&>(d);
        dlg.openAddress = [&](const QString& a) {
            opened << a;
            return true;
        };
        qputenv("KORVA_TEXT_LAYOUT_HELP", "https://docs.example/layout-txt.pdf");
        dlg.B_LayoutTXTClick();
        qputenv("KORVA_TEXT_LAYOUT_HELP", "");
        dlg.B_LayoutTXTClick();
        qunsetenv("KORVA_TEXT_LAYOUT_HELP");
        dlg.reject();
    });
    script.message("O endereço do documento do layout TXT não está configurado.");
    list->B_Importar->click();
    EXPECT_EQ(opened, QStringList{"https://docs.example/layout-txt.pdf"});
}

TEST_P(ImportDialogTest, RefusedFileStaysOpenAndClosingRefreshesTheList) {
    openList();
    const QDate day = library::DataServidor().date().addDays(-1);
    int reviews = 0;
    UiScript script;
    script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
        auto& dlg = static_cast<TF_ExtratoBancarioImportar&>(d);
        dlg.reviewImport = [&](TF_ExtratoBancarioImportar&) {
            return ++reviews, true;
        };
        dlg.edArquivo->setText(QStringLiteral(KORVA_TEST_DATA "/cnab240-short-line.txt"));
        dlg.SpeedButton2->click();
        EXPECT_EQ(dlg.lastRequest().layout, ImportLayout::Cnab237);
        EXPECT_EQ(dlg.lastRequest().account.contaDigito, "12345-6");
        EXPECT_FALSE(db().inTransaction());
        EXPECT_TRUE(dlg.isVisible());
        statement(1, day);
        dlg.SpeedButton1->click();
    });
    script.message("Estrutura do arquivo inválida!");
    EXPECT_EQ(list->MainTable->recordCount(), 0);
    list->B_Importar->click();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(reviews, 0);
    EXPECT_EQ(list->MainTable->recordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportDialogTest,
                         ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
