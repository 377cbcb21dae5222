// The key index of large objects against keys crafted to collide.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string_view>

#include "netformat/NWKeyHash.h"
#include "netformat/NetFormat.h"
#include "tests/netformat/CollidingKeys.h"

using namespace TQNetwork::Entities::Data;
using namespace NetFormatTests;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The object inside an uncompressed object message.
ByteArray Payload(const Bytes& frame) {
    return ByteArray(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(ObjectStart(frame)), frame.end()));
}

// The keys of an object's binary form whose values are all NULL.
std::vector<std::string_view> KeysOf(const ByteArray& object) {
    const Bytes& b = object.Bytes();
    std::vector<std::string_view> keys;
    for (std::size_t p = 3; p + 2 <= b.size();) {
        const std::size_t n = (std::size_t{b[p]} << 8) | b[p + 1];
        keys.emplace_back(reinterpret_cast<const char*>(b.data() + p + 2), n);
        p += 2 + n + 1;
    }
    return keys;
}

double SecondsToDecode(const ByteArray& data) {
    const auto start = std::chrono::steady_clock::now();
    const auto object = NWObject::NewFromBinaryData(data);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(object->Size(), 32767);
    return seconds;
}

}  // namespace

TEST(NWKeyHash, IsSipHash24) {
    // The reference vector: key 00..0f, message 00..0e.
    std::string message;
    for (char c = 0; c < 15; ++c) message += c;
    EXPECT_EQ(NWKeyHash::SipHash(0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull, message), 0xa129ca6149be45e5ull);
}

TEST(NWKeyHash, KeysThatCollideInTheStandardHashSpreadOut) {
    const ByteArray object = Payload(CollidingKeysFrame());
    const std::vector<std::string_view> keys = KeysOf(object);
    ASSERT_EQ(keys.size(), 32767u);
#ifdef __GLIBCXX__
    std::set<std::size_t> standard;
    for (const std::string_view k : keys) standard.insert(std::hash<std::string_view>()(k));
    EXPECT_EQ(standard.size(), 1u);  // the frame is still an attack on a fixed-seed index
#endif
    std::set<std::size_t> ours;
    for (const std::string_view k : keys) ours.insert(NWKeyHash()(k));
    EXPECT_GT(ours.size(), 32700u);
}

TEST(NWKeyIndex, AnObjectOfCollidingKeysDecodesWithinThreeTimesTheCostOfOrdinaryKeys) {
    const ByteArray colliding = Payload(CollidingKeysFrame());
    const ByteArray ordinary = Payload(WithOrdinaryKeys(CollidingKeysFrame()));
    // The best of a few interleaved runs of each, so that other load on the machine cancels out.
    double best[2] = {1e9, 1e9};
    for (int run = 0; run < 3; ++run) {
        best[0] = std::min(best[0], SecondsToDecode(ordinary));
        best[1] = std::min(best[1], SecondsToDecode(colliding));
    }
    EXPECT_LT(best[1], 3 * best[0]) << "ordinary " << best[0] << " s, colliding " << best[1] << " s";
}
