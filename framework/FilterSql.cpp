/*
 * Turns the criteria of a filter into the WHERE part of a statement. buildFilterSql cuts the old
 * filter and the ORDER BY tail off the base lines, then adds one line for each criterion, with the
 * operator taken from a fixed table and the value rendered by the type of the field. Texts are
 * quoted, numbers must match a strict pattern, and dates are parsed and handed to the dialect.
 * Input that does not fit throws InvalidCriteria or InvalidDate, so no partly built statement is
 * returned.
 */
#include "framework/FilterSql.h"

#include "framework/SqlMarkers.h"
#include "platform/core/DateText.h"
#include "platform/db/Dialect.h"
#include "platform/db/SqlText.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

namespace korva::framework {

namespace {
// `code` is matched against the operator a criterion carries, `label` is the source text for
// translation and `sql` is what goes into the statement.
struct FilterOperatorText {
    FilterOperator op;
    const char* code;
    const char* label;
    const char* sql;
};
// In the order of the enumeration; the labels are visible texts of their own context.
const FilterOperatorText filterOperatorTexts[] = {
    {FilterOperator::Contendo, "CONTENDO",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "CONTENDO"), "LIKE"},
    {FilterOperator::Dentro, "DENTRO",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "DENTRO"), "IN"},
    {FilterOperator::Diferente, "DIFERENTE",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "DIFERENTE"), "<>"},
    {FilterOperator::Entre, "ENTRE",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "ENTRE"), "BETWEEN"},
    {FilterOperator::Finalizado, "FINALIZADO",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "FINALIZADO"), "LIKE"},
    {FilterOperator::Igual, "IGUAL",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "IGUAL"), "="},
    {FilterOperator::Iniciado, "INICIADO",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "INICIADO"), "LIKE"},
    {FilterOperator::Maior, "MAIOR",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "MAIOR"), ">"},
    {FilterOperator::MaiorIgual, "MAIOR IGUAL",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "MAIOR IGUAL"), ">="},
    {FilterOperator::Menor, "MENOR",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "MENOR"), "<"},
    {FilterOperator::MenorIgual, "MENOR IGUAL",
     QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "MENOR IGUAL"), "<="},
    {FilterOperator::Nulo, "NULO", QT_TRANSLATE_NOOP("korva::framework::FilterOperators", "NULO"),
     "IS NULL"},
};

// Indexes the table by the enumeration's value, so a new operator must take the same position in
// both.
const FilterOperatorText& textOf(FilterOperator op) {
    return filterOperatorTexts[static_cast<int>(op)];
}
} // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid.
const QStringList& filterOperators() {
    static const QStringList codes = [] {
        QStringList list;
        for (const auto& t : filterOperatorTexts)
            list << QString::fromLatin1(t.code);
        return list;
    }();
    return codes;
}

QString filterOperatorCode(FilterOperator op) {
    return QString::fromLatin1(textOf(op).code);
}

// Case and outer blanks do not matter: " maior igual " finds MaiorIgual. An unknown code gives
// nullopt.
std::optional<FilterOperator> filterOperatorOf(const QString& code) {
    const QString c = code.trimmed().toUpper();
    for (const auto& t : filterOperatorTexts)
        if (c == QLatin1String(t.code))
            return t.op;
    return std::nullopt;
}

QString filterOperatorLabel(FilterOperator op) {
    return QCoreApplication::translate("korva::framework::FilterOperators", textOf(op).label);
}

// Doubles the escape mark so that a typed one stands for itself. This holds only when
// likeEscapeClause follows the pattern. A typed % or _ is left alone and still acts as a wildcard.
QString likeText(const QString& text) {
    QString t = text;
    return t.replace(LikeEscape, LikeEscape + LikeEscape);
}

QString likeEscapeClause() {
    return QStringLiteral(" ESCAPE '") + LikeEscape + QLatin1Char('\'');
}

// With criteria the lines already contain a WHERE, so the extra condition must join it; without
// them it has to open one.
QStringList FilterSql::testLines() const {
    return lines +
           QStringList{hasCriteria ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0")};
}

// Rewrites only and does not validate; sqlNumber does that. "1.234,56" loses its dot and then gets
// a decimal point, giving "1234.56"; "10.000" becomes "10000" and "1.5" stays.
QString numberAsSql(const QString& text) {
    QString t = text.trimmed();
    // As the grid writes numbers: a decimal comma and thousands dots ("1.234,56"); a point alone
    // is a decimal point ("1.5") unless it parts groups of three ("10.000").
    static const QRegularExpression grouped(
        QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+(,[0-9]*)?$"));
    if (grouped.match(t).hasMatch())
        t.remove(QLatin1Char('.'));
    // A text still mixing dots and a comma, such as "1.23,4", is left unchanged and later refused
    // by sqlNumber.
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// The result enters the statement without quotes, so nothing but a sign, digits and one inner
// point may pass. "5," and ",5" are refused, since digits are required on both sides of the point.
std::optional<QString> sqlNumber(const QString& text) {
    const QString t = numberAsSql(text);
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t;
}

// Reads a list of quoted texts and bare numbers, which may be mixed, and rebuilds it item by item:
// 'D''Avila', 10 gives two items. A comma outside quotes always parts items, so 1,5 means 1 and 5,
// not one and a half. An empty list, an empty item or any stray character gives nullopt.
std::optional<QString> sqlInList(const QString& text) {
    QStringList items;
    const QString t = text.trimmed();
    int i = 0;
    const int n = static_cast<int>(t.size());
    while (i < n) {
        while (i < n && t.at(i).isSpace())
            ++i;
        if (i < n && t.at(i) == QLatin1Char('\'')) {
            // A quoted text: '' inside stands for one quote.
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (t.at(i) == QLatin1Char('\'')) {
                    // The pair must be tested before the closing quote, or 'D''Avila' would end
                    // after the D.
                    if (i + 1 < n && t.at(i + 1) == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += t.at(i++);
            }
            if (!closed)
                return std::nullopt;
            // The value was collected with its quotes undone, so quoteLiteral has to apply them
            // afresh.
            items << db::quoteLiteral(value);
        } else {
            int j = i;
            while (j < n && t.at(j) != QLatin1Char(','))
                ++j;
            // Two commas in a row give an empty piece here, which sqlNumber refuses.
            const auto number = sqlNumber(t.mid(i, j - i));
            if (!number)
                return std::nullopt;
            items << *number;
            i = j;
        }
        while (i < n && t.at(i).isSpace())
            ++i;
        if (i < n) {
            // After an item only a comma may follow, so 'a'b is refused.
            if (t.at(i) != QLatin1Char(','))
                return std::nullopt;
            ++i;
            // The text was trimmed, so reaching the end here means the list closed with a comma.
            if (i >= n)
                return std::nullopt;
        }
    }
    if (items.isEmpty())
        return std::nullopt;
    return items.join(QStringLiteral(", "));
}

namespace {

// Fields whose values the criteria quote as text.
bool typedIsText(db::FieldType type) {
    // A type not listed counts as text, which matches the default branch of typedValue; the two
    // switches must stay in step.
    switch (type) {
    case db::FieldType::Date:
    case db::FieldType::DateTime:
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Boolean:
        return false;
    default:
        return true;
    }
}

// A DENTRO list of days, quoted or not ('19/10/2026', 20/10/2026), as dates of the engine.
std::optional<QString> dateInList(const QString& text, const db::Dialect& dialect) {
    QStringList items;
    // A plain split is enough because typed days contain no comma.
    for (QString item : text.split(QLatin1Char(','))) {
        item = item.trimmed();
        if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) &&
            item.endsWith(QLatin1Char('\'')))
            item = item.mid(1, item.size() - 2).trimmed();
        const QDate d = readTypedDate(item);
        // One bad day rejects the whole list by exception, while sqlInList reports failure with
        // nullopt.
        if (!d.isValid())
            throw InvalidDate();
        // The day is written back in one fixed form, so the dialect gets the same layout however
        // it was typed.
        items << dialect.toDate(db::quoteLiteral(d.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    if (items.isEmpty())
        return std::nullopt;
    return items.join(QStringLiteral(", "));
}

// Renders one value for the statement, or throws if it does not suit the field. Both bounds of an
// ENTRE come through here, each checked on its own.
QString typedValue(const QString& value, db::FieldType type, const db::Dialect& dialect) {
    switch (type) {
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
        // Read as every typed date of the system is: a two-digit year is this century.
        const QDate d = readTypedDate(value);
        if (!d.isValid())
            throw InvalidDate();
        return dialect.toDate(db::quoteLiteral(d.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Boolean: {
        const auto n = sqlNumber(value);
        if (!n)
            throw InvalidCriteria(QStringLiteral("not a number: ") + value);
        return *n;
    }
    default:
        return db::quoteLiteral(value);
    }
}

} // namespace

// The ORDER BY lines are returned apart from the rest, so the caller has to append them after
// `lines`. An exception leaves no result at all.
FilterSql buildFilterSql(const QStringList& baseLines, const std::vector<Criterion>& criteria,
                         const std::function<std::optional<FieldInfo>(const QString&)>& fieldType,
                         const db::Dialect& dialect) {
    FilterSql out;
    QStringList lines = baseLines;
    // A marker on the very first line counts as absent.
    if (const int order = lastLineWith(lines, OrderByMarker); order > 0) {
        // The tail is cut first and keeps its marker line; otherwise the WHERE cut below would
        // throw the sort order away with the old filter.
        out.orderBy = lines.mid(order);
        lines = lines.mid(0, order);
    }
    // The old filter goes even when `criteria` is empty, so building again from filtered lines
    // replaces conditions instead of piling them up.
    if (const int where = lastLineWith(lines, WhereMarker); where > 0)
        lines = lines.mid(0, where);

    bool first = true;
    for (const Criterion& c : criteria) {
        const QString campo = c.campo.trimmed();
        const auto op = filterOperatorOf(c.operador);
        const auto type = fieldType(campo);
        if (!type || !op)
            throw InvalidCriteria(QStringLiteral("unknown field or operator: ") + campo +
                                  c.operador);
        const QString sqlOp = QString::fromLatin1(textOf(*op).sql);
        QString value;
        const bool isDate =
            type->type == db::FieldType::Date || type->type == db::FieldType::DateTime;
        const bool isLike = *op == FilterOperator::Contendo || *op == FilterOperator::Iniciado ||
                            *op == FilterOperator::Finalizado;
        if (*op == FilterOperator::Dentro) {
            // Days in a list are days on every engine, as with the other operators.
            const auto list = isDate ? dateInList(c.valor1, dialect) : sqlInList(c.valor1);
            if (!list)
                throw InvalidCriteria(QStringLiteral("bad list: ") + c.valor1);
            value = QLatin1Char('(') + *list + QLatin1Char(')');
        } else if (*op != FilterOperator::Nulo) {
            QString v = c.valor1.trimmed();
            // Only text fields get escaping and an ESCAPE clause. On a number field the added %
            // makes typedValue throw: "%5%" is not a number.
            const bool pattern = isLike && !isDate && typedIsText(type->type);
            if (pattern)
                v = likeText(v);
            if (*op == FilterOperator::Contendo)
                v = QLatin1Char('%') + v + QLatin1Char('%');
            else if (*op == FilterOperator::Iniciado)
                v += QLatin1Char('%');
            else if (*op == FilterOperator::Finalizado)
                v.prepend(QLatin1Char('%'));
            value = typedValue(v, type->type, dialect);
            // Added after quoting, since the clause would otherwise end up inside the literal.
            if (pattern)
                value += likeEscapeClause();
            // The bounds keep their typed order: 10 and 20 on a number field give BETWEEN 10 AND
            // 20.
            if (*op == FilterOperator::Entre)
                value +=
                    QStringLiteral(" AND ") + typedValue(c.valor2.trimmed(), type->type, dialect);
        }
        // Written with the first criterion only, so an empty filter leaves no bare WHERE. The
        // marker lets a later build find and cut this part.
        if (first)
            lines << WhereMarker << QStringLiteral("WHERE ");
        // The first criterion's connector is ignored, and anything other than OU, even a blank,
        // means AND. No brackets are added, so SQL binds AND before OR: a OR b AND c reads as a OR
        // (b AND c).
        const QString conector = first ? QString()
                                 : c.conector.trimmed().toUpper() == QLatin1String("OU")
                                     ? QStringLiteral("OR")
                                     : QStringLiteral("AND");
        // The column is the name returned by the lookup, not the text of the criterion.
        QString line = conector + QStringLiteral("  ") + type->name + QLatin1Char(' ') + sqlOp;
        // NULO has no value, so its line ends at IS NULL.
        if (!value.isEmpty())
            line += QLatin1Char(' ') + value;
        lines << line;
        first = false;
    }
    out.hasCriteria = !first;
    out.lines = lines;
    return out;
}

} // namespace korva::framework
