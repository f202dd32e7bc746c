#include "DatabaseError.h"

#include "Types.h"

namespace korva::db {

DatabaseError::DatabaseError(const QString& message, const QString& statement, const QString& code)
    : std::runtime_error(message.toStdString()), message_(message), statement_(statement),
      code_(code) {}

QString fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::String:
        return QStringLiteral("String");
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::Float:
        return QStringLiteral("Float");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    case FieldType::Date:
        return QStringLiteral("Date");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    case FieldType::Blob:
        return QStringLiteral("Blob");
    case FieldType::Unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

} // namespace korva::db
