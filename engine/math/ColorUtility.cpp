/*
 * Converts colours to and from HTML-style text, going through Color32 so that each channel is one
 * byte. Parsing takes either '#' with hex digits or a name from a fixed table, and reports failure
 * by returning false.
 */
#include "engine/math/ColorUtility.h"

#include <cstdint>
#include <cstdio>

#include "engine/math/Color32.h"

namespace Engine::ColorUtility {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// The sixteen basic HTML colours plus a few common extras; note HTML "green" is half intensity.
constexpr NamedColor kNames[] = {
    {"black", {0x00, 0x00, 0x00, 0xFF}},       {"white", {0xFF, 0xFF, 0xFF, 0xFF}},   {"red", {0xFF, 0x00, 0x00, 0xFF}},
    {"lime", {0x00, 0xFF, 0x00, 0xFF}},        {"green", {0x00, 0x80, 0x00, 0xFF}},   {"blue", {0x00, 0x00, 0xFF, 0xFF}},
    {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},      {"cyan", {0x00, 0xFF, 0xFF, 0xFF}},    {"aqua", {0x00, 0xFF, 0xFF, 0xFF}},
    {"magenta", {0xFF, 0x00, 0xFF, 0xFF}},     {"fuchsia", {0xFF, 0x00, 0xFF, 0xFF}}, {"gray", {0x80, 0x80, 0x80, 0xFF}},
    {"grey", {0x80, 0x80, 0x80, 0xFF}},        {"silver", {0xC0, 0xC0, 0xC0, 0xFF}},  {"maroon", {0x80, 0x00, 0x00, 0xFF}},
    {"olive", {0x80, 0x80, 0x00, 0xFF}},       {"navy", {0x00, 0x00, 0x80, 0xFF}},    {"teal", {0x00, 0x80, 0x80, 0xFF}},
    {"purple", {0x80, 0x00, 0x80, 0xFF}},      {"orange", {0xFF, 0xA5, 0x00, 0xFF}},  {"brown", {0xA5, 0x2A, 0x2A, 0xFF}},
    {"transparent", {0x00, 0x00, 0x00, 0x00}},
};

// Returns -1 for a character that is not a hex digit; ParseHex rejects the whole text on it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Changes ASCII letters only, whatever the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Takes 3 or 4 digits (one per channel) or 6 or 8 (two per channel). out is written only on
// success.
bool ParseHex(std::string_view digits, Color32& out) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const std::size_t width = shortForm ? 1 : 2;
    // Alpha starts opaque, so 3 or 6 digits leave it at 0xFF.
    std::uint8_t channels[4] = {0, 0, 0, 0xFF};
    for (std::size_t i = 0; i * width < n; ++i) {
        int value = 0;
        for (std::size_t j = 0; j < width; ++j) {
            const int digit = HexDigit(digits[i * width + j]);
            if (digit < 0) return false;
            // Shifts the earlier digit up one hex place: "A5" gives 10, then 10 * 16 + 5 = 165.
            value = value * 16 + digit;
        }
        // A single digit stands for itself repeated: "F" is 0xFF.
        channels[i] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

// Leaves color unchanged on failure. Spaces are not trimmed, so " red" matches nothing.
bool TryParseHtmlString(std::string_view text, Color& color) {
    Color32 parsed;
    if (!text.empty() && text.front() == '#') {
        // A leading '#' settles the form: bad digits fail here without trying the names.
        if (!ParseHex(text.substr(1), parsed)) return false;
        color = parsed;
        return true;
    }
    for (const NamedColor& named : kNames) {
        if (EqualsIgnoringCase(text, named.name)) {
            color = named.value;
            return true;
        }
    }
    return false;
}

// The result has no leading '#', which TryParseHtmlString needs to read it back.
std::string ToHtmlStringRGB(const Color& color) {
    // Clamps and rounds each channel: 0.2 becomes 51, written "33", and 1.5 becomes "FF".
    const Color32 c(color);
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", unsigned{c.r}, unsigned{c.g}, unsigned{c.b});
    return text;
}

std::string ToHtmlStringRGBA(const Color& color) {
    const Color32 c(color);
    // Eight digits and the terminating null take 9 of these.
    char text[10];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", unsigned{c.r}, unsigned{c.g}, unsigned{c.b}, unsigned{c.a});
    return text;
}

}  // namespace Engine::ColorUtility
