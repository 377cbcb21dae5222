#pragma once
// Tests on the bits of a float, for code that must tell signed zeros apart.
#include <bit>
#include <cstdint>

#include "engine/math/Quaternion.h"

namespace Engine {

/// The float's bits.
inline std::uint32_t FloatBits(float f) { return std::bit_cast<std::uint32_t>(f); }
/// True when both have the same bits: +0 and -0 differ, and a NaN matches only its own bits.
inline bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }
/// SameBits part by part.
inline bool SameBits(const Vector3& a, const Vector3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
/// Neither +0, -0, an infinity nor a NaN.
inline bool IsNonZeroFinite(float f) { return (FloatBits(f) & 0x7fffffffu) - 1u < 0x7f7fffffu; }

}  // namespace Engine
