/*
 * Gathers what the start and finish reports of a story race need and hands it to the tracking
 * singleton. Both reports look up the story record by chapter and race for its name and track
 * mode; the finish report adds the elapsed time. The tracked story position is kept separately in
 * the local save data.
 */
#include "race_ui/LevelReports.h"

#include <algorithm>
#include <optional>

#include "app/account/LocalDataManager.h"
#include "app/tracking/VexorTracking.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "race/ports/StoryRaces.h"

namespace Vexor::Drivora2 {

namespace {

/// The name of a track mode as the reports give it.
std::string TrackModeName(std::int32_t mode) {
    static const char* const names[] = {"Normal", "Checkpoint", "Knockout", "WinEnemy", "Boss"};
    // The position in the list is the mode's number, so 4 gives "Boss" and 5 gives the text "5". A
    // new name needs the bound raised too.
    return mode >= 0 && mode < 5 ? names[mode] : Engine::ToText(mode);
}

/// The story record of the race, logged when there is none.
std::optional<TrackModeConfig> Record(int chapter, int track) {
    std::optional<TrackModeConfig> record = IStoryRaces::Current().StoryRecord(chapter, track);
    // The report is still sent, with an empty race name and mode 0, "Normal".
    if (!record) Engine::Log::Warning("[LevelReports] no story record for chapter {0}, race {1}", chapter, track);
    return record;
}

}  // namespace

std::string LevelReports::ModePlayName(Vexor::Drivora::EModePlay mode) {
    // Must stay in the order of EModePlay's values, which index it directly.
    static const char* const names[] = {"None", "Story", "FreeRoam", "Multiplay", "CarTrial", "Shadow"};
    const int index = static_cast<int>(mode);
    return index >= 0 && index < 6 ? names[index] : Engine::ToText(index);
}

void LevelReports::ReportLevelFinish(int chapter, int track, const std::string& gameMode, const std::string& result) {
    const std::optional<TrackModeConfig> record = Record(chapter, track);
    const Vexor::Drivora::GameManager* game = Vexor::Drivora::GameManager::Instance();
    const double started = game ? game->startTime : 0.0;
    // startTime must be on the same realtime clock. The fraction is cut: a start at 12.3 and a
    // finish at 95.8 give 83 seconds. A start later than now gives 0.
    const int seconds = static_cast<int>(std::max(0.0, Engine::Time::RealtimeSinceStartup() - started));
    VexorTracking::Instance().LogAppMetricaLevelFinish(chapter, track, record ? record->RaceName : "",
                                                       IStoryRaces::Current().RaceCount(chapter, track),
                                                       TrackModeName(record ? record->TrackData.Mode : 0), gameMode, result, seconds);
}

// The race count comes from the caller here, while the finish report asks IStoryRaces for it.
void LevelReports::ReportLevelStart(int chapter, int track, int count, const std::string& gameMode) {
    const std::optional<TrackModeConfig> record = Record(chapter, track);
    VexorTracking::Instance().LogAppMetricaLevelStart(chapter, track, record ? record->RaceName : "", count,
                                                      TrackModeName(record ? record->TrackData.Mode : 0), gameMode);
}

void LevelReports::SetTrackedStory(int chapter, int track) {
    TrackingSaveData& tracking = LocalDataManager::Instance().trackingSaveData;
    tracking.sci = chapter;
    tracking.sti = track;
    // Saved once both numbers are set, so the stored chapter and race belong together.
    tracking.Save();
}

}  // namespace Vexor::Drivora2
