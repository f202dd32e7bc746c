#pragma once

#include "platform/db/CellStore.h"
#include "platform/db/Types.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <memory>
#include <vector>

// The engines' native interfaces behind one small seam. Query and Database talk to these; nothing
// outside platform/db sees them.
namespace korva::db::backend {

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0; // characters of a text column, 0 when unknown
};

struct BoundValue {
    FieldType type = FieldType::Unknown; // Unknown: taken from the variant
    QVariant value;                      // invalid or null: SQL NULL
};

class Statement {
public:
    virtual ~Statement() = default;
    // Distinct parameter names (upper case) in order of first appearance.
    virtual const QStringList& paramNames() const = 0;
    // Binds values (in paramNames order) and runs the statement; rows are then read by fetch.
    virtual void execute(const std::vector<BoundValue>& values) = 0;
    virtual const std::vector<ColumnInfo>& columns() const = 0;
    // Fills `row` (columns().size() values) with the next row; false when there is none.
    virtual bool fetch(QVariant* row) = 0;
    // The same into the cells of a buffered result from `offset` on, typed, without variants.
    virtual bool fetchInto(CellStore& cells, std::size_t offset) = 0;
    virtual qint64 rowsAffected() const = 0;

    // Typed binding by position (0-based) for bulk work, then run(): no variant per value where
    // the engine allows. By default the values are gathered and handed to execute().
    virtual void bindNull(int index, FieldType type) { slot(index) = {type, QVariant()}; }
    virtual void bindInteger(int index, qint64 v) {
        slot(index) = {FieldType::Integer, QVariant(static_cast<qlonglong>(v))};
    }
    virtual void bindFloat(int index, double v) { slot(index) = {FieldType::Float, QVariant(v)}; }
    virtual void bindText(int index, QStringView v) {
        slot(index) = {FieldType::String, QVariant(v.toString())};
    }
    virtual void bindDate(int index, QDate v) { slot(index) = {FieldType::Date, QVariant(v)}; }
    virtual void run() { execute(pending_); }

protected:
    BoundValue& slot(int index) {
        if (pending_.size() <= static_cast<std::size_t>(index))
            pending_.resize(static_cast<std::size_t>(index) + 1);
        return pending_[static_cast<std::size_t>(index)];
    }

private:
    std::vector<BoundValue> pending_;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Engine engine() const = 0;
    // Prepares one statement written with ":NAME" parameters.
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    // Runs statements without parameters or results (transaction control, settings).
    virtual void exec(const QString& sql) = 0;
    virtual bool inTransaction() const = 0;
    virtual void* nativeHandle() const = 0;
    // Statement-level atomicity inside a transaction, as users of the system expect: a failing
    // statement undoes only itself. SQLite does this natively; PostgreSQL needs a savepoint.
    virtual void setStatementSavepoints(bool) {}
    virtual bool statementSavepoints() const { return false; }
    // Writes rows given in COPY's text form (tab between values, a line per row, \N for null)
    // into `columns` of `table` with the engine's bulk path; false when the engine has none.
    virtual bool copyRows(const QString& table, const QStringList& columns,
                          const QByteArray& rows) {
        Q_UNUSED(table);
        Q_UNUSED(columns);
        Q_UNUSED(rows);
        return false;
    }
};

// Wraps the native handle of an open Qt connection (QSQLITE or QPSQL). For SQLite, the schema
// files found beside the main file are attached and the connection settings applied.
std::unique_ptr<Connection> wrapConnection(const QSqlDatabase& db);

std::unique_ptr<Connection> makeSqliteConnection(void* sqliteHandle, const QString& mainFile);
std::unique_ptr<Connection> makePostgresConnection(void* pgconn);

} // namespace korva::db::backend
