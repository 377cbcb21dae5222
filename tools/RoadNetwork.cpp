#include "tools/RoadNetwork.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Instantiate.h"
#include "engine/spline/BezierControlPoint.h"
#include "engine/spline/BezierSpline.h"
#include "tools/RacingTrack.h"
#include "tools/RacingTrackConfig.h"
#include "tools/RoadLine.h"
#include "tools/RoadMeshGenerate.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Json;
using Engine::Vector3;

namespace {

Vector3 Vec(const Json& j) {
    if (!j.is_array() || j.size() != 3) throw std::invalid_argument("a vector is not three numbers: " + Engine::DumpJson(j));
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

template <typename T>
T Get(const Json& j, const char* key, T fallback) {
    const auto it = j.find(key);
    return it == j.end() ? fallback : it->get<T>();
}

struct Network {
    std::map<std::string, RoadLine*> lines;
    std::map<std::string, RoadMeshGenerate*> roads;
    std::map<std::string, Crossline*> junctions;

    RoadLine& Line(const std::string& name) const {
        const auto it = lines.find(name);
        if (it == lines.end()) throw std::invalid_argument("no road line is named '" + name + "'");
        return *it->second;
    }
    Crossline& Junction(const std::string& name) const {
        const auto it = junctions.find(name);
        if (it == junctions.end()) throw std::invalid_argument("no junction is named '" + name + "'");
        return *it->second;
    }
};

void CreateLine(GameObject& root, const Json& j, Network& network) {
    const std::string name = j.at("Name").get<std::string>();
    if (network.lines.contains(name)) throw std::invalid_argument("two road lines are named '" + name + "'");
    GameObject& object = root.CreateChild(name);
    RoadLine& line = object.AddComponent<RoadLine>();
    GameObject& splineObject = object.CreateChild("Spline");
    splineObject.AddComponent<Engine::BezierSpline>();
    const Json& points = j.at("Points");
    if (!points.is_array() || points.size() < 2) throw std::invalid_argument("the road line '" + name + "' has fewer than two points");
    std::vector<Vector3> positions;
    for (const Json& p : points) positions.push_back(Vec(p.at("Position")));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Json& p = points[i];
        GameObject& pointObject = splineObject.CreateChild("Point " + std::to_string(i));
        pointObject.SetPosition(positions[i]);
        Engine::BezierControlPoint& point = pointObject.AddComponent<Engine::BezierControlPoint>();
        const Vector3 back = i > 0 ? (positions[i - 1] - positions[i]) / 3.0f : Vector3::zero;
        const Vector3 ahead = i + 1 < positions.size() ? (positions[i + 1] - positions[i]) / 3.0f : Vector3::zero;
        point.SetPrecedingHandle(p.contains("Preceding") ? Vec(p.at("Preceding")) : back);
        point.SetFollowingHandle(p.contains("Following") ? Vec(p.at("Following")) : ahead);
        point.SetNormal(p.contains("Normal") ? Vec(p.at("Normal")) : Vector3::up);
    }
    GameObject& start = object.CreateChild("P1");
    start.SetPosition(positions.front());
    line.SetP1(start.AddComponent<ConnectLine>());
    GameObject& end = object.CreateChild("P2");
    end.SetPosition(positions.back());
    line.SetP2(end.AddComponent<ConnectLine>());

    RoadMeshGenerate& road = object.AddComponent<RoadMeshGenerate>();
    road.roadLine = Engine::Ref<RoadLine>(line);
    road.Smooth = Get(j, "Smooth", road.Smooth);
    for (const Json& s : j.at("Segments")) {
        RoadSegmentGenerate segment;
        segment.End = Get(s, "End", segment.End);
        segment.PolyLength = Get(s, "PolyLength", segment.PolyLength);
        segment.RoadWidth = Get(s, "RoadWidth", segment.RoadWidth);
        segment.RoadSideWidth = Get(s, "RoadSideWidth", segment.RoadSideWidth);
        segment.UVLength = Get(s, "UVLength", segment.UVLength);
        road.Segments.push_back(segment);
    }
    if (const auto it = j.find("Pavement"); it != j.end()) {
        RoadPavement& pavement = object.AddComponent<RoadPavement>();
        pavement.RoadMesh = Engine::Ref<RoadMeshGenerate>(road);
        pavement.Width = Get(*it, "Width", pavement.Width);
        pavement.BorderHeight = Get(*it, "BorderHeight", pavement.BorderHeight);
    }
    network.lines[name] = &line;
    network.roads[name] = &road;
}

void CreateJunction(GameObject& root, const Json& j, Network& network) {
    const std::string name = j.at("Name").get<std::string>();
    if (network.junctions.contains(name)) throw std::invalid_argument("two junctions are named '" + name + "'");
    GameObject& object = root.CreateChild(name);
    object.SetPosition(Vec(j.at("Position")));
    Crossline& cross = object.AddComponent<Crossline>();
    CrossRoadMeshGenerate& mesh = object.CreateChild("Mesh").AddComponent<CrossRoadMeshGenerate>();
    mesh.Cross = Engine::Ref<Crossline>(cross);
    mesh.Flip = Get(j, "Flip", false);
    for (const Json& a : j.at("Arms")) {
        CrossRoadData arm;
        RoadLine& line1 = network.Line(a.at("Line1").get<std::string>());
        RoadLine& line2 = network.Line(a.at("Line2").get<std::string>());
        arm.IsLine1Start = Get(a, "IsLine1Start", false);
        arm.IsLine2Start = Get(a, "IsLine2Start", false);
        arm.Line1 = Engine::Ref<RoadLine>(line1);
        arm.Line2 = Engine::Ref<RoadLine>(line2);
        arm.P1 = arm.IsLine1Start ? line1.P1 : line1.P2;
        arm.P2 = arm.IsLine2Start ? line2.P1 : line2.P2;
        arm.RoadMesh1 = Engine::Ref<RoadMeshGenerate>(network.roads.at(a.at("Line1").get<std::string>()));
        arm.RoadMesh2 = Engine::Ref<RoadMeshGenerate>(network.roads.at(a.at("Line2").get<std::string>()));
        for (const Engine::Ref<ConnectLine>& p : {arm.P1, arm.P2})
            if (std::find(cross.ConnectLines.begin(), cross.ConnectLines.end(), p) == cross.ConnectLines.end())
                cross.ConnectLines.push_back(p);
        mesh.Data.push_back(arm);
    }
    if (const auto it = j.find("Pavement"); it != j.end()) {
        CrossRoadPavement& pavement = object.CreateChild("Pavement").AddComponent<CrossRoadPavement>();
        pavement.CrossRoadMesh = Engine::Ref<CrossRoadMeshGenerate>(mesh);
        pavement.Width = Get(*it, "Width", pavement.Width);
        pavement.BorderHeight = Get(*it, "BorderHeight", pavement.BorderHeight);
    }
    network.junctions[name] = &cross;
}

RoadNodes Route(const Json& track, const char* key, const Network& network) {
    RoadNodes nodes;
    const auto it = track.find(key);
    if (it == track.end()) return nodes;
    for (const Json& e : *it) {
        auto node = std::make_shared<RoadNode>();
        if (e.contains("Line"))
            node->Line = Engine::Ref<RoadLine>(network.Line(e.at("Line").get<std::string>()));
        else if (e.contains("Cross"))
            node->Cross = Engine::Ref<Crossline>(network.Junction(e.at("Cross").get<std::string>()));
        else
            throw std::invalid_argument(std::string(key) + " holds an entry with neither a line nor a junction");
        node->Inverse = Get(e, "Inverse", node->Inverse);
        node->AIFinishRoad = Get(e, "AIFinishRoad", node->AIFinishRoad);
        node->CollisionExpand = Get(e, "CollisionExpand", node->CollisionExpand);
        node->TurnInverse = Get(e, "TurnInverse", node->TurnInverse);
        node->OverrideCollisionHeight = Get(e, "OverrideCollisionHeight", node->OverrideCollisionHeight);
        node->CollisionHeight = Get(e, "CollisionHeight", node->CollisionHeight);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

}  // namespace

GameObject& RoadNetwork::Create(const Json& network) {
    const std::string id = network.at("ID").get<std::string>();
    GameObject& root = GameObject::Create("Road Network " + id);
    Network built;
    try {
        for (const Json& line : network.at("Lines")) CreateLine(root, line, built);
        for (const Json& junction : network.at("Junctions")) CreateJunction(root, junction, built);
        const Json& t = network.at("Track");
        RacingTrack& track = root.AddComponent<RacingTrack>();
        track.Nodes = Route(t, "Nodes", built);
        track.SubNodes1 = Route(t, "SubNodes1", built);
        track.SubNodes2 = Route(t, "SubNodes2", built);
        track.SubNodes3 = Route(t, "SubNodes3", built);
        const int mode = Get(t, "Mode", 0);
        if (mode < 0 || mode > static_cast<int>(RacingTrackMode::Boss))
            throw std::invalid_argument("Mode " + std::to_string(mode) + " is unknown");
        track.Mode = static_cast<RacingTrackMode>(mode);
        track.Loop = Get(t, "Loop", track.Loop);
        track.LoopCount = Get(t, "LoopCount", track.LoopCount);
        track.IsRain = Get(t, "IsRain", track.IsRain);
        track.IsSnow = Get(t, "IsSnow", track.IsSnow);
        track.CollisionExpand = Get(t, "CollisionExpand", track.CollisionExpand);
        track.ChaptersAddtive = Get(t, "ChaptersAddtive", track.ChaptersAddtive);
        track.Start = Get(t, "Start", track.Start);
        track.End = Get(t, "End", track.End);
        track.FinishAI = Get(t, "FinishAI", track.FinishAI);
        RacingTrackConfig& config = root.AddComponent<RacingTrackConfig>();
        config.CurrentTrack = Engine::Ref<RacingTrack>(track);
        if (const auto it = network.find("Config"); it != network.end())
            config.ArrowCollisionHeight = Get(*it, "ArrowCollisionHeight", config.ArrowCollisionHeight);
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
