#pragma once

#include "platform/core/Error.h"
#include "platform/db/Types.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace korva::db {
class Dialect;
}

namespace korva::framework {

// One row of the criteria table.
struct Criterion {
    QString conector; // "E" or "OU"
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// A value that is not a date where the field holds dates.
class InvalidDate : public Error {
public:
    InvalidDate() : Error(QStringLiteral("invalid date")) {}
};
// Criteria that cannot become SQL: unknown field or operator, a value that is not a number
// where the field holds numbers, a malformed DENTRO list.
class InvalidCriteria : public Error {
public:
    explicit InvalidCriteria(const QString& why) : Error(why) {}
};

// The operators of the criteria. A criteria row keeps the operator's code ("IGUAL"); users see
// its label in the active language.
enum class FilterOperator {
    Contendo,
    Dentro,
    Diferente,
    Entre,
    Finalizado,
    Igual,
    Iniciado,
    Maior,
    MaiorIgual,
    Menor,
    MenorIgual,
    Nulo
};
// The codes in the order of the operators above.
const QStringList& filterOperators();
QString filterOperatorCode(FilterOperator op);
// The operator of a code (blanks around it ignored), or nothing.
std::optional<FilterOperator> filterOperatorOf(const QString& code);
QString filterOperatorLabel(FilterOperator op);

struct FilterSql {
    QStringList lines;   // the main SQL with the new WHERE block, without the sort block
    QStringList orderBy; // the sort block, kept apart so that it stays last
    bool hasCriteria = false;
    // The whole text as the main query gets it.
    QStringList mainLines() const { return lines + orderBy; }
    // The test that proves the SQL without reading rows.
    QStringList testLines() const;
};

// A field of the main query: its identifier in the engine's SQL, and its type.
struct FieldInfo {
    QString name;
    db::FieldType type;
};

// Builds the filtered SQL from the main query's lines. `fieldType` finds a field of the main
// query by name (in any case), or nothing when the query has no such field. User text reaches
// the SQL only as quoted literals or as validated numbers.
FilterSql buildFilterSql(const QStringList& baseLines, const std::vector<Criterion>& criteria,
                         const std::function<std::optional<FieldInfo>(const QString&)>& fieldType,
                         const db::Dialect& dialect);

// A number as users type it or the grid shows it ("10", "-3,5", "1.5", "1.234,56") in SQL
// form, or nothing.
std::optional<QString> sqlNumber(const QString& text);
// The same rewriting for any text: thousands dots dropped, the decimal comma a point. Parts of
// numbers ("34,5" of "1.234,56") are rewritten alike, for LIKE patterns over numbers.
QString numberAsSql(const QString& text);

// The escape character of every LIKE pattern the dialogs build: a backslash is an ordinary
// character on every engine (a LIKE without ESCAPE takes it as an escape on some).
inline const QString LikeEscape = QStringLiteral("!");
// A typed text for a LIKE pattern: the escape character doubled, so that it stands for itself;
// "%" and "_" stay wildcards, as users of the list searches type them.
QString likeText(const QString& text);
// " ESCAPE '!'", after a pattern literal.
QString likeEscapeClause();
// A DENTRO list of numbers or quoted texts, rewritten safely, or nothing.
std::optional<QString> sqlInList(const QString& text);

} // namespace korva::framework
