#include "engine/spline/BezierSpline.h"

#include "engine/objects/GameObject.h"
#include "engine/spline/BezierControlPoint.h"

namespace Engine {

std::vector<BezierControlPoint*> BezierSpline::ControlPoints() const {
    return GetGameObject().GetComponentsInChildren<BezierControlPoint>(true);
}

BezierCurve BezierSpline::Curve() const {
    std::vector<BezierKnot> knots;
    for (const BezierControlPoint* p : ControlPoints())
        knots.push_back({p->GetGameObject().Position(), p->Normal(), p->PrecedingHandle(), p->FollowingHandle()});
    return BezierCurve(std::move(knots));
}

}  // namespace Engine
