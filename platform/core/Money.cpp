/*
 * Converts between cents and the forms amounts arrive in. Text goes through one scanner, parse,
 * that builds whole units and cents as integers without passing through a double, and fromVariant
 * picks the conversion by the type it is handed. Text that does not parse gives an empty optional
 * rather than zero.
 */
#include "platform/core/Money.h"

#include <cmath>

namespace korva {

Money Money::fromDouble(double value) {
    // A plain cast would drop a cent here: 0.29 * 100 is just under 29.
    return Money(static_cast<std::int64_t>(std::llround(value * 100.0)));
}

std::optional<Money> Money::parse(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r'))
        --e;
    if (b == e)
        return std::nullopt;
    bool negative = false;
    if (text[b] == '-' || text[b] == '+') {
        negative = text[b] == '-';
        ++b;
    }
    std::int64_t units = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    bool seenSeparator = false;
    bool anyDigit = false;
    bool roundUp = false;
    for (std::size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (!seenSeparator) {
                if (units > (INT64_MAX - 9) / 1000)
                    return std::nullopt;
                units = units * 10 + (c - '0');
            } else if (fractionDigits < 2) {
                fraction = fraction * 10 + (c - '0');
                ++fractionDigits;
            } else if (fractionDigits == 2) {
                // The third decimal settles the rounding and later ones are only checked to be
                // digits: 1.2349 gives 123 cents, 1.235 gives 124.
                roundUp = c >= '5';
                ++fractionDigits;
            }
        } else if ((c == '.' || c == ',') && !seenSeparator) {
            seenSeparator = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    while (fractionDigits < 2) {
        fraction *= 10;
        ++fractionDigits;
    }
    // Rounding is done on the magnitude and the sign comes last, so -0.005 gives -1 cent.
    std::int64_t cents = units * 100 + fraction + (roundUp ? 1 : 0);
    return Money(negative ? -cents : cents);
}

std::optional<Money> Money::parse(const QString& text) {
    const QByteArray latin = text.toLatin1();
    return parse(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
}

std::optional<Money> Money::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // An integer counts whole units, so 12 becomes 1200 cents.
        return Money(value.toLongLong() * 100);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        return parse(value.toString());
    }
}

QString Money::toString() const {
    // The sign is written apart, as -5 / 100 is 0 and would lose it: -5 cents reads -0.05.
    const std::int64_t a = cents_ < 0 ? -cents_ : cents_;
    return QStringLiteral("%1%2.%3")
        .arg(cents_ < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace korva
