#include "tools/RoadNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/platform/Format.h"
#include "engine/spline/BezierControlPoint.h"
#include "engine/spline/BezierSpline.h"
#include "race/track/TrackJson.h"
#include "tools/RacingTrack.h"
#include "tools/RacingTrackConfig.h"
#include "tools/RoadLine.h"
#include "tools/RoadMeshGenerate.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Json;
using Engine::Vector3;

namespace {

using TrackJson::Fault;

/// Coordinates, handles and widths stay within this many metres of the origin.
constexpr float kMaxDistance = 100000.0f;
/// A road line's control polygon, which bounds its length, is at most this long (m).
constexpr double kMaxLineLength = 50000.0;
/// At most this many spline samples per road line.
constexpr int kMaxSmooth = 100000;

/// A distance in metres (a coordinate, a handle, a width): finite and within kMaxDistance.
float Distance(const Json& j, const std::string& where) {
    const float v = TrackJson::Number(j, where);
    if (std::fabs(v) > kMaxDistance) Fault(where, Engine::Format("{0} is more than {1} m", v, kMaxDistance));
    return v;
}

/// A point or handle in metres: a vector whose components are each within kMaxDistance.
Vector3 Offset(const Json& j, const std::string& where) {
    const Vector3 v = TrackJson::Vector(j, where);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(v[i]) > kMaxDistance)
            Fault(Engine::Format("{0}[{1}]", where, i), Engine::Format("{0} is more than {1} m", v[i], kMaxDistance));
    return v;
}

/// A fraction of a line, 0..1.
float Fraction(const Json& j, const std::string& where) {
    const float v = TrackJson::Number(j, where);
    if (v < 0.0f || v > 1.0f) Fault(where, Engine::Format("{0} is not between 0 and 1", v));
    return v;
}

/// The member `key` of `j` read by `read` from its path, or `fallback` without it.
template <typename T, typename Read>
T Get(const Json& j, const char* key, const std::string& where, T fallback, Read read) {
    const auto it = j.find(key);
    return it == j.end() ? fallback : read(*it, where + "." + key);
}

float Get(const Json& j, const char* key, const std::string& where, float fallback) { return Get(j, key, where, fallback, Distance); }
bool Get(const Json& j, const char* key, const std::string& where, bool fallback) { return Get(j, key, where, fallback, TrackJson::Flag); }
int Get(const Json& j, const char* key, const std::string& where, int fallback) { return Get(j, key, where, fallback, TrackJson::Integer); }

/// The list `key` of `j`, which must be there.
const Json& ListAt(const Json& j, const char* key, const std::string& where) {
    return TrackJson::List(TrackJson::Member(j, key, where), where + "." + key);
}

std::string At(const std::string& list, std::size_t i) { return Engine::Format("{0}[{1}]", list, i); }

struct Network {
    std::map<std::string, RoadLine*> lines;
    std::map<std::string, Crossline*> junctions;

    /// The line named by the text at `where`.
    RoadLine& Line(const Json& j, const std::string& where) const {
        const std::string name = TrackJson::Name(j, where);
        const auto it = lines.find(name);
        if (it == lines.end()) Fault(where, "no road line is named '" + name + "'");
        return *it->second;
    }
    /// The junction named by the text at `where`.
    Crossline& Junction(const Json& j, const std::string& where) const {
        const std::string name = TrackJson::Name(j, where);
        const auto it = junctions.find(name);
        if (it == junctions.end()) Fault(where, "no junction is named '" + name + "'");
        return *it->second;
    }
};

/// One control point of a road line as its file gives it.
struct ControlPoint {
    Vector3 position, preceding, following, normal;
};

/// The control points of the line at `where`, checked: two or more, and a control polygon (which
/// bounds the curve's length) no longer than kMaxLineLength.
std::vector<ControlPoint> ControlPoints(const Json& j, const std::string& name, const std::string& where) {
    const std::string at = where + ".Points";
    const Json& points = TrackJson::List(TrackJson::Member(j, "Points", where), at);
    if (points.size() < 2) Fault(at, "the road line '" + name + "' has fewer than two points");
    std::vector<ControlPoint> out(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        out[i].position = Offset(TrackJson::Member(points[i], "Position", At(at, i)), At(at, i) + ".Position");
    double length = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Json& p = points[i];
        const std::string point = At(at, i);
        const Vector3 back = i > 0 ? (out[i - 1].position - out[i].position) / 3.0f : Vector3::zero;
        const Vector3 ahead = i + 1 < points.size() ? (out[i + 1].position - out[i].position) / 3.0f : Vector3::zero;
        out[i].preceding = p.contains("Preceding") ? Offset(p.at("Preceding"), point + ".Preceding") : back;
        out[i].following = p.contains("Following") ? Offset(p.at("Following"), point + ".Following") : ahead;
        out[i].normal = p.contains("Normal") ? Offset(p.at("Normal"), point + ".Normal") : Vector3::up;
        if (i > 0) {
            const Vector3 from = out[i - 1].position + out[i - 1].following, to = out[i].position + out[i].preceding;
            length += static_cast<double>(out[i - 1].following.magnitude()) + static_cast<double>(Vector3::Distance(from, to)) +
                      static_cast<double>(out[i].preceding.magnitude());
        }
    }
    if (length > kMaxLineLength)
        Fault(at, Engine::Format("the road line '{0}' may be {1} m long, more than {2} m", name, length, kMaxLineLength));
    return out;
}

void CreateLine(GameObject& root, const Json& j, const std::string& where, Network& network) {
    const std::string name = TrackJson::Name(TrackJson::Member(j, "Name", where), where + ".Name");
    if (network.lines.contains(name)) Fault(where + ".Name", "two road lines are named '" + name + "'");
    const std::vector<ControlPoint> points = ControlPoints(j, name, where);
    GameObject& object = root.CreateChild(name);
    RoadLine& line = object.AddComponent<RoadLine>();
    GameObject& splineObject = object.CreateChild("Spline");
    splineObject.AddComponent<Engine::BezierSpline>();
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& pointObject = splineObject.CreateChild("Point " + std::to_string(i));
        pointObject.SetPosition(points[i].position);
        Engine::BezierControlPoint& point = pointObject.AddComponent<Engine::BezierControlPoint>();
        point.SetPrecedingHandle(points[i].preceding);
        point.SetFollowingHandle(points[i].following);
        point.SetNormal(points[i].normal);
    }
    GameObject& start = object.CreateChild("P1");
    start.SetPosition(points.front().position);
    line.SetP1(start.AddComponent<ConnectLine>());
    GameObject& end = object.CreateChild("P2");
    end.SetPosition(points.back().position);
    line.SetP2(end.AddComponent<ConnectLine>());

    RoadMeshGenerate& road = object.AddComponent<RoadMeshGenerate>();
    road.roadLine = Engine::Ref<RoadLine>(line);
    road.Smooth = Get(j, "Smooth", where, road.Smooth);
    if (road.Smooth < 1 || road.Smooth > kMaxSmooth)
        Fault(where + ".Smooth", Engine::Format("{0} is not between 1 and {1}", road.Smooth, kMaxSmooth));
    const Json& segments = ListAt(j, "Segments", where);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Json& s = segments[i];
        const std::string at = At(where + ".Segments", i);
        RoadSegmentGenerate segment;
        segment.End = Get(s, "End", at, segment.End);
        segment.PolyLength = Get(s, "PolyLength", at, segment.PolyLength);
        segment.RoadWidth = Get(s, "RoadWidth", at, segment.RoadWidth);
        segment.RoadSideWidth = Get(s, "RoadSideWidth", at, segment.RoadSideWidth);
        segment.UVLength = Get(s, "UVLength", at, segment.UVLength);
        road.Segments.push_back(segment);
    }
    if (const auto it = j.find("Pavement"); it != j.end()) {
        RoadPavement& pavement = object.AddComponent<RoadPavement>();
        pavement.RoadMesh = Engine::Ref<RoadMeshGenerate>(road);
        pavement.Width = Get(*it, "Width", where + ".Pavement", pavement.Width);
        pavement.BorderHeight = Get(*it, "BorderHeight", where + ".Pavement", pavement.BorderHeight);
    }
    network.lines[name] = &line;
}

void CreateJunction(GameObject& root, const Json& j, const std::string& where, Network& network) {
    const std::string name = TrackJson::Name(TrackJson::Member(j, "Name", where), where + ".Name");
    if (network.junctions.contains(name)) Fault(where + ".Name", "two junctions are named '" + name + "'");
    const Vector3 position = Offset(TrackJson::Member(j, "Position", where), where + ".Position");
    const Json& arms = ListAt(j, "Arms", where);
    GameObject& object = root.CreateChild(name);
    object.SetPosition(position);
    Crossline& cross = object.AddComponent<Crossline>();
    CrossRoadMeshGenerate& mesh = object.CreateChild("Mesh").AddComponent<CrossRoadMeshGenerate>();
    mesh.Cross = Engine::Ref<Crossline>(cross);
    mesh.Flip = Get(j, "Flip", where, false);
    for (std::size_t i = 0; i < arms.size(); ++i) {
        const Json& a = arms[i];
        const std::string at = At(where + ".Arms", i);
        CrossRoadData arm;
        RoadLine& line1 = network.Line(TrackJson::Member(a, "Line1", at), at + ".Line1");
        RoadLine& line2 = network.Line(TrackJson::Member(a, "Line2", at), at + ".Line2");
        arm.IsLine1Start = Get(a, "IsLine1Start", at, false);
        arm.IsLine2Start = Get(a, "IsLine2Start", at, false);
        arm.Line1 = Engine::Ref<RoadLine>(line1);
        arm.Line2 = Engine::Ref<RoadLine>(line2);
        arm.P1 = arm.IsLine1Start ? line1.P1 : line1.P2;
        arm.P2 = arm.IsLine2Start ? line2.P1 : line2.P2;
        arm.RoadMesh1 = Engine::Ref<RoadMeshGenerate>(line1.GetGameObject().GetComponent<RoadMeshGenerate>());
        arm.RoadMesh2 = Engine::Ref<RoadMeshGenerate>(line2.GetGameObject().GetComponent<RoadMeshGenerate>());
        for (const Engine::Ref<ConnectLine>& p : {arm.P1, arm.P2})
            if (std::find(cross.ConnectLines.begin(), cross.ConnectLines.end(), p) == cross.ConnectLines.end())
                cross.ConnectLines.push_back(p);
        mesh.Data.push_back(arm);
    }
    if (const auto it = j.find("Pavement"); it != j.end()) {
        CrossRoadPavement& pavement = object.CreateChild("Pavement").AddComponent<CrossRoadPavement>();
        pavement.CrossRoadMesh = Engine::Ref<CrossRoadMeshGenerate>(mesh);
        pavement.Width = Get(*it, "Width", where + ".Pavement", pavement.Width);
        pavement.BorderHeight = Get(*it, "BorderHeight", where + ".Pavement", pavement.BorderHeight);
    }
    network.junctions[name] = &cross;
}

RoadNodes Route(const Json& track, const char* key, const Network& network) {
    RoadNodes nodes;
    const auto it = track.find(key);
    if (it == track.end()) return nodes;
    const std::string where = std::string("Track.") + key;
    const Json& entries = TrackJson::List(*it, where);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Json& e = entries[i];
        const std::string at = At(where, i);
        if (!e.is_object()) Fault(at, "is not an object");
        auto node = std::make_shared<RoadNode>();
        if (e.contains("Line"))
            node->Line = Engine::Ref<RoadLine>(network.Line(e.at("Line"), at + ".Line"));
        else if (e.contains("Cross"))
            node->Cross = Engine::Ref<Crossline>(network.Junction(e.at("Cross"), at + ".Cross"));
        else
            Fault(at, "holds neither a line nor a junction");
        node->Inverse = Get(e, "Inverse", at, node->Inverse);
        node->AIFinishRoad = Get(e, "AIFinishRoad", at, node->AIFinishRoad);
        node->CollisionExpand = Get(e, "CollisionExpand", at, node->CollisionExpand);
        node->TurnInverse = Get(e, "TurnInverse", at, node->TurnInverse);
        node->OverrideCollisionHeight = Get(e, "OverrideCollisionHeight", at, node->OverrideCollisionHeight);
        node->CollisionHeight = Get(e, "CollisionHeight", at, node->CollisionHeight);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

/// An ID names the track's file: a plain name of letters, digits, '_' and '-'.
bool IsPlainName(const std::string& id) {
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

}  // namespace

GameObject& RoadNetwork::Create(const Json& network) {
    const std::string id = TrackJson::Name(TrackJson::Member(network, "ID", "network"), "ID");
    if (!IsPlainName(id)) Fault("ID", "'" + id + "' is not a plain name of letters, digits, '_' and '-'");
    GameObject& root = GameObject::Create("Road Network " + id);
    Network built;
    try {
        const Json& lines = TrackJson::List(TrackJson::Member(network, "Lines", "network"), "Lines");
        for (std::size_t i = 0; i < lines.size(); ++i) CreateLine(root, lines[i], At("Lines", i), built);
        const Json& junctions = TrackJson::List(TrackJson::Member(network, "Junctions", "network"), "Junctions");
        for (std::size_t i = 0; i < junctions.size(); ++i) CreateJunction(root, junctions[i], At("Junctions", i), built);
        const Json& t = TrackJson::Member(network, "Track", "network");
        if (!t.is_object()) Fault("Track", "is not an object");
        RacingTrack& track = root.AddComponent<RacingTrack>();
        track.Nodes = Route(t, "Nodes", built);
        if (track.Nodes.empty()) Fault("Track.Nodes", "the main route is empty");
        track.SubNodes1 = Route(t, "SubNodes1", built);
        track.SubNodes2 = Route(t, "SubNodes2", built);
        track.SubNodes3 = Route(t, "SubNodes3", built);
        const int mode = Get(t, "Mode", "Track", 0);
        if (mode < 0 || mode > static_cast<int>(RacingTrackMode::Boss)) Fault("Track.Mode", Engine::Format("{0} is unknown", mode));
        track.Mode = static_cast<RacingTrackMode>(mode);
        track.Loop = Get(t, "Loop", "Track", track.Loop);
        track.LoopCount = Get(t, "LoopCount", "Track", track.LoopCount);
        track.IsRain = Get(t, "IsRain", "Track", track.IsRain);
        track.IsSnow = Get(t, "IsSnow", "Track", track.IsSnow);
        track.CollisionExpand = Get(t, "CollisionExpand", "Track", track.CollisionExpand);
        if (const auto it = t.find("ChaptersAddtive"); it != t.end()) {
            const Json& chapters = TrackJson::List(*it, "Track.ChaptersAddtive");
            for (std::size_t i = 0; i < chapters.size(); ++i)
                track.ChaptersAddtive.push_back(TrackJson::Integer(chapters[i], At("Track.ChaptersAddtive", i)));
        }
        track.Start = Get(t, "Start", "Track", track.Start, Fraction);
        track.End = Get(t, "End", "Track", track.End, Fraction);
        track.FinishAI = Get(t, "FinishAI", "Track", track.FinishAI, Fraction);
        RacingTrackConfig& config = root.AddComponent<RacingTrackConfig>();
        config.CurrentTrack = Engine::Ref<RacingTrack>(track);
        if (const auto it = network.find("Config"); it != network.end())
            config.ArrowCollisionHeight = Get(*it, "ArrowCollisionHeight", "Config", config.ArrowCollisionHeight);
    } catch (const std::invalid_argument&) {
        Engine::DestroyNow(root);
        throw;
    } catch (const std::exception& e) {
        Engine::DestroyNow(root);
        throw std::invalid_argument(e.what());
    }
    return root;
}

}  // namespace Vexor::Drivora2
