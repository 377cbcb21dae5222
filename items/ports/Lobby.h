#pragma once
// The lobby as the reward screens drive it. Until the lobby installs its own, the stand-in
// shows nothing and finds nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"
#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

/// The lobby's background panel and header.
class ILobbyScreens {
public:
    virtual ~ILobbyScreens() = default;
    /// Shows the lobby background panel with that picture. Stand-in: nothing.
    virtual void ShowLobbyBackground(const std::string& sprite) {}
    /// Hides the lobby background panel. Stand-in: nothing.
    virtual void HideLobbyBackground() {}
    /// Shows the header layer again. Stand-in: nothing.
    virtual void ShowHeader() {}
    /// Refreshes the header's selected-car tier, name, stars and picture. Stand-in: nothing.
    virtual void UpdateCarInfo() {}
    /// The home button of the header's lobby status bar, or nullptr. Stand-in: nullptr.
    virtual Engine::GameObject* HomeButton() { return nullptr; }

    // The way back from a race to the screen of the mode that was played.
    /// Shows the game-mode panel with the current panel hidden, then onShown once it is shown.
    /// Stand-in: nothing.
    virtual void ShowGameModePanel(std::function<void()> onShown) {}
    /// Selects the game-mode panel's story, world-map or multiplayer tab. Stand-ins: nothing.
    virtual void ShowStoryTab() {}
    virtual void ShowWorldmapTab() {}
    virtual void ShowMultiplayerTab() {}
    /// True while an offer popup is open. Stand-in: false.
    virtual bool IsOfferPopupOpen() { return false; }
    /// Hides the offer popup. Stand-in: nothing.
    virtual void HideOfferPopup() {}
    /// Clears `MainLobbyPanel.firstTimeOpenOffer`. Stand-in: nothing.
    virtual void ClearFirstTimeOpenOffer() {}
    /// Hides the daily-reward popup. Stand-in: nothing.
    virtual void HideDailyRewardPopup() {}
    /// Shows the championship panel filled for a 0-based chapter (`ChampionshipPanel.ShowUI`).
    /// Stand-in: nothing.
    virtual void ShowChampionshipPanel(int chapterIndex) {}

    /// Installs the lobby (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ILobbyScreens> lobby) { InstalledSlot<ILobbyScreens>::Install(std::move(lobby)); }
    /// The installed lobby, else the stand-in.
    static ILobbyScreens& Current() { return InstalledSlot<ILobbyScreens>::Current(); }
};

}  // namespace Vexor::Drivora2
