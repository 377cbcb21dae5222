#pragma once
// The race mode of a track.
#include <array>

#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

/// The mode of a race on a track; `Boss` marks a track with a boss car.
enum class RacingTrackMode { Normal = 0, Checkpoint = 1, Knockout = 2, WinEnemy = 3, Boss = 4 };

template <>
struct EnumValues<RacingTrackMode> {
    static constexpr std::array values = {RacingTrackMode::Normal, RacingTrackMode::Checkpoint, RacingTrackMode::Knockout,
                                          RacingTrackMode::WinEnemy, RacingTrackMode::Boss};
};

}  // namespace Vexor::Drivora2
