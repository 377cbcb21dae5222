/*
 * Hashes object keys for the map that large objects use for lookup: the call operator draws the
 * process key on first use and passes it with the bytes to SipHash, which mixes them eight at a
 * time through SipState.
 */
#include "netformat/NWKeyHash.h"

#include <array>
#include <bit>
#include <random>

namespace TQNetwork::Entities::Data {
namespace {

// Builds the word from single bytes, so the result does not depend on the machine's byte order and
// p needs no alignment; eight bytes must be readable.
std::uint64_t LoadLittle(const char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

struct SipState {
    std::uint64_t v0, v1, v2, v3;
    void Round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }
    void Absorb(std::uint64_t m) {
        v3 ^= m;
        Round();
        Round();
        v0 ^= m;
    }
};

std::array<std::uint64_t, 2> ProcessKey() {
    std::random_device device;
    std::array<std::uint64_t, 2> key{};
    for (std::uint64_t& k : key) k = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return key;
}

}  // namespace

std::uint64_t NWKeyHash::SipHash(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
    SipState s{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull, k1 ^ 0x7465646279746573ull};
    const std::size_t whole = bytes.size() & ~std::size_t{7};
    for (std::size_t i = 0; i < whole; i += 8) s.Absorb(LoadLittle(bytes.data() + i));
    // The last word holds the 0 to 7 leftover bytes below the low byte of the length: of 11 bytes,
    // the last three fill bits 0 to 23 and the number 11 the top byte. It is absorbed even when
    // nothing is left over.
    std::uint64_t last = static_cast<std::uint64_t>(bytes.size()) << 56;
    for (std::size_t i = whole; i < bytes.size(); ++i)
        last |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i - whole));
    s.Absorb(last);
    s.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i) s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

std::size_t NWKeyHash::operator()(std::string_view key) const {
    // A local static is set once, even when threads arrive together. The key differs between runs,
    // so a hash must not be stored or sent to another process.
    static const std::array<std::uint64_t, 2> processKey = ProcessKey();
    return static_cast<std::size_t>(SipHash(processKey[0], processKey[1], key));
}

}  // namespace TQNetwork::Entities::Data
