#pragma once
// Track files: a built track as the game ships it (its baked graph, objects, meshes and paths).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Json.h"
#include "engine/spline/SmoothPath.h"

namespace Engine {
class GameObject;
class Mesh;
}  // namespace Engine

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

private:
    struct Placement {
        std::string name;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };
    struct Trigger {
        Placement placement;
        /// Box centre and size in the trigger object's space (m).
        Engine::Vector3 center, size;
    };
    struct Node {
        std::string name;
        Engine::Vector3 position, direction;
        bool isStart = false, isEnd = false;
        float turn = 0.0f, toFinish = 0.0f;
        std::vector<int> prev, next;
        /// Index into `signs`, -1 without a sign ahead.
        int sign = -1;
        float signDistance = 0.0f;
    };
    struct Sign {
        Placement placement;
        int kind = 0;
    };
    struct MeshObject {
        Placement placement;
        int layer = 0;
        std::shared_ptr<const Engine::Mesh> mesh;
    };
    struct Path {
        Placement placement;
        bool looped = false;
        std::vector<Engine::SmoothPath::Waypoint> waypoints;
    };

    std::string id;
    bool isLoop = false;
    float length = 0.0f;
    std::shared_ptr<LevelTrack> levelTrack;
    std::vector<Node> nodes;
    int startNode = 0, finishNode = 0;
    std::vector<int> checkPoints;
    Placement start, finish;
    std::vector<Placement> spawns;
    Trigger startTrigger, finishTrigger;
    std::vector<Sign> signs;
    std::vector<MeshObject> meshes;
    std::vector<Path> paths;
};

}  // namespace Vexor::Drivora2
