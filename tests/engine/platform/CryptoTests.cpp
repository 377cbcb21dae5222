/*
 * Compares digests with published values, and checks the random source by range, length and
 * spread, since its output cannot be predicted.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Crypto.h"

using Engine::Digest;
using Engine::SecureRandom;

namespace {

TEST(DigestTest, KnownDigests) {
    EXPECT_EQ(Digest::Hex(Digest::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::Hex(Digest::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest::Hex(Digest::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Digest::Hex(Digest::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(SecureRandomTest, DrawsStayInRangeAndCoverIt) {
    std::set<std::uint32_t> seen;
    // Missing one of seven values in 2000 draws is too unlikely to make this test flaky.
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t value = SecureRandom::Below(7);
        ASSERT_LT(value, 7u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
    // No number is below 0, so 0 itself is the answer.
    EXPECT_EQ(SecureRandom::Below(0), 0u);
    EXPECT_EQ(SecureRandom::Text(5, ""), "");
    const std::string text = SecureRandom::Text(64, "ab");
    EXPECT_EQ(text.size(), 64u);
    EXPECT_EQ(text.find_first_not_of("ab"), std::string::npos);
    const std::string hex = SecureRandom::Hex(16);
    // Each of the 16 bytes becomes two hex digits.
    EXPECT_EQ(hex.size(), 32u);
    EXPECT_NE(hex, SecureRandom::Hex(16));
}

}  // namespace
