#pragma once

#include <QString>
#include <QVariant>

namespace korva::db {

enum class Engine { SQLite, PostgreSQL };

// Field and parameter types, reported the same way by both engines for the same column.
enum class FieldType { Unknown, String, Integer, Float, Boolean, Date, DateTime, Blob };

QString fieldTypeName(FieldType type);

// The type a value of this variant binds as; Unknown for an invalid variant.
FieldType fieldTypeOf(const QVariant& value);

enum class DataSetState { Inactive, Browse, Edit, Insert };

} // namespace korva::db
