#pragma once
// A 2D vector as records save it: {"x", "y"}.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Vexor::Drivora2 {

/// Two 32-bit floats, converted to and from the engine's 2D vector, and from and to a 3D vector.
struct Vector2Serializable {
    float x = 0.0f;
    float y = 0.0f;

    Vector2Serializable() = default;
    Vector2Serializable(float x, float y) : x(x), y(y) {}
    explicit Vector2Serializable(const Engine::Vector2& v) : x(v.x), y(v.y) {}
    /// A 3D vector without its z.
    explicit Vector2Serializable(const Engine::Vector3& v) : x(v.x), y(v.y) {}
    /// The engine's 2D vector.
    Engine::Vector2 ToVector2() const { return Engine::Vector2(x, y); }
    /// A 3D vector with z = 0.
    Engine::Vector3 ToVector3() const { return Engine::Vector3(x, y, 0.0f); }

    static void Fields(auto& self, auto&& field) {
        field("x", self.x);
        field("y", self.y);
    }
};

}  // namespace Vexor::Drivora2
