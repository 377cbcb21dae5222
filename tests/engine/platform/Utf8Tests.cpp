/*
 * Checks UTF-8 validation, repair, sequence lengths and case mapping on literal byte strings. Each
 * text in the first table goes through IsValid, through Sanitize and through a decode and encode
 * round trip, and both repairs must agree.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Utf8.h"

namespace Engine {
namespace {

TEST(Utf8, ValidityAndRepairFollowTheUnicodeRules) {
    const std::string pad(20, 'a');  // long texts take the word-at-a-time path
    const struct {
        const char* what;
        std::string text;
        bool valid;
        // Each malformed part becomes U+FFFD, the bytes EF BF BD. C0 AF gives two, since neither
        // byte can start or continue a sequence there, while the cut E2 82 gives one because it is
        // a proper beginning of a longer sequence.
        std::string sanitized;
    } cases[] = {
        {"empty", "", true, ""},
        {"ascii", "lap 3", true, "lap 3"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x81", true, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x81"},
        {"stray continuation", "a\x80z", false, "a\xEF\xBF\xBDz"},
        {"overlong slash", "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong three-byte", "\xE0\x80\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut sequence is one part", "\xE2\x82", false, "\xEF\xBF\xBD"},
        {"bad byte in the middle of a long text", pad + "\xFF" + pad, false, pad + "\xEF\xBF\xBD" + pad},
        {"long valid text", pad + "\xC3\xA9" + pad, true, pad + "\xC3\xA9" + pad},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.what;
        EXPECT_EQ(Utf8::Sanitize(c.text), c.sanitized) << c.what;
        EXPECT_EQ(Utf8::Encode(Utf8::Decode(c.text)), c.sanitized) << c.what;
    }
}

TEST(Utf8, SequenceLengthCountsAMalformedByteAsOne) {
    EXPECT_EQ(Utf8::SequenceLength("\xF0\x9F\x8F\x81", 0), 4u);
    EXPECT_EQ(Utf8::SequenceLength("\xC0\xAF", 0), 1u);
    // A cut sequence has length 1 here, although Sanitize replaces its two bytes together.
    EXPECT_EQ(Utf8::SequenceLength("a\xE2\x82", 1), 1u);
}

TEST(Utf8, LowerCaseCoversLatinVietnameseGreekAndCyrillicLetters) {
    // The sign × lies among the Latin capitals but has no lower case, so it must stay. İ becomes a
    // plain i, which cannot be undone, and so the upper-case table leaves it out.
    const std::pair<const char*, const char*>
        cases
            [] =
                {
                    {"ABC xyz 09!", "abc xyz 09!"}, {"ÀÉÎÕÜ Ç Ñ ×", "àéîõü ç ñ ×"}, {"ĐƠƯ ẤẦẬ ỲỴ Ă", "đơư ấầậ ỳỵ ă"},
                    {"ĹŁŃŽ Ÿ İ", "ĺłńž ÿ i"},       {"ΑΒΓ Ά Ώ", "αβγ ά ώ"},         {"ПРИВЕТ Ё", "привет ё"},
                    {"日本 \xC0", "日本 \xC0"},  // other scripts and a malformed byte stay as they are
                };
    for (const auto& [upper, lower] : cases) EXPECT_EQ(Utf8::ToLower(upper), lower) << upper;
}

TEST(Utf8, UpperCaseUndoesTheLowerCaseOfTheSameLetters) {
    // ÷ is 32 above × just as small letters are above their capitals, so a plain offset would turn
    // one into the other. ÿ goes to Ÿ, which lies outside that block, and ς stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"abc xyz 09!", "ABC XYZ 09!"}, {"àéîõü ç ñ ÷", "ÀÉÎÕÜ Ç Ñ ÷"}, {"đơư ấầậ ỳỵ ă", "ĐƠƯ ẤẦẬ ỲỴ Ă"}, {"ĺłńž ÿ", "ĹŁŃŽ Ÿ"},
        {"αβγ ά ώ ς", "ΑΒΓ Ά Ώ ς"},     {"привет ё", "ПРИВЕТ Ё"},       {"日本 \xC0", "日本 \xC0"},
    };
    for (const auto& [lower, upper] : cases) EXPECT_EQ(Utf8::ToUpper(lower), upper) << lower;
}

}  // namespace
}  // namespace Engine
