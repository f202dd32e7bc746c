#pragma once

#include "platform/db/Types.h"

namespace korva::db {
class Query;
}

#include <QString>
#include <QStringList>

// The marker lines that forms put into their SQL so that sorting, searching and filtering can
// replace their part of the text without parsing SQL.
namespace korva::framework {

inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// A column name as an SQL identifier in double quotes (inner quotes doubled).
QString quotedName(const QString& name);
// A field of an open query as an identifier of the engine's SQL. Queries report names in upper
// case, as the host's server does; PostgreSQL keeps unquoted names in lower case, so a plain
// name is quoted in lower case there.
QString fieldIdentifier(const QString& fieldName, db::Engine engine);
// The identifier of a field of `query` by its name as the query reports it (any case): the
// column's name as the engine reported it, in double quotes; or of the name as given when the
// query has no such field.
QString fieldIdentifier(db::Query& query, const QString& fieldName);

// Index of the last line holding the text, or -1.
int lastLineWith(const QStringList& lines, const QString& text);

// Title-click sort of the list template: drops the old sort block, makes sure a WHERE marker
// exists, appends the ORDER BY marker and "ORDER BY <identifier>" plus an optional direction.
QStringList sortedByList(QStringList lines, const QString& identifier,
                         const QString& direction = {});
// Title-click sort of the detail and consult templates: the WHERE marker is appended whenever
// no sort block was found.
QStringList sortedByDetail(QStringList lines, const QString& identifier);

} // namespace korva::framework
