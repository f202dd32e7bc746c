#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace korva {

// Formats a number with a picture of the kind users of the system know: "###,###,##0.00",
// ",0.00;-,0.00", "0.##". Sections are positive;negative;zero. "0" is a digit always shown, "#" a
// digit shown when significant, "." places the decimal separator, a "," among the integer
// digits asks for thousands separators. Output uses the Brazilian separators: "." for thousands
// and "," for decimals, so 1234567.891 with "###,###,##0.00" reads "1.234.567,89".
QString formatFloat(const QString& format, double value);

// The plain text form of a number: as many decimals as it needs, decimal comma ("1234,5").
QString floatToText(double value);

// Formats a date-time with a picture such as "dd/mm/yyyy" or "dd/mm/yyyy hh:nn:ss"
// ("mm" after an hour stands for minutes, as does "nn").
QString formatDateTime(const QString& format, const QDateTime& value);

} // namespace korva
