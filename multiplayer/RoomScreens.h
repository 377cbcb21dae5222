#pragma once
// What the session's client handlers ask of the screens: the room screen, its track settings,
// the waiting popup, notices and the way back to the game-mode screen. The game installs the
// screens' own; the stand-in logs each call (a notice goes to the connection's notice popup) and
// reports no active room screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"
#include "multiplayer/RoomRecords.h"

namespace Vexor::Drivora2 {

/// The screens a client's room messages reach.
class IRoomScreens {
public:
    virtual ~IRoomScreens() = default;
    /// True while the room screen is the active panel. Stand-in: false.
    virtual bool IsWaitRoomActive() { return false; }
    /// Hides every panel and shows the room screen. Stand-in: logs.
    virtual void ShowWaitRoom();
    virtual void AddPlayer(std::uint64_t id, const DataGameNetwork& record);
    virtual void HandleTrackSetting(const TrackDataNetwork& trackData);
    virtual void OnHandleReady(std::uint64_t id, bool ready);
    /// Ownership moved to `id` from `idLoseHost`.
    virtual void OnChangeHost(std::uint64_t id, std::uint64_t idLoseHost, bool fromRefresh);
    /// `id` is the owner (a room refresh).
    virtual void OnChangeHost(std::uint64_t id, bool isHost);
    virtual void OnHandleSpectator(std::uint64_t id, bool isSpectator);
    virtual void OnHandleKickPlayer(std::uint64_t id);
    virtual void RemovePlayer(std::uint64_t id);
    virtual void OnHandleChangeCar(std::uint64_t id, const DataGameNetwork& record);
    virtual void OnHandleChat(const std::string& text);
    /// The owner's track settings pick their defaults and send them. Stand-in: logs.
    virtual void InitTrackSetting();
    virtual void ShowWaitPopup();
    virtual void HideWaitPopup();
    /// The notice popup with the texts of two string keys; `onConfirm` runs on its confirm.
    /// Stand-in: the backend connection's notice popup.
    virtual void ShowNotice(const std::string& textKey, const std::string& confirmKey, std::function<void()> onConfirm);
    /// True when the selected car is broken. Stand-in: false.
    virtual bool IsSelectedCarBroken() { return false; }
    /// Hides every popup and panel and opens the game-mode screen on its multiplayer tab.
    virtual void OpenMultiplayerTab();
    /// Loads the "Garage" scene, then opens the multiplayer tab.
    virtual void GoToGarage();

    static void Install(std::shared_ptr<IRoomScreens> screens) { InstalledSlot<IRoomScreens>::Install(std::move(screens)); }
    static IRoomScreens& Current() { return InstalledSlot<IRoomScreens>::Current(); }
};

}  // namespace Vexor::Drivora2
