#pragma once
// The room screen with its player slots, spectator labels, ready counter, chat box and owner's
// track settings, and the screens the client session reaches through the panel and popup layers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/TwynFrame.h"
#include "engine/objects/Objects.h"
#include "multiplayer/RoomScreens.h"
#include "multiplayer/UserTable.h"
#include "multiplayer/ui/ChatBoxes.h"
#include "multiplayer/ui/PlayerSlots.h"
#include "multiplayer/ui/TrackSettingWaitRoom.h"

namespace Vexor::Drivora2 {

/// The room's counts as the room screen shows them.
struct RoomCounts {
    /// True when the local user owns the room, at least `roomSize` (2 or more) users play and every player but the local one is
    /// ready.
    static bool CanOwnerStart(const UserTable& users, std::uint64_t localId, int roomSize);
    /// The ready counter "{ready} / {size}": ready players, plus the owner while he plays.
    static std::string ReadyCounterText(const UserTable& users, int roomSize);
};

/// The room screen: one slot per player over three pages, one label per spectator, the ready
/// counter, the chat box and the owner's track settings. It owns no room state: it shows the
/// session's client table and settings, and sends only through the session. The last handler
/// calls are kept as lines in `calls` ("AddPlayer 1", "OnHandleChat <line>" ...).
class WaitRoomPanel : public Vexor::Lib::UI::BasePanel {
public:
    static constexpr std::size_t kKeptCalls = 256;
    std::vector<std::string> calls;

    std::vector<Engine::Ref<Engine::GameObject>> slotTrs;                                 // the slot positions of one page
    std::vector<Engine::Ref<BoxPlayerInfoScript>> playersInfo;                            // the info boxes of one page
    Engine::Ref<PlayerWaitRoom> playerPrf;                                                // template of a slot
    std::vector<std::pair<std::uint64_t, Engine::Ref<PlayerWaitRoom>>> dicPlayer;         // in order of addition
    std::vector<std::pair<std::uint64_t, Engine::Ref<Engine::GameObject>>> dicSpectator;  // spectator labels
    Engine::Ref<Engine::Button> buttonReady, buttonSpectator, buttonTrackSettings;
    Engine::Ref<Engine::GameObject> spectatorContainer, spectatorTextPrf;
    Engine::Ref<Engine::Text> textReadyNumber;
    Engine::Ref<RoomChatGUI> chatGUI;
    Engine::Ref<Engine::Button> btnNext, btnPrev;
    std::vector<Engine::Ref<Engine::GameObject>> lstHide;  // hidden in a ranked room
    std::vector<Engine::Ref<Engine::GameObject>> GUIList;  // switched together by showGUI
    Engine::Ref<TrackSettingWaitRoom> trackData;
    std::uint8_t currentPage = 0;
    std::vector<Engine::Ref<CarModelDefine>> List_CarModels;  // the slots' car models, in load order

    /// Binds the page arrows and the track settings button.
    void Start() override;
    /// While the garage model is set up and shown, hides it so the room's models stand alone.
    void Update() override;
    /// In a ranked room, shows the lobby header again.
    void OnDisable() override;
    /// Shows the room: clears it, warns of a broken car, asks for the room or fills a ranked one.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// Hides the room, removes every slot and label and leaves the room.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;

    /// Adds a slot (a player) or a label (a spectator); the slot, or nullptr.
    PlayerWaitRoom* AddPlayer(std::uint64_t id, const DataGameNetwork& record);
    void HandleTrackSetting(const TrackDataNetwork& trackData);
    void OnHandleReady(std::uint64_t id, bool ready);
    void OnChangeHost(std::uint64_t id, std::uint64_t idLoseHost, bool fromRefresh);
    void OnChangeHost(std::uint64_t id, bool isHost);
    void OnHandleSpectator(std::uint64_t id, bool isSpectator);
    void OnHandleKickPlayer(std::uint64_t id);
    /// Removes the user's slot or label and record, then refreshes from page 0.
    void RemovePlayer(std::uint64_t id);
    void OnHandleChangeCar(std::uint64_t id, const DataGameNetwork& record);
    void OnHandleChat(const std::string& text);

    /// Refreshes the whole screen: placement, counter, buttons, arrows, switch and settings view.
    void ReUpdateSlot();
    /// For the owner, the race button is pressable exactly when the room is full and every other player ready; its state.
    bool CheckStartHost();
    /// The counter "{ready} / {size}".
    void UpdateReadyNumber();
    /// The spectator switch's text, action and visibility.
    void UpdateButtonSpectatorState();
    /// The page arrows.
    void NavigationPage(bool isNext);
    /// Shows or hides every object of GUIList.
    void showGUI(bool b);
    /// The ready (or race) button.
    void OnClickReady();
    /// Asks to become a spectator (true) or a player (false), then locks the switch for 5 s.
    void OnClickChangeSpecator(bool isP);
    /// Asks the room to kick a user.
    void OnClickKickPlayer(std::uint64_t id);
    /// Closes the detail panel of every info box.
    void HiddenAllBoxInfo();
    /// Places the slots on their pages and binds the page's boxes.
    void PlaceSlots();
    /// Starts a slot's model load.
    void DisplayPlayer(PlayerWaitRoom& script, const DataGameNetwork& data, std::function<void()> OnSuccess);
    /// Replaces a slot's car model with the record's car and poses its driver again.
    void ChangeCarModel(PlayerWaitRoom& script, const DataGameNetwork& data, std::function<void()> OnSuccess);
    /// A slot's model load over several frames: the car, then the driver.
    Engine::Routine IELoadPlayer(Engine::Ref<PlayerWaitRoom> script, std::optional<DataGameNetwork> data, std::function<void()> OnSuccess);
    /// The slot of a user, or nullptr.
    PlayerWaitRoom* FindSlot(std::uint64_t id);
    /// The spectator label of a user, or nullptr.
    Engine::GameObject* FindSpectatorLabel(std::uint64_t id);

    /// The screen's track settings view, when its layout has one.
    TrackSettingWaitRoom* TrackSettings();
    /// The screen's chat box, when its layout has one.
    RoomChatGUI* Chat();

    /// Registers the template "WaitRoomPanel".
    static void RegisterTemplates();

private:
    /// Keeps a handler call's line, dropping the older half once kKeptCalls are kept.
    void Note(std::string line);
    DataGameNetwork* LocalRecord();
    /// The labels of the ready button and the spectator switch, found once.
    Engine::Text* ReadyLabel();
    Engine::Text* SwitchLabel();
    void ClearRoom();
    void RemoveSlot(std::uint64_t id);
    void RemoveSpectatorLabel(std::uint64_t id);
    void AddSpectatorLabel(std::uint64_t id, const DataGameNetwork& record);
    void ShowBrokenCarNotice();
    void ShowUIForRank();
    /// Numbers, lists, renames and paints a new car model of a slot.
    void OnCarSpawned(PlayerWaitRoom& slot, Engine::GameObject& model, const UserCarCustomize& look, bool showHolder);
    std::vector<SlotCarModel> LivingCarModels() const;
    /// The state of one slot's model load.
    struct SlotLoad {
        bool carDone = false;
        bool activated = false;  // the load activated the slot object
    };
    /// Hides the slot's models and starts its car's spawn.
    std::shared_ptr<SlotLoad> StartCarLoad(const Engine::Ref<PlayerWaitRoom>& script, const DataGameNetwork& data);
    /// Loads and poses the driver once the car is in, then calls OnSuccess.
    void FinishPlayerLoad(PlayerWaitRoom& slot, const DataGameNetwork& data, bool activated, const std::function<void()>& OnSuccess);
    Engine::Routine ReadyLock(std::string label);
    Engine::Routine SpectatorLock();
    Engine::Routine RankCountdown();

    bool bound = false;
    Engine::Ref<Engine::Text> readyLabel, switchLabel;
    std::optional<bool> switchAsksPlayer;  // what the spectator switch's listener asks
    bool rankedRoom = false;               // shown for a ranked room: its hidden objects stay hidden
    Engine::RoutineHandle readyLock, spectatorLock, rankCountdown;
};

/// The screens of the game for the client session: the room screen on the panel layer, the
/// waiting popup, the notice popup and the game-mode screen's multiplayer tab.
class GameRoomScreens : public IRoomScreens {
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
    /// True when the selected car is broken.
    bool IsSelectedCarBroken() override;

private:
    WaitRoomPanel* Panel();
};

}  // namespace Vexor::Drivora2
