#include "multiplayer/ui/WaitRoomPanel.h"

#include "app/scenes/SceneManager.h"
#include "app/screens/WaitingPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Log.h"
#include "multiplayer/GameNetPortal.h"

namespace Vexor::Drivora2 {
namespace {

std::string IdText(std::uint64_t id) { return std::to_string(id); }
std::string Flag(bool b) { return b ? "true" : "false"; }

}  // namespace

bool RoomCounts::CanOwnerStart(const UserTable& users, std::uint64_t localId, int roomSize) {
    const DataGameNetwork* local = users.Find(localId);
    if (!local || !local->isHost) return false;
    for (const auto& [id, record] : users)
        if (id != localId && !record.isSpectator && !record.isReadyJoinGame) return false;
    return users.Players() >= roomSize;
}

std::string RoomCounts::ReadyCounterText(const UserTable& users, int roomSize) {
    int ready = 0;
    bool ownerWatches = false;
    for (const auto& [id, record] : users) {
        if (record.isReadyJoinGame && !record.isSpectator) ++ready;
        if (record.isHost && record.isSpectator) ownerWatches = true;
    }
    if (!ownerWatches) ++ready;
    return std::to_string(ready) + " / " + std::to_string(roomSize);
}

TrackSettingWaitRoom* WaitRoomPanel::TrackSettings() { return GetGameObject().GetComponentInChildren<TrackSettingWaitRoom>(true); }
RoomChatGUI* WaitRoomPanel::Chat() { return GetGameObject().GetComponentInChildren<RoomChatGUI>(true); }

void WaitRoomPanel::AddPlayer(std::uint64_t id, const DataGameNetwork&) { calls.push_back("AddPlayer " + IdText(id)); }
void WaitRoomPanel::HandleTrackSetting(const TrackDataNetwork& trackData) {
    calls.push_back("HandleTrackSetting " + trackData.toJson());
    if (TrackSettingWaitRoom* settings = TrackSettings()) settings->HandleNetworkTrackSetting(trackData);
}
void WaitRoomPanel::OnHandleReady(std::uint64_t id, bool ready) { calls.push_back("OnHandleReady " + IdText(id) + " " + Flag(ready)); }
void WaitRoomPanel::OnChangeHost(std::uint64_t id, std::uint64_t idLoseHost, bool fromRefresh) {
    calls.push_back("OnChangeHost " + IdText(id) + " " + IdText(idLoseHost) + " " + Flag(fromRefresh));
}
void WaitRoomPanel::OnChangeHost(std::uint64_t id, bool isHost) { calls.push_back("OnChangeHost " + IdText(id) + " " + Flag(isHost)); }
void WaitRoomPanel::OnHandleSpectator(std::uint64_t id, bool isSpectator) {
    calls.push_back("OnHandleSpectator " + IdText(id) + " " + Flag(isSpectator));
}
void WaitRoomPanel::OnHandleKickPlayer(std::uint64_t id) { calls.push_back("OnHandleKickPlayer " + IdText(id)); }
void WaitRoomPanel::RemovePlayer(std::uint64_t id) {
    calls.push_back("RemovePlayer " + IdText(id));
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->dicUserClient.Remove(id);
}
void WaitRoomPanel::OnHandleChangeCar(std::uint64_t id, const DataGameNetwork&) { calls.push_back("OnHandleChangeCar " + IdText(id)); }
void WaitRoomPanel::OnHandleChat(const std::string& text) {
    calls.push_back("OnHandleChat " + text);
    if (RoomChatGUI* chat = Chat()) chat->OnRoomChat(text);
}

void WaitRoomPanel::RegisterTemplates() {
    Engine::Templates::Register("WaitRoomPanel", [](Engine::GameObject& root) {
        root.AddComponent<WaitRoomPanel>();
        TrackSettingWaitRoom::Build(root);
        GlobalChatGUI::Build<RoomChatGUI>(root);
    });
}

WaitRoomPanel* GameRoomScreens::Panel() {
    PanelHUD* panels = PanelHUD::HasInstance() ? PanelHUD::Instance() : nullptr;
    return panels ? panels->GetFrameOnTop<WaitRoomPanel>() : nullptr;
}

bool GameRoomScreens::IsWaitRoomActive() { return Panel() != nullptr; }

void GameRoomScreens::ShowWaitRoom() {
    PanelHUD* panels = PanelHUD::HasInstance() ? PanelHUD::Instance() : nullptr;
    if (!panels) {
        IRoomScreens::ShowWaitRoom();
        return;
    }
    panels->HideAll();
    panels->Show<WaitRoomPanel>();
}

void GameRoomScreens::AddPlayer(std::uint64_t id, const DataGameNetwork& record) {
    if (WaitRoomPanel* panel = Panel()) panel->AddPlayer(id, record);
}
void GameRoomScreens::HandleTrackSetting(const TrackDataNetwork& trackData) {
    if (WaitRoomPanel* panel = Panel()) panel->HandleTrackSetting(trackData);
}
void GameRoomScreens::OnHandleReady(std::uint64_t id, bool ready) {
    if (WaitRoomPanel* panel = Panel()) panel->OnHandleReady(id, ready);
}
void GameRoomScreens::OnChangeHost(std::uint64_t id, std::uint64_t idLoseHost, bool fromRefresh) {
    if (WaitRoomPanel* panel = Panel()) panel->OnChangeHost(id, idLoseHost, fromRefresh);
}
void GameRoomScreens::OnChangeHost(std::uint64_t id, bool isHost) {
    if (WaitRoomPanel* panel = Panel()) panel->OnChangeHost(id, isHost);
}
void GameRoomScreens::OnHandleSpectator(std::uint64_t id, bool isSpectator) {
    if (WaitRoomPanel* panel = Panel()) panel->OnHandleSpectator(id, isSpectator);
}
void GameRoomScreens::OnHandleKickPlayer(std::uint64_t id) {
    if (WaitRoomPanel* panel = Panel()) panel->OnHandleKickPlayer(id);
}
void GameRoomScreens::RemovePlayer(std::uint64_t id) {
    if (WaitRoomPanel* panel = Panel()) panel->RemovePlayer(id);
}
void GameRoomScreens::OnHandleChangeCar(std::uint64_t id, const DataGameNetwork& record) {
    if (WaitRoomPanel* panel = Panel()) panel->OnHandleChangeCar(id, record);
}
void GameRoomScreens::OnHandleChat(const std::string& text) {
    if (WaitRoomPanel* panel = Panel()) panel->OnHandleChat(text);
}
void GameRoomScreens::InitTrackSetting() {
    if (WaitRoomPanel* panel = Panel())
        if (auto* settings = panel->TrackSettings()) settings->Init();
}

void GameRoomScreens::ShowWaitPopup() {
    if (PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr) popups->Show<WaitingPopup>();
}
void GameRoomScreens::HideWaitPopup() {
    if (PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr) popups->Hide<WaitingPopup>();
}

void GameRoomScreens::OpenMultiplayerTab() {
    if (PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr) popups->HideAll();
    if (PanelHUD* panels = PanelHUD::HasInstance() ? PanelHUD::Instance() : nullptr) panels->HideAll();
    // The game-mode screen comes with the lobby; until then the tab is only logged.
    Engine::Log::Info("[GameRoomScreens] Game modes: multiplayer tab");
}

void GameRoomScreens::GoToGarage() {
    Vexor::Drivora::SceneManager* scenes = Vexor::Drivora::SceneManager::Instance();
    if (!scenes) {
        OpenMultiplayerTab();
        return;
    }
    scenes->LoadScene(
        "Garage", true, [this] { OpenMultiplayerTab(); }, {}, true);
}

}  // namespace Vexor::Drivora2
