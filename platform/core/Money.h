#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korva {

// An amount of currency held as integer cents, so that sums never drift the way doubles do.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }
    // Rounds half away from zero to the nearest cent.
    static Money fromDouble(double value);
    // Parses "1234.5", "-1234,56", "  12.3 " (one decimal separator, '.' or ','; no thousands
    // separators). Returns nothing for text that is not a number.
    static std::optional<Money> parse(std::string_view text);
    static std::optional<Money> parse(const QString& text);
    // Reads a number from a variant as the database hands it over (integer, double or text).
    static std::optional<Money> fromVariant(const QVariant& value);

    constexpr std::int64_t cents() const { return cents_; }
    double toDouble() const { return static_cast<double>(cents_) / 100.0; }
    // Plain machine form with a dot and two decimals: "-1234.50".
    QString toString() const;

    constexpr Money operator-() const { return Money(-cents_); }
    constexpr Money operator+(Money o) const { return Money(cents_ + o.cents_); }
    constexpr Money operator-(Money o) const { return Money(cents_ - o.cents_); }
    constexpr Money& operator+=(Money o) {
        cents_ += o.cents_;
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        cents_ -= o.cents_;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t cents) : cents_(cents) {}
    std::int64_t cents_ = 0;
};

} // namespace korva
