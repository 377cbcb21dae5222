#pragma once
// Track files: a built track as the game ships it (its baked graph, objects, meshes and paths).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/JsonWrapper.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Json.h"
#include "engine/spline/SmoothPath.h"

namespace Engine {
class GameObject;
class Mesh;
}  // namespace Engine

namespace Vexor::Utilities::JsonForm {
class ValueReader;
}

namespace Vexor::Drivora2 {

class LevelTrack;
class TrackInfor;

/// The content of one track file, checked when read. The file is JSON: the track's identity and
/// length, its asset, its nodes with their links and baked values, the start (with its spawn
/// points) and the finish with their trigger volumes, the turn signs, the road meshes and the
/// introduction camera paths. Numbers are written to 0.1 mm.
class TrackFile {
public:
    /// The file of a built track: `track` with its graph, start, finish, signs, meshes and paths.
    static Engine::Json Write(const TrackInfor& track);
    /// Reads and checks a file; throws std::invalid_argument naming the first fault and its JSON path
    /// (a key that is missing or of a wrong type, a number not finite as a float, a rotation too long
    /// to normalise, an index outside its list, a mesh that does not add up).
    static std::unique_ptr<TrackFile> Read(const Engine::Json& file);
    /// Builds the track under `root`: components on the root, the nodes, start, finish, signs,
    /// meshes (colliders sharing this file's meshes) and paths as its children.
    void Build(Engine::GameObject& root) const;
    /// The text of a file: one line per node, mesh and path, so that changes read as small diffs.
    static std::string Text(const Engine::Json& file);

    /// The track's ID ("0-0").
    const std::string& Id() const { return id; }
    /// Number of graph nodes.
    int NodeCount() const { return static_cast<int>(nodes.size()); }

    /// The file's form as read; vectors and rotations are lists [x, y, z(, w)].
    static void Fields(auto& self, auto&& field) {
        field("ID", self.id);
        field("IsLoop", self.isLoop);
        field("Length", self.length);
        field("LevelTrack", self.levelTrack);
        field("Signs", self.signs);
        field("Nodes", self.nodes);
        field("StartNode", self.startNode);
        field("FinishNode", self.finishNode);
        field("CheckPoints", self.checkPoints);
        field("Start", self.start);
        field("Finish", self.finish);
        field("Meshes", self.meshes);
        field("IntroPaths", self.paths);
    }
    /// Checks every index against its list (nodes, signs, the asset's sub-tracks).
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;

private:
    struct Placement {
        std::string name;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        static void Fields(auto& self, auto&& field) {
            using Vexor::Utilities::JsonForm::kList;
            field("Name", self.name);
            field("Position", self.position, kList);
            field("Rotation", self.rotation, kList);
        }
        /// Makes the rotation unit length; faults one whose length overflows a float.
        void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader);
    };
    struct Trigger {
        Placement placement;
        /// Box centre and size in the trigger object's space (m).
        Engine::Vector3 center, size;
        static void Fields(auto& self, auto&& field) {
            using Vexor::Utilities::JsonForm::kList;
            Placement::Fields(self.placement, field);
            field("Center", self.center, kList);
            field("Size", self.size, kList);
        }
        void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) { placement.AfterRead(reader); }
    };
    /// The finish, and the base of the start: an object with its trigger volume.
    struct Gate {
        Placement placement;
        Trigger trigger;
        static void Fields(auto& self, auto&& field) {
            Placement::Fields(self.placement, field);
            field("Trigger", self.trigger);
        }
        void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) { placement.AfterRead(reader); }
    };
    struct StartGate : Gate {
        std::vector<Placement> spawns;
        static void Fields(auto& self, auto&& field) {
            Gate::Fields(self, field);
            field("Spawns", self.spawns);
        }
    };
    struct Node {
        std::string name;
        Engine::Vector3 position, direction;
        bool isStart = false, isEnd = false;
        float turn = 0.0f, toFinish = 0.0f;
        std::vector<int> prev, next;
        /// Index into `signs`, none without a sign ahead.
        std::optional<int> sign;
        std::optional<float> signDistance;
        static void Fields(auto& self, auto&& field) {
            using Vexor::Utilities::JsonForm::kList;
            field("Name", self.name);
            field("Position", self.position, kList);
            field("Direction", self.direction, kList);
            field("IsStartSpline", self.isStart);
            field("IsEndSpline", self.isEnd);
            field("TurnLeftRight", self.turn);
            field("DistanceToFinish", self.toFinish);
            field("PrevNodes", self.prev);
            field("NextNodes", self.next);
            field("Sign", self.sign);
            field("SignDistance", self.signDistance);
        }
        /// A sign ahead comes with its distance.
        void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
    };
    struct Sign {
        Placement placement;
        int kind = 0;
        static void Fields(auto& self, auto&& field) {
            Placement::Fields(self.placement, field);
            field("Sign", self.kind);
        }
        void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader);
    };
    struct MeshObject {
        Placement placement;
        int layer = 0;
        /// The object's tag; untagged when the file gives none.
        std::optional<std::string> tag;
        std::shared_ptr<const Engine::Mesh> mesh;
        // As the file gives them; made into `layer` and `mesh` once read.
        std::string layerName;
        std::vector<float> vertices, normals, uv;
        std::vector<std::vector<int>> subMeshes;
        static void Fields(auto& self, auto&& field) {
            Placement::Fields(self.placement, field);
            field("Layer", self.layerName);
            field("Tag", self.tag);
            field("Vertices", self.vertices);
            field("Normals", self.normals);
            field("Uv", self.uv);
            field("SubMeshes", self.subMeshes);
        }
        /// Checks that the mesh adds up and builds it.
        void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader);
    };
    struct Path {
        Placement placement;
        bool looped = false;
        std::vector<Engine::SmoothPath::Waypoint> waypoints;
        /// As the file gives them, [x, y, z, roll]; made into `waypoints` once read.
        std::vector<std::vector<float>> points;
        static void Fields(auto& self, auto&& field) {
            Placement::Fields(self.placement, field);
            field("Looped", self.looped);
            field("Waypoints", self.points);
        }
        void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader);
    };

    std::string id;
    bool isLoop = false;
    float length = 0.0f;
    std::shared_ptr<LevelTrack> levelTrack;
    std::vector<Node> nodes;
    int startNode = 0, finishNode = 0;
    std::vector<int> checkPoints;
    StartGate start;
    Gate finish;
    std::vector<Sign> signs;
    std::vector<MeshObject> meshes;
    std::vector<Path> paths;
};

}  // namespace Vexor::Drivora2
