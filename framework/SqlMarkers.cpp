#include "framework/SqlMarkers.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

namespace korva::framework {

QString quotedName(const QString& name) {
    return db::Dialect::quoteName(name);
}

QString fieldIdentifier(const QString& fieldName, db::Engine engine) {
    return db::Dialect::of(engine).quoteIdentifier(fieldName);
}

QString fieldIdentifier(db::Query& query, const QString& fieldName) {
    // The engine's own name of the column, quoted as it is: a caller's quoted alias keeps its
    // case on PostgreSQL, where folding it would name no column.
    if (const db::Field* f = query.findField(fieldName))
        return db::Dialect::quoteName(f->sqlName());
    return fieldIdentifier(fieldName, query.database().engine());
}

int lastLineWith(const QStringList& lines, const QString& text) {
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
        if (lines.at(i).contains(text))
            return i;
    return -1;
}

namespace {
// A marker on the first line does not count: the sort block never starts the text.
int sortBlockStart(const QStringList& lines) {
    const int i = lastLineWith(lines, OrderByMarker);
    return i > 0 ? i : -1;
}

QString orderByLine(const QString& identifier, const QString& direction) {
    QString line = QStringLiteral("ORDER BY ") + identifier;
    if (!direction.isEmpty())
        line += QLatin1Char(' ') + direction;
    return line;
}
} // namespace

QStringList sortedByList(QStringList lines, const QString& identifier, const QString& direction) {
    if (const int start = sortBlockStart(lines); start > 0)
        lines = lines.mid(0, start);
    if (lastLineWith(lines, WhereMarker) < 0)
        lines << WhereMarker;
    lines << OrderByMarker << orderByLine(identifier, direction);
    return lines;
}

QStringList sortedByDetail(QStringList lines, const QString& identifier) {
    if (const int start = sortBlockStart(lines); start > 0)
        lines = lines.mid(0, start);
    else
        lines << WhereMarker;
    lines << OrderByMarker << orderByLine(identifier, {});
    return lines;
}

} // namespace korva::framework
