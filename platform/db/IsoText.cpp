/*
 * Reads ISO dates and timestamps in place from a character buffer and turns them into QDateTime
 * values in this machine's zone. Parsing goes by fixed positions: isoTimestamp starts from
 * isoDate, then reads time, fraction and offset, and gives nullopt as soon as the layout does not
 * fit. The localDateTime overloads take the zone's offset from a per-thread ZonePeriod, which is
 * reloaded when the instant asked for lies outside the period it holds.
 */
#include "platform/db/IsoText.h"

#include <QTimeZone>

namespace korva::db {

namespace {

// The value of `count` digits from `from`; -1 when one is not a digit.
int digits(const char* text, qsizetype from, int count) {
    // There is no bounds check here: the caller must have made sure that from + count characters
    // exist.
    int v = 0;
    for (qsizetype k = from; k < from + count; ++k) {
        if (text[k] < '0' || text[k] > '9')
            return -1;
        v = v * 10 + (text[k] - '0');
    }
    return v;
}

constexpr qint64 kDayMs = 86400000;
constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01
// Stands for "no change of offset on this side", yet is small enough that adding a day's margin
// cannot overflow.
constexpr qint64 kFar = qint64(1) << 60;

// This machine's zone and the period of the last instant asked for, in which its offset holds.
struct ZonePeriod {
    QTimeZone zone = QTimeZone::systemTimeZone();
    qint64 fromUtc = 1, toUtc = 0; // nothing loaded yet
    int offset = 0;

    // The margin shortens the period at both ends. The initial period, from 1 to 0, covers no
    // instant, so the first question asked leads to a load.
    bool covers(qint64 utc, qint64 margin) const {
        return utc >= fromUtc + margin && utc < toUtc - margin;
    }
    void load(qint64 utc) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC);
        offset = zone.offsetFromUtc(at);
        fromUtc = -kFar;
        toUtc = kFar;
        if (zone.hasTransitions()) {
            // previousTransition looks strictly before its argument; the extra millisecond lets a
            // change at exactly this instant count as the start of the period.
            const QTimeZone::OffsetData before = zone.previousTransition(at.addMSecs(1));
            const QTimeZone::OffsetData after = zone.nextTransition(at);
            if (before.atUtc.isValid())
                fromUtc = before.atUtc.toMSecsSinceEpoch();
            if (after.atUtc.isValid())
                toUtc = after.atUtc.toMSecsSinceEpoch();
        } else if (zone.hasDaylightTime()) {
            // Changes of offset that cannot be listed: nothing is known beyond this instant.
            fromUtc = utc;
            toUtc = utc + 1;
        }
    }
};

// Null when the system zone is invalid; both callers then leave the conversion to Qt. Being per
// thread, the period needs no lock.
ZonePeriod* zonePeriod() {
    thread_local ZonePeriod period;
    return period.zone.isValid() ? &period : nullptr;
}

qint64 wallMs(const QDate& date, const QTime& time) {
    return (date.toJulianDay() - kEpochJulianDay) * kDayMs + time.msecsSinceStartOfDay();
}

} // namespace

QDate isoDate(const char* text, qsizetype len) {
    if (len < 10 || text[4] != '-' || text[7] != '-')
        return {};
    return QDate(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
}

std::optional<IsoTimestamp> isoTimestamp(const char* text, qsizetype len) {
    IsoTimestamp out;
    out.date = isoDate(text, len);
    if (!out.date.isValid())
        return std::nullopt;
    if (len == 10) {
        out.time = QTime(0, 0);
        return out;
    }
    // 16 is the length of "YYYY-MM-DD HH:MM", the shortest form with a time.
    if (len < 16 || (text[10] != ' ' && text[10] != 'T') || text[13] != ':')
        return std::nullopt;
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2);
    int second = 0, ms = 0;
    qsizetype at = 16;
    if (at < len && text[at] == ':') {
        if (len < 19)
            return std::nullopt;
        second = digits(text, 17, 2);
        at = 19;
        if (at < len && text[at] == '.') {
            ++at;
            int scale = 100;
            // For ".123456" this adds 100, 20 and 3; the scale is 0 from the fourth digit on, so
            // the rest is consumed without effect.
            for (; at < len && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
                ms += (text[at] - '0') * scale;
        }
    }
    out.time = QTime(hour, minute, second, ms);
    if (hour < 0 || minute < 0 || second < 0 || !out.time.isValid())
        return std::nullopt;
    if (at == len)
        return out;
    if (text[at] == 'Z' && at + 1 == len) {
        out.offsetSeconds = 0;
        return out;
    }
    if (text[at] != '+' && text[at] != '-')
        return std::nullopt;
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    // HH, then :MM and :SS, or MM glued on
    int parts[3] = {0, 0, 0};
    for (int p = 0; p < 3 && at < len; ++p) {
        if (p > 0 && text[at] == ':')
            ++at;
        if (at + 2 > len || (parts[p] = digits(text, at, 2)) < 0)
            return std::nullopt;
        at += 2;
    }
    if (at != len || parts[0] > 15 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    // "+0530" gives 5 and 30, so 19800 seconds; "-03" gives -10800.
    out.offsetSeconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
    return out;
}

QDateTime localDateTime(const QDate& date, const QTime& time) {
    ZonePeriod* z = zonePeriod();
    if (!z || !date.isValid() || !time.isValid())
        return QDateTime(date, time);
    const qint64 wall = wallMs(date, time);
    // A day's margin from any change of offset: there the wall clock has one reading only.
    if (!z->covers(wall - qint64(z->offset) * 1000, kDayMs))
        z->load(wall - qint64(z->offset) * 1000);
    // The first check used the offset held before, perhaps of another period. After a load the
    // instant is worked out again with the new offset, and a change within a day sends it to Qt.
    if (!z->covers(wall - qint64(z->offset) * 1000, kDayMs))
        return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, z->offset);
}

QDateTime localDateTime(const IsoTimestamp& stamp) {
    if (!stamp.offsetSeconds)
        return localDateTime(stamp.date, stamp.time);
    // 10:20:30 at +03 is the instant 07:20:30 UTC.
    const qint64 utc = wallMs(stamp.date, stamp.time) - qint64(*stamp.offsetSeconds) * 1000;
    ZonePeriod* z = zonePeriod();
    if (!z)
        return QDateTime(stamp.date, stamp.time, Qt::OffsetFromUTC, *stamp.offsetSeconds)
            .toLocalTime();
    // An instant has one offset only, so no margin is needed here.
    if (!z->covers(utc, 0))
        z->load(utc);
    return QDateTime::fromMSecsSinceEpoch(utc, Qt::OffsetFromUTC, z->offset);
}

} // namespace korva::db
