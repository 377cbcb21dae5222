#pragma once
// The story configuration, the story progress and the tutorial as the race sees them. Until
// the lobby installs its own, the stand-in knows no story race, no walls and no tutorial.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"
#include "engine/math/Vector3.h"

namespace Vexor::Drivora2 {

/// The story configuration of one race (`TrackModeConfig`).
struct TrackModeConfig {
    /// What the race reads of its track data.
    struct TrackModeData {
        /// The race's track mode, as `RacingTrackMode` numbers it (Boss 4).
        std::int32_t Mode = 0;
    };
    TrackModeData TrackData;
    /// Item ids of the boss rewards.
    std::vector<std::int32_t> BossRewards;
    /// The localised name of the race.
    std::string RaceName;
};

/// One free-roam wall: where it stands and its Euler angles (degrees).
struct BlockLinePoint {
    Engine::Vector3 Position;
    Engine::Vector3 Direction;
};

/// A car the story configuration names with its look (`BossCarId` with `BossCarData`,
/// `TutorialCarId` with `TutorialCarData`).
struct StoryCar {
    /// The catalogue id of the car.
    std::int64_t carId = 0;
    /// The look as JSON text; none when the configuration sets no look asset.
    std::optional<std::string> lookText;
};

/// The story configuration and progress.
class IStoryRaces {
public:
    virtual ~IStoryRaces() = default;
    /// The configured race `ChapterConfigs[chapter].TrackModes[track]`, or none. Stand-in: none.
    virtual std::optional<TrackModeConfig> ConfiguredTrackMode(int chapterIndex, int trackIndex) { return std::nullopt; }
    /// The story record of a race (`storyModeData.cds[chapter].trds[track].TrackModeConfig`), or none. Stand-in: none.
    virtual std::optional<TrackModeConfig> StoryRecord(int chapterIndex, int trackIndex) { return std::nullopt; }
    /// The index of the first story chapter not yet completed. Stand-in: 0.
    virtual int GetCurrentChapterIndex() { return 0; }
    /// The free-roam walls of a chapter (`chapterBlockLineDatas[chapter].BlockLines`), or none when
    /// the configuration has no entry for it. Stand-in: none.
    virtual std::optional<std::vector<BlockLinePoint>> ChapterBlockLines(int chapterIndex) { return std::nullopt; }
    /// The boss car of a chapter (`ChapterConfigs[chapter]`), or none. Stand-in: none.
    virtual std::optional<StoryCar> ChapterBossCar(int chapterIndex) { return std::nullopt; }
    /// The first race's tutorial car (`StoryModeConfig.TutorialCarId`, `TutorialCarData`).
    /// Stand-in: none.
    virtual std::optional<StoryCar> TutorialCar() { return std::nullopt; }

    // The progress a race's end and restart apply (the story record `TrackRaceData` and its modes).
    /// The race's play count as the last level start answered it (`TrackRaceData.Count`). Stand-in: 0.
    virtual std::int32_t RaceCount(int chapterIndex, int trackIndex) { return 0; }
    /// Stores the race's play count. Stand-in: nothing.
    virtual void SetRaceCount(int chapterIndex, int trackIndex, std::int32_t count) {}
    /// A story loss: lose rewards and experience, the inventory cart sent (`StoryModeData.LosingTrack`).
    /// Stand-in: nothing.
    virtual void LosingTrack(int chapterIndex, int trackIndex, const std::string& position) {}
    /// A story win at `place` in `time` s: level update, unlocks, rewards, best place, experience,
    /// weekly board, saves (`StoryModeData.WinningTrack`). Stand-in: nothing.
    virtual void WinningTrack(int chapterIndex, int trackIndex, int place, const std::string& position, float time) {}
    /// The race's win or lose experience (`StoryModeData.AddExp`). Stand-in: nothing.
    virtual void AddExp(int chapterIndex, int trackIndex, bool isWin, int place) {}
    /// A won car trial: the trial used up, its first-win rewards claimed, the cart sent
    /// (`WorldmapModeData.WinCarTrialMode`). Stand-in: nothing.
    virtual void WinCarTrialMode() {}

    static void Install(std::shared_ptr<IStoryRaces> races) { InstalledSlot<IStoryRaces>::Install(std::move(races)); }
    static IStoryRaces& Current() { return InstalledSlot<IStoryRaces>::Current(); }
};

/// The tutorial runner (`TutorialController`) as the race asks it.
class IRaceTutorial {
public:
    /// `TutorialKey.TutorialRace`.
    static constexpr int kTutorialRace = 10;

    virtual ~IRaceTutorial() = default;
    /// True when a tutorial is showing and its key is `key`. Stand-in: false.
    virtual bool IsShowingTutorial(int key) { return false; }
    /// True when the first-race tutorial can show in this race (`TurtorialInGame.IsCanShow`).
    /// Stand-in: false.
    virtual bool IsCanShow() { return false; }

    static void Install(std::shared_ptr<IRaceTutorial> tutorial) { InstalledSlot<IRaceTutorial>::Install(std::move(tutorial)); }
    static IRaceTutorial& Current() { return InstalledSlot<IRaceTutorial>::Current(); }
};

}  // namespace Vexor::Drivora2
