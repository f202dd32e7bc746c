/*
 * Adapts a query to Qt's item model interface by turning the query's signals into the model's
 * begin and end calls and by mapping view columns to field indexes. The map leaves hidden fields
 * out and, after construction, is rebuilt only between beginResetModel and endResetModel, so views
 * drop their old column numbers with it. Reads go from an index through fieldIndex to the query's
 * cell accessors; setData moves the query to the row and writes through the field. The query is
 * held weakly, and once it is gone the model reports no rows or columns.
 */
#include "platform/db/QueryModel.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace korva::db {

QueryModel::QueryModel(Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query) {
    rebuildColumns();
    connect(query, &Query::aboutToReset, this, [this] { beginResetModel(); });
    connect(query, &Query::resetDone, this, [this] {
        rebuildColumns();
        endResetModel();
    });
    connect(query, &Query::rowsAboutToBeInserted, this, [this](int row) {
        // endInsertRows must pair with a beginInsertRows. The stored row marks an insertion as
        // open and -1 means none, so a lone rowsInserted ends nothing.
        pendingInsert_ = row;
        beginInsertRows({}, row, row);
    });
    connect(query, &Query::rowsInserted, this, [this] {
        if (pendingInsert_ >= 0)
            endInsertRows();
        pendingInsert_ = -1;
    });
    connect(query, &Query::rowsAboutToBeRemoved, this, [this](int row) {
        pendingRemove_ = row;
        beginRemoveRows({}, row, row);
    });
    connect(query, &Query::rowsRemoved, this, [this] {
        if (pendingRemove_ >= 0)
            endRemoveRows();
        pendingRemove_ = -1;
    });
    connect(query, &Query::rowChanged, this, [this](int row) {
        // With every field hidden the last column would be -1, which gives no valid index to
        // report.
        if (row >= 0 && !columns_.isEmpty())
            emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
    });
}

void QueryModel::rebuildColumns() {
    columns_.clear();
    if (!query_)
        return;
    // With three fields of which field 1 is hidden, columns_ becomes {0, 2}, so view column 1
    // shows field 2.
    for (int i = 0; i < query_->fieldCount(); ++i)
        if (query_->field(i).visible())
            columns_.append(i);
}

void QueryModel::refreshColumns() {
    beginResetModel();
    rebuildColumns();
    endResetModel();
}

int QueryModel::fieldIndex(int column) const {
    return column >= 0 && column < columns_.size() ? columns_[column] : -1;
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    // Rows of a table have no children, so a valid parent has none to count.
    if (parent.isValid() || !query_ || !query_->isActive())
        return 0;
    return query_->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !query_)
        return 0;
    return static_cast<int>(columns_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !query_ || index.row() >= rowCount())
        return {};
    const int f = fieldIndex(index.column());
    if (f < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return query_->displayTextAt(index.row(), f);
    case Qt::EditRole:
        return query_->valueAt(index.row(), f);
    case Qt::TextAlignmentRole: {
        const FieldType t = query_->field(f).dataType();
        if (t == FieldType::Float || t == FieldType::Integer)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !query_)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int f = fieldIndex(section);
    return f < 0 ? QVariant() : QVariant(query_->field(f).displayLabel());
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int f = fieldIndex(index.column());
    if (query_ && f >= 0 && !query_->field(f).readOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !query_)
        return false;
    const int f = fieldIndex(index.column());
    if (f < 0 || query_->field(f).readOnly())
        return false;
    try {
        // setValue names no row, so the query has to stand on the edited one first.
        query_->moveTo(index.row());
    } catch (...) {
        if (errorHandler)
            errorHandler(std::current_exception());
        return false;
    }
    // An edit begun here is also posted or cancelled here. If the query was already editing or
    // inserting, the value only joins that pending change, and whoever began it decides its end.
    const bool wasBrowsing = query_->state() == DataSetState::Browse;
    if (wasBrowsing)
        query_->edit();
    try {
        query_->field(f).setValue(value);
        if (wasBrowsing)
            query_->post();
    } catch (...) {
        if (wasBrowsing)
            query_->cancel();
        if (errorHandler)
            errorHandler(std::current_exception());
        return false;
    }
    return true;
}

} // namespace korva::db
