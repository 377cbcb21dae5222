#pragma once
// Tests on the bits of floats and of the vectors made of them, for code that must tell signed
// zeros apart (FloatBits and IsNonZeroFinite come with Mathf.h).
#include "engine/math/Quaternion.h"

namespace Engine {

/// True when both have the same bits: +0 and -0 differ, and a NaN matches only its own bits.
inline bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }
/// SameBits part by part.
inline bool SameBits(const Vector3& a, const Vector3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

}  // namespace Engine
