#pragma once
#include <string>

#include "engine/math/Vector3.h"

namespace Engine {

/// A half-line from origin along direction.
struct Ray {
    Vector3 origin;
    /// Unit length when set through the constructor.
    Vector3 direction = Vector3::forward;

    /// A ray from the world origin along +z.
    constexpr Ray() = default;
    /// A ray from origin along direction, which is normalised.
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

    /// The point distance units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    /// Text form "Origin: (x, y, z), Dir: (x, y, z)".
    std::string ToString() const { return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString(); }
};

}  // namespace Engine
