#pragma once
// The lobby, garage and race start-up as the championship screen reaches them. The game
// installs its own; the stand-in logs notices, lists nothing, starts at once from the garage
// and loads no race.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/facades/WSLeaderBoard.h"
#include "core/base/InstalledSlot.h"
#include "engine/platform/Log.h"
#include "items/CarEnums.h"

namespace Vexor::Drivora2 {

/// The championship screen's neighbours above the multiplayer folder.
class IChampionshipLobby {
public:
    using Action = std::function<void()>;

    virtual ~IChampionshipLobby() = default;
    /// Shows or hides the main lobby's race button (`MainLobbyPanel.showBtnRace`). Stand-in: nothing.
    virtual void ShowBtnRace(bool shown) {}
    /// Fills the leaderboard list with one row per entry (`LeaderBoardItemCollector`). Stand-in: nothing.
    virtual void ShowLeaderBoard(const std::vector<LeaderBoardItem>& rows) {}
    /// The localised name of a story chapter. Stand-in: empty.
    virtual std::string ChapterName(int chapterIndex) { return {}; }
    /// A notice of a text already localised with the confirm label's key; onConfirm runs when it
    /// is confirmed. Stand-in: the notice logged as a warning, never confirmed.
    virtual void ShowNotice(const std::string& text, const std::string& confirmKey, Action onConfirm) {
        Engine::Log::Warning("[Championship] {0} [{1}]", text, confirmKey);
    }
    /// Hides every panel and opens the garage in championship mode with the allowed classes,
    /// which calls start once a car is chosen; the floor reflection shows unless the room screen
    /// is open (`GaragePanel.LoadChampion`). Stand-in: start with the selected car.
    virtual void LoadChampion(const std::vector<Vexor::Drivora::ETier>& classes, Action start) {
        if (start) start();
    }
    /// Applies a story race's configuration with its track in the Normal mode
    /// (`TrackModeConfig.ApplyConfigData`). Stand-in: nothing.
    virtual void ApplyRaceConfig(int chapterIndex, int raceIndex) {}
    /// Downloads and loads the race's scenes, then onLoaded (`SceneManager.DownloadThenLoadStoryMode`).
    /// Stand-in: nothing loads.
    virtual void LoadRace(int chapterIndex, int raceIndex, Action onLoaded) {}
    /// The race's analytics events (level start, multiplayer start, race start) and the intro
    /// music. Stand-in: nothing.
    virtual void RaceLoaded(int chapterIndex, int raceIndex) {}

    static void Install(std::shared_ptr<IChampionshipLobby> lobby) { InstalledSlot<IChampionshipLobby>::Install(std::move(lobby)); }
    static IChampionshipLobby& Current() { return InstalledSlot<IChampionshipLobby>::Current(); }
};

}  // namespace Vexor::Drivora2
