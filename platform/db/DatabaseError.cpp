/*
 * Builds the error that carries the failed SQL and the engine's code beside the message, and
 * classifies values by type. fieldTypeOf sorts a QVariant into a FieldType by its runtime type,
 * and fieldTypeName gives a FieldType its fixed English name.
 */
#include "platform/db/DatabaseError.h"

#include "platform/db/Types.h"

namespace korva::db {

DatabaseError::DatabaseError(const QString& message, const QString& statement, const QString& code)
    : Error(message), statement_(statement), code_(code) {}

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
    // The switch has no default label, so a compiler can warn when a new enumerator gets no name
    // here.
    case FieldType::Unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

FieldType fieldTypeOf(const QVariant& value) {
    if (!value.isValid())
        return FieldType::Unknown;
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    // A valid value of a type not listed, such as QTime, counts as String; Unknown is kept for
    // invalid variants.
    default:
        return FieldType::String;
    }
}

} // namespace korva::db
