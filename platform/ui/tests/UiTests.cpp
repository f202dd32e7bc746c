/*
 * Tests the shared UI layer: error guarding, message boxes, the UiScript helper, the data grid,
 * the data-bound controls and keyboard navigation. The widget tests run on a real table of three
 * rows, once for each database engine on offer, and check that query and widget follow each other
 * both ways. Handlers, hooks and the language are settings that outlast a test, so a test that
 * changes one puts it back. Boxes and dialogs are answered by a script or a hook, since a real one
 * would wait for a user.
 */
#include "platform/core/Abort.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "platform/ui/testing/UiScript.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace korva;
using namespace korva::ui;
using korva::ui::testing::UiScript;

namespace {

TEST(Guard, AbortIsSilentAndOtherErrorsReachTheInstalledHandler) {
    QString seen;
    setApplicationErrorHandler([&](QObject*, std::exception_ptr e) { seen = exceptionText(e); });
    // False means that the action did not run to its end, even for the silent Abort; only an
    // action that throws nothing gives true.
    EXPECT_FALSE(runGuarded(nullptr, [] { throw Abort(); }));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(runGuarded(nullptr, [] { throw std::runtime_error("ORA-00001 chave"); }));
    EXPECT_EQ(seen, "ORA-00001 chave");
    EXPECT_TRUE(runGuarded(nullptr, [] {}));

    // A handler that fails itself still keeps the error out of the event loop.
    setApplicationErrorHandler([](QObject*, std::exception_ptr) { throw std::logic_error("x"); });
    EXPECT_NO_THROW(runGuarded(nullptr, [] { throw std::runtime_error("y"); }));
    // The next test relies on no handler being installed.
    setApplicationErrorHandler({});
}

TEST(Guard, WithoutHandlerTheErrorShowsAsErrorBox) {
    UiScript script;
    // Naming the kind makes the script fail if the text comes up as anything but an error box.
    script.message("falhou", Answer::Ok, MessageKind::Error);
    QPushButton button;
    // The binding has to catch the exception, because one thrown from a slot must not travel
    // through Qt's signal code.
    bindEvent(&button, &QPushButton::clicked, &button,
              [](bool) { throw std::runtime_error("falhou"); });
    button.click();
    EXPECT_TRUE(script.finished());
}

TEST(Messages, CaptionsFollowTheLanguage) {
    struct Case {
        Language language;
        QString yes, no, cancel, error, information;
    };
    const Case cases[] = {
        {Language::Portuguese, "&Sim", "&Não", "Cancela", "Erro", "Informação"},
        {Language::Spanish, "&Si", "&No", "Cancela", "Error", "Informacíon"},
    };
    for (const Case& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(buttonCaption(Answer::Yes), c.yes);
        EXPECT_EQ(buttonCaption(Answer::No), c.no);
        EXPECT_EQ(buttonCaption(Answer::Cancel), c.cancel);
        EXPECT_EQ(messageCaption(MessageKind::Error), c.error);
        EXPECT_EQ(messageCaption(MessageKind::Information), c.information);
    }
    // Goes back to Portuguese before the remaining captions are checked, and leaves it set for
    // later tests that expect Portuguese titles.
    setLanguage(Language::Portuguese);
    EXPECT_EQ(messageCaption(MessageKind::Confirmation), "Confirmação");
    EXPECT_EQ(messageCaption(MessageKind::Warning), "Advertência");
    EXPECT_EQ(buttonCaption(Answer::Abort), "&Aborta");
}

// A box with a title of its own shows that title, and only while it is shown.
TEST(Messages, AnOwnTitleHoldsForItsBoxOnly) {
    QStringList titles;
    const MessageHook previous =
        setMessageHook([&](MessageKind kind, const QString&, MessageButtons) {
            titles << shownMessageCaption(kind);
            return Answer::Ok;
        });
    showMessage(MessageKind::Warning, "Sem registro", MessageButtons::Ok, ".:: Advertência ::.");
    // The second box passes no title, so the warning's usual one must come back; a title left over
    // from the first box would show up here.
    showWarning("Outro");
    // The hook holds a reference to the local list, so it must be gone before the function
    // returns.
    setMessageHook(previous);
    EXPECT_EQ(titles, QStringList({".:: Advertência ::.", "Advertência"}));
}

TEST(UiScript, AnswersInOrderAndRunsActionsInsideModals) {
    // The steps are used up in the order shown: the first question gets Yes, execModal() takes the
    // "Dlg" step, and the question asked inside it takes the third. done(5) then becomes the
    // result of execModal().
    UiScript script;
    script.message("Deseja excluir registro?", Answer::Yes)
        .modal("Dlg",
               [](QDialog& d) {
                   EXPECT_TRUE(d.isVisible());
                   EXPECT_EQ(askYesNoCancel("Dentro?"), Answer::Cancel);
                   d.done(5);
               })
        .message("Dentro?", Answer::Cancel);
    EXPECT_EQ(askYesNo("Deseja excluir registro?"), Answer::Yes);
    QDialog dlg;
    dlg.setObjectName("Dlg");
    // The nested message is answered from the same script, in order.
    EXPECT_EQ(execModal(dlg), 5);
    EXPECT_TRUE(script.finished());
}

TEST(UiScript, FailsOnWhatItDidNotExpect) {
    // The macro wants exactly one non-fatal failure containing the given text. Each script lives
    // inside its block so that its destructor, which reports unused steps, also runs within the
    // macro.
    EXPECT_NONFATAL_FAILURE(
        {
            UiScript script;
            showInformation("surpresa");
        },
        "unexpected message: surpresa");
    EXPECT_NONFATAL_FAILURE(
        {
            UiScript script;
            QDialog d;
            d.setObjectName("Outro");
            execModal(d);
        },
        "unexpected modal window");
    EXPECT_NONFATAL_FAILURE(
        {
            UiScript script;
            script.modal("Aberto", [](QDialog&) {});
            QDialog d;
            d.setObjectName("Aberto");
            execModal(d);
        },
        "left open");
    EXPECT_NONFATAL_FAILURE(
        {
            UiScript script;
            script.message("nunca");
        },
        "never came");
}

// Opens a query on a fresh table for each test. The rows come in ID order, so row 0 is Ana, 1 is
// Bruno and 2 is Carla. The fields count from 0 as ID, NOME, VALOR, TIPO, DIA, and the tests use
// those numbers with valueAt().
class Widgets : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<korva::testing::TestDatabase>(GetParam());
        db().execSql("CREATE TABLE T_GRADE (ID integer, NOME varchar(40), VALOR numeric(15,2), "
                     "TIPO varchar(1), DIA date)");
        db().execSql("INSERT INTO T_GRADE VALUES (1, 'Ana', 10.5, 'D', NULL)");
        db().execSql("INSERT INTO T_GRADE VALUES (2, 'Bruno', 1234.5, 'C', NULL)");
        db().execSql("INSERT INTO T_GRADE VALUES (3, 'Carla', 0, 'D', NULL)");
        q = std::make_unique<db::Query>(db());
        q->sql().add("SELECT ID, NOME, VALOR, TIPO, DIA FROM T_GRADE ORDER BY ID");
        q->setCachedUpdates(true);
        q->open();
    }
    db::Database& db() { return tdb->db(); }
    // Declared before the query so that it is destroyed after it: the query works on this
    // database.
    std::unique_ptr<korva::testing::TestDatabase> tdb;
    std::unique_ptr<db::Query> q;
};

TEST_P(Widgets, GridColumnsFollowTheirSettingsAndTheCursor) {
    DataGrid grid;
    grid.setQuery(q.get());
    // These settings number the grid's columns anew: NOME is 0, VALOR 1 and TIPO 2, unlike their
    // places in the query.
    grid.setColumns({{"NOME", "Nome", 120, false, {}, true},
                     {"VALOR", "Valor", 80, true, "###,###,##0.00", false},
                     {"TIPO", "Tipo", 30, false, {}, false}});
    grid.resize(400, 200);
    grid.show();
    ASSERT_EQ(grid.model()->columnCount(), 3);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(grid.columnWidth(0), 120);
    // Row 1 holds 1234.5, which the mask turns into two decimals with a point for thousands and a
    // comma for the fraction.
    EXPECT_EQ(grid.model()->index(1, 1).data().toString(), "1.234,50");
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable);
    grid.setReadOnly(true);
    // NOME was editable a moment ago, so this shows that the grid's own setting overrides the
    // column's.
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);

    // Cursor both ways.
    q->moveTo(2);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    // First the query moved and the grid followed; now the grid moves and the query must land on
    // Bruno.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_EQ(q->recNo(), 1);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Bruno");

    // Enter's column move wraps from the last column to the first.
    QSignalSpy focused(&grid, &DataGrid::focusedColumnChanged);
    grid.setSelectedColumn(1);
    grid.selectNextColumn();
    EXPECT_EQ(grid.selectedColumn(), 2);
    grid.selectNextColumn();
    EXPECT_EQ(grid.selectedColumn(), 0);
    // One signal for each change of column: to 1, to 2, and round to 0.
    EXPECT_EQ(focused.count(), 3);

    QSignalSpy titles(&grid, &DataGrid::titleClicked);
    // Raises the header's signal directly in place of a mouse click. The grid must pass on the
    // field name "VALOR", not the title "Valor".
    emit grid.horizontalHeader()->sectionClicked(1);
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), "VALOR");

    QSignalSpy lookups(&grid, &DataGrid::lookupButtonClicked);
    const QRect cell = grid.visualRect(grid.model()->index(0, 0));
    // The lookup button sits at the right end of the cell, so a click 4 pixels from that edge hits
    // it. The later click near the left edge must leave the count at 1.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - 4, cell.center().y()));
    ASSERT_EQ(lookups.count(), 1);
    EXPECT_EQ(lookups.at(0).at(0).toString(), "NOME");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 4, cell.center().y()));
    EXPECT_EQ(lookups.count(), 1);
}

// No read-only cell takes a value written through the view, whether its column, its row or
// the whole grid is read-only.
TEST_P(Widgets, ReadOnlyCellsRefuseValuesWrittenThroughTheView) {
    DataGrid grid;
    grid.setQuery(q.get());
    grid.setColumns({{"NOME", "Nome"}, {"VALOR", "Valor", 80, true}});
    auto cell = [&](int row, int column) {
        return grid.model()->index(row, column);
    };
    // Here the column forbids the write; further down the row does, through the callback, and then
    // the whole grid.
    EXPECT_FALSE(grid.model()->setData(cell(0, 1), 99));
    grid.cellReadOnly = [](int row, const QString&) {
        return row == 1;
    };
    EXPECT_FALSE(grid.model()->setData(cell(1, 0), "Beto"));
    // The one write that should succeed, which shows that the refusals are not simply a grid that
    // takes nothing.
    EXPECT_TRUE(grid.model()->setData(cell(0, 0), "Ana Maria"));
    grid.setReadOnly(true);
    EXPECT_FALSE(grid.model()->setData(cell(2, 0), "Carol"));
    EXPECT_EQ(cell(0, 0).data().toString(), "Ana Maria");
    // VALOR is column 1 of this grid but field 2 of the query. It still holds 10.5, so the refused
    // 99 left no trace.
    EXPECT_EQ(q->valueAt(0, 2).toDouble(), 10.5);
    EXPECT_EQ(cell(1, 0).data().toString(), "Bruno");
    EXPECT_EQ(cell(2, 0).data().toString(), "Carla");
}

TEST_P(Widgets, GridCellColoursComeFromTheCallback) {
    DataGrid grid;
    grid.setQuery(q.get());
    grid.cellColours = [this](int row, const QString& field, bool) -> std::optional<CellColours> {
        // No columns are set in this test, so the grid shows the query's fields and TIPO is column
        // 3. Row 0 has "D" and gets red text on yellow; row 1 has "C" and gets no colours.
        if (field == "TIPO" && q->valueAt(row, 3).toString() == "D")
            return CellColours{Qt::yellow, Qt::red};
        return std::nullopt;
    };
    EXPECT_EQ(grid.model()->index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(grid.model()->index(1, 3).data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(grid.model()->index(0, 1).data(Qt::BackgroundRole).isValid());
}

TEST_P(Widgets, DataControlsShowAndWriteTheCurrentRecord) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* nome = new DbEdit;
    auto* tipo = new DbRadioGroup;
    auto* dia = new DbDateEdit;
    auto* lookup = new DbLookupCombo;
    layout->addWidget(nome);
    layout->addWidget(tipo);
    layout->addWidget(dia);
    layout->addWidget(lookup);
    nome->bind(q.get(), "NOME");
    // The captions pair with the stored values by position, so a "D" in the record selects index 0
    // and a "C" index 1.
    tipo->setItems({"Débito", "Crédito"}, {"D", "C"});
    tipo->bind(q.get(), "TIPO");
    dia->bind(q.get(), "DIA");
    db::Query names(db());
    names.sql().add("SELECT ID, NOME FROM T_GRADE ORDER BY NOME");
    // The combo is bound to the ID but shows the NOME found for it, so record 1 reads "Ana".
    lookup->setLookup(&names, "ID", "NOME");
    lookup->bind(q.get(), "ID");
    form.show();

    EXPECT_EQ(nome->text(), "Ana");
    EXPECT_EQ(tipo->itemIndex(), 0);
    // DIA is NULL in every row, which the date control must show as no date.
    EXPECT_FALSE(dia->dateValue().isValid());
    EXPECT_EQ(lookup->currentText(), "Ana");
    q->next();
    EXPECT_EQ(nome->text(), "Bruno");
    EXPECT_EQ(tipo->itemIndex(), 1);
    EXPECT_EQ(lookup->currentText(), "Bruno");

    nome->setFocus();
    QTest::keyClicks(nome, "x");
    EXPECT_EQ(q->state(), db::DataSetState::Browse); // written when the control is left
    // commit() writes what leaving the control would write; until then the typed "x" is in the
    // control alone.
    nome->commit();
    EXPECT_EQ(q->state(), db::DataSetState::Edit);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Brunox");
    tipo->findChildren<QRadioButton*>().at(0)->click();
    EXPECT_EQ(q->fieldByName("TIPO").asString(), "D");
    dia->setDate(QDate(2024, 1, 31));
    // Setting the date from code is not the end of an edit by the user, so the signal that marks
    // it is raised by hand.
    emit dia->editingFinished();
    EXPECT_EQ(q->fieldByName("DIA").asDate(), QDate(2024, 1, 31));
    // Cancelling drops the edits to the record, and the bound control must go back from "Brunox"
    // to "Bruno".
    q->cancel();
    EXPECT_EQ(nome->text(), "Bruno");
}

TEST_P(Widgets, EnterMovesOnButGridsAndMemosKeepTheirRule) {
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new QLineEdit;
    auto* memo = new QPlainTextEdit;
    auto* grid = new DataGrid;
    auto* last = new QLineEdit;
    // The casts give the four pointers one common type, which the braced list needs.
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(memo),
                       static_cast<QWidget*>(grid), static_cast<QWidget*>(last)})
        layout->addWidget(w);
    grid->setQuery(q.get());
    new EnterNavigation(&form);
    form.show();
    // QApplication::focusWidget() reports nothing unless a window is active, so the focus checks
    // depend on this.
    QApplication::setActiveWindow(&form);

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    // A memo keeps Enter for itself as a line break, so the focus stays.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), "\n");

    grid->setFocus();
    // Starts on the last column, so Enter must wrap to column 0 and stay in the grid instead of
    // going on to the next control.
    grid->setSelectedColumn(q->fieldCount() - 1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->selectedColumn(), 0);

    // Enter in an open cell editor moves one column, not one for the key and one more for the
    // editor it closed.
    grid->setSelectedColumn(1);
    grid->edit(grid->currentIndex());
    QWidget* editor = QApplication::focusWidget();
    // Stops here if no editor opened, since the keys below would then go to the grid itself.
    ASSERT_NE(editor, grid);
    // The typed letter replaces the whole text of the cell, so NOME ends as "x" and not as "Anax".
    QTest::keyClick(editor, Qt::Key_X);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the closing of the editor finish, so that a second column move caused by it would show
    // in the check.
    QApplication::processEvents();
    EXPECT_EQ(grid->selectedColumn(), 2);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "x");
    q->cancel();
}

// Tab leaves a date edit for the next control, as it leaves every other one; it does not walk
// the day, month and year.
TEST_P(Widgets, TabLeavesADateEdit) {
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    auto* date = new DbDateEdit;
    auto* next = new QLineEdit;
    layout->addWidget(date);
    layout->addWidget(next);
    form.show();
    QApplication::setActiveWindow(&form);
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    // Shift+Tab must come back the same way, into the date edit as a whole.
    QTest::keyClick(next, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), date);
}

// Runs each Widgets test once for each engine that testEngines() lists, with the engine's name as
// the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Widgets, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
