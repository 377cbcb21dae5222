/*
 * Draws pseudo-random numbers from one xorshift state shared by the whole process. Integers,
 * floats and points in the circle all come from Next, so a draw by one caller moves the sequence
 * on for the others. InitState and SetState replace that state, which restarts or resumes the
 * sequence.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine {

namespace {

RandomState Seeded(std::uint32_t seed) {
    std::uint32_t s[4];
    s[0] = seed;
    // Adding i keeps the state from being all zero: seed 0 gives s[1] = 1.
    for (std::uint32_t i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
    return {s[0], s[1], s[2], s[3]};
}

RandomState& S() {
    static RandomState state = Seeded(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return state;
}

std::uint32_t Next() {
    RandomState& s = S();
    const std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

}  // namespace

void Random::InitState(int seed) { S() = Seeded(static_cast<std::uint32_t>(seed)); }

RandomState Random::GetState() { return S(); }

void Random::SetState(const RandomState& state) {
    // An all-zero state would only ever produce zeros.
    S() = (state == RandomState{}) ? Seeded(0) : state;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Next() % span);
}

float Random::Range(float min, float max) {
    const float t = Value();
    return std::clamp(std::lerp(min, max, t), std::min(min, max), std::max(min, max));
}

// The top 23 bits are at most 8388607, so the largest draw gives exactly 1.0.
float Random::Value() { return static_cast<float>(Next() >> 9) / 8388607.0f; }

std::pair<float, float> Random::InsideUnitCircle() {
    // Points outside the circle are drawn again, so the number of draws used varies.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace Engine
