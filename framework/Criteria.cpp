/*
 * Sets up a query as an in-memory table with no rows of its own and refills one such table from
 * another. The target of a copy must have been prepared first, because the copy reopens it and
 * then appends and posts.
 */
#include "framework/Criteria.h"

namespace korva::framework {

void prepareCriteriaTable(db::Query& table) {
    table.close();
    // The condition is false for every row, so opening yields the columns without data; the blank
    // literals give them their widths.
    table.sql().setLines({
        QStringLiteral("SELECT '  ' AS CONECTOR,"),
        QStringLiteral("       '%1' AS CAMPO,").arg(QString(30, QLatin1Char(' '))),
        QStringLiteral("       '%1' AS OPERADOR,").arg(QString(15, QLatin1Char(' '))),
        QStringLiteral("       '%1' AS VALOR1,").arg(QString(40, QLatin1Char(' '))),
        QStringLiteral("       '%1' AS VALOR2").arg(QString(40, QLatin1Char(' '))),
        QStringLiteral("FROM DUAL"),
        QStringLiteral("where 1 = 0"),
    });
    table.setCachedUpdates(true);
    // Comment-only statements: the rows stay in memory.
    table.setUpdateObject({QStringLiteral("/* criterio */"), QStringLiteral("/* criterio */"),
                           QStringLiteral("/* criterio */")});
}

void copyCriteria(db::Query& from, db::Query& to) {
    to.close();
    to.open();
    // A source that is not open leaves the target open and empty.
    if (!from.isActive())
        return;
    for (int row = 0; row < from.recordCount(); ++row) {
        to.append();
        // Columns pair by position, up to the shorter of the two tables.
        for (int c = 0; c < from.fieldCount() && c < to.fieldCount(); ++c)
            to.field(c).setValue(from.valueAt(row, c));
        to.post();
    }
    to.first();
}

} // namespace korva::framework
