#pragma once
// Small road networks for the tool tests: straight lines, junctions with their meshes and a builder.
#include <string>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/spline/Spline.h"
#include "tests/engine/EngineFixture.h"
#include "tools/RacingTrack.h"
#include "tools/RoadLine.h"
#include "tools/RoadMeshGenerate.h"

namespace RoadRigs {

using namespace Engine;
using namespace Vexor::Drivora2;

/// A straight road line from `a` to `b` with one 9 m segment and its mesh settings.
inline RoadLine& Line(const std::string& name, const Vector3& a, const Vector3& b) {
    GameObject& o = GameObject::Create(name);
    RoadLine& line = o.AddComponent<RoadLine>();
    GameObject& spline = o.CreateChild("Spline");
    spline.AddComponent<BezierSpline>();
    const Vector3 third = (b - a) / 3.0f;
    GameObject& p0 = spline.CreateChild("P0");
    p0.SetPosition(a);
    p0.AddComponent<BezierControlPoint>().SetFollowingHandle(third);
    GameObject& p1 = spline.CreateChild("P1");
    p1.SetPosition(b);
    p1.AddComponent<BezierControlPoint>().SetPrecedingHandle(-third);
    RoadMeshGenerate& mesh = o.AddComponent<RoadMeshGenerate>();
    mesh.roadLine = Ref<RoadLine>(line);
    mesh.Segments.push_back({});
    return line;
}

/// A junction at `at`; with `meshes`, its mesh generator and pavement children.
inline Crossline& Junction(const std::string& name, const Vector3& at, bool meshes = true) {
    GameObject& o = GameObject::Create(name);
    o.SetPosition(at);
    Crossline& cross = o.AddComponent<Crossline>();
    if (meshes) {
        CrossRoadMeshGenerate& mesh = o.CreateChild("Mesh").AddComponent<CrossRoadMeshGenerate>();
        mesh.Cross = Ref<Crossline>(cross);
        o.CreateChild("Pavement").AddComponent<CrossRoadPavement>().CrossRoadMesh = Ref<CrossRoadMeshGenerate>(mesh);
    }
    return cross;
}

/// An arm of `cross` from the end of `line1` into the start of `line2`.
inline CrossRoadData& Arm(Crossline& cross, RoadLine& line1, RoadLine& line2) {
    CrossRoadMeshGenerate& mesh = *cross.GetGameObject().GetComponentInChildren<CrossRoadMeshGenerate>(true);
    CrossRoadData arm;
    arm.Line1 = Ref<RoadLine>(line1);
    arm.Line2 = Ref<RoadLine>(line2);
    arm.IsLine2Start = true;
    arm.RoadMesh1 = Ref<RoadMeshGenerate>(line1.GetComponent<RoadMeshGenerate>());
    arm.RoadMesh2 = Ref<RoadMeshGenerate>(line2.GetComponent<RoadMeshGenerate>());
    mesh.Data.push_back(arm);
    return mesh.Data.back();
}

/// A builder on an object of its own.
inline RacingTrack& Builder() { return GameObject::Create("Track").AddComponent<RacingTrack>(); }

/// Distances of points.
inline std::vector<float> Distances(const std::vector<SplinePosLength>& points) {
    std::vector<float> out;
    for (const SplinePosLength& p : points) out.push_back(p.Distance);
    return out;
}

}  // namespace RoadRigs
