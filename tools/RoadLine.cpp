/*
 * Finds a road line's spline afresh on each call and links connector points to the line in both
 * directions, from line to point and back.
 */
#include "tools/RoadLine.h"

#include "engine/objects/GameObject.h"
#include "engine/spline/BezierSpline.h"

namespace Vexor::Drivora2 {

Engine::BezierSpline* RoadLine::Spline() const { return GetGameObject().GetComponentInChildren<Engine::BezierSpline>(true); }

void RoadLine::SetP1(ConnectLine& p1) {
    P1 = Engine::Ref<ConnectLine>(p1);
    p1.Road = Engine::Ref<RoadLine>(*this);
}

void RoadLine::SetP2(ConnectLine& p2) {
    P2 = Engine::Ref<ConnectLine>(p2);
    p2.Road = Engine::Ref<RoadLine>(*this);
}

}  // namespace Vexor::Drivora2
