/*
 * Tables of expected text for ToText, which writes one value, and Format, which puts values into
 * numbered placeholders with an optional style. Each row holds the text already produced, and one
 * helper compares the rows with what was expected. Together the rows fix two rules: numbers are
 * written plainly without an exponent, and a placeholder that cannot be read stays in the output
 * as it was typed.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Format.h"

namespace Engine {
namespace {

struct Case {
    const char* what;
    std::string actual;
    const char* expected;
};

enum class Gear { Reverse = -1, Neutral = 0, First = 1 };

struct Lap {
    std::string ToString() const { return "Lap 3"; }
};

// Uses a non-fatal check, so one wrong row does not hide the rows after it. The label tells which
// row failed.
void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(ToText, WritesValuesInTheirShortestPlainForm) {
    // Floating-point values get the fewest digits that still read back as the same value of their
    // own type. 1234.5678f is stored as about 1234.56775, so "1234.5677" is enough to identify it.
    ExpectAll({
        {"whole double", ToText(1.0), "1"},
        {"half", ToText(0.5), "0.5"},
        {"tenth double", ToText(0.1), "0.1"},
        {"tenth float", ToText(0.1f), "0.1"},
        {"float keeps only its own digits", ToText(1234.5678f), "1234.5677"},
        {"negative", ToText(-2.25), "-2.25"},
        {"large stays plain", ToText(123456789012.0), "123456789012"},
        {"huge stays plain", ToText(1e20), "100000000000000000000"},
        {"small stays plain", ToText(0.00025), "0.00025"},
        {"tiny stays plain", ToText(1.5e-10f), "0.00000000015"},
        {"zero", ToText(0.0), "0"},
        {"not a number", ToText(std::nan("")), "NaN"},
        {"infinity", ToText(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {"true", ToText(true), "True"},
        {"false", ToText(false), "False"},
        {"int", ToText(42), "42"},
        {"most negative long long", ToText(std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {"unsigned", ToText(18446744073709551615ull), "18446744073709551615"},
        {"char", ToText('x'), "x"},
        {"enum as its number", ToText(Gear::Reverse), "-1"},
        {"type with ToString", ToText(Lap{}), "Lap 3"},
    });
}

TEST(Format, ReplacesPlaceholdersAndKeepsWhatItCannotRead) {
    // F sets the decimals, two when no count is given, and rounds: 0.96 with F1 gives 1.0. D sets
    // the least number of digits and leaves the minus sign out of the count, so -7 with D3 is
    // -007. The 20 digits of the largest unsigned value gain one zero under D21. A style that is
    // unknown or does not suit the value is ignored, and the value is still written.
    ExpectAll({
        {"positional", Format("{0} of {1}", 3, 10), "3 of 10"},
        {"any order, repeated", Format("{1}{0}{1}", "a", "b"), "bab"},
        {"mixed types", Format("{0} {1} {2}", true, 2.5f, std::string("km")), "True 2.5 km"},
        {"fixed decimals", Format("{0:F2}", 3.14159), "3.14"},
        {"fixed pads decimals", Format("{0:F3}", 1.0f), "1.000"},
        {"fixed on an integer", Format("{0:F2}", 7), "7.00"},
        {"fixed rounds", Format("{0:F1}", 0.96), "1.0"},
        {"fixed with no count", Format("{0:F}", 2.0), "2.00"},
        {"fixed zero decimals", Format("{0:F0}", 12.7), "13"},
        {"zero padded", Format("{0:D3}", 7), "007"},
        {"zero padded negative", Format("{0:D3}", -7), "-007"},
        {"padding never cuts", Format("{0:D2}", 12345), "12345"},
        {"zero padded huge unsigned", Format("{0:D21}", 18446744073709551615ull), "018446744073709551615"},
        {"escaped braces", Format("{{0}} is {0}", 5), "{0} is 5"},
        {"lone closing brace", Format("a}b", 1), "a}b"},
        {"index without argument", Format("{0} {2}", 1), "1 {2}"},
        {"no arguments at all", Format("left {0}"), "left {0}"},
        {"unclosed brace", Format("{0", 1), "{0"},
        {"not an index", Format("{x} {-1}", 1), "{x} {-1}"},
        {"style on a text", Format("{0:F2}", "fast"), "fast"},
        {"unknown style", Format("{0:Q4}", 9), "9"},
    });
}

}  // namespace
}  // namespace Engine
