/*
 * Renders numbers and date-times as text by following a picture. A number's picture is split at
 * its semicolons, formatFloat chooses one section by the value's sign, and formatSection lays the
 * magnitude into it, with digits from roundedDigits and thousands points from groupThousands. The
 * sign travels apart from the magnitude, so that a section with its own minus does not get a
 * second one. NaN and infinities leave before that path, because the digit code expects a finite
 * number. Dates take a separate path, a left-to-right scan for tokens.
 */
#include "platform/core/FormatFloat.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace korva {

namespace {

// Quoted text keeps its quotes here, because formatSection must still tell a literal 0 or # from a
// placeholder; a semicolon inside quotes does not split.
QStringList splitSections(const QString& format) {
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // Added even when empty, so there is at least one section and formatFloat can read sections[0]
    // without a check.
    sections << current;
    return sections;
}

QString stripQuotes(const QString& literal) {
    QString out;
    for (QChar c : literal)
        if (c != QLatin1Char('"') && c != QLatin1Char('\''))
            out += c;
    return out;
}

// Decimal digits of |value| rounded half up at `decimals`, from the shortest decimal that reads
// back as the same double: 2.675 gives 2.68 as people expect and not 2.67 as its binary form
// would, and an amount of 16 or 17 digits keeps its last cents.
void roundedDigits(double value, int decimals, QString* integerPart, QString* fraction) {
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific);
    *res.ptr = '\0';
    // buf: d.ddddddddddddddde[+-]xx
    QString mantissa;
    int exponent = 0;
    {
        const QString s = QString::fromLatin1(buf);
        const qsizetype e = s.indexOf(QLatin1Char('e'));
        mantissa = s.left(e).remove(QLatin1Char('.'));
        exponent = s.mid(e + 1).toInt();
    }
    // digits = mantissa, decimal point after (exponent + 1) digits
    int pointPos = exponent + 1;
    QString digits = mantissa;
    // A value below one gets its leading zeros back: 0.05 arrives as 5e-02, so digits become 05
    // with the point in front.
    if (pointPos <= 0) {
        digits = QString(-pointPos, QLatin1Char('0')) + digits;
        pointPos = 0;
    }
    // One digit beyond the kept ones must exist, since digits[keep] decides the rounding.
    while (digits.size() < pointPos + decimals + 1)
        digits += QLatin1Char('0');
    const qsizetype keep = pointPos + decimals;
    const bool up = digits[keep].digitValue() >= 5;
    digits.truncate(keep);
    if (up) {
        // The carry runs left through the nines: 9.996 at two decimals keeps 999, turns it to 000,
        // then gains a 1 in front, and the point moves right to give 10.00.
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // Also reached when no digit was kept: 0.5 at no decimals leaves an empty string, which
        // becomes 1.
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++pointPos;
        }
    }
    *integerPart = digits.left(pointPos);
    *fraction = digits.mid(pointPos);
    while (integerPart->size() > 1 && integerPart->startsWith(QLatin1Char('0')))
        integerPart->remove(0, 1);
    if (integerPart->isEmpty())
        *integerPart = QStringLiteral("0");
}

QString groupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

QString formatSection(const QString& section, double magnitude, bool minus) {
    // Prefix and suffix are whatever stands outside the digit placeholders.
    qsizetype firstPh = -1, lastPh = -1;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
            c == QLatin1Char(',')) {
            if (firstPh < 0)
                firstPh = i;
            lastPh = i;
        }
    }
    // A section without placeholders is pure text, so the number does not appear and no minus is
    // added.
    if (firstPh < 0)
        return stripQuotes(section);
    const QString prefix = stripQuotes(section.left(firstPh));
    const QString suffix = stripQuotes(section.mid(lastPh + 1));
    const QString picture = section.mid(firstPh, lastPh - firstPh + 1);

    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QString intPic = point < 0 ? picture : picture.left(point);
    const QString fracPic = point < 0 ? QString() : picture.mid(point + 1);
    // One comma anywhere in the integer part is enough; its position does not matter, for groups
    // are counted from the right.
    const bool thousands = intPic.contains(QLatin1Char(','));
    // Once a 0 is met, a later # counts as a required digit too: ##0 needs one digit, 0,000 needs
    // four.
    int minInt = 0;
    bool seenZero = false;
    for (QChar c : intPic) {
        if (c == QLatin1Char('0'))
            seenZero = true;
        if (seenZero && (c == QLatin1Char('0') || c == QLatin1Char('#')))
            ++minInt;
    }
    // Rounding happens at maxDec, while minDec is the position of the last 0: under 0.0#, 1.5
    // reads 1,5 and 2 reads 2,0.
    int maxDec = 0, minDec = 0;
    for (qsizetype i = 0; i < fracPic.size(); ++i) {
        if (fracPic[i] == QLatin1Char('0') || fracPic[i] == QLatin1Char('#')) {
            ++maxDec;
            if (fracPic[i] == QLatin1Char('0'))
                minDec = maxDec;
        }
    }

    QString integerPart, fraction;
    roundedDigits(magnitude, maxDec, &integerPart, &fraction);
    while (fraction.size() > minDec && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Tested before the integer part can be cleared, so that -0.001 under 0.00 reads 0,00 without
    // a minus.
    const bool allZero =
        integerPart == QLatin1String("0") && fraction.count(QLatin1Char('0')) == fraction.size();
    if (integerPart == QLatin1String("0") && minInt == 0)
        integerPart.clear();
    // Padding comes before grouping, so 7 under 0,000 reads 0.007.
    while (integerPart.size() < minInt)
        integerPart.prepend(QLatin1Char('0'));
    if (thousands)
        integerPart = groupThousands(integerPart);
    QString number = integerPart;
    if (!fraction.isEmpty())
        number += QLatin1Char(',') + fraction;
    if (number.isEmpty())
        number = QStringLiteral("0");
    return (minus && !allZero ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

} // namespace

QString formatFloat(const QString& format, double value) {
    if (std::isnan(value) || std::isinf(value))
        return QString::number(value);
    if (format.isEmpty())
        return floatToText(value);
    const QStringList sections = splitSections(format);
    // An empty section counts as absent: zero falls back to the first one, and so does a negative
    // number, which then gets its minus from formatSection.
    if (value == 0.0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(sections[2], 0.0, false);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(sections[1], -value, false);
    return formatSection(sections[0], std::fabs(value), value < 0);
}

QString floatToText(double value) {
    if (std::isnan(value) || std::isinf(value))
        return QString::number(value);
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads 0,3.
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e')))
        s = QString::number(value, 'f', 2);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString formatDateTime(const QString& format, const QDateTime& value) {
    if (!value.isValid())
        return {};
    QString out;
    bool lastWasHour = false;
    const QString f = format;
    qsizetype i = 0;
    // Tries a token at position i in either case and moves past it on a match, which is why yyyy
    // must be tried before yy.
    auto take = [&](QLatin1String token) {
        if (QStringView(f).mid(i).startsWith(token, Qt::CaseInsensitive)) {
            i += token.size();
            return true;
        }
        return false;
    };
    const QDate d = value.date();
    const QTime t = value.time();
    while (i < f.size()) {
        if (take(QLatin1String("yyyy"))) {
            out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            lastWasHour = false;
        } else if (take(QLatin1String("yy"))) {
            out += QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'));
            lastWasHour = false;
        } else if (take(QLatin1String("mm"))) {
            out += QString::number(lastWasHour ? t.minute() : d.month())
                       .rightJustified(2, QLatin1Char('0'));
            lastWasHour = false;
        } else if (take(QLatin1String("dd"))) {
            out += QString::number(d.day()).rightJustified(2, QLatin1Char('0'));
            lastWasHour = false;
        } else if (take(QLatin1String("hh"))) {
            out += QString::number(t.hour()).rightJustified(2, QLatin1Char('0'));
            lastWasHour = true;
        } else if (take(QLatin1String("nn"))) {
            out += QString::number(t.minute()).rightJustified(2, QLatin1Char('0'));
            lastWasHour = false;
        } else if (take(QLatin1String("ss"))) {
            out += QString::number(t.second()).rightJustified(2, QLatin1Char('0'));
            lastWasHour = false;
        } else {
            // A literal leaves lastWasHour as it is, so the mm in hh:mm still means minutes after
            // the colon.
            out += f[i];
            ++i;
        }
    }
    return out;
}

} // namespace korva
