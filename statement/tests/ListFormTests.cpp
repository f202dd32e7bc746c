/*
 * Drives the bank statement list form offscreen against a test database, with the suites repeated
 * for each engine the test support offers. A test puts rows in through the fixture, types an
 * account as a user would, then presses buttons and compares the form's widgets, its MainTable
 * query and the stored rows. Dialogs are answered by a UiScript, whose answers have to be queued
 * before the click that opens them, because a modal dialog blocks the test until it is closed.
 * Rows inserted after a search show up only once the form searches again. Failures that no
 * scripted message covers gather in the fixture's errors list, so many tests end by checking that
 * it is empty.
 */
#include "platform/ui/RememberedState.h"
#include "statement/TF_ExtratoBancario.h"
#include "statement/TF_ExtratoBancarioRelatorio.h"
#include "statement/tests/OtherSession.h"
#include "statement/tests/StatementFixture.h"

#include "framework/TF_DetailGrid5.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "library/SharedRoutines.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/testing/UiScript.h"

#include <QApplication>
#include <QBuffer>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace korva;
using namespace korva::statement;
using korva::statement::test::OtherSession;
using korva::statement::test::StatementCaseTest;
using korva::statement::test::StatementTest;
using korva::ui::Answer;
using korva::ui::testing::UiScript;

namespace {

// One wording covers several refusals: an unknown number, letters, a number of another company, a
// lone blank, and any number while no company is chosen. An empty edit is not refused.
const QString notFoundInCompany =
    QStringLiteral("Conta não encontrada ou não pertence a esta empresa! Por favor, verifique!");

// The list form, shown offscreen, with its account search on a dialog of its own.
class ListForm {
public:
    // Runs the event loop once after showing, so that the work Qt posts for a newly shown window
    // is done before a test reads sizes, focus or button states.
    explicit ListForm(db::Database& db) : form(db) {
        form.show();
        QApplication::processEvents();
    }
    // Runs before the form member is destroyed, so the window is hidden while it is still whole.
    ~ListForm() { form.hide(); }

    // Types an account number and leaves the edit, as a user does.
    void typeAccount(const QString& text) {
        // Setting the text from code moves no focus, so the exit handler is called by hand. Tests
        // that need the edit still unvalidated call setText alone.
        form.E_ContaCorrente->setText(text);
        form.E_ContaCorrenteExit();
    }
    QStringList labels() const {
        // The order is fixed: account name, bank code, bank name, branch code, branch name. The
        // expected lists below are compared element by element and must keep it.
        return {form.L_NomeConta->text(), form.L_CodigoBanco->text(), form.L_NomeBanco->text(),
                form.L_CodigoAgencia->text(), form.L_NomeAgencia->text()};
    }
    // Counted from the server's date, as the form's own period is. The form starts on yesterday to
    // today, so rows dated yesterday() or one day later are listed without touching the date
    // edits.
    QDate yesterday() const { return library::DataServidor().date().addDays(-1); }

    // Public, so that tests reach the widgets and queries directly.
    TF_ExtratoBancario form;
};

// Dashes mean that no account is shown. An inactive account gives five empty strings instead, so
// the two states can be told apart.
const QStringList noAccountLabels = {"-", "-", "-", "-", "-"};
const QStringList account1Labels = {"Movimento", "237", "Bradesco", "1234", "Centro"};

using ListFormTest = StatementTest;

// Fixes the state before any input: the session's company and a two-day period are set, but with
// no account chosen New, Import and the undo of a reconciliation are off.
TEST_P(ListFormTest, StartsOnTheSessionCompanyWithYesterdayAndTodayAndNothingToDo) {
    ListForm f(db());
    TF_ExtratoBancario& form = f.form;
    EXPECT_EQ(form.windowTitle(), "Lançamento de Extrato Bancário");
    EXPECT_EQ(form.empresaSelecionada().toInt(), 1);
    EXPECT_EQ(form.CB_Empresa->currentText(), "( 01) Matriz");
    // Only permitted companies with parameters are offered.
    EXPECT_EQ(form.CB_Empresa->count(), 2);
    // The company query has to stand on the same company as the combo box, since the lock flag in
    // choice() is compared with this row's value further down.
    EXPECT_EQ(form.Q_Empresa->fieldByName("CODIGO_EMPRESA").asInteger(), 1);
    const QDate today = library::DataServidor().date();
    EXPECT_EQ(form.dataInicial(), today.addDays(-1));
    EXPECT_EQ(form.dataFinal(), today);
    EXPECT_FALSE(form.B_Novo->isEnabled());
    EXPECT_FALSE(form.Novo1->isEnabled());
    EXPECT_FALSE(form.B_DesfazerConciliacao->isEnabled());
    EXPECT_FALSE(form.B_Importar->isEnabled());
    // The designed width is the least; the caption is never cut.
    EXPECT_EQ(form.B_Importar->minimumWidth(), 57);
    EXPECT_GE(form.B_Importar->width(),
              form.B_Importar->fontMetrics().horizontalAdvance(QStringLiteral("Importar")));
    // Asks whether the button itself is hidden relative to the form, which does not depend on the
    // form being on screen.
    EXPECT_FALSE(form.B_Pesquisa_Principal->isVisibleTo(&form));
    EXPECT_EQ(f.labels(), noAccountLabels);
    // The query is already open, only without rows, so code that reads it need not treat the time
    // before the first search as a closed table.
    EXPECT_TRUE(form.MainTable->isActive());
    EXPECT_TRUE(form.MainTable->isEmpty());
    EXPECT_FALSE(form.choice().sequencialContaCorrente);
    EXPECT_EQ(TF_ExtratoBancario::instance(), &form);
    EXPECT_EQ(form.choice().codigoEmpresa, 1);
    EXPECT_EQ(form.choice().bloquearAlteracaoExtratoImp, 0);
    // Picking another company reads the company's row for the entry form.
    form.CB_Empresa->setCurrentIndex(1);
    // The second company has the lock set to 1 where the session's company has 0, so the value
    // proves that the row was read again and not kept from the start.
    EXPECT_EQ(form.Q_Empresa->fieldByName("BLOQUEAR_ALTERACAO_EXTRATO_IMP").asInteger(), 1);
    EXPECT_EQ(form.choice().codigoEmpresa, form.CB_Empresa->keyValue().toLongLong());
    EXPECT_EQ(form.choice().razaoSocial, form.CB_Empresa->currentText());
    EXPECT_EQ(form.choice().bloquearAlteracaoExtratoImp, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The host's process remembers the window's size and, for the session's company, the account and
// period last searched; the account waits in its edit for the next search to validate it.
TEST_P(ListFormTest, TheHostRemembersTheLastAccountPeriodAndSize) {
    // Points the configuration directory at a temporary one, so that what the form remembers here
    // stays apart from the settings of whoever runs the tests.
    QTemporaryDir config;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Remembering is a switch for the whole process and is turned off again below, so that forms
    // in later tests start from their defaults.
    ui::remembered::setActive(true);
    // A whole month cannot be mistaken for the default period, which spans two days. Finding it in
    // the second form proves that it was restored.
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    {
        // Each form lives in its own block, so the first is closed and destroyed before the second
        // is built.
        ListForm f(db());
        f.form.DT_Inicial->setDate(from);
        f.form.DT_Final->setDate(to);
        f.typeAccount(QStringLiteral("12345"));
        // The account must be accepted before the form closes, because the test is about the
        // account last searched and not about text left in the edit.
        ASSERT_TRUE(f.form.choice().sequencialContaCorrente);
        f.form.resize(1000, 640);
        f.form.close();
    }
    {
        ListForm f(db());
        EXPECT_EQ(f.form.dataInicial(), from);
        EXPECT_EQ(f.form.dataFinal(), to);
        EXPECT_EQ(f.form.E_ContaCorrente->text(), QStringLiteral("12345"));
        EXPECT_EQ(f.form.size(), QSize(1000, 640));
        // Restoring fills in only the text. The click makes the form validate 12345, and that is
        // what turns it into chosen account 1.
        f.form.B_Localiza->click();
        EXPECT_EQ(f.form.choice().sequencialContaCorrente, 1);
        f.form.close();
    }
    ui::remembered::setActive(false);
    {
        // With the switch off, the stored period and account are ignored although the temporary
        // directory still exists: the period ends today again and the edit is empty.
        ListForm f(db());
        EXPECT_EQ(f.form.dataFinal(), library::DataServidor().date());
        EXPECT_TRUE(f.form.E_ContaCorrente->text().isEmpty());
    }
    qputenv("XDG_CONFIG_HOME", previous);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The list closes through "&Sair" (or the window's close button) only, never by Escape.
TEST_P(ListFormTest, EscapeClosesNothing) {
    ListForm f(db());
    statement(1, f.yesterday(), "A", "M");
    f.typeAccount("12345");
    // Focus is given only inside the active window, so the form is made active before the loop
    // moves the focus from widget to widget.
    QApplication::setActiveWindow(&f.form);
    // A key that a widget does not use travels up to its parents, so each start tests another path
    // to the window. The form comes last, to receive the key directly.
    for (QWidget* w : std::initializer_list<QWidget*>{f.form.DBGrid1, f.form.E_ContaCorrente,
                                                      f.form.DT_Inicial, &f.form}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(f.form.isVisible()) << w->objectName().toStdString();
    }
    f.form.B_Sair->click();
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ListFormTest, SessionCompanyWithoutParametersLeavesTheChoiceToTheUser) {
    // Has to come before the form is built, since the form takes its company from the session when
    // it opens. Company 3 is not among those offered, so the combo box stays at -1.
    library::ServerRoutines(db()).setEmpresa(3);
    ListForm f(db());
    EXPECT_EQ(f.form.CB_Empresa->currentIndex(), -1);
    EXPECT_TRUE(f.form.empresaSelecionada().isNull());
    // No company chosen: no company's name or lock either.
    EXPECT_TRUE(f.form.choice().razaoSocial.isEmpty());
    EXPECT_EQ(f.form.choice().bloquearAlteracaoExtratoImp, 0);
    UiScript script;
    // Without a company even 12345, a valid number in company 1, belongs to nobody and is refused.
    script.message(notFoundInCompany);
    f.typeAccount("12345");
    EXPECT_FALSE(f.form.choice().sequencialContaCorrente);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Account validation when the edit is left.
struct AccountCase {
    // Becomes part of the generated test name, so it has to be unique within its list and made of
    // letters, digits or underscores.
    std::string name;
    QString typed;
    QString message;   // the error shown, or none
    int account;       // the chosen account, 0 for none
    QString editAfter; // the edit's text afterwards
    QStringList labels;
    // Expected state of New. It differs from importar for an inactive account, where New is on and
    // Import is off.
    bool novo;
    bool importar;
    // Makes the lookup itself fail, by renaming a table that it reads.
    bool breakLookup = false;
    int pickInSearch = 0; // the account chosen in the search dialog
};

using AccountValidation = StatementCaseTest<AccountCase>;

// Runs one typed text through the exit handler and checks everything that depends on it: message,
// chosen account, remaining text, labels, buttons and the search parameter.
TEST_P(AccountValidation, MessagesLabelsAndButtons) {
    const AccountCase& c = testCase();
    // The form is built before the table is renamed, so opening it works and only the account
    // lookup meets the missing table.
    ListForm f(db());
    if (c.breakLookup)
        exec("ALTER TABLE KORVA_FIN.AGENCIA RENAME TO AGENCIA_FORA");
    // The expected dialogs are queued before typing. A case with neither a message nor a pick
    // queues nothing, and finished() then holds from the start.
    UiScript script;
    if (!c.message.isEmpty())
        script.message(c.message, Answer::Ok, ui::MessageKind::Error);
    if (c.pickInSearch)
        script.modal("TF_PesquisaGlobal5", [&](QDialog& d) {
            // The cast is unchecked. It relies on the name given to script.modal, which picks out
            // the search dialog.
            auto& search = static_cast<framework::TF_PesquisaGlobal5&>(d);
            // Only the active accounts of the typed number are offered.
            ASSERT_EQ(search.Query->recordCount(), 2);
            ASSERT_TRUE(search.Query->locate("ID", c.pickInSearch));
            search.widgets().B_OK->click();
        });
    f.typeAccount(c.typed);
    // Fails when an expected dialog did not appear. The checks after it would not show that a
    // message was missing.
    EXPECT_TRUE(script.finished());
    // No account is an empty optional, which value_or turns into the 0 used in the case table.
    EXPECT_EQ(f.form.choice().sequencialContaCorrente.value_or(0), c.account);
    EXPECT_EQ(f.form.E_ContaCorrente->text(), c.editAfter);
    EXPECT_EQ(f.labels(), c.labels);
    EXPECT_EQ(f.form.B_Novo->isEnabled(), c.novo);
    EXPECT_EQ(f.form.B_Importar->isEnabled(), c.importar);
    // Both are working flags of the validation and the search. They have to be down again whatever
    // the outcome, or the next exit would start from a state left over from this one.
    EXPECT_FALSE(f.form.v_conta_duplicada);
    EXPECT_FALSE(f.form.PesquisarConta);
    // A chosen account is searched at once.
    EXPECT_EQ(f.form.MainTable->findParam("SEQUENCIAL_CONTA_CORRENTE") &&
                  !f.form.MainTable->param("SEQUENCIAL_CONTA_CORRENTE").isNull(),
              c.account != 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Combines every engine with every case. " 12345 " finds account 1 but keeps its blanks in the
// edit. 777 belongs to two active accounts, so the search dialog decides and account 3 is picked.
// 888 chooses inactive account 4 with empty labels. A failing lookup clears the edit and chooses
// nothing, with no message and nothing in errors.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountValidation,
    ::testing::Combine(
        ::testing::ValuesIn(korva::testing::testEngines()),
        ::testing::Values(
            AccountCase{"Empty", "", {}, 0, "", noAccountLabels, false, false},
            AccountCase{"One", "12345", {}, 1, "12345", account1Labels, true, true},
            AccountCase{"OneWithBlanks", " 12345 ", {}, 1, " 12345 ", account1Labels, true, true},
            AccountCase{"Several",
                        "777",
                        {},
                        3,
                        "777",
                        {"Aplicação", "237", "Bradesco", "1234", "Centro"},
                        true,
                        true,
                        false,
                        3},
            AccountCase{"Inactive", "888", {}, 4, "888", {"", "", "", "", ""}, true, false},
            AccountCase{"Unknown", "999", notFoundInCompany, 0, "", noAccountLabels, false, false},
            AccountCase{"OtherCompany", "54321", notFoundInCompany, 0, "", noAccountLabels, false,
                        false},
            AccountCase{"Letters", "12a45", notFoundInCompany, 0, "", noAccountLabels, false,
                        false},
            AccountCase{"FailingLookup", "12345", {}, 0, "", noAccountLabels, false, false, true})),
    test::caseName<AccountCase>);

// Starts from a valid account, so that the test can tell what cancelling clears from what it
// keeps.
TEST_P(ListFormTest, CancelledSearchLeavesABlankThatIsThenRefused) {
    ListForm f(db());
    f.typeAccount("12345");
    ASSERT_EQ(f.form.choice().sequencialContaCorrente, 1);
    UiScript script;
    script.modal("TF_PesquisaGlobal5", [](QDialog& d) { d.reject(); });
    f.form.B_PesquisaConta->click();
    // The blank matters: an empty edit is accepted without a word, while a single blank is
    // refused. Cancelling therefore leads to the message at the next exit.
    EXPECT_EQ(f.form.E_ContaCorrente->text(), " ");
    EXPECT_EQ(f.labels(), noAccountLabels);
    // The account stays chosen behind the hidden details.
    EXPECT_EQ(f.form.choice().sequencialContaCorrente, 1);
    // The shown flag separates an account that is merely remembered from one on display. New and
    // Import follow the display, so they are off although account 1 is still chosen.
    EXPECT_FALSE(f.form.choice().shown);
    EXPECT_FALSE(f.form.B_Novo->isEnabled());
    EXPECT_FALSE(f.form.B_Importar->isEnabled());
    script.message(notFoundInCompany);
    // Only this exit drops the account: the blank is refused, the edit becomes empty and the
    // choice is cleared.
    f.form.E_ContaCorrenteExit();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(f.form.E_ContaCorrente->text(), "");
    EXPECT_FALSE(f.form.choice().sequencialContaCorrente);
}

TEST_P(ListFormTest, SearchOffersTheCompanysActiveAccountsAndFillsThePanelWithoutSearching) {
    ListForm f(db());
    UiScript script;
    // The checks run inside the handler because the dialog and its query can be examined only
    // while it is open.
    script.modal("TF_PesquisaGlobal5", [&](QDialog& d) {
        auto& search = static_cast<framework::TF_PesquisaGlobal5&>(d);
        EXPECT_EQ(search.Query->recordCount(), 3); // 12345, 777 twice; not 888
        // The dialog opens ready to search by account number, matching from the beginning of the
        // number.
        EXPECT_EQ(search.widgets().ComboBox1->currentText(), "Número Conta");
        EXPECT_EQ(search.widgets().ComboBox2->currentText(), "Iniciado");
        // ID is the account's key and not its number: row 1 carries 12345.
        ASSERT_TRUE(search.Query->locate("ID", 1));
        search.widgets().B_OK->click();
    });
    f.form.B_PesquisaConta->click();
    EXPECT_EQ(f.form.choice().sequencialContaCorrente, 1);
    EXPECT_EQ(f.form.E_ContaCorrente->text(), "12345");
    EXPECT_EQ(f.labels(), account1Labels);
    EXPECT_TRUE(f.form.B_Novo->isEnabled());
    EXPECT_FALSE(f.form.PesquisarConta);
    // Differs from typing, which searches at once. After a pick the panel is filled, but the
    // parameter stays null until the user searches.
    EXPECT_TRUE(f.form.MainTable->param("SEQUENCIAL_CONTA_CORRENTE").isNull());
    // Number and check digit joined by a hyphen. The conference header writes the same account
    // with blanks around the hyphen.
    EXPECT_EQ(f.form.choice().contaDigito, "12345-6");
}

// Button states of the row the user moves to.
struct RowCase {
    std::string name;
    // Plain C strings, so that nullptr can stand for a row without an origin, as in the
    // OpenNoOrigin case.
    const char* situacao;
    const char* origem;
    bool exclui;
    // The row may only be viewed: the change button then reads as details and consultOnly() holds.
    bool detalhes;
    bool desfazerConciliacao;
    bool importar;
    // Read only when importar is true, like importWidth. Rows with Import off carry false and 0 as
    // fillers.
    bool undoImport;
    // Least width for the caption shown: 57 for the short import caption, 110 for the longer undo
    // caption.
    int importWidth;
};

using RowButtons = StatementCaseTest<RowCase>;

// Derives the buttons, captions and colour of a row from its situation and origin alone.
TEST_P(RowButtons, FollowSituationAndOrigin) {
    const RowCase& c = testCase();
    ListForm f(db());
    // A fixed open row comes first, so that reaching the row under test is a real move and not the
    // position the search left behind.
    statement(1, f.yesterday(), "A", "M");
    statement(2, f.yesterday().addDays(1), c.situacao, c.origem);
    f.typeAccount("12345");
    ASSERT_EQ(f.form.MainTable->recordCount(), 2);
    // Rows found: no import until the user moves.
    EXPECT_FALSE(f.form.B_Importar->isEnabled());
    // Positions count from 0, so this is the second row, the one built from the case.
    f.form.MainTable->moveTo(1);
    EXPECT_EQ(f.form.B_Exclui->isEnabled(), c.exclui);
    EXPECT_EQ(f.form.Exclui1->isEnabled(), c.exclui);
    EXPECT_EQ(f.form.consultOnly(), c.detalhes);
    // The ampersand marks the shortcut letter and is part of the text, so the comparison includes
    // it.
    EXPECT_EQ(f.form.B_Altera->text(), c.detalhes ? "Det&alhes" : "&Altera");
    EXPECT_EQ(f.form.B_DesfazerConciliacao->isEnabled(), c.desfazerConciliacao);
    EXPECT_EQ(f.form.B_Importar->isEnabled(), c.importar);
    if (c.importar) {
        EXPECT_EQ(f.form.importCaptionIsUndo(), c.undoImport);
        EXPECT_EQ(f.form.B_Importar->text(), c.undoImport ? "Desfazer I&mportar" : "I&mportar");
        EXPECT_EQ(f.form.B_Importar->minimumWidth(), c.importWidth);
        QApplication::processEvents(); // the tool bar lays the new caption out
        EXPECT_GE(f.form.B_Importar->width(), c.importWidth);
        // The ampersand is removed before measuring because it is not drawn. Counting it would ask
        // for more width than the caption takes.
        EXPECT_GE(f.form.B_Importar->width(),
                  f.form.B_Importar->fontMetrics().horizontalAdvance(
                      f.form.B_Importar->text().remove(QLatin1Char('&'))));
    }
    // The grid colours the row by its state.
    const QColor colour = f.form.DBGrid1->model()
                              ->data(f.form.DBGrid1->model()->index(1, 0), Qt::ForegroundRole)
                              .value<QColor>();
    // Open is blue and divergent is red. Anything else is dark green, which among these cases
    // means reconciled.
    const QColor expected = QString(c.situacao) == "A"   ? QColor(Qt::blue)
                            : QString(c.situacao) == "D" ? QColor(Qt::red)
                                                         : QColor(Qt::darkGreen);
    EXPECT_EQ(colour, expected);
}

// Situation decides delete, details and the undo of a reconciliation: C forbids the delete and
// forces viewing, D still allows both delete and undo. Origin decides only what Import does, so
// A/A offers the undo at width 110 while A/M keeps the plain import at 57. A missing origin
// behaves like a manual one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowButtons,
    ::testing::Combine(
        ::testing::ValuesIn(korva::testing::testEngines()),
        ::testing::Values(
            RowCase{"OpenManual", "A", "M", true, false, false, true, false, 57},
            RowCase{"OpenNoOrigin", "A", nullptr, true, false, false, true, false, 57},
            RowCase{"OpenImported", "A", "A", true, false, false, true, true, 110},
            RowCase{"DivergentManual", "D", "M", true, false, true, true, false, 57},
            RowCase{"DivergentImported", "D", "A", true, false, true, true, true, 110},
            RowCase{"ReconciledManual", "C", "M", false, true, true, false, false, 0},
            RowCase{"ReconciledImported", "C", "A", false, true, true, false, false, 0})),
    test::caseName<RowCase>);

TEST_P(ListFormTest, EmptyPeriodOffersTheImportAndAnInvertedPeriodIsJustEmpty) {
    ListForm f(db());
    statement(1, f.yesterday());
    f.typeAccount("12345");
    EXPECT_EQ(f.form.MainTable->recordCount(), 1);
    // The start falls five days after yesterday and the end five days before it, so no date can
    // lie between them. The statement just listed must vanish without an error.
    f.form.DT_Inicial->setDate(f.yesterday().addDays(5));
    f.form.DT_Final->setDate(f.yesterday().addDays(-5));
    f.form.B_Localiza->click();
    EXPECT_TRUE(f.form.MainTable->isEmpty());
    // With an account chosen and nothing listed, Import is offered under its plain caption, while
    // change and delete have no row to act on.
    EXPECT_TRUE(f.form.B_Importar->isEnabled());
    EXPECT_EQ(f.form.B_Importar->text(), "I&mportar");
    EXPECT_FALSE(f.form.B_Altera->isEnabled());
    EXPECT_FALSE(f.form.B_Exclui->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ListFormTest, UndoOfAnImportAsksRemovesAndSearchesAgain) {
    ListForm f(db());
    // An older manual statement serves as the bystander: it has to survive the undo of statement
    // 7.
    statement(6, f.yesterday().addDays(-1), "A", "M");
    statement(7, f.yesterday(), "D", "A");
    // Gives the imported statement an item, so the undo has to cope with a header that still has
    // rows below it.
    item(1, 7, 10, "DEB");
    // The default period starts yesterday and would leave out statement 6. One day earlier lists
    // both, with 7 at position 1.
    f.form.DT_Inicial->setDate(f.yesterday().addDays(-1));
    f.typeAccount("12345");
    f.form.MainTable->moveTo(1);
    ASSERT_TRUE(f.form.importCaptionIsUndo());
    ASSERT_TRUE(f.form.B_Importar->isEnabled());
    // The date is that of the current row, so the wording also proves which statement the undo is
    // about to remove.
    const QString question =
        "Deseja desfazer a importação do arquivo de extrato bancário do dia : " +
        f.yesterday().toString("dd/MM/yyyy") + " ?";
    UiScript script;
    // First pass: answering No must leave both statements stored.
    script.message(question, Answer::No, ui::MessageKind::Confirmation);
    f.form.B_Importar->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO").toInt(), 2);

    // The closing blank belongs to the message text and has to stay for the comparison to match.
    script.message(question, Answer::Yes)
        .message("Exclusão do extrato bancário concluído! ", Answer::Ok,
                 ui::MessageKind::Information);
    f.form.B_Importar->click();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // One row is left, so reading a single value is enough to see that it is 6 and not 7.
    EXPECT_EQ(scalar("SELECT ID_EXTRATO_BANCARIO FROM KORVA_FIN.EXTRATO_BANCARIO").toInt(), 6);
    // The undo has to close the transaction it worked in. One left open would hold the removal
    // back from other sessions.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(f.form.MainTable->recordCount(), 1);
}

TEST_P(ListFormTest, UndoOfAReconciliationCommitsOrRollsBackWhenTheServerRefuses) {
    ListForm f(db());
    statement(1, f.yesterday(), "C", "M");
    statement(2, f.yesterday().addDays(1), "C", "A");
    f.typeAccount("12345");
    // No move is needed here, unlike for Import: the first row is current after the search and the
    // undo follows it at once.
    ASSERT_TRUE(f.form.B_DesfazerConciliacao->isEnabled());
    UiScript script;
    // Declining must leave C in the database, not merely on the screen.
    script.message("Deseja desfazer a conciliação?", Answer::No);
    f.form.B_DesfazerConciliacao->click();
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_FIN.EXTRATO_BANCARIO WHERE "
                     "ID_EXTRATO_BANCARIO = 1")
                  .toString(),
              "C");

    script.message("Deseja desfazer a conciliação?", Answer::Yes);
    f.form.B_DesfazerConciliacao->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_FIN.EXTRATO_BANCARIO WHERE "
                     "ID_EXTRATO_BANCARIO = 1")
                  .toString(),
              "A");
    EXPECT_EQ(f.form.MainTable->fieldByName("SITUACAO").asString(), "A"); // searched again

    // Someone else undid the second one meanwhile: the server refuses, nothing stays open and
    // the list is not read again.
    f.form.MainTable->moveTo(1);
    // Changes the stored row without telling the list, which still shows C. The button therefore
    // stays on and the refusal has to come from the server.
    exec("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET SITUACAO = 'A' WHERE ID_EXTRATO_BANCARIO = 2");
    script.message("Deseja desfazer a conciliação?", Answer::Yes);
    f.form.B_DesfazerConciliacao->click();
    EXPECT_TRUE(script.finished());
    // The server's text arrives in errors and not as a scripted message, so it is the single entry
    // expected here.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("não está conciliado")) << errors.first().toStdString();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(f.form.MainTable->recNo(), 1);
    // The row is stored as A by now, so still seeing C proves that the refusal did not make the
    // list read again.
    EXPECT_EQ(f.form.MainTable->fieldByName("SITUACAO").asString(), "C");
}

TEST_P(ListFormTest, ExcludeAsksAndCommitsTheHeader) {
    ListForm f(db());
    statement(1, f.yesterday());
    // An item under the header makes the delete deal with dependent rows too.
    item(1, 1, 5, "DEB");
    f.typeAccount("12345");
    UiScript script;
    // Answering No must keep the statement. Only the second click, answered with Yes, may remove
    // it and empty the list.
    script.message("Deseja excluir registro?", Answer::No);
    f.form.B_Exclui->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO").toInt(), 1);
    script.message("Deseja excluir registro?", Answer::Yes);
    f.form.B_Exclui->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO").toInt(), 0);
    EXPECT_TRUE(f.form.MainTable->isEmpty());
}

TEST_P(ListFormTest, NewAndExcludeStayOffWithoutTheRights) {
    // Set before the form opens, and without a WHERE clause, so it applies whichever user the
    // session runs under.
    exec("UPDATE KORVA.USUARIO SET NO_DELETE = 1, NO_INSERT = 1");
    ListForm f(db());
    statement(1, f.yesterday());
    statement(2, f.yesterday().addDays(1));
    f.typeAccount("12345");
    // Moving to a row works out its buttons again. An open row would normally turn delete on, so
    // this shows that the missing right outweighs the row's state.
    f.form.MainTable->moveTo(1);
    EXPECT_FALSE(f.form.B_Exclui->isEnabled());
    EXPECT_FALSE(f.form.Exclui1->isEnabled());
    EXPECT_FALSE(f.form.B_Novo->isEnabled());
    EXPECT_TRUE(f.form.B_Altera->isEnabled());
}

// Uses real focus changes where other tests call the exit handler, so it also covers the link
// between leaving an edit and its handler.
TEST_P(ListFormTest, LeavingTheEditsValidatesSearchesAndKeepsTheUserInABadAccount) {
    ListForm f(db());
    statement(1, f.yesterday());
    QApplication::setActiveWindow(&f.form);
    f.form.E_ContaCorrente->setFocus();
    QApplication::processEvents();
    UiScript script;
    script.message(notFoundInCompany);
    f.form.E_ContaCorrente->setText("999");
    f.form.DT_Inicial->setFocus(Qt::TabFocusReason);
    // The events have to run before the focus is checked, so that anything posted while the edit
    // was being left has taken effect.
    QApplication::processEvents();
    EXPECT_TRUE(script.finished());
    // The focus was sent to the start date, so finding it in the account edit shows that the
    // refusal brought the user back.
    EXPECT_EQ(QApplication::focusWidget(), f.form.E_ContaCorrente);

    f.form.E_ContaCorrente->setText("12345");
    f.form.DT_Final->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.form.MainTable->recordCount(), 1);
    // Leaving the period's end searches again.
    f.form.DT_Final->setDate(f.yesterday().addDays(-1));
    f.form.DT_Inicial->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(f.form.MainTable->isEmpty());

    // F3 in the account edit opens the search.
    script.modal("TF_PesquisaGlobal5", [](QDialog& d) { d.reject(); });
    QTest::keyClick(f.form.E_ContaCorrente, Qt::Key_F3);
    EXPECT_TRUE(script.finished());
    f.form.PesquisarConta = false; // nothing left to validate when the form goes
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The entry form the other module registers, stood in for by the detail template.
class EntryHooks {
public:
    // Keeps the global hooks and replaces the one that creates the entry form. Tests declare this
    // object before their ListForm, so it is destroyed after it and the replacement lasts as long
    // as the form.
    EntryHooks() {
        saved = statementFormHooks();
        statementFormHooks().createEntryForm = [](TF_ExtratoBancario& list) {
            auto form = std::make_unique<framework::TF_DetailGrid5>(list.database());
            // The scripts ask for the entry dialog by this name, so changing it here means
            // changing it in every script.modal call that uses it.
            form->setObjectName("F_ExtratoBancarioDetalhe");
            return form;
        };
    }
    ~EntryHooks() { statementFormHooks() = saved; }
    // A copy and not a reference, since the object it came from is overwritten right after.
    StatementFormHooks saved;
};

TEST_P(ListFormTest, NewStatementTakesItsDefaultsFromThePanelAndIsSaved) {
    EntryHooks hooks;
    ListForm f(db());
    f.typeAccount("12345");
    // Asking for a number uses it up, so the form receives the one after it: if this call returns
    // 7, the new statement gets 8.
    const double next = library::ProximoSequencial("KORVA_FIN.SQ_EXTRATO_BANCARIO") + 1;
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        db::Query& m = *f.form.MainTable;
        // The handler runs while the entry form is open, so the row examined here is still being
        // inserted and nothing has been saved.
        EXPECT_EQ(m.state(), db::DataSetState::Insert);
        EXPECT_EQ(m.fieldByName("ID_EXTRATO_BANCARIO").asFloat(), next);
        EXPECT_EQ(m.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 1);
        EXPECT_EQ(m.fieldByName("NUMERO_CONTA").asString(), "12345");
        EXPECT_EQ(m.fieldByName("NOME_CONTA").asString(), "Movimento");
        EXPECT_EQ(m.fieldByName("CODIGO_BANCO").asInteger(), 237);
        EXPECT_EQ(m.fieldByName("NOME_AGENCIA").asString(), "Centro");
        // A new statement starts open and manual, the same codes that the button cases use for a
        // deletable row without an import to undo.
        EXPECT_EQ(m.fieldByName("SITUACAO").asString(), "A");
        EXPECT_EQ(m.fieldByName("ORIGEM").asString(), "M");
        EXPECT_EQ(m.fieldByName("DATA_MOVIMENTO").asDate(), f.yesterday());
        static_cast<framework::TF_DetailGrid5&>(d).B_Grava->click();
    });
    f.form.B_Novo->click();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The saved row lies in the listed period, so it appears without a further search by the test.
    ASSERT_EQ(f.form.MainTable->recordCount(), 1);
    EXPECT_EQ(f.form.MainTable->fieldByName("DESC_ORIGEM").asString(), "Manual");
    EXPECT_EQ(f.form.MainTable->fieldByName("LANCAMENTO").asInteger(), 0);
    // Reads the date from the table itself, to show that the default was stored and not just
    // displayed.
    EXPECT_EQ(scalar("SELECT DATA_MOVIMENTO FROM KORVA_FIN.EXTRATO_BANCARIO").toDate(),
              f.yesterday());
}

TEST_P(ListFormTest, ReconciledRowOpensForViewingOnDoubleClick) {
    EntryHooks hooks;
    ListForm f(db());
    statement(1, f.yesterday(), "C", "M");
    f.typeAccount("12345");
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        auto& detail = static_cast<framework::TF_DetailGrid5&>(d);
        // Viewing blocks saving, and the table stays in browse state, so closing the dialog has no
        // pending change to ask about.
        EXPECT_FALSE(detail.B_Grava->isEnabled());
        EXPECT_EQ(f.form.MainTable->state(), db::DataSetState::Browse);
        d.reject();
    });
    // Emits the grid's signal for row 0 directly, which tests the reaction without depending on
    // where the row is drawn.
    emit f.form.DBGrid1->rowDoubleClicked(0);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(ListFormTest, ImportAndPrintCallTheirHooksWithTheListsState) {
    ListForm f(db());
    int imports = 0;
    int reports = 0;
    // Set on this form and not in the global hooks, so nothing has to be restored afterwards. The
    // counters prove that each hook ran exactly once.
    f.form.hooks.showImportDialog = [&](TF_ExtratoBancario& list) {
        ++imports;
        const AccountChoice& c = list.choice();
        EXPECT_EQ(c.sequencialContaCorrente, 1);
        EXPECT_EQ(c.contaDigito, "12345-6");
        EXPECT_EQ(c.sequencialAgencia, 1);
        EXPECT_EQ(c.label(c.codigoBanco), "237");
        EXPECT_EQ(list.L_CodigoBanco->text(), "237");
    };
    f.form.hooks.showReportDialog = [&](TF_ExtratoBancario& list) {
        ++reports;
        EXPECT_EQ(list.Grid, list.DBGrid1);
        // Closed and opened again so that the query reads for the current statement. The two
        // records are the two items inserted below, before Print is clicked.
        list.Q_ExtratoBancario->close();
        list.Q_ExtratoBancario->open();
        EXPECT_EQ(list.Q_ExtratoBancario->recordCount(), 2);
    };
    f.typeAccount("12345");
    // No statement exists yet, so the period is empty and Import is on.
    f.form.B_Importar->click(); // an empty period
    EXPECT_EQ(imports, 1);
    statement(1, f.yesterday());
    item(1, 1, 5, "DEB");
    item(2, 1, 6, "CRE");
    // The statement was inserted after the last search. Without this click there would be no row
    // to print.
    f.form.B_Localiza->click();
    f.form.B_Print->click();
    EXPECT_EQ(reports, 1);
}

// Another session reconciles behind the list: the delete and the undo of an import change
// nothing, say so and read the list again; a change opens the statement as stored now.
TEST_P(ListFormTest, ActionsOnARowReconciledBehindTheListReadItAgain) {
    EntryHooks hooks;
    ListForm f(db());
    statement(10, f.yesterday(), "A", "M");
    statement(14, f.yesterday().addDays(1), "A", "A");
    // Three items serve as the witness: as long as the count under 14 is 3, neither the delete nor
    // the undo has removed anything.
    for (int i = 1; i <= 3; ++i)
        item(140 + i, 14, 10 * i, "DEB");
    f.form.DT_Final->setDate(f.yesterday().addDays(1));
    f.typeAccount("12345");
    ASSERT_EQ(f.form.MainTable->recordCount(), 2);
    // Works on the same test database as a separate session, so the list learns of its changes
    // only by reading again.
    OtherSession other(*tdb);
    other.reconcile(14);
    const QString stored =
        "SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE ID_EXTRATO_BANCARIO = 14";

    // Delete on 14, whose row still says "Aberto".
    f.form.MainTable->moveTo(1);
    // The button is still on because the list holds the old A for 14. The test needs this outdated
    // state.
    ASSERT_TRUE(f.form.B_Exclui->isEnabled());
    UiScript script;
    script.message("Deseja excluir registro?", Answer::Yes)
        .message("O extrato foi alterado ou excluído por outro usuário e não foi excluído. A "
                 "lista foi lida novamente.",
                 Answer::Ok, ui::MessageKind::Warning);
    f.form.B_Exclui->click();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(scalar(stored.toUtf8().constData()).toInt(), 3);
    EXPECT_EQ(f.form.MainTable->fieldByName("ID_EXTRATO_BANCARIO").asInteger(), 14);
    // The refusal made the list read again and stay on 14, so the buttons now follow the stored C.
    EXPECT_EQ(f.form.MainTable->fieldByName("SITUACAO").asString(), "C");
    EXPECT_FALSE(f.form.B_Exclui->isEnabled());
    EXPECT_TRUE(f.form.consultOnly());
    EXPECT_FALSE(db().inTransaction());

    // Change on 10, reconciled after the list read it: opened for viewing only.
    other.reconcile(10);
    f.form.MainTable->moveTo(0);
    // The list last read 10 while it was open, so it still offers a change. Opening it has to
    // notice the reconciliation.
    ASSERT_FALSE(f.form.consultOnly());
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        auto& detail = static_cast<framework::TF_DetailGrid5&>(d);
        EXPECT_EQ(detail.opening(), framework::TF_DetailGrid5::Opening::View);
        EXPECT_EQ(f.form.MainTable->fieldByName("SITUACAO").asString(), "C");
        d.reject();
    });
    f.form.B_Altera->click();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(f.form.MainTable->fieldByName("ID_EXTRATO_BANCARIO").asInteger(), 10);

    // Undo of the import of 14, which the list had read as open.
    exec("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET SITUACAO = 'A', DATA_CONCILIACAO = NULL, "
         "USUARIO_CONCILIACAO = NULL WHERE ID_EXTRATO_BANCARIO = 14");
    // Brings the list back to seeing 14 as open, so that the undo is offered. The other session
    // reconciles only after this read.
    f.form.Localiza();
    f.form.MainTable->moveTo(1);
    ASSERT_TRUE(f.form.importCaptionIsUndo());
    ASSERT_TRUE(f.form.B_Importar->isEnabled());
    other.reconcile(14);
    script.message("Deseja desfazer a importação do arquivo de extrato bancário do dia : " +
                       f.yesterday().addDays(1).toString("dd/MM/yyyy") + " ?",
                   Answer::Yes);
    f.form.B_Importar->click();
    EXPECT_TRUE(script.finished());
    // The delete reported its refusal in a warning dialog, whereas the refused undo lands in
    // errors. In both cases the row is read again.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(scalar(stored.toUtf8().constData()).toInt(), 3);
    EXPECT_EQ(f.form.MainTable->fieldByName("ID_EXTRATO_BANCARIO").asInteger(), 14);
    EXPECT_EQ(f.form.MainTable->fieldByName("SITUACAO").asString(), "C");
    EXPECT_FALSE(f.form.B_Importar->isEnabled());
}

// The list shows one account at a time: a choice it did not search for empties it and turns
// every row action off, so that nothing acts on rows of another account or company.
struct ChoiceCase {
    std::string name;
    // The user's action under test. It runs on a form that already lists account 1's statement.
    std::function<void(ListForm&)> change;
    bool searches; // the change ran the search itself
    // Expected after a search has run, whether the change made it or the test clicked it. 0 stands
    // for no account and 0 in the next field for no company.
    qint64 listedAccount;
    qint64 listedCompany;
};

using OneAccountAtATime = StatementCaseTest<ChoiceCase>;

TEST_P(OneAccountAtATime, RowsAndActionsFollowTheChoice) {
    const ChoiceCase& c = testCase();
    ListForm f(db());
    // Accounts 1, 2 and 5 get one statement each on the same day, so a single listed row with the
    // right account proves that no other account's rows slipped in.
    statement(1, f.yesterday(), "A", "A");
    statement(2, f.yesterday(), "A", "M", 2);
    statement(5, f.yesterday(), "A", "M", 5);
    f.typeAccount("12345");
    ASSERT_EQ(f.form.MainTable->recordCount(), 1);
    f.form.MainTable->moveTo(0);
    ASSERT_TRUE(f.form.B_Altera->isEnabled());

    c.change(f);
    // A closed query and an open one without rows both count as having no rows.
    const bool rows = f.form.MainTable->isActive() && !f.form.MainTable->isEmpty();
    EXPECT_EQ(rows, c.searches);
    for (QWidget* b :
         {static_cast<QWidget*>(f.form.B_Altera), static_cast<QWidget*>(f.form.B_Exclui),
          static_cast<QWidget*>(f.form.B_Print),
          static_cast<QWidget*>(f.form.B_DesfazerConciliacao)})
        if (!c.searches) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        }
    if (!c.searches) {
        EXPECT_FALSE(f.form.B_Importar->isEnabled());
        // choice() is what the panel holds, listedChoice() is what the rows in the list belong to.
        // After a change without a search the second is empty, even when the first already names
        // an account.
        EXPECT_FALSE(f.form.listedChoice().sequencialContaCorrente);
        // Cases that did not search do so here, so that the checks below compare the state after a
        // search in every case.
        f.form.B_Localiza->click();
    }
    // What the list shows now is what the forms act on.
    EXPECT_EQ(f.form.listedChoice().sequencialContaCorrente.value_or(0), c.listedAccount);
    EXPECT_EQ(f.form.listedChoice().codigoEmpresa.value_or(0), c.listedCompany);
    if (c.listedAccount) {
        ASSERT_TRUE(f.form.MainTable->isActive());
        ASSERT_EQ(f.form.MainTable->recordCount(), 1);
        EXPECT_EQ(f.form.MainTable->fieldByName("SEQUENCIAL_CONTA_CORRENTE").asInteger(),
                  c.listedAccount);
        EXPECT_TRUE(f.form.B_Altera->isEnabled());
    } else {
        EXPECT_FALSE(f.form.B_Altera->isEnabled());
    }
}

// The pick fills the panel without searching, so account 1's rows have to disappear and account
// 2's appear only with the later click.
void pickAccount2(ListForm& f) {
    UiScript script;
    script.modal("TF_PesquisaGlobal5", [&](QDialog& d) {
        auto& search = static_cast<framework::TF_PesquisaGlobal5&>(d);
        ASSERT_TRUE(search.Query->locate("ID", 2));
        search.widgets().B_OK->click();
    });
    f.form.B_PesquisaConta->click();
}
void company2(ListForm& f) {
    UiScript script;
    // The account typed belongs to company 1: searching in company 2 refuses it.
    script.message(notFoundInCompany);
    // Setting the index from code does not close a drop-down list, so the handler for that is
    // called by hand on the next line.
    f.form.CB_Empresa->setCurrentIndex(f.form.CB_Empresa->findData(2));
    f.form.CB_EmpresaCloseUp();
    f.form.B_Localiza->click();
    EXPECT_TRUE(script.finished());
}
void company2Account(ListForm& f) {
    f.form.CB_Empresa->setCurrentIndex(f.form.CB_Empresa->findData(2));
    f.form.CB_EmpresaCloseUp();
    // Leaving the edit validates 54321 in company 2 and searches at once, which is why this case
    // is marked as searching.
    f.typeAccount("54321");
}

// The picked account ends as account 2 of company 1. A refused number ends with nothing listed,
// even after the search button. Only changing the company together with its own account lists rows
// straight away, as account 5 of company 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneAccountAtATime,
    ::testing::Combine(
        ::testing::ValuesIn(korva::testing::testEngines()),
        ::testing::Values(ChoiceCase{"AccountPickedInTheSearch", pickAccount2, false, 2, 1},
                          ChoiceCase{"AccountOfAnotherCompanyTyped",
                                     [](ListForm& f) {
                                         UiScript script;
                                         script.message(notFoundInCompany);
                                         f.typeAccount("54321");
                                     },
                                     false, 0, 0},
                          ChoiceCase{"CompanySwitched", company2, false, 0, 0},
                          ChoiceCase{"CompanyAndItsAccount", company2Account, true, 5, 2})),
    korva::statement::test::caseName<ChoiceCase>);

// A language switch hands the session over again, which closes every query of the
// connection: the list reads its rows again, on the same row, and its buttons follow them.
TEST_P(ListFormTest, ALanguageSwitchKeepsTheRowsAndTheButtonsFollowThem) {
    ListForm f(db());
    statement(1, f.yesterday(), "A", "M");
    statement(2, f.yesterday().addDays(1), "C", "M");
    f.form.DT_Final->setDate(f.yesterday().addDays(1));
    f.typeAccount("12345");
    f.form.MainTable->moveTo(1);
    ASSERT_TRUE(f.form.consultOnly());
    // Stands for the switch itself: it closes the queries without the form asking for it.
    db().closeDataSets();
    // The buttons have to go off at once. Until the rows are back there is no statement for them
    // to act on.
    EXPECT_FALSE(f.form.B_Altera->isEnabled());
    EXPECT_FALSE(f.form.B_Exclui->isEnabled());
    EXPECT_FALSE(f.form.B_DesfazerConciliacao->isEnabled());
    // The list reads again from the event loop, so the restored rows can be checked only after
    // this call.
    QApplication::processEvents();
    ASSERT_TRUE(f.form.MainTable->isActive());
    EXPECT_EQ(f.form.MainTable->recordCount(), 2);
    // Position 1 is the reconciled statement, which is why the viewing state and the undo button
    // return with it.
    EXPECT_EQ(f.form.MainTable->recNo(), 1);
    EXPECT_TRUE(f.form.B_Altera->isEnabled());
    EXPECT_TRUE(f.form.consultOnly());
    EXPECT_TRUE(f.form.B_DesfazerConciliacao->isEnabled());
    EXPECT_TRUE(f.form.Q_Empresa->isActive());
    EXPECT_EQ(f.form.choice().codigoEmpresa, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The list stays on the statement worked on after a change, a new statement and a search,
// and opens wide enough for all its columns.
TEST_P(ListFormTest, KeepsItsRowAfterChangeNewAndSearch) {
    EntryHooks hooks;
    ListForm f(db());
    // Statements 20, 21 and 22 go back one day each, so the period has to start two days before
    // yesterday to list all three.
    for (int i = 0; i < 3; ++i)
        statement(20 + i, f.yesterday().addDays(-i));
    f.form.DT_Inicial->setDate(f.yesterday().addDays(-2));
    f.typeAccount("12345");
    ASSERT_EQ(f.form.MainTable->recordCount(), 3);
    int columns = 0;
    // Hidden columns are left out of the sum, since they take no room in the grid.
    for (int c = 0; c < f.form.DBGrid1->model()->columnCount(); ++c)
        if (!f.form.DBGrid1->isColumnHidden(c))
            columns += f.form.DBGrid1->columnWidth(c);
    // As far as the screen allows.
    const int screen = f.form.screen()->availableGeometry().width();
    // The wanted width is capped by the screen: columns of 1200 on a screen of 800 only ask for
    // 800.
    EXPECT_GE(f.form.width(), std::min(columns, screen));

    f.form.MainTable->moveTo(1);
    // The statement is followed by its key and not by its position, which might shift when the
    // list is read again.
    const qint64 id = f.form.MainTable->fieldByName("ID_EXTRATO_BANCARIO").asInteger();
    f.form.B_Localiza->click();
    EXPECT_EQ(f.form.MainTable->fieldByName("ID_EXTRATO_BANCARIO").asInteger(), id);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [](QDialog& d) { d.reject(); });
    f.form.B_Altera->click();
    EXPECT_EQ(f.form.MainTable->fieldByName("ID_EXTRATO_BANCARIO").asInteger(), id);
    // A new statement given up leaves the list where it was.
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        // Queued inside the handler because the question appears only when this dialog is
        // rejected. A new row counts as changed, while the change rejected just before asked
        // nothing.
        script.message("Dados alterados. Deseja gravar o registro?", Answer::No);
        d.reject();
    });
    f.form.B_Novo->click();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(f.form.MainTable->fieldByName("ID_EXTRATO_BANCARIO").asInteger(), id);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Another account typed but not yet left does not take over the change of a listed row: the
// row opens as listed, and the search that follows validates the account typed.
TEST_P(ListFormTest, ChangeOpensTheListedRowWhileAnotherAccountIsBeingTyped) {
    EntryHooks hooks;
    ListForm f(db());
    statement(1, f.yesterday());
    f.typeAccount("12345");
    // Only the text changes. The exit handler is not called, so account 1 stays chosen and listed.
    f.form.E_ContaCorrente->setText("54321"); // company 2's: not valid here
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        EXPECT_EQ(f.form.MainTable->fieldByName("ID_EXTRATO_BANCARIO").asInteger(), 1);
        d.reject();
    });
    // Queued after the entry dialog because it comes later: the listed row opens first, and the
    // search after closing it refuses 54321.
    script.message(notFoundInCompany);
    f.form.B_Altera->click();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(f.form.choice().sequencialContaCorrente);
    // The refused account leaves no rows behind, so the statement of account 1 is not shown under
    // an account that was not accepted.
    EXPECT_FALSE(f.form.MainTable->isActive() && !f.form.MainTable->isEmpty());
    EXPECT_FALSE(f.form.B_Altera->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The conference report's header names the statement printed, not what the panel shows now.
TEST_P(ListFormTest, TheConferenceHeaderComesFromTheStatementPrinted) {
    ListForm f(db());
    statement(1, f.yesterday());
    f.typeAccount("12345");
    // A copy of the choice with another bank and branch, put into the panel without a search. The
    // list still holds account 1's statement, so a header built from the panel would show 341.
    AccountChoice other = f.form.choice();
    other.codigoBanco = "341";
    other.nomeBanco = "Outro Banco";
    other.codigoAgencia = "9";
    other.nomeAgencia = "Longe";
    f.form.setChoice(other);
    const ConferenceHeader h = conferenceHeader(listSource(f.form));
    EXPECT_EQ(h.banco, "237 - Bradesco");
    EXPECT_EQ(h.agencia, "1234 - Centro");
    EXPECT_EQ(h.contaCorrente, "12345 - 6");
    EXPECT_TRUE(h.empresa.contains("Matriz")) << h.empresa.toStdString();
}

// The conference's logo is that of the company whose statement is printed, not the session's.
TEST_P(ListFormTest, TheConferenceLogoIsThatOfTheStatementsCompany) {
    // Plain red in a lossless format, so the pixel read back from the report can be compared
    // exactly.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    // Only company 2 gets this logo, while the session runs on company 1. Taking the session's
    // logo would not give a red image.
    exec("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 2", {{"L", png}});
    ListForm f(db());
    statement(5, f.yesterday(), "A", "M", 5);
    f.form.CB_Empresa->setCurrentIndex(f.form.CB_Empresa->findData(2));
    f.form.CB_EmpresaCloseUp();
    f.typeAccount("54321");
    ASSERT_EQ(f.form.MainTable->recordCount(), 1);
    TF_ExtratoBancarioRelatorio dialog(listSource(f.form));
    const QImage logo = dialog.ppReportConferencia().logotipo();
    // Stops here if there is no logo, since reading a pixel needs an image.
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(conferenceHeader(listSource(f.form)).empresa.contains("Filial Sul"));
}

// Runs the tests without a case table once per engine and names them after it. The suites with
// cases are instantiated beside their tables.
INSTANTIATE_TEST_SUITE_P(Engines, ListFormTest, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
