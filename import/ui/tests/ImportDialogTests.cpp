/*
 * Checks the import dialog and the review behind it by operating their widgets, after two
 * windowless tests of the translated texts and the choice of parser. A window test queues in a
 * UiScript one handler per expected modal window plus the expected messages, and only then clicks
 * the list's import button. The dialog is modal, so that click returns after the handlers have
 * closed it: assertions about open windows sit inside the handlers, those about the database, the
 * list and the script's end follow the click. ImportDialogTest supplies the list, ReviewTest adds
 * the bank data and file a review needs, and both suites run on every test engine.
 */
#include "framework/TF_Preview.h"
#include "import/ImportWords.h"
#include "import/tests/ImportFixture.h"
#include "import/ui/TF_ExtratoBancarioImportacaoExtrato.h"
#include "import/ui/TF_ExtratoBancarioImportar.h"
#include "statement/TF_ExtratoBancario.h"
#include "statement/tests/StatementFixture.h"

#include "library/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/RememberedState.h"
#include "platform/ui/testing/UiScript.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace korva;
using namespace korva::import;
using korva::statement::TF_ExtratoBancario;
using korva::statement::test::StatementTest;
using korva::ui::testing::UiScript;

namespace {

// The words of the import's outcomes are shared by the windows and extrato: each is translated
// in every language and keeps the data it carries.
TEST(ImportWordsInEveryLanguage, AreTranslatedAndKeepTheirData) {
    // Must stay the same day as the text "05/03/2024" used below: the loop looks for that text in
    // the message built from this date as well as in the one that is handed the text itself.
    const QDate day(2024, 3, 5);
    // A lambda rather than a list, because the texts have to be fetched again after each change of
    // language. The order is fixed, as the results are compared index by index.
    const auto words = [&] {
        return std::vector<QString>{ImportWords::noData(),
                                    ImportWords::invalidStructure(),
                                    ImportWords::invalidOfxStructure(),
                                    ImportWords::kindNotRegistered(QStringLiteral("PAY")),
                                    ImportWords::reconciledDays(QStringLiteral("05/03/2024")),
                                    ImportWords::existingStatement(day),
                                    ImportWords::nothingToPost(),
                                    ImportWords::busy(),
                                    ImportWords::postingCancelled(QStringLiteral("falha X")),
                                    ImportWords::posted({}),
                                    ImportWords::posted({day})};
    };
    // Taken before any language is set, so the test also relies on Portuguese being the language a
    // process starts in; the comparison at the end would fail otherwise.
    const std::vector<QString> portuguese = words();
    i18n::LanguageDispatcher language;
    for (const auto other :
         {i18n::LanguageDispatcher::Spanish, i18n::LanguageDispatcher::English}) {
        language.setActiveLanguage(other);
        const std::vector<QString> translated = words();
        for (std::size_t i = 0; i < portuguese.size(); ++i) {
            // A text missing from a translation would come back in Portuguese and fail here, and
            // so would one that happens to be spelled the same in both languages.
            EXPECT_NE(translated[i], portuguese[i])
                << int(other) << ": " << portuguese[i].toStdString();
            // Presence is compared, not demanded: the text for "PAY" must hold it in both
            // languages, while a text without data gives false on both sides and passes. The date
            // must therefore keep its day/month/year form in Spanish and English too.
            for (const char* data : {"PAY", "05/03/2024", "falha X"})
                EXPECT_EQ(translated[i].contains(QLatin1String(data)),
                          portuguese[i].contains(QLatin1String(data)))
                    << translated[i].toStdString();
        }
    }
    // The words are read through static calls that never receive this object, so the active
    // language reaches beyond it. Later tests compare Portuguese texts and depend on this reset.
    language.setActiveLanguage(i18n::LanguageDispatcher::Portuguese);
    EXPECT_EQ(words(), portuguese);
}

// The bank matters only for radio index 0, where exactly "237" and "637" have parsers of their
// own. " 237" with its leading blank falls to the general Cnab layout, while indexes 1 and 2 give
// Ofx and Txt even for bank 237.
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
    // Has to run before a test clicks B_Importar, since the hook set here is what opens the
    // dialog.
    void openList() {
        list = std::make_unique<TF_ExtratoBancario>(db());
        list->hooks.showImportDialog = [](TF_ExtratoBancario& l) {
            TF_ExtratoBancarioImportar::showFor(l);
        };
        list->show();
        QApplication::processEvents();
        list->E_ContaCorrente->setText("12345");
        // Setting the text from code does not move the focus, so the exit handler is called
        // directly to make the list take the account over.
        list->E_ContaCorrenteExit();
    }
    // The list was built on the fixture's database, so it is destroyed before the base class takes
    // its own state down.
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
    // Only registered here; it runs inside the click on B_Importar further down. The messages
    // queued after it are in place by then too.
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

        // Each of the three OK clicks meets one queued message, in this order. Blanks alone count
        // as no file.
        dlg.edArquivo->setText("   ");
        dlg.SpeedButton2->click();
        dlg.edArquivo->setText("/nonexistent/extrato.ret");
        dlg.SpeedButton2->click();
        dlg.rdgOpcoesImportacao[1]->click();
        EXPECT_TRUE(dlg.edtDataInicial->isEnabled());
        // Start tomorrow, end today: the period is refused. The path still names the nonexistent
        // file, yet the third message expected is the one about the dates, so the period is
        // checked before the file is looked for.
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
    // showFor has released the dialog by the time the click returns, and instance() must not keep
    // pointing at it.
    EXPECT_EQ(TF_ExtratoBancarioImportar::instance(), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The host's process remembers the layout last used and the window; a process that did not ask
// for it (every other test) always starts from the first layout.
TEST_P(ImportDialogTest, RemembersTheLastLayoutWhereTheProgramAsks) {
    // The remembered state goes to a temporary configuration folder, so the test neither reads nor
    // changes the settings of the user running it.
    QTemporaryDir config;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ui::remembered::setActive(true);
    openList();
    // Every call opens a new dialog and ends it with reject(). Whatever one call sees of the
    // previous one must therefore have come through the remembered state, which has to be kept on
    // cancelling as well.
    const auto importWith = [&](const std::function<void(TF_ExtratoBancarioImportar&)>& step) {
        UiScript script;
        script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
            step(static_cast<TF_ExtratoBancarioImportar&>(d));
            d.reject();
        });
        list->B_Importar->click();
        EXPECT_TRUE(script.finished());
    };
    importWith([](TF_ExtratoBancarioImportar& dlg) {
        EXPECT_TRUE(dlg.RadioGroup1[0]->isChecked());
        dlg.RadioGroup1[2]->click();
        dlg.resize(600, 300);
    });
    importWith([](TF_ExtratoBancarioImportar& dlg) {
        EXPECT_TRUE(dlg.RadioGroup1[2]->isChecked());
        EXPECT_TRUE(dlg.B_LayoutTXT->isVisible());
        EXPECT_EQ(dlg.size(), QSize(600, 300));
    });
    // Index 2 was remembered a moment ago, so finding the first layout checked shows that the
    // stored value is ignored while the feature is off. It also leaves the switch off for the
    // tests that follow.
    ui::remembered::setActive(false);
    importWith(
        [](TF_ExtratoBancarioImportar& dlg) { EXPECT_TRUE(dlg.RadioGroup1[0]->isChecked()); });
    qputenv("XDG_CONFIG_HOME", previous);
}

TEST_P(ImportDialogTest, FileDialogFollowsTheLayoutAndKeepsThePath) {
    openList();
    std::vector<TF_ExtratoBancarioImportar::FileRequest> asked;
    UiScript script;
    script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
        auto& dlg = static_cast<TF_ExtratoBancarioImportar&>(d);
        // Stands in for the desktop's file dialog: the first request gets a path, later ones an
        // empty text, which is how a cancelled choice is reported.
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
    // An assertion that stops the test, because the loop below indexes three requests.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].title, "Selecione o arquivo a ser importado");
    EXPECT_EQ(asked[0].filters, QStringList({"Arquivos Texto (*.ret)", "Arquivos Texto (*.txt)",
                                             "Arquivos OFX (*.ofx)", "Todos (*.*)"}));
    // In the order the layouts were asked for: 0, 1, 2. The filter index is 1-based, so OFX gets
    // 3, the third filter in the list, and TXT gets 2, the second.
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
        // The variable is changed between two clicks in one open dialog, so the address must be
        // read at each click. The set value is opened; the empty one leads to the message instead
        // and adds nothing to the opened list.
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
        // The comma expression counts the call and returns true, which would close the dialog as
        // if posted. A refused file must never get this far, so the count stays 0 and the dialog
        // stays open.
        dlg.reviewImport = [&](TF_ExtratoBancarioImportar&) {
            return ++reviews, true;
        };
        dlg.edArquivo->setText(QStringLiteral(KORVA_TEST_DATA "/cnab240-short-line.txt"));
        dlg.SpeedButton2->click();
        // The request is recorded before parsing, so it can be read although the file was refused.
        // Radio index 0 with the account's bank 237 gives Cnab237.
        EXPECT_EQ(dlg.lastRequest().layout, ImportLayout::Cnab237);
        EXPECT_EQ(dlg.lastRequest().account.contaDigito, "12345-6");
        EXPECT_FALSE(db().inTransaction());
        EXPECT_TRUE(dlg.isVisible());
        // Added behind the list's back while the dialog is open. The list's count can go from 0 to
        // 1 only if it reads its statements again once the dialog closes.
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

namespace review {

using korva::import::test::Cnab240;

// A bank-237 file of two days, one of its movements with a history no mapping knows.
class ReviewTest : public ImportDialogTest {
protected:
    void SetUp() override {
        ImportDialogTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this test the inserts would run on a fixture that was never made ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
             "CODIGO_ESPECIE_MOVIMENTO) VALUES (5, 'Tarifa', 'DEB')");
        exec("INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
             "CODIGO_ESPECIE_MOVIMENTO) VALUES (6, 'Deposito', 'CRE')");
        // Each mapping fills one direction only: "TARIFA BANCARIA" leads debits to history 5, and
        // the next one leads "DEP DINHEIRO" credits to history 6. "XPTO" matches neither, which
        // makes it the movement to correct.
        exec("INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
             "(ID_HISTORICO_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE, "
             "FORMA_BUSCA_HIST_BANCARIO, CODIGO_HISTORICO_BANCARIO, "
             "CODIGO_HISTORICO_BANCARIO_DEB) VALUES (1, 237, 'TARIFA BANCARIA', 0, NULL, 5)");
        exec("INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
             "(ID_HISTORICO_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE, "
             "FORMA_BUSCA_HIST_BANCARIO, CODIGO_HISTORICO_BANCARIO, "
             "CODIGO_HISTORICO_BANCARIO_DEB) VALUES (2, 237, 'DEP DINHEIRO', 0, 6, NULL)");
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("extrato.ret");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Amounts are in cents and the later day comes first on purpose: the review must sort its
        // tabs itself. The totals to expect are 50,00 credit and 3,00 + 10,00 = 13,00 debit. The
        // file is closed, and so flushed, when f goes out of scope at the end of SetUp.
        f.write(Cnab240()
                    .move("02032024", 5000, 'C', "DEP DINHEIRO", "0000000002")
                    .move("02032024", 300, 'D', "XPTO", "0000000003")
                    .move("01032024", 1000, 'D', "TARIFA BANCARIA", "0000000001")
                    .bytes());
    }
    QTemporaryDir dir;
    QString path;
};

TEST_P(ReviewTest, CorrectedHistoryClearsTheLogAndPostingCreatesOneStatementPerDay) {
    openList();
    UiScript script;
    script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
        auto& dlg = static_cast<TF_ExtratoBancarioImportar&>(d);
        dlg.edArquivo->setText(path);
        // Returns only when the review has closed. No cancel follows, because a successful posting
        // closes this dialog as well.
        dlg.SpeedButton2->click();
    });
    script.modal("F_ExtratoBancarioImportacaoExtrato", [&](QDialog& d) {
        auto& r = static_cast<TF_ExtratoBancarioImportacaoExtrato&>(d);
        EXPECT_EQ(r.windowTitle(), "Importação de Extrato");
        EXPECT_EQ(r.Lbl_Conta->text(), "12345-6");
        EXPECT_EQ(r.Lbl_Banco->text(), "237");
        ASSERT_EQ(r.TabControl_Data->count(), 2);
        EXPECT_EQ(r.TabControl_Data->tabText(0), "01/03/2024");
        EXPECT_EQ(r.TabControl_Data->tabText(1), "02/03/2024");
        EXPECT_EQ(r.shownDay(), QDate(2024, 3, 1));
        // Count and totals cover the whole file, not the day shown: the first day holds just one
        // of the three movements.
        EXPECT_EQ(r.QTDE_LANCAMENTO->text(), "3");
        EXPECT_EQ(r.TOTAL_DEBITO->text(), "13,00");
        EXPECT_EQ(r.TOTAL_CREDITO->text(), "50,00");
        EXPECT_FALSE(r.B_Grava->isEnabled());
        EXPECT_TRUE(r.btnAlterar->isEnabled());
        EXPECT_EQ(r.Lbl_Inconsistencia->text(),
                  "Extrato Importado com Inconsistências! Por favor verifique!");
        EXPECT_EQ(r.marker(0), "N");

        r.TabControl_Data->setCurrentIndex(1);
        ASSERT_EQ(r.View_Inconsistencia->rowCount(), 2);
        EXPECT_EQ(r.marker(0), "N");
        EXPECT_EQ(r.marker(1), "E");
        EXPECT_EQ(r.View_Inconsistencia->item(1, 0)->foreground().color(), QColor(Qt::red));
        // The row to save is made the current one first. Setting the text changes the grid alone;
        // btnAlterar stores it and checks the import again, which is what enables B_Grava.
        r.View_Inconsistencia->setCurrentCell(1, 0);
        r.View_Inconsistencia->item(1, 0)->setText("TARIFA BANCARIA");
        r.btnAlterar->click();
        EXPECT_TRUE(r.B_Grava->isEnabled());
        EXPECT_FALSE(r.B_Inconsistencia->isEnabled());
        EXPECT_EQ(r.Lbl_Inconsistencia->text(), "Extrato Importado com Sucesso!");
        // The tabs are built again and the first day is shown.
        EXPECT_EQ(r.shownDay(), QDate(2024, 3, 1));
        r.TabControl_Data->setCurrentIndex(1);
        EXPECT_EQ(r.View_Inconsistencia->item(1, 0)->text(), "TARIFA BANCARIA");
        EXPECT_EQ(r.marker(1), "N");
        r.B_Grava->click();
    });
    script.message("Arquivo Importado com Sucesso! ");
    list->B_Importar->click();
    EXPECT_TRUE(script.finished()) << script.log().join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO WHERE ORIGEM = 'A' "
                     "AND SITUACAO = 'A'")
                  .toInt(),
              2);
    // The corrected movement now shares its history with the fee, but its day and document differ,
    // so it stays an item of its own and the three movements give three items.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM").toInt(), 3);
}

TEST_P(ReviewTest, LeavingAsksOnlyWhenPostingIsPossibleAndPostsNothing) {
    openList();
    UiScript script;
    script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
        auto& dlg = static_cast<TF_ExtratoBancarioImportar&>(d);
        dlg.edArquivo->setText(path);
        // The review and the preview opened from it both run within this click. The checks that
        // follow see the state after the review was left, with its transaction already ended.
        dlg.SpeedButton2->click();
        EXPECT_TRUE(dlg.isVisible()); // leaving the review keeps the dialog open
        EXPECT_FALSE(db().inTransaction());
        dlg.SpeedButton1->click();
    });
    script.modal("F_ExtratoBancarioImportacaoExtrato", [&](QDialog& d) {
        auto& r = static_cast<TF_ExtratoBancarioImportacaoExtrato&>(d);
        r.B_Inconsistencia->click(); // the log's report in the preview window
        r.B_Sair->click();           // inconsistent: no question
    });
    script.modal("F_Preview", [&](QDialog& d) {
        auto& preview = static_cast<framework::TF_Preview&>(d);
        EXPECT_GE(preview.ppViewer1->pageCount(), 1);
        // The report reads this session's log: the unmapped history's two problems.
        EXPECT_EQ(TF_ExtratoBancarioImportar::instance()->Q_Inconsistencias->recordCount(), 2);
        d.reject();
    });
    list->B_Importar->click();
    EXPECT_TRUE(script.finished()) << script.log().join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO").toInt(), 0);
}

// Cancelled after thousands of rows were staged: none of them stays.
TEST_P(ReviewTest, CancelledReadingKeepsTheDialogOpenAndStagesNothing) {
    Cnab240 big;
    // Every movement has a known history and its own document number, so nothing but the
    // cancellation can stop this import.
    for (int i = 1; i <= 4500; ++i)
        big.move("01032024", 100 + i, 'D', "TARIFA BANCARIA", Cnab240::num(i, 10).c_str());
    // Replaces the small file SetUp wrote under the same path.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(big.bytes());
    // Closed by hand because f lives until the end of the test: bytes still in its buffer would be
    // missing when the import reads the file.
    f.close();
    openList();
    UiScript script;
    script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
        auto& dlg = static_cast<TF_ExtratoBancarioImportar&>(d);
        QStringList labels;
        qint64 stagedWhenCancelled = 0;
        dlg.makeProgress = [&](const QString& label) -> Progress {
            labels << label;
            // Returning false cancels. The call with 0 done is let through and the first one
            // reporting progress is refused, so the run stops with rows already staged. The
            // captured counter belongs to the enclosing handler, which outlives the import.
            return [&](qint64 done, qint64) {
                stagedWhenCancelled = done;
                return done == 0;
            };
        };
        dlg.edArquivo->setText(path);
        dlg.SpeedButton2->click();
        // One label only: the run ended while reading and never asked for a posting progress.
        EXPECT_EQ(labels, QStringList{"Lendo o arquivo..."});
        EXPECT_GT(stagedWhenCancelled, 0);
        EXPECT_FALSE(db().inTransaction());
        // The table's name is asked of the dialog's own staging, and the rows are counted while
        // the dialog is still open, so it is the cancelled run that removed them, not the closing.
        const QByteArray staged = "SELECT COUNT(*) FROM " + dlg.staging().movementsTable().toUtf8();
        EXPECT_EQ(scalar(staged.constData()).toInt(), 0);
        EXPECT_TRUE(dlg.isVisible());
        dlg.SpeedButton1->click();
    });
    script.message("Processo cancelado pelo usuário.");
    list->B_Importar->click();
    EXPECT_TRUE(script.finished()) << script.log().join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO").toInt(), 0);
}

// Deriving from ImportDialogTest does not bring its instantiation along: a parameterized suite
// needs its own, or its tests would not run.
INSTANTIATE_TEST_SUITE_P(Engines, ReviewTest, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace review

} // namespace
