#pragma once
// A 3D vector as records save it: {"x", "y", "z"}.
#include "engine/math/Vector3.h"

namespace Vexor::Drivora2 {

/// Three 32-bit floats, converted to and from the engine's vector.
struct Vector3Serializable {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3Serializable() = default;
    Vector3Serializable(float x, float y, float z) : x(x), y(y), z(z) {}
    explicit Vector3Serializable(const Engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    /// The engine's vector.
    Engine::Vector3 ToVector3() const { return Engine::Vector3(x, y, z); }

    static void Fields(auto& self, auto&& field) {
        field("x", self.x);
        field("y", self.y);
        field("z", self.z);
    }
};

}  // namespace Vexor::Drivora2
