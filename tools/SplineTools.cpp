/*
 * Edits the control points found among an object's children and samples splines for measuring and
 * drawing. The editing methods write straight to the scene objects and keep every x and z; heights
 * come either from the distance along the spline or from one fixed value. Grading and the wall
 * preview both sample through SplineUtils::GetSplineSegments, whose samples pair a position with
 * its distance. FindNextT stands apart: it changes nothing and only steps a parameter along a
 * curve.
 */
#include "tools/SplineTools.h"

#include <algorithm>
#include <limits>

#include "engine/objects/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/spline/BezierControlPoint.h"
#include "engine/spline/BezierSpline.h"
#include "race/track/SplineUtils.h"
#include "tools/RoadLine.h"

namespace Vexor::Drivora2 {

using Engine::Vector3;

// The height is linear in distance. With ends at 2 m and 10 m on a 400 m spline, a point whose
// nearest sample lies 100 m along gets 2 + 8 * 100 / 400 = 4 m. The two end points set the slope
// and are not moved.
void SplineAdjustment::Adjustment() {
    const Engine::GameObject& self = GetGameObject();
    const Engine::BezierSpline* spline = self.GetComponentInChildren<Engine::BezierSpline>(true);
    const std::vector<Engine::BezierControlPoint*> points = self.GetComponentsInChildren<Engine::BezierControlPoint>(true);
    if (!spline || points.size() < 3) return;
    // Samples, length and end heights are taken before the loop moves anything, so every point is
    // measured against the same shape.
    const std::vector<SplinePosLength> samples = SplineUtils::GetSplineSegments(spline, 200);
    const float total = spline->Length();
    if (samples.empty() || total <= 0.0f) return;
    const float y0 = points.front()->GetGameObject().Position().y;
    const float yn = points.back()->GetGameObject().Position().y;
    for (std::size_t j = 1; j + 1 < points.size(); ++j) {
        Engine::GameObject& object = points[j]->GetGameObject();
        const Vector3 position = object.Position();
        // The nearest sample, the first one on ties.
        float best = std::numeric_limits<float>::max(), along = 0.0f;
        for (const SplinePosLength& s : samples) {
            const float d = Vector3::Distance(s.Position, position);
            if (d < best) {
                best = d;
                along = s.Distance;
            }
        }
        const Vector3 graded(position.x, y0 + (yn - y0) * along / total, position.z);
        object.SetPosition(graded);
        Engine::Log::Info("{0} - {1}", j, graded);
    }
}

void SplineAdjustment::ResetNormal() {
    for (Engine::BezierControlPoint* p : GetGameObject().GetComponentsInChildren<Engine::BezierControlPoint>(true))
        p->SetNormal(Vector3::up);
}

void ResetPosition::ResetCrossPosition() {
    for (Crossline* cross : GetGameObject().GetComponentsInChildren<Crossline>(true)) {
        Engine::GameObject& object = cross->GetGameObject();
        const Vector3 p = object.Position();
        object.SetPosition({p.x, PositionY, p.z});
    }
}

void ResetPosition::ResetLinePosition() {
    for (Engine::BezierControlPoint* point : GetGameObject().GetComponentsInChildren<Engine::BezierControlPoint>(true)) {
        Engine::GameObject& object = point->GetGameObject();
        const Vector3 p = object.Position();
        object.SetPosition({p.x, PositionY, p.z});
        const Vector3 preceding = point->PrecedingHandle(), following = point->FollowingHandle();
        point->SetPrecedingHandle({preceding.x, 0.0f, preceding.z});
        point->SetFollowingHandle({following.x, 0.0f, following.z});
        point->SetNormal(Vector3::up);
    }
}

std::vector<PreviewLine> WallCollision::PreviewLines() const {
    std::vector<PreviewLine> lines;
    const Engine::BezierSpline* spline = GetGameObject().GetComponentInChildren<Engine::BezierSpline>(true);
    if (!spline || spline->PointCount() < 2 || Smooth <= 0) return lines;
    for (const SplinePosLength& s : SplineUtils::GetSplineSegments(spline, Smooth))
        lines.emplace_back(s.Position, s.Position + Vector3::up * Height);
    return lines;
}

// The length is limited by the whole curve, not by what is left after currentT, so t can also stop
// by reaching 1. On an evenly parametrised 100 m curve, currentT 0.5, length 10 and step 0.01 give
// a t of about 0.6; the overshoot is at most one step.
float BezierSplineExtension::FindNextT(const Engine::BezierSpline& spline, float currentT, float length, float doChinhXac, float step) {
    const Engine::BezierCurve curve = spline.Curve();
    length = std::clamp(length, 0.0f, std::max(curve.Length() - doChinhXac, 0.0f));
    currentT = std::clamp(currentT, 0.0f, std::max(1.0f - 2.0f * step, 0.0f));
    float t = currentT;
    // A step of 0 or less would never bring t to 1, so the loop is skipped and the clamped start
    // is returned, as it is for a length of 0.
    if (currentT < 1.0f && length > curve.GetLengthApproximately(currentT, currentT, 50) && step > 0.0f)
        while (t < 1.0f && curve.GetLengthApproximately(currentT, t, 50) < length) t += step;
    return t;
}

}  // namespace Vexor::Drivora2
