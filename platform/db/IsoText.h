#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

// Dates and date-times as the engines write them, read in place: the generic text parser and a
// local-time conversion per value (each one reading the time zone file) cost far more than the
// rest of a row.
namespace korva::db {

// "YYYY-MM-DD" at the start of `text`; invalid for anything else.
QDate isoDate(const char* text, qsizetype len);

// "YYYY-MM-DD[ T]HH:MM[:SS[.fraction]]" and an optional offset "Z", "+HH", "+HH:MM" or
// "+HH:MM:SS" (or "-"); a bare date is midnight. Fractions are cut to milliseconds.
struct IsoTimestamp {
    QDate date;
    QTime time;
    std::optional<int> offsetSeconds; // east of UTC, when the text carries one
};
std::optional<IsoTimestamp> isoTimestamp(const char* text, qsizetype len);

// The date-time of a wall-clock date and time in this machine's zone (or of an instant the text
// placed by its offset), as the wall clock of this zone. The zone is looked up once per thread
// and its offset kept for the period up to its next change; the result carries that offset.
// Within a day of a change of offset, Qt's own local-time rules decide.
QDateTime localDateTime(const QDate& date, const QTime& time);
QDateTime localDateTime(const IsoTimestamp& stamp);

} // namespace korva::db
