#pragma once
// The process-wide seedable random source.
#include <cstdint>
#include <utility>

namespace Engine {

/// The full state of the random source, for saving and restoring a sequence.
struct RandomState {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
    bool operator==(const RandomState&) const = default;
};

/// One shared uniform random source (xorshift128), seeded from the clock at start-up.
class Random {
public:
    /// Restarts the sequence from a seed; equal seeds give equal sequences.
    static void InitState(int seed);
    /// The current state.
    static RandomState GetState();
    /// Continues from a state taken earlier with GetState.
    static void SetState(const RandomState& state);

    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float between min and max, both included (either order).
    static float Range(float min, float max);
    /// A float in [0, 1], both included.
    static float Value();
    /// A point inside the unit circle, as (x, y).
    static std::pair<float, float> InsideUnitCircle();
};

}  // namespace Engine
