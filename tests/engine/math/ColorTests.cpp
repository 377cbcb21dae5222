/*
 * Checks float colours, byte colours and their HTML text forms, along with the conversions between
 * them. Color values may leave the 0..1 range during arithmetic, whereas conversion to Color32 or
 * to hex rounds to the nearest byte and clamps. Several tests compare parsed colours as Color32,
 * so they rest on the conversion tested first. Float results are compared with NearColor, because
 * exact equality would fail on rounding.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using Testing::NearColor;

TEST(Color32, EveryByteSurvivesARoundTripThroughColor) {
    for (int v = 0; v <= 255; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        // The channels carry different patterns, so a mix-up can show: v = 200 gives (200, 55,
        // 200, 100).
        const Color32 original(b, static_cast<std::uint8_t>(255 - v), b, static_cast<std::uint8_t>(v / 2));
        const Color asFloat = original;
        EXPECT_EQ(Color32(asFloat), original) << "byte " << v;
    }
}

TEST(Color32, FromColorRoundsAndClamps) {
    struct Case {
        float channel;
        int expected;
    };
    // The expected byte is channel * 255, rounded: 0.499 gives 127.245 and so 127, and 0.5 gives
    // 127.5 and so 128. Near zero, 0.0021 gives 0.54 and rounds to 1, while 0.0019 gives 0.48 and
    // rounds to 0.
    const Case cases[] = {
        {0.0f, 0},   {1.0f, 255}, {1.0f / 255.0f, 1}, {0.499f, 127}, {0.5f, 128},
        {0.25f, 64}, {1.2f, 255}, {-0.1f, 0},         {0.0021f, 1},  {0.0019f, 0},
    };
    for (const auto& c : cases) {
        // The value goes into red and alpha, to show that alpha follows the same rounding and
        // clamping.
        const Color32 converted(Color(c.channel, 0, 0, c.channel));
        EXPECT_EQ(converted.r, c.expected) << c.channel;
        EXPECT_EQ(converted.a, c.expected) << c.channel;
    }
}

TEST(Color32, LerpBlendsChannelsAndClampsT) {
    const Color32 a(0, 100, 200, 255);
    const Color32 b(200, 100, 0, 55);
    EXPECT_EQ(Color32::Lerp(a, b, 0.5f), Color32(100, 100, 100, 155));
    EXPECT_EQ(Color32::Lerp(a, b, 2.0f), b);
    // Red reaches 0 + 2 * 200 = 400 and is clamped to 255 rather than wrapping; blue reaches -200
    // and alpha -145, and both become 0.
    EXPECT_EQ(Color32::LerpUnclamped(a, b, 2.0f), Color32(255, 100, 0, 0));
}

TEST(Color, LerpClampsButLerpUnclampedExtrapolates) {
    EXPECT_TRUE(NearColor(Color::Lerp(Color::black, Color::white, 0.25f), {0.25f, 0.25f, 0.25f, 1}));
    EXPECT_TRUE(NearColor(Color::Lerp(Color::clear, Color::red, 3.0f), Color::red));
    // From all zeros, twice (0.5, 0, 0, 0.5) is (1, 0, 0, 1), so alpha extrapolates too.
    EXPECT_TRUE(NearColor(Color::LerpUnclamped(Color::clear, Color(0.5f, 0, 0, 0.5f), 2.0f), Color::red));
}

TEST(Color, OperatorsWorkOnEveryChannel) {
    EXPECT_TRUE(NearColor(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 4, 0.5f), {0.25f, 0.5f, 1, 0.5f}));
    EXPECT_TRUE(NearColor(Color::white * 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}));
    // Sums are not clamped and alpha takes part: 1 + 1 = 2 here, and 1 - 1 = 0 in the subtraction
    // below.
    EXPECT_TRUE(NearColor(Color::red + Color::blue, {1, 0, 1, 2}));
    EXPECT_TRUE(NearColor(Color::white - Color::red, {0, 1, 1, 0}));
    EXPECT_TRUE(NearColor(Color(1, 1, 1, 1) / 4.0f, {0.25f, 0.25f, 0.25f, 0.25f}));
}

TEST(Color, GrayscaleWeighsChannelsByPerceivedBrightness) {
    EXPECT_NEAR(Color::red.grayscale(), 0.299f, 1e-6f);
    EXPECT_NEAR(Color::green.grayscale(), 0.587f, 1e-6f);
    EXPECT_NEAR(Color::blue.grayscale(), 0.114f, 1e-6f);
    // The three weights add up to 1, so white keeps full brightness.
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f, 1e-6f);
}

TEST(Color, ConstructorDefaultsToOpaque) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    // Only the constructor that is given channels fills in an alpha of 1; a default Color has
    // alpha 0.
    EXPECT_EQ(Color().a, 0.0f);
}

TEST(Color, ToStringUsesThreeDecimals) {
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color(0.25f, 0.5f, 0.125f, 0.0f).ToString(), "RGBA(0.250, 0.500, 0.125, 0.000)");
    EXPECT_EQ(Color32(255, 0, 16, 128).ToString(), "RGBA(255, 0, 16, 128)");
}

TEST(ColorUtility, TryParseHtmlStringAcceptsHexAndNames) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Short forms double each digit, so "#F008" reads as FF 00 00 88. Names ignore case, and
    // "green" is the HTML colour with 128 in green, not the full-strength Color::green.
    const Case cases[] = {
        {"#FF0000", {255, 0, 0, 255}},        {"#ff8000", {255, 128, 0, 255}}, {"#f00", {255, 0, 0, 255}},
        {"#1A2B3C", {0x1A, 0x2B, 0x3C, 255}}, {"#FF000080", {255, 0, 0, 128}}, {"#F008", {255, 0, 0, 0x88}},
        {"#abc", {0xAA, 0xBB, 0xCC, 255}},    {"red", {255, 0, 0, 255}},       {"RED", {255, 0, 0, 255}},
        {"Teal", {0, 128, 128, 255}},         {"yellow", {255, 255, 0, 255}},  {"green", {0, 128, 0, 255}},
        {"grey", {128, 128, 128, 255}},       {"gray", {128, 128, 128, 255}},
    };
    for (const auto& c : cases) {
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, parsed)) << c.text;
        EXPECT_EQ(Color32(parsed), c.expected) << c.text;
    }
}

TEST(ColorUtility, TryParseHtmlStringRejectsMalformedTextAndLeavesColorAlone) {
    // Covers a missing hash, digit counts of 0, 5, 7 and 10, non-hex characters, a space inside or
    // in front, and a word that merely starts with a colour name.
    const char* bad[] = {"", "#", "FF0000", "#GG0000", "#FF000", "#FF00000", "#FF0000FF00", "reddish", "#12 456", " red"};
    for (const char* text : bad) {
        // Starts from a known colour, so a partial write by a failed parse would be noticed.
        Color color = Color::cyan;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << '"' << text << '"';
        EXPECT_TRUE(NearColor(color, Color::cyan)) << '"' << text << '"';
    }
}

TEST(ColorUtility, HtmlStringsAreUpperCaseHexWithoutHash) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 0)), "FF800000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color::white), "FFFFFFFF");
    // Out-of-range channels clamp to FF and 00; 0.0392157 * 255 is 10, written with its leading
    // zero as 0A.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, 0.0392157f)), "FF000A");
}

TEST(ColorUtility, FormattedColorsParseBack) {
    const Color colors[] = {Color(0.2f, 0.4f, 0.6f, 0.8f), Color::magenta, Color::clear, Color(0.9f, 0.1f, 0.0f, 1.0f)};
    for (const Color& color : colors) {
        // The formatter leaves out the hash, but the parser needs it before hex digits.
        std::string text = "#";
        text += ColorUtility::ToHtmlStringRGBA(color);
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(text, parsed)) << text;
        // Rounding to a byte loses at most half a step, 0.5 / 255; the extra 0.001 leaves room for
        // float error.
        EXPECT_TRUE(NearColor(parsed, color, 0.501f / 255.0f)) << color.ToString();
    }
}

}  // namespace
}  // namespace Engine
