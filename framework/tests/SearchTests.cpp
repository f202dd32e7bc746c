/*
 * Drives four generations of search dialogs against a real table, once per database engine, after
 * a plain check of the SQL text that Predicado builds. A dialog test queues its steps as a
 * UiScript callback first and then calls Open, because the callback runs while Open is showing the
 * modal dialog. Inside it the test picks column, operator and text, clicks, and reads rows from
 * the dialog's Query; after Open returns it checks the chosen value. The fixture's errors list
 * collects failures on the way, so a test that provokes one must clear or count it.
 */
#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "framework/tests/FrameworkFixture.h"
#include "platform/ui/DataGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTranslator>

using namespace korva;
using namespace korva::framework;
using korva::framework::test::FormTest;
using korva::ui::testing::UiScript;

namespace {

// Needs no database: the result is compared character by character, including the blank that ends
// each predicate. Surrounding blanks in the typed text are dropped, so " AB " gives '%AB%'.
TEST(Predicado, BuildsOneLiteralPerOperator) {
    using enum SearchOperator;
    // Patterns name their escape character: a backslash is an ordinary one on every engine.
    EXPECT_EQ(Predicado(Contendo, " AB "), "LIKE '%AB%' ESCAPE '!' ");
    EXPECT_EQ(Predicado(Iniciado, "AB"), "LIKE 'AB%' ESCAPE '!' ");
    // The escape character itself is doubled, so B! becomes B!!, while the backslash passes
    // through unchanged.
    EXPECT_EQ(Predicado(Finalizado, "A\\B!"), "LIKE '%A\\B!!' ESCAPE '!' ");
    EXPECT_EQ(Predicado(MaiorIgual, "10"), ">= '10' ");
    EXPECT_EQ(Predicado(Diferente, "10"), "<> '10' ");
    // Comparison operators carry no ESCAPE clause, yet they need the same quote doubling as the
    // LIKE patterns.
    EXPECT_EQ(Predicado(Igual, "d'Ávila"), "= 'd''Ávila' ");
    // Each of the four quotes in the text is doubled, so the whole input remains one literal
    // between the outer quotes.
    EXPECT_EQ(Predicado(Contendo, "x' OR '1'='1"), "LIKE '%x'' OR ''1''=''1%' ESCAPE '!' ");
}

// ROWID and CODIGO both carry ID, so a test can hide one and still search the other. The counts in
// these tests rest on four rows: 1 Ana, 2 Bruno, 3 Carla d'Ávila and 5 Abel.
const QString pessoas = "SELECT ID AS ROWID, ID AS CODIGO, NOME FROM T_PESSOA";

using Search = FormTest;

// The callback never accepts the dialog: the search for "ab" finds only Abel, and that single hit
// has to close it.
TEST_P(Search, SingleHitClosesTheDialogWithItsValue) {
    TF_PesquisaGlobal5 dlg(db());
    dlg.setObjectName("F_PesquisaGlobal5");
    UiScript script;
    script.modal("F_PesquisaGlobal5", [&](QDialog&) {
        const SearchWidgets& w = dlg.widgets();
        // ROWID is neither shown nor offered for searching.
        EXPECT_EQ(w.DBGrid1->model()->columnCount(), 2);
        EXPECT_EQ(w.ComboBox1->findText("ROWID"), -1);
        EXPECT_EQ(w.ComboBox1->currentText(), "CODIGO");
        EXPECT_EQ(w.ComboBox2->currentText(), "Contendo");
        // With no text there is nothing to search for, so the button stays disabled until
        // Word_Search is filled.
        EXPECT_FALSE(w.searchButton->isEnabled());
        w.ComboBox1->setCurrentText("NOME");
        w.Word_Search->setText("ab");
        EXPECT_TRUE(w.searchButton->isEnabled());
        w.searchButton->click();
    });
    // The value handed back is NOME, the third column of the SELECT; the hidden ROWID still counts
    // in that position.
    const QVariant chosen = dlg.Open(pessoas, 3, 2, 3, pgStyle::pgWordSearch, "NOME");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(chosen.toString(), "Abel");
    // The SQL text outlives the closed query, so it can be examined here. The condition sits on
    // the line right after its marker comment, and the marker must occur once for indexOf to find
    // the right place.
    const QStringList lines = dlg.Query->sql().lines();
    EXPECT_EQ(lines.count("/* Clausula WHERE */"), 1);
    const QString condition = lines.at(lines.indexOf("/* Clausula WHERE */") + 1);
    // Compared in upper case so that the case in which the column name was quoted does not matter.
    // The typed "ab" was turned into AB to match UPPER on the column side.
    EXPECT_EQ(condition.toUpper(), "WHERE UPPER(\"NOME\") LIKE '%AB%' ESCAPE '!' ");
    EXPECT_EQ(lines.last().toUpper(), "ORDER BY \"NOME\"");
    EXPECT_FALSE(dlg.Query->isActive());
}

// Two hits keep the dialog open, which lets several searches run in one session. The same dialog
// object is then opened a second time in another style, so state left from the first run would
// show up.
TEST_P(Search, RepeatedSearchesReplaceTheConditionAndOkTakesTheCurrentRow) {
    TF_PesquisaGlobal5 dlg(db());
    UiScript script;
    script.modal("TF_PesquisaGlobal5", [&](QDialog&) {
        const SearchWidgets& w = dlg.widgets();
        w.ComboBox1->setCurrentText("NOME");
        w.ComboBox2->setCurrentText("Iniciado");
        w.Word_Search->setText("a");
        w.searchButton->click();
        EXPECT_EQ(dlg.Query->recordCount(), 2); // Ana, Abel
        // Identical case now matters, so the text changes from "a" to "A" to keep finding Ana and
        // Abel.
        w.RadioIdentico->setChecked(true);
        w.Word_Search->setText("A");
        w.searchButton->click();
        EXPECT_EQ(dlg.Query->recordCount(), 2);
        // Exactly one line may start with WHERE after two searches; a second one would mean that
        // conditions pile up instead of being replaced.
        EXPECT_EQ(dlg.Query->sql().lines().filter(QRegularExpression("^WHERE ")).size(), 1);
        // Sorting keeps the condition.
        emit w.DBGrid1->titleClicked("NOME", 1);
        EXPECT_EQ(dlg.Query->fieldByName("NOME").asString(), "Abel");
        // Sorted by name, Abel comes before Ana; one step forward makes Ana current, and OK then
        // returns her code, 1.
        dlg.Query->next();
        w.B_OK->click();
    });
    EXPECT_EQ(dlg.Open(pessoas, 2, 1, 1, pgStyle::pgWordSearch, "").toInt(), 1);

    script.modal("TF_PesquisaGlobal5", [&](QDialog&) {
        // isVisibleTo asks whether the panel would show with its dialog, so the answer does not
        // depend on whether the dialog is on screen yet.
        EXPECT_FALSE(dlg.widgets().Panel1->isVisibleTo(&dlg));
        dlg.widgets().B_Cancela->click();
    });
    // Cancelling yields a null QVariant, which callers can tell apart from a chosen value.
    EXPECT_TRUE(dlg.Open(pessoas, 2, 1, 1, pgStyle::pgSingle, "").isNull());
}

TEST_P(Search, OlderDialogNeverPicksBySelfAndShowsRowId) {
    TF_PesquisaGlobal2 dlg(db());
    UiScript script;
    script.modal("TF_PesquisaGlobal2", [&](QDialog& d) {
        const SearchWidgets& w = dlg.widgets();
        EXPECT_EQ(w.ComboBox2->itemText(0), "Contendo");
        EXPECT_NE(w.ComboBox1->findText("ROWID"), -1);
        w.ComboBox1->setCurrentText("NOME");
        w.Word_Search->setText("abel");
        w.searchButton->click();
        // One row was found and the dialog is still visible, unlike the newer dialog, which closes
        // on a single hit; here the choice takes an explicit OK.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dlg.Query->recordCount(), 1);
        w.B_OK->click();
    });
    EXPECT_EQ(dlg.Open(pessoas, 2, 1, 1, pgStyle::pgWordSearch).toInt(), 5);
}

// Quotes, comment markers, semicolons and % typed into the search stay inside one literal.
TEST_P(Search, UserTextNeverChangesWhatTheSqlDoes) {
    TF_PesquisaGlobal2 dlg(db());
    // The "%" entry is typed as a wildcard, so Contendo turns it into '%%%' and finds all four
    // rows. The "d'ávila" entry must find Carla d'Ávila despite its quote and accent, and the
    // other texts match no name.
    const QString hostile[] = {
        "x' OR '1'='1", "'; DELETE FROM T_PESSOA; --", "ana' --", "/* */ ana", "%", "d'ávila"};
    UiScript script;
    script.modal("TF_PesquisaGlobal2", [&](QDialog&) {
        const SearchWidgets& w = dlg.widgets();
        w.ComboBox1->setCurrentText("NOME");
        for (const QString& text : hostile)
            for (const QString op : {"Contendo", "=", ">="}) {
                w.ComboBox2->setCurrentText(op);
                w.Word_Search->setText(text);
                w.searchButton->click();
                EXPECT_TRUE(errors.isEmpty()) << text.toStdString() << " " << op.toStdString();
                // Cleared after each search so that one failure is reported with its own text and
                // operator and not again for the following ones.
                errors.clear();
                const int rows = dlg.Query->recordCount();
                // For = and >= the test only requires that the statement runs without an error;
                // row counts are checked for Contendo alone.
                if (op != QString("Contendo"))
                    continue;
                if (text == "%") {
                    EXPECT_EQ(rows, 4);
                } else if (text == "d'ávila") {
                    EXPECT_EQ(rows, 1);
                } else {
                    EXPECT_EQ(rows, 0) << text.toStdString();
                }
            }
        w.B_Cancela->click();
    });
    dlg.Open(pessoas, 2, 1, 1, pgStyle::pgWordSearch);
    // The names are read again at the end to show that the DELETE in one of the texts was only
    // ever searched for, never run.
    EXPECT_EQ(allNames(), "Ana|Bruno|Carla d'Ávila|Abel");
}

// Here the caller supplies the whole statement, and the typed text reaches it as the value of
// :WordSearch. Quotes in it therefore need no doubling: "a' OR 'x'='x" is just a name that nobody
// has.
TEST_P(Search, OldestDialogSearchesThroughItsBoundParameter) {
    TF_PesquisaGlobal dlg(db());
    dlg.Query->sql().setText("SELECT ID, NOME FROM T_PESSOA WHERE UPPER(NOME) LIKE :WordSearch");
    // Result fields count from 1, so 2 means NOME.
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    UiScript script;
    script.modal("TF_PesquisaGlobal", [&](QDialog& d) {
        EXPECT_EQ(dlg.Query->recordCount(), 4); // the empty text finds everything
        auto* text = d.findChild<QLineEdit*>("Word_Search");
        text->setText("a' OR 'x'='x");
        dlg.B_PesquisaClick();
        EXPECT_EQ(dlg.Query->recordCount(), 0);
        d.findChild<QRadioButton*>("RadioButton2")->setChecked(true);
        // The blanks must be trimmed before binding, and since the statement compares UPPER(NOME),
        // an engine with a case-sensitive LIKE also needs the value in upper case.
        text->setText(" ab ");
        dlg.B_PesquisaClick();
        // A failed ASSERT leaves this callback at once, so the accept below runs only when exactly
        // one row was found.
        ASSERT_EQ(dlg.Query->recordCount(), 1);
        d.accept();
    });
    EXPECT_EQ(dlg.Open().toString(), "Abel");
    // The chosen row stays readable after the dialog closes. Position 1 is ID, and 3 lies past the
    // two selected columns, which gives an invalid QVariant instead of an error.
    EXPECT_EQ(dlg.GetResults(1).toInt(), 5);
    EXPECT_FALSE(dlg.GetResults(3).isValid());
    EXPECT_EQ(allNames(), "Ana|Bruno|Carla d'Ávila|Abel");
}

TEST_P(Search, OldestDialogTogglesTheSortAndRecoversFromABrokenText) {
    TF_PesquisaGlobal dlg(db());
    dlg.Query->sql().setText("SELECT ID, NOME FROM T_PESSOA WHERE ID > :MINIMO ORDER BY ID");
    // With 1 as the lower bound, rows 2, 3 and 5 remain; a sort that lost the parameter's value
    // could not keep the count at 3.
    dlg.Query->param("MINIMO").setInteger(1);
    UiScript script;
    script.modal("TF_PesquisaGlobal", [&](QDialog& d) {
        dlg.DBGrid1TitleClick("NOME");
        EXPECT_TRUE(dlg.Query->sql().text().endsWith(" ASC /* ORDER ASC */"));
        // Abel has the highest ID of the three, so seeing it first proves that the caller's ORDER
        // BY ID was replaced and not merely extended.
        EXPECT_EQ(dlg.Query->fieldByName("NOME").asString(), "Abel");
        EXPECT_EQ(dlg.Query->recordCount(), 3); // the parameter kept its value
        dlg.DBGrid1TitleClick("NOME");
        // The second click on the same title reverses the direction, and the marker at the end of
        // the text changes with it.
        EXPECT_TRUE(dlg.Query->sql().text().endsWith(" DESC /* ORDER DESC */"));
        EXPECT_EQ(dlg.Query->fieldByName("NOME").asString(), "Carla d'Ávila");
        d.reject();
    });
    EXPECT_TRUE(dlg.Open().isNull());

    // A "where" inside a literal misleads the text surgery: the old text comes back.
    const QString tricky = "SELECT ID, 'nowhere' AS W, NOME FROM T_PESSOA";
    dlg.Query->sql().setText(tricky);
    script.modal("TF_PesquisaGlobal", [&](QDialog& d) {
        // The answer is registered before the click that raises the message, because the message
        // appears while the click is still being handled.
        script.message("Erro no filtro!", ui::Answer::Ok, ui::MessageKind::Error);
        // runGuarded returns false when the click fails. Afterwards the query must hold its old
        // text and be open again, so the user still sees rows.
        EXPECT_FALSE(ui::runGuarded(nullptr, [&] { dlg.DBGrid1TitleClick("NOME"); }));
        EXPECT_EQ(dlg.Query->sql().text(), tricky);
        EXPECT_TRUE(dlg.Query->isActive());
        d.reject();
    });
    dlg.Open();
}

// A search the database refuses ("=" with a text on a number column of PostgreSQL) is shown and
// leaves the rows of the last search; the next search and the next sort run.
TEST_P(Search, FailedSearchLeavesTheDialogUsable) {
    TF_PesquisaGlobal2 dlg(db());
    UiScript script;
    script.modal("TF_PesquisaGlobal2", [&](QDialog& d) {
        const SearchWidgets& w = dlg.widgets();
        w.RadioIdentico->setChecked(true);
        // A text where a number is wanted finds nothing, alike on every engine.
        w.ComboBox1->setCurrentText("CODIGO");
        w.ComboBox2->setCurrentText("=");
        w.Word_Search->setText("abc");
        w.searchButton->click();
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(dlg.Query->recordCount(), 0);
        // A condition the database refuses (a column the query no longer has) reaches the
        // error dialog, and the dialog keeps its rows.
        w.Word_Search->setText("1");
        w.searchButton->click();
        EXPECT_EQ(dlg.Query->recordCount(), 1);
        // Adding an entry by hand offers a column that the query does not have. Text and operator
        // stay at "1" and "=", so the column is the only thing wrong with the next search.
        w.ComboBox1->addItem("SUMIU");
        w.ComboBox1->setCurrentText("SUMIU");
        w.searchButton->click();
        // The failure is recorded once and left in the list on purpose: the same count of 1 at the
        // end shows that the later search and sort added nothing.
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(dlg.Query->isActive());
        EXPECT_EQ(dlg.Query->recordCount(), 1);

        w.ComboBox1->setCurrentText("NOME");
        w.ComboBox2->setCurrentText("Iniciado");
        w.Word_Search->setText("A");
        w.searchButton->click();
        // Ana and Abel begin with A; getting both means the new search replaced the refused
        // condition instead of adding to it.
        EXPECT_EQ(dlg.Query->recordCount(), 2);
        emit w.DBGrid1->titleClicked("NOME", 2);
        EXPECT_EQ(dlg.Query->fieldByName("NOME").asString(), "Abel");
        EXPECT_EQ(errors.size(), 1);
        d.reject();
    });
    dlg.Open(pessoas, 2, 1, 1, pgStyle::pgWordSearch);
}

// Texts on a date column are the day as users type it; a comparison with a typed day compares
// days. The same on both engines.
TEST_P(Search, DateColumnsMatchTheDayAsTyped) {
    TF_PesquisaGlobal2 dlg(db());
    struct Case {
        const char* operador;
        const char* radio;
        const char* text;
        int rows;
    };
    // The expected counts fit four days: 5 January, 20 January, 3 February and 1 March 2024. Text
    // operators match the day written as dd/mm/yyyy, so "/01/2024" finds two. Comparisons read the
    // day first and accept short forms: "1/2/24" is 1 February, leaving two rows on or after it,
    // whereas 2 January would leave all four. The case options are varied because digits must come
    // out alike under each.
    const Case cases[] = {
        {"Contendo", "RadioMaiuscula", "05/01/2024", 1},
        {"Iniciado", "RadioMinuscula", "20/01", 1},
        {"Contendo", "RadioIdentico", "/01/2024", 2},
        {"Finalizado", "RadioMaiuscula", "/2024", 4},
        {"=", "RadioIdentico", "03/02/2024", 1},
        {">=", "RadioMaiuscula", "1/2/24", 2},
        {"<", "RadioIdentico", "20/01/2024", 1},
        {"<>", "RadioMinuscula", "01/03/2024", 3},
    };
    UiScript script;
    script.modal("TF_PesquisaGlobal2", [&](QDialog& d) {
        const SearchWidgets& w = dlg.widgets();
        w.ComboBox1->setCurrentText("DIA");
        for (const Case& c : cases) {
            d.findChild<QRadioButton*>(c.radio)->setChecked(true);
            w.ComboBox2->setCurrentText(c.operador);
            w.Word_Search->setText(c.text);
            w.searchButton->click();
            EXPECT_EQ(dlg.Query->recordCount(), c.rows) << c.operador << " " << c.text;
        }
        d.reject();
    });
    dlg.Open("SELECT ID AS CODIGO, NOME, DIA FROM T_PESSOA", 1, 1, 1, pgStyle::pgWordSearch);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The same search finds the same rows on every engine: the caller's quoted aliases name their
// columns for searching and sorting, a backslash is an ordinary character, and a number column
// takes numbers as the grid shows them.
TEST_P(Search, SearchesFindTheSameRowsOnEveryEngine) {
    // The three extra rows bring a decimal value, a backslash in a name, and a name holding the
    // escape character and both LIKE wildcards. Later tests expect the original rows only (Avenida
    // would be a third name starting with "a"), so the fixture has to start each test from the
    // same data.
    db().execSql("INSERT INTO T_PESSOA VALUES (6, 'Avenida Paulista', 88.89, '2024-03-05')");
    db().execSql("INSERT INTO T_PESSOA VALUES (7, 'Pasta\\ura', 12345.67, '2024-03-06')");
    db().execSql("INSERT INTO T_PESSOA VALUES (8, 'Oi! 50% _x_', 0.5, '2024-03-07')");
    TF_PesquisaGlobal2 dlg(db());
    struct Case {
        const char* column;
        const char* operador;
        const char* radio;
        const char* text;
        const char* codes; // the codes found, in order of the code
    };
    // Numbers are typed with a comma for decimals and a dot for thousands, so "12.345,67" equals
    // the stored 12345.67. The "i!" case finds "Oi!" only if the escape character is doubled in
    // the pattern. A text that is no number, such as "abc", finds nothing and raises no error.
    const Case cases[] = {
        {"Nome", "Contendo", "RadioMaiuscula", "AB", "5"},
        {"Nome", "Iniciado", "RadioIdentico", "Av", "6"},
        {"Nome", "Contendo", "RadioIdentico", "a\\u", "7"},
        {"Nome", "Finalizado", "RadioIdentico", "\\ura", "7"},
        {"Nome", "Contendo", "RadioIdentico", "a\\", "7"},
        {"Nome", "Contendo", "RadioIdentico", "i!", "8"},
        {"Nome", "Contendo", "RadioIdentico", "%", "1 2 3 5 6 7 8"},
        {"Nome", "Contendo", "RadioIdentico", "0%", "8"}, // % stays a wildcard, as typed
        {"ID", "=", "RadioMaiuscula", "7", "7"},
        {"ID", ">", "RadioIdentico", "5", "6 7 8"},
        {"Valor", "=", "RadioIdentico", "88,89", "6"},
        {"Valor", "=", "RadioIdentico", "12.345,67", "7"},
        {"Valor", ">", "RadioIdentico", "10000", "7"},
        {"Valor", ">", "RadioIdentico", "10", "2 3 6 7 1"},
        {"Valor", "<", "RadioMaiuscula", "5", "8"},
        {"Valor", "<=", "RadioIdentico", "0,5", "8"},
        {"Valor", "Contendo", "RadioMaiuscula", "345,6", "7"},
        {"Valor", "Iniciado", "RadioIdentico", "10,5", "1"},
        {"Valor", "=", "RadioIdentico", "abc", ""},
        {"Dia", "=", "RadioIdentico", "05/03/2024", "6"},
    };
    UiScript script;
    script.modal("TF_PesquisaGlobal2", [&](QDialog& d) {
        const SearchWidgets& w = dlg.widgets();
        for (const Case& c : cases) {
            // The name is taken from the open query, so the list entry is looked up exactly as the
            // field reports it.
            const QString column = dlg.Query->findField(c.column)->fieldName();
            w.ComboBox1->setCurrentText(column);
            // A QComboBox that is not editable keeps its old entry when the wanted text is
            // missing; without this stop the case would search the previous column.
            ASSERT_EQ(w.ComboBox1->currentText(), column);
            d.findChild<QRadioButton*>(c.radio)->setChecked(true);
            w.ComboBox2->setCurrentText(c.operador);
            w.Word_Search->setText(QString::fromUtf8(c.text));
            w.searchButton->click();
            EXPECT_TRUE(errors.isEmpty()) << c.text << " " << errors.join('\n').toStdString();
            errors.clear();
            QStringList codes;
            for (dlg.Query->first(); !dlg.Query->eof(); dlg.Query->next())
                codes << dlg.Query->fieldByName("ID").asString();
            // Row order is not part of this check, so the codes are sorted as numbers.
            std::sort(codes.begin(), codes.end(),
                      [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
            QStringList want = QString(c.codes).split(' ', Qt::SkipEmptyParts);
            // The expected codes are sorted the same way because the table may list them in
            // another order: "2 3 6 7 1" becomes 1 2 3 6 7.
            std::sort(want.begin(), want.end(),
                      [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
            EXPECT_EQ(codes.join(' ').toStdString(), want.join(' ').toStdString())
                << c.column << " " << c.operador << " " << c.text;
        }
        // The title sort by a quoted alias, after the last search: by the name, then the code.
        w.Word_Search->clear();
        // The last case left only code 6 in the grid. The empty search has to bring the other rows
        // back, or neither Abel nor code 1 could come first after sorting.
        w.ComboBox1->setCurrentText(dlg.Query->findField("Nome")->fieldName());
        w.ComboBox2->setCurrentText("Contendo");
        w.searchButton->click();
        for (const char* title : {"Nome", "ID"}) {
            emit w.DBGrid1->titleClicked(dlg.Query->findField(title)->fieldName(), 0);
            EXPECT_TRUE(errors.isEmpty()) << title << " " << errors.join('\n').toStdString();
            errors.clear();
            dlg.Query->first();
            EXPECT_EQ(dlg.Query->fieldByName(title == QString("Nome") ? "Nome" : "ID").asString(),
                      title == QString("Nome") ? "Abel" : "1");
        }
        d.reject();
    });
    // The quoted aliases keep their mixed case. PostgreSQL folds an unquoted Nome to lower case
    // and would not find "Nome", so the generated conditions and sorts must quote the names too.
    dlg.Open("SELECT ID AS \"ID\", NOME AS \"Nome\", VALOR AS \"Valor\", DIA AS \"Dia\" FROM "
             "T_PESSOA",
             1, 2, 1, pgStyle::pgWordSearch);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The lists show translated labels; the search knows its operator by value, not by label.
TEST_P(Search, OperatorLabelsFollowTheLanguage) {
    // The dialog is built before the translator is installed, so the labels have to change on a
    // living widget.
    TF_PesquisaGlobal2 dlg(db());
    const SearchWidgets& w = dlg.widgets();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/korva_en.qm")));
    QCoreApplication::installTranslator(&english);
    // Qt posts the language change to the top-level windows, so the labels are updated only once
    // the events have been processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.ComboBox2->itemText(0), "Contains");
    EXPECT_EQ(w.ComboBox2->itemText(2), "Ends with");
    UiScript script;
    script.modal("TF_PesquisaGlobal2", [&](QDialog& d) {
        w.ComboBox1->setCurrentText("NOME");
        w.ComboBox2->setCurrentText("Starts with");
        w.Word_Search->setText("a");
        w.searchButton->click();
        // Two rows show that the translated label still means a prefix search: Ana and Abel. A
        // search for "a" anywhere would also find Carla and give three.
        EXPECT_EQ(dlg.Query->recordCount(), 2);
        d.reject();
    });
    dlg.Open(pessoas, 2, 1, 1, pgStyle::pgWordSearch);
    // Removing the translator inside the test shows that the labels turn back to Portuguese; this
    // change also arrives as a posted event.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.ComboBox2->itemText(0), "Contendo");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Ten display columns at most; more than three searchable columns take their content's width,
// the check-box column counting among them.
TEST_P(Search, ReportDialogShowsTenColumnsAndSizesThem) {
    TF_PesquisaGlobal5Report dlg(db());
    struct Case {
        QString sql;
        bool multi;
        int shown;
        QHeaderView::ResizeMode mode;
    };
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QString("NOME AS C%1").arg(i);
    // The cases sit on both sides of the limit. Three columns stretch and four follow their
    // content, and SEL is included: SEL with three others makes four, SEL with two others makes
    // three. Twelve selected columns are cut to ten.
    const Case cases[] = {
        {"SELECT " + twelve.join(", ") + " FROM T_PESSOA", false, 10,
         QHeaderView::ResizeToContents},
        {"SELECT ID, NOME, VALOR FROM T_PESSOA", false, 3, QHeaderView::Stretch},
        {"SELECT 0 AS SEL, ID, NOME, VALOR FROM T_PESSOA", true, 4, QHeaderView::ResizeToContents},
        {"SELECT 0 AS SEL, ID, NOME FROM T_PESSOA", true, 3, QHeaderView::Stretch},
    };
    for (const Case& c : cases) {
        // The request is filled on each pass because Open puts it back to its defaults.
        dlg.parametrosPesquisa.Sql = c.sql;
        dlg.parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        dlg.parametrosPesquisa.DefaultField = 1;
        UiScript script;
        script.modal("TF_PesquisaGlobal5Report", [&](QDialog& d) {
            auto* grid = dlg.widgets().DBGrid1;
            EXPECT_EQ(grid->model()->columnCount(), c.shown) << c.sql.toStdString();
            // Section 1 serves as the sample for the resize mode; it exists in each case, as at
            // least three columns are shown.
            EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), c.mode)
                << c.sql.toStdString();
            d.reject();
        });
        dlg.Open();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// SEL starts at 0, so no row is marked. Keys 1 and 2 come out active, keys 3 and 5 inactive.
const QString comAtivo = "SELECT 0 AS SEL, ID, NOME, CASE WHEN ID < 3 THEN 1 ELSE 0 END AS ATIVO "
                         "FROM T_PESSOA";

TEST_P(Search, ReportDialogMarksRowsAndFiltersActiveOnes) {
    TF_PesquisaGlobal5Report dlg(db());
    dlg.parametrosPesquisa.Sql = comAtivo;
    dlg.parametrosPesquisa.utilizaMultiplasSelecao = true;
    qlonglong chosen = 0;
    UiScript script;
    script.modal("TF_PesquisaGlobal5Report", [&](QDialog&) {
        const SearchWidgets& w = dlg.widgets();
        EXPECT_EQ(dlg.activeColumn(), "ATIVO");
        EXPECT_FALSE(dlg.pnlAtivo()->isHidden());
        EXPECT_FALSE(dlg.pnlMultiplasSelecao()->isHidden());
        // SEL and ATIVO are not searchable; ATIVO is not shown.
        EXPECT_EQ(w.ComboBox1->count(), 2);
        EXPECT_EQ(w.ComboBox1->currentText(), "NOME");
        EXPECT_EQ(w.ComboBox2->currentText(), "Contendo");
        EXPECT_EQ(w.DBGrid1->model()->columnCount(), 3);
        // The search ran at once with active rows only.
        EXPECT_EQ(dlg.Query->recordCount(), 2);
        EXPECT_TRUE(dlg.Query->sql().text().toUpper().contains(" AND \"ATIVO\" = 1 "));
        // The active filter was already on, so ticking the inactive option as well widens the
        // result from two rows to all four.
        dlg.chkInativos()->click();
        EXPECT_EQ(dlg.Query->recordCount(), 4);
        // Rows count from 0, so this is the third row; marking and inverting have to leave it
        // current.
        dlg.Query->moveTo(2);
        // Marking takes SEL from 0 to 1 in each row and inverting takes it back, so column 0 must
        // read 0 throughout.
        dlg.b_SelecionarTodosClick();
        dlg.b_InverterSelecaoClick();
        EXPECT_EQ(dlg.Query->recNo(), 2); // back on the row that was current
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(dlg.Query->valueAt(r, 0).toInt(), 0);
        // Inactive rows (keys 3 and 5) are drawn red while the filter panel shows.
        emit w.DBGrid1->titleClicked("ID", 1);
        ASSERT_EQ(dlg.Query->recordCount(), 4);
        dlg.Query->moveTo(0);
        const auto colour = [&](int row) {
            return w.DBGrid1->model()->index(row, 2).data(Qt::ForegroundRole).value<QColor>();
        };
        // Sorted by ID, rows 1, 2 and 3 hold keys 2, 3 and 5, so only the first of them is active.
        // The colour is read from grid column 2, NOME.
        EXPECT_EQ(colour(1), QColor(Qt::black));
        EXPECT_EQ(colour(2), QColor(Qt::red));
        EXPECT_EQ(colour(3), QColor(Qt::red));
        dlg.Query->moveTo(2);
        chosen = dlg.Query->fieldByName("ID").asInteger();
        EXPECT_EQ(chosen, 3);
        // No row is marked at this point, so the double click returns the key of the current row
        // alone, as a list of one.
        emit w.DBGrid1->rowDoubleClicked(2);
    });
    const auto result = dlg.Open();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList{QString::number(chosen)});
    // The request went back to its defaults.
    EXPECT_TRUE(dlg.parametrosPesquisa.Sql.isEmpty());
    EXPECT_FALSE(dlg.parametrosPesquisa.utilizaMultiplasSelecao);
}

TEST_P(Search, ReportDialogRefusesToSearchWithoutASituation) {
    TF_PesquisaGlobal5Report dlg(db());
    dlg.parametrosPesquisa.Sql = comAtivo;
    dlg.parametrosPesquisa.ResultField = 3;
    UiScript script;
    script.modal("TF_PesquisaGlobal5Report", [&](QDialog& d) {
        EXPECT_TRUE(dlg.pnlMultiplasSelecao()->isHidden());
        const QString before = dlg.Query->sql().text();
        script.message("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", ui::Answer::Ok,
                       ui::MessageKind::Information);
        // Only the active option is ticked at first, so this click leaves none. The dialog answers
        // with the message and must not touch the SQL.
        dlg.chkAtivos()->click();
        EXPECT_EQ(dlg.Query->sql().text(), before);
        dlg.chkInativos()->click();
        // Two rows are the inactive ones, keys 3 and 5. Had the refused click put the active
        // option back, there would be four.
        EXPECT_EQ(dlg.Query->recordCount(), 2);
        dlg.Query->first();
        d.accept();
    });
    const auto result = dlg.Open();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->size(), 1);

    // Cancel gives nothing; so does a failing SQL, without any message.
    script.modal("TF_PesquisaGlobal5Report", [](QDialog& d) { d.reject(); });
    // The request is set again because the previous Open reset it.
    dlg.parametrosPesquisa.Sql = comAtivo;
    EXPECT_FALSE(dlg.Open().has_value());
    // No dialog is scripted for this call: Open is expected to return an empty result without
    // showing one.
    dlg.parametrosPesquisa.Sql = "SELECT NADA FROM TABELA_QUE_NAO_EXISTE";
    EXPECT_FALSE(dlg.Open().has_value());
}

// Each TEST_P above runs once per configured engine, and the engine's name ends the test name, so
// a failure tells which database it came from. GoogleTest requires these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, Search, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
