/*
 * Shows the records of a query in a table view and keeps the view's current row and the query's
 * cursor in step. Cell data passes from the query model through a proxy, which lays captions,
 * read-only rules and custom colours over it, to a delegate that paints it and handles the lookup
 * button. Column settings find their fields by name, ignoring case, and are applied again when the
 * query or the settings change and after a reset. Two guards stop feedback: syncing_ while one
 * side moves the other, modelChanging_ while rows are inserted, removed or reset.
 */
#include "platform/ui/DataGrid.h"

#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace korva::ui {

namespace {
// Relative luminance as WCAG defines it, 0 for black to 1 for white: each channel is made linear
// first, then weighted by how bright the eye finds it.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}
} // namespace

// The order of the arguments does not matter. The 0.05 keeps the divisor above zero: black and
// white give 1.05 / 0.05 = 21.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Captions, read-only columns and custom colours on top of the query's model.
class GridProxy : public QIdentityProxyModel {
public:
    explicit GridProxy(DataGrid* grid) : QIdentityProxyModel(grid), grid_(grid) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The row indicator column carries no numbers.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return QString();
        // An empty caption or a column without settings falls through to the header text of the
        // source model.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            if (const GridColumn* c = grid_->columnSettings(section); c && !c->caption.isEmpty())
                return c->caption;
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    // The grid, the column and the cell can each forbid editing. cellReadOnly is asked last, only
    // when the other two allow it. Just the editable bit is cleared, so the cell can still be
    // selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        const GridColumn* c = grid_->columnSettings(index.column());
        if (grid_->readOnly_ || (c && c->readOnly) ||
            (grid_->cellReadOnly &&
             grid_->cellReadOnly(index.row(), grid_->fieldNameAt(index.column()))))
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    // A read-only grid or cell takes no value by any road: not from an editor, a paste or a
    // program writing through the view.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role == Qt::EditRole && !(flags(index) & Qt::ItemIsEditable))
            return false;
        return QIdentityProxyModel::setData(index, value, role);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && grid_->cellColours) {
            // The answer depends on the view's current row, which the model does not announce as a
            // data change; DataGrid::currentChanged repaints the viewport for this reason.
            const bool current = grid_->currentIndex().row() == index.row();
            if (auto colours =
                    grid_->cellColours(index.row(), grid_->fieldNameAt(index.column()), current)) {
                const QColor& c =
                    role == Qt::BackgroundRole ? colours->background : colours->foreground;
                // An invalid colour means none was given for this role, so a cell can set its
                // background alone and keep the model's text colour.
                if (c.isValid())
                    return c;
            }
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    DataGrid* grid_;
};

// Draws the small button of lookup columns and reports its clicks.
class LookupButtonDelegate : public QStyledItemDelegate {
public:
    explicit LookupButtonDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    static QRect buttonRect(const QRect& cell) {
        // QRect::right() is left + width - 1. A cell at x 0 that is 100 wide has right() 99, so w
        // is 18 and the button covers 82 to 98, leaving one pixel free at the edge. Cells narrower
        // than 36 give the button half their width.
        const int w = qMin(18, cell.width() / 2);
        return QRect(cell.right() - w + 1, cell.top() + 1, w - 1, cell.height() - 2);
    }

    bool hasButton(const QModelIndex& index) const {
        const GridColumn* c = grid_->columnSettings(index.column());
        return c && c->lookupButton;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Custom colours stay visible on the current row too, unless the text would not stand
        // out from the background it lands on.
        QStyleOptionViewItem opt(option);
        const QVariant bg = index.data(Qt::BackgroundRole);
        const QVariant fg = index.data(Qt::ForegroundRole);
        // A selected cell is painted with the palette's Highlight and HighlightedText, not with
        // the model's colour roles, so the custom colours have to be put into those two entries.
        if (grid_->cellColours && (bg.isValid() || fg.isValid()) &&
            (opt.state & QStyle::State_Selected)) {
            // The style reads the palette group that matches the widget's state; colours set in
            // another group would not show.
            const QPalette::ColorGroup group =
                !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                     : QPalette::Inactive;
            if (bg.isValid())
                opt.palette.setColor(group, QPalette::Highlight, bg.value<QColor>());
            // Read after the custom background went in, so the contrast is measured against what
            // is really painted.
            const QColor under = opt.palette.color(group, QPalette::Highlight);
            QColor text = fg.isValid() ? fg.value<QColor>()
                                       : opt.palette.color(group, QPalette::HighlightedText);
            // The wanted colour is tried first, then the palette's highlighted text, then the
            // better of black and white. On pure yellow, luminance 0.9278, white text gives 1.05 /
            // 0.9778, about 1.07, and black gives about 19.6, so black is taken.
            if (contrastRatio(text, under) < minimumContrast) {
                text = opt.palette.color(group, QPalette::HighlightedText);
                if (contrastRatio(text, under) < minimumContrast)
                    text = contrastRatio(Qt::black, under) >= contrastRatio(Qt::white, under)
                               ? QColor(Qt::black)
                               : QColor(Qt::white);
            }
            opt.palette.setColor(group, QPalette::HighlightedText, text);
        }
        QStyledItemDelegate::paint(painter, opt, index);
        if (!hasButton(index))
            return;
        // Drawn after the cell so that it lies on top, and placed by the same buttonRect that
        // editorEvent tests, which keeps the picture and the clickable area together.
        QStyleOptionButton button;
        button.rect = buttonRect(option.rect);
        button.text = QStringLiteral("…");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() == QEvent::MouseButtonRelease && hasButton(index)) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (buttonRect(option.rect).contains(mouse->position().toPoint())) {
                emit grid_->lookupButtonClicked(grid_->fieldNameAt(index.column()));
                // Returning true marks the release as handled, so the base delegate does not act
                // on it as well.
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    // The proxy lives as long as the grid; setQuery only exchanges the model behind it.
    proxy_ = new GridProxy(this);
    setItemDelegate(new LookupButtonDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Hover moves arrive without a pressed button, for cellCursor.
    viewport()->setMouseTracking(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit titleClicked(fieldNameAt(section), section); });
}

DataGrid::~DataGrid() = default;

// Accepts null, which leaves the grid without columns or rows. The order matters: the old query is
// disconnected first, and the old model is deleted only after the proxy has let go of it.
void DataGrid::setQuery(db::Query* query) {
    if (query_)
        disconnect(query_, nullptr, this, nullptr);
    query_ = query;
    auto* old = model_;
    model_ = query ? new db::QueryModel(query, this) : nullptr;
    if (model_)
        // An edit refused by the query goes to the error dialog like any other failure.
        model_->errorHandler = [this](std::exception_ptr e) {
            // Rethrowing inside the guard lets an Abort end quietly and sends any other exception
            // to the application's error handler.
            runGuarded(this, [&] { std::rethrow_exception(e); });
        };
    proxy_->setSourceModel(model_);
    // Needed on the first call only, as later calls find the proxy already set.
    if (!model())
        setModel(proxy_);
    delete old;
    if (query_) {
        connect(query_, &db::Query::currentChanged, this, [this](int row) { followQuery(row); });
        // While the model changes its rows the view moves its current index by itself; that
        // must not move (and so post) the query's record.
        const auto hold = [this] {
            // A counter and not a flag, so that overlapping changes hold the view until the last
            // of them has ended.
            ++modelChanging_;
        };
        const auto release = [this] {
            // Never drops below zero, even if an end arrives without its beginning. The view is
            // then put back on the query's record, as it may have wandered during the change.
            modelChanging_ = qMax(0, modelChanging_ - 1);
            followQuery(query_->recNo());
        };
        connect(query_, &db::Query::aboutToReset, this, hold);
        connect(query_, &db::Query::rowsAboutToBeInserted, this, hold);
        connect(query_, &db::Query::rowsAboutToBeRemoved, this, hold);
        connect(query_, &db::Query::rowsInserted, this, release);
        connect(query_, &db::Query::rowsRemoved, this, release);
        // The columns are laid out while modelChanging_ is still raised, so a current index that
        // shifts on the way does not move the query.
        connect(query_, &db::Query::resetDone, this, [this, release] {
            applyColumns();
            release();
        });
    }
    applyColumns();
}

// Works from the column settings alone, so no query is needed. A 60 pixel title needs 84: a width
// of 50 then counts as 84, a width of 120 stays, and a column without a width counts as 80 or its
// title, here 84.
int DataGrid::designedWidth() const {
    const QFontMetrics fm(horizontalHeader()->font());
    int w = verticalHeader()->sizeHint().width() + 2 * frameWidth() +
            style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const GridColumn& c : columns_) {
        const int title = fm.horizontalAdvance(c.caption) + 24;
        w += std::max(c.width >= 0 ? c.width : 80, title);
    }
    return w;
}

void DataGrid::setColumns(const QList<GridColumn>& columns) {
    columns_ = columns;
    applyColumns();
}

void DataGrid::applyColumns() {
    if (!query_ || !model_)
        return;
    if (!columns_.isEmpty() && query_->fieldCount() > 0) {
        for (const auto& f : query_->fields()) {
            const auto it =
                std::find_if(columns_.begin(), columns_.end(), [&](const GridColumn& c) {
                    return c.fieldName.compare(f->fieldName(), Qt::CaseInsensitive) == 0;
                });
            // Visibility and format are written to the query's own fields, not kept in the grid. A
            // field that no setting names is hidden; an empty format leaves the field's own in
            // place.
            f->setVisible(it != columns_.end());
            if (it != columns_.end() && !it->displayFormat.isEmpty())
                f->setDisplayFormat(it->displayFormat);
        }
        // Comes after the loop, when the fields have their new visibility, and before the widths,
        // which are set by column number.
        model_->refreshColumns();
    }
    // Columns without a width take the width of their title and first rows.
    horizontalHeader()->setResizeContentsPrecision(30);
    for (int c = 0; c < proxy_->columnCount(); ++c) {
        // Contents may widen a designed column up to twice its width. With a width of 100, a title
        // needing 70 and contents needing 260, the result is max(100, 70, min(260, 200)) = 200. A
        // last column without a width is left alone when the header stretches it.
        const GridColumn* settings = columnSettings(c);
        // A designed width is kept unless the fonts of this desktop or the language need more
        // room: the title always fits whole.
        if (settings && settings->width >= 0)
            setColumnWidth(c, std::max({settings->width, horizontalHeader()->sectionSizeHint(c),
                                        qMin(sizeHintForColumn(c), settings->width * 2)}));
        else if (c != proxy_->columnCount() - 1 || !horizontalHeader()->stretchLastSection())
            resizeColumnToContents(c);
    }
}

// The proxy keeps column numbers as they are, so a view column can be looked up in the model
// directly and turned into a field index. Anything out of range gives an empty name instead of
// failing.
QString DataGrid::fieldNameAt(int column) const {
    if (!query_ || !model_ || column < 0 || column >= model_->columnCount())
        return {};
    const int f = model_->fieldIndex(column);
    return f >= 0 && f < query_->fieldCount() ? query_->field(f).fieldName() : QString();
}

int DataGrid::columnOfField(const QString& fieldName) const {
    for (int c = 0; model_ && c < model_->columnCount(); ++c)
        if (fieldNameAt(c).compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The pointer leads into columns_ and is good only until setColumns replaces the list, so use it
// at once. Null means the column has no settings; with duplicate names the first entry wins.
const GridColumn* DataGrid::columnSettings(int viewColumn) const {
    const QString name = fieldNameAt(viewColumn);
    for (const auto& c : columns_)
        if (c.fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Gives 0 also when there is no current cell, so callers cannot tell that case from the first
// column.
int DataGrid::selectedColumn() const {
    const int c = currentIndex().column();
    return c >= 0 ? c : 0;
}

void DataGrid::setSelectedColumn(int column) {
    if (!model() || column < 0 || column >= model()->columnCount())
        return;
    // The row stays where it is; without a current cell the query's record is used.
    const int row =
        currentIndex().isValid() ? currentIndex().row() : (query_ ? query_->recNo() : 0);
    if (row < 0 || row >= model()->rowCount()) {
        // No rows: the column is remembered as the header's current section.
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(model()->index(row, column));
}

void DataGrid::selectNextColumn() {
    if (!model() || model()->columnCount() == 0)
        return;
    // With column 2 of four hidden, the step from 1 lands on 3 and the next one wraps to 0.
    int next = selectedColumn() + 1;
    while (next < model()->columnCount() && isColumnHidden(next))
        ++next;
    if (next >= model()->columnCount()) {
        next = 0;
        // Stops at the last column even if that is hidden too, so the index stays in range.
        while (next < model()->columnCount() - 1 && isColumnHidden(next))
            ++next;
    }
    setSelectedColumn(next);
}

// The triggers stop the user from opening an editor; the flag makes the proxy refuse edits that
// come by other ways.
void DataGrid::setReadOnly(bool on) {
    readOnly_ = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
}

// The query-to-view direction. The focused column is kept, and a record number outside the rows,
// as with an empty query, leaves the view alone.
void DataGrid::followQuery(int row) {
    if (syncing_ || !model() || row < 0 || row >= model()->rowCount())
        return;
    // Makes currentChanged skip its own move of the query while this one runs.
    syncing_ = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(row, column));
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The view-to-query direction, skipped when the query caused the move, when rows are changing,
    // or when the query already stands on that row.
    if (!syncing_ && modelChanging_ == 0 && query_ && current.isValid() &&
        current.row() != query_->recNo()) {
        syncing_ = true;
        // Moving the query may throw. The guard lets nothing out, so syncing_ is cleared after a
        // failure too.
        runGuarded(this, [&] { query_->moveTo(current.row()); });
        syncing_ = false;
    }
    // An invalid index has column -1, so gaining or losing the current cell is reported as well.
    if (current.column() != previous.column())
        emit focusedColumnChanged(current.column());
    viewport()->update();
}

void DataGrid::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    std::optional<Qt::CursorShape> shape;
    if (cellCursor && index.isValid())
        shape = cellCursor(index.row(), fieldNameAt(index.column()));
    if (shape)
        viewport()->setCursor(*shape);
    else
        viewport()->unsetCursor();
    QTableView::mouseMoveEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Looked up before the base class handles the click, which may open an editor or run slots
    // that scroll the view.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (index.isValid())
        emit rowDoubleClicked(index.row());
}

} // namespace korva::ui
