#pragma once
// Road networks described in files: the authoring objects of one track's roads and routes.
#include <optional>
#include <string>
#include <vector>

#include "app/common/JsonWrapper.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Json.h"
#include "tools/RacingTrack.h"
#include "tools/RoadMeshGenerate.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Utilities::JsonForm {
class ValueReader;
}

namespace Vexor::Drivora2 {

/// The records of a network file as read and checked (see RoadNetwork); vectors are lists
/// [x, y, z]. Optional settings absent from the file keep the defaults of what they set.
namespace RoadFile {

/// A control point of a road line; its handles and normal are filled in once its line is read.
struct ControlPoint {
    Engine::Vector3 position;
    std::optional<Engine::Vector3> preceding, following, normal;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kList;
        field("Position", self.position, kList);
        field("Preceding", self.preceding, kList);
        field("Following", self.following, kList);
        field("Normal", self.normal, kList);
    }
    /// Each coordinate within 100 km.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
};

struct Pavement {
    std::optional<float> width, borderHeight;
    static void Fields(auto& self, auto&& field) {
        field("Width", self.width);
        field("BorderHeight", self.borderHeight);
    }
    /// Each width within 100 km.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
};

struct Segment {
    RoadSegmentGenerate settings;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("End", self.settings.End, kOptional);
        field("PolyLength", self.settings.PolyLength, kOptional);
        field("RoadWidth", self.settings.RoadWidth, kOptional);
        field("RoadSideWidth", self.settings.RoadSideWidth, kOptional);
        field("UVLength", self.settings.UVLength, kOptional);
    }
    /// Each length within 100 km.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
};

struct Line {
    std::string name;
    std::vector<ControlPoint> points;
    std::optional<int> smooth;
    std::vector<Segment> segments;
    std::optional<Pavement> pavement;
    static void Fields(auto& self, auto&& field) {
        field("Name", self.name);
        field("Points", self.points);
        field("Smooth", self.smooth);
        field("Segments", self.segments);
        field("Pavement", self.pavement);
    }
    /// Fills in the handles and normals; two or more points, a control polygon of at most 50 km,
    /// a Smooth within 1..100000.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader);
};

struct Arm {
    std::string line1, line2;
    bool isLine1Start = false, isLine2Start = false;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("Line1", self.line1);
        field("IsLine1Start", self.isLine1Start, kOptional);
        field("Line2", self.line2);
        field("IsLine2Start", self.isLine2Start, kOptional);
    }
};

struct Junction {
    std::string name;
    Engine::Vector3 position;
    bool flip = false;
    std::vector<Arm> arms;
    std::optional<Pavement> pavement;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kList;
        using Vexor::Utilities::JsonForm::kOptional;
        field("Name", self.name);
        field("Position", self.position, kList);
        field("Arms", self.arms);
        field("Flip", self.flip, kOptional);
        field("Pavement", self.pavement);
    }
    /// Its position within 100 km.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
};

/// A route entry: a road line or a junction, with the entry's settings.
struct RouteEntry {
    std::optional<std::string> line, cross;
    RoadNode settings;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("Line", self.line);
        field("Cross", self.cross);
        field("Inverse", self.settings.Inverse, kOptional);
        field("AIFinishRoad", self.settings.AIFinishRoad, kOptional);
        field("CollisionExpand", self.settings.CollisionExpand, kOptional);
        field("TurnInverse", self.settings.TurnInverse, kOptional);
        field("OverrideCollisionHeight", self.settings.OverrideCollisionHeight, kOptional);
        field("CollisionHeight", self.settings.CollisionHeight, kOptional);
    }
    /// A line or a junction; distances within 100 km.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
};

/// The builder's settings.
struct Track {
    std::vector<RouteEntry> nodes, subNodes1, subNodes2, subNodes3;
    std::optional<RacingTrackMode> mode;
    std::optional<bool> loop, isRain, isSnow;
    std::optional<int> loopCount;
    std::optional<float> collisionExpand, start, end, finishAI;
    std::optional<std::vector<int>> chaptersAddtive;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("Nodes", self.nodes, kOptional);
        field("SubNodes1", self.subNodes1, kOptional);
        field("SubNodes2", self.subNodes2, kOptional);
        field("SubNodes3", self.subNodes3, kOptional);
        field("Mode", self.mode);
        field("Loop", self.loop);
        field("LoopCount", self.loopCount);
        field("IsRain", self.isRain);
        field("IsSnow", self.isSnow);
        field("CollisionExpand", self.collisionExpand);
        field("ChaptersAddtive", self.chaptersAddtive);
        field("Start", self.start);
        field("End", self.end);
        field("FinishAI", self.finishAI);
    }
    /// Fractions within 0..1, a distance within 100 km.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
};

struct Config {
    std::optional<float> arrowCollisionHeight;
    static void Fields(auto& self, auto&& field) { field("ArrowCollisionHeight", self.arrowCollisionHeight); }
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
};

struct Network {
    std::string id;
    std::vector<Line> lines;
    std::vector<Junction> junctions;
    Track track;
    std::optional<Config> config;
    static void Fields(auto& self, auto&& field) {
        field("ID", self.id);
        field("Lines", self.lines);
        field("Junctions", self.junctions);
        field("Track", self.track);
        field("Config", self.config);
    }
    /// A plain ID; every name once; every line and junction named where it is used; a main route.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
};

/// A turn sign the export places along the main route.
struct PlacedSign {
    /// A SignRoad::RoadSign by its number.
    int kind = 0;
    /// Where along the route (m).
    float at = 0.0f;
    static void Fields(auto& self, auto&& field) {
        field("Sign", self.kind);
        field("At", self.at);
    }
    /// A known sign kind.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;
};

/// What the network says of the built track's start, finish, signs and introduction.
struct Placing {
    std::vector<PlacedSign> signs;
    /// Size of the start and finish trigger volumes (m).
    Engine::Vector3 triggerSize;
    /// Where the start and the finish lie along the route (m; a finish below 0 is the route's end).
    float startAt = 0.0f, finishAt = -1.0f;
    /// Seed of the introduction paths' randomness.
    int introSeed = 0;
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kList;
        using Vexor::Utilities::JsonForm::kOptional;
        field("Signs", self.signs, kOptional);
        field("Trigger", self.triggerSize, kList);
        field("StartAt", self.startAt, kOptional);
        field("FinishAt", self.finishAt, kOptional);
        field("IntroSeed", self.introSeed, kOptional);
    }
};

}  // namespace RoadFile

/// Builds the authoring scene of a track from its network description (JSON):
/// - "Lines": road lines, each {"Name", "Points": [{"Position", "Preceding"?, "Following"?, "Normal"?}],
///   "Smooth"?, "Segments": [{"End", "PolyLength", "RoadWidth", "RoadSideWidth", "UVLength"}],
///   "Pavement"?: {"Width", "BorderHeight"}}; a missing handle points a third of the way to the
///   neighbouring point, a missing normal is world up;
/// - "Junctions": {"Name", "Position", "Flip"?, "Pavement"?: {"Width", "BorderHeight"},
///   "Arms": [{"Line1", "IsLine1Start", "Line2", "IsLine2Start"}]};
/// - "Track": the builder's fields ("Nodes", "SubNodes1".."SubNodes3" as lists of {"Line"} or
///   {"Cross"} entries with the entry fields, "Mode", "Loop", "LoopCount", "IsRain", "IsSnow",
///   "CollisionExpand", "ChaptersAddtive", "Start", "End", "FinishAI");
/// - "Config": {"ArrowCollisionHeight"}.
class RoadNetwork {
public:
    /// The network's objects under a new root "Road Network {ID}" that carries the RacingTrack and
    /// its RacingTrackConfig; throws std::invalid_argument naming the first fault and its JSON path,
    /// before anything is meshed: an ID that is not a plain name (letters, digits, '_' and '-'), a
    /// value of a wrong type, a number not finite as a float, a coordinate, handle or width beyond
    /// 100 km, a line of fewer than two points or whose control polygon exceeds 50 km, a Smooth
    /// outside 1..100000, a fraction outside 0..1, an empty main route.
    static Engine::GameObject& Create(const Engine::Json& network);
};

}  // namespace Vexor::Drivora2
