#pragma once
// Money texts in the device culture.
#include <cstdint>
#include <string>

/// Money amounts as display texts.
class StringHelper {
public:
    /// The amount with the current culture's group separators and no decimals.
    static std::string ToCurrencyFormat(std::int64_t value);
    /// Below 1000 the plain number; above, three significant digits cut off (not rounded) with
    /// K, M or B: 1239 gives "1.23K", 99999 "99.9K", 2147483647 "2.14B".
    static std::string ToShortCurrencyFormat(int value);
};
