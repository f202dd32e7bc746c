/*
 * Drives the statement entry form through its buttons, keys and grid on the engines given by
 * testEngines(), and checks both what the form shows and what the tables hold afterwards. A test
 * prepares rows through EntryDb, positions the list query, queues a script.modal callback and then
 * calls NovoRegistro, AlteraRegistro or ConsultaRegistro; the callback works inside the shown
 * dialog and has to leave it closed. Message boxes are queued with script.message before the
 * action that raises them. Exceptions reaching the application's error handler collect in
 * `errors`, which most tests expect to be empty at the end. One form instance often serves several
 * openings, so state left over from an earlier one is part of what is tested.
 */
#include "framework/TF_PesquisaGlobal5.h"
#include "library/SharedRoutines.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/testing/UiScript.h"
#include "statement/TF_ExtratoBancarioDetalhe.h"
#include "statement/tests/EntryFixture.h"
#include "statement/tests/OtherSession.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <tuple>

using namespace korva;
using namespace korva::statement;
using korva::statement::test::EntryDb;
using korva::statement::test::OtherSession;
using ui::Answer;
using ui::MessageKind;
using ui::testing::UiScript;

namespace {

class EntryForm : public ::testing::TestWithParam<db::Engine> {
protected:
    // The database and context must exist before the form, which takes both in its constructor.
    // The hook on the list query is set last, before a test can append a statement.
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        env.open(GetParam());
        // Collects the exception texts so a test can check them after the dialog has closed, or
        // expect one on purpose. The handler captures this fixture, so it must not outlive it.
        ui::setApplicationErrorHandler(
            [this](QObject*, std::exception_ptr e) { errors << ui::exceptionText(e); });
        form = std::make_unique<TF_ExtratoBancarioDetalhe>(env.db(), *env.context);
        // Runs when the list query starts a new record. The id comes from the sequence, so the
        // first new statement is 4 and the next is 5. NUMERO_CONTA and NOME_CONTA are joined
        // columns, filled by hand because a record not yet stored has no joined row to read them
        // from.
        env.context->main.onNewRecord = [this](db::Query& q) {
            // What the list puts into a new statement.
            q.fieldByName("ID_EXTRATO_BANCARIO")
                .setValue(library::ProximoSequencial("KORVA_FIN.SQ_EXTRATO_BANCARIO"));
            q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(1);
            q.fieldByName("NUMERO_CONTA").setValue(12345);
            q.fieldByName("NOME_CONTA").setValue("Movimento");
            q.fieldByName("SITUACAO").setValue("A");
            q.fieldByName("ORIGEM").setValue("M");
            q.fieldByName("DATA_MOVIMENTO").setValue(QDate(2026, 12, 10));
        };
    }
    // Removes the handler, whose lambda points at this fixture, before the fixture is destroyed.
    void TearDown() override { ui::setApplicationErrorHandler({}); }

    // Looked up through `form` on each call because RightsDecideEveryOpening replaces the form; a
    // stored reference would point into the old one.
    db::Query& item() { return *form->Q_Item; }
    ItemGrid* grid() { return form->cxGrid1; }

    // Moves the grid's focus to a column, as the user does: the left column's checks run.
    void go(const QString& field) {
        // Tests also use this right after type(), to leave the cell just filled. An unknown
        // history typed and then go("DOCUMENTO") shows the message and puts the selection back on
        // the history.
        grid()->setFocus();
        grid()->setSelectedColumn(grid()->columnOfField(field));
    }
    // Types a value into a cell of the current item.
    bool type(const QString& field, const QVariant& value) {
        // Goes to the column first, then puts a browsing row into edit; a row already in insert or
        // edit keeps its state. The value enters through the grid's model, and the result is false
        // when the cell refuses it. Nothing is stored yet: the row stays open until something
        // posts it.
        go(field);
        if (item().state() == db::DataSetState::Browse)
            item().edit();
        // recNo() serves directly as the model's row, so records count from 0 here, as they do for
        // moveTo().
        const QModelIndex i = grid()->model()->index(item().recNo(), grid()->columnOfField(field));
        return grid()->model()->setData(i, value);
    }
    // Counts rows in the table, unlike item().recordCount(), which also counts a row appended in
    // the form and not yet stored. Comparing the two shows when an item was really written.
    int items(qint64 extrato) {
        return env
            .scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                                   "ID_EXTRATO_BANCARIO = %1")
                        .arg(extrato))
            .toInt();
    }
    // Drops what an attempt left in the item query, as the form drops a row: the views learn
    // of it once the row is gone (a view moving off a vanishing row would store it).
    void discard() {
        // cancel() ends the open edit or insert, then cancelUpdates() drops changes already posted
        // but not yet applied. Without the second step a posted row would still count as a pending
        // change on leaving.
        item().disableControls();
        item().cancel();
        item().cancelUpdates();
        item().enableControls();
    }
    void expectNoErrors() { EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString(); }

    // Declared before `form` so that it is destroyed after it: the form was built on env.db() and
    // on the context held here.
    EntryDb env;
    std::unique_ptr<TF_ExtratoBancarioDetalhe> form;
    QStringList errors;
};

// DESCRICAO is left out because it is filled from the chosen history and stays read-only. Used for
// an existing empty statement and again for the statement that "&Novo" prepares.
const QStringList editableOnStart = {
    "CODIGO_HISTORICO_BANCARIO", "DOCUMENTO", "CODIGO_ESPECIE_MOVIMENTO", "VALOR", "CODIGO_EMPENHO",
    "CODIGO_OBJETO_CUSTO"};

TEST_P(EntryForm, AStatementWithoutItemsOpensWithItsColumnsEditable) {
    // Both rounds use the same form, so the second proves that the captions are set at each
    // opening and not once at construction.
    for (const bool unified : {false, true}) {
        env.setUnified(unified);
        env.context->openOn(1);
        UiScript script;
        // Queued now and run when the dialog appears inside AlteraRegistro below, which returns
        // after the dialog has closed. That is why the callback ends with a click on B_Sair and
        // the checks on the closed form stand after the call.
        script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
            EXPECT_EQ(form->windowTitle(), "Detalhes Lançamento de Extrato Bancário");
            EXPECT_TRUE(item().isActive());
            EXPECT_EQ(item().recordCount(), 0);
            for (const QString& f : editableOnStart)
                EXPECT_FALSE(form->columnReadOnly(f)) << f.toStdString();
            EXPECT_TRUE(form->columnReadOnly("DESCRICAO"));
            EXPECT_EQ(form->columnCaption("CODIGO_EMPENHO"),
                      unified ? "Conta Contábil" : "Empenho");
            EXPECT_EQ(form->columnCaption("CODIGO_OBJETO_CUSTO"), "Obj. Custo");
            EXPECT_EQ(form->Lbl_NumeroConta->text(), "12345");
            EXPECT_EQ(form->Lbl_NomeBanco->text(), "Bradesco");
            // The situation is shown here but cannot be changed by the user; the group is disabled
            // even on an open statement.
            EXPECT_FALSE(form->DBRadioGroup1->isEnabled());
            EXPECT_EQ(form->DBRadioGroup1->value().toString(), "A");
            // An existing statement keeps its date.
            EXPECT_TRUE(form->DBDateEdit1->isReadOnly());
            EXPECT_TRUE(form->b_Adiciona->isEnabled());
            EXPECT_TRUE(form->Exclui1->isEnabled());
            form->B_Sair->click();
        });
        form->AlteraRegistro(env.context->main);
        // Every close leaves history, document and amount read-only.
        EXPECT_TRUE(form->columnReadOnly("CODIGO_HISTORICO_BANCARIO"));
        EXPECT_TRUE(form->columnReadOnly("VALOR"));
    }
    expectNoErrors();
}

TEST_P(EntryForm, AReconciledStatementIsOnlyShown) {
    // Seeded statement 2 has situation 'C'. Its item is written by SQL, since the form takes none
    // for it.
    env.addItem(21, 2, 1, "TAR");
    env.context->openOn(2);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        EXPECT_EQ(item().recordCount(), 1);
        for (QWidget* b : {form->b_Adiciona, form->b_Modifica, form->b_Exclui})
            EXPECT_FALSE(b->isEnabled());
        for (QAction* a : {form->Adiciona1, form->Modifica1, form->Exclui1})
            EXPECT_FALSE(a->isEnabled());
        EXPECT_FALSE(form->B_Grava->isEnabled());
        EXPECT_EQ(form->DBRadioGroup1->value().toString(), "C");
        form->B_Sair->click();
    });
    form->ConsultaRegistro(env.context->main);
    // The lock set for viewing is undone when the form closes, so the next opening starts with the
    // save button enabled.
    EXPECT_TRUE(form->B_Grava->isEnabled());
    expectNoErrors();
}

TEST_P(EntryForm, ImportedItemsOfALockingCompanyKeepTheirHistory) {
    // The item carries origin 'A', as does seeded statement 3, and the company's lock flag reaches
    // the form through choice(). The flag has to be set before the form opens.
    env.addItem(31, 3, 1, "TAR", "NULL", "NULL", "'A'");
    env.context->bloquear = 1;
    env.context->openOn(3);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        EXPECT_TRUE(form->columnReadOnly("CODIGO_HISTORICO_BANCARIO"));
        EXPECT_TRUE(form->columnReadOnly("DESCRICAO"));
        EXPECT_TRUE(form->columnReadOnly("VALOR"));
        EXPECT_FALSE(form->b_Adiciona->isEnabled());
        EXPECT_FALSE(form->Adiciona1->isEnabled());
        EXPECT_FALSE(form->b_Exclui->isEnabled());
        EXPECT_FALSE(form->Exclui1->isEnabled());
        // Changing the item stays possible although adding and deleting are off; the lock covers
        // the history, its description and the amount.
        EXPECT_TRUE(form->b_Modifica->isEnabled());
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
}

TEST_P(EntryForm, AppendingFromTheGridWaitsForAnItemAction) {
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        grid()->setFocus();
        // The item query's tag acts as the guard. While it is 0, Down on the last row is ignored;
        // with 1 it appends a row. The test sets the tag itself instead of running an item action.
        QTest::keyClick(grid(), Qt::Key_Down);
        EXPECT_EQ(item().recordCount(), 1);
        EXPECT_EQ(item().state(), db::DataSetState::Browse);
        // Once an item action ran, Down on the last row appends.
        item().setTag(1);
        QTest::keyClick(grid(), Qt::Key_Down);
        EXPECT_EQ(item().recordCount(), 2);
        EXPECT_EQ(item().state(), db::DataSetState::Insert);
        // The appended row starts on the history, the column that later fills the kind and the
        // defaults.
        EXPECT_EQ(grid()->fieldNameAt(grid()->selectedColumn()), "CODIGO_HISTORICO_BANCARIO");
        // The appended row is still blank, so leaving asks nothing and stores nothing: the table
        // keeps its one item although the grid showed two.
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    EXPECT_EQ(items(1), 1);
    expectNoErrors();
}

// Escape gives up the item being changed (cell closed or not) and the date being typed; it never
// closes the form, which closes through "&Sair".
TEST_P(EntryForm, EscapeGivesUpTheEditInProgressAndNeverClosesTheForm) {
    env.addItem(11, 1, 1, "TAR");
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        // Keyboard focus needs an active window. Without this, setFocus() on the grid and on the
        // date edit might not take effect.
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(type("DOCUMENTO", "9999"));
        EXPECT_EQ(item().state(), db::DataSetState::Edit);
        // The first Escape takes back the whole row edit: the typed 9999 gives way to the stored
        // "DOC" and the query returns to browsing.
        QTest::keyClick(grid(), Qt::Key_Escape);
        EXPECT_EQ(item().state(), db::DataSetState::Browse);
        EXPECT_EQ(item().fieldByName("DOCUMENTO").asString(), "DOC");
        // Nothing left to give up: the key reaches the form, which stays open.
        QTest::keyClick(grid(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());

        ui::DbDateEdit* date = form->DBDateEdit1;
        // The stored date is 2026-12-01, so the edit is set to 2026-12-04. The first Escape
        // restores the stored date; the second finds nothing to undo and must leave the dialog
        // open.
        const QDate stored = env.context->main.fieldByName("DATA_MOVIMENTO").asDate();
        date->setFocus();
        date->setDate(stored.addDays(3));
        QTest::keyClick(date, Qt::Key_Escape);
        EXPECT_EQ(date->date(), stored);
        QTest::keyClick(date, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    // The last word is the table's: neither Escape nor leaving wrote the typed document number.
    EXPECT_EQ(env.scalar(QStringLiteral("SELECT DOCUMENTO FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM "
                                        "WHERE ID_EXTRATO_BANCARIO_ITEM = 11"))
                  .toString(),
              "DOC");
    expectNoErrors();
}

// A new statement: three items of different kinds, saved; one changed; one deleted; the
// statement deleted.
TEST_P(EntryForm, EnterChangeAndDeleteAStatement) {
    // Opened without a position, since NovoRegistro appends a record of its own. The same form
    // instance then serves all the openings that follow.
    env.context->main.open();
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        EXPECT_FALSE(form->DBDateEdit1->isReadOnly());
        // A bank fee chosen in the history search (F3, "Contendo" on the description).
        form->b_Adiciona->click();
        ASSERT_EQ(item().state(), db::DataSetState::Insert);
        // The seeded sequence stood at 3, so the new statement has id 4, and the item takes it
        // over as soon as it is appended.
        EXPECT_EQ(item().fieldByName("ID_EXTRATO_BANCARIO").asInteger(), 4);
        // A second callback queued from inside the first: it handles the search dialog that F3
        // opens on top of the entry form, so it has to be in place before the key is sent.
        script.modal("F_PesquisaGlobal5", [&](QDialog&) {
            const auto& w = form->F_PesquisaGlobal5->widgets();
            EXPECT_EQ(w.ComboBox1->currentText(), "Descrição");
            EXPECT_EQ(w.ComboBox2->currentText(), "Contendo");
            // The text is in lower case while the seeded description is "Tarifa", so the match
            // ignores case. It fits one of the five histories, and a single hit closes the search
            // without a click on OK.
            w.Word_Search->setText("tarifa");
            w.searchButton->click(); // one row: taken at once
        });
        QTest::keyClick(grid(), Qt::Key_F3);
        EXPECT_EQ(item().fieldByName("CODIGO_HISTORICO_BANCARIO").asInteger(), 1);
        EXPECT_EQ(item().fieldByName("DESCRICAO").asString(), "Tarifa");
        EXPECT_EQ(item().fieldByName("CODIGO_ESPECIE_MOVIMENTO").asString(), "TAR");
        // Taking the history also fills the other cells: kind TAR and commitment 3101 are the
        // defaults seeded for history 1, the document becomes "." and the selection moves on to
        // the document column.
        EXPECT_EQ(item().fieldByName("DOCUMENTO").asString(), ".");
        EXPECT_EQ(item().fieldByName("CODIGO_EMPENHO").asInteger(), 3101);
        EXPECT_EQ(grid()->fieldNameAt(grid()->selectedColumn()), "DOCUMENTO");
        EXPECT_TRUE(type("VALOR", 12.5));

        // An undefined credit with its customer.
        form->b_Adiciona->click();
        EXPECT_EQ(items(4), 1); // the first item was stored when the second began
        EXPECT_TRUE(form->DBDateEdit1->isReadOnly());
        // type() alone sets the history cell; the go() after it leaves the column, and that is
        // what looks the history up and fills in kind CRE.
        type("CODIGO_HISTORICO_BANCARIO", 3);
        go("DOCUMENTO");
        EXPECT_EQ(item().fieldByName("CODIGO_ESPECIE_MOVIMENTO").asString(), "CRE");
        // Text amounts use the decimal comma, so this is 1500.75.
        type("VALOR", "1500,75");
        type("CODIGO_CLIENTE", 1);
        // A cheque, typed.
        form->Adiciona1->trigger();
        // History 4 brings kind DEB. The test never types that kind, yet the count of kinds below
        // relies on it.
        type("CODIGO_HISTORICO_BANCARIO", 4);
        type("DOCUMENTO", "CH123");
        type("VALOR", 300);
        form->B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->NovoRegistro(env.context->main);
    expectNoErrors();
    ASSERT_EQ(items(4), 3);
    // 12.50 from the fee, 1500.75 from the credit and 300.00 from the cheque make 1813.25. A lost
    // or doubled item would change the sum.
    EXPECT_EQ(env.scalar("SELECT SUM(VALOR) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "ID_EXTRATO_BANCARIO = 4")
                  .toDouble(),
              1813.25);
    // No statement id is needed in the condition: history 3 occurs on one item in the whole table.
    EXPECT_EQ(env.scalar("SELECT CODIGO_CLIENTE FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "CODIGO_HISTORICO_BANCARIO = 3")
                  .toInt(),
              1);
    EXPECT_EQ(env.scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "ID_EXTRATO_BANCARIO = 4 AND CODIGO_ESPECIE_MOVIMENTO IN ('TAR', 'CRE', "
                         "'DEB')")
                  .toInt(),
              3);

    // Changed: the credit becomes 1.600,00.
    env.context->openOn(4);
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        ASSERT_EQ(item().recordCount(), 3);
        // Rows count from 0, so this is the second item, the credit.
        item().moveTo(1);
        form->b_Modifica->click();
        EXPECT_EQ(item().state(), db::DataSetState::Edit);
        type("VALOR", 1600);
        form->B_Grava->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(env.scalar("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "CODIGO_HISTORICO_BANCARIO = 3")
                  .toDouble(),
              1600.0);

    // An item deleted, without a question.
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        // The last row is the cheque. Deleting it queues no message, so a question here would be
        // unexpected, and the item is gone from the table even though the form is left through
        // B_Sair and not saved.
        item().last();
        form->b_Exclui->click();
        EXPECT_EQ(item().recordCount(), 2);
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(items(4), 2);

    // The statement deleted, with its items.
    script.message("Deseja excluir registro?", Answer::Yes);
    // The question was queued just before, because the call raises it at once. No dialog is
    // scripted, since deleting from the list does not show the entry form. The items must go along
    // with the header, which the last check confirms.
    form->ExcluiRegistro(env.context->main, true, 0);
    expectNoErrors();
    EXPECT_EQ(env.scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO WHERE "
                         "ID_EXTRATO_BANCARIO = 4")
                  .toInt(),
              0);
    EXPECT_EQ(items(4), 0);
}

// "&Novo" stores the statement and its item, then prepares the next statement as a first
// showing does: its items can be entered at once.
TEST_P(EntryForm, NewKeepsTheNextStatementReadyForItems) {
    env.context->main.open();
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        form->b_Adiciona->click();
        type("CODIGO_HISTORICO_BANCARIO", 4);
        type("VALOR", 5);
        // Stores the open item and its statement, then starts another record while the same dialog
        // stays open. The checks that follow cover three things at once: statement 4 is complete,
        // the list query is in insert with id 5, and the item query is empty.
        form->B_Novo->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(items(4), 1);
        EXPECT_EQ(env.context->main.state(), db::DataSetState::Insert);
        EXPECT_EQ(env.context->main.fieldByName("ID_EXTRATO_BANCARIO").asInteger(), 5);
        EXPECT_EQ(item().recordCount(), 0);
        // Statement 5 has no stored header yet, so its date can be changed again although that of
        // statement 4 was already fixed.
        EXPECT_FALSE(form->DBDateEdit1->isReadOnly());
        for (const QString& f : editableOnStart)
            EXPECT_FALSE(form->columnReadOnly(f)) << f.toStdString();
        form->b_Adiciona->click();
        type("CODIGO_HISTORICO_BANCARIO", 4);
        type("VALOR", 6);
        form->B_Grava->click();
    });
    form->NovoRegistro(env.context->main);
    expectNoErrors();
    // One item under each id shows that the second item was attached to the new statement and not
    // to the one before.
    EXPECT_EQ(items(4), 1);
    EXPECT_EQ(items(5), 1);
}

TEST_P(EntryForm, SavingDropsABlankAppendedRow) {
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        // Counted in the grid but not in the table. Nothing is typed into it, which tells it apart
        // from a stored item whose history was cleared: that one is refused, while this one is
        // dropped silently.
        form->b_Adiciona->click();
        EXPECT_EQ(item().recordCount(), 1);
        form->B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(items(1), 0);
}

// Shows the three points at which input is refused: in the cell while typing, on leaving the
// column, and on saving. In each case the row must stay in the form, so that the final valid
// amount completes the same item.
TEST_P(EntryForm, BadInputKeepsTheRowForCorrection) {
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        form->b_Adiciona->click();
        type("CODIGO_HISTORICO_BANCARIO", 4);
        // Letters in the amount.
        script.message("Valor inválido. !", Answer::Ok, MessageKind::Error);
        // Refused in the cell itself: setData returns false and the field stays null, so no
        // half-read 12 is left behind.
        EXPECT_FALSE(type("VALOR", "12,a"));
        EXPECT_TRUE(item().fieldByName("VALOR").isNull());
        // A history that does not exist.
        script.message("Histórico Bancário inexistente !", Answer::Ok, MessageKind::Error);
        // The cell takes 99, as it is a proper number. The lookup fails on leaving the column, and
        // the selection is put back on the history.
        type("CODIGO_HISTORICO_BANCARIO", 99);
        go("DOCUMENTO");
        EXPECT_EQ(grid()->fieldNameAt(grid()->selectedColumn()), "CODIGO_HISTORICO_BANCARIO");
        type("CODIGO_HISTORICO_BANCARIO", 4);
        // Saving without an amount: the form stays with the item in insert.
        script.message("Valor inválido. !", Answer::Ok, MessageKind::Error);
        // The amount is still null. The save stops at this item, keeps it in insert, selects the
        // amount column and writes nothing to the table.
        form->B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(item().state(), db::DataSetState::Insert);
        EXPECT_EQ(grid()->fieldNameAt(grid()->selectedColumn()), "VALOR");
        EXPECT_EQ(items(1), 0);
        // A negative amount is refused.
        type("VALOR", "-10,05");
        script.message("Valor inválido. !", Answer::Ok, MessageKind::Error);
        form->B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        // The cell accepted the negative amount and the save refused it, so the row is still open
        // and can simply be typed over. The table must then hold 10.05.
        type("VALOR", "10,05");
        form->B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(items(1), 1);
    EXPECT_EQ(env.scalar("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM").toDouble(), 10.05);
}

TEST_P(EntryForm, ItemButtonsTellWhyTheyStop) {
    // The item is imported and its kind TAR differs from the DEB of its history. addItem() can
    // write such a pair because it goes past the form's checks.
    env.addItem(31, 3, 2, "TAR", "NULL", "NULL", "'A'"); // history 2 is a DEB history
    env.context->openOn(1);
    UiScript script;
    QString title;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        script.message("Não existe nenhum registro para ser excluído!", Answer::Ok,
                       MessageKind::Warning);
        // Setting an empty hook returns the one installed, here the script's. The wrapper below
        // records the caption for the message kind and passes the call on, so the scripted answer
        // is still given.
        const ui::MessageHook scripted = ui::setMessageHook({});
        ui::setMessageHook([&](MessageKind kind, const QString& text, ui::MessageButtons b) {
            title = ui::shownMessageCaption(kind);
            return scripted(kind, text, b);
        });
        form->b_Exclui->click();
        // Puts the script's hook back before the form closes, as the wrapper refers to variables
        // of this callback that end with it.
        ui::setMessageHook(scripted);
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    EXPECT_EQ(title, ".:: Advertência ::.");
    env.context->openOn(3);
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        script.message("Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o "
                       "mesmo tipo de Espécie do Histórico anterior. Verifique!",
                       Answer::Ok, MessageKind::Error);
        // The change is refused before the row enters edit, so the query is still browsing and the
        // form can be left without a question.
        form->b_Modifica->click();
        EXPECT_EQ(item().state(), db::DataSetState::Browse);
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
}

TEST_P(EntryForm, LookupsOfferTheirRowsAndCancelChangesNothing) {
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    env.addItem(12, 1, 3, "CRE");
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        // Puts item 11 into edit, so that a choice made in the search could be written into it;
        // cancelling must leave cost object 1 in place.
        form->b_Modifica->click();
        // Cost objects of commitment 3101: the inactive one is not offered.
        script.modal("F_PesquisaGlobal5", [&](QDialog& s) {
            // Commitment 3101 is linked to cost objects 1 and 4. Number 4 is inactive, which
            // leaves one row.
            EXPECT_EQ(form->F_PesquisaGlobal5->Query->recordCount(), 1);
            s.reject();
        });
        form->lookup("CODIGO_OBJETO_CUSTO");
        EXPECT_EQ(item().fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 1);
        // A history that takes no customer: its column is read-only and offers nothing.
        form->lookup("CODIGO_CLIENTE");
        // The undefined credit takes one, from the customers' search by name.
        item().post();
        // The post ended the edit of item 11, so moving on reaches item 12, the undefined credit.
        item().next();
        form->b_Modifica->click();
        // Called directly so that the read-only state of the columns follows the item now current
        // before it is checked.
        form->AjustaColunasItem();
        ASSERT_FALSE(form->columnReadOnly("CODIGO_CLIENTE"));
        // OK is clicked with no search text entered. Only one customer is seeded, so the row taken
        // has to be customer 1.
        script.modal("F_PesquisaGlobal5", [&](QDialog&) {
            const auto& w = form->F_PesquisaGlobal5->widgets();
            EXPECT_EQ(w.ComboBox1->currentText(), "Razão Social");
            EXPECT_EQ(w.ComboBox2->currentText(), "Iniciado");
            w.B_OK->click();
        });
        form->lookup("CODIGO_CLIENTE");
        EXPECT_EQ(item().fieldByName("CODIGO_CLIENTE").asInteger(), 1);
        form->B_Grava->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(env.scalar("SELECT CODIGO_CLIENTE FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "ID_EXTRATO_BANCARIO_ITEM = 12")
                  .toInt(),
              1);
}

// Amounts are compared as whole cents, which avoids binary fractions: 10.5 becomes 1050. A value
// that cannot be read as money gives -1, which matches none of the expected amounts.
qint64 cents(const QVariant& v) {
    const auto m = Money::fromVariant(v);
    return m ? m->cents() : -1;
}

// A stored item whose history the user cleared: every way out refuses it with the history's
// message, keeps it in edit with the focus on the history, and neither deletes nor commits it.
TEST_P(EntryForm, AStoredItemWithoutHistoryIsRefusedNeverDeleted) {
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    env.context->openOn(1);
    // Closing asks first (the change is not stored unasked); Yes then meets the refusal.
    const std::tuple<const char*, bool, std::function<void()>> exits[] = {
        {"Grava", false,
         [&] {
             form->B_Grava->click();
         }},
        {"Novo", false,
         [&] {
             form->B_Novo->click();
         }},
        {"Sair", true,
         [&] {
             form->B_Sair->click();
         }},
        {"window closed", true,
         [&] {
             form->close();
         }},
    };
    UiScript script;
    // Every round uses the same form and the same stored item. This works because each refusal
    // leaves the table as it was and the callback ends by giving the change up.
    for (const auto& [name, asks, leave] : exits) {
        SCOPED_TRACE(name);
        // The bindings are copied into the lambda under their own names, since C++17 does not let
        // a lambda capture structured bindings directly.
        script.modal("F_ExtratoBancarioDetalhe", [&, asks = asks, leave = leave](QDialog& d) {
            form->b_Modifica->click();
            ASSERT_EQ(item().state(), db::DataSetState::Edit);
            // Clearing the cell is accepted, and so is leaving the column afterwards, as no
            // message is queued for either. The refusal belongs to the way out tried below.
            EXPECT_TRUE(type("CODIGO_HISTORICO_BANCARIO", QVariant()));
            go("DOCUMENTO");
            if (asks)
                script.message("Dados alterados. Deseja gravar o registro?", Answer::Yes);
            // Messages are answered in the order queued: for the two ways that ask, the question
            // comes first and the refusal follows the Yes. The buttons that save go straight to
            // the refusal.
            script.message("Histórico Bancário inexistente !", Answer::Ok, MessageKind::Error);
            leave();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(item().state(), db::DataSetState::Edit);
            EXPECT_EQ(grid()->fieldNameAt(grid()->selectedColumn()), "CODIGO_HISTORICO_BANCARIO");
            EXPECT_EQ(items(1), 1);
            // The user gives up the change.
            item().cancel();
            // No question is queued here: once the edit is cancelled there is nothing left to
            // store, and the form closes at once.
            form->B_Sair->click();
            EXPECT_FALSE(d.isVisible());
        });
        form->AlteraRegistro(env.context->main);
        EXPECT_EQ(items(1), 1);
        EXPECT_EQ(env.scalar("SELECT CODIGO_HISTORICO_BANCARIO FROM "
                             "KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE ID_EXTRATO_BANCARIO_ITEM = 11")
                      .toInt(),
                  1);
    }
    expectNoErrors();
}

// Bad input into the editable cells of a stored item of an open and of a divergent statement:
// refused with a message when typed or when the item is saved or the window closed; the
// stored item stays as it was. (A reconciled statement takes no input at all, below.)
TEST_P(EntryForm, BadInputIsRefusedAndNothingStoredHalfWay) {
    // Each case fills exactly one of the two messages. `whenTyped` is for a value the cell
    // refuses, `whenSaved` for one the cell takes and the save refuses; an empty string means no
    // message at that point.
    struct Bad {
        const char* name;
        const char* field;
        QVariant value;
        QString whenTyped, whenSaved;
    };
    const QString invalido = "Valor inválido. !";
    const QString historico = "Histórico Bancário inexistente !";
    const QString especie = "Espécie de Movimento inexistente !";
    // Letters in a numeric cell fail while typing. Cleared cells and unknown codes are proper
    // values for the cell, so they are found out later.
    const Bad cases[] = {
        {"history cleared", "CODIGO_HISTORICO_BANCARIO", QVariant(), {}, historico},
        {"history unknown", "CODIGO_HISTORICO_BANCARIO", 99, {}, historico},
        {"letters in the history", "CODIGO_HISTORICO_BANCARIO", "abc", invalido, {}},
        {"kind cleared", "CODIGO_ESPECIE_MOVIMENTO", QVariant(), {}, especie},
        {"kind unknown", "CODIGO_ESPECIE_MOVIMENTO", "ZZZ", {}, especie},
        {"amount cleared", "VALOR", QVariant(), {}, invalido},
        {"letters in the amount", "VALOR", "12,a", invalido, {}},
        {"letters in the commitment", "CODIGO_EMPENHO", "abc", invalido, {}},
        {"letters in the cost object", "CODIGO_OBJETO_CUSTO", "x", invalido, {}},
    };
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    // Joins the four columns into one text for a single comparison. With || a NULL in any of them
    // makes the whole result NULL, so a column cleared by mistake is noticed too.
    const QString row = "SELECT CODIGO_HISTORICO_BANCARIO || '|' || CODIGO_ESPECIE_MOVIMENTO || "
                        "'|' || CODIGO_EMPENHO || '|' || CODIGO_OBJETO_CUSTO FROM "
                        "KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE ID_EXTRATO_BANCARIO_ITEM = 11";
    const QString stored = env.scalar(row).toString();
    ASSERT_EQ(stored, "1|TAR|3101|1");
    for (const char* situacao : {"A", "D"}) {
        env.exec(QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET SITUACAO = '%1' WHERE "
                                "ID_EXTRATO_BANCARIO = 1")
                     .arg(situacao));
        for (const Bad& c : cases) {
            SCOPED_TRACE(std::string(situacao) + ": " + c.name);
            env.context->openOn(1);
            UiScript script;
            script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
                form->b_Modifica->click();
                // The message has to be queued before type(), which raises it. In these cases
                // type() returns false, and in the others true.
                if (!c.whenTyped.isEmpty())
                    script.message(c.whenTyped, Answer::Ok, MessageKind::Error);
                EXPECT_EQ(type(c.field, c.value), c.whenTyped.isEmpty());
                if (c.whenSaved.isEmpty()) {
                    // The refused text left the item as it was: saving stores nothing new.
                    form->B_Grava->click();
                    EXPECT_FALSE(d.isVisible());
                    return;
                }
                script.message(c.whenSaved, Answer::Ok, MessageKind::Error);
                form->B_Grava->click();
                EXPECT_TRUE(d.isVisible());
                // Closing the window after the refused save asks about the open change, and Yes
                // runs into the same refusal. The dialog therefore survives both ways out, and the
                // row read next must equal what was stored before.
                script.message("Dados alterados. Deseja gravar o registro?", Answer::Yes);
                script.message(c.whenSaved, Answer::Ok, MessageKind::Error);
                form->close();
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(env.scalar(row).toString(), stored);
                // Drops the refused edit, so that B_Sair closes without another question and the
                // next case starts clean.
                discard();
                form->B_Sair->click();
                EXPECT_FALSE(d.isVisible());
            });
            form->AlteraRegistro(env.context->main);
            EXPECT_EQ(env.scalar(row).toString(), stored);
            EXPECT_EQ(items(1), 1);
        }
    }
    expectNoErrors();
}

// Every kind of edit on an open, a divergent and a reconciled statement: only the reconciled
// one refuses them all, whatever was used before (the insert guard is open) and however it
// was opened.
TEST_P(EntryForm, AReconciledStatementTakesNoEditOfAnyKind) {
    auto cell = [&](const QString& field) {
        return grid()->model()->index(0, grid()->columnOfField(field));
    };
    // A locked item query may answer these calls with an exception. It is swallowed because the
    // test judges an attempt by what changed, not by how it was refused.
    auto tryTo = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
        }
    };
    // Each entry is tried alone on a fresh item. The list covers the cell editor, typed keys,
    // values set through the model, the grid's shortcuts, the button handlers and the query
    // itself, so a lock that sits only on the buttons would not pass.
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"editor",
         [&] {
             static_cast<QAbstractItemView*>(grid())->edit(cell("DOCUMENTO"));
         }},
        {"typing",
         [&] {
             grid()->setCurrentIndex(cell("VALOR"));
             QTest::keyClicks(grid(), "7");
         }},
        {"paste",
         [&] {
             grid()->model()->setData(cell("DOCUMENTO"), "COLADO");
         }},
        {"paste over the amount",
         [&] {
             grid()->model()->setData(cell("VALOR"), "99,9");
         }},
        {"down on the last row",
         [&] {
             QTest::keyClick(grid(), Qt::Key_Down);
         }},
        {"insert key",
         [&] {
             QTest::keyClick(grid(), Qt::Key_Insert);
         }},
        {"ctrl+m",
         [&] {
             QTest::keyClick(grid(), Qt::Key_M, Qt::ControlModifier);
         }},
        {"ctrl+del",
         [&] {
             QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
         }},
        {"change action",
         [&] {
             // Calls the handler itself, since a click on a disabled button would do nothing and
             // would not test the handler.
             form->b_ModificaClick();
         }},
        {"delete action",
         [&] {
             form->b_ExcluiClick();
         }},
        {"query edit",
         [&] {
             tryTo([&] { item().edit(); });
         }},
        {"query append",
         [&] {
             tryTo([&] { item().append(); });
         }},
        {"query delete",
         [&] {
             tryTo([&] { item().deleteRecord(); });
         }},
    };
    // `consulta` chooses between ConsultaRegistro and AlteraRegistro. A reconciled statement is
    // opened both ways, because opening it for change must lock it just as viewing does.
    struct Opening {
        const char* situacao;
        bool consulta;
    };
    for (const Opening& o :
         {Opening{"A", false}, Opening{"D", false}, Opening{"C", true}, Opening{"C", false}}) {
        for (const auto& [name, attempt] : attempts) {
            SCOPED_TRACE(std::string(o.situacao) + (o.consulta ? " viewed, " : " changed, ") +
                         name);
            // Attempts on an open statement may change or delete the item, so all items are
            // removed and item 11 is written anew, with document 'DOC' and amount 10.50, for every
            // combination.
            env.exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM"));
            env.addItem(11, 1, 4, "DEB");
            env.exec(QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET SITUACAO = '%1' "
                                    "WHERE ID_EXTRATO_BANCARIO = 1")
                         .arg(o.situacao));
            env.context->openOn(1);
            bool changed = false;
            UiScript script;
            script.modal("F_ExtratoBancarioDetalhe", [&, attempt = attempt](QDialog&) {
                ASSERT_EQ(item().recordCount(), 1);
                // Opens the insert guard, as an earlier item action would. Otherwise Down might
                // fail to append because of the guard and not because of the lock.
                item().setTag(1);
                grid()->setFocus();
                grid()->setCurrentIndex(cell("DOCUMENTO"));
                ui::runGuarded(form.get(), attempt);
                // Looks for any trace: an open row, another row count, pending updates, or a
                // different row, document or amount in the table. It must be taken before
                // discard(), which wipes the first three. The unfiltered queries work because the
                // table holds this one item.
                changed =
                    item().state() != db::DataSetState::Browse || item().recordCount() != 1 ||
                    item().updatesPending() || items(1) != 1 ||
                    env.scalar("SELECT DOCUMENTO FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM")
                            .toString() != "DOC" ||
                    cents(env.scalar("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM")) != 1050;
                // If the attempt left a cell editor open, moving the focus back to the grid ends
                // it before the row underneath is dropped.
                if (auto* editor = QApplication::focusWidget(); editor && editor != grid())
                    grid()->setFocus();
                discard();
                form->B_Sair->click();
            });
            if (o.consulta)
                form->ConsultaRegistro(env.context->main);
            else
                form->AlteraRegistro(env.context->main);
            // The check runs in both directions. On situations A and D each attempt must have an
            // effect, which proves that it does something; on C none may.
            EXPECT_EQ(changed, o.situacao != QLatin1String("C"));
            if (o.situacao == QLatin1String("C")) {
                EXPECT_EQ(items(1), 1);
            }
        }
    }
    expectNoErrors();
}

// The rights to insert, change and delete decide the buttons, menu entries and keys at every
// opening of the one instance, whatever the opening before allowed.
TEST_P(EntryForm, RightsDecideEveryOpening) {
    enum class Way { New, Change, View };
    // The three numbers go to setRights() as they are, so 1 means the right is missing.
    struct Opening {
        Way way;
        int noInsert, noUpdate, noDelete;
    };
    // Most sequences pair an opening under some restriction with one that follows it, so a button
    // left disabled or enabled by the first would show up in the second.
    const std::pair<const char*, std::vector<Opening>> sequences[] = {
        {"read-only change twice", {{Way::Change, 0, 1, 0}, {Way::Change, 0, 1, 0}}},
        {"read-only change, then change", {{Way::Change, 0, 1, 0}, {Way::Change, 0, 0, 0}}},
        {"read-only change, then new without insert and delete",
         {{Way::Change, 0, 1, 0}, {Way::New, 1, 0, 1}}},
        {"change without delete twice", {{Way::Change, 0, 0, 1}, {Way::Change, 0, 0, 1}}},
        {"change without insert, view, change",
         {{Way::Change, 1, 0, 0}, {Way::View, 1, 0, 0}, {Way::Change, 1, 0, 0}}},
        {"new without the change right twice", {{Way::New, 0, 1, 0}, {Way::New, 0, 1, 0}}},
        {"view, then change", {{Way::View, 0, 0, 0}, {Way::Change, 0, 0, 0}}},
    };
    env.addItem(11, 1, 4, "DEB");
    for (const auto& [name, openings] : sequences) {
        // A new form for each sequence: only the openings inside one sequence can influence each
        // other.
        form = std::make_unique<TF_ExtratoBancarioDetalhe>(env.db(), *env.context);
        int n = 0;
        for (const Opening& o : openings) {
            SCOPED_TRACE(std::string(name) + ", opening " + std::to_string(++n));
            env.setRights(o.noInsert, o.noUpdate, o.noDelete);
            env.context->openOn(1);
            const bool view = o.way == Way::View;
            // The missing change right locks the form only when a statement is opened for change.
            // {Change, 0, 1, 0} gives readOnly and locked; {New, 0, 1, 0} gives neither, so a new
            // statement can still be entered and saved.
            const bool readOnly = o.way == Way::Change && o.noUpdate;
            const bool locked = view || readOnly;
            UiScript script;
            script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
                EXPECT_EQ(form->B_Grava->isEnabled(), !locked);
                EXPECT_EQ(form->Grava1->isEnabled(), !locked);
                EXPECT_EQ(form->B_Novo->isEnabled(), !locked && !o.noInsert);
                EXPECT_EQ(form->Novo1->isEnabled(), !locked && !o.noInsert);
                EXPECT_TRUE(form->B_Sair->isEnabled());
                EXPECT_EQ(form->b_Adiciona->isEnabled(), !locked && !o.noInsert);
                EXPECT_EQ(form->Adiciona1->isEnabled(), !locked && !o.noInsert);
                // Changing an item depends on the lock alone; the rights to insert and delete have
                // no part in it.
                EXPECT_EQ(form->b_Modifica->isEnabled(), !locked);
                EXPECT_EQ(form->Modifica1->isEnabled(), !locked);
                EXPECT_EQ(form->b_Exclui->isEnabled(), !locked && !o.noDelete);
                EXPECT_EQ(form->Exclui1->isEnabled(), !locked && !o.noDelete);
                EXPECT_EQ(grid()->isReadOnly(), locked);
                // Down on the last row appends only for a user who may insert.
                const int rows = item().recordCount();
                item().setTag(1);
                grid()->setFocus();
                QTest::keyClick(grid(), Qt::Key_Down);
                EXPECT_EQ(item().recordCount(), rows + (!locked && !o.noInsert ? 1 : 0));
                // Ctrl+Del deletes only for a user who may delete.
                discard();
                // The row appended by Down has just been dropped, so Ctrl+Del meets the stored
                // item 11. A new statement has no stored item to delete and is left out.
                if (o.way != Way::New) {
                    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
                    EXPECT_EQ(items(1), !locked && !o.noDelete ? 0 : 1);
                    // Puts the item back after an allowed deletion, so the next opening again
                    // finds one stored row.
                    if (items(1) == 0)
                        env.addItem(11, 1, 4, "DEB");
                }
                // Gives up the list's open record. A new statement is still in insert at this
                // point, and leaving would otherwise ask whether to store it.
                env.context->main.cancel();
                form->B_Sair->click();
            });
            if (o.way == Way::New)
                form->NovoRegistro(env.context->main);
            else if (view)
                form->ConsultaRegistro(env.context->main);
            else
                form->AlteraRegistro(env.context->main);
        }
    }
    expectNoErrors();
}

// After a read-only opening of one statement, "Det&alhes" of another shows that one's items.
TEST_P(EntryForm, EveryShowingReloadsTheListsCurrentStatement) {
    env.addItem(11, 1, 1, "TAR");
    env.addItem(21, 2, 2, "DEB");
    // Without the change right AlteraRegistro opens the first statement read-only, the state that
    // must not carry over to the showings after it.
    env.setRights(0, 1, 0);
    UiScript script;
    // Queues the checks for one showing, so it has to be called before the form is opened. The two
    // arguments are captured by value because the callback runs after this lambda has returned.
    auto shows = [&](qint64 itemId, const char* situacao) {
        script.modal("F_ExtratoBancarioDetalhe", [&, itemId, situacao](QDialog&) {
            ASSERT_EQ(item().recordCount(), 1);
            EXPECT_EQ(item().fieldByName("ID_EXTRATO_BANCARIO_ITEM").asInteger(), itemId);
            EXPECT_EQ(form->DBRadioGroup1->value().toString(), situacao);
            form->B_Sair->click();
        });
    };
    env.context->openOn(1);
    shows(11, "A");
    form->AlteraRegistro(env.context->main);
    env.context->openOn(2);
    shows(21, "C");
    form->ConsultaRegistro(env.context->main);
    // Going back to statement 1 shows that the items of statement 2 do not linger either.
    env.context->openOn(1);
    shows(11, "A");
    form->ConsultaRegistro(env.context->main);
    expectNoErrors();
}

// The header's update leaves the date alone: once the header is stored the date edit is
// read-only, so a changed date cannot be lost after "Deseja gravar o registro?".
TEST_P(EntryForm, TheDateIsFixedOnceTheHeaderIsStored) {
    env.context->main.open();
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        EXPECT_FALSE(form->DBDateEdit1->isReadOnly());
        form->b_Adiciona->click(); // stores the header
        EXPECT_EQ(env.scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO WHERE "
                             "ID_EXTRATO_BANCARIO = 4")
                      .toInt(),
                  1);
        // No item is stored yet; the date is fixed all the same.
        EXPECT_TRUE(form->DBDateEdit1->isReadOnly());
        // The appended item is blank, so leaving neither asks nor stores it. The header stored by
        // the click stays, and that is why statement 4 can be opened below, with no items.
        form->B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->NovoRegistro(env.context->main);
    env.context->openOn(4);
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        EXPECT_TRUE(form->DBDateEdit1->isReadOnly());
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(items(4), 0);
}

// Amounts typed with more decimals are stored rounded to the cent, on the insert of a new item
// and on the update of a stored one; the largest amounts keep every cent.
TEST_P(EntryForm, AmountsAreStoredRoundedToTheCent) {
    // The amounts as typed, next to the cents expected in the table after the insert and after the
    // later update.
    struct Row {
        const char* inserted;
        qint64 insertedCents;
        const char* updated;
        qint64 updatedCents;
    };
    // Halves round up: 10,005 gives 1001 cents, 3,335 gives 334 and 0,125 gives 13. As a binary
    // double 10.005 lies slightly below the half and would come out as 1000. With 9999999999,994
    // the third decimal falls away and no cent is lost.
    const Row rows[] = {
        {"10,005", 1001, "3,335", 334},
        {"10,004", 1000, "2,5", 250},
        {"9999999999,99", 999999999999, "9999999999,994", 999999999999},
        {"0,125", 13, "9999999999,99", 999999999999},
    };
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        // Each click on "+" stores the item entered before it; the last one is stored by B_Grava.
        for (const Row& r : rows) {
            form->b_Adiciona->click();
            type("CODIGO_HISTORICO_BANCARIO", 4);
            EXPECT_TRUE(type("VALOR", r.inserted)) << r.inserted;
        }
        form->B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    // Reads the amounts in id order, which is the order of entry, so the list can be compared with
    // `rows` position by position.
    auto stored = [&] {
        QList<qint64> all;
        db::Query q(env.db());
        q.sql().setText("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM ORDER BY "
                        "ID_EXTRATO_BANCARIO_ITEM");
        q.open();
        for (; !q.eof(); q.next())
            all << cents(q.field(0).value());
        return all;
    };
    QList<qint64> expected;
    for (const Row& r : rows)
        expected << r.insertedCents;
    EXPECT_EQ(stored(), expected);

    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        // The bound equals the number of entries in `rows`, and item i was entered from rows[i].
        for (int i = 0; i < 4; ++i) {
            item().moveTo(i); // leaving the row stores the item before
            form->b_Modifica->click();
            EXPECT_TRUE(type("VALOR", rows[i].updated)) << rows[i].updated;
        }
        form->B_Grava->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    expected.clear();
    for (const Row& r : rows)
        expected << r.updatedCents;
    EXPECT_EQ(stored(), expected);
}

// Another session reconciles (or removes) the statement while the form shows it: whatever
// the user stores next writes nothing, says so and shows the statement as it is now.
TEST_P(EntryForm, AStatementChangedBehindTheFormIsNeverOverwritten) {
    const QString changed = "O extrato foi alterado ou excluído por outro usuário. Nada desta "
                            "alteração foi gravado; o extrato foi lido novamente.";
    // `behind` is what the other session does while the form is open and `act` is what the user
    // then tries. The two flags say whether the form stays, and whether it comes back locked.
    struct Case {
        const char* name;
        std::function<void(OtherSession&)> behind;
        std::function<void()> act;
        bool stillOpen;   // the statement is still listed: the form stays, read again
        bool itemsLocked; // as now stored: reconciled
    };
    const auto changeAmount = [this] {
        form->b_Modifica->click();
        EXPECT_TRUE(type("VALOR", 77));
        form->B_Grava->click();
    };
    // No save follows: deleting writes at once, so the refusal has to come from the click itself.
    const auto deleteItem = [this] {
        form->b_Exclui->click();
    };
    const auto addItem = [this] {
        form->b_Adiciona->click();
        type("CODIGO_HISTORICO_BANCARIO", 4);
        type("VALOR", 5);
        form->B_Grava->click();
    };
    const Case cases[] = {
        {"reconciled, amount changed", [](OtherSession& o) { o.reconcile(1); }, changeAmount, true,
         true},
        {"reconciled, item deleted", [](OtherSession& o) { o.reconcile(1); }, deleteItem, true,
         true},
        {"reconciled, item added", [](OtherSession& o) { o.reconcile(1); }, addItem, true, true},
        {"divergent, amount changed", [](OtherSession& o) { o.reconcile(1, "D"); }, changeAmount,
         true, false},
        {"removed, amount changed", [](OtherSession& o) { o.remove(1); }, changeAmount, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the statement reconciled, divergent or removed, so it is rebuilt
        // from nothing. Items go first because they refer to the header.
        env.exec("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM");
        env.exec("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = 1");
        env.exec("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
                 "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM) VALUES (1, 1, "
                 "'2026-12-01', 'A', 'M')");
        env.addItem(11, 1, 1, "TAR", "3101", "1");
        env.context->openOn(1);
        OtherSession other(*env.tdb);
        // The user column may be NULL, and a NULL would blank the whole text, hence COALESCE. An
        // untouched open statement reads "A|-".
        const QString header = "SELECT SITUACAO || '|' || COALESCE(USUARIO_CONCILIACAO, '-') FROM "
                               "KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = 1";
        UiScript script;
        script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
            c.behind(other);
            // Taken after the other session wrote and before the form acts. If it is unchanged
            // afterwards, the form added nothing to the header.
            const QVariant before = env.scalar(header);
            script.message(changed, Answer::Ok, MessageKind::Warning);
            c.act();
            EXPECT_TRUE(script.finished());
            EXPECT_EQ(env.scalar(header), before);
            // A removed statement has taken its item with it. In the other cases one item must
            // remain, so neither the deletion nor the new item got through, and its amount is
            // still 10.5 and not 77.
            EXPECT_EQ(items(1), c.stillOpen ? 1 : 0);
            if (c.stillOpen) {
                EXPECT_DOUBLE_EQ(
                    env.scalar("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM").toDouble(),
                    10.5);
            }
            EXPECT_EQ(d.isVisible(), c.stillOpen);
            if (!c.stillOpen)
                return;
            // The form shows the statement as stored now.
            EXPECT_EQ(form->DBRadioGroup1->value().toString(), before.toString().left(1));
            EXPECT_EQ(item().recordCount(), 1);
            EXPECT_EQ(item().state(), db::DataSetState::Browse);
            // Only situation C locks the items. A divergent statement comes back with its buttons
            // enabled, and the next change is carried through below.
            EXPECT_EQ(form->b_Adiciona->isEnabled(), !c.itemsLocked);
            EXPECT_EQ(form->b_Exclui->isEnabled(), !c.itemsLocked);
            if (!c.itemsLocked) {
                // Still open for changes: the next one is stored.
                form->b_Modifica->click();
                EXPECT_TRUE(type("VALOR", 88));
                form->B_Grava->click();
                EXPECT_FALSE(d.isVisible());
                EXPECT_DOUBLE_EQ(
                    env.scalar("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM").toDouble(),
                    88.0);
                return;
            }
            form->B_Sair->click();
            EXPECT_FALSE(d.isVisible());
        });
        form->AlteraRegistro(env.context->main);
        EXPECT_TRUE(script.finished());
        // Nothing the form did wrote the reconciliation columns.
        if (c.stillOpen) {
            // Makes sure the other session's mark is still in place: "A|-" would mean that it was
            // never made or that the form wrote over it.
            EXPECT_NE(env.scalar(header).toString(), "A|-");
        }
    }
    expectNoErrors();
}

// The item is stored when the user moves to another row; a statement reconciled meanwhile
// refuses it there too, and the grid goes on with the statement as stored.
TEST_P(EntryForm, LeavingTheRowOfAStatementReconciledBehindStoresNothing) {
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    env.addItem(12, 1, 4, "DEB");
    env.context->openOn(1);
    OtherSession other(*env.tdb);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        item().moveTo(0);
        form->b_Modifica->click();
        EXPECT_TRUE(type("VALOR", 77));
        // The row is already in edit with 77 typed, so the form read the statement while it was
        // still open and learns of the change only when it stores.
        other.reconcile(1);
        script.message("O extrato foi alterado ou excluído por outro usuário. Nada desta "
                       "alteração foi gravado; o extrato foi lido novamente.",
                       Answer::Ok, MessageKind::Warning);
        // Moving to the second row makes the grid post the first one. No button is involved, so
        // the check has to sit in the storing of the item itself.
        grid()->setCurrentIndex(grid()->model()->index(1, grid()->columnOfField("VALOR")));
        // Lets queued events run before the checks, so work the form put off until after the row
        // change is done as well.
        QApplication::processEvents();
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(item().recordCount(), 2);
        EXPECT_EQ(item().state(), db::DataSetState::Browse);
        EXPECT_DOUBLE_EQ(item().fieldByName("VALOR").asFloat(), 10.5);
        EXPECT_FALSE(form->b_Adiciona->isEnabled());
        form->B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->AlteraRegistro(env.context->main);
    EXPECT_TRUE(script.finished());
    // Two untouched items of 10.50 make 21.00; had the 77 been stored, the sum would be 87.50.
    EXPECT_DOUBLE_EQ(
        env.scalar("SELECT SUM(VALOR) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM").toDouble(), 21.0);
    expectNoErrors();
}

// What is typed is handed over before any button acts on it: the date of a new statement
// reaches its insert when "+" is the first thing clicked after typing it.
TEST_P(EntryForm, TheDateTypedIsTheDateStored) {
    env.context->main.open();
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        ASSERT_FALSE(form->DBDateEdit1->isReadOnly());
        form->DBDateEdit1->setFocus();
        form->DBDateEdit1->setDate(QDate(2026, 12, 15)); // typed, the focus still in the date
        // The new record starts with 2026-12-10 from the onNewRecord hook, and the click stores
        // the header at once. If the date edit did not hand over its value first, the table would
        // hold the 10th instead of the 15th.
        form->b_Adiciona->click();
        EXPECT_TRUE(form->DBDateEdit1->isReadOnly());
        type("CODIGO_HISTORICO_BANCARIO", 4);
        type("VALOR", 5);
        form->B_Grava->click();
    });
    form->NovoRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(env.scalar("SELECT DATA_MOVIMENTO FROM KORVA_FIN.EXTRATO_BANCARIO WHERE "
                         "ID_EXTRATO_BANCARIO = 4")
                  .toDate(),
              QDate(2026, 12, 15));
}

// An item the database refuses is not left looking stored, nor carried along by the next
// item: the other items are still changed and stored.
TEST_P(EntryForm, ARefusedItemBlocksNoOtherItem) {
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    env.addItem(12, 1, 3, "CRE");
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        // The second row is item 12, an undefined credit, the kind of item that takes a customer.
        item().moveTo(1);
        form->b_Modifica->click();
        EXPECT_TRUE(type("CODIGO_CLIENTE", 999)); // no such customer; the cell not yet left
        // Only customer 1 is seeded, so the database turns the item down. The form's own checks
        // let 999 pass, and the failure arrives as an exception in `errors`, not as a scripted
        // message.
        form->B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(errors.size(), 1);
        // Shown as not stored: still being changed, with what was typed.
        EXPECT_EQ(item().state(), db::DataSetState::Edit);
        EXPECT_EQ(item().fieldByName("CODIGO_CLIENTE").asInteger(), 999);
        // The refused row must not stay among the pending updates, or the next save would try it
        // again and fail along with the other item.
        EXPECT_FALSE(item().updatesPending());
        // The user gives it up and changes the other item.
        discard();
        item().moveTo(0);
        form->b_Modifica->click();
        EXPECT_TRUE(type("VALOR", 42));
        form->B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->AlteraRegistro(env.context->main);
    // Still the one error from the first save, so the second went through cleanly. This is why the
    // test does not end with expectNoErrors().
    EXPECT_EQ(errors.size(), 1);
    EXPECT_DOUBLE_EQ(env.scalar("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                                "ID_EXTRATO_BANCARIO_ITEM = 11")
                         .toDouble(),
                     42.0);
    EXPECT_TRUE(env.scalar("SELECT CODIGO_CLIENTE FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                           "ID_EXTRATO_BANCARIO_ITEM = 12")
                    .isNull());
}

// Leaving with an item changed and not stored asks the template's question: Yes stores it, No
// gives it up, Cancel keeps the form; "&Sair" and the window's close button alike.
TEST_P(EntryForm, LeavingWithAnUnstoredItemAsksFirst) {
    const QString question = "Dados alterados. Deseja gravar o registro?";
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    const QString valor =
        "SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE ID_EXTRATO_BANCARIO_ITEM = 11";
    // The amount the table should hold after each round. With B_Sair, 1010.5 is typed: Cancel and
    // No leave 10.5, Yes stores 1010.5. With close(), 2010.5 is typed and the last Yes stores it.
    double expected = 10.5;
    for (const bool button : {true, false})
        for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(button ? "Sair " : "close ") +
                         std::to_string(static_cast<int>(answer)));
            env.context->openOn(1);
            const double typed = expected + 1000;
            UiScript script;
            script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
                form->b_Modifica->click();
                EXPECT_TRUE(type("VALOR", typed)); // the row still in edit
                script.message(question, answer);
                // close() returns a bool and click() nothing; the cast gives both branches of the
                // conditional the same type.
                button ? form->B_Sair->click() : (void)form->close();
                EXPECT_EQ(d.isVisible(), answer == Answer::Cancel);
                // After Cancel the dialog is still open with the row in edit and the typed amount
                // intact. A second attempt, answered with No, is needed to end the callback with
                // the form closed.
                if (answer == Answer::Cancel) {
                    EXPECT_EQ(item().state(), db::DataSetState::Edit);
                    EXPECT_DOUBLE_EQ(item().fieldByName("VALOR").asFloat(), typed);
                    script.message(question, Answer::No);
                    form->B_Sair->click();
                    EXPECT_FALSE(d.isVisible());
                }
            });
            form->AlteraRegistro(env.context->main);
            if (answer == Answer::Yes)
                expected = typed;
            EXPECT_DOUBLE_EQ(env.scalar(valor).toDouble(), expected);
        }
    // Nothing changed: no question.
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        // The row enters edit but no value differs from the stored one, so leaving counts as
        // unchanged and no message is queued.
        form->b_Modifica->click();
        form->B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
}

// Amounts up to the column's limit on both engines: 13 integer digits and 2 decimals, refused
// in the cell beyond it, shown and summed whole.
TEST_P(EntryForm, AmountsToTheLimitOfTheColumn) {
    const QString limit = "Valor acima do limite: no máximo 13 dígitos inteiros e 2 decimais "
                          "(até 9.999.999.999.999,99).";
    struct Amount {
        QVariant typed;
        bool accepted;
        qint64 storedCents;
    };
    // The first amount is the largest that fits. Fourteen or more integer digits are refused, and
    // so is a number passed as a double. A third decimal is rounded, not refused:
    // 1234567890123,455 becomes 123456789012346 cents.
    const Amount amounts[] = {
        {QString("9999999999999,99"), true, 999999999999999},
        {QString("12345678901234,56"), false, 0},
        {QString("1234567890123456,78"), false, 0},
        {1e20, false, 0},
        {QString("1234567890123,455"), true, 123456789012346},
    };
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        // The amount column must be wide enough for the largest amount with its separators,
        // measured in the grid's own font.
        const int width = grid()->columnWidth(grid()->columnOfField("VALOR"));
        EXPECT_GE(width,
                  grid()->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999.999,99")));
        for (const Amount& a : amounts) {
            SCOPED_TRACE(a.typed.toString().toStdString());
            form->b_Adiciona->click();
            type("CODIGO_HISTORICO_BANCARIO", 4);
            if (!a.accepted)
                script.message(limit, Answer::Ok, MessageKind::Error);
            EXPECT_EQ(type("VALOR", a.typed), a.accepted);
            if (!a.accepted) {
                // The refused amount leaves the cell empty and the row still in insert, so the row
                // is dropped before the next amount gets one of its own.
                EXPECT_TRUE(item().fieldByName("VALOR").isNull());
                discard();
                continue;
            }
            // Appending another row stores the current one. The blank row this creates is not
            // wanted, and discard() removes it again.
            form->b_Adiciona->click(); // stores it
            discard();
        }
        form->B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    db::Query q(env.db());
    q.sql().setText("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                    "ID_EXTRATO_BANCARIO = 1 ORDER BY ID_EXTRATO_BANCARIO_ITEM");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    // Compared as whole cents, since at this size a comparison of doubles could hide a lost cent.
    EXPECT_EQ(q.field(0).asMoney().cents(), 999999999999999);
    q.next();
    EXPECT_EQ(q.field(0).asMoney().cents(), 123456789012346);
    // The same pattern for positive and negative amounts, with grouping and two decimals. The
    // expected text checks that no digit is lost on the way to the display.
    q.field(0).setDisplayFormat(",0.00;-,0.00");
    EXPECT_EQ(q.field(0).displayText(), "1.234.567.890.123,46");
}

// The first keys typed into a stored statement go to its items, not to its fixed date.
TEST_P(EntryForm, AStoredStatementOpensOnItsItems) {
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        EXPECT_TRUE(form->DBDateEdit1->isReadOnly());
        EXPECT_TRUE(grid()->hasFocus());
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    env.context->main.open();
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        EXPECT_TRUE(form->DBDateEdit1->hasFocus());
        // Nothing was typed, but the new statement itself is an open record, so leaving asks. No
        // gives it up.
        script.message("Dados alterados. Deseja gravar o registro?", Answer::No);
        form->B_Sair->click();
    });
    form->NovoRegistro(env.context->main);
    expectNoErrors();
}

// For the accountant: the day's item count and debit and credit totals beside the grid, summed
// exactly also beyond 10^13, and a window that shows every item column.
TEST_P(EntryForm, TheDaysTotalsStandBesideTheGrid) {
    env.addItem(11, 1, 1, "TAR", "3101", "1"); // a debit of 10,50
    env.addItem(12, 1, 3, "CRE");              // a credit of 10,50
    // Written by SQL so that the first showing already has to total an amount at the column's
    // limit. Item 11 is the debit, and its kind TAR is seeded with type 'D'.
    env.exec("UPDATE KORVA_FIN.EXTRATO_BANCARIO_ITEM SET VALOR = 9999999999999.99 WHERE "
             "ID_EXTRATO_BANCARIO_ITEM = 11");
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        EXPECT_EQ(form->Lbl_Lancamentos->text(), "2");
        EXPECT_EQ(form->Lbl_TotalDebito->text(), "9.999.999.999.999,99");
        EXPECT_EQ(form->Lbl_TotalCredito->text(), "10,50");
        form->b_Adiciona->click();
        // The move to the amount column in the next call fills in the kind, so the item counts as
        // a debit by the time its amount is entered.
        type("CODIGO_HISTORICO_BANCARIO", 2); // a debit kind
        type("VALOR", "9999999999999,99");
        EXPECT_EQ(form->Lbl_Lancamentos->text(), "3");
        // Twice 9999999999999.99 is 19999999999999.98. The new item is not stored yet, so the
        // totals follow the rows in the grid and not those in the table, and the sum may exceed
        // what a single amount can hold.
        EXPECT_EQ(form->Lbl_TotalDebito->text(), "19.999.999.999.999,98");
        // Adds up the widths of the visible columns. The dialog must be at least that wide, or as
        // wide as the usable part of the screen if that is less.
        int columns = 0;
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            if (!grid()->isColumnHidden(c))
                columns += grid()->columnWidth(c);
        // As far as the screen allows.
        EXPECT_GE(d.width(), std::min(columns, d.screen()->availableGeometry().width()));
        form->B_Grava->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(items(1), 3);
}

// Runs every test above once for each engine that testEngines() returns, and adds the engine's
// name to the test name so a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Engines, EntryForm, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
