/*
 * Turns a network description into the JSON of a finished track. BuildTrack creates the authoring
 * scene, takes route data from its builder, then assembles a second object tree with the graph,
 * signs, start, finish, meshes and introduction paths, which TrackFile::Write turns into the
 * result. Order matters: the graph is generated before anything is calculated on it, distances to
 * the finish need the finish node, and the introduction paths walk the generated graph. Both trees
 * are temporary and are destroyed on return as well as on an exception.
 */
#include "tools/TrackExporter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/common/RecordReader.h"
#include "engine/math/Quaternion.h"
#include "engine/mesh/Mesh.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Format.h"
#include "engine/platform/Random.h"
#include "engine/spline/SmoothPath.h"
#include "race/track/Finish.h"
#include "race/track/LevelTrack.h"
#include "race/track/LevelTrackData.h"
#include "race/track/RaceLayers.h"
#include "race/track/SignRoad.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackFile.h"
#include "race/track/TrackInfor.h"
#include "tools/RacingTrack.h"
#include "tools/RacingTrackConfig.h"
#include "tools/RoadLine.h"
#include "tools/RoadMeshBuilder.h"
#include "tools/RoadMeshGenerate.h"
#include "tools/RoadNetwork.h"
#include "tools/TrackDataTools.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Json;
using Engine::Quaternion;
using Engine::Vector3;
using Vexor::Utilities::JsonForm::ReadPolicy;
using Points = std::vector<SplinePosLength>;

namespace {

// Eight places fill four rows of two.
constexpr int kSpawnCount = 8;
/// Grid: two columns 3 m either side of the middle, rows 8 m apart from 8 m behind the line (m).
constexpr float kSpawnSide = 3.0f, kSpawnRow = 8.0f;
/// Signs stand this far to the right of the road's middle (m).
constexpr float kSignSide = 7.0f;
/// Sub-track points this close to the main route are on it (m), whatever the road's width.
constexpr float kJoinTolerance = 0.01f;
/// The tag of road surfaces: the cars take their grip from the surface record of this tag.
constexpr const char* kRoadTag = "street";

/// Removes the authoring objects however the build ends.
struct Cleanup {
    // Held as Refs, so a root that no longer exists yields null and is skipped. A root must be
    // added directly after its creation, or an exception in between would leave it in the scene.
    std::vector<Engine::Ref<GameObject>> roots;
    ~Cleanup() {
        for (auto& r : roots)
            if (GameObject* o = r.Get()) Engine::DestroyNow(*o);
    }
};

// Keeps the order of the samples but drops their Distance.
std::vector<TrackPoint> ToTrackPoints(const Points& points) {
    std::vector<TrackPoint> out;
    out.reserve(points.size());
    for (const SplinePosLength& p : points) out.push_back({p.Position, p.Direction, p.Normal});
    return out;
}

/// Straight-line distance from `position` to the polyline through `route`'s points (m).
float DistanceToRoute(const std::vector<TrackPoint>& route, const Vector3& position) {
    // Starting from the first point makes a route of one point work; an empty route is not
    // allowed.
    float best = Vector3::Distance(route.front().Position, position);
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Vector3 a = route[i - 1].Position, ab = route[i].Position - a;
        const float lengthSquared = ab.sqrMagnitude();
        // Projects the position onto the segment. For a segment from (0, 0, 0) to (10, 0, 0) and
        // the position (4, 0, 3), t is 40 / 100 = 0.4, the closest point (4, 0, 0) and the
        // distance 3. The clamp keeps the closest point between the ends, and a segment of no
        // length uses its first point instead of dividing by zero.
        const float t = lengthSquared > 0.0f ? std::clamp(Vector3::Dot(position - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Vector3::Distance(a + ab * t, position));
    }
    return best;
}

/// The widest driving surface among the main route's lines (m).
float MainRoadWidth(const RacingTrack& builder) {
    // Junction entries and lines without a RoadMeshGenerate add nothing, so the width can be 0;
    // TrackAsset then falls back on kJoinTolerance.
    float width = 0.0f;
    for (const std::shared_ptr<RoadNode>& entry : builder.Nodes)
        if (const RoadLine* line = entry ? entry->Line.Get() : nullptr)
            if (const RoadMeshGenerate* road = line->GetGameObject().GetComponent<RoadMeshGenerate>())
                for (const RoadSegmentGenerate& segment : road->Segments) width = std::max(width, segment.RoadWidth);
    return width;
}

// Returns an index into `nodes`, the lowest one on ties. An empty list also gives 0, which is no
// valid index, so the caller must rule that out.
int Nearest(const std::vector<TrackPoint>& nodes, const Vector3& position) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(nodes.size()); ++i)
        if (Vector3::Distance(nodes[i].Position, position) < Vector3::Distance(nodes[best].Position, position)) best = i;
    return best;
}

/// Where the route stands `distance` metres along it; a circuit wraps round, an open route holds its ends.
SplinePosLength PointAt(const Points& route, float distance, bool loop) {
    const float end = route.back().Distance;
    // A lap includes the gap from the last point back to the first. With the last point at 990 m
    // and a gap of 10 m, a lap is 1000 m.
    const float lap = end + Vector3::Distance(route.back().Position, route.front().Position);
    float d = loop && lap > 0.0f ? std::fmod(distance, lap) : std::clamp(distance, 0.0f, end);
    // std::fmod keeps the sign of the distance, so places behind the line are negative here. On
    // the 1000 m lap, -8 becomes 992, which lies 2 m into the closing gap. An open route was
    // clamped to 0 or more and never gets here.
    if (d < 0.0f) d += lap;
    const std::size_t n = route.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SplinePosLength& a = route[i];
        // The index wraps so that the last point is joined to the first. An open route of two or
        // more points returns before that segment, since its distance never exceeds the last
        // point's.
        const SplinePosLength& b = route[(i + 1) % n];
        const float to = i + 1 < n ? b.Distance : lap;
        if (d > to && i + 1 < n) continue;
        const float span = to - a.Distance;
        const float f = span > 0.0f ? std::clamp((d - a.Distance) / span, 0.0f, 1.0f) : 0.0f;
        // Coinciding points give no heading, and the sample's own direction stands in, which also
        // covers a route of one point.
        const Vector3 heading = (b.Position - a.Position).normalized();
        return {Vector3::Lerp(a.Position, b.Position, f), Vector3::Slerp(a.Normal, b.Normal, f).normalized(),
                heading == Vector3::zero ? a.Direction : heading, d};
    }
    return route.back();
}

Quaternion Facing(const SplinePosLength& p) { return Quaternion::LookRotation(p.Direction, p.Normal); }

// The operand order picks the side: up (0, 1, 0) crossed with forward (0, 0, 1) gives (1, 0, 0). A
// negative factor on the result therefore means left.
Vector3 RightOf(const SplinePosLength& p) { return Vector3::Cross(p.Normal, p.Direction).normalized(); }

// The centre is raised by half the height so that the box stands on its object's origin: a size of
// 6 m in y spans 0 to 6 m.
GameObject& Trigger(GameObject& parent, const std::string& name, const Vector3& size) {
    GameObject& o = parent.CreateChild(name);
    Engine::BoxCollider& box = o.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    box.SetSize(size);
    return o;
}

// A mesh without triangles leaves no object behind.
void AddMesh(GameObject& parent, const std::string& name, int layer, std::shared_ptr<Engine::Mesh> mesh, const char* tag = "Untagged") {
    if (mesh->TriangleCount() == 0) return;
    GameObject& o = parent.CreateChild(name);
    o.SetLayer(layer);
    o.SetTag(tag);
    o.AddComponent<Engine::MeshCollider>().SetSharedMesh(std::move(mesh));
}

// Route 0 of the builder is the main route and 1 to 3 are the sub-routes. The main points must be
// complete before the sub-routes are handled, as these are both attached to them and trimmed
// against them.
std::shared_ptr<LevelTrack> TrackAsset(const RacingTrack& builder) {
    auto level = std::make_shared<LevelTrack>();
    level->MainTrack->Points = ToTrackPoints(builder.GetRaceTrackPoint(0));
    level->MainTrack->FinishPoints = ToTrackPoints(builder.GetFinishRaceTrackPoint());
    level->Mode = builder.Mode;
    level->IsLoop = builder.Loop;
    level->LoopCount = builder.LoopCount;
    level->IsRain = builder.IsRain;
    level->IsSnow = builder.IsSnow;
    level->AddtiveChapters = builder.ChaptersAddtive;
    // Each sub polyline joins the main-route nodes nearest its ends. Its points on the main road (within
    // the road's width of the main route) are left out: there the nearest node must be a main-route
    // node, or a car's distance to the finish would swap between the two routes'.
    std::vector<TrackPoint> main = level->MainTrack->Points;
    main.insert(main.end(), level->MainTrack->FinishPoints.begin(), level->MainTrack->FinishPoints.end());
    main = SplineInfor::FixDuplicate(main);
    std::vector<TrackPoint> mainRoad = main;
    // The closing stretch of a circuit is added only to the copy used for measuring. `main` stays
    // without the repeated point because Start and End are indices into it.
    if (level->IsLoop && !main.empty()) mainRoad.push_back(main.front());
    // The full width is the limit on either side of the route: with a widest segment of 12 m, a
    // sub-route point 9 m from the main polyline is dropped and one 15 m away stays.
    const float onMainRoad = std::max(MainRoadWidth(builder), kJoinTolerance);
    for (int route = 1; route <= 3 && !main.empty(); ++route) {
        std::vector<TrackPoint> points = ToTrackPoints(builder.GetRaceTrackPoint(route));
        if (points.empty()) continue;
        // The joins are found before trimming, because the end points used for them usually lie on
        // the main road and are then erased. The indices refer to the list after FixDuplicate,
        // with finish points included, not to MainTrack->Points.
        const int start = Nearest(main, points.front().Position), end = Nearest(main, points.back().Position);
        std::erase_if(points, [&](const TrackPoint& p) { return DistanceToRoute(mainRoad, p.Position) <= onMainRoad; });
        // A sub-route wholly on the main road gives no sub-track, so a position in SubTrack need
        // not match the route number.
        if (points.empty()) continue;
        auto sub = std::make_shared<RaceTrack>();
        sub->Points = std::move(points);
        sub->Start = start;
        sub->End = end;
        sub->Parent = level->MainTrack;
        level->SubTrack.push_back(std::move(sub));
    }
    return level;
}

Json BuildTrack(const Json& network, const std::string& id) {
    RaceLayers::Register();
    // Read before any object is created, so a fault in these settings ends the build with no scene
    // to remove.
    const auto placing = Vexor::Utilities::JsonForm::ReadValue<RoadFile::Placing>(network, ReadPolicy::Located, "network", false);
    // Declared ahead of both roots so that it outlives every use of them: the returned Json is
    // complete before the destructor runs, and the references to builder and config hold until
    // then.
    Cleanup cleanup;
    GameObject& authoring = RoadNetwork::Create(network);
    cleanup.roots.emplace_back(authoring);
    const RacingTrack& builder = *authoring.GetComponent<RacingTrack>();
    const RacingTrackConfig& config = *authoring.GetComponent<RacingTrackConfig>();

    const std::shared_ptr<LevelTrack> level = TrackAsset(builder);
    const Points route = builder.GetRaceTrackPoint(0);
    // PointAt and route.back() below need at least one point.
    if (route.empty()) throw std::invalid_argument("Track.Nodes: the main route has no points");

    GameObject& root = GameObject::Create("Track " + id);
    cleanup.roots.emplace_back(root);
    TrackInfor& info = root.AddComponent<TrackInfor>();
    LevelTrackData& data = root.AddComponent<LevelTrackData>();
    SplineInfor& graph = root.AddComponent<SplineInfor>();
    info.ID = id;
    info.SetIsLoop(level->IsLoop);
    data.Data = level;
    graph.levelTrackData = Engine::Ref<LevelTrackData>(data);
    info.TrackData = Engine::Ref<LevelTrackData>(data);
    info.splineInfor = Engine::Ref<SplineInfor>(graph);
    // Takes no arguments, so the level data and the references between the components have to be
    // in place first.
    graph.RegenerateAllPointAndDirection();

    GameObject& signs = root.CreateChild("Road Signs");
    int signIndex = 0;
    for (const RoadFile::PlacedSign& s : placing.signs) {
        const SplinePosLength at = PointAt(route, s.at, level->IsLoop);
        GameObject& o = signs.CreateChild(Engine::Format("Sign {0}", signIndex++));
        o.SetPositionAndRotation(at.Position + RightOf(at) * kSignSide, Facing(at));
        o.AddComponent<SignRoad>().Sign = static_cast<SignRoad::RoadSign>(s.kind);
    }
    info.RoadSignContainer = Engine::Ref<GameObject>(signs);

    const Vector3 triggerSize = placing.triggerSize;
    const float startAt = placing.startAt;
    const SplinePosLength startPoint = PointAt(route, startAt, level->IsLoop);
    GameObject& start = root.CreateChild("Start");
    start.SetPositionAndRotation(startPoint.Position, Facing(startPoint));
    for (int i = 0; i < kSpawnCount; ++i) {
        // Integer division puts two cars in each row: places 0 and 1 stand 8 m behind the start, 6
        // and 7 stand 32 m behind. Even places go left, odd ones right. On a circuit a row behind
        // distance 0 wraps to the end of the lap.
        const SplinePosLength at = PointAt(route, startAt - kSpawnRow * static_cast<float>(1 + i / 2), level->IsLoop);
        GameObject& spawn = start.CreateChild(Engine::Format("spawn {0}", i));
        spawn.SetPositionAndRotation(at.Position + RightOf(at) * (i % 2 == 0 ? -kSpawnSide : kSpawnSide), Facing(at));
    }
    GameObject& startLine = Trigger(start, "Start Line", triggerSize);
    const float finishAt = placing.finishAt;
    const SplinePosLength finishPoint = finishAt < 0.0f ? route.back() : PointAt(route, finishAt, level->IsLoop);
    GameObject& finish = root.CreateChild("Finish");
    finish.SetPositionAndRotation(finishPoint.Position, Facing(finishPoint));
    GameObject& finishLine = Trigger(finish, "Finish Line", triggerSize);
    finishLine.AddComponent<Finish>();
    info.StartObject = Engine::Ref<GameObject>(start);
    info.FinishObject = Engine::Ref<GameObject>(finish);
    info.StartCollider = Engine::Ref<Engine::Collider>(startLine.GetComponent<Engine::BoxCollider>());
    info.FinishCollider = Engine::Ref<Engine::Collider>(finishLine.GetComponent<Engine::BoxCollider>());
    info.GetSpawnPos();

    graph.CalculateSignRoadData();
    info.ReCalculate();
    // The node is dereferenced next, so a track whose finish matched none is refused here.
    if (!info.FinishNodeInfor) throw std::invalid_argument("the finish has no node");
    graph.CalculateLengthToFinish(*info.FinishNodeInfor);
    level->Length = info.Length();

    // Meshes go under an inactive container: they are written, not simulated, here.
    GameObject& roads = root.CreateChild("Roads");
    roads.SetActive(false);
    for (const RoadMeshGenerate* road : authoring.GetComponentsInChildren<RoadMeshGenerate>(true))
        AddMesh(roads, "Road " + road->GetGameObject().Name(), RaceLayers::Road,
                RoadMeshBuilder::BuildRoad(*road, road->GetGameObject().GetComponent<RoadPavement>()), kRoadTag);
    for (const CrossRoadMeshGenerate* junction : authoring.GetComponentsInChildren<CrossRoadMeshGenerate>(true)) {
        // The junction's name and pavement are looked up from the parent of the mesh's object,
        // whereas a road has both on its own object. The parent must exist.
        const GameObject& object = *junction->GetGameObject().Parent();
        AddMesh(roads, "Cross " + object.Name(), RaceLayers::Road,
                RoadMeshBuilder::BuildJunction(*junction, object.GetComponentInChildren<CrossRoadPavement>(true)), kRoadTag);
    }
    for (const std::shared_ptr<RoadNode>& turn : builder.GetTurnNodes(0)) {
        const Points curve = builder.GetTurnCollisionPoint(turn);
        if (curve.empty()) continue;
        // A route entry's own height wins over the network-wide one only when its override switch
        // is set. Walls go on layer 0 and stay without the road tag.
        const float height = turn->OverrideCollisionHeight ? turn->CollisionHeight : config.ArrowCollisionHeight;
        AddMesh(roads, "Wall " + turn->Cross->GetGameObject().Name(), 0, RoadMeshBuilder::BuildWall(curve, height));
    }

    GameObject& intro = root.CreateChild("Intro Paths");
    GenerateIntroducePath& generator = intro.AddComponent<GenerateIntroducePath>();
    // Gen refuses a path with fewer than three waypoints, so each starts with three blank ones for
    // it to fill. The paths must be children of the generator's object, which itself must lie
    // below the TrackInfor.
    for (int i = 0; i < 2; ++i)
        intro.CreateChild(Engine::Format("Path {0}", i))
            .AddComponent<Engine::SmoothPath>()
            .SetWaypoints(std::vector<Engine::SmoothPath::Waypoint>(3));
    // The random source is shared by the engine. Seeding it from the network makes the same
    // description give the same paths, and restoring the state keeps later draws elsewhere
    // unaffected.
    const Engine::RandomState saved = Engine::Random::GetState();
    Engine::Random::InitState(placing.introSeed);
    generator.Gen();
    Engine::Random::SetState(saved);

    return TrackFile::Write(info);
}

}  // namespace

// The ID is read outside the try block so that every failure message can name the track. Any
// std::exception, std::invalid_argument included, leaves as std::runtime_error: for the ID 2-10
// the text may read "track 2-10 cannot be built: the finish has no node".
Json TrackExporter::Build(const Json& network) {
    const std::string id = Engine::JsonGet(network, "ID", "?");
    try {
        return BuildTrack(network, id);
    } catch (const std::exception& e) {
        throw std::runtime_error("track " + id + " cannot be built: " + e.what());
    }
}

}  // namespace Vexor::Drivora2
