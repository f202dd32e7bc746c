#pragma once

#include "platform/db/CellStore.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Types.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korva::db {

class Database;
class Query;
class RowSource;
namespace backend {
class Statement;
struct BoundValue;
} // namespace backend

// SQL text held as lines that code may edit; every change closes and unprepares the query.
class SqlLines {
public:
    explicit SqlLines(Query* owner) : owner_(owner) {}
    void add(const QString& line);
    void clear();
    void setText(const QString& text);
    void setLines(const QStringList& lines);
    void insert(int index, const QString& line);
    void removeAt(int index);
    void set(int index, const QString& line);
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    const QStringList& lines() const { return lines_; }
    int count() const { return static_cast<int>(lines_.size()); }
    const QString& operator[](int index) const { return lines_.at(index); }

private:
    void changed();
    Query* owner_;
    QStringList lines_;
};

// The insert, modify and delete statements that store a cached-update query's changes.
// ":NAME" takes the field's current value, ":OLD_NAME" its value before the change. A statement
// that is empty or only comments does nothing (the query is then an in-memory table).
struct UpdateSql {
    QString insertSql;
    QString modifySql;
    QString deleteSql;
    // Each statement checks in its WHERE clause that what it acts on is still as it was read,
    // so one that changes no row is stale: it throws StaleRecordError.
    bool rowRequired = false;
};

// A dataset over one SQL statement: parameters, buffered rows with a cursor, edit states,
// events and cached updates.
class Query : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(Query&)>;
    using Bookmark = quint64;

    explicit Query(Database& db, QObject* parent = nullptr);
    // Names the database by alias ("Data_Base").
    explicit Query(const QString& alias, QObject* parent = nullptr);
    ~Query() override;

    Database& database() const;
    SqlLines& sql() { return sql_; }
    const SqlLines& sql() const { return sql_; }

    // Parameters of the current SQL text (one per distinct name).
    const std::vector<Param>& params();
    Param& param(const QString& name);
    Param* findParam(const QString& name);
    int paramCount();

    void open();
    void close();
    // A forward-only query reads one row at a time and keeps none: fast scans of large results
    // (reports, exports). Only first (before any next), next and eof are allowed; recordCount
    // counts the rows read so far.
    bool uniDirectional() const { return uniDirectional_; }
    void setUniDirectional(bool on);
    // Reads its rows from a program's source instead of running its SQL text, which then only
    // documents what the rows are; null goes back to the SQL.
    void setRowSource(std::shared_ptr<RowSource> source);
    bool isActive() const { return state_ != DataSetState::Inactive; }
    // Runs a statement that returns no rows; gives the number of rows it changed.
    qint64 execSql();
    void prepare();
    void unprepare();

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index);
    Field& fieldByName(const QString& name);
    Field* findField(const QString& name);
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }

    // Cursor
    int recordCount() const {
        return uniDirectional_ ? rowsRead_ : static_cast<int>(records_.size());
    }
    bool isEmpty() const { return records_.empty(); }
    int recNo() const { return current_; } // 0-based; -1 when empty
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);
    // Moves to the first record whose field equals the value (texts compared case-insensitively
    // when asked); false, and the cursor unchanged, when none does.
    bool locate(const QString& fieldName, const QVariant& value, bool caseInsensitive = false);

    // Edit states
    DataSetState state() const { return state_; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Posts a pending edit or insert, as moving the cursor does.
    void checkBrowseMode();

    // Cached updates
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    UpdateSql& updateObject() { return updateSql_; }
    void setUpdateObject(const UpdateSql& u) { updateSql_ = u; }
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    bool updatesPending() const;

    // Rows as the views read them, without moving the cursor.
    QVariant valueAt(int row, int column) const;
    QString displayTextAt(int row, int column) const;

    // Suspends view notifications during bulk moves; enableControls resets the views once.
    void disableControls();
    void enableControls();

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Values of update parameters that are no field of the query (such as the state of a parent
    // row the form shows); nothing for a name it does not know.
    std::function<std::optional<QVariant>(const QString& name)> updateValue;

    // Events: a handler that throws (Abort included) stops the action it precedes.
    Event beforeOpen, afterOpen, afterClose, afterScroll;
    Event beforeInsert, onNewRecord, afterInsert;
    Event beforeEdit, afterEdit;
    Event beforePost, afterPost;
    Event beforeCancel, afterCancel;
    Event beforeDelete, afterDelete;

signals:
    void aboutToReset();
    void resetDone();
    void rowsAboutToBeInserted(int row);
    void rowsInserted();
    void rowsAboutToBeRemoved(int row);
    void rowsRemoved();
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    friend class Field;
    friend class SqlLines;
    friend class Database;

    enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
    // A record's values live in cells_ from `offset` on, so that reading a result allocates
    // nothing per row.
    struct Record {
        std::size_t offset = 0; // the row's number in the row source when inSource
        std::unique_ptr<std::vector<QVariant>> original; // values as read, once changed
        UpdateStatus status = UpdateStatus::Unmodified;
        bool inSource = false; // read in place from a source that keeps its rows
        Bookmark id = 0;
    };
    struct DeletedRecord {
        Record record;
        int position;
    };

    void sqlChanged();
    void rebuildParams();
    void ensurePrepared();
    void bindAndExecute();
    void requireActive() const;
    void requireBuffered() const;
    void requireBrowse();
    void setState(DataSetState s);
    void scrolled();
    void fire(const Event& e) {
        if (e)
            e(*this);
    }
    void newRecord(int position);
    void storeRecord(Record& r, UpdateStatus kind);
    void runUpdate(const QString& sql, const Record& r, UpdateStatus kind,
                   std::unique_ptr<backend::Statement>& cache);
    QVariant cellValue(const Record& r, int column) const;
    std::vector<QVariant> rowCopy(const Record& r) const {
        std::vector<QVariant> row(fields_.size());
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = cellValue(r, static_cast<int>(i));
        return row;
    }
    void restoreRow(Record& r, const std::vector<QVariant>& from) {
        ownCells(r);
        for (std::size_t i = 0; i < from.size(); ++i)
            cells_.set(r.offset + i, from[i]);
    }
    // Copies a row read in place into the query's own cells, before a change to it.
    void ownCells(Record& r);
    // The current record's cell of a column; null when there is no current record.
    const Cell* currentCell(int column) const;
    void setCurrentValue(int column, const QVariant& value);

    Database* database_;
    SqlLines sql_;
    std::vector<Param> params_;
    bool paramsDirty_ = true;
    std::unique_ptr<backend::Statement> statement_;
    std::shared_ptr<RowSource> rowSource_;
    std::vector<std::unique_ptr<Field>> fields_;
    CellStore cells_;
    mutable std::vector<Cell> sourceCells_; // the current row's cells, when read in place
    std::vector<Record> records_;
    std::vector<backend::BoundValue> bound_; // reused by every execution
    std::vector<DeletedRecord> deleted_;
    std::vector<QVariant> editBackup_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    Bookmark nextId_ = 1;
    DataSetState state_ = DataSetState::Inactive;
    bool cachedUpdates_ = false;
    bool uniDirectional_ = false;
    int rowsRead_ = 0;
    UpdateSql updateSql_;
    int controlsDisabled_ = 0;
    int currentWatchers_ = 0; // connections to currentChanged
    int tag_ = 0;
};

} // namespace korva::db
