/*
 * Converts numbers, floats included, to and from big-endian bytes by viewing each value as an
 * unsigned integer of its size and swapping it on little-endian hosts.
 */
#pragma once
// Big-endian loads and stores of numbers (private to netformat).
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace TQNetwork::Entities::Data::detail {

template <typename U>
constexpr U ByteSwap(U v) {
    if constexpr (sizeof(U) == 1)
        return v;
    else if constexpr (sizeof(U) == 2)
        return static_cast<U>(__builtin_bswap16(v));
    else if constexpr (sizeof(U) == 4)
        return static_cast<U>(__builtin_bswap32(v));
    else
        return static_cast<U>(__builtin_bswap64(v));
}

template <typename T>
using UnsignedOf =
    std::conditional_t<sizeof(T) == 1, std::uint8_t,
                       std::conditional_t<sizeof(T) == 2, std::uint16_t, std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

/// Stores `value` big-endian at `out` (sizeof(T) bytes).
template <typename T>
inline void StoreBig(std::uint8_t* out, T value) {
    // The cast keeps the exact bits, so the int16 value -2 becomes 0xFFFE and is stored as the
    // bytes FF FE.
    auto bits = std::bit_cast<UnsignedOf<T>>(value);
    if constexpr (std::endian::native == std::endian::little) bits = ByteSwap(bits);
    std::memcpy(out, &bits, sizeof bits);
}

/// Loads a big-endian T from `in`.
template <typename T>
inline T LoadBig(const std::uint8_t* in) {
    UnsignedOf<T> bits;
    // Copying rather than dereferencing a cast pointer allows any alignment of `in`. No bound is
    // checked, so the caller must ensure sizeof(T) readable bytes.
    std::memcpy(&bits, in, sizeof bits);
    if constexpr (std::endian::native == std::endian::little) bits = ByteSwap(bits);
    return std::bit_cast<T>(bits);
}

}  // namespace TQNetwork::Entities::Data::detail
