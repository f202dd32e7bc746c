#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace korva::db {

// SQL with named parameters (":NAME") rewritten for an engine's positional placeholders.
// Names are case-insensitive; every occurrence of one name maps to the same position.
struct ParsedSql {
    QString text;               // placeholders in the engine's form
    QStringList names;          // distinct parameter names in order of first appearance
    std::vector<int> positions; // for each placeholder in text order, its index in `names`
};

enum class PlaceholderStyle { QuestionNumbered, DollarNumbered };

// Finds ":NAME" parameters outside string literals, quoted identifiers and comments. A name is
// letters, digits and underscores (":1" is a valid name); "::" casts and ":=" are left alone.
ParsedSql parseSql(const QString& sql, PlaceholderStyle style);

// True when the text holds nothing but blanks and comments (an update statement that does nothing).
bool isOnlyComments(const QString& sql);

// Quotes a text as an SQL literal, doubling embedded quotes.
QString quoteLiteral(const QString& text);

} // namespace korva::db
