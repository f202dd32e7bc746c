#include "platform/db/BulkStatement.h"

#include "platform/db/Backend.h"
#include "platform/db/Database.h"

namespace korva::db {

BulkStatement::BulkStatement(Database& db, const QString& sql)
    : statement_(db.connection().prepare(sql)), names_(statement_->paramNames()) {}

BulkStatement::~BulkStatement() = default;

int BulkStatement::indexOf(const QString& name) const {
    return static_cast<int>(names_.indexOf(name.toUpper()));
}

void BulkStatement::setNull(int index, FieldType type) {
    statement_->bindNull(index, type);
}

void BulkStatement::setInteger(int index, qint64 value) {
    statement_->bindInteger(index, value);
}

void BulkStatement::setInteger(int index, std::optional<qint64> value) {
    if (value)
        statement_->bindInteger(index, *value);
    else
        statement_->bindNull(index, FieldType::Integer);
}

void BulkStatement::setFloat(int index, double value) {
    statement_->bindFloat(index, value);
}

void BulkStatement::setString(int index, QStringView value) {
    if (value.isEmpty())
        statement_->bindNull(index, FieldType::String);
    else
        statement_->bindText(index, value);
}

void BulkStatement::setDate(int index, const QDate& value) {
    if (value.isValid())
        statement_->bindDate(index, value);
    else
        statement_->bindNull(index, FieldType::Date);
}

qint64 BulkStatement::execute() {
    statement_->run();
    return statement_->rowsAffected();
}

} // namespace korva::db
