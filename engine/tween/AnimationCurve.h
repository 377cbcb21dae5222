#pragma once
// Authored curves: keyframes joined by cubic Hermite segments.
#include <vector>

namespace Engine {

/// One key of a curve: a value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slope arriving at the key (value per unit of time).
    float inTangent = 0.0f;
    /// Slope leaving the key.
    float outTangent = 0.0f;
};

/// A curve through keyframes; before the first key and after the last it holds their values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// A curve through the keys (sorted by time here).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A curve from (t0, v0) to (t1, v1) that starts and ends flat.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// A flat curve at `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    /// The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    /// Adds a key, keeping the keys in time order; returns its index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }

private:
    std::vector<Keyframe> keys;
};

}  // namespace Engine
