#pragma once
// The least room screen and its owner's track settings, until the room screens are built: frames
// that keep a line for each call the room messages make, and the screens the client session
// reaches through the panel and popup layers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/TwynFrame.h"
#include "engine/objects/Objects.h"
#include "multiplayer/RoomScreens.h"
#include "multiplayer/UserTable.h"
#include "multiplayer/ui/ChatBoxes.h"
#include "multiplayer/ui/TrackSettingWaitRoom.h"

namespace Vexor::Drivora2 {

/// The room's counts as the room screen shows them.
struct RoomCounts {
    /// True when the local user owns the room, at least `roomSize` users play and every player but the local one is ready.
    static bool CanOwnerStart(const UserTable& users, std::uint64_t localId, int roomSize);
    /// The ready counter "{ready} / {size}": ready players, plus the owner while he plays.
    static std::string ReadyCounterText(const UserTable& users, int roomSize);
};

/// The room screen: records each call as a line ("AddPlayer 1", "OnHandleChat <line>" ...).
class WaitRoomPanel : public Vexor::Lib::UI::BasePanel {
public:
    std::vector<std::string> calls;

    void AddPlayer(std::uint64_t id, const DataGameNetwork& record);
    void HandleTrackSetting(const TrackDataNetwork& trackData);
    void OnHandleReady(std::uint64_t id, bool ready);
    void OnChangeHost(std::uint64_t id, std::uint64_t idLoseHost, bool fromRefresh);
    void OnChangeHost(std::uint64_t id, bool isHost);
    void OnHandleSpectator(std::uint64_t id, bool isSpectator);
    void OnHandleKickPlayer(std::uint64_t id);
    /// Records the call and drops the user from the client's table.
    void RemovePlayer(std::uint64_t id);
    void OnHandleChangeCar(std::uint64_t id, const DataGameNetwork& record);
    void OnHandleChat(const std::string& text);

    /// The screen's track settings view, when its layout has one.
    TrackSettingWaitRoom* TrackSettings();
    /// The screen's chat box, when its layout has one.
    RoomChatGUI* Chat();

    /// Registers the template "WaitRoomPanel".
    static void RegisterTemplates();
};

/// The screens of the game for the client session: the room screen on the panel layer, the
/// waiting popup, the notice popup and the game-mode screen's multiplayer tab.
class GameRoomScreens final : public IRoomScreens {
public:
    bool IsWaitRoomActive() override;
    void ShowWaitRoom() override;
    void AddPlayer(std::uint64_t id, const DataGameNetwork& record) override;
    void HandleTrackSetting(const TrackDataNetwork& trackData) override;
    void OnHandleReady(std::uint64_t id, bool ready) override;
    void OnChangeHost(std::uint64_t id, std::uint64_t idLoseHost, bool fromRefresh) override;
    void OnChangeHost(std::uint64_t id, bool isHost) override;
    void OnHandleSpectator(std::uint64_t id, bool isSpectator) override;
    void OnHandleKickPlayer(std::uint64_t id) override;
    void RemovePlayer(std::uint64_t id) override;
    void OnHandleChangeCar(std::uint64_t id, const DataGameNetwork& record) override;
    void OnHandleChat(const std::string& text) override;
    void InitTrackSetting() override;
    void ShowWaitPopup() override;
    void HideWaitPopup() override;
    void OpenMultiplayerTab() override;
    void GoToGarage() override;

private:
    WaitRoomPanel* Panel();
};

}  // namespace Vexor::Drivora2
