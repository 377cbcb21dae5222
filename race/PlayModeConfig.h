#pragma once
// The icon of a race mode, as the story configuration's table gives it.
#include <string>

#include "core/base/DataAsset.h"
#include "race/track/RacingTrackMode.h"

namespace Vexor::Drivora2 {

/// One row of the race-mode icon table.
class PlayModeConfig : public Vexor::Lib::DataAsset {
public:
    Vexor::Drivora2::RacingTrackMode RacingTrackMode = Vexor::Drivora2::RacingTrackMode::Normal;
    /// Picture name of the mode's icon.
    std::string Icon;

    /// JSON: {"RacingTrackMode", "Icon"}.
    static void Fields(auto& self, auto&& field) {
        field("RacingTrackMode", self.RacingTrackMode);
        field("Icon", self.Icon);
    }
};

}  // namespace Vexor::Drivora2
