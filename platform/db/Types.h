#pragma once

#include <QString>

namespace korva::db {

enum class Engine { SQLite, PostgreSQL };

// Field and parameter types, reported the same way by both engines for the same column.
enum class FieldType { Unknown, String, Integer, Float, Boolean, Date, DateTime, Blob };

QString fieldTypeName(FieldType type);

enum class DataSetState { Inactive, Browse, Edit, Insert };

} // namespace korva::db
