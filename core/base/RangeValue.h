#pragma once
// Authored value ranges: a random value inside, or the value at a ratio.
namespace Vexor::Lib::Helper {

/// A float range, both ends included.
struct RangeFloatValue {
    float startValue = 0.0f;
    float endValue = 0.0f;
    /// A uniformly random value from startValue to endValue.
    float GetRandomValue() const;
    /// startValue + clamp01(ratio) × (endValue − startValue).
    float GetRatioValue(float ratio) const;
};

/// An integer range, both ends included.
struct RangeIntValue {
    int startValue = 0;
    int endValue = 0;
    /// A uniformly random integer from startValue to endValue.
    int GetRandomValue() const;
};

}  // namespace Vexor::Lib::Helper
