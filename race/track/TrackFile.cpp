/*
 * Turns a live track object into JSON, and turns such JSON back into a checked value that can
 * build the track again under a new root. Write walks the components and stores links between
 * nodes, signs and checkpoints as list positions instead of pointers. Read fills the value through
 * the Fields functions, and the AfterRead methods then check it and convert raw number lists into
 * meshes and waypoints. Build uses those positions as plain vector indices without testing them
 * again, so it relies on a value that came through Read. Text lays the JSON out for storage.
 */
#include "race/track/TrackFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "app/common/RecordReader.h"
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

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Json;
using Engine::Quaternion;
using Engine::Vector3;
using Vexor::Utilities::JsonForm::ReadPolicy;
using Vexor::Utilities::JsonForm::ValueReader;

namespace {

// Writing.

double Round(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

// Rounding keeps four decimals: 1.23456 is scaled to 12345.6, rounded to 12346 and stored as
// 1.2346. The result stays a double, as a float could only hold the value nearest to 1.2346.
Json Array(const Vector3& v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }

Json Array(const Quaternion& q) { return Json::array({Round(q.x), Round(q.y), Round(q.z), Round(q.w)}); }

// These three keys are the ones Placement::Fields reads. They sit directly in the object of the
// thing being placed, and callers add their own keys beside them.
Json PlacementJson(const GameObject& o) {
    return Json{{"Name", o.Name()}, {"Position", Array(o.Position())}, {"Rotation", Array(o.Rotation())}};
}

// Gives JSON null when there is no collider or when it is not a box, since the cast yields null in
// both cases. Only a box has the centre and size that Trigger reads back.
Json TriggerJson(const Engine::Collider* collider) {
    const auto* box = dynamic_cast<const Engine::BoxCollider*>(collider);
    if (!box) return nullptr;
    Json j = PlacementJson(box->GetGameObject());
    j["Center"] = Array(box->Center());
    j["Size"] = Array(box->Size());
    return j;
}

// The collider must have a shared mesh, because it is dereferenced at once; Write filters out
// colliders without one.
Json MeshJson(const Engine::MeshCollider& collider) {
    const Engine::Mesh& mesh = *collider.SharedMesh();
    Json j = PlacementJson(collider.GetGameObject());
    j["Layer"] = Engine::LayerMask::LayerToName(collider.GetGameObject().Layer());
    // The default tag is left out, and an absent tag on reading makes Build leave the new object's
    // tag alone.
    if (!collider.GetGameObject().CompareTag("Untagged")) j["Tag"] = collider.GetGameObject().Tag();
    Json vertices = Json::array(), normals = Json::array(), uv = Json::array(), subMeshes = Json::array();
    // The three lists are flat: each insert appends separate numbers, not a nested list, so two
    // vertices give six entries. MeshObject::AfterRead groups them again by three, or by two for
    // texture coordinates.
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

// Building.

GameObject& Place(GameObject& parent, const std::string& name, const Vector3& position, const Quaternion& rotation) {
    GameObject& o = parent.CreateChild(name);
    o.SetPositionAndRotation(position, rotation);
    return o;
}

}  // namespace

// Node links, start, finish and checkpoints are written as PosInList values, while the nodes
// themselves are written in the order of NodePoints(). The two must agree for the indices to point
// at the right nodes, as they do for a track made by Build.
Json TrackFile::Write(const TrackInfor& track) {
    const GameObject& root = track.GetGameObject();
    Json file;
    file["ID"] = track.ID;
    file["IsLoop"] = track.IsLoop();
    file["Length"] = Round(track.Length());
    const LevelTrackData* data = track.TrackData.Get();
    // A track without level data still gets the JSON of a default LevelTrack, so the key is
    // present in the file.
    file["LevelTrack"] = data && data->Data ? data->Data->ToJson() : LevelTrack().ToJson();

    // Collected before the nodes, because a node names its sign by the position in this list. The
    // same order must be used for the written sign list, which is why both loops run over `signs`.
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
            // Both keys are written together or not at all, as Node::AfterRead refuses a sign
            // without a distance. The match is by address: a node whose sign is the second in
            // `signs` gets 1, and a sign found outside the container leaves the node without
            // either key.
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
    // An unset node is written as -1, which TrackFile::AfterRead refuses as out of range.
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
    // Colliders without a mesh are skipped here because MeshJson dereferences the mesh.
    for (const Engine::MeshCollider* m : root.GetComponentsInChildren<Engine::MeshCollider>(true))
        if (m->SharedMesh()) meshes.push_back(MeshJson(*m));
    file["Meshes"] = std::move(meshes);
    Json paths = Json::array();
    for (const Engine::SmoothPath* p : root.GetComponentsInChildren<Engine::SmoothPath>(true)) {
        Json j = PlacementJson(p->GetGameObject());
        j["Looped"] = p->Looped();
        Json points = Json::array();
        // Each waypoint becomes one list of four numbers with the roll last, the shape that
        // Path::AfterRead insists on.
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
    Vexor::Utilities::JsonForm::ReadInto(file, *t, ReadPolicy::Located, "track", false);
    return t;
}

// Runs once the lists are filled, since an index can only be judged against the final size of its
// list. Build depends on these checks for its unchecked lookups of nodes and signs.
void TrackFile::AfterRead(ValueReader& reader) const {
    const int count = static_cast<int>(nodes.size());
    // Without nodes no start or finish index could be valid, so this gives the clearer message
    // first.
    if (count == 0) reader.FailAt("Nodes", "is empty");
    // With 5 entries, 0 to 4 pass while -1 and 5 are faults. `where` is the JSON path shown in the
    // message.
    const auto check = [&reader](int index, int size, const std::string& where) {
        if (index < 0 || index >= size) reader.FailAt(where, Engine::Format("{0} is outside the {1} entries", index, size));
    };
    for (int i = 0; i < count; ++i) {
        const Node& n = nodes[static_cast<std::size_t>(i)];
        for (int p : n.prev) check(p, count, Engine::Format("Nodes[{0}].PrevNodes", i));
        for (int p : n.next) check(p, count, Engine::Format("Nodes[{0}].NextNodes", i));
        if (n.sign) check(*n.sign, static_cast<int>(signs.size()), Engine::Format("Nodes[{0}].Sign", i));
    }
    // The level asset refers to graph nodes by index too, so its sub-tracks are held to the same
    // node count.
    for (std::size_t i = 0; i < levelTrack->SubTrack.size(); ++i) {
        const RaceTrack& sub = *levelTrack->SubTrack[i];
        for (const auto& [key, index] : {std::pair("Start", sub.Start), std::pair("End", sub.End)})
            if (index < 0 || index >= count)
                reader.FailAt(Engine::Format("LevelTrack.SubTrack[{0}].{1}", i, key),
                              Engine::Format("{0} is outside the {1} nodes", index, count));
    }
    check(startNode, count, "StartNode");
    check(finishNode, count, "FinishNode");
    for (int c : checkPoints) check(c, count, "CheckPoints");
}

// Types that embed a Placement read its keys straight into their own object through
// Placement::Fields, so their AfterRead calls this one explicitly.
void TrackFile::Placement::AfterRead(ValueReader& reader) {
    // A length that overflows would scale every component to 0: no rotation at all.
    if (!std::isfinite(Quaternion::Dot(rotation, rotation))) reader.FailAt("Rotation", "is too long to be a rotation");
    // Four decimals leave a written rotation slightly off unit length: (0, 0.7071, 0, 0.7071) has
    // a squared length of about 0.99998. Normalising removes that error before the rotation is
    // used.
    rotation = rotation.normalized();
}

// Build dereferences the distance whenever a sign is present. The reverse case, a distance without
// a sign, is accepted and Build ignores it.
void TrackFile::Node::AfterRead(ValueReader& reader) const {
    if (sign && !signDistance) reader.Fail("has no SignDistance");
}

void TrackFile::Sign::AfterRead(ValueReader& reader) {
    placement.AfterRead(reader);
    // Build casts this number straight to the enumeration, so the range is settled here; TurnBack
    // is the highest value accepted.
    if (kind < 0 || kind > static_cast<int>(SignRoad::RoadSign::TurnBack)) reader.Fail(Engine::Format("sign kind {0} is unknown", kind));
}

// Works in a fixed order: the layer name is resolved, list lengths and indices are checked, and
// only then is the mesh assembled from them. The assembly loops step by two or three without
// bounds tests of their own.
void TrackFile::MeshObject::AfterRead(ValueReader& reader) {
    placement.AfterRead(reader);
    layer = Engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) reader.Fail("layer '" + layerName + "' has no number");
    // Ten vertex numbers would fail here, while nine make three vertices. This comes before the
    // divisions below, which are exact only for whole groups.
    for (const auto& [key, list, multiple] :
         {std::tuple("Vertices", &vertices, 3u), std::tuple("Normals", &normals, 3u), std::tuple("Uv", &uv, 2u)})
        if (list->size() % multiple != 0)
            reader.FailAt(key, Engine::Format("holds {0} numbers, not a multiple of {1}", list->size(), multiple));
    const int vertexCount = static_cast<int>(vertices.size() / 3);
    // Normals and texture coordinates may be left out, but if present they must match the
    // vertices. Four vertices mean 12 vertex numbers, 12 normal numbers and 8 texture numbers, so
    // normals compare by raw size and texture coordinates by count.
    if (!normals.empty() && normals.size() != vertices.size()) reader.Fail("has normals that are not one per vertex");
    if (!uv.empty() && uv.size() / 2 != vertices.size() / 3) reader.Fail("has texture coordinates that are not one per vertex");
    // Each sub-mesh is a list of vertex indices, three to a triangle. With four vertices, {0, 1,
    // 2, 2, 1, 3} is two valid triangles, and an index of 4 is a fault.
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        const std::string at = Engine::Format("SubMeshes[{0}]", s);
        for (int i : subMeshes[s])
            if (i < 0 || i >= vertexCount) reader.FailAt(at, Engine::Format("{0} is outside the {1} entries", i, vertexCount));
        if (subMeshes[s].size() % 3 != 0) reader.FailAt(at, "is not a whole number of triangles");
    }
    // Filled through a non-const pointer, then stored as a pointer to const, because the tracks
    // built from this file share the one mesh.
    auto built = std::make_shared<Engine::Mesh>();
    std::vector<Vector3> points, directions;
    std::vector<Engine::Vector2> coords;
    for (std::size_t k = 0; k < vertices.size(); k += 3) points.push_back({vertices[k], vertices[k + 1], vertices[k + 2]});
    for (std::size_t k = 0; k < normals.size(); k += 3) directions.push_back({normals[k], normals[k + 1], normals[k + 2]});
    for (std::size_t k = 0; k < uv.size(); k += 2) coords.push_back({uv[k], uv[k + 1]});
    built->SetVertices(std::move(points));
    built->SetNormals(std::move(directions));
    built->SetUv(std::move(coords));
    built->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (std::size_t s = 0; s < subMeshes.size(); ++s) built->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
    mesh = std::move(built);
    // The geometry now lives in `mesh` alone; Build reads none of these raw lists, and the
    // sub-mesh lists were already moved from.
    vertices = {};
    normals = {};
    uv = {};
    subMeshes = {};
}

void TrackFile::Path::AfterRead(ValueReader& reader) {
    placement.AfterRead(reader);
    for (const std::vector<float>& f : points) {
        // Must come before the entry is indexed: a failure ends the read, so f[0] to f[3] exist on
        // the next line.
        if (f.size() != 4) reader.FailAt("Waypoints", "an entry is not four numbers");
        waypoints.push_back({{f[0], f[1], f[2]}, f[3]});
    }
    points = {};
}

// Leaves the file value unchanged, so it can be called for several roots. Signs are made before
// nodes and nodes before the start, finish and checkpoint references, since each step looks up
// objects made by an earlier one.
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
    // Kept in the order of `signs`, so that a node's sign index finds the matching component.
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
        // The position in the file is the node's identity: links, start, finish and checkpoints
        // all use it. Nodes must therefore be added to the graph in this same order.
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
        // The distance can be dereferenced here because Node::AfterRead refuses a sign without
        // one, and the index was checked against the sign count.
        if (n.sign)
            node.NearestSignRoadData =
                NodeInfor::NearestSignRoad{Engine::Ref<SignRoad>(*signObjects[static_cast<std::size_t>(*n.sign)]), *n.signDistance};
        graph.AddNode(node);
    }
    container.SetActive(false);
    // Relies on the loop above having added the nodes in file order, so that entry i of the graph
    // is node i of the file.
    info.StartNodeInfor = graph.NodePoints()[static_cast<std::size_t>(startNode)];
    info.FinishNodeInfor = graph.NodePoints()[static_cast<std::size_t>(finishNode)];
    for (int c : checkPoints) info.EditCheckPoints().push_back(graph.NodePoints()[static_cast<std::size_t>(c)]);

    // Returns the new trigger object so that the caller can take its collider or add components to
    // it.
    auto addTrigger = [](GameObject& parent, const Trigger& t) -> GameObject& {
        GameObject& o = Place(parent, t.placement.name, t.placement.position, t.placement.rotation);
        Engine::BoxCollider& box = o.AddComponent<Engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetCenter(t.center);
        box.SetSize(t.size);
        return o;
    };
    GameObject& startObject = Place(root, start.placement.name, start.placement.position, start.placement.rotation);
    for (const Placement& s : start.spawns) Place(startObject, s.name, s.position, s.rotation);
    GameObject& startLine = addTrigger(startObject, start.trigger);
    info.StartObject = Engine::Ref<GameObject>(startObject);
    info.StartCollider = Engine::Ref<Engine::Collider>(startLine.GetComponent<Engine::BoxCollider>());
    // The return value is dropped, so the call is made for its effect on `info`. It comes after
    // the spawn objects are placed and StartObject is set.
    info.GetSpawnPos();
    GameObject& finishObject = Place(root, finish.placement.name, finish.placement.position, finish.placement.rotation);
    GameObject& finishLine = addTrigger(finishObject, finish.trigger);
    // The Finish component goes on the object that holds the trigger box, not on its parent, the
    // finish object.
    finishLine.AddComponent<Finish>();
    info.FinishObject = Engine::Ref<GameObject>(finishObject);
    info.FinishCollider = Engine::Ref<Engine::Collider>(finishLine.GetComponent<Engine::BoxCollider>());

    GameObject& roads = root.CreateChild("Roads");
    for (const MeshObject& m : meshes) {
        GameObject& o = Place(roads, m.placement.name, m.placement.position, m.placement.rotation);
        o.SetLayer(m.layer);
        if (m.tag) o.SetTag(*m.tag);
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

// Assembles the outer object by hand so that the line breaks can be chosen, and leaves the values
// to DumpJson. The comma is put before each key except the first, which avoids a trailing one.
std::string TrackFile::Text(const Json& file) {
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : file.items()) {
        text += first ? "" : ",\n";
        first = false;
        // Dumping the key as a JSON string adds its quotes and any escapes.
        text += Engine::DumpJson(Json(key)) + ": ";
        // Only a list whose first entry is an object is spread over lines; three nodes give an
        // opening line, three indented lines and a closing bracket. Number lists such as
        // CheckPoints stay on one line, as do empty lists, which must be ruled out before front()
        // is called.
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
