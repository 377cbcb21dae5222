/*
 * Turns values into text and fills the numbered placeholders of a format string. Each argument
 * reaches FormatArgs as its ready text plus a double and a flag saying whether it counts as a
 * number. A style after the colon rebuilds the text from these where it applies; otherwise the
 * ready text is used. Malformed placeholders are not errors: they are copied to the output.
 */
#include "engine/platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Engine {

namespace {

// A template so that float keeps its own shortest form: 0.1f gives "0.1", while widened to double
// it would give many more digits.
template <typename F>
std::string FloatText(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Room for the longest plain decimal double: 5e-324 written out.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// At most four digits, so the value cannot overflow. The first-character test keeps out a minus
// sign, which from_chars would accept, and the end test refuses text such as "1x".
bool ParseCount(std::string_view text, int& value) {
    if (text.empty() || text.size() > 4 || text.front() < '0' || text.front() > '9') return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool IsIntegerText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return ToText(value);
    decimals = std::clamp(decimals, 0, 99);
    char buffer[512];  // the largest double in fixed form with 99 decimals fits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : ToText(value);
}

// The width counts digits without the sign: -7 at width 3 gives "-007". A width of -1, meaning
// none was given, adds nothing.
std::string ZeroPadded(std::string digits, int width) {
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string ApplyStyle(std::string_view style, const std::string& text, double number, bool isNumber) {
    if (style.empty() || !isNumber) return text;
    const char letter = style.front();
    int count = -1;
    if (style.size() > 1 && !ParseCount(style.substr(1), count)) return text;
    if (letter == 'F' || letter == 'f') return Fixed(number, count < 0 ? 2 : count);
    if (letter == 'D' || letter == 'd') {
        // Integer text is padded directly, because large 64-bit integers lose digits as a double.
        if (IsIntegerText(text)) return ZeroPadded(text, count);
        // Values near or past the long long range must not reach the cast below, which drops the
        // fraction: 3.7 with D2 gives "03".
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) return text;
        return ZeroPadded(std::to_string(static_cast<long long>(number)), count);
    }
    return text;
}

}  // namespace

std::string ToText(std::string_view v) { return std::string(v); }
std::string ToText(const char* v) { return v ? std::string(v) : std::string(); }
std::string ToText(const std::string& v) { return v; }
std::string ToText(bool v) { return v ? "True" : "False"; }
std::string ToText(char v) { return std::string(1, v); }
std::string ToText(long long v) { return std::to_string(v); }
std::string ToText(unsigned long long v) { return std::to_string(v); }
std::string ToText(double v) { return FloatText(v); }
std::string ToText(float v) { return FloatText(v); }

namespace detail {

std::string FormatArgs(std::string_view fmt, const std::string* args, const double* numbers, const bool* isNumber, int count) {
    std::string out;
    out.reserve(fmt.size() + 16);
    std::size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        const char next = i + 1 < fmt.size() ? fmt[i + 1] : '\0';
        // Tested before placeholders, so "{{0}}" comes out as "{0}" and is not filled in.
        if ((c == '{' && next == '{') || (c == '}' && next == '}')) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = fmt.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view inner = fmt.substr(i + 1, close - i - 1);
                const std::size_t colon = inner.find(':');
                const std::string_view style = colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
                int index = -1;
                // With no arguments count is 0, so the null arrays are never read. On failure only
                // the brace is copied and scanning goes on after it: "{5}" with two arguments
                // stays "{5}".
                if (ParseCount(inner.substr(0, colon), index) && index < count) {
                    out += ApplyStyle(style, args[index], numbers[index], isNumber[index]);
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace detail

}  // namespace Engine
