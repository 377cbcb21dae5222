#pragma once
// Single-precision scalar helpers used throughout the engine. Angles are in degrees.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::Mathf {

/// The ratio of a circle's circumference to its diameter.
inline constexpr float PI = 3.14159265358979f;
/// Multiply degrees by this to get radians.
inline constexpr float Deg2Rad = PI / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float Rad2Deg = 180.0f / PI;
/// The smallest positive float (a denormal), not the machine epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
/// Positive infinity.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// Negative infinity.
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

/// Absolute value.
inline float Abs(float f) { return std::fabs(f); }
/// Absolute value of an int.
inline constexpr int Abs(int v) { return v < 0 ? -v : v; }
/// The smaller of two values.
inline constexpr float Min(float a, float b) { return a < b ? a : b; }
/// The smaller of two ints.
inline constexpr int Min(int a, int b) { return a < b ? a : b; }
/// The larger of two values.
inline constexpr float Max(float a, float b) { return a > b ? a : b; }
/// The larger of two ints.
inline constexpr int Max(int a, int b) { return a > b ? a : b; }

/// 1 for zero and positive values, -1 for negative ones.
inline constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

/// Keeps value within [min, max].
inline constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
/// Keeps an int within [min, max].
inline constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
/// Keeps value within [0, 1].
inline constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// Interpolates from a to b by t clamped to [0, 1].
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
/// Interpolates from a to b by t without clamping, so it extrapolates outside [0, 1].
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where value lies between a and b as a fraction in [0, 1]; 0 when a == b.
inline constexpr float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

/// Square root.
inline float Sqrt(float f) { return std::sqrt(f); }
/// f raised to the power p.
inline float Pow(float f, float p) { return std::pow(f, p); }
/// e raised to the power p.
inline float Exp(float p) { return std::exp(p); }
/// Natural logarithm.
inline float Log(float f) { return std::log(f); }
/// Logarithm of f in base p.
inline float Log(float f, float p) { return std::log(f) / std::log(p); }
/// Base-10 logarithm.
inline float Log10(float f) { return std::log10(f); }
/// Sine of an angle in radians.
inline float Sin(float radians) { return std::sin(radians); }
/// Cosine of an angle in radians.
inline float Cos(float radians) { return std::cos(radians); }
/// Tangent of an angle in radians.
inline float Tan(float radians) { return std::tan(radians); }
/// Arc sine, in radians.
inline float Asin(float f) { return std::asin(f); }
/// Arc cosine, in radians.
inline float Acos(float f) { return std::acos(f); }
/// Arc tangent, in radians.
inline float Atan(float f) { return std::atan(f); }
/// Angle in radians of the point (x, y) from the +x axis.
inline float Atan2(float y, float x) { return std::atan2(y, x); }

/// Largest integer not above f.
inline float Floor(float f) { return std::floor(f); }
/// Smallest integer not below f.
inline float Ceil(float f) { return std::ceil(f); }
/// Nearest integer; halves go to the even neighbour.
inline float Round(float f) { return std::nearbyint(f); }
/// Floor as an int.
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
/// Ceil as an int.
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
/// Round as an int; halves go to the even neighbour.
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

/// Whether two floats are equal within a small relative tolerance.
inline bool Approximately(float a, float b) { return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f); }

/// Wraps t into [0, length].
inline float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
/// Bounces t back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

/// Moves current towards target by at most maxDelta, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
/// Shortest signed difference from current to target, in degrees within (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
/// Like MoveTowards, but for angles in degrees, taking the short way around.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}
/// Like Lerp, but for angles in degrees, taking the short way around.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

/// Hermite ease between from and to, with t clamped to [0, 1].
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

/// Critically damped spring towards target, reaching it in roughly smoothTime seconds.
/// currentVelocity carries state between calls; maxSpeed caps the speed in units per second.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), accurate for the step sizes a frame produces.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

}  // namespace Engine::Mathf

namespace Engine {

/// The float's bits.
inline std::uint32_t FloatBits(float f) { return std::bit_cast<std::uint32_t>(f); }
/// Neither +0, -0, an infinity nor a NaN.
inline bool IsNonZeroFinite(float f) { return (FloatBits(f) & 0x7fffffffu) - 1u < 0x7f7fffffu; }

}  // namespace Engine
