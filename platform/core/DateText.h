#pragma once

#include <QDate>
#include <QString>

namespace korva {

// The year of a two-digit year: this century, as the file readers and TO_DATE's YY read it.
int fullYear(int twoDigitYear);

// A day as users type it, d/m/yyyy or d/m/yy (blanks around it ignored); an invalid date when
// the text is not a day.
QDate readTypedDate(const QString& text);

} // namespace korva
