#pragma once
// The analytics of a story level's start and finish, shared by the result list and the pause
// screen, and the tracking record's pending story race that pairs them.
#include <string>

#include "app/account/GameManager.h"

namespace Vexor::Drivora2 {

/// The level reports of the race's current chapter and track.
class LevelReports {
public:
    /// The name of a play mode ("Story", "FreeRoam", ...).
    static std::string ModePlayName(Vexor::Drivora::EModePlay mode);
    /// "level_finish" with the story record's race name, play count and track mode, the play mode's
    /// name, `result` and the whole seconds of real time since the race's start time.
    static void ReportLevelFinish(int chapter, int track, const std::string& gameMode, const std::string& result);
    /// "level_start" with the same names and the play count `count`.
    static void ReportLevelStart(int chapter, int track, int count, const std::string& gameMode);
    /// The tracking record's pending story race set to (chapter, track), then saved; -1, -1 clears it.
    static void SetTrackedStory(int chapter, int track);
};

}  // namespace Vexor::Drivora2
