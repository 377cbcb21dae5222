/*
 * Checks Base64 both ways on known pairs, and that malformed text decodes to nothing instead of to
 * partial bytes.
 */
#include <gtest/gtest.h>

#include "engine/platform/Base64.h"

using Engine::Base64;

TEST(Base64, TextsOfTheStandardVectorsRoundTrip) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                          Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        const std::string raw = c.bytes;
        const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
        EXPECT_EQ(Base64::Encode(bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), bytes) << c.text;
    }
    // The first three bytes give "AP/7"; the last two give only "74A", so one "=" fills the group.
    const std::vector<std::uint8_t> all = {0x00, 0xFF, 0xFB, 0xEF, 0x80};
    EXPECT_EQ(Base64::Encode(all), "AP/774A=");
    EXPECT_EQ(Base64::Decode("AP/774A"), all);  // padding may be left out
}

TEST(Base64, TextsThatAreNotBase64AreRefused) {
    // "Zh==" has valid characters, but h leaves a bit set beyond the single byte.
    for (const char* text : {"Zm9v!", "Z", "Zm9=v", "Zm 9v", "Zh==", "A==="}) EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}
