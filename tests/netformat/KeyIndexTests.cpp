// The key index of large objects against keys crafted to collide.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string_view>

#include "netformat/NetFormat.h"
#include "netformat/NWKeyHash.h"

using namespace TQNetwork::Entities::Data;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The object message of tests/netformat/data/colliding-keys.frame (see make-colliding-keys.js
// there): 32767 keys of 16 bytes that share one value of the standard library's string hash.
Bytes CollidingFrame() {
    std::ifstream in(std::string(DRIVORA_TEST_DATA_DIR) + "/colliding-keys.frame", std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The object inside an uncompressed object message: after the flag, the payload size and the event name.
ByteArray Payload(const Bytes& frame) {
    const std::size_t start = 1 + 4 + 2 + ((std::size_t{frame[5]} << 8) | frame[6]);
    return ByteArray(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(start), frame.end()));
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

// The same layout with random printable keys of the same length.
ByteArray OrdinaryLike(const ByteArray& colliding) {
    Bytes b = colliding.Bytes();
    std::mt19937 random(7);
    for (std::size_t p = 3; p + 2 <= b.size();) {
        const std::size_t n = (std::size_t{b[p]} << 8) | b[p + 1];
        for (std::size_t i = 0; i < n; ++i) b[p + 2 + i] = static_cast<std::uint8_t>(0x21 + random() % 94);
        p += 2 + n + 1;
    }
    return ByteArray(std::move(b));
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
    const ByteArray object = Payload(CollidingFrame());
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
    const ByteArray colliding = Payload(CollidingFrame());
    const ByteArray ordinary = OrdinaryLike(colliding);
    // The best of a few interleaved runs of each, so that other load on the machine cancels out.
    double best[2] = {1e9, 1e9};
    for (int run = 0; run < 3; ++run) {
        best[0] = std::min(best[0], SecondsToDecode(ordinary));
        best[1] = std::min(best[1], SecondsToDecode(colliding));
    }
    EXPECT_LT(best[1], 3 * best[0]) << "ordinary " << best[0] << " s, colliding " << best[1] << " s";
}
