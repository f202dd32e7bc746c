#pragma once

#include "platform/db/Query.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <vector>

namespace korva::ui {
class DataGrid;
}
namespace korva::db {
class Dialect;
}

namespace korva::framework {

enum class pgStyle { pgSingle, pgWordSearch };

// The operators of the search dialogs; the lists show them by their translated labels.
enum class SearchOperator {
    Iniciado,
    Finalizado,
    Contendo,
    Igual,
    Menor,
    MenorIgual,
    Maior,
    MaiorIgual,
    Diferente
};
// The visible label in the active language ("Iniciado", "=", ...).
QString searchOperatorLabel(SearchOperator op);
// Fills a drop-down with the operators in `order`, each item holding its operator.
void fillSearchOperators(QComboBox* box, const std::vector<SearchOperator>& order);
// Gives the items their labels again after a change of language.
void retranslateSearchOperators(QComboBox* box);
// The operator of the current item (Contendo when none is chosen).
SearchOperator currentSearchOperator(const QComboBox* box);

// How a search compares texts: both sides in upper case, in lower case, or as typed.
enum class SearchCase { Upper, Lower, Exact };

// The comparison part of a search condition; the value is trimmed and stays one literal.
QString Predicado(SearchOperator operador, const QString& valor);

// A whole search condition on one column (without WHERE): the column expression and the
// predicate. A date column's text is the day as users type it (dd/mm/yyyy), and a comparison
// with a typed day compares dates. A number column compares with a number typed as the grid
// shows it ("1.234,56"); its patterns look in the number's text with `decimals` decimals (the
// grid's display format; fewer than 0 for as many as the value has). Other columns that are not
// text are compared as text where the operator or the case mode needs text.
QString searchCondition(const db::Dialect& dialect, const QString& identifier, db::FieldType type,
                        SearchCase mode, SearchOperator op, const QString& typed,
                        int decimals = -1);
// The decimals a number display format shows ("###,###,##0.00" 2), or -1 without a format.
int displayDecimals(const QString& format);

// Puts new lines into an open query and opens it. When that fails the query gets its previous
// lines and rows back, so that the dialog stays usable, and the failure passes on.
void reopenWith(db::Query& query, const QStringList& lines);

// The controls every search dialog of this generation has.
struct SearchWidgets {
    QDialog* dialog = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* searchButton = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Localizar1 = nullptr;
};

// What TF_PesquisaGlobal5 and TF_PesquisaGlobal2 share: the query wrapped around the caller's
// SELECT, the search on one column, title sorting and the result.
class SearchCore {
public:
    struct Options {
        bool hideRowId = false;       // ROWID neither shown nor searchable
        bool takeSingleHit = false;   // a search with one row closes the dialog with it
        bool searchNeedsText = false; // the search button waits for text
    };
    SearchCore(db::Query* query, SearchWidgets w, Options options);

    QVariant open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                  pgStyle style, const QString& orderField);
    void search();
    void titleClick(const QString& fieldName);

    // The case mode the radio buttons choose.
    SearchCase caseMode() const;

private:
    QString identifier(const QString& fieldName) const;

    db::Query* query_;
    SearchWidgets w_;
    Options options_;
};

} // namespace korva::framework
