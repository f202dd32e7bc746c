#pragma once

#include "platform/core/Money.h"
#include "platform/db/Types.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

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

} // namespace korva::db
