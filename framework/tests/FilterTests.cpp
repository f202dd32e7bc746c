/*
 * Drives the filter dialog of a list form from end to end, once per database engine: a UiScript
 * step is queued, the filter button is clicked, and the step fills in and closes the dialog while
 * it is open. What the dialog did is then judged from outside, by the rows the main query returns,
 * its SQL lines and the criteria the form has saved. The script has to be set up before the click,
 * because the click does not come back until the dialog is closed. Exceptions raised in the
 * handlers end up in the fixture's error list, which is why the tests look at it before they trust
 * the rows.
 */
#include "framework/FilterSql.h"
#include "framework/TF_EntryGrid5.h"
#include "framework/TF_FiltroGlobal2.h"
#include "framework/tests/FrameworkFixture.h"

#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QToolButton>
#include <QTranslator>

using namespace korva;
using namespace korva::framework;
using korva::framework::test::FormTest;
using korva::ui::testing::UiScript;

namespace {

class Filter : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // A skip or fatal failure in the base class only returns from the base's own SetUp.
        // Without this check the code below would go on and use a database that may never have
        // been made.
        if (IsSkipped() || HasFatalFailure())
            return;
        form = std::make_unique<TF_EntryGrid5>(db());
        form->MainTable->sql().setLines({"SELECT * FROM (SELECT ID, NOME, VALOR, DIA FROM T_PESSOA",
                                         "WHERE VALOR >= :MINIMO) T", "/* Clausula WHERE */",
                                         "/* Clausula ORDER BY */", "ORDER BY ID"});
        // The four rows have a VALOR from 5 to 30, so a minimum of 0 lets them all through until a
        // test raises it.
        form->MainTable->param("MINIMO").setFloat(0);
        form->show();
    }
    // Replaces the dialog's criteria and presses a button.
    static std::function<void(QDialog&)> criteria(std::vector<Criterion> rows, bool ok = true) {
        // The rows are captured by value because the returned function runs later, when the dialog
        // opens. The cast relies on the script step being queued under the name TF_FiltroGlobal2.
        return [rows, ok](QDialog& d) {
            auto& dlg = static_cast<TF_FiltroGlobal2&>(d);
            // The dialog opens with the criteria saved by an earlier use, so they are removed
            // before the new ones go in.
            while (!dlg.Q_Criterio->isEmpty())
                dlg.Q_Criterio->deleteRecord();
            for (const Criterion& c : rows) {
                dlg.Q_Criterio->append();
                dlg.Q_Criterio->fieldByName("CONECTOR").setString(c.conector);
                dlg.Q_Criterio->fieldByName("CAMPO").setString(c.campo);
                // The operator goes in before the values: a change to NULO empties VALOR1 and
                // VALOR2, as the date test below expects.
                dlg.Q_Criterio->fieldByName("OPERADOR").setString(c.operador);
                dlg.Q_Criterio->fieldByName("VALOR1").setString(c.valor1);
                dlg.Q_Criterio->fieldByName("VALOR2").setString(c.valor2);
                dlg.Q_Criterio->post();
            }
            // The button is found by its object name; a renamed button would give a null pointer
            // here.
            dlg.findChild<QToolButton*>(ok ? "B_OK" : "B_Cancela")->click();
        };
    }
    // Lists the names in the order of the result, so a comparison with it also checks the sort.
    // The query is left at its end.
    QStringList names() {
        QStringList out;
        db::Query& q = *form->MainTable;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName("NOME").asString();
        return out;
    }
    // Declared in the derived class, so the form is destroyed before the base's database that its
    // queries use.
    std::unique_ptr<TF_EntryGrid5> form;
};

TEST_P(Filter, CriteriaFilterTheMainQueryAndAreKeptForTheNextUse) {
    form->MainTable->sql().setLines({"SELECT ID, NOME, VALOR, DIA FROM T_PESSOA",
                                     "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                     "ORDER BY NOME"});
    // The query set above has no MINIMO parameter and sorts by name instead of ID, so the name
    // order can be told from the key order.
    form->MainTable->open();
    UiScript script;
    // ID 5 is Abel and "ru" is found only in Bruno, so the two criteria joined by OU give one row
    // each.
    script.modal("TF_FiltroGlobal2",
                 criteria({{"E", "ID", "IGUAL", "5", ""}, {"OU", "NOME", "CONTENDO", "ru", ""}}));
    form->B_Filtro->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(names(), (QStringList{"Abel", "Bruno"}));
    // The condition has to go in ahead of the sort: the ORDER BY is still the last line.
    EXPECT_EQ(form->MainTable->sql().lines().last(), "ORDER BY NOME");
    EXPECT_EQ(form->Q_Criterio_Filtro2->recordCount(), 2);

    // The saved criteria come back into the dialog; cancelling keeps them and the filter.
    script.modal("TF_FiltroGlobal2", [](QDialog& d) {
        auto& dlg = static_cast<TF_FiltroGlobal2&>(d);
        EXPECT_EQ(dlg.Q_Criterio->recordCount(), 2);
        // The row is deleted only in the dialog's own copy; after the cancel the form must still
        // hold two.
        dlg.Q_Criterio->deleteRecord();
        dlg.B_Cancela1Click();
    });
    form->B_Filtro->click();
    EXPECT_EQ(form->Q_Criterio_Filtro2->recordCount(), 2);
    EXPECT_EQ(names(), (QStringList{"Abel", "Bruno"}));

    // No criteria: the filter goes, the sort stays.
    script.modal("TF_FiltroGlobal2", [](QDialog& d) {
        auto& dlg = static_cast<TF_FiltroGlobal2&>(d);
        while (!dlg.Q_Criterio->isEmpty())
            dlg.Q_Criterio->deleteRecord();
        dlg.B_OK1Click();
    });
    form->B_Filtro->click();
    EXPECT_EQ(names().size(), 4);
    // Abel first shows that the sort by name survived: in key order Ana would come first.
    EXPECT_EQ(names().first(), "Abel");

    // Restoring the minimised window is no new showing: criteria and filter stay.
    script.modal("TF_FiltroGlobal2", criteria({{"E", "ID", "MAIOR", "2", ""}}));
    form->B_Filtro->click();
    // ID greater than 2 leaves Carla (3) and Abel (5), hence the two rows expected further down.
    ASSERT_EQ(form->Q_Criterio_Filtro2->recordCount(), 1);
    form->showMinimized();
    // The window state changes reach the form as events, so they are processed after each step,
    // before the criteria are counted.
    QCoreApplication::processEvents();
    form->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Q_Criterio_Filtro2->recordCount(), 1);
    EXPECT_EQ(names().size(), 2);

    // Closing the form forgets the criteria.
    form->close();
    // Only the state after the next showing is checked, not whether the closing or the showing
    // emptied the criteria.
    form->show();
    EXPECT_EQ(form->Q_Criterio_Filtro2->recordCount(), 0);
}

TEST_P(Filter, DatesParametersAndNull) {
    // January alone would give Ana (10.5) and Bruno (20). The minimum of 15 drops Ana, so the
    // single name proves that the parameter and the criterion both apply.
    form->MainTable->param("MINIMO").setFloat(15);
    UiScript script;
    script.modal("TF_FiltroGlobal2", criteria({{"E", "DIA", "ENTRE", "01/01/2024", "31/01/2024"}}));
    form->B_Filtro->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The parameter kept its value across the rebuild.
    EXPECT_EQ(names(), QStringList{"Bruno"});
    EXPECT_EQ(form->MainTable->param("MINIMO").value().toDouble(), 15.0);

    // The criterion saved by the first run is edited in place, from ENTRE with two dates to NULO.
    script.modal("TF_FiltroGlobal2", [](QDialog& d) {
        auto& dlg = static_cast<TF_FiltroGlobal2&>(d);
        dlg.Q_Criterio->first();
        dlg.Q_Criterio->edit();
        dlg.Q_Criterio->fieldByName("OPERADOR").setString("NULO");
        dlg.Q_Criterio->post();
        // NULO takes no values.
        EXPECT_TRUE(dlg.Q_Criterio->fieldByName("VALOR1").isNull());
        EXPECT_TRUE(dlg.Q_Criterio->fieldByName("VALOR2").isNull());
        dlg.B_OK1Click();
    });
    form->B_Filtro->click();
    // All four rows have a date, so a test for null finds none.
    EXPECT_TRUE(names().isEmpty());
}

// The operator cells show translated labels and keep the operator's code, so that the rules
// and the SQL do not depend on the language.
TEST_P(Filter, OperatorLabelsFollowTheLanguage) {
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/korva_en.qm")));
    QCoreApplication::installTranslator(&english);
    UiScript script;
    script.modal("TF_FiltroGlobal2", [](QDialog& d) {
        auto& dlg = static_cast<TF_FiltroGlobal2&>(d);
        auto* grid = dlg.findChild<ui::DataGrid*>("DBCtrlGrid1");
        dlg.Q_Criterio->append();
        dlg.Q_Criterio->fieldByName("CAMPO").setString("ID");
        dlg.Q_Criterio->post();
        // The delegate is called by hand for row 0, in the order a view would use it: create the
        // editor, load it, change it, write it back. This needs no focus or mouse.
        const QModelIndex cell = grid->model()->index(0, grid->columnOfField("OPERADOR"));
        std::unique_ptr<QWidget> editor(
            grid->itemDelegate()->createEditor(grid->viewport(), QStyleOptionViewItem(), cell));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        // An ASSERT inside this function leaves only the function, not the test.
        ASSERT_NE(combo, nullptr);
        grid->itemDelegate()->setEditorData(combo, cell);
        // The test set no operator, so this is the one a new criterion starts with, shown by its
        // English label.
        EXPECT_EQ(combo->currentText(), "EQUAL");
        EXPECT_EQ(combo->findText("IGUAL"), -1);
        combo->setCurrentText("BETWEEN");
        // The label BETWEEN goes in and the code ENTRE must come out, which also opens the second
        // value for typing.
        grid->itemDelegate()->setModelData(combo, grid->model(), cell);
        EXPECT_EQ(dlg.operatorAt(0), "ENTRE");
        EXPECT_FALSE(grid->cellReadOnly(0, "VALOR2"));
        dlg.Q_Criterio->edit();
        dlg.Q_Criterio->fieldByName("VALOR1").setString("2");
        dlg.Q_Criterio->fieldByName("VALOR2").setString("3");
        dlg.Q_Criterio->post();
        dlg.B_OK1Click();
    });
    form->B_Filtro->click();
    // Taken out before the checks, since the translator is a local object and other tests compare
    // Portuguese texts.
    QCoreApplication::removeTranslator(&english);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Between 2 and 3, both ends included.
    EXPECT_EQ(names(), (QStringList{"Bruno", "Carla d'Ávila"}));
}

// Over a value cell the mouse shows a text cursor where the row's operator takes that value
// and a "not allowed" one where it does not.
TEST_P(Filter, ValueCellsShowWhetherTheyTakeAValue) {
    UiScript script;
    script.modal("TF_FiltroGlobal2", [](QDialog& d) {
        auto& dlg = static_cast<TF_FiltroGlobal2&>(d);
        auto* grid = dlg.findChild<ui::DataGrid*>("DBCtrlGrid1");
        ASSERT_NE(grid, nullptr);
        // Sends a mouse move straight to the viewport, aimed at the middle of the cell, and reads
        // the cursor the grid has set by then. The real pointer is not involved.
        auto cursorOver = [grid](int row, const char* field) {
            const QRect cell = grid->visualRect(
                grid->model()->index(row, grid->columnOfField(QString::fromLatin1(field))));
            QMouseEvent move(QEvent::MouseMove, cell.center(),
                             grid->viewport()->mapToGlobal(cell.center()), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &move);
            return grid->viewport()->cursor().shape();
        };
        // IGUAL takes one value, ENTRE two and NULO none.
        const struct {
            const char* operador;
            Qt::CursorShape valor1, valor2;
        } cases[] = {{"IGUAL", Qt::IBeamCursor, Qt::ForbiddenCursor},
                     {"ENTRE", Qt::IBeamCursor, Qt::IBeamCursor},
                     {"NULO", Qt::ForbiddenCursor, Qt::ForbiddenCursor}};
        for (const auto& c : cases) {
            // Each case starts from an empty list, so its criterion is row 0.
            while (!dlg.Q_Criterio->isEmpty())
                dlg.Q_Criterio->deleteRecord();
            dlg.Q_Criterio->append();
            dlg.Q_Criterio->fieldByName("CAMPO").setString("NOME");
            dlg.Q_Criterio->fieldByName("OPERADOR").setString(c.operador);
            dlg.Q_Criterio->post();
            EXPECT_EQ(cursorOver(0, "VALOR1"), c.valor1) << c.operador;
            EXPECT_EQ(cursorOver(0, "VALOR2"), c.valor2) << c.operador;
            EXPECT_EQ(cursorOver(0, "CAMPO"), Qt::ArrowCursor) << c.operador;
        }
        // Cancelled, so none of these criteria reaches the query.
        dlg.B_Cancela1Click();
    });
    form->B_Filtro->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(Filter, BadDatesAndBadCriteriaLeaveTheQueryAlone) {
    // Compared line by line later, to show that a refused criterion leaves no half-built SQL
    // behind.
    const QStringList before = form->MainTable->sql().lines();
    UiScript script;
    script.modal("TF_FiltroGlobal2", criteria({{"E", "DIA", "IGUAL", "32/01/2024", ""}}))
        .message("Data Inválida!\n\rFormato válido : DD/MM/AAAA", ui::Answer::Ok,
                 ui::MessageKind::Error);
    form->B_Filtro->click();
    EXPECT_EQ(form->MainTable->sql().lines(), before);
    EXPECT_EQ(form->Q_Criterio_Filtro2->recordCount(), 0);

    // "dez" is a word, not a number, so the amount is refused with the general message and not the
    // one for dates.
    script.modal("TF_FiltroGlobal2", criteria({{"E", "VALOR", "MAIOR", "dez", ""}}))
        .message("Erro no Critério de Seleção!", ui::Answer::Ok, ui::MessageKind::Error);
    form->B_Filtro->click();
    EXPECT_EQ(form->MainTable->sql().lines(), before);
    EXPECT_EQ(names().size(), 4);
    // A refusal is shown as a message; it must not also reach the application's error handler.
    EXPECT_TRUE(errors.isEmpty());
}

// Quotes, comment markers, semicolons and % typed as values stay values: every query runs and
// no row changes.
TEST_P(Filter, UserTextNeverChangesWhatTheSqlDoes) {
    const QString hostile[] = {
        "x' OR '1'='1", "'; DELETE FROM T_PESSOA; --", "Ana' --", "/* nada */ Ana", "%",
        "d'Ávila",      "%'; DROP TABLE T_PESSOA; --",
    };
    // The same form serves all the texts, so each round replaces the criterion saved by the one
    // before.
    for (const QString& text : hostile) {
        UiScript script;
        script.modal("TF_FiltroGlobal2", criteria({{"E", "NOME", "CONTENDO", text, ""}}));
        form->B_Filtro->click();
        EXPECT_TRUE(errors.isEmpty()) << text.toStdString() << errors.join('\n').toStdString();
        // A lone % matches all four rows and "d'Ávila" finds its own row; the other texts match no
        // name, so an empty result is right for them.
        const QStringList got = names();
        if (text == "%")
            EXPECT_EQ(got.size(), 4);
        else if (text == "d'Ávila")
            EXPECT_EQ(got, QStringList{"Carla d'Ávila"});
        else
            EXPECT_TRUE(got.isEmpty()) << text.toStdString();
        // Read through a separate query straight from the table, so the filter cannot hide a
        // changed or deleted row.
        EXPECT_EQ(allNames(), "Ana|Bruno|Carla d'Ávila|Abel");
    }
    // In numbers and lists such text is refused before any SQL runs.
    for (const auto& c : {Criterion{"E", "ID", "IGUAL", "1; DELETE FROM T_PESSOA", ""},
                          Criterion{"E", "ID", "DENTRO", "1) OR (1=1", ""}}) {
        UiScript script;
        script.modal("TF_FiltroGlobal2", criteria({c})).message("Erro no Critério de Seleção!");
        form->B_Filtro->click();
    }
    EXPECT_EQ(allNames(), "Ana|Bruno|Carla d'Ávila|Abel");
}

// The same criteria find the same rows on every engine: days in a list are days, a backslash
// is an ordinary character, numbers are read as the grid shows them.
TEST_P(Filter, CriteriaFindTheSameRowsOnEveryEngine) {
    db().execSql("INSERT INTO T_PESSOA VALUES (6, 'Avenida Paulista', 1234.56, '2024-03-05')");
    db().execSql("INSERT INTO T_PESSOA VALUES (7, 'Pasta\\ura', 12345.67, '2024-03-06')");
    struct Case {
        const char* name;
        std::vector<Criterion> criteria;
        QStringList rows;
    };
    // Names are expected in ID order. The list of days mixes quoted, bare and short forms, 6/3/24
    // being 2024-03-06. "10.000" is ten thousand, so only 12345.67 is greater; read as 10.0 it
    // would let 10.5, 20, 30 and 1234.56 in as well. ENTRE includes both ends, 5 and 10.5.
    const Case cases[] = {
        {"days in a list",
         {{"E", "DIA", "DENTRO", "'05/01/2024', 03/02/2024, '6/3/24'", ""}},
         {"Ana", "Carla d'Ávila", "Pasta\\ura"}},
        {"a day", {{"E", "DIA", "IGUAL", "05/03/2024", ""}}, {"Avenida Paulista"}},
        {"backslash inside", {{"E", "NOME", "CONTENDO", "a\\u", ""}}, {"Pasta\\ura"}},
        {"backslash at the end", {{"E", "NOME", "FINALIZADO", "a\\ura", ""}}, {"Pasta\\ura"}},
        {"trailing backslash", {{"E", "NOME", "CONTENDO", "a\\", ""}}, {"Pasta\\ura"}},
        {"amount as the grid shows it",
         {{"E", "VALOR", "IGUAL", "1.234,56", ""}},
         {"Avenida Paulista"}},
        {"amounts compared as numbers", {{"E", "VALOR", "MAIOR", "10.000", ""}}, {"Pasta\\ura"}},
        {"between amounts", {{"E", "VALOR", "ENTRE", "5", "10,5"}}, {"Ana", "Abel"}},
    };
    for (const Case& c : cases) {
        UiScript script;
        script.modal("TF_FiltroGlobal2", criteria(c.criteria));
        form->B_Filtro->click();
        EXPECT_TRUE(errors.isEmpty()) << c.name << errors.join('\n').toStdString();
        // Cleared so that the error of one case is not reported again for those after it.
        errors.clear();
        EXPECT_EQ(names(), c.rows) << c.name;
    }
}

// Runs each test once per engine and puts the engine's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Filter, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
