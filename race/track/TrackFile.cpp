#include "race/track/TrackFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/mesh/Mesh.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Format.h"
#include "race/track/Finish.h"
#include "race/track/LevelTrack.h"
#include "race/track/LevelTrackData.h"
#include "race/track/NodeInfor.h"
#include "race/track/SignRoad.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"
#include "race/track/TrackJson.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Json;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Writing.

double Round(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

Json Array(const Vector3& v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }

Json Array(const Quaternion& q) { return Json::array({Round(q.x), Round(q.y), Round(q.z), Round(q.w)}); }

Json PlacementJson(const GameObject& o) {
    return Json{{"Name", o.Name()}, {"Position", Array(o.Position())}, {"Rotation", Array(o.Rotation())}};
}

Json TriggerJson(const Engine::Collider* collider) {
    const auto* box = dynamic_cast<const Engine::BoxCollider*>(collider);
    if (!box) return nullptr;
    Json j = PlacementJson(box->GetGameObject());
    j["Center"] = Array(box->Center());
    j["Size"] = Array(box->Size());
    return j;
}

Json MeshJson(const Engine::MeshCollider& collider) {
    const Engine::Mesh& mesh = *collider.SharedMesh();
    Json j = PlacementJson(collider.GetGameObject());
    j["Layer"] = Engine::LayerMask::LayerToName(collider.GetGameObject().Layer());
    Json vertices = Json::array(), normals = Json::array(), uv = Json::array(), subMeshes = Json::array();
    for (const Vector3& v : mesh.Vertices()) vertices.insert(vertices.end(), {Round(v.x), Round(v.y), Round(v.z)});
    for (const Vector3& n : mesh.Normals()) normals.insert(normals.end(), {Round(n.x), Round(n.y), Round(n.z)});
    for (const Engine::Vector2& t : mesh.Uv()) uv.insert(uv.end(), {Round(t.x), Round(t.y)});
    for (int s = 0; s < mesh.SubMeshCount(); ++s) subMeshes.push_back(mesh.GetTriangles(s));
    j["Vertices"] = std::move(vertices);
    j["Normals"] = std::move(normals);
    j["Uv"] = std::move(uv);
    j["SubMeshes"] = std::move(subMeshes);
    return j;
}

// Reading: every fault throws std::invalid_argument with the path of the value.

using TrackJson::Fault;
using TrackJson::Flag;
using TrackJson::Integer;
using TrackJson::List;
using TrackJson::Member;
using TrackJson::Name;
using TrackJson::Number;
using TrackJson::Rotation;
using TrackJson::Vector;

std::vector<float> Numbers(const Json& j, const std::string& where, std::size_t multiple) {
    std::vector<float> out;
    for (const Json& v : List(j, where)) out.push_back(Number(v, where));
    if (out.size() % multiple != 0) Fault(where, Engine::Format("holds {0} numbers, not a multiple of {1}", out.size(), multiple));
    return out;
}

int Index(const Json& j, int count, const std::string& where) {
    const int i = Integer(j, where);
    if (i < 0 || i >= count) Fault(where, Engine::Format("{0} is outside the {1} entries", i, count));
    return i;
}

std::vector<int> Indices(const Json& j, int count, const std::string& where) {
    std::vector<int> out;
    for (const Json& v : List(j, where)) out.push_back(Index(v, count, where));
    return out;
}

template <typename Placement>
Placement ReadPlacement(const Json& j, const std::string& where) {
    return {Name(Member(j, "Name", where), where + ".Name"), Vector(Member(j, "Position", where), where + ".Position"),
            Rotation(Member(j, "Rotation", where), where + ".Rotation")};
}

// Building.

GameObject& Place(GameObject& parent, const std::string& name, const Vector3& position, const Quaternion& rotation) {
    GameObject& o = parent.CreateChild(name);
    o.SetPositionAndRotation(position, rotation);
    return o;
}

}  // namespace

Json TrackFile::Write(const TrackInfor& track) {
    const GameObject& root = track.GetGameObject();
    Json file;
    file["ID"] = track.ID;
    file["IsLoop"] = track.IsLoop();
    file["Length"] = Round(track.Length());
    const LevelTrackData* data = track.TrackData.Get();
    file["LevelTrack"] = data && data->Data ? data->Data->ToJson() : LevelTrack().ToJson();

    std::vector<const SignRoad*> signs;
    if (const GameObject* container = track.RoadSignContainer.Get())
        for (const SignRoad* s : container->GetComponentsInChildren<SignRoad>(true)) signs.push_back(s);
    Json signList = Json::array();
    for (const SignRoad* s : signs) {
        Json j = PlacementJson(s->GetGameObject());
        j["Sign"] = static_cast<int>(s->Sign);
        signList.push_back(std::move(j));
    }

    Json nodes = Json::array();
    const SplineInfor* graph = track.splineInfor.Get();
    if (graph)
        for (const auto& ref : graph->NodePoints()) {
            const NodeInfor& n = *ref;
            Json j{{"Name", n.GetGameObject().Name()},
                   {"Position", Array(n.Position)},
                   {"Direction", Array(n.Direction)},
                   {"IsStartSpline", n.IsStartSpline},
                   {"IsEndSpline", n.IsEndSpline},
                   {"TurnLeftRight", Round(n.TurnLeftRight)},
                   {"DistanceToFinish", Round(n.DistanceToFinish)},
                   {"PrevNodes", n.PrevNodes},
                   {"NextNodes", n.NextNodes}};
            if (n.NearestSignRoadData) {
                const auto at = std::find(signs.begin(), signs.end(), n.NearestSignRoadData->signRoad.Get());
                if (at != signs.end()) {
                    j["Sign"] = static_cast<int>(at - signs.begin());
                    j["SignDistance"] = Round(n.NearestSignRoadData->Distance);
                }
            }
            nodes.push_back(std::move(j));
        }
    file["Nodes"] = std::move(nodes);
    file["StartNode"] = track.StartNodeInfor ? track.StartNodeInfor->PosInList : -1;
    file["FinishNode"] = track.FinishNodeInfor ? track.FinishNodeInfor->PosInList : -1;
    Json checks = Json::array();
    for (const auto& c : track.CheckPoints()) checks.push_back(c->PosInList);
    file["CheckPoints"] = std::move(checks);

    Json start = track.StartObject ? PlacementJson(*track.StartObject) : Json::object();
    Json spawns = Json::array();
    for (const auto& s : track.SpawnPos) spawns.push_back(PlacementJson(*s));
    start["Spawns"] = std::move(spawns);
    start["Trigger"] = TriggerJson(track.StartCollider.Get());
    file["Start"] = std::move(start);
    Json finish = track.FinishObject ? PlacementJson(*track.FinishObject) : Json::object();
    finish["Trigger"] = TriggerJson(track.FinishCollider.Get());
    file["Finish"] = std::move(finish);
    file["Signs"] = std::move(signList);

    Json meshes = Json::array();
    for (const Engine::MeshCollider* m : root.GetComponentsInChildren<Engine::MeshCollider>(true))
        if (m->SharedMesh()) meshes.push_back(MeshJson(*m));
    file["Meshes"] = std::move(meshes);
    Json paths = Json::array();
    for (const Engine::SmoothPath* p : root.GetComponentsInChildren<Engine::SmoothPath>(true)) {
        Json j = PlacementJson(p->GetGameObject());
        j["Looped"] = p->Looped();
        Json points = Json::array();
        for (const auto& w : p->Waypoints())
            points.push_back(Json::array({Round(w.position.x), Round(w.position.y), Round(w.position.z), Round(w.roll)}));
        j["Waypoints"] = std::move(points);
        paths.push_back(std::move(j));
    }
    file["IntroPaths"] = std::move(paths);
    return file;
}

std::unique_ptr<TrackFile> TrackFile::Read(const Json& file) {
    auto t = std::make_unique<TrackFile>();
    t->id = Name(Member(file, "ID", "track"), "ID");
    t->isLoop = Flag(Member(file, "IsLoop", "track"), "IsLoop");
    t->length = Number(Member(file, "Length", "track"), "Length");
    t->levelTrack = LevelTrack::FromJson(Member(file, "LevelTrack", "track"), "LevelTrack");

    const Json& signList = List(Member(file, "Signs", "track"), "Signs");
    for (std::size_t i = 0; i < signList.size(); ++i) {
        const std::string where = Engine::Format("Signs[{0}]", i);
        const int kind = Integer(Member(signList[i], "Sign", where), where + ".Sign");
        if (kind < 0 || kind > static_cast<int>(SignRoad::RoadSign::TurnBack))
            Fault(where, Engine::Format("sign kind {0} is unknown", kind));
        t->signs.push_back({ReadPlacement<Placement>(signList[i], where), kind});
    }

    const Json& nodeList = List(Member(file, "Nodes", "track"), "Nodes");
    const int count = static_cast<int>(nodeList.size());
    if (count == 0) Fault("Nodes", "is empty");
    for (int i = 0; i < count; ++i) {
        const Json& j = nodeList[static_cast<std::size_t>(i)];
        const std::string where = Engine::Format("Nodes[{0}]", i);
        Node n;
        n.name = Name(Member(j, "Name", where), where + ".Name");
        n.position = Vector(Member(j, "Position", where), where + ".Position");
        n.direction = Vector(Member(j, "Direction", where), where + ".Direction");
        n.isStart = Flag(Member(j, "IsStartSpline", where), where + ".IsStartSpline");
        n.isEnd = Flag(Member(j, "IsEndSpline", where), where + ".IsEndSpline");
        n.turn = Number(Member(j, "TurnLeftRight", where), where + ".TurnLeftRight");
        n.toFinish = Number(Member(j, "DistanceToFinish", where), where + ".DistanceToFinish");
        n.prev = Indices(Member(j, "PrevNodes", where), count, where + ".PrevNodes");
        n.next = Indices(Member(j, "NextNodes", where), count, where + ".NextNodes");
        if (j.contains("Sign")) {
            n.sign = Index(j.at("Sign"), static_cast<int>(t->signs.size()), where + ".Sign");
            n.signDistance = Number(Member(j, "SignDistance", where), where + ".SignDistance");
        }
        t->nodes.push_back(std::move(n));
    }
    for (std::size_t i = 0; i < t->levelTrack->SubTrack.size(); ++i) {
        const RaceTrack& sub = *t->levelTrack->SubTrack[i];
        for (const auto& [key, index] : {std::pair("Start", sub.Start), std::pair("End", sub.End)})
            if (index < 0 || index >= count)
                Fault(Engine::Format("LevelTrack.SubTrack[{0}].{1}", i, key), Engine::Format("{0} is outside the {1} nodes", index, count));
    }
    t->startNode = Index(Member(file, "StartNode", "track"), count, "StartNode");
    t->finishNode = Index(Member(file, "FinishNode", "track"), count, "FinishNode");
    t->checkPoints = Indices(Member(file, "CheckPoints", "track"), count, "CheckPoints");

    auto readTrigger = [](const Json& j, const std::string& where) {
        return Trigger{ReadPlacement<Placement>(j, where), Vector(Member(j, "Center", where), where + ".Center"),
                       Vector(Member(j, "Size", where), where + ".Size")};
    };
    const Json& start = Member(file, "Start", "track");
    t->start = ReadPlacement<Placement>(start, "Start");
    t->startTrigger = readTrigger(Member(start, "Trigger", "Start"), "Start.Trigger");
    const Json& spawnList = List(Member(start, "Spawns", "Start"), "Start.Spawns");
    for (std::size_t i = 0; i < spawnList.size(); ++i)
        t->spawns.push_back(ReadPlacement<Placement>(spawnList[i], Engine::Format("Start.Spawns[{0}]", i)));
    const Json& finish = Member(file, "Finish", "track");
    t->finish = ReadPlacement<Placement>(finish, "Finish");
    t->finishTrigger = readTrigger(Member(finish, "Trigger", "Finish"), "Finish.Trigger");

    const Json& meshList = List(Member(file, "Meshes", "track"), "Meshes");
    for (std::size_t i = 0; i < meshList.size(); ++i) {
        const Json& j = meshList[i];
        const std::string where = Engine::Format("Meshes[{0}]", i);
        MeshObject m{ReadPlacement<Placement>(j, where), 0, nullptr};
        const std::string layer = Name(Member(j, "Layer", where), where + ".Layer");
        m.layer = Engine::LayerMask::NameToLayer(layer);
        if (m.layer < 0) Fault(where, "layer '" + layer + "' has no number");
        const std::vector<float> v = Numbers(Member(j, "Vertices", where), where + ".Vertices", 3);
        const std::vector<float> n = Numbers(Member(j, "Normals", where), where + ".Normals", 3);
        const std::vector<float> uv = Numbers(Member(j, "Uv", where), where + ".Uv", 2);
        const int vertexCount = static_cast<int>(v.size() / 3);
        if (!n.empty() && n.size() != v.size()) Fault(where, "has normals that are not one per vertex");
        if (!uv.empty() && uv.size() / 2 != v.size() / 3) Fault(where, "has texture coordinates that are not one per vertex");
        auto mesh = std::make_shared<Engine::Mesh>();
        std::vector<Vector3> vertices, normals;
        std::vector<Engine::Vector2> coords;
        for (std::size_t k = 0; k < v.size(); k += 3) vertices.push_back({v[k], v[k + 1], v[k + 2]});
        for (std::size_t k = 0; k < n.size(); k += 3) normals.push_back({n[k], n[k + 1], n[k + 2]});
        for (std::size_t k = 0; k < uv.size(); k += 2) coords.push_back({uv[k], uv[k + 1]});
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(coords));
        const Json& subs = List(Member(j, "SubMeshes", where), where + ".SubMeshes");
        mesh->SetSubMeshCount(static_cast<int>(subs.size()));
        for (std::size_t s = 0; s < subs.size(); ++s) {
            const std::string at = Engine::Format("{0}.SubMeshes[{1}]", where, s);
            std::vector<int> triangles = Indices(subs[s], vertexCount, at);
            if (triangles.size() % 3 != 0) Fault(at, "is not a whole number of triangles");
            mesh->SetTriangles(std::move(triangles), static_cast<int>(s));
        }
        m.mesh = std::move(mesh);
        t->meshes.push_back(std::move(m));
    }

    const Json& pathList = List(Member(file, "IntroPaths", "track"), "IntroPaths");
    for (std::size_t i = 0; i < pathList.size(); ++i) {
        const Json& j = pathList[i];
        const std::string where = Engine::Format("IntroPaths[{0}]", i);
        Path p{ReadPlacement<Placement>(j, where), Flag(Member(j, "Looped", where), where + ".Looped"), {}};
        for (const Json& w : List(Member(j, "Waypoints", where), where + ".Waypoints")) {
            const std::vector<float> f = Numbers(w, where + ".Waypoints", 4);
            if (f.size() != 4) Fault(where + ".Waypoints", "an entry is not four numbers");
            p.waypoints.push_back({{f[0], f[1], f[2]}, f[3]});
        }
        t->paths.push_back(std::move(p));
    }
    return t;
}

void TrackFile::Build(GameObject& root) const {
    TrackInfor& info = root.AddComponent<TrackInfor>();
    LevelTrackData& data = root.AddComponent<LevelTrackData>();
    SplineInfor& graph = root.AddComponent<SplineInfor>();
    info.ID = id;
    info.SetIsLoop(isLoop);
    info.SetLength(length);
    data.Data = levelTrack;
    graph.levelTrackData = Engine::Ref<LevelTrackData>(data);
    info.TrackData = Engine::Ref<LevelTrackData>(data);
    info.splineInfor = Engine::Ref<SplineInfor>(graph);

    GameObject& signContainer = root.CreateChild("Road Signs");
    std::vector<SignRoad*> signObjects;
    for (const Sign& s : signs) {
        SignRoad& sign = Place(signContainer, s.placement.name, s.placement.position, s.placement.rotation).AddComponent<SignRoad>();
        sign.Sign = static_cast<SignRoad::RoadSign>(s.kind);
        signObjects.push_back(&sign);
    }
    info.RoadSignContainer = Engine::Ref<GameObject>(signContainer);

    GameObject& container = root.CreateChild("Node Container");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        GameObject& object = Place(container, n.name, n.position, Quaternion::LookRotation(n.direction, Vector3::up));
        NodeInfor& node = object.AddComponent<NodeInfor>();
        node.PosInList = static_cast<int>(i);
        node.Position = n.position;
        node.Direction = n.direction;
        node.splineInfor = Engine::Ref<SplineInfor>(graph);
        node.IsStartSpline = n.isStart;
        node.IsEndSpline = n.isEnd;
        node.TurnLeftRight = n.turn;
        node.DistanceToFinish = n.toFinish;
        node.PrevNodes = n.prev;
        node.NextNodes = n.next;
        if (n.sign >= 0)
            node.NearestSignRoadData =
                NodeInfor::NearestSignRoad{Engine::Ref<SignRoad>(*signObjects[static_cast<std::size_t>(n.sign)]), n.signDistance};
        graph.AddNode(node);
    }
    container.SetActive(false);
    info.StartNodeInfor = graph.NodePoints()[static_cast<std::size_t>(startNode)];
    info.FinishNodeInfor = graph.NodePoints()[static_cast<std::size_t>(finishNode)];
    for (int c : checkPoints) info.EditCheckPoints().push_back(graph.NodePoints()[static_cast<std::size_t>(c)]);

    auto addTrigger = [](GameObject& parent, const Trigger& t) -> GameObject& {
        GameObject& o = Place(parent, t.placement.name, t.placement.position, t.placement.rotation);
        Engine::BoxCollider& box = o.AddComponent<Engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetCenter(t.center);
        box.SetSize(t.size);
        return o;
    };
    GameObject& startObject = Place(root, start.name, start.position, start.rotation);
    for (const Placement& s : spawns) Place(startObject, s.name, s.position, s.rotation);
    GameObject& startLine = addTrigger(startObject, startTrigger);
    info.StartObject = Engine::Ref<GameObject>(startObject);
    info.StartCollider = Engine::Ref<Engine::Collider>(startLine.GetComponent<Engine::BoxCollider>());
    info.GetSpawnPos();
    GameObject& finishObject = Place(root, finish.name, finish.position, finish.rotation);
    GameObject& finishLine = addTrigger(finishObject, finishTrigger);
    finishLine.AddComponent<Finish>();
    info.FinishObject = Engine::Ref<GameObject>(finishObject);
    info.FinishCollider = Engine::Ref<Engine::Collider>(finishLine.GetComponent<Engine::BoxCollider>());

    GameObject& roads = root.CreateChild("Roads");
    for (const MeshObject& m : meshes) {
        GameObject& o = Place(roads, m.placement.name, m.placement.position, m.placement.rotation);
        o.SetLayer(m.layer);
        o.AddComponent<Engine::MeshCollider>().SetSharedMesh(m.mesh);
    }
    GameObject& introPaths = root.CreateChild("Intro Paths");
    for (const Path& p : paths) {
        Engine::SmoothPath& path =
            Place(introPaths, p.placement.name, p.placement.position, p.placement.rotation).AddComponent<Engine::SmoothPath>();
        path.SetLooped(p.looped);
        path.SetWaypoints(p.waypoints);
    }
}

std::string TrackFile::Text(const Json& file) {
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : file.items()) {
        text += first ? "" : ",\n";
        first = false;
        text += Engine::DumpJson(Json(key)) + ": ";
        if (value.is_array() && !value.empty() && value.front().is_object()) {
            text += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i)
                text += "  " + Engine::DumpJson(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
            text += "]";
        } else {
            text += Engine::DumpJson(value);
        }
    }
    return text + "\n}\n";
}

}  // namespace Vexor::Drivora2
