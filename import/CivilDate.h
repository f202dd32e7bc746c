#pragma once

#include <QDate>

namespace korva::import {

// QDate(y, m, d) for the years a date field can hold (0 to 9999), without the calendar's
// general path: the same dates, valid and invalid, at a fraction of the cost, which counts when
// every line of a statement carries a date.
inline QDate civilDate(int y, int m, int d) {
    static constexpr unsigned MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return QDate(y, m, d);
    const unsigned year = unsigned(y), month = unsigned(m), day = unsigned(d);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > MonthDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return QDate();
    // Days from the start of the Julian period, counting years from March.
    const unsigned a = month <= 2 ? 1 : 0;
    const unsigned yy = year + 4800 - a;
    const unsigned mm = month + 12 * a - 3;
    return QDate::fromJulianDay(
        qint64(day + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400) - 32045);
}

} // namespace korva::import
