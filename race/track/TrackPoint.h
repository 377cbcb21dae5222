#pragma once
// One point of a track polyline.
#include <string>

#include "app/common/JsonWrapper.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// A point of a route as the track asset stores it.
struct TrackPoint {
    /// Position (m, world).
    Engine::Vector3 Position;
    /// Driving direction.
    Engine::Vector3 Direction;
    /// The road's up direction.
    Engine::Vector3 Up;

    /// The track asset's form; a missing member is a zero vector.
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("Position", self.Position, kOptional);
        field("Direction", self.Direction, kOptional);
        field("Up", self.Up, kOptional);
    }
};

/// JSON of a vector as the track asset writes it: {"x", "y", "z"}.
Engine::Json VectorToJson(const Engine::Vector3& v);
/// Reads {"x", "y", "z"} (missing members are 0); throws std::invalid_argument naming `where` when
/// it is no object or a member is not a number finite as a float.
Engine::Vector3 VectorFromJson(const Engine::Json& j, const std::string& where = "vector");
/// {"Position", "Direction", "Up"}.
Engine::Json TrackPointToJson(const TrackPoint& p);
/// Reads {"Position", "Direction", "Up"} (missing members are zero vectors); faults as VectorFromJson.
TrackPoint TrackPointFromJson(const Engine::Json& j, const std::string& where = "TrackPoint");

}  // namespace Vexor::Drivora2
