#pragma once
// A damped spring stepped by semi-implicit Euler.

namespace Morlen {

/// A value pulled back to its rest value.
class Spring {
public:
    /// At rest at `origin`.
    Spring(float origin, float stiffness, float dampening);

    /// One step of dt seconds: v += (−k(x − target) − d·v)·dt, then x += v·dt.
    void Update(float dt);
    void OnUpdate(float dt) { Update(dt); }
    /// One step of the frame's game time.
    void Update();
    /// Sets stiffness and dampening, then moves the value by `force` (the velocity stays).
    void Pull(float force, float stiffness, float dampening);
    /// The current value.
    float GetValue() const { return x; }
    /// Back to rest: no velocity, the rest value.
    void ResetValue();

    float x;       // current value
    float k;       // stiffness
    float d;       // dampening
    float target;  // rest value
    float v;       // velocity (per second)
    float origin;  // the value it was made with
};

}  // namespace Morlen
