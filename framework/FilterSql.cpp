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

const FilterOperatorText& textOf(FilterOperator op) {
    return filterOperatorTexts[static_cast<int>(op)];
}
} // namespace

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

QStringList FilterSql::testLines() const {
    return lines +
           QStringList{hasCriteria ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0")};
}

std::optional<QString> sqlNumber(const QString& text) {
    QString t = text.trimmed();
    // A decimal comma, as Brazilian users type it; no thousands separators.
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t;
}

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
            items << db::quoteLiteral(value);
        } else {
            int j = i;
            while (j < n && t.at(j) != QLatin1Char(','))
                ++j;
            const auto number = sqlNumber(t.mid(i, j - i));
            if (!number)
                return std::nullopt;
            items << *number;
            i = j;
        }
        while (i < n && t.at(i).isSpace())
            ++i;
        if (i < n) {
            if (t.at(i) != QLatin1Char(','))
                return std::nullopt;
            ++i;
            if (i >= n)
                return std::nullopt;
        }
    }
    if (items.isEmpty())
        return std::nullopt;
    return items.join(QStringLiteral(", "));
}

namespace {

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

FilterSql buildFilterSql(const QStringList& baseLines, const std::vector<Criterion>& criteria,
                         const std::function<std::optional<FieldInfo>(const QString&)>& fieldType,
                         const db::Dialect& dialect) {
    FilterSql out;
    QStringList lines = baseLines;
    // A marker on the very first line counts as absent.
    if (const int order = lastLineWith(lines, OrderByMarker); order > 0) {
        out.orderBy = lines.mid(order);
        lines = lines.mid(0, order);
    }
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
        if (*op == FilterOperator::Dentro) {
            const auto list = sqlInList(c.valor1);
            if (!list)
                throw InvalidCriteria(QStringLiteral("bad list: ") + c.valor1);
            value = QLatin1Char('(') + *list + QLatin1Char(')');
        } else if (*op != FilterOperator::Nulo) {
            QString v = c.valor1.trimmed();
            if (*op == FilterOperator::Contendo)
                v = QLatin1Char('%') + v + QLatin1Char('%');
            else if (*op == FilterOperator::Iniciado)
                v += QLatin1Char('%');
            else if (*op == FilterOperator::Finalizado)
                v.prepend(QLatin1Char('%'));
            value = typedValue(v, type->type, dialect);
            if (*op == FilterOperator::Entre)
                value +=
                    QStringLiteral(" AND ") + typedValue(c.valor2.trimmed(), type->type, dialect);
        }
        if (first)
            lines << WhereMarker << QStringLiteral("WHERE ");
        const QString conector = first ? QString()
                                 : c.conector.trimmed().toUpper() == QLatin1String("OU")
                                     ? QStringLiteral("OR")
                                     : QStringLiteral("AND");
        QString line = conector + QStringLiteral("  ") + type->name + QLatin1Char(' ') + sqlOp;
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
