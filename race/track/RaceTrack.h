#pragma once
// One route of a track asset: the main route, or a sub-track that leaves and rejoins it.
#include <memory>
#include <string>
#include <vector>

#include "app/common/JsonWrapper.h"
#include "engine/platform/Json.h"
#include "race/track/TrackPoint.h"

namespace Vexor::Utilities::JsonForm {
class ValueReader;
}

namespace Vexor::Drivora2 {

/// A route's points in driving order.
class RaceTrack {
public:
    /// The route's points.
    std::vector<TrackPoint> Points;
    /// Main route only: the points from the last ordinary point on to the finish (and past it).
    std::vector<TrackPoint> FinishPoints;
    /// For a sub-track, the route it belongs to; nothing reads it in a race.
    std::weak_ptr<RaceTrack> Parent;
    /// For a sub-track, the graph node index where it leaves (-1: none).
    int Start = -1;
    /// For a sub-track, the graph node index where it rejoins (-1: none).
    int End = -1;

    /// The track asset's form; missing keys keep their defaults.
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("Points", self.Points, kOptional);
        field("FinishPoints", self.FinishPoints, kOptional);
        field("Start", self.Start, kOptional);
        field("End", self.End, kOptional);
    }
    /// Faults an index below -1.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader) const;

    /// {"Points", "FinishPoints", "Start", "End"}.
    Engine::Json ToJson() const;
    /// Reads the keys above (missing ones keep their defaults); throws std::invalid_argument naming
    /// the JSON path below `where` of a faulty value (see LevelTrack::FromJson; an index below -1).
    static std::shared_ptr<RaceTrack> FromJson(const Engine::Json& j, const std::string& where = "RaceTrack");
};

}  // namespace Vexor::Drivora2
