/*
 * Writes numbers by making plain digits first and adding the culture's separators afterwards.
 * Fixed rounds through to_chars, then moves the decimal point inside the text, and the sign is
 * decided last. Both writers leave the thousands to GroupDigits, which expects digits without a
 * sign.
 */
#include "core/base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Vexor::Lib::NumberText {
namespace {

std::string GroupDigits(std::string_view digits, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // 1234567 gets separators before i = 1 and i = 4, where 6 and 3 digits remain.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string Grouped(std::int64_t value, const Culture& culture) {
    // Negating as unsigned keeps the lowest int64 value defined: its magnitude,
    // 9223372036854775808, does not fit the signed type.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    return (value < 0 ? "-" : "") + GroupDigits(digits, culture.groupSeparator);
}

std::string Fixed(double value, int decimals, int shift, const Culture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
    decimals = std::clamp(decimals, 0, 99);
    char buffer[512];
    // Rounding the unshifted value at decimals + shift digits is exact; the point moves after.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals + shift);
    std::string text(buffer, result.ptr);
    std::string whole = text.substr(0, text.find('.'));
    std::string fraction = text.find('.') == std::string::npos ? "" : text.substr(text.find('.') + 1);
    // With 0.12345, one decimal and shift 2, text is "0.123": whole becomes "012", fraction "3",
    // and the result "12.3".
    whole += fraction.substr(0, static_cast<std::size_t>(shift));
    fraction.erase(0, static_cast<std::size_t>(shift));
    // Keeps one digit when all are zeros: "000" becomes "0".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // Prevents a minus sign on a value that rounds to zero, such as -0.001 at two decimals.
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero ? "-" : "") + GroupDigits(whole, culture.groupSeparator);
    if (decimals > 0) out += culture.decimalSeparator + fraction;
    return out;
}

}  // namespace Vexor::Lib::NumberText
