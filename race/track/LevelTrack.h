#pragma once
// The track asset: routes, mode, laps and weather of one race track.
#include <memory>
#include <string>
#include <vector>

#include "core/base/DataAsset.h"
#include "engine/platform/Json.h"
#include "race/track/RaceTrack.h"
#include "race/track/RacingTrackMode.h"

namespace Vexor::Drivora2 {

/// The authored data of a track; the navigation graph is baked from its points. A configuration
/// asset, as the race parameters hold it.
class LevelTrack : public Vexor::Lib::DataAsset {
public:
    /// The main route (never null).
    std::shared_ptr<RaceTrack> MainTrack = std::make_shared<RaceTrack>();
    /// Alternative routes, each leaving and rejoining the main route.
    std::vector<std::shared_ptr<RaceTrack>> SubTrack;
    /// The authored race mode.
    RacingTrackMode Mode = RacingTrackMode::Normal;
    /// Length of one lap as shown to players (m).
    float Length = 0.0f;
    /// A closed circuit: the graph links the last main-route node back to the first.
    bool IsLoop = false;
    /// Laps of the race.
    int LoopCount = 0;
    /// Weather of a race on this track.
    bool IsRain = false;
    bool IsSnow = false;
    /// Further chapters whose content loads with this track's chapter.
    std::vector<int> AddtiveChapters;

    /// The mode in force for the coming race (set before a race; not saved).
    RacingTrackMode GetMode() const { return curMode; }
    void SetMode(RacingTrackMode mode) { curMode = mode; }

    /// The track asset's form; missing keys keep their defaults.
    static void Fields(auto& self, auto&& field) {
        using Vexor::Utilities::JsonForm::kOptional;
        field("MainTrack", self.MainTrack, kOptional);
        field("SubTrack", self.SubTrack, kOptional);
        field("Mode", self.Mode, kOptional);
        field("Length", self.Length, kOptional);
        field("IsLoop", self.IsLoop, kOptional);
        field("LoopCount", self.LoopCount, kOptional);
        field("IsRain", self.IsRain, kOptional);
        field("IsSnow", self.IsSnow, kOptional);
        field("AddtiveChapters", self.AddtiveChapters, kOptional);
    }
    /// Makes the main route the parent of each sub-track.
    void AfterRead(Vexor::Utilities::JsonForm::ValueReader& reader);

    /// JSON keyed by the field names: "MainTrack", "SubTrack", "Mode", "Length", "IsLoop",
    /// "LoopCount", "IsRain", "IsSnow", "AddtiveChapters".
    Engine::Json ToJson() const;
    /// Reads the keys above (missing ones keep their defaults; each sub-track's Parent is the main
    /// route); throws std::invalid_argument naming the JSON path below `where` of a value of a wrong
    /// type, a number not finite as a float, an integer outside 32 bits or a mode outside the enumeration.
    static std::shared_ptr<LevelTrack> FromJson(const Engine::Json& j, const std::string& where = "LevelTrack");

private:
    RacingTrackMode curMode = RacingTrackMode::Normal;
};

}  // namespace Vexor::Drivora2
