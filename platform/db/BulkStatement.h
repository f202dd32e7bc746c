#pragma once

#include "platform/core/Money.h"
#include "platform/db/Types.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

namespace korva::db {

class Database;
namespace backend {
class Statement;
}

// One prepared statement run many times with typed values, for bulk work where a variant per
// parameter, as Query keeps them, costs as much as the engine's own work. Parameters are written
// ":NAME" and set by their position among the distinct names, in order of first appearance.
// Values stay set from one execution to the next only until execute() returns: set every one.
class BulkStatement {
public:
    BulkStatement(Database& db, const QString& sql);
    ~BulkStatement();
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;

    // Position of a parameter (case-insensitive); -1 when the text has none of that name.
    int indexOf(const QString& name) const;

    void setNull(int index, FieldType type);
    void setInteger(int index, qint64 value);
    void setInteger(int index, std::optional<qint64> value);
    void setFloat(int index, double value);
    void setMoney(int index, Money value) { setFloat(index, value.toDouble()); }
    // An empty text is null, as the host database stores it.
    void setString(int index, QStringView value);
    // An invalid date is null.
    void setDate(int index, const QDate& value);

    // Runs the statement with the values set; returns the rows it changed.
    qint64 execute();

private:
    std::unique_ptr<backend::Statement> statement_;
    QStringList names_;
};

// Rows of the same columns added to one table in bulk, in the order added and inside the
// caller's transaction. On PostgreSQL they are gathered in COPY's text form and written by COPY
// a batch at a time, the engine's own bulk path; elsewhere one prepared insert runs per row.
// A batch that fails throws DatabaseError, at the addRow() or finish() that wrote it.
class BulkInsert {
public:
    BulkInsert(Database& db, const QString& table, const QStringList& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Values by the column's position in `columns`; a column not set in a row is null.
    void setNull(int column);
    void setInteger(int column, qint64 value);
    void setMoney(int column, Money value);
    // An empty text is null, as the host database stores it.
    void setString(int column, QStringView value);
    // An invalid date is null.
    void setDate(int column, const QDate& value);
    // Ends the row.
    void addRow();
    // Writes the rows still waiting; rows not finished are never written.
    void finish();

private:
    void flush();
    int param(int column) const { return params_[std::size_t(column)]; }

    Database& db_;
    QString table_;
    QStringList columns_;
    std::unique_ptr<BulkStatement> insert_; // engines without a bulk path
    std::vector<int> params_;               // its parameter of each column
    std::vector<QByteArray> row_;           // the row's values in COPY form
    std::vector<bool> set_;
    QByteArray waiting_;
};

} // namespace korva::db
