/*
 * Moves a value toward its target by one damped step per Update call.
 */
#include "core/base/Spring.h"

#include "engine/time/Time.h"

namespace Morlen {

Spring::Spring(float origin, float stiffness, float dampening)
    : x(origin), k(stiffness), d(dampening), target(origin), v(0.0f), origin(origin) {}

void Spring::Update(float dt) {
    v += (-k * (x - target) - d * v) * dt;
    // Uses the velocity just changed: from x 1, v 0, target 0, k 100, dt 0.01, v becomes -1 and x
    // 0.99.
    x += v * dt;
}

void Spring::Update() { Update(Engine::Time::DeltaTime()); }

void Spring::Pull(float force, float stiffness, float dampening) {
    k = stiffness;
    d = dampening;
    x += force;
}

void Spring::ResetValue() {
    v = 0.0f;
    x = target;
}

}  // namespace Morlen
