#pragma once

#include "platform/db/Query.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace korva::ui {
class DataGrid;
}

namespace korva::framework {

enum class pgStyle { pgSingle, pgWordSearch };

// The comparison part of a search condition; the value is trimmed and stays one literal.
QString Predicado(const QString& operador, const QString& valor);

// The column expression of a search: Upper( ), Lower( ) or the column itself. PostgreSQL has no
// implicit text conversion, so a column that is not text is cast first where text is needed.
QString searchExpression(const QString& identifier, bool textColumn, db::Engine engine, bool upper,
                         bool lower, const QString& operador);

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

private:
    QString identifier(const QString& fieldName) const;

    db::Query* query_;
    SearchWidgets w_;
    Options options_;
};

} // namespace korva::framework
