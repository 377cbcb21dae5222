#pragma once
// Control points of a Bezier spline: the spline's children that say where it passes.
#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"

namespace Engine {

/// One knot of the Bezier spline above it: the object's world position, with an up direction and
/// the two handles, all in world axes.
class BezierControlPoint final : public Component {
public:
    BezierControlPoint() = default;
    BezierControlPoint(const BezierControlPoint&) = default;

    /// Up direction of the spline here (unit).
    const Vector3& Normal() const { return normal; }
    /// Sets the up direction (normalised; zero keeps world up).
    void SetNormal(const Vector3& value);
    /// Handle of the piece that ends here, relative to the point (m).
    const Vector3& PrecedingHandle() const { return precedingHandle; }
    void SetPrecedingHandle(const Vector3& value) { precedingHandle = value; }
    /// Handle of the piece that starts here, relative to the point (m).
    const Vector3& FollowingHandle() const { return followingHandle; }
    void SetFollowingHandle(const Vector3& value) { followingHandle = value; }

private:
    Vector3 normal = Vector3::up;
    Vector3 precedingHandle;
    Vector3 followingHandle;
};

}  // namespace Engine
