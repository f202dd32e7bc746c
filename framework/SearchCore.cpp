/*
 * Builds the SQL conditions of the search dialogs and runs such a dialog over a wrapped SELECT.
 * open() puts the caller's SQL in a derived table followed by two marker lines, shows the dialog
 * modally and returns one field of the chosen row. While it is shown, search() replaces the block
 * at the WHERE marker and titleClick() the one at the ORDER BY marker, both in the query's own
 * lines, which are the only record of the current filter and sort. Both go through reopenWith(),
 * so a failed statement brings the former text back.
 */
#include "framework/SearchCore.h"

#include "framework/FilterSql.h"
#include "framework/SqlMarkers.h"
#include "platform/core/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"

#include <QCoreApplication>
#include <QTimer>

namespace korva::framework {

namespace {

// Rows are found by `op`, not by position, except for the fallback row that textOf() takes by
// index.
struct OperatorText {
    SearchOperator op;
    const char* label;
    const char* sql; // the comparison, or the LIKE pattern's place of the value
};

// The labels are visible texts, translated in the context below.
const OperatorText operators[] = {
    {SearchOperator::Iniciado, QT_TRANSLATE_NOOP("korva::framework::SearchOperators", "Iniciado"),
     "LIKE"},
    {SearchOperator::Finalizado,
     QT_TRANSLATE_NOOP("korva::framework::SearchOperators", "Finalizado"), "LIKE"},
    {SearchOperator::Contendo, QT_TRANSLATE_NOOP("korva::framework::SearchOperators", "Contendo"),
     "LIKE"},
    {SearchOperator::Igual, "=", "="},
    {SearchOperator::Menor, "<", "<"},
    {SearchOperator::MenorIgual, "<=", "<="},
    {SearchOperator::Maior, ">", ">"},
    {SearchOperator::MaiorIgual, ">=", ">="},
    {SearchOperator::Diferente, "<>", "<>"},
};

const OperatorText& textOf(SearchOperator op) {
    for (const OperatorText& t : operators)
        if (t.op == op)
            return t;
    // Index 2 is the Contendo row, so reordering the table changes this fallback.
    return operators[2];
}

bool isLike(SearchOperator op) {
    return op == SearchOperator::Iniciado || op == SearchOperator::Finalizado ||
           op == SearchOperator::Contendo;
}

} // namespace

QString searchOperatorLabel(SearchOperator op) {
    return QCoreApplication::translate("korva::framework::SearchOperators", textOf(op).label);
}

// The operator travels as an int in the item's data, so neither the order of the list nor the
// language of its labels matters when it is read back.
void fillSearchOperators(QComboBox* box, const std::vector<SearchOperator>& order) {
    box->clear();
    for (SearchOperator op : order)
        box->addItem(searchOperatorLabel(op), static_cast<int>(op));
}

void retranslateSearchOperators(QComboBox* box) {
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(
            i, searchOperatorLabel(static_cast<SearchOperator>(box->itemData(i).toInt())));
}

SearchOperator currentSearchOperator(const QComboBox* box) {
    // The data is invalid when no item is current, and also when the items were added without
    // data.
    const QVariant data = box->currentData();
    return data.isValid() ? static_cast<SearchOperator>(data.toInt()) : SearchOperator::Contendo;
}

// The quotes are doubled before the literal is built, so the value cannot end it early: Contendo
// with " D'Avila " gives LIKE '%D''Avila%' and the escape clause. An empty value with a LIKE
// operator leaves only wildcards, which match every text that is not NULL.
QString Predicado(SearchOperator operador, const QString& valor) {
    QString v = valor.trimmed();
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Every pattern names its escape character, so that a backslash is an ordinary character on
    // every engine.
    const QString escape = likeEscapeClause() + QLatin1Char(' ');
    switch (operador) {
    case SearchOperator::Contendo:
        return QStringLiteral("LIKE '%") + likeText(v) + QStringLiteral("%'") + escape;
    case SearchOperator::Iniciado:
        return QStringLiteral("LIKE '") + likeText(v) + QStringLiteral("%'") + escape;
    case SearchOperator::Finalizado:
        return QStringLiteral("LIKE '%") + likeText(v) + QStringLiteral("'") + escape;
    default:
        return QLatin1String(textOf(operador).sql) + QStringLiteral(" '") + v +
               QStringLiteral("' ");
    }
}

// Chooses one of three routes by type and operator: numbers, which always return from their own
// block; typed days under a comparison operator; and text for the rest. A date column whose typed
// value is no valid day falls through to the text route.
QString searchCondition(const db::Dialect& dialect, const QString& identifier, db::FieldType type,
                        SearchCase mode, SearchOperator op, const QString& typed, int decimals) {
    const bool date = type == db::FieldType::Date || type == db::FieldType::DateTime;
    const bool text = type == db::FieldType::String || type == db::FieldType::Unknown;
    const bool number = type == db::FieldType::Integer || type == db::FieldType::Float;
    if (number) {
        // A number as the grid shows it ("1.234,56") compares as a number; a part of one is
        // looked for in the number's text with the decimals the grid shows.
        if (!isLike(op)) {
            // The number goes in without quotes, so the engine compares by value: Maior with
            // "1.234,56" ends in > 1234.56.
            if (const auto n = sqlNumber(typed))
                return identifier + QLatin1Char(' ') + QLatin1String(textOf(op).sql) +
                       QLatin1Char(' ') + *n + QLatin1Char(' ');
            // Not a number: compared as text, which finds nothing on every engine.
            return dialect.castToText(identifier) + QLatin1Char(' ') + Predicado(op, typed);
        } else {
            // The pattern can only match if both sides are written alike: "34,5" becomes "34.5"
            // and is found in the column text "1234.50".
            const QString column = type == db::FieldType::Float
                                       ? dialect.fixedText(identifier, decimals)
                                       : dialect.castToText(identifier);
            return column + QLatin1Char(' ') + Predicado(op, numberAsSql(typed));
        }
    }
    if (date && !isLike(op)) {
        // A typed day compares as a day, whatever the case mode.
        if (const QDate day = readTypedDate(typed); day.isValid()) {
            // A date with a time would not equal its plain day, so the time is taken off the
            // column before the comparison.
            const QString column =
                type == db::FieldType::DateTime ? dialect.truncateDate(identifier) : identifier;
            return column + QLatin1Char(' ') +
                   Predicado(op, day.toString(QStringLiteral("yyyy-MM-dd")));
        }
    }
    // The cast comes before Upper or Lower, which need a text. Under Exact, a plain comparison on
    // a type that is neither text, number nor date leaves the column as it is.
    QString column = identifier;
    if (date)
        column = dialect.dateToText(identifier);
    else if (!text && (mode != SearchCase::Exact || isLike(op)))
        column = dialect.castToText(identifier);
    QString value = typed;
    // Column and value are changed together; changing one alone would miss rows. "Silva" looks for
    // SILVA in Upper(column).
    if (mode == SearchCase::Upper) {
        column = QStringLiteral("Upper(") + column + QLatin1Char(')');
        value = value.toUpper();
    } else if (mode == SearchCase::Lower) {
        column = QStringLiteral("Lower(") + column + QLatin1Char(')');
        value = value.toLower();
    }
    return column + QLatin1Char(' ') + Predicado(op, value);
}

// Counts the 0 and # places after the point in the part before the first semicolon: "0.0#;-0.0"
// gives 2, and a format without a point gives 0.
int displayDecimals(const QString& format) {
    if (format.isEmpty())
        return -1;
    const QString first = format.section(QLatin1Char(';'), 0, 0);
    const qsizetype point = first.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int places = 0;
    for (qsizetype i = point + 1;
         i < first.size() && (first[i] == QLatin1Char('0') || first[i] == QLatin1Char('#')); ++i)
        ++places;
    return places;
}

void reopenWith(db::Query& query, const QStringList& lines) {
    // Taken before setLines(), since the query's lines are the only copy of the text that last
    // worked.
    const QStringList previous = query.sql().lines();
    query.sql().setLines(lines);
    try {
        query.open();
    } catch (...) {
        query.sql().setLines(previous);
        try {
            query.open();
        } catch (...) {
            // The previous text failed too; the first failure is the one to show.
        }
        // The inner handler has ended here, so this passes on the first failure and not one from
        // the second open().
        throw;
    }
}

// The handlers capture `this`, so the object must stay alive as long as these widgets can send
// signals.
SearchCore::SearchCore(db::Query* query, SearchWidgets w, Options options)
    : query_(query), w_(w), options_(options) {
    w_.DBGrid1->setQuery(query_);
    w_.DBGrid1->setReadOnly(true);
    w_.DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    QObject* ctx = w_.dialog;
    ui::bindEvent(w_.B_OK, &QToolButton::clicked, ctx, [this](bool) { w_.dialog->accept(); });
    ui::bindEvent(w_.B_Cancela, &QToolButton::clicked, ctx, [this](bool) { w_.dialog->reject(); });
    ui::bindEvent(w_.searchButton, &QToolButton::clicked, ctx, [this](bool) { search(); });
    ui::bindEvent(w_.Pesquisar1, &QAction::triggered, ctx, [this](bool) { search(); });
    w_.dialog->addAction(w_.Pesquisar1);
    // Enter in the grid chooses the row; Enter in the search text searches and goes to the grid.
    w_.DBGrid1->addAction(w_.OK1);
    // Limits the shortcut to the grid's focus. Localizar1 is limited to the search text in the
    // same way, so one key can serve both without being ambiguous.
    w_.OK1->setShortcutContext(Qt::WidgetShortcut);
    ui::bindEvent(w_.OK1, &QAction::triggered, ctx, [this](bool) { w_.dialog->accept(); });
    w_.Word_Search->addAction(w_.Localizar1);
    w_.Localizar1->setShortcutContext(Qt::WidgetShortcut);
    ui::bindEvent(w_.Localizar1, &QAction::triggered, ctx, [this](bool) {
        search();
        // A search with a single hit may already have accepted the dialog, and then the focus is
        // left alone.
        if (w_.dialog->isVisible())
            w_.DBGrid1->setFocus();
    });
    ui::bindEvent(w_.DBGrid1, &ui::DataGrid::rowDoubleClicked, ctx,
                  [this](int) { w_.dialog->accept(); });
    ui::bindEvent(w_.DBGrid1, &ui::DataGrid::titleClicked, ctx,
                  [this](const QString& field, int) { titleClick(field); });
    if (options_.searchNeedsText)
        QObject::connect(w_.Word_Search, &QLineEdit::textChanged, ctx,
                         [this](const QString& t) { w_.searchButton->setEnabled(!t.isEmpty()); });
}

QString SearchCore::identifier(const QString& fieldName) const {
    return fieldIdentifier(*query_, fieldName);
}

// Field and operator positions count from 1. The result is a null QVariant when the dialog is
// cancelled, the query has no rows or `resultField` is out of range.
QVariant SearchCore::open(const QString& sql, int resultField, int defaultField,
                          int defaultOperator, pgStyle style, const QString& orderField) {
    query_->close();
    // The derived table lets a condition name any output column, aliases included, without
    // touching the caller's own WHERE. The markers come after the caller's text, so a search for
    // the last marker finds these.
    QStringList lines = {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") T"), WhereMarker,
                         OrderByMarker};
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") +
                     fieldIdentifier(orderField.trimmed(), query_->database().engine());
    query_->sql().setLines(lines);
    query_->open();
    if (options_.hideRowId) {
        for (const auto& f : query_->fields())
            if (f->fieldName().compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0)
                f->setVisible(false);
        w_.DBGrid1->queryModel()->refreshColumns();
    }
    const bool wordSearch = style == pgStyle::pgWordSearch;
    w_.searchButton->setVisible(wordSearch);
    w_.Panel1->setVisible(wordSearch);
    w_.Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        w_.ComboBox1->clear();
        for (const auto& f : query_->fields())
            w_.ComboBox1->addItem(f->fieldName());
        // Set before ROWID is removed, because `defaultField` counts the query's fields with it.
        // With ROWID first and `defaultField` 2, index 1 is chosen and the same field stays
        // current at index 0 after the removal.
        w_.ComboBox1->setCurrentIndex(defaultField - 1);
        if (options_.hideRowId)
            if (const int i = w_.ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
                i >= 0)
                w_.ComboBox1->removeItem(i);
        // A position in the list as it was filled, not a SearchOperator value.
        w_.ComboBox2->setCurrentIndex(defaultOperator - 1);
        w_.Word_Search->setFocus();
        w_.Word_Search->selectAll();
    } else {
        w_.DBGrid1->setFocus();
    }
    // Closes the query on every way out, exceptions included. The returned value is built before
    // this destructor runs, so the field is still read from an open query.
    struct CloseQuery {
        db::Query* q;
        ~CloseQuery() { q->close(); }
    } closeQuery{query_};
    if (ui::execModal(*w_.dialog) != QDialog::Accepted || query_->isEmpty())
        return QVariant();
    const int index = resultField - 1;
    if (index < 0 || index >= query_->fieldCount())
        return QVariant();
    return query_->field(index).value();
}

// Exact is what remains when neither case button is checked; RadioIdentico itself is not asked.
SearchCase SearchCore::caseMode() const {
    if (w_.RadioMaiuscula->isChecked())
        return SearchCase::Upper;
    if (w_.RadioMinuscula->isChecked())
        return SearchCase::Lower;
    return SearchCase::Exact;
}

void SearchCore::search() {
    if (!query_->isActive())
        return;
    ui::Hourglass hourglass;
    QStringList lines = query_->sql().lines();
    const int where = lastLineWith(lines, WhereMarker);
    const int order = lastLineWith(lines, OrderByMarker);
    int at = static_cast<int>(lines.size());
    if (where >= 0) {
        const int end = order > where ? order : static_cast<int>(lines.size());
        lines.erase(lines.begin() + where, lines.begin() + end);
        at = where;
    }
    const QString column = w_.ComboBox1->currentText();
    // The field may be missing; the column then counts as text without a display format.
    const db::Field* field = query_->findField(column);
    const int decimals = field ? displayDecimals(field->displayFormat()) : -1;
    lines.insert(at, WhereMarker);
    lines.insert(at + 1, QStringLiteral("WHERE ") +
                             searchCondition(query_->database().dialect(), identifier(column),
                                             field ? field->dataType() : db::FieldType::Unknown,
                                             caseMode(), currentSearchOperator(w_.ComboBox2),
                                             w_.Word_Search->text(), decimals));
    reopenWith(*query_, lines);
    if (query_->recordCount() == 1 && options_.takeSingleHit) {
        // Goes through the button, so a single hit ends the dialog just as a click on OK does.
        w_.B_OK->click();
        return;
    }
    if (query_->recordCount() >= 2)
        query_->first();
}

void SearchCore::titleClick(const QString& fieldName) {
    if (!query_->isActive() || fieldName.isEmpty())
        return;
    ui::Hourglass hourglass;
    QStringList lines = query_->sql().lines();
    const QString name = identifier(fieldName);
    // The sort block is the end of the text, so cutting from its marker keeps the WHERE block and
    // drops only the former order.
    if (const int order = lastLineWith(lines, OrderByMarker); order >= 0)
        lines = lines.mid(0, order);
    lines << OrderByMarker << QStringLiteral("ORDER BY ") + name;
    reopenWith(*query_, lines);
}

} // namespace korva::framework
