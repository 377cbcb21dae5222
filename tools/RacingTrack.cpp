/*
 * Turns a route, a list of line and junction entries, into a list of points with position, normal,
 * direction and running distance. GetRoadNodes picks the entries: 1 to 3 name a sub route, other
 * values the main route. Lines are sampled at a fixed spacing and junctions bridged by a curve
 * between the neighbouring lines; distances are measured once all points are joined. The first
 * entry flagged AIFinishRoad ends the race part and begins the run-out, which gets its own points.
 * GetTurnNodes picks the junction entries that GetTurnCollisionPoint can turn into collision
 * curves.
 */
#include "tools/RacingTrack.h"

#include <algorithm>
#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/spline/BezierSpline.h"
#include "race/track/SplineUtils.h"
#include "tools/RoadLine.h"
#include "tools/RoadMeshGenerate.h"

namespace Vexor::Drivora2 {

using Engine::Vector3;
using Points = std::vector<SplinePosLength>;

namespace {

constexpr float kPointStep = 3.0f;
/// At most this many points along one line.
constexpr double kMaxLinePoints = 1000000.0;

const RoadNode& Entry(const RoadNodes& entries, std::size_t j) {
    if (!entries[j]) throw std::invalid_argument("a route holds a missing entry");
    return *entries[j];
}

// Takes a signed index so that callers can ask about j - 1 at j = 0: -1 answers false instead of
// wrapping to a huge position.
bool IsLine(const RoadNodes& entries, long j) {
    return j >= 0 && j < static_cast<long>(entries.size()) && entries[static_cast<std::size_t>(j)] &&
           entries[static_cast<std::size_t>(j)]->Line;
}

/// Index of the first run-out entry: the race part is everything before it.
std::size_t RacePartEnd(const RoadNodes& entries) {
    for (std::size_t j = 0; j < entries.size(); ++j)
        if (Entry(entries, j).AIFinishRoad) return j;
    return entries.size();
}

const Engine::BezierSpline& SplineOf(const RoadNode& entry) {
    const RoadLine* line = entry.Line.Get();
    const Engine::BezierSpline* spline = line ? line->Spline() : nullptr;
    if (!spline) throw std::invalid_argument("a line entry has no spline");
    return *spline;
}

/// Points 3 m apart along a line from `from` × its length to `to` × its length, the last at exactly
/// the end; nothing when the two meet.
void AppendLine(Points& out, const RoadNode& entry, float from, float to) {
    std::vector<SplinePosLength> samples = SplineUtils::GetSplineSegments(entry.Line->Spline(), 100);
    // Reversing first makes from and to count in driving direction: from = 0.1 on an inverted 100
    // m line starts 90 m along its spline.
    if (entry.Inverse) SplineUtils::Reverse(samples);
    const float length = SplineUtils::GetTotalLength(samples);
    float s = length * from;
    // Raising e to at least s makes a backwards range empty. On 100 m with 0.1 to 0.5, samples
    // fall at 10, 13 and so on up to 49, then the end at 50 is added: 15 points.
    const float e = std::max(length * to, s);
    // The comparison is negated so that a NaN length throws too; a plain "greater than" test is
    // false for NaN and would let it through.
    if (!((static_cast<double>(e) - s) / kPointStep <= kMaxLinePoints)) throw std::invalid_argument("a line is too long to sample");
    int hint = 0;
    while (s < e) {
        const SplinePoint p = SplineUtils::GetPoint(s, samples, hint);
        hint = p.Hint;
        out.push_back({p.Position, p.Normal, p.Direction, 0.0f});
        // A large float can swallow the step: from 67108864 on, neighbouring floats are 8 or more
        // apart, adding 3 rounds back, and the loop would never end.
        if (s + kPointStep <= s) throw std::invalid_argument("a line is too long to sample");
        s += kPointStep;
        if (s >= e) {
            const SplinePoint last = SplineUtils::GetPoint(e, samples, hint);
            out.push_back({last.Position, last.Normal, last.Direction, 0.0f});
        }
    }
}

/// The junction curve from line entry `a` into line entry `b` through the junction: `count`
/// points at t = k / 10.
void AppendJunction(Points& out, const RoadNode& a, const RoadNode& b, const Crossline& cross, int count) {
    const Engine::BezierSpline& splineA = SplineOf(a);
    const Engine::BezierSpline& splineB = SplineOf(b);
    // The curve runs from the end where driving leaves a to the end where it enters b, so Inverse
    // swaps the ends.
    const float ta = a.Inverse ? 0.0f : 1.0f, tb = b.Inverse ? 1.0f : 0.0f;
    const Vector3 p0 = splineA.GetPoint(ta), n0 = splineA.GetNormal(ta);
    const Vector3 p1 = cross.GetGameObject().Position();
    const Vector3 p2 = splineB.GetPoint(tb), n2 = splineB.GetNormal(tb);
    // A count of 10 stops at t = 0.9, because the line after the junction begins with the point at
    // t = 1; a count of 11 includes it for a route that ends here.
    for (int k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) / 10.0f, t2 = static_cast<float>(k + 1) / 10.0f;
        const Vector3 position = SplineUtils::GetBezierPoint(p0, p1, p2, t);
        const Vector3 direction = (SplineUtils::GetBezierPoint(p0, p1, p2, t2) - position).normalized();
        out.push_back({position, Vector3::Slerp(n0, n2, t), direction, 0.0f});
    }
}

Points WithDistances(Points points) {
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i].Distance = i == 0 ? 0.0f : points[i - 1].Distance + Vector3::Distance(points[i - 1].Position, points[i].Position);
    return points;
}

bool HasCross(const RoadNodes& list, const Crossline* cross) {
    return std::any_of(list.begin(), list.end(), [&](const auto& n) { return n && n->Cross && n->Cross.Get() == cross; });
}

}  // namespace

RoadNodes& RacingTrack::Current() {
    switch (CurrentNodes) {
        case 1: return SubNodes1;
        case 2: return SubNodes2;
        case 3: return SubNodes3;
        default: return Nodes;
    }
}

void RacingTrack::AddRoad(RoadLine& roadLine) {
    auto node = std::make_shared<RoadNode>();
    node->Line = Engine::Ref<RoadLine>(roadLine);
    Current().push_back(std::move(node));
}

// The first flagged entry cuts the race part, and everything behind it counts as run-out, flagged
// or not.
void RacingTrack::AddCross(Crossline& crossline, bool aiFinish) {
    auto node = std::make_shared<RoadNode>();
    node->Cross = Engine::Ref<Crossline>(crossline);
    node->AIFinishRoad = aiFinish;
    Current().push_back(std::move(node));
}

// Bypasses Current and appends to the main route, whose run-out is the one GetFinishRaceTrackPoint
// samples.
void RacingTrack::AddFinishAIRoad(RoadLine& roadLine) {
    auto node = std::make_shared<RoadNode>();
    node->Line = Engine::Ref<RoadLine>(roadLine);
    node->AIFinishRoad = true;
    Nodes.push_back(std::move(node));
}

void RacingTrack::SwapVector3(Vector3& p1, Vector3& p2) { std::swap(p1, p2); }

bool RacingTrack::HaveSubTrack() const { return !SubNodes1.empty() || !SubNodes2.empty() || !SubNodes3.empty(); }

RoadNodes RacingTrack::GetRoadNodes(int roadNodesID) const {
    switch (roadNodesID) {
        case 1: return SubNodes1;
        case 2: return SubNodes2;
        case 3: return SubNodes3;
        default: break;
    }
    RoadNodes entries = Nodes;
    // Repeating the first entry gives a closing junction a line on both sides. With nothing
    // flagged, an opening line is sampled twice: from Start at the beginning and up to End at the
    // close.
    if (Loop) {
        if (Nodes.empty()) throw std::invalid_argument("a circuit without a main route");
        entries.push_back(Nodes.front());
    }
    return entries;
}

// A junction not found gives null and id = Nodes.size(), one past the end, so callers test the
// pointer before using id. If a junction occurs twice, the first entry wins.
std::shared_ptr<RoadNode> RacingTrack::FindMainTrackNode(const Crossline* cross, int& id) const {
    for (std::size_t i = 0; i < Nodes.size(); ++i)
        if (Nodes[i] && Nodes[i]->Cross && Nodes[i]->Cross.Get() == cross) {
            id = static_cast<int>(i);
            return Nodes[i];
        }
    id = static_cast<int>(Nodes.size());
    return nullptr;
}

bool RacingTrack::NodeInSubTrack(const RoadNode& node) const {
    const Crossline* cross = node.Cross.Get();
    return cross && (HasCross(SubNodes1, cross) || HasCross(SubNodes2, cross) || HasCross(SubNodes3, cross));
}

Points RacingTrack::GetRaceTrackPoint(int roadNodesID) const {
    const RoadNodes entries = GetRoadNodes(roadNodesID);
    const std::size_t end = RacePartEnd(entries);
    Points points;
    if (end == 0) return points;
    const std::size_t last = end - 1;
    const bool sub = roadNodesID >= 1 && roadNodesID <= 3;
    for (std::size_t j = 0; j <= last; ++j) {
        const RoadNode& entry = Entry(entries, j);
        if (entry.Line) {
            // Start trims the first entry and End the last, so a route of one line is cut at both
            // ends.
            AppendLine(points, entry, j == 0 ? Start : 0.0f, j == last ? End : 1.0f);
            continue;
        }
        const Crossline* cross = entry.Cross.Get();
        if (!cross) throw std::invalid_argument("an entry has neither a line nor a junction");
        if (sub && j == 0) {
            int i = 0;
            // The sub route branches off here, so its curve comes from the main-route entry before
            // the junction. Without such an entry the junction adds no points.
            if (FindMainTrackNode(cross, i) && i >= 1) {
                if (entries.size() < 2) throw std::invalid_argument("a sub route that begins with a junction has no line after it");
                AppendJunction(points, Entry(Nodes, static_cast<std::size_t>(i - 1)), Entry(entries, 1), *cross, 10);
            }
            continue;
        }
        if (sub && j == last && last > 0) {
            int i = 0;
            // Here the sub route rejoins, and the curve leads into the main-route entry after the
            // junction. If there is none, control falls through to the break below.
            if (FindMainTrackNode(cross, i) && i < static_cast<int>(Nodes.size()) - 1) {
                AppendJunction(points, Entry(entries, last - 1), Entry(Nodes, static_cast<std::size_t>(i + 1)), *cross, 11);
                continue;
            }
        }
        if (!sub && j == 0) continue;
        // A junction that ends the race part or lacks a line on either side ends the sampling; the
        // points so far are kept and nothing is thrown.
        if (j >= last || !IsLine(entries, static_cast<long>(j) - 1) || !IsLine(entries, static_cast<long>(j) + 1)) break;
        AppendJunction(points, Entry(entries, j - 1), Entry(entries, j + 1), *cross, 10);
    }
    return WithDistances(std::move(points));
}

Points RacingTrack::GetFinishRaceTrackPoint() const {
    const RoadNodes entries = GetRoadNodes(0);
    const std::size_t flagged = RacePartEnd(entries);
    Points points;
    if (flagged == entries.size() || flagged == 0) return points;
    // The run-out starts one entry early because the last race line was cut at End: with End =
    // 0.6, its remaining 0.4 is sampled here.
    const std::size_t f = flagged - 1;
    for (std::size_t j = f; j < entries.size(); ++j) {
        const RoadNode& entry = Entry(entries, j);
        if (entry.Line) {
            const bool lastEntry = j + 1 == entries.size();
            AppendLine(points, entry, j == f ? End : 0.0f, j > f && lastEntry ? FinishAI : 1.0f);
            continue;
        }
        const Crossline* cross = entry.Cross.Get();
        if (!cross) throw std::invalid_argument("an entry has neither a line nor a junction");
        if (j == 0) continue;
        if (j + 1 == entries.size() || !IsLine(entries, static_cast<long>(j) - 1) || !IsLine(entries, static_cast<long>(j) + 1)) break;
        AppendJunction(points, Entry(entries, j - 1), Entry(entries, j + 1), *cross, 10);
    }
    return WithDistances(std::move(points));
}

RoadNodes RacingTrack::GetTurnNodes(int roadNodesID) const {
    const RoadNodes entries = GetRoadNodes(roadNodesID);
    const std::size_t end = RacePartEnd(entries);
    RoadNodes turns;
    if (end == 0) return turns;
    const std::size_t last = end - 1;
    for (std::size_t j = 0; j <= last; ++j) {
        const RoadNode& entry = Entry(entries, j);
        if (entry.Line || !entry.Cross) continue;
        // A junction that a sub route also uses gets no collision curve, nor does one that opens
        // the route and has no line before it.
        if (j == 0 || NodeInSubTrack(entry)) continue;
        if (j >= last || !IsLine(entries, static_cast<long>(j) - 1) || !IsLine(entries, static_cast<long>(j) + 1)) break;
        const Engine::GameObject& junction = entry.Cross->GetGameObject();
        if (junction.GetComponentInChildren<CrossRoadMeshGenerate>(true) && junction.GetComponentInChildren<CrossRoadPavement>(true))
            turns.push_back(entries[j]);
    }
    return turns;
}

Points RacingTrack::GetTurnCollisionPoint(const std::shared_ptr<RoadNode>& targetNode) const {
    const RoadNodes entries = GetRoadNodes(0);
    const std::size_t end = RacePartEnd(entries);
    Points points;
    if (end == 0 || !targetNode) return points;
    const std::size_t last = end - 1;
    for (std::size_t j = 0; j <= last; ++j) {
        // Entries are matched by shared pointer, not by junction, so the caller must pass an entry
        // of the main route, such as GetTurnNodes(0) returns; another one yields an empty list.
        if (entries[j] != targetNode) continue;
        if (j == 0 || j >= last || !IsLine(entries, static_cast<long>(j) - 1) || !IsLine(entries, static_cast<long>(j) + 1)) return {};
        const RoadNode& entry = *targetNode;
        const Crossline* cross = entry.Cross.Get();
        if (!cross) return {};
        const Engine::GameObject& junction = cross->GetGameObject();
        const CrossRoadMeshGenerate* mesh = junction.GetComponentInChildren<CrossRoadMeshGenerate>(true);
        const CrossRoadPavement* pavement = junction.GetComponentInChildren<CrossRoadPavement>(true);
        if (!mesh || !pavement) continue;
        const RoadLine* previous = entries[j - 1]->Line.Get();
        const RoadLine* next = entries[j + 1]->Line.Get();
        for (const CrossRoadData& arm : mesh->Data) {
            const RoadLine* line1 = arm.Line1.Get();
            const RoadLine* line2 = arm.Line2.Get();
            if (!((line1 == previous && line2 == next) || (line1 == next && line2 == previous))) continue;
            const RoadMeshGenerate* mesh1 = arm.RoadMesh1.Get();
            const RoadMeshGenerate* mesh2 = arm.RoadMesh2.Get();
            if (!mesh1 || !mesh2 || mesh1->Segments.empty() || mesh2->Segments.empty()) {
                const Engine::GameObject* parent = mesh->GetGameObject().Parent();
                Engine::Log::Error("{0} id: {1} have no Segments", parent ? parent->Name() : mesh->GetGameObject().Name(), j);
                return {};
            }
            // Takes the segment next to the junction: the first if the line starts there, the last
            // if it ends there.
            const RoadSegmentGenerate& s1 = arm.IsLine1Start ? mesh1->Segments.front() : mesh1->Segments.back();
            const RoadSegmentGenerate& s2 = arm.IsLine2Start ? mesh2->Segments.front() : mesh2->Segments.back();
            // Distance from the centre line to the outer pavement edge, plus the track's own
            // CollisionExpand. A 9 m road with a 1 m side, 2 m pavement and 0.5 m expansion gives
            // 4.5 + 1 + 2 + 0.5 = 8 m.
            float o1 = s1.RoadWidth * 0.5f + s1.RoadSideWidth + pavement->Width + CollisionExpand;
            float o2 = s2.RoadWidth * 0.5f + s2.RoadSideWidth + pavement->Width + CollisionExpand;
            if (arm.IsLine1Start) o1 = -o1;
            if (!arm.IsLine2Start) o2 = -o2;
            const Engine::BezierCurve curve1 = line1->Spline() ? line1->Spline()->Curve() : Engine::BezierCurve();
            const Engine::BezierCurve curve2 = line2->Spline() ? line2->Spline()->Curve() : Engine::BezierCurve();
            const float t1 = arm.IsLine1Start ? 0.0f : 1.0f, t2 = arm.IsLine2Start ? 0.0f : 1.0f;
            const Vector3 n1 = curve1.GetNormal(t1), n2 = curve2.GetNormal(t2);
            const Engine::Quaternion r1 = Engine::Quaternion::LookRotation(curve1.GetTangent(t1), n1);
            const Engine::Quaternion r2 = Engine::Quaternion::LookRotation(curve2.GetTangent(t2), n2);
            const Vector3 side1 = r1 * Vector3(o1, 0.0f, 0.0f), side2 = r2 * Vector3(o2, 0.0f, 0.0f);
            const Vector3 c1 = mesh->Flip ? curve1.GetPoint(t1) + side1 : curve1.GetPoint(t1) - side1;
            const Vector3 c2 = mesh->Flip ? curve2.GetPoint(t2) + side2 : curve2.GetPoint(t2) - side2;
            const Vector3 a = entry.TurnInverse ? c2 : c1;
            const Vector3 b = entry.TurnInverse ? c1 : c2;
            // The control point sits off the junction centre, at right angles to the chord between
            // a and b, by road width times the entry's CollisionExpand, a separate value from the
            // track's: 9 m at 0.5 gives 4.5 m. Swapping a and b flips the cross product, so
            // TurnInverse moves it to the other side.
            const Vector3 control =
                junction.Position() + Vector3::Cross((a - b).normalized(), n1).normalized() * (s1.RoadWidth * entry.CollisionExpand);
            for (int k = 0; k <= 10; ++k) {
                const float t = static_cast<float>(k) / 10.0f;
                const Vector3 position = SplineUtils::GetBezierPoint(a, control, b, t);
                const Vector3 direction = (SplineUtils::GetBezierPoint(a, control, b, std::min(t + 0.1f, 1.0f)) - position).normalized();
                points.push_back({position, Vector3::Slerp(n1, n2, t), direction, 0.0f});
            }
        }
        // These points keep a Distance of 0, since WithDistances is not applied to them; if no arm
        // joins the two lines, the list is empty.
        return points;
    }
    return points;
}

}  // namespace Vexor::Drivora2
