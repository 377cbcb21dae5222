/*
 * Keeps the waiting room on screen in step with the portal's table of clients: players are slots
 * with a car and a character, spread over pages of boxes, and spectators are text labels.
 * GameRoomScreens forwards room events to the panel on top and drops them when there is none. The
 * handlers change slots, labels or buttons, and many end in ReUpdateSlot, which lays out the
 * current page and sets the buttons from the local player's record. A press asks GameNetPortal for
 * the change and locks its button for a few seconds where repeated presses would matter. In a
 * ranked room a countdown takes over the ready button and then changes the scene.
 */
#include "multiplayer/ui/WaitRoomPanel.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "app/scenes/SceneManager.h"
#include "app/screens/LoadingPopup.h"
#include "app/screens/WaitingPopup.h"
#include "app/tracking/VexorTracking.h"
#include "core/text/Localization.h"
#include "core/ui/ScreenLayers.h"
#include "core/ui/Utils.h"
#include "engine/platform/Log.h"
#include "items/CarsSaveData.h"
#include "items/ports/Lobby.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/LocalPlayer.h"
#include "multiplayer/RaceMessages.h"
#include "multiplayer/ui/RoomGarage.h"
#include "multiplayer/ui/RoomStory.h"
#include "race/car/CarModelDefine.h"

namespace Vexor::Drivora2 {
namespace {

std::string IdText(std::uint64_t id) { return std::to_string(id); }
std::string Flag(bool b) { return b ? "true" : "false"; }
/// The label of a button: its first text below it.
Engine::Text* LabelOf(Engine::Button* button) {
    return button ? button->GetGameObject().GetComponentInChildren<Engine::Text>(true) : nullptr;
}
/// True when the object or one above it is being destroyed.
bool Leaving(const Engine::GameObject& object) {
    // The parents count too: a car model under a slot that is being destroyed may not be marked
    // itself yet, but it goes with the slot.
    for (const Engine::GameObject* o = &object; o; o = o->Parent())
        if (o->IsDestroying()) return true;
    return false;
}
void SetText(Engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// Decides whether the local client may start the race: it must be the host, nobody else who plays
// may be unready, and the room must be full.
bool RoomCounts::CanOwnerStart(const UserTable& users, std::uint64_t localId, int roomSize) {
    const DataGameNetwork* local = users.Find(localId);
    // A room has two places at least: a smaller size is the one of settings not yet received.
    if (!local || !local->isHost || roomSize < 2) return false;
    // The owner's own ready flag is not asked for, and spectators do not hold up the start.
    for (const auto& [id, record] : users)
        if (id != localId && !record.isSpectator && !record.isReadyJoinGame) return false;
    // Being ready is not enough while places are free: a count of 3 in a room of 4 gives false.
    return users.Players() >= roomSize;
}

std::string RoomCounts::ReadyCounterText(const UserTable& users, int roomSize) {
    int ready = 0;
    bool ownerWatches = false;
    for (const auto& [id, record] : users) {
        if (record.isReadyJoinGame && !record.isSpectator) ++ready;
        if (record.isHost && record.isSpectator) ownerWatches = true;
    }
    // An owner who plays counts as ready without pressing anything. With such an owner, whose flag
    // is unset, and one ready player out of two others, ready goes from 1 to 2 and a room of 4
    // shows "2 / 4". An owner who watches adds nothing.
    if (!ownerWatches) ++ready;
    return std::to_string(ready) + " / " + std::to_string(roomSize);
}

// Uses the assigned view or else searches the children; the result can still be null, so callers
// test it.
TrackSettingWaitRoom* WaitRoomPanel::TrackSettings() {
    if (trackData) return trackData.Get();
    return GetGameObject().GetComponentInChildren<TrackSettingWaitRoom>(true);
}
RoomChatGUI* WaitRoomPanel::Chat() {
    if (chatGUI) return chatGUI.Get();
    return GetGameObject().GetComponentInChildren<RoomChatGUI>(true);
}

void WaitRoomPanel::Note(std::string line) {
    // The oldest half is dropped in one go, which keeps the list bounded without shifting it on
    // every new line once it is full.
    if (calls.size() >= kKeptCalls) calls.erase(calls.begin(), calls.begin() + kKeptCalls / 2);
    calls.push_back(std::move(line));
}

Engine::Text* WaitRoomPanel::ReadyLabel() {
    // Searched for again while the reference is empty, so a label that was missing or has been
    // destroyed is picked up later.
    if (!readyLabel) readyLabel = LabelOf(buttonReady.Get());
    return readyLabel.Get();
}

Engine::Text* WaitRoomPanel::SwitchLabel() {
    if (!switchLabel) switchLabel = LabelOf(buttonSpectator.Get());
    return switchLabel.Get();
}

// The pointer leads into the portal's table and is null without a portal or a record. Take it anew
// after anything that may change the table or let time pass, as SpectatorLock does each second.
DataGameNetwork* WaitRoomPanel::LocalRecord() {
    GameNetPortal* portal = GameNetPortal::Instance();
    return portal ? portal->dicUserClient.Find(portal->LocalClientId()) : nullptr;
}

// Can return null for an id that is still listed, when its object is already gone; PlaceSlots
// removes such entries.
PlayerWaitRoom* WaitRoomPanel::FindSlot(std::uint64_t id) {
    for (auto& [slotId, slot] : dicPlayer)
        if (slotId == id) return slot.Get();
    return nullptr;
}

Engine::GameObject* WaitRoomPanel::FindSpectatorLabel(std::uint64_t id) {
    for (auto& [labelId, label] : dicSpectator)
        if (labelId == id) return label.Get();
    return nullptr;
}

void WaitRoomPanel::Start() {
    // OnShow calls this at every opening. Without the flag each opening would add another
    // listener, and one press would turn several pages.
    if (bound) return;
    bound = true;
    // The listeners hold a reference that can be tested instead of a bare this, so a press after
    // the panel is gone does nothing.
    Engine::Ref<WaitRoomPanel> self(this);
    if (btnNext)
        btnNext->OnClick().AddListener([self] {
            if (WaitRoomPanel* panel = self.Get()) panel->NavigationPage(true);
        });
    if (btnPrev)
        btnPrev->OnClick().AddListener([self] {
            if (WaitRoomPanel* panel = self.Get()) panel->NavigationPage(false);
        });
    if (buttonTrackSettings)
        buttonTrackSettings->OnClick().AddListener([self] {
            if (WaitRoomPanel* panel = self.Get())
                if (TrackSettingWaitRoom* settings = panel->TrackSettings()) settings->OnShow();
        });
}

void WaitRoomPanel::Update() {
    IRoomGarage& garage = IRoomGarage::Current();
    // Checked every frame, because the garage may finish its model only after the panel has
    // opened, and it would then stand in the room.
    if (garage.IsGarageModelDoneInit() && garage.IsGarageModelShown()) garage.ShowGarageModel(false);
}

void WaitRoomPanel::OnDisable() {
    // Only a ranked room has hidden the lobby header, so only that case brings it back. Clearing
    // the flag also lets the next ordinary room show its settings and spectator buttons.
    if (!rankedRoom) return;
    rankedRoom = false;
    IRoomLobby::Current().ShowLobbyHeader(true);
}

void WaitRoomPanel::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePanel::OnShow(std::move(onCompleted), instant);
    Start();
    IRoomLobby::Current().OpenPlayMode();
    if (buttonReady) {
        // A ranked room strips this button of its listeners, so it is bound at every opening and
        // not in Start; removing first avoids a double request per press.
        buttonReady->OnClick().RemoveAllListeners();
        Engine::Ref<WaitRoomPanel> self(this);
        buttonReady->OnClick().AddListener([self] {
            if (WaitRoomPanel* panel = self.Get()) panel->OnClickReady();
        });
    }
    Engine::Log::Info("Enable WaitRoomPanel");
    if (PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr)
        if (WaitingPopup* waiting = popups->GetActiveFrame<WaitingPopup>()) popups->Hide(waiting);
    // Slots and labels of the last room go before new ones are added.
    ClearRoom();
    if (IRoomScreens::Current().IsSelectedCarBroken()) ShowBrokenCarNotice();
    GameNetPortal* portal = GameNetPortal::Instance();
    if (!portal) return;
    // An ordinary room opens without slots and asks the portal for the room's state; the slots
    // come with later AddPlayer calls. A ranked room takes its players from the table at once.
    if (!portal->isRank) {
        portal->RequestUpdateRoomInfo();
        VexorTracking::Instance().LogEvent("multiplayer_room_start");
        return;
    }
    // A copy: adding never changes the table, but a handler may while the models load.
    const std::vector<std::pair<std::uint64_t, DataGameNetwork>> users(portal->dicUserClient.begin(), portal->dicUserClient.end());
    for (const auto& [id, record] : users) AddPlayer(id, record);
    // AddPlayer may have switched the spectator button on while rankedRoom was still false; this
    // call switches it off again.
    ShowUIForRank();
}

void WaitRoomPanel::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePanel::OnHide(std::move(onCompleted), instant);
    // The routines stop before the rest is torn down. A rank countdown left running would change
    // the scene after the player has left the room.
    readyLock.Stop();
    spectatorLock.Stop();
    rankCountdown.Stop();
    ClearRoom();
    currentPage = 0;
    HiddenAllBoxInfo();
    List_CarModels.clear();
    // Hiding the panel also asks for the network shutdown, so it cannot be hidden just to cover
    // the room for a moment.
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->RequestShutDown();
    Engine::Log::Info("Hide WaitRoom");
    IRoomGarage& garage = IRoomGarage::Current();
    // Undoes what Update does every frame, then gives the model the pose of the selected driver.
    garage.ShowGarageModel(true);
    garage.UpdateGaragePose(ILocalPlayer::Current().SelectedDriver().poseId);
}

void WaitRoomPanel::ClearRoom() {
    for (auto& [id, slot] : dicPlayer)
        if (PlayerWaitRoom* s = slot.Get()) {
            // The load is stopped before its slot is destroyed, so it does not go on to dress a
            // slot that is going away.
            s->CrLoadData.Stop();
            Engine::Destroy(s->GetGameObject());
        }
    for (auto& [id, label] : dicSpectator)
        if (Engine::GameObject* l = label.Get()) Engine::Destroy(*l);
    dicPlayer.clear();
    dicSpectator.clear();
}

void WaitRoomPanel::ShowBrokenCarNotice() {
    Engine::Ref<WaitRoomPanel> self(this);
    // The notice can be closed long after this call, so its handler looks up the portal and the
    // panels again and tests the reference to this panel. The garage is restored even when the
    // panel no longer exists.
    IRoomScreens::Current().ShowNotice("key_broken_popup", "key_116", [self] {
        IRoomGarage& garage = IRoomGarage::Current();
        garage.ShowGarageModel(true);
        if (WaitRoomPanel* panel = self.Get()) panel->ClearRoom();
        garage.UpdateGaragePose(ILocalPlayer::Current().SelectedDriver().poseId);
        if (GameNetPortal* portal = GameNetPortal::Instance()) portal->RequestShutDown();
        if (PanelHUD* panels = PanelHUD::HasInstance() ? PanelHUD::Instance() : nullptr) panels->HideAll();
        garage.OpenGaragePanel();
    });
}

void WaitRoomPanel::AddSpectatorLabel(std::uint64_t id, const DataGameNetwork& record) {
    // A second label for the same id replaces the first.
    RemoveSpectatorLabel(id);
    if (!spectatorTextPrf) return;
    Engine::GameObject& label = Engine::Instantiate(*spectatorTextPrf, spectatorContainer ? spectatorContainer.Get() : &GetGameObject());
    dicSpectator.emplace_back(id, &label);
    label.SetActive(true);
    if (Engine::Text* text = label.GetComponentInChildren<Engine::Text>(true)) text->SetText(record.userName.value_or(""));
}

// Shows a client as a label or as a slot, depending on its record, and replaces a slot that the id
// already has. The result is null for a spectator and when there is no slot template. The user
// table is only read here.
PlayerWaitRoom* WaitRoomPanel::AddPlayer(std::uint64_t id, const DataGameNetwork& record) {
    Note("AddPlayer " + IdText(id));
    Engine::Log::Info("ADD Player: {0}", id);
    if (record.isSpectator) {
        AddSpectatorLabel(id, record);
        UpdateButtonSpectatorState();
        return nullptr;
    }
    RemoveSlot(id);
    PlayerWaitRoom* slot = nullptr;
    if (playerPrf) {
        slot = &Engine::Instantiate(*playerPrf, &GetGameObject());
        slot->GetGameObject().SetActive(true);
        // Parked far out of view until the load ends and ReUpdateSlot moves the slot to its place;
        // otherwise a half-loaded model would show at the template's position.
        slot->GetGameObject().SetLocalPosition({-9999.0f, -9999.0f, -9999.0f});
        slot->playerID = id;
        slot->dataPlayer = record;
        // Listed before the load starts, because ReUpdateSlot, called at its end, places only
        // slots found in dicPlayer.
        dicPlayer.emplace_back(id, slot);
        GameNetPortal* portal = GameNetPortal::Instance();
        // Only the owner's own slot starts the room tutorial. Its target, the settings button, is
        // assigned before the tutorial is shown.
        if (portal && id == portal->LocalClientId() && record.isHost) {
            IRoomStory::Current().AssignTarget(IRoomStory::kCreateRoomTutorial, 0,
                                               buttonTrackSettings ? &buttonTrackSettings->GetGameObject() : nullptr);
            IRoomLobby::Current().ShowExtraTutorial(IRoomStory::kCreateRoomTutorial);
        }
        Engine::Ref<WaitRoomPanel> self(this);
        DisplayPlayer(*slot, record, [self] {
            if (WaitRoomPanel* panel = self.Get()) panel->ReUpdateSlot();
        });
    }
    UpdateButtonSpectatorState();
    return slot;
}

void WaitRoomPanel::RemoveSlot(std::uint64_t id) {
    const auto it = std::find_if(dicPlayer.begin(), dicPlayer.end(), [id](const auto& e) { return e.first == id; });
    if (it == dicPlayer.end()) return;
    if (PlayerWaitRoom* slot = it->second.Get()) {
        Engine::Log::Info("Destroy: " + slot->GetGameObject().Name());
        slot->CrLoadData.Stop();
        // The box is hidden only if it still shows this id. After a page change the same box may
        // belong to another player, who must stay visible.
        if (slot->boxPlayer && slot->boxPlayer->gameNetID == id) slot->boxPlayer->GetGameObject().SetActive(false);
        Engine::Destroy(slot->GetGameObject());
    }
    dicPlayer.erase(it);
}

void WaitRoomPanel::RemoveSpectatorLabel(std::uint64_t id) {
    const auto it = std::find_if(dicSpectator.begin(), dicSpectator.end(), [id](const auto& e) { return e.first == id; });
    if (it == dicSpectator.end()) return;
    if (Engine::GameObject* label = it->second.Get()) Engine::Destroy(*label);
    dicSpectator.erase(it);
}

void WaitRoomPanel::RemovePlayer(std::uint64_t id) {
    Note("RemovePlayer " + IdText(id));
    Engine::Log::Info("RemovePlayer: " + IdText(id));
    RemoveSlot(id);
    RemoveSpectatorLabel(id);
    // The record goes before ReUpdateSlot, since the ready counter and the start rule read the
    // table and would still count the one who left.
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->dicUserClient.Remove(id);
    // Back to the first page, as the last page may have just lost its only slot.
    currentPage = 0;
    ReUpdateSlot();
}

void WaitRoomPanel::HandleTrackSetting(const TrackDataNetwork& data) {
    Note("HandleTrackSetting " + data.toJson());
    if (TrackSettingWaitRoom* settings = TrackSettings()) settings->HandleNetworkTrackSetting(data);
    // The settings carry the room size, which the counter, the spectator button and the start rule
    // all depend on. From 4 to 2 places, for instance, two players may already be enough to start.
    UpdateReadyNumber();
    UpdateButtonSpectatorState();
    CheckStartHost();
}

void WaitRoomPanel::OnHandleReady(std::uint64_t id, bool ready) {
    Note("OnHandleReady " + IdText(id) + " " + Flag(ready));
    if (PlayerWaitRoom* slot = FindSlot(id)) slot->ChangeReady(ready);
    // One player's flag can complete or break the owner's start condition. On other clients the
    // call leaves the button as it is.
    CheckStartHost();
    UpdateReadyNumber();
}

void WaitRoomPanel::OnChangeHost(std::uint64_t id, std::uint64_t idLoseHost, bool fromRefresh) {
    Note("OnChangeHost " + IdText(id) + " " + IdText(idLoseHost) + " " + Flag(fromRefresh));
    // The ids serve only the note. Who owns the room is read from the table, so the table must
    // hold the new owner before this is called.
    ReUpdateSlot();
}

void WaitRoomPanel::OnChangeHost(std::uint64_t id, bool isHost) {
    Note("OnChangeHost " + IdText(id) + " " + Flag(isHost));
    ReUpdateSlot();
}

void WaitRoomPanel::OnHandleSpectator(std::uint64_t id, bool isSpectator) {
    Note("OnHandleSpectator " + IdText(id) + " " + Flag(isSpectator));
    GameNetPortal* portal = GameNetPortal::Instance();
    const DataGameNetwork* record = portal ? portal->dicUserClient.Find(id) : nullptr;
    if (isSpectator) {
        RemoveSlot(id);
        if (portal && id == portal->LocalClientId() && buttonReady) buttonReady->SetInteractable(false);
        if (record) AddSpectatorLabel(id, *record);
        ReUpdateSlot();
    } else {
        // A slot that already exists is kept, so a repeated event does not load the car a second
        // time.
        if (record && !FindSlot(id)) {
            DataGameNetwork player = *record;
            // The table may still call this client a spectator. With the flag left set, AddPlayer
            // would make a label again instead of a slot.
            player.isSpectator = false;
            AddPlayer(id, player);
        }
        RemoveSpectatorLabel(id);
    }
    UpdateReadyNumber();
}

void WaitRoomPanel::OnHandleKickPlayer(std::uint64_t id) {
    Note("OnHandleKickPlayer " + IdText(id));
    GameNetPortal* portal = GameNetPortal::Instance();
    // The kicked client leaves the room's screens for the multiplayer tab; the others only lose
    // that player's slot or label.
    if (portal && id == portal->LocalClientId()) {
        if (PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr) popups->HideAll();
        if (PanelHUD* panels = PanelHUD::HasInstance() ? PanelHUD::Instance() : nullptr) panels->HideAll();
        ILobbyScreens::Current().ShowGameModePanel([] { ILobbyScreens::Current().ShowMultiplayerTab(); });
        // Delayed by half a second, so the notice comes after the popups are closed and the new
        // panel has been asked for.
        Utils::DelayAction([] { IRoomScreens::Current().ShowNotice("key_Kicked", "key_116", {}); }, 0.5f);
    } else {
        RemoveSlot(id);
        RemoveSpectatorLabel(id);
    }
    ReUpdateSlot();
}

void WaitRoomPanel::OnHandleChangeCar(std::uint64_t id, const DataGameNetwork& record) {
    Note("OnHandleChangeCar " + IdText(id));
    PlayerWaitRoom* slot = FindSlot(id);
    // A spectator has no slot, so a change of car has nothing to show.
    if (!slot) return;
    slot->dataPlayer = record;
    ChangeCarModel(*slot, record, {});
}

void WaitRoomPanel::OnHandleChat(const std::string& text) {
    Note("OnHandleChat " + text);
    if (RoomChatGUI* chat = Chat()) chat->OnRoomChat(text);
}

void WaitRoomPanel::HiddenAllBoxInfo() {
    for (auto& box : playersInfo)
        if (box) box->HiddenBox();
}

void WaitRoomPanel::PlaceSlots() {
    // Each box ends shown exactly when a slot of the page binds it; it is switched once.
    std::vector<bool> bound(playersInfo.size(), false);
    // Entries whose object is gone are removed first; the loop below dereferences each one without
    // a test, and a gap would waste a box.
    std::erase_if(dicPlayer, [](const auto& e) { return !e.second; });
    GameNetPortal* portal = GameNetPortal::Instance();
    int index = 0;
    for (auto& [id, ref] : dicPlayer) {
        PlayerWaitRoom& slot = *ref;
        slot.posIndex = index;
        const int page = WaitRoomPages::GetPageNumberByIndex(index);
        // The place within the page: the slot with index kBoxesPerPage is on page 1 and gets
        // kBoxesPerPage - kBoxesPerPage * 1 = 0, the first box again.
        const std::size_t place = static_cast<std::size_t>(index - WaitRoomPages::kBoxesPerPage * page);
        ++index;
        Engine::GameObject& object = slot.GetGameObject();
        // The parent is set first, because the position and scale below are meant relative to it.
        if (place < slotTrs.size() && slotTrs[place]) object.SetParent(slotTrs[place].Get(), true);
        object.SetLocalPosition({0.0f, 0.0f, 0.0f});
        object.SetRotation(Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
        object.SetLocalScale({132.0f, 132.0f, 132.0f});
        const bool onPage = page == currentPage;
        object.SetActive(onPage);
        // Slots of other pages are placed too, but they stay inactive and take no box, so turning
        // a page only has to run this again.
        if (!onPage || place >= playersInfo.size() || !playersInfo[place]) continue;
        const DataGameNetwork* record = portal ? portal->dicUserClient.Find(id) : nullptr;
        // The table's record is preferred as the newest. The slot's own copy stands in when the
        // client is not in the table, and an empty record when there is neither.
        slot.SetBoxPlayerData(*playersInfo[place], id, record ? *record : slot.dataPlayer.value_or(DataGameNetwork{}));
        slot.UpdateUIBoxInfo();
        bound[place] = true;
    }
    for (std::size_t place = 0; place < playersInfo.size(); ++place)
        if (playersInfo[place] && !bound[place]) playersInfo[place]->GetGameObject().SetActive(false);
}

// The one full refresh: slots and boxes, counter, ready button, page buttons, spectator button and
// settings view. It can be called at any time, since it works out the state from dicPlayer and the
// table and not from what changed.
void WaitRoomPanel::ReUpdateSlot() {
    Engine::Log::Write(Engine::LogLevel::Log, "ReUpdateSlot");
    PlaceSlots();
    UpdateReadyNumber();
    HiddenAllBoxInfo();
    TrackSettingWaitRoom* settings = TrackSettings();
    const DataGameNetwork* local = LocalRecord();
    // The ranked countdown owns the ready button until it ends.
    // The ready button is set to its final state at once: the owner's by the start rule, a
    // player's pressable, a spectator's not. The settings view is redrawn below for everyone.
    if (local && !rankCountdown.IsRunning()) {
        if (local->isHost) {
            CheckStartHost();
            SetText(ReadyLabel(), Localization::GetContentOfKey("key_Race"));
        } else {
            if (buttonReady) buttonReady->SetInteractable(!local->isSpectator);
            SetText(ReadyLabel(), Localization::GetContentOfKey(local->isReadyJoinGame ? "key_115" : "key_Ready"));
        }
    }
    // Only the owner may change the track, and in a ranked room nobody may.
    if (local && buttonTrackSettings) buttonTrackSettings->GetGameObject().SetActive(local->isHost && !rankedRoom);
    // The arrows appear only where there is a page to go to; with everyone on page 0, lastPage is
    // 0 and both are hidden.
    const int lastPage = WaitRoomPages::LastPageInUse(static_cast<int>(dicPlayer.size()));
    if (btnNext) btnNext->GetGameObject().SetActive(currentPage < lastPage);
    if (btnPrev) btnPrev->GetGameObject().SetActive(currentPage != 0);
    UpdateButtonSpectatorState();
    if (settings) settings->UpdateUI();
}

// Applies the start rule to the owner's ready button. The result is the button's state afterwards,
// so on a client that is not the owner it says only whether the button can be pressed and nothing
// about the start.
bool WaitRoomPanel::CheckStartHost() {
    GameNetPortal* portal = GameNetPortal::Instance();
    const DataGameNetwork* local = LocalRecord();
    if (portal && local && local->isHost && buttonReady)
        buttonReady->SetInteractable(
            RoomCounts::CanOwnerStart(portal->dicUserClient, portal->LocalClientId(), portal->trackData.totalPlayer));
    return buttonReady && buttonReady->Interactable();
}

void WaitRoomPanel::UpdateReadyNumber() {
    GameNetPortal* portal = GameNetPortal::Instance();
    if (portal && textReadyNumber)
        textReadyNumber->SetText(RoomCounts::ReadyCounterText(portal->dicUserClient, portal->trackData.totalPlayer));
}

void WaitRoomPanel::UpdateButtonSpectatorState() {
    const DataGameNetwork* local = LocalRecord();
    // Until the local client is in the table there is no role to offer, so the button stays as it
    // was.
    if (!local) {
        Engine::Log::Warning("Not Find Local ID");
        return;
    }
    Engine::Button* button = buttonSpectator.Get();
    if (!button) return;
    const bool toPlayer = local->isSpectator;
    // The press's listener is replaced when what a press asks changes.
    if (switchAsksPlayer != toPlayer) {
        switchAsksPlayer = toPlayer;
        button->OnClick().RemoveAllListeners();
        Engine::Ref<WaitRoomPanel> self(this);
        // The argument says whether to become a spectator. For a spectator toPlayer is true, so
        // the press passes false and asks for a player's place.
        button->OnClick().AddListener([self, toPlayer] {
            if (WaitRoomPanel* panel = self.Get()) panel->OnClickChangeSpecator(!toPlayer);
        });
    }
    SetText(SwitchLabel(), Localization::GetContentOfKey(toPlayer ? "key_player" : "key_Spectator"));
    // The switch is offered only while the other side has room: fewer labels than MaxSpectator for
    // a player, fewer slots than the room size for a spectator.
    bool shown = dicSpectator.size() < GameNetPortal::MaxSpectator;
    if (toPlayer) {
        const TrackSettingWaitRoom* settings = TrackSettings();
        const GameNetPortal* portal = GameNetPortal::Instance();
        // The size comes from the settings view if it has data, otherwise from the portal. With
        // neither it is 0, and the button is hidden because no slot count is below 0.
        const int size = settings && settings->trackData ? settings->trackData->totalPlayer : portal ? portal->trackData.totalPlayer : 0;
        shown = static_cast<int>(dicPlayer.size()) < size;
    }
    button->GetGameObject().SetActive(shown && !rankedRoom);
}

void WaitRoomPanel::NavigationPage(bool isNext) {
    const int lastPage = WaitRoomPages::LastPageInUse(static_cast<int>(dicPlayer.size()));
    // Presses at either end leave the page unchanged, so currentPage stays between 0 and the last
    // page in use.
    if (isNext && currentPage < lastPage) ++currentPage;
    if (!isNext && currentPage > 0) --currentPage;
    ReUpdateSlot();
}

void WaitRoomPanel::showGUI(bool b) {
    for (auto& object : GUIList)
        if (object) object->SetActive(b);
}

void WaitRoomPanel::OnClickReady() {
    GameNetPortal* portal = GameNetPortal::Instance();
    const DataGameNetwork* local = LocalRecord();
    // Without a portal or a record the request could not be made, so the button is switched off
    // until a refresh sets it again.
    if (!portal || !local) {
        if (buttonReady) buttonReady->SetInteractable(false);
        return;
    }
    // The owner's press gets no lock, since it is not a flag that could be toggled back and forth.
    if (!local->isHost) {
        readyLock.Stop();
        // The record still holds the flag from before the press, so the choice is the reverse of
        // the one in ReUpdateSlot: a ready player gets "key_Ready", the label of the state now
        // asked for.
        readyLock = StartRoutine(ReadyLock(Localization::GetContentOfKey(local->isReadyJoinGame ? "key_Ready" : "key_115")));
    }
    portal->RequestChangeReady();
}

// Blocks the button for five seconds with the count below the label. The label is taken by value
// because the routine outlives the caller's string.
Engine::Routine WaitRoomPanel::ReadyLock(std::string label) {
    if (buttonReady) buttonReady->SetInteractable(false);
    for (int i = 0; i < 5; ++i) {
        // With 5 - i the count runs from 5 down to 1, one step a second.
        SetText(ReadyLabel(), label + "\n(" + std::to_string(5 - i) + ")");
        co_await Engine::WaitSeconds(1.0f);
    }
    SetText(ReadyLabel(), label);
    if (buttonReady) buttonReady->SetInteractable(true);
}

void WaitRoomPanel::OnClickChangeSpecator(bool isP) {
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->RequestChangeSpectator(isP);
    if (buttonSpectator) buttonSpectator->SetInteractable(false);
    // An earlier lock is stopped first, or two routines would write different numbers to the same
    // label.
    spectatorLock.Stop();
    spectatorLock = StartRoutine(SpectatorLock());
}

Engine::Routine WaitRoomPanel::SpectatorLock() {
    // Asks the table each time instead of once, so the text follows when the role changes during
    // the five seconds.
    auto label = [this]() -> std::string {
        const DataGameNetwork* local = LocalRecord();
        return Localization::GetContentOfKey(local && local->isSpectator ? "key_player" : "key_Spectator");
    };
    if (!LocalRecord()) co_return;
    // Without a label there is no count to show, so the button is released at once instead of
    // staying locked.
    if (!buttonSpectator || !SwitchLabel()) {
        if (buttonSpectator) buttonSpectator->SetInteractable(true);
        co_return;
    }
    for (int i = 0; i < 5; ++i) {
        SetText(SwitchLabel(), label() + " (" + std::to_string(5 - i) + ")");
        co_await Engine::WaitSeconds(1.0f);
    }
    SetText(SwitchLabel(), label());
    if (buttonSpectator) buttonSpectator->SetInteractable(true);
}

void WaitRoomPanel::OnClickKickPlayer(std::uint64_t id) {
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->RequestKickPlayer(id);
}

// Turns the room into its ranked form: the listed objects and the lobby header are hidden and the
// countdown starts. rankedRoom then keeps later refreshes from showing the settings and spectator
// buttons again.
void WaitRoomPanel::ShowUIForRank() {
    for (auto& object : lstHide)
        if (object) object->SetActive(false);
    IRoomLobby::Current().ShowLobbyHeader(false);
    rankedRoom = true;
    rankCountdown.Stop();
    rankCountdown = StartRoutine(RankCountdown());
    // The button now only displays the countdown, so a press must do nothing. OnShow binds it
    // again.
    if (buttonReady) buttonReady->OnClick().RemoveAllListeners();
}

Engine::Routine WaitRoomPanel::RankCountdown() {
    if (PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr) popups->HideAll();
    // Writes 5 to 1 on the ready button. While this runs, ReUpdateSlot leaves the button alone,
    // otherwise a player event would overwrite the number.
    for (int left = 5; left >= 1; --left) {
        SetText(ReadyLabel(), std::to_string(left));
        co_await Engine::WaitSeconds(1.0f);
    }
    if (PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr) popups->Show<LoadingPopup>();
    // The scene message is built and handled on this client, so the change does not wait for one
    // from the network. If the portal has gone during the count, nothing is changed.
    if (GameNetPortal* portal = GameNetPortal::Instance()) {
        auto changeScene = TQNetwork::NWObject::NewInstance();
        changeScene->PutInt("scene", 1);
        NC_ChangeScene::HandleClientChangeScene(*portal, changeScene);
    }
}

std::vector<SlotCarModel> WaitRoomPanel::LivingCarModels() const {
    std::vector<SlotCarModel> models;
    // Models that are gone or on their way out are left out, so that they do not count when a
    // number is chosen for a new one.
    for (const auto& ref : List_CarModels)
        if (const CarModelDefine* define = ref.Get(); define && !Leaving(define->GetGameObject()))
            models.push_back({define->carID, define->instanceID, true});
    return models;
}

// Registers a freshly spawned car: it gets a number among the living models of the room, is added
// to their list and is then painted with the player's look.
void WaitRoomPanel::OnCarSpawned(PlayerWaitRoom& slot, Engine::GameObject& model, const UserCarCustomize& look, bool showHolder) {
    // An exception here would escape into the garage's spawn callback. It is logged instead, and
    // the slot keeps whatever was done up to then.
    try {
        slot.currModel = &model;
        CarModelDefine* define = model.GetComponent<CarModelDefine>();
        if (!define) throw std::runtime_error("the car model has no CarModelDefine");
        // Chosen before the new model joins List_CarModels, so the model does not count itself.
        const int number = NextCarInstanceID(LivingCarModels(), define->carID);
        define->SetInstanceID(number);
        std::erase_if(List_CarModels, [](const auto& ref) { return !ref; });
        List_CarModels.emplace_back(define);
        model.SetName(model.Name() + std::to_string(number));
        // The first load has hidden the holder and shows it here, once there is a car in it. A
        // change of car never hid it and passes false.
        if (showHolder && slot.CarModel) slot.CarModel->SetActive(true);
        // Comes last because the look is applied under the number chosen above.
        slot.ApplyCarCustomizeData(*define, look, number);
    } catch (const std::exception& e) {
        Engine::Log::Error("Error OnSuccess ChangeCar: {0}", e.what());
    }
}

void WaitRoomPanel::DisplayPlayer(PlayerWaitRoom& script, const DataGameNetwork& data, std::function<void()> OnSuccess) {
    // A slot has one load at a time; a late routine for older data could otherwise finish over the
    // newer one.
    script.CrLoadData.Stop();
    script.CrLoadData = StartRoutine(IELoadPlayer(Engine::Ref<PlayerWaitRoom>(&script), data, std::move(OnSuccess)));
}

// Starts the car of a slot and returns the state shared by the garage's callback and the waiting
// routine. It is shared because the callback can still come after the routine was stopped.
std::shared_ptr<WaitRoomPanel::SlotLoad> WaitRoomPanel::StartCarLoad(const Engine::Ref<PlayerWaitRoom>& script,
                                                                     const DataGameNetwork& data) {
    auto load = std::make_shared<SlotLoad>();
    PlayerWaitRoom& slot = *script;
    if (slot.CarModel) slot.CarModel->SetActive(false);
    if (slot.Character) slot.Character->SetActive(false);
    // Remembers that the slot was inactive, so FinishPlayerLoad can switch it off again after the
    // load.
    load->activated = !slot.GetGameObject().ActiveSelf();
    if (load->activated) slot.GetGameObject().SetActive(true);
    if (!slot.CarModel) {
        // With no holder there is no callback to wait for. Left false, the flag would keep
        // IELoadPlayer waiting forever.
        load->carDone = true;
        return load;
    }
    Engine::Ref<WaitRoomPanel> self(this);
    const UserCarCustomize look = data.CarCustomize.value_or(UserCarCustomize{});
    IRoomGarage::Current().ChangeCarMulti(data.carID, *slot.CarModel, [self, script, look, load](Engine::GameObject& model) {
        // Set before the panel and the slot are tested and before OnCarSpawned, so the waiting
        // routine goes on whatever happens to the model.
        load->carDone = true;
        WaitRoomPanel* panel = self.Get();
        PlayerWaitRoom* loaded = script.Get();
        if (panel && loaded) panel->OnCarSpawned(*loaded, model, look, true);
    });
    return load;
}

void WaitRoomPanel::FinishPlayerLoad(PlayerWaitRoom& slot, const DataGameNetwork& data, bool activated,
                                     const std::function<void()>& OnSuccess) {
    IRoomGarage& garage = IRoomGarage::Current();
    const UserGender driver = data.CharacterData.value_or(UserGender{});
    const int gender = static_cast<int>(driver.gender);
    if (Engine::GameObject* character = slot.Character.Get()) {
        garage.InitFace(*character, gender);
        Engine::Ref<Engine::GameObject> characterRef(character);
        // The clothes may arrive later, so face and skin are applied in this callback, after them,
        // and only if the character still exists. The steps below do not wait for it.
        garage.LoadClothing(*character, gender, driver.arrClothes, [characterRef, driver, gender] {
            if (Engine::GameObject* loaded = characterRef.Get())
                IRoomGarage::Current().ApplyFace(*loaded, gender, driver.faceId, driver.skinId);
        });
        garage.SetHighHeels(*character, garage.UsesHighHeels(gender, driver.arrClothes));
        slot.UpdateModelPose(gender);
        character->SetActive(true);
    }
    // Must come before OnSuccess: ReUpdateSlot activates the slots of the current page, and
    // switching off afterwards would hide one that belongs there.
    if (activated) slot.GetGameObject().SetActive(false);
    if (OnSuccess) OnSuccess();
}

// Loads the car first and the character after it. The record is held by value, because it is
// needed again after the wait, when the caller's copy may be gone.
Engine::Routine WaitRoomPanel::IELoadPlayer(Engine::Ref<PlayerWaitRoom> script, std::optional<DataGameNetwork> data,
                                            std::function<void()> OnSuccess) {
    if (!script || !data) {
        co_await Engine::NextFrame{};
    } else {
        const std::shared_ptr<SlotLoad> load = StartCarLoad(script, *data);
        const auto carLoaded = [load] { return load->carDone; };
        co_await Engine::WaitUntil(carLoaded);
        // The slot can be destroyed during the wait, so it is looked up again; if it is gone,
        // OnSuccess is not called.
        if (PlayerWaitRoom* slot = script.Get()) FinishPlayerLoad(*slot, *data, load->activated, OnSuccess);
    }
}

// Swaps only the car of a slot. Face and clothes stay; heels and pose are set again once the new
// car is there.
void WaitRoomPanel::ChangeCarModel(PlayerWaitRoom& script, const DataGameNetwork& data, std::function<void()> OnSuccess) {
    Engine::GameObject& object = script.GetGameObject();
    const bool activated = !object.ActiveSelf();
    if (activated) object.SetActive(true);
    if (script.CarModel) {
        Engine::Ref<WaitRoomPanel> self(this);
        Engine::Ref<PlayerWaitRoom> slotRef(&script);
        const UserCarCustomize look = data.CarCustomize.value_or(UserCarCustomize{});
        const UserGender driver = data.CharacterData.value_or(UserGender{});
        IRoomGarage::Current().ChangeCarMulti(
            data.carID, *script.CarModel, [self, slotRef, look, driver, activated](Engine::GameObject& model) {
                WaitRoomPanel* panel = self.Get();
                PlayerWaitRoom* slot = slotRef.Get();
                // The car may arrive after the slot or the panel has gone, and then there is
                // nothing left to attach it to.
                if (!panel || !slot) return;
                panel->OnCarSpawned(*slot, model, look, false);
                const int gender = static_cast<int>(driver.gender);
                IRoomGarage& garage = IRoomGarage::Current();
                if (slot->Character) garage.SetHighHeels(*slot->Character, garage.UsesHighHeels(gender, driver.arrClothes));
                slot->UpdateModelPose(gender);
                // Puts a slot that was inactive before the change back to inactive, but not until
                // the car has been set up.
                if (activated) slot->GetGameObject().SetActive(false);
            });
    }
    // Called at once and not when the car arrives, unlike the callback of DisplayPlayer.
    if (OnSuccess) OnSuccess();
}

// Builds the panel's object tree in code and fills the references that the methods above read.
// Objects left out here make the matching steps do nothing, since most references are tested
// before use.
void WaitRoomPanel::RegisterTemplates() {
    Engine::Templates::Register("WaitRoomPanel", [](Engine::GameObject& root) {
        WaitRoomPanel& panel = root.AddComponent<WaitRoomPanel>();
        panel.trackData = &TrackSettingWaitRoom::Build(root);
        panel.chatGUI = &GlobalChatGUI::Build<RoomChatGUI>(root);
        Engine::GameObject& slots = root.CreateChild("Slots");
        // Place and box are made in pairs, because PlaceSlots uses one number for both: slotTrs[i]
        // carries the model that playersInfo[i] describes.
        for (int i = 0; i < WaitRoomPages::kBoxesPerPage; ++i) {
            panel.slotTrs.emplace_back(&slots.CreateChild("Slot" + std::to_string(i)));
            panel.playersInfo.emplace_back(&BoxPlayerInfoScript::Build(root));
        }
        Engine::GameObject& slotTemplate = root.CreateChild("PlayerWaitRoom");
        panel.playerPrf = &PlayerWaitRoom::Build(slotTemplate);
        // The templates stay inactive so that they do not appear as players or labels themselves;
        // their copies are activated after Instantiate.
        slotTemplate.SetActive(false);
        panel.spectatorContainer = &root.CreateChild("spectatorContainer");
        Engine::GameObject& labelTemplate = root.CreateChild("spectatorTextPrf");
        labelTemplate.CreateChild("Text").AddComponent<Engine::Text>();
        labelTemplate.SetActive(false);
        panel.spectatorTextPrf = &labelTemplate;
        auto button = [&](const char* name) {
            Engine::GameObject& object = root.CreateChild(name);
            object.CreateChild("Text").AddComponent<Engine::Text>();
            return Engine::Ref<Engine::Button>(&object.AddComponent<Engine::Button>());
        };
        panel.buttonReady = button("buttonReady");
        panel.buttonSpectator = button("buttonSpectator");
        panel.buttonTrackSettings = button("buttonTrackSettings");
        panel.btnNext = button("btnNext");
        panel.btnPrev = button("btnPrev");
        panel.textReadyNumber = &root.CreateChild("textReadyNumber").AddComponent<Engine::Text>();
        // Hidden in a ranked room, where neither the role nor the track can be changed.
        panel.lstHide = {Engine::Ref<Engine::GameObject>(&panel.buttonSpectator->GetGameObject()),
                         Engine::Ref<Engine::GameObject>(&panel.buttonTrackSettings->GetGameObject())};
        for (const auto& object :
             {Engine::Ref<Engine::GameObject>(&slots), Engine::Ref<Engine::GameObject>(&panel.buttonReady->GetGameObject()),
              Engine::Ref<Engine::GameObject>(&panel.buttonSpectator->GetGameObject()),
              Engine::Ref<Engine::GameObject>(&panel.textReadyNumber->GetGameObject()),
              Engine::Ref<Engine::GameObject>(&panel.chatGUI->GetGameObject())})
            panel.GUIList.push_back(object);
    });
}

// Null without a PanelHUD or when the waiting room is not the frame on top. The event methods
// below then do nothing, so an event that arrives while the room is closed is lost to the screen
// and survives only in the portal's table.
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
    // Refreshed after Show, because OnShow clears the slots and does not lay out the page or set
    // the buttons itself.
    if (WaitRoomPanel* panel = panels->Show<WaitRoomPanel>()) panel->ReUpdateSlot();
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
    ILobbyScreens::Current().ShowGameModePanel([] { ILobbyScreens::Current().ShowMultiplayerTab(); });
}

bool GameRoomScreens::IsSelectedCarBroken() {
    // Missing save data and a missing selected car both count as not broken, so neither of them
    // blocks the room.
    if (!CarsSaveData::Initialized()) return false;
    const Vexor::Drivora::CarDynamicData* car = CarsSaveData::Instance().GetSelectedCarData();
    return car && car->DataRepair.IsBrokenCar();
}

void GameRoomScreens::GoToGarage() {
    Vexor::Drivora::SceneManager* scenes = Vexor::Drivora::SceneManager::Instance();
    // With no scene manager there is no scene to change, and the tab is opened in the current one.
    if (!scenes) {
        OpenMultiplayerTab();
        return;
    }
    // The tab is opened from the callback given to LoadScene, not right here. It captures this, so
    // the object must outlive the loading.
    scenes->LoadScene(
        "Garage", true, [this] { OpenMultiplayerTab(); }, {}, true);
}

}  // namespace Vexor::Drivora2
