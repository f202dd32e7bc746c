#pragma once

#include "platform/core/Money.h"

namespace korva::import {

// Adds with an overflow check: a hostile file of huge amounts must give an error, never a
// wrapped total. False when the sum does not fit.
inline bool addMoney(Money& total, Money value) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(total.cents(), value.cents(), &sum))
        return false;
    total = Money::fromCents(sum);
    return true;
}

} // namespace korva::import
