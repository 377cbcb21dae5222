#pragma once
// The story races and the lobby views the room's track settings reach. The game installs its
// own; the stand-in knows no chapter, draws nothing and points no tutorial; the lobby's stand-in
// does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"
#include "multiplayer/RoomRecords.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

/// One story race as the room's track settings read it.
struct RoomStoryRace {
    std::string raceName;       // localised name (`TrackModeConfig.RaceName`)
    float lengthMetres = 0.0f;  // track length, m
    bool isLoop = false;        // a looped track (laps can be chosen)
};

/// One story chapter: its number as shown and its races in order.
struct RoomStoryChapter {
    std::int32_t chapterNumber = 0;
    std::vector<RoomStoryRace> races;
};

/// The player's story chapters and the map, icon and tutorial calls of the settings view.
class IRoomStory {
public:
    /// The tutorial of the create-room steps (`CreateRoomMultiplayer`).
    static constexpr int kCreateRoomTutorial = 104;

    virtual ~IRoomStory() = default;
    /// The player's story chapters in order. Stand-in: none.
    virtual std::vector<RoomStoryChapter> Chapters() { return {}; }
    /// The index of the chapter being played. Stand-in: 0.
    virtual int GetCurrentChapterIndex() { return 0; }
    /// Draws a race's track on the map. Stand-in: nothing.
    virtual void ShowTrack(int chapterIndex, int raceIndex) {}
    /// The icon name of a race mode. Stand-in: empty.
    virtual std::string GetRacingTrackModeIcon(RacingTrackMode mode) { return {}; }
    /// The localised name of a chapter. Stand-in: empty.
    virtual std::string ChapterName(int chapterIndex) { return {}; }
    /// Points a tutorial step at an object. Stand-in: nothing.
    virtual void AssignTarget(int tutorial, int step, Engine::GameObject* target) {}

    static void Install(std::shared_ptr<IRoomStory> story) { InstalledSlot<IRoomStory>::Install(std::move(story)); }
    static IRoomStory& Current() { return InstalledSlot<IRoomStory>::Current(); }
};

/// The lobby as the room screen drives it: the header and the room's tutorial.
class IRoomLobby {
public:
    virtual ~IRoomLobby() = default;
    /// Switches the lobby header to play mode (`StatusLobbyGUI.OpenPlayMode`). Stand-in: nothing.
    virtual void OpenPlayMode() {}
    /// Shows or hides the lobby header object. Stand-in: nothing.
    virtual void ShowLobbyHeader(bool show) {}
    /// Shows a tutorial as an extra tutorial (`TutorialController.ShowExtraTutorial`). Stand-in: nothing.
    virtual void ShowExtraTutorial(int tutorial) {}

    static void Install(std::shared_ptr<IRoomLobby> lobby) { InstalledSlot<IRoomLobby>::Install(std::move(lobby)); }
    static IRoomLobby& Current() { return InstalledSlot<IRoomLobby>::Current(); }
};

}  // namespace Vexor::Drivora2
