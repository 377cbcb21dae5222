#pragma once
// Tests of boxes against a camera's view volume.
#include <array>
#include <span>

#include "engine/math/Math.h"

namespace Engine {

class Camera;

/// Frustum tests against a camera's view volume.
class GeometryUtility {
public:
    /// The six planes of the camera's view volume, facing inwards: left, right, bottom, top, near, far.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    /// The same planes of a world-to-clip matrix.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToClip);
    /// False when the box lies wholly behind one of the planes; true otherwise (a box beside the
    /// volume near one of its edges may still answer true).
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace Engine
