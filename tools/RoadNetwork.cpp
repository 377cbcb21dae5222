/*
 * Turns a JSON description of a road network into a tree of scene objects. The file is first read
 * into the RoadFile records, whose AfterRead hooks check ranges, fill in missing handles and
 * normals and match names, so that the building steps can dereference and look up without checks
 * of their own. Create then builds the lines, the junctions and the routes in that order, each
 * step finding earlier objects by name in Built. A standard exception during building destroys the
 * partial tree and reaches the caller as std::invalid_argument.
 */
#include "tools/RoadNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "app/common/RecordReader.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/platform/Format.h"
#include "engine/spline/BezierControlPoint.h"
#include "engine/spline/BezierSpline.h"
#include "race/track/SignRoad.h"
#include "tools/RacingTrack.h"
#include "tools/RacingTrackConfig.h"
#include "tools/RoadLine.h"
#include "tools/RoadMeshGenerate.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Json;
using Engine::Vector3;
using Vexor::Utilities::JsonForm::ReadPolicy;
using Vexor::Utilities::JsonForm::ValueReader;

namespace {

/// Coordinates, handles and widths stay within this many metres of the origin.
constexpr float kMaxDistance = 100000.0f;
/// A road line's control polygon, which bounds its length, is at most this long (m).
constexpr double kMaxLineLength = 50000.0;
/// At most this many spline samples per road line.
constexpr int kMaxSmooth = 100000;

/// A distance in metres (a coordinate, a handle, a width), when given: within kMaxDistance.
void CheckDistance(ValueReader& reader, const char* key, std::optional<float> v) {
    if (v && std::fabs(*v) > kMaxDistance) reader.FailAt(key, Engine::Format("{0} is more than {1} m", *v, kMaxDistance));
}

/// A point or handle in metres, when given: each component within kMaxDistance.
void CheckOffset(ValueReader& reader, const char* key, const std::optional<Vector3>& v) {
    if (!v) return;
    for (int i = 0; i < 3; ++i)
        if (std::fabs((*v)[i]) > kMaxDistance)
            reader.FailAt(Engine::Format("{0}[{1}]", key, i), Engine::Format("{0} is more than {1} m", (*v)[i], kMaxDistance));
}

/// A fraction of a line, when given: 0..1.
void CheckFraction(ValueReader& reader, const char* key, std::optional<float> v) {
    if (v && (*v < 0.0f || *v > 1.0f)) reader.FailAt(key, Engine::Format("{0} is not between 0 and 1", *v));
}

/// Sets `target` to `value` when the file gives it.
template <typename T>
void Apply(T& target, const std::optional<T>& value) {
    // An absent value leaves the component's own default, such as a Smooth of 1000, which so stays
    // defined in one place.
    if (value) target = *value;
}

// Finds the created objects by their file names while the network is built. The pointers are
// borrowed: the components belong to objects under the root and are gone once it is destroyed.
struct Built {
    std::map<std::string, RoadLine*> lines;
    std::map<std::string, Crossline*> junctions;
};

// Builds one line object with a spline child, whose own children are the control points, and two
// connector children. Relies on Line::AfterRead for at least two points and for handles and
// normals that are set; dereferencing an empty one would be undefined.
void CreateLine(GameObject& root, const RoadFile::Line& l, Built& built) {
    GameObject& object = root.CreateChild(l.name);
    RoadLine& line = object.AddComponent<RoadLine>();
    GameObject& splineObject = object.CreateChild("Spline");
    splineObject.AddComponent<Engine::BezierSpline>();
    for (std::size_t i = 0; i < l.points.size(); ++i) {
        const RoadFile::ControlPoint& p = l.points[i];
        GameObject& pointObject = splineObject.CreateChild("Point " + std::to_string(i));
        pointObject.SetPosition(p.position);
        Engine::BezierControlPoint& point = pointObject.AddComponent<Engine::BezierControlPoint>();
        point.SetPrecedingHandle(*p.preceding);
        point.SetFollowingHandle(*p.following);
        point.SetNormal(*p.normal);
    }
    GameObject& start = object.CreateChild("P1");
    // P1 must sit at the spline's start and P2 at its end, since CreateJunction chooses between
    // them by the arm's start flags.
    start.SetPosition(l.points.front().position);
    line.SetP1(start.AddComponent<ConnectLine>());
    GameObject& end = object.CreateChild("P2");
    end.SetPosition(l.points.back().position);
    line.SetP2(end.AddComponent<ConnectLine>());

    RoadMeshGenerate& road = object.AddComponent<RoadMeshGenerate>();
    road.roadLine = Engine::Ref<RoadLine>(line);
    Apply(road.Smooth, l.smooth);
    for (const RoadFile::Segment& segment : l.segments) road.Segments.push_back(segment.settings);
    if (l.pavement) {
        RoadPavement& pavement = object.AddComponent<RoadPavement>();
        pavement.RoadMesh = Engine::Ref<RoadMeshGenerate>(road);
        Apply(pavement.Width, l.pavement->width);
        Apply(pavement.BorderHeight, l.pavement->borderHeight);
    }
    built.lines[l.name] = &line;
}

// Runs after every line exists: arms look their lines up by name, and at() throws for one that is
// not there.
void CreateJunction(GameObject& root, const RoadFile::Junction& j, Built& built) {
    GameObject& object = root.CreateChild(j.name);
    object.SetPosition(j.position);
    Crossline& cross = object.AddComponent<Crossline>();
    CrossRoadMeshGenerate& mesh = object.CreateChild("Mesh").AddComponent<CrossRoadMeshGenerate>();
    mesh.Cross = Engine::Ref<Crossline>(cross);
    mesh.Flip = j.flip;
    for (const RoadFile::Arm& a : j.arms) {
        CrossRoadData arm;
        RoadLine& line1 = *built.lines.at(a.line1);
        RoadLine& line2 = *built.lines.at(a.line2);
        arm.IsLine1Start = a.isLine1Start;
        arm.IsLine2Start = a.isLine2Start;
        arm.Line1 = Engine::Ref<RoadLine>(line1);
        arm.Line2 = Engine::Ref<RoadLine>(line2);
        // An arm takes the connector at the end where its line touches the junction: P1 when the
        // spline starts there, P2 when it ends there.
        arm.P1 = arm.IsLine1Start ? line1.P1 : line1.P2;
        arm.P2 = arm.IsLine2Start ? line2.P1 : line2.P2;
        arm.RoadMesh1 = Engine::Ref<RoadMeshGenerate>(line1.GetGameObject().GetComponent<RoadMeshGenerate>());
        arm.RoadMesh2 = Engine::Ref<RoadMeshGenerate>(line2.GetGameObject().GetComponent<RoadMeshGenerate>());
        // Arms share connectors, so each is listed once: lines A, B and C joined by arms AB, BC
        // and CA name six points but leave three.
        for (const Engine::Ref<ConnectLine>& p : {arm.P1, arm.P2})
            if (std::find(cross.ConnectLines.begin(), cross.ConnectLines.end(), p) == cross.ConnectLines.end())
                cross.ConnectLines.push_back(p);
        mesh.Data.push_back(arm);
    }
    if (j.pavement) {
        CrossRoadPavement& pavement = object.CreateChild("Pavement").AddComponent<CrossRoadPavement>();
        pavement.CrossRoadMesh = Engine::Ref<CrossRoadMeshGenerate>(mesh);
        Apply(pavement.Width, j.pavement->width);
        Apply(pavement.BorderHeight, j.pavement->borderHeight);
    }
    built.junctions[j.name] = &cross;
}

// Makes fresh records on each call, so a junction used by the main route and a sub route gets
// separate RoadNodes that refer to the same Crossline; compare the junctions, not the nodes.
RoadNodes Route(const std::vector<RoadFile::RouteEntry>& entries, const Built& built) {
    RoadNodes nodes;
    for (const RoadFile::RouteEntry& e : entries) {
        auto node = std::make_shared<RoadNode>(e.settings);
        // A line takes precedence when an entry names both, in step with Network::AfterRead, which
        // then checks the line name only.
        if (e.line)
            node->Line = Engine::Ref<RoadLine>(*built.lines.at(*e.line));
        else
            node->Cross = Engine::Ref<Crossline>(*built.junctions.at(*e.cross));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

/// An ID names the track's file: a plain name of letters, digits, '_' and '-'.
bool IsPlainName(const std::string& id) {
    // Dots and slashes are refused, so an ID cannot lead into another folder. The cast is needed
    // because isalnum is undefined for negative char values.
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

}  // namespace

namespace RoadFile {

void ControlPoint::AfterRead(ValueReader& reader) const {
    CheckOffset(reader, "Position", position);
    CheckOffset(reader, "Preceding", preceding);
    CheckOffset(reader, "Following", following);
    CheckOffset(reader, "Normal", normal);
}

void Pavement::AfterRead(ValueReader& reader) const {
    CheckDistance(reader, "Width", width);
    CheckDistance(reader, "BorderHeight", borderHeight);
}

// A segment's End gets only a size limit here; BuildRoad later clamps it to 0..1 and raises a
// PolyLength under 0.2 m to 0.2 m.
void Segment::AfterRead(ValueReader& reader) const {
    CheckDistance(reader, "End", settings.End);
    CheckDistance(reader, "PolyLength", settings.PolyLength);
    CheckDistance(reader, "RoadWidth", settings.RoadWidth);
    CheckDistance(reader, "RoadSideWidth", settings.RoadSideWidth);
    CheckDistance(reader, "UVLength", settings.UVLength);
}

// Not const, unlike the other hooks, because it completes the points that CreateLine later
// dereferences.
void Line::AfterRead(ValueReader& reader) {
    if (points.size() < 2) reader.FailAt("Points", "the road line '" + name + "' has fewer than two points");
    // A missing handle points a third of the way to the neighbouring point; a missing normal is up.
    double polygon = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        ControlPoint& p = points[i];
        // Points at x = 0 and x = 30 get a following handle of +10 and a preceding one of -10. The
        // outer handles at both ends of the line have no neighbour and become zero.
        if (!p.preceding) p.preceding = i > 0 ? (points[i - 1].position - p.position) / 3.0f : Vector3::zero;
        if (!p.following) p.following = i + 1 < points.size() ? (points[i + 1].position - p.position) / 3.0f : Vector3::zero;
        if (!p.normal) p.normal = Vector3::up;
        if (i > 0) {
            // q was completed in the previous pass, so its following handle is set. In the example
            // above the stretch adds 10 + 10 + 10 = 30 m.
            const ControlPoint& q = points[i - 1];
            const Vector3 from = q.position + *q.following, to = p.position + *p.preceding;
            polygon += static_cast<double>(q.following->magnitude()) + static_cast<double>(Vector3::Distance(from, to)) +
                       static_cast<double>(p.preceding->magnitude());
        }
    }
    // A Bezier curve is never longer than its control polygon, so this bounds the length without
    // sampling; the true length may be less.
    if (polygon > kMaxLineLength)
        reader.FailAt("Points", Engine::Format("the road line '{0}' may be {1} m long, more than {2} m", name, polygon, kMaxLineLength));
    if (smooth && (*smooth < 1 || *smooth > kMaxSmooth))
        reader.FailAt("Smooth", Engine::Format("{0} is not between 1 and {1}", *smooth, kMaxSmooth));
}

void Junction::AfterRead(ValueReader& reader) const { CheckOffset(reader, "Position", position); }

void RouteEntry::AfterRead(ValueReader& reader) const {
    // Network::AfterRead and Route dereference cross whenever line is absent, so one of the two
    // must be given.
    if (!line && !cross) reader.Fail("holds neither a line nor a junction");
    CheckDistance(reader, "CollisionExpand", settings.CollisionExpand);
    CheckDistance(reader, "CollisionHeight", settings.CollisionHeight);
}

void Track::AfterRead(ValueReader& reader) const {
    CheckDistance(reader, "CollisionExpand", collisionExpand);
    CheckFraction(reader, "Start", start);
    CheckFraction(reader, "End", end);
    CheckFraction(reader, "FinishAI", finishAI);
}

void PlacedSign::AfterRead(ValueReader& reader) const {
    if (kind < 0 || kind > static_cast<int>(SignRoad::RoadSign::TurnBack))
        reader.FailAt("Sign", Engine::Format("sign kind {0} is unknown", kind));
}

void Config::AfterRead(ValueReader& reader) const { CheckDistance(reader, "ArrowCollisionHeight", arrowCollisionHeight); }

// Checks what a single record cannot see: unique names and references between records. Lines and
// junctions have separate name sets, so a line and a junction may share a name. The sub routes may
// be empty, the main route may not.
void Network::AfterRead(ValueReader& reader) const {
    if (!IsPlainName(id)) reader.FailAt("ID", "'" + id + "' is not a plain name of letters, digits, '_' and '-'");
    std::set<std::string> lineNames, junctionNames;
    // insert reports false for a name already present; without this check the later line would
    // replace the earlier one in Built.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lineNames.insert(lines[i].name).second)
            reader.FailAt(Engine::Format("Lines[{0}].Name", i), "two road lines are named '" + lines[i].name + "'");
    for (std::size_t i = 0; i < junctions.size(); ++i)
        if (!junctionNames.insert(junctions[i].name).second)
            reader.FailAt(Engine::Format("Junctions[{0}].Name", i), "two junctions are named '" + junctions[i].name + "'");
    const auto line = [&](const std::string& name, const std::string& where) {
        if (!lineNames.contains(name)) reader.FailAt(where, "no road line is named '" + name + "'");
    };
    for (std::size_t i = 0; i < junctions.size(); ++i)
        for (std::size_t k = 0; k < junctions[i].arms.size(); ++k) {
            const std::string at = Engine::Format("Junctions[{0}].Arms[{1}]", i, k);
            line(junctions[i].arms[k].line1, at + ".Line1");
            line(junctions[i].arms[k].line2, at + ".Line2");
        }
    for (const auto& [key, route] : {std::pair("Nodes", &track.nodes), std::pair("SubNodes1", &track.subNodes1),
                                     std::pair("SubNodes2", &track.subNodes2), std::pair("SubNodes3", &track.subNodes3)})
        for (std::size_t i = 0; i < route->size(); ++i) {
            const RouteEntry& e = (*route)[i];
            const std::string at = Engine::Format("Track.{0}[{1}]", key, i);
            if (e.line)
                line(*e.line, at + ".Line");
            else if (!junctionNames.contains(*e.cross))
                reader.FailAt(at + ".Cross", "no junction is named '" + *e.cross + "'");
        }
    if (track.nodes.empty()) reader.FailAt("Track.Nodes", "the main route is empty");
}

}  // namespace RoadFile

GameObject& RoadNetwork::Create(const Json& network) {
    // Reading and checking finish before the root is created, so a rejected file leaves nothing in
    // the scene.
    const auto file = Vexor::Utilities::JsonForm::ReadValue<RoadFile::Network>(network, ReadPolicy::Located, "network", false);
    GameObject& root = GameObject::Create("Road Network " + file.id);
    Built built;
    try {
        // The order matters: junctions look up lines, and routes look up both.
        for (const RoadFile::Line& l : file.lines) CreateLine(root, l, built);
        for (const RoadFile::Junction& j : file.junctions) CreateJunction(root, j, built);
        const RoadFile::Track& t = file.track;
        RacingTrack& track = root.AddComponent<RacingTrack>();
        track.Nodes = Route(t.nodes, built);
        track.SubNodes1 = Route(t.subNodes1, built);
        track.SubNodes2 = Route(t.subNodes2, built);
        track.SubNodes3 = Route(t.subNodes3, built);
        Apply(track.Mode, t.mode);
        Apply(track.Loop, t.loop);
        Apply(track.LoopCount, t.loopCount);
        Apply(track.IsRain, t.isRain);
        Apply(track.IsSnow, t.isSnow);
        Apply(track.CollisionExpand, t.collisionExpand);
        Apply(track.ChaptersAddtive, t.chaptersAddtive);
        Apply(track.Start, t.start);
        Apply(track.End, t.end);
        Apply(track.FinishAI, t.finishAI);
        RacingTrackConfig& config = root.AddComponent<RacingTrackConfig>();
        config.CurrentTrack = Engine::Ref<RacingTrack>(track);
        if (file.config) Apply(config.ArrowCollisionHeight, file.config->arrowCollisionHeight);
    } catch (const std::invalid_argument&) {
        // This handler must precede the one for std::exception, its base class. The bare throw
        // passes on the same exception object after the partial tree is gone.
        Engine::DestroyNow(root);
        throw;
    } catch (const std::exception& e) {
        // Other standard exceptions keep their message but change type, so a caller needs to catch
        // only std::invalid_argument for them.
        Engine::DestroyNow(root);
        throw std::invalid_argument(e.what());
    }
    return root;
}

}  // namespace Vexor::Drivora2
