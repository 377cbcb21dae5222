#pragma once
// The lobby's tutorial runner and story configuration as the login screen's entry into the game
// asks them. Until the lobby installs its own, the stand-in plays the tutorial race until the
// tutorial record holds it, starts no tutorial screen and knows no story race.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The tutorial runner and the story configuration at the entry into the game.
class ILobbyEntry {
public:
    /// `TutorialKey.TutorialRace`.
    static constexpr std::int32_t kTutorialRace = 10;
    /// The tutorial car of the stand-in: the catalogue's starter car.
    static constexpr std::int64_t kStarterCarId = 1;

    virtual ~ILobbyEntry() = default;
    /// Whether the tutorial `key` could start now. Stand-in: for the tutorial race, true while the
    /// account's tutorial record has not completed it; false for any other key.
    virtual bool CanShowTutorial(std::int32_t key);
    /// Starts the tutorial `key`, then onCompleted or onFailed. Stand-in: onCompleted at once.
    virtual void ShowTutorial(std::int32_t key, std::function<void()> onCompleted, std::function<void()> onFailed) {
        if (onCompleted) onCompleted();
    }
    /// The car of the tutorial race (`StoryModeConfig.TutorialCarId`). Stand-in: kStarterCarId.
    virtual std::int64_t TutorialCarId() { return kStarterCarId; }
    /// Makes the story race of the story progress the race about to run
    /// (`TrackModeConfig.ApplyConfigData`). Stand-in: nothing.
    virtual void ApplyStoryRace(std::int32_t chapterIndex, std::int32_t raceIndex) {}
    /// The entry ended: the scene `sceneName` has loaded. Stand-in: nothing.
    virtual void SceneEntered(const std::string& sceneName) {}

    /// Installs the lobby's entry (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ILobbyEntry> entry) { InstalledSlot<ILobbyEntry>::Install(std::move(entry)); }
    /// The installed entry, else the stand-in.
    static ILobbyEntry& Current() { return InstalledSlot<ILobbyEntry>::Current(); }
};

}  // namespace Vexor::Drivora2
