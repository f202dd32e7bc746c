#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <exception>
#include <functional>

namespace korva::db {

class Query;

// Shows a query in Qt views: one row per record, one column per visible field, texts through
// the fields' display formats. Edits go through the query's edit and post.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(Query* query, QObject* parent = nullptr);

    Query* query() const { return query_; }
    // Field index shown in a view column.
    int fieldIndex(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Re-reads which fields are visible (after a change of Field::setVisible).
    void refreshColumns();

    // Receives a failed edit (exceptions must not cross the views' event handling). Without
    // one, setData reports failure by returning false.
    std::function<void(std::exception_ptr)> errorHandler;

private:
    void rebuildColumns();

    QPointer<Query> query_;
    QList<int> columns_;
    int pendingInsert_ = -1;
    int pendingRemove_ = -1;
};

} // namespace korva::db
