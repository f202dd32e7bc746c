#include "framework/SearchCore.h"

#include "framework/SqlMarkers.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"

#include <QTimer>

namespace korva::framework {

QString Predicado(const QString& operador, const QString& valor) {
    QString v = valor.trimmed();
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE '%") + v + QStringLiteral("%' ");
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE '") + v + QStringLiteral("%' ");
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE '%") + v + QStringLiteral("' ");
    static const QStringList comparisons = {QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    // Only the dialog's own operators reach the SQL.
    const QString op = comparisons.contains(operador) ? operador : QStringLiteral("=");
    return op + QStringLiteral(" '") + v + QStringLiteral("' ");
}

QString searchExpression(const QString& identifier, bool textColumn, db::Engine engine, bool upper,
                         bool lower, const QString& operador) {
    const bool like = operador == QLatin1String("Contendo") ||
                      operador == QLatin1String("Iniciado") ||
                      operador == QLatin1String("Finalizado");
    QString column = identifier;
    if (engine == db::Engine::PostgreSQL && !textColumn && (upper || lower || like))
        column = QStringLiteral("CAST(") + identifier + QStringLiteral(" AS VARCHAR)");
    if (upper)
        return QStringLiteral("Upper(") + column + QLatin1Char(')');
    if (lower)
        return QStringLiteral("Lower(") + column + QLatin1Char(')');
    return column;
}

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
    w_.OK1->setShortcutContext(Qt::WidgetShortcut);
    ui::bindEvent(w_.OK1, &QAction::triggered, ctx, [this](bool) { w_.dialog->accept(); });
    w_.Word_Search->addAction(w_.Localizar1);
    w_.Localizar1->setShortcutContext(Qt::WidgetShortcut);
    ui::bindEvent(w_.Localizar1, &QAction::triggered, ctx, [this](bool) {
        search();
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

QVariant SearchCore::open(const QString& sql, int resultField, int defaultField,
                          int defaultOperator, pgStyle style, const QString& orderField) {
    query_->close();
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
        w_.ComboBox1->setCurrentIndex(defaultField - 1);
        if (options_.hideRowId)
            if (const int i = w_.ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
                i >= 0)
                w_.ComboBox1->removeItem(i);
        w_.ComboBox2->setCurrentIndex(defaultOperator - 1);
        w_.Word_Search->setFocus();
        w_.Word_Search->selectAll();
    } else {
        w_.DBGrid1->setFocus();
    }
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
    const db::Field* field = query_->findField(w_.ComboBox1->currentText());
    const bool text = !field || field->dataType() == db::FieldType::String ||
                      field->dataType() == db::FieldType::Unknown;
    const bool upper = w_.RadioMaiuscula->isChecked();
    const bool lower = w_.RadioMinuscula->isChecked();
    const QString expression =
        searchExpression(identifier(w_.ComboBox1->currentText()), text, query_->database().engine(),
                         upper, lower, w_.ComboBox2->currentText());
    QString value = w_.Word_Search->text();
    if (upper)
        value = value.toUpper();
    else if (lower)
        value = value.toLower();
    lines.insert(at, WhereMarker);
    lines.insert(at + 1, QStringLiteral("WHERE ") + expression + QLatin1Char(' ') +
                             Predicado(w_.ComboBox2->currentText(), value));
    query_->sql().setLines(lines);
    query_->open();
    if (query_->recordCount() == 1 && options_.takeSingleHit) {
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
    if (const int order = lastLineWith(lines, OrderByMarker); order >= 0)
        lines = lines.mid(0, order);
    lines << OrderByMarker << QStringLiteral("ORDER BY ") + name;
    query_->sql().setLines(lines);
    query_->open();
}

} // namespace korva::framework
