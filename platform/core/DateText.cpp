/*
 * Turns a typed day into a date in two steps: a pattern fixes the shape, then QDate judges the day
 * itself.
 */
#include "platform/core/DateText.h"

#include <QRegularExpression>

namespace korva {

int fullYear(int twoDigitYear) {
    return 2000 + twoDigitYear;
}

QDate readTypedDate(const QString& text) {
    static const QRegularExpression day(
        QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2})$"));
    const QRegularExpressionMatch m = day.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year = fullYear(year);
    // An impossible day such as 31/02/2024 yields an invalid date.
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace korva
