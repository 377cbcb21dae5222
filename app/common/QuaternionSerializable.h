#pragma once
// A rotation as records save it ({"x", "y", "z", "w"}), and small vector helpers.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Vexor::Drivora2 {

/// Four 32-bit floats, converted to and from the engine's rotation.
struct QuaternionSerializable {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    QuaternionSerializable() = default;
    QuaternionSerializable(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    explicit QuaternionSerializable(const Engine::Quaternion& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    /// The engine's rotation.
    Engine::Quaternion ToQuaternion() const { return Engine::Quaternion(x, y, z, w); }

    static void Fields(auto& self, auto&& field) {
        field("x", self.x);
        field("y", self.y);
        field("z", self.z);
        field("w", self.w);
    }
};

/// A 3D vector with one component negated.
struct VectorExtensions {
    static Engine::Vector3 FlipX(Engine::Vector3 v) { return {-v.x, v.y, v.z}; }
    static Engine::Vector3 FlipY(Engine::Vector3 v) { return {v.x, -v.y, v.z}; }
    static Engine::Vector3 FlipZ(Engine::Vector3 v) { return {v.x, v.y, -v.z}; }
};

}  // namespace Vexor::Drivora2
