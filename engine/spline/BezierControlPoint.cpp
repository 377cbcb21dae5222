#include "engine/spline/BezierControlPoint.h"

namespace Engine {

void BezierControlPoint::SetNormal(const Vector3& value) {
    const Vector3 unit = value.normalized();
    normal = unit == Vector3::zero ? Vector3::up : unit;
}

}  // namespace Engine
