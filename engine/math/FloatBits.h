#pragma once
// Tests on the bits of a float, for code that must tell signed zeros apart.
#include <bit>
#include <cstdint>

namespace Engine {

/// The float's bits.
inline std::uint32_t FloatBits(float f) { return std::bit_cast<std::uint32_t>(f); }
/// True when both have the same bits: +0 and -0 differ, and a NaN matches only its own bits.
inline bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }
/// Neither +0, -0, an infinity nor a NaN.
inline bool IsNonZeroFinite(float f) { return (FloatBits(f) & 0x7fffffffu) - 1u < 0x7f7fffffu; }

}  // namespace Engine
