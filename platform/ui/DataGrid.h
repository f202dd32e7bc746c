#pragma once

#include <QColor>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <optional>

#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"

namespace korva::ui {

// One column of a data grid, bound to a field of the grid's query by name.
struct GridColumn {
    GridColumn() = default;
    GridColumn(QString field, QString caption_ = {}, int width_ = -1, bool readOnly_ = false,
               QString format = {}, bool lookup = false)
        : fieldName(std::move(field)), caption(std::move(caption_)), width(width_),
          readOnly(readOnly_), displayFormat(std::move(format)), lookupButton(lookup) {}
    QString fieldName;
    QString caption; // the field's display label when empty
    int width = -1;  // pixels; -1 keeps the view's choice
    bool readOnly = false;
    QString displayFormat; // set on the field: "###,###,##0.00", "dd/mm/yyyy"
    bool lookupButton = false;
};

struct CellColours {
    QColor background;
    QColor foreground;
};

// How far apart two colours are in brightness, 1 (same) to 21 (black on white); text reads
// well from 3 on.
double contrastRatio(const QColor& a, const QColor& b);
constexpr double minimumContrast = 3.0;

class GridProxy;

// The data-aware grid: one row per record of a query, the current row following the query's
// cursor both ways, columns by field name, title clicks and the focused column reported.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setQuery(db::Query* query);
    db::Query* query() const { return query_; }
    db::QueryModel* queryModel() const { return model_; }

    // Only these fields are shown, in the query's field order; an empty list shows them all.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return columns_; }
    // The width that shows every column whole at the grid's font: each column as designed, and
    // at least as wide as its title (as the grid widens it), with the row header, the frame
    // and a vertical scroll bar.
    int designedWidth() const;

    // The field shown in a view column ("" when none).
    QString fieldNameAt(int column) const;
    int columnOfField(const QString& fieldName) const;

    int selectedColumn() const;
    void setSelectedColumn(int column);
    // The next shown column; from the last back to the first.
    void selectNextColumn();

    // A read-only grid never opens an editor (the classic grid's ReadOnly).
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    // Custom cell colours: row, field name, whether the row is the current one. No value keeps
    // the default drawing.
    std::function<std::optional<CellColours>(int row, const QString& fieldName, bool currentRow)>
        cellColours;
    // Cells that refuse editing on some rows only (a value that the row's operator ignores).
    std::function<bool(int row, const QString& fieldName)> cellReadOnly;
    // The mouse cursor over a cell; no value leaves the grid's own.
    std::function<std::optional<Qt::CursorShape>(int row, const QString& fieldName)> cellCursor;

signals:
    void titleClicked(const QString& fieldName, int column);
    void focusedColumnChanged(int column);
    void lookupButtonClicked(const QString& fieldName);
    void rowDoubleClicked(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class GridProxy;
    friend class LookupButtonDelegate;
    void applyColumns();
    void followQuery(int row);
    const GridColumn* columnSettings(int viewColumn) const;

    QPointer<db::Query> query_;
    db::QueryModel* model_ = nullptr;
    GridProxy* proxy_ = nullptr;
    QList<GridColumn> columns_;
    bool readOnly_ = false;
    bool syncing_ = false;
    int modelChanging_ = 0;
};

} // namespace korva::ui
