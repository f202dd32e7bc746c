/*
 * Drives the list, detail, consult and option dialog templates through real widgets with clicks,
 * keys and modal dialogs; the tests that need a database run once for each engine. The small
 * derived forms supply what a template leaves open, such as a query, a grid, an edit or an
 * OnCommit callback. In the detail tests the form edits a shared query with cached updates, and
 * the tests then read the table itself to see what was really stored. A modal form blocks its
 * caller, so the steps inside it are queued in a UiScript before the call that shows it.
 */
#include "framework/TF_Consult_Form5.h"
#include "framework/TF_DetailGrid5.h"
#include "framework/TF_EntryGrid5.h"
#include "framework/TF_Single_Form5.h"
#include "framework/TFilter5.h"
#include "framework/tests/FrameworkFixture.h"
#include "library/SharedRoutines.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>

using namespace korva;
using namespace korva::framework;
using korva::framework::test::FormTest;
using korva::ui::Answer;
using korva::ui::testing::UiScript;

namespace {

// A list form as derived forms build it: the main query with its markers and a grid.
class PessoaList : public TF_EntryGrid5 {
public:
    explicit PessoaList(db::Database& db) : TF_EntryGrid5(db) {
        // Each part stands on its own line because a title click replaces the line after the sort
        // marker; that keeps the statement at four lines however often the user sorts.
        MainTable->sql().setLines({"SELECT ID, NOME, VALOR, DIA FROM T_PESSOA",
                                   "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                   "ORDER BY ID"});
        Grid = new ui::DataGrid(this);
        Grid->setQuery(MainTable);
        clientLayout()->addWidget(Grid);
    }
};

using EntryGrid = FormTest;

TEST_P(EntryGrid, RightsAndAnEmptyListSwitchButtonsAndMenuItems) {
    // A 1 takes a right away: the arguments stand for new, change and delete, in that order. Here
    // only changing is left, and the menu items follow their buttons.
    setRights(1, 0, 1);
    PessoaList form(db());
    form.show();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(form.B_Novo->isEnabled());
    EXPECT_FALSE(form.Novo1->isEnabled());
    EXPECT_FALSE(form.B_Exclui->isEnabled());
    EXPECT_FALSE(form.Exclui1->isEnabled());
    EXPECT_TRUE(form.B_Altera->isEnabled());
    EXPECT_TRUE(form.Altera1->isEnabled());
    EXPECT_TRUE(form.B_Print->isEnabled());
    EXPECT_TRUE(form.B_Pesquisa_Principal->isHidden());
    form.close();

    // The rights now allow new and delete, so it is the empty result that switches delete and
    // print off. New stays on, since it needs no current record. The form was closed first because
    // the states are worked out again when it is shown.
    setRights(0, 1, 0);
    form.MainTable->close();
    form.MainTable->sql().setLines({"SELECT ID, NOME FROM T_PESSOA WHERE 1 = 0"});
    form.show();
    EXPECT_TRUE(form.B_Novo->isEnabled());
    for (QToolButton* b : {form.B_Altera, form.B_Exclui, form.B_Print})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(form.Imprime1->isEnabled());
}

TEST_P(EntryGrid, MenuItemsClickTheirButtons) {
    // The overrides only record the call, which shows that a menu item ends up in the same virtual
    // handler as its button and that a derived form can replace it.
    struct Clicking : PessoaList {
        using PessoaList::PessoaList;
        QStringList clicked;
        void B_NovoClick() override { clicked << "novo"; }
        void B_AlteraClick() override { clicked << "altera"; }
    } form(db());
    form.show();
    form.Novo1->trigger();
    form.Altera1->trigger();
    EXPECT_EQ(form.clicked, (QStringList{"novo", "altera"}));
    EXPECT_EQ(form.Novo1->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(form.Exclui1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

TEST_P(EntryGrid, TitleClicksSortTheMainQuery) {
    PessoaList form(db());
    form.show();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    form.bindTitleSort(form.Grid);
    const int nome = form.Grid->columnOfField("NOME");
    // The second click on the same title must change nothing: the clause is replaced, not added,
    // and the order stays ascending.
    emit form.Grid->titleClicked("NOME", nome);
    emit form.Grid->titleClicked("NOME", nome);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Upper case is used for the comparison because the identifier is written in lower case for
    // PostgreSQL and as given for SQLite.
    EXPECT_EQ(form.MainTable->sql().text().toUpper().count("ORDER BY \"NOME\""), 1);
    EXPECT_EQ(form.MainTable->sql().count(), 4);
    EXPECT_EQ(form.MainTable->fieldByName("NOME").asString(), "Abel");
    // Record numbers count from 0, so after a sort the query stands on its first row, which is
    // Abel in ascending order.
    EXPECT_EQ(form.MainTable->recNo(), 0);

    // The header variant toggles the direction on each click of the same title.
    form.CliqueTituloCxGrid(form.Grid, "NOME");
    EXPECT_EQ(form.MainTable->sql().lines().last().toUpper(), "ORDER BY \"NOME\" ASC");
    form.CliqueTituloCxGrid(form.Grid, "NOME");
    EXPECT_EQ(form.MainTable->sql().lines().last().toUpper(), "ORDER BY \"NOME\" DESC");
    EXPECT_EQ(form.MainTable->fieldByName("NOME").asString(), "Carla d'Ávila");
    // Another title starts again at ASC and does not take over the DESC left by the previous one.
    form.CliqueTituloCxGrid(form.Grid, "ID");
    EXPECT_EQ(form.MainTable->sql().lines().last().toUpper(), "ORDER BY \"ID\" ASC");
}

TEST_P(EntryGrid, EnterMovesOnOnlyWithKeyPreview) {
    PessoaList form(db());
    auto* a = new QLineEdit;
    auto* b = new QLineEdit;
    // Both edits go in at position 0, so the one inserted last, a, ends up on top; the tab order
    // is then set explicitly to match.
    form.clientLayout()->insertWidget(0, b);
    form.clientLayout()->insertWidget(0, a);
    QWidget::setTabOrder(a, b);
    form.show();
    // The application reports a focus widget only for its active window, so without this call the
    // focus checks below would have nothing to read.
    QApplication::setActiveWindow(&form);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a);
    form.setKeyPreview(true);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), b)
        << QApplication::focusWidget()->metaObject()->className() << " "
        << QApplication::focusWidget()->objectName().toStdString();
    form.Grid->setFocus();
    // Column 3 is the last of the four selected fields. Enter has no column to its right to move
    // to and wraps round to column 0.
    form.Grid->setSelectedColumn(3);
    QTest::keyClick(form.Grid, Qt::Key_Return);
    EXPECT_EQ(form.Grid->selectedColumn(), 0);
}

// A detail form with a data-aware edit for the name.
class PessoaDetail : public TF_DetailGrid5 {
public:
    explicit PessoaDetail(db::Database& db) : TF_DetailGrid5(db) {
        setObjectName("F_PessoaDetalhe");
        Edit_Nome = new ui::DbEdit(this);
        Edit_Nome->setObjectName("Edit_Nome");
        clientLayout()->addWidget(Edit_Nome);
        Grid = new ui::DataGrid(this);
        clientLayout()->addWidget(Grid);
        // The template gives this control the focus when the dialog opens, so a user can type the
        // name at once.
        FirstTabField = Edit_Nome;
        // Called with true for a delete and false for a save, while the transaction is still open.
        // An exception thrown from here therefore undoes the record change as well.
        OnCommit = [this](bool deleted) {
            commits << deleted;
        };
    }
    void bindTo(db::Query& q) { Edit_Nome->bind(&q, "NOME"); }
    ui::DbEdit* Edit_Nome;
    ui::DataGrid* Grid;
    QList<bool> commits;
};

TEST_P(EntryGrid, CaptionsFollowTheLanguage) {
    PessoaList form(db());
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/korva_en.qm")));
    QCoreApplication::installTranslator(&english);
    QCoreApplication::processEvents(); // the change of language is a posted event
    EXPECT_EQ(form.B_Sair->text(), "E&xit");
    EXPECT_EQ(form.B_Localiza->text(), "&Find");
    EXPECT_EQ(form.Novo1->text(), "&New");
    // No English entry: the Portuguese text stays.
    EXPECT_EQ(form.B_Pesquisa_Principal->text(), "&Pesquisa");
    // Taking the translator out posts another change of language, so the events have to be
    // processed once more before the captions are back in Portuguese.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.B_Sair->text(), "&Sair");

    PessoaDetail detail(db());
    QTranslator spanish;
    ASSERT_TRUE(spanish.load(QStringLiteral(":/i18n/korva_es.qm")));
    QCoreApplication::installTranslator(&spanish);
    QCoreApplication::processEvents();
    EXPECT_EQ(detail.Adiciona1->text(), "&Añade");
    EXPECT_EQ(detail.B_Grava->text(), "&Grava");
    QCoreApplication::removeTranslator(&spanish);
    QCoreApplication::processEvents();
}

class DetailGrid : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // A skip or a fatal failure in the base SetUp does not stop this one by itself; without
        // the return the lines below would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        main = std::make_unique<db::Query>(db());
        main->sql().setLines({"SELECT ID, NOME, VALOR FROM T_PESSOA ORDER BY ID"});
        // With cached updates an edit stays in memory until it is applied, and the three
        // statements below are what applying it runs. OLD_ID carries the key as it was read, so
        // the row is found even if the key was edited.
        main->setCachedUpdates(true);
        main->setUpdateObject(
            {"INSERT INTO T_PESSOA (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)",
             "UPDATE T_PESSOA SET NOME = :NOME, VALOR = :VALOR WHERE ID = :OLD_ID",
             "DELETE FROM T_PESSOA WHERE ID = :OLD_ID"});
        main->open();
        form = std::make_unique<PessoaDetail>(db());
        form->bindTo(*main);
    }
    // Selecting the old text first makes the typed text replace it. The keys go through the
    // data-aware edit, so they also put the query into its edit state, as a user's typing would.
    void type(const QString& text) {
        form->Edit_Nome->setFocus();
        form->Edit_Nome->selectAll();
        QTest::keyClicks(form->Edit_Nome, text);
    }
    // Declared before the form and so destroyed after it, which keeps the query alive for as long
    // as the form's edit is bound to it.
    std::unique_ptr<db::Query> main;
    std::unique_ptr<PessoaDetail> form;
};

TEST_P(DetailGrid, NewRecordSavedInItsOwnTransaction) {
    // The form has no control for the key, so it is set here as the record is created.
    main->onNewRecord = [](db::Query& q) {
        q.fieldByName("ID").setInteger(9);
    };
    UiScript script;
    script.modal("F_PessoaDetalhe", [&](QDialog&) {
        EXPECT_EQ(QApplication::focusWidget(), form->Edit_Nome);
        type("Zeca");
        form->B_Grava->click();
    });
    form->NovoRegistro(*main);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The save began its own transaction, since none was open, and has to end it as well.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT NOME FROM T_PESSOA WHERE ID = 9").toString(), "Zeca");
    EXPECT_EQ(form->commits, QList<bool>{false});
    EXPECT_FALSE(main->updatesPending());
}

TEST_P(DetailGrid, FailedSaveRollsBackAndKeepsTheRecordInEdit) {
    // Key 1 exists: the insert fails on the database.
    main->onNewRecord = [](db::Query& q) {
        q.fieldByName("ID").setInteger(1);
    };
    UiScript script;
    script.modal("F_PessoaDetalhe", [&](QDialog& d) {
        type("Duplicado");
        form->B_Novo->click(); // save-and-new fails: no new record is started
        // A failure behind a button click is collected in errors and the dialog goes on; when
        // Grava is called directly, as in the transaction test below, the exception reaches the
        // caller.
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(d.isVisible());
        // The typed data must survive the failed save, so the record stays in edit and the user
        // can correct it and try again, although the transaction is already rolled back.
        EXPECT_NE(main->state(), db::DataSetState::Browse);
        EXPECT_EQ(form->Edit_Nome->text(), "Duplicado");
        EXPECT_FALSE(db().inTransaction());
        // Leaving without saving: discard.
        script.message("Dados alterados. Deseja gravar o registro?", Answer::No);
        form->B_Sair->click();
    });
    form->NovoRegistro(*main);
    EXPECT_EQ(allNames(), "Ana|Bruno|Carla d'Ávila|Abel");
    EXPECT_FALSE(main->updatesPending());
    EXPECT_EQ(main->recordCount(), 4);
}

TEST_P(DetailGrid, CloseQuestionCancelKeepsTheFormOpenAndYesSaves) {
    // Positions count from 0, so this is the second row, ID 2, whose name is Bruno.
    main->moveTo(1);
    UiScript script;
    script.modal("F_PessoaDetalhe", [&](QDialog& d) {
        type("Bruna");
        // The answer has to be queued before the close that triggers the question. Cancel stops
        // the close and leaves the record in edit; the second close, answered with Yes, saves and
        // then lets the form go.
        script.message("Dados alterados. Deseja gravar o registro?", Answer::Cancel);
        d.close();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(main->state(), db::DataSetState::Edit);
        script.message("Dados alterados. Deseja gravar o registro?", Answer::Yes);
        d.close();
    });
    form->AlteraRegistro(*main);
    EXPECT_EQ(scalar("SELECT NOME FROM T_PESSOA WHERE ID = 2").toString(), "Bruna");
}

TEST_P(DetailGrid, RestoringTheOldValueAsksNothing) {
    UiScript script;
    script.modal("F_PessoaDetalhe", [&](QDialog& d) {
        type("Outro");
        // Ana is the name the record had when it was opened. The form compares values and not just
        // the fact that something was typed, so with the old name back there is nothing to ask
        // about.
        type("Ana");
        d.close(); // no message expected
    });
    form->AlteraRegistro(*main);
    EXPECT_EQ(main->state(), db::DataSetState::Browse);
}

TEST_P(DetailGrid, DeleteAsksUnlessToldTheAnswer) {
    {
        UiScript script;
        script.message("Deseja excluir registro?", Answer::No);
        form->ExcluiRegistro(*main, true, 0);
    }
    EXPECT_EQ(main->recordCount(), 4);
    // With the second argument false no question is shown and the third argument is taken as the
    // answer: 7 keeps the record and 6 deletes it.
    form->ExcluiRegistro(*main, false, 7);
    EXPECT_EQ(main->recordCount(), 4);
    form->ExcluiRegistro(*main, false, 6);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_PESSOA").toInt(), 3);
    // One entry only: the two refused deletes did not reach OnCommit.
    EXPECT_EQ(form->commits, QList<bool>{true});
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(DetailGrid, FailedDeleteRollsBackAndDiscardsTheCache) {
    // The exception comes after the cached delete was applied, so the count of 4 below proves a
    // rollback, and no pending updates proves that the delete will not be sent again by a later
    // apply.
    form->OnCommit = [](bool) {
        throw std::runtime_error("recusado");
    };
    EXPECT_THROW(form->ExcluiRegistro(*main, false, 6), std::runtime_error);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_PESSOA").toInt(), 4);
    EXPECT_FALSE(main->updatesPending());
}

// Save and delete end only a transaction they began; inside the caller's one a failure undoes
// the form's own work (the cached apply and what OnCommit wrote) and nothing of the caller's.
TEST_P(DetailGrid, SaveAndDeleteLeaveTheCallersTransactionToTheCaller) {
    struct Case {
        bool callerOpen, remove, fail;
    };
    const Case cases[] = {{false, false, false}, {false, false, true}, {false, true, false},
                          {false, true, true},   {true, false, false}, {true, false, true},
                          {true, true, false},   {true, true, true}};
    // Grava takes no query, unlike ExcluiRegistro, and no dialog is shown here that could hand one
    // over, so the form is given its query directly.
    form->MainTable = main.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "caller " << c.callerOpen << " delete " << c.remove << " fail " << c.fail);
        // Stored before any transaction is open, so the row outlives each rollback below. Its key
        // is the highest in the table, which is why last() lands on it after the query is reopened
        // to see it.
        db().execSql("INSERT INTO T_PESSOA (ID, NOME) VALUES (60, 'Alvo')");
        main->close();
        main->open();
        main->last();
        ASSERT_EQ(main->fieldByName("ID").asInteger(), 60);
        if (c.callerOpen) {
            db().startTransaction();
            // Row 61 stands for the caller's own work: it has to be there still after the form
            // fails inside this transaction.
            db().execSql("INSERT INTO T_PESSOA (ID, NOME) VALUES (61, 'Chamador')");
        }
        form->OnCommit = [&](bool) {
            // Row 77 stands for what a form writes in its callback. It shares the fate of the
            // record change: kept on success, gone on failure.
            db().execSql("INSERT INTO T_PESSOA (ID, NOME) VALUES (77, 'Do formulário')");
            if (c.fail)
                throw std::runtime_error("recusado");
        };
        auto run = [&] {
            if (c.remove) {
                form->ExcluiRegistro(*main, false, 6);
            } else {
                main->edit();
                main->fieldByName("NOME").setString("Mudado");
                form->Grava();
            }
        };
        if (c.fail)
            EXPECT_THROW(run(), std::runtime_error);
        else
            run();

        // If the caller had a transaction open it must still be open, whether the form succeeded
        // or failed; if not, none may be left behind.
        EXPECT_EQ(db().inTransaction(), c.callerOpen);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_PESSOA WHERE ID = 61").toInt(),
                  c.callerOpen ? 1 : 0);
        const QString target = scalar("SELECT NOME FROM T_PESSOA WHERE ID = 60").toString();
        // A deleted row yields no value, which reads as an empty text. For example, caller open,
        // delete, no failure: the name is empty here and row 77 exists, then the caller's rollback
        // brings Alvo back and removes 61 and 77.
        EXPECT_EQ(target, c.fail ? "Alvo" : c.remove ? "" : "Mudado");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_PESSOA WHERE ID = 77").toInt(), c.fail ? 0 : 1);
        if (c.callerOpen) {
            // Nothing was committed behind the caller's back.
            db().rollback();
            EXPECT_EQ(scalar("SELECT NOME FROM T_PESSOA WHERE ID = 60").toString(), "Alvo");
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM T_PESSOA WHERE ID IN (61, 77)").toInt(), 0);
        }
        // A failed save can leave its edit in the cache, and rows left in the table would make the
        // next case's insert of key 60 fail, so both are cleared between cases.
        main->cancelUpdates();
        db().execSql("DELETE FROM T_PESSOA WHERE ID IN (60, 61, 77)");
    }
}

TEST_P(DetailGrid, ReadOnlyModeLeavesOnlyExitAndComesBackOnNew) {
    // Taking away only the right to change makes AlteraRegistro show the form read-only.
    setRights(0, 1, 0);
    // More controls than the old table held: none may be lost.
    for (int i = 0; i < 520; ++i)
        new QToolButton(form->clientArea());
    UiScript script;
    script.modal("F_PessoaDetalhe", [&](QDialog& d) {
        EXPECT_FALSE(form->B_Grava->isEnabled());
        EXPECT_FALSE(form->B_Novo->isEnabled());
        EXPECT_FALSE(form->Grava1->isEnabled());
        EXPECT_TRUE(form->B_Sair->isEnabled());
        EXPECT_TRUE(form->Sair1->isEnabled());
        EXPECT_TRUE(form->Grid->isReadOnly());
        for (auto* b : form->clientArea()->findChildren<QToolButton*>())
            EXPECT_FALSE(b->isEnabled());
        type("Mudou");
        d.close(); // no question for a user who may not change records
    });
    form->AlteraRegistro(*main);
    // The saved states outlive the read-only showing: the count is still above 513 after the
    // dialog has closed, and it drops to 0 only when the next showing that allows saving has put
    // them back. The show handler goes and returns along with them.
    EXPECT_GT(form->SavedObjectsCount, 513);
    EXPECT_FALSE(form->showHandlerInstalled());

    setRights(0, 0, 0);
    main->onNewRecord = [](db::Query& q) {
        q.fieldByName("ID").setInteger(7);
    };
    script.modal("F_PessoaDetalhe", [&](QDialog& d) {
        EXPECT_TRUE(form->B_Grava->isEnabled());
        EXPECT_FALSE(form->Grid->isReadOnly());
        for (auto* b : form->clientArea()->findChildren<QToolButton*>())
            EXPECT_TRUE(b->isEnabled());
        // The new record holds its key: leaving asks, and No discards it.
        script.message("Dados alterados. Deseja gravar o registro?", Answer::No);
        d.close();
    });
    form->NovoRegistro(*main);
    EXPECT_EQ(form->SavedObjectsCount, 0);
    EXPECT_TRUE(form->showHandlerInstalled());
    EXPECT_EQ(main->recordCount(), 4);
}

TEST_P(DetailGrid, TitleClickSortsAGridOfTheForm) {
    db::Query items(db());
    items.sql().add("SELECT ID, NOME FROM T_PESSOA");
    items.open();
    // The grid shows its own query and not the form's main one, so the sort has to go to the query
    // of the clicked grid. Its single line has no markers: the first click appends the sort block
    // and the second replaces it.
    form->Grid->setQuery(&items);
    form->CliqueTitulo(form->Grid, "NOME");
    form->CliqueTitulo(form->Grid, "NOME");
    EXPECT_EQ(items.sql().text().toUpper().count("ORDER BY \"NOME\""), 1);
    EXPECT_EQ(items.fieldByName("NOME").asString(), "Abel");
}

// Two read-only showings in a row must not save the switched-off states over the real ones.
TEST_P(DetailGrid, RepeatedReadOnlyShowingsDoNotLeaveSavingOff) {
    setRights(0, 1, 0);
    UiScript script;
    const auto closeIt = [](QDialog& d) {
        d.close();
    };
    // The two scripted showings are used up in order, one for each of the AlteraRegistro calls.
    script.modal("F_PessoaDetalhe", closeIt).modal("F_PessoaDetalhe", closeIt);
    form->AlteraRegistro(*main);
    form->AlteraRegistro(*main);
    EXPECT_FALSE(form->B_Grava->isEnabled());
    main->onNewRecord = [](db::Query& q) {
        q.fieldByName("ID").setInteger(8);
    };
    // The right to change is still missing, but new records are allowed, so NovoRegistro has to
    // bring back the states from before the first read-only showing.
    script.modal("F_PessoaDetalhe", [&](QDialog&) {
        EXPECT_TRUE(form->B_Grava->isEnabled());
        EXPECT_TRUE(form->Grava1->isEnabled());
        EXPECT_FALSE(form->Grid->isReadOnly());
        type("Nova");
        form->B_Grava->click();
    });
    form->NovoRegistro(*main);
    EXPECT_EQ(scalar("SELECT NOME FROM T_PESSOA WHERE ID = 8").toString(), "Nova");
}

TEST_P(DetailGrid, ConsultSwitchesSavingOffForTheShowing) {
    UiScript script;
    script.modal("F_PessoaDetalhe", [&](QDialog& d) {
        EXPECT_FALSE(form->B_Grava->isEnabled());
        EXPECT_FALSE(form->Novo1->isEnabled());
        d.close();
    });
    // Unlike the read-only case above, the consult mode puts the states back before the call
    // returns, so the buttons are on again without another showing.
    form->ConsultaRegistro(*main);
    EXPECT_TRUE(form->B_Grava->isEnabled());
    EXPECT_TRUE(form->Novo1->isEnabled());
}

TEST_P(DetailGrid, EnterInAMemoBreaksTheLine) {
    auto* memo = new QPlainTextEdit(form->clientArea());
    form->clientLayout()->addWidget(memo);
    UiScript script;
    script.modal("F_PessoaDetalhe", [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        form->Edit_Nome->setFocus();
        // Enter moves on here although the test does not switch key preview on, as it had to for
        // the list form. The memo is the exception: it keeps the key and adds a line.
        QTest::keyClick(form->Edit_Nome, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), form->Grid);
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), memo);
        EXPECT_EQ(memo->toPlainText(), "\n");
        d.close();
    });
    form->ConsultaRegistro(*main);
}

using SingleForms = FormTest;

TEST_P(SingleForms, EscRunsTheExitHandlerAndConsultSortsOnce) {
    struct Derived : TF_Consult_Form5 {
        int exits = 0;
        void B_SairClick() override {
            ++exits;
            // The base handler is what closes the window; an override that left it out would count
            // the exit but keep the form open.
            TF_Consult_Form5::B_SairClick();
        }
    } form;
    db::Query q(db());
    q.sql().add("SELECT ID, NOME FROM T_PESSOA");
    q.open();
    auto* grid = new ui::DataGrid;
    grid->setQuery(&q);
    form.clientLayout()->addWidget(grid);
    form.bindTitleSort(grid);
    form.show();
    QApplication::setActiveWindow(&form);
    emit grid->titleClicked("NOME", 1);
    emit grid->titleClicked("NOME", 1);
    EXPECT_EQ(q.sql().text().toUpper().count("ORDER BY \"NOME\""), 1);
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Abel");
    EXPECT_FALSE(form.b_grafico->isVisibleTo(&form));
    EXPECT_EQ(form.B_Sair->toolTip(), "Fechar a janela");
    // The key is sent to the grid, not to the form, and must still reach the exit handler exactly
    // once, so that a derived form's own exit code runs for Esc as well as for the button.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(form.exits, 1);
    EXPECT_FALSE(form.isVisible());
}

// The option dialog template: Enter moves on, also out of a memo; "&Cancela" lets the focused
// control finish its input before the dialog closes; "&OK" accepts.
TEST(OptionDialog, EnterMovesOnAndCancelFinishesTheInputFirst) {
    struct Probe : TFilter5 {
        QWidget* focusedAtClose = nullptr;
        // Notes the focus before the base class closes the dialog, because closing moves the focus
        // and would hide what it was at that moment.
        void reject() override {
            focusedAtClose = QApplication::focusWidget();
            TFilter5::reject();
        }
    } dialog;
    auto* a = new QLineEdit;
    auto* memo = new QPlainTextEdit;
    auto* b = new QLineEdit;
    // No tab order is set, so Enter follows the order in which the controls are added here: a,
    // memo, b.
    for (QWidget* w :
         {static_cast<QWidget*>(a), static_cast<QWidget*>(memo), static_cast<QWidget*>(b)})
        dialog.clientLayout()->addWidget(w);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_TRUE(memo->toPlainText().isEmpty());

    int finished = 0;
    // A line edit sends this signal on Enter or when it loses the focus, but not for setText. The
    // cancel button therefore has to take the focus away from b before it rejects, or the input
    // would be left unfinished.
    QObject::connect(b, &QLineEdit::editingFinished, [&] { ++finished; });
    b->setText("x");
    dialog.SpeedButton1->click();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dialog.focusedAtClose, nullptr);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.SpeedButton1->text(), "&Cancela");

    dialog.show();
    dialog.SpeedButton2->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

// Runs the suite once for each engine the test setup offers; the name function puts the engine
// into the test name, so a failure tells which database it came from.
INSTANTIATE_TEST_SUITE_P(Engines, EntryGrid, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, DetailGrid, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, SingleForms, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
