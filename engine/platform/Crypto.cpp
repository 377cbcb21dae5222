/*
 * Wraps libcrypto's one-shot digests and its random generator, turning their failure codes into
 * exceptions. The random helpers all draw through Fill, so a failing source throws rather than
 * yielding a result: Text picks its characters by Below, and Hex formats raw bytes with
 * Digest::Hex.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

// N must equal the size of the digest that kind makes, because EVP_Digest writes it into out
// before the length can be compared.
template <std::size_t N>
std::array<std::uint8_t, N> DigestOf(const EVP_MD* kind, std::string_view bytes) {
    std::array<std::uint8_t, N> out{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, kind, nullptr) != 1 || length != N)
        throw std::runtime_error("digest failed");
    return out;
}

}  // namespace

std::array<std::uint8_t, 32> Digest::Sha256(std::string_view bytes) { return DigestOf<32>(EVP_sha256(), bytes); }

std::array<std::uint8_t, 16> Digest::Md5(std::string_view bytes) { return DigestOf<16>(EVP_md5(), bytes); }

std::string Digest::Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

void SecureRandom::Fill(std::span<std::uint8_t> bytes) {
    if (bytes.empty()) return;
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("the secure random source failed");
}

std::uint32_t SecureRandom::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Rejection sampling: values in the incomplete last stretch of 2^32 would favour small results.
    const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;  // 2^32 mod bound
    while (true) {
        std::uint32_t value = 0;
        Fill({reinterpret_cast<std::uint8_t*>(&value), sizeof value});
        // With bound 10 the limit is 6: the values 0 to 5 are drawn again, and the 4294967290
        // others split evenly over the ten remainders.
        if (value >= limit) return value % bound;
    }
}

std::string SecureRandom::Text(std::size_t length, std::string_view alphabet) {
    if (alphabet.empty()) return {};
    std::string text(length, '\0');
    // A character listed twice in the alphabet comes up twice as often.
    for (char& c : text) c = alphabet[Below(static_cast<std::uint32_t>(alphabet.size()))];
    return text;
}

std::string SecureRandom::Hex(std::size_t bytes) {
    std::vector<std::uint8_t> raw(bytes);
    Fill(raw);
    return Digest::Hex(raw);
}

}  // namespace Engine
