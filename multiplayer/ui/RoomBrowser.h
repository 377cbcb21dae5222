#pragma once
// The ways into a normal room: the create dialog, the room browser with its rows, the password
// dialog, and the joining they share (connect to the room's game server, then wait for it).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/connection/WSBaseResponse.h"
#include "core/ui/BasePopup.h"
#include "core/ui/Collector.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/TwynFrame.h"
#include "engine/objects/Objects.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "multiplayer/RoomRecords.h"

namespace Vexor::Drivora2 {

/// Connecting to a room's game server from its join data.
struct RoomJoin {
    /// The connect time-out's name and length (s of game time).
    static constexpr const char* kTimeOutName = "3006";
    static constexpr float kTimeOutSeconds = 10.0f;
    /// The notice of a room that could not be created.
    static constexpr const char* kCreateFailedText = "Can't create room at this time";

    /// Where a room's game server listens.
    struct Address {
        std::string ip;
        int port = 0;
    };
    /// The "external_ip" and "port" of join data; none (logged under `who`, the data itself never)
    /// when it does not parse, lacks either key or names a port outside 1 to 65535.
    static std::optional<Address> Read(std::string_view joinData, std::string_view who);
    /// Starts the client towards the join data's server and arms "3006" with the waiting popup and
    /// `onTimeOut`. False, with nothing started and the waiting popup hidden, when the data is
    /// unusable or the process has no session.
    static bool Connect(std::string_view joinData, std::function<void()> onTimeOut, std::string_view who);
    /// The time-out of a join: the session shut down and the waiting popup hidden.
    static void ShutDownAndHideWait();
    /// The notice "Can't create room at this time" with the confirm label "key_116".
    static void ShowCreateFailed();
};

/// The create-room dialog: name, optional password and room size; confirming asks the backend
/// for a room and joins it.
class CreateRoomPopup : public ConfirmPopup {
public:
    static constexpr std::uint8_t kMinPlayers = 2;
    static constexpr std::uint8_t kMaxPlayers = 8;

    Engine::Ref<Engine::InputField> ipRoomName;
    Engine::Ref<Engine::Text> txtMode;
    Engine::Ref<Engine::Button> btnNext;
    Engine::Ref<Engine::Button> btnPrevious;
    Engine::Ref<Engine::InputField> ipPassword;
    std::uint8_t totalPlayers = kMinPlayers;

    /// The confirm popup's show, then the name input filled (saved name, else profile name, else
    /// backend user id) and the size back to 2.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// The popup's hide, then the typed name remembered and the settings saved at once.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// Hides, then sends "createRoom" with both texts as typed and the size.
    void OnConfirmButtonClicked() override;
    /// Makes the password input editable or not; its text stays.
    void OnEnablePassword(bool b);
    /// The size buttons: 2 after 8, 8 below 2.
    void OnNextClick();
    void OnPreviousClick();
    void Start() override;

    /// The name the input starts with when no room name was saved.
    static std::string FallbackName();

private:
    void ShowSize();
};

class RoomItemDisplayer;
/// The action of a chosen row.
using RoomSelected = std::function<void(RoomItemDisplayer&)>;

/// One row of the room browser.
class RoomItemDisplayer : public Vexor::Lib::UI::Displayer<DTORoomInfo> {
public:
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtMode;
    Engine::Ref<Engine::GameObject> goPassword;
    Engine::Ref<Engine::Button> btnJoin;
    Engine::Ref<Engine::Image> imgModeIcon;
    RoomSelected onRoomSelected;

    /// Draws the room: name, "{0}/{1}" players, mode icon, lock sign and the join button's label
    /// and action ("key_50", "key_Spectator", or "key_122" without action).
    void Show() override;
    RoomItemDisplayer& SetOnRoomSelected(RoomSelected action);
    /// Calls the selected action with the row, when set.
    void OnJoinRoomButtonClicked();
    /// Shows or hides the join button; a shown one is made pressable as asked.
    void SetStateJoinButton(bool interaction, bool show);
    /// The join button's label.
    Engine::Text* JoinLabel() const;
};

/// The room browser's list: rows made once from the template under `layout` and reused.
class RoomItemCollector : public Vexor::Lib::UI::Collector<DTORoomInfo> {
public:
    Engine::Ref<RoomItemDisplayer> itemTemplate;
    Engine::Ref<Engine::GameObject> layout;
    RoomSelected onSelected;
    std::vector<Engine::Ref<RoomItemDisplayer>> displayers;

    int DisplayerCount() const override { return static_cast<int>(displayers.size()); }
    /// Rows below the capacity shown with their rooms (made when missing); the others hidden.
    void Show() override;
    RoomItemCollector& SetOnSelected(RoomSelected action);
    /// The row at `index`, or none outside 0 to DisplayerCount() - 1.
    RoomItemDisplayer* GetDisplayer(int index) const;
    /// A new row from the template under `layout`.
    RoomItemDisplayer* CreateDisplayer();
    /// Gives the row the selected action and the room, and draws it.
    void SetupDisplayer(RoomItemDisplayer& displayer, const DTORoomInfo& item);
};

/// The room browser: the rooms of the player's game server, asked for every 3 s while shown.
class ListRoomPanel : public Vexor::Lib::UI::BasePanel {
public:
    static constexpr float kRefreshSeconds = 3.0f;

    Engine::Ref<RoomItemCollector> roomItemCollector;
    Engine::Ref<Engine::GameObject> fetchingStatus;

    /// The panel's show, the refresh routine started, and one more request at once.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// Stops the refresh, then the panel's hide.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// Sends "getListRoom"; the reply redraws the list, a failure keeps it.
    void RequestUpdateList();
    /// Draws a reply: elements that do not read as a room are skipped (logged).
    void ShowRooms(const JArray& rooms);
    /// An open room is joined at once; a locked one opens the password dialog.
    void OnRoomSelected(RoomItemDisplayer& displayer);
    /// Joins; its time-out shuts the session down and hides the waiting popup.
    void ConnectRoom(const std::string& joinData);
    /// Runs `action` at once and then every `time` s of game time.
    Engine::Routine UpdatePerSecond(std::function<void()> action, float time);

    /// The rooms of a reply; elements that do not read as a room are skipped with a log.
    static std::vector<DTORoomInfo> ReadRooms(const Engine::Json& rooms);

private:
    Engine::RoutineHandle refresh;
};

/// The password dialog of a locked room.
class JoinRoomPopup : public Vexor::Lib::UI::ChainedPopup<JoinRoomPopup> {
public:
    Engine::Ref<Engine::Text> txtRoomName;
    Engine::Ref<Engine::InputField> ipPassword;
    Engine::Ref<Engine::Button> btnConfirm;
    std::string roomId;
    std::string joinData;
    std::string password;
    std::function<void(const std::string&)> OnConnect;

    /// Keeps the room; the input is editable only when the room has a password.
    void Init(const std::string& id, const std::string& name, const std::string& roomPassword, const std::string& data,
              std::function<void(const std::string&)> onConnect);
    /// A typed text that differs from the room's password: the message sound and "key_236", the
    /// dialog stays. The same text: hides, then OnConnect(joinData).
    void ConfirmButton();
    void Start() override;
};

/// Registers the templates "CreateRoomPopup", "ListRoomPanel" and "JoinRoomPopup".
void RegisterRoomBrowserTemplates();

}  // namespace Vexor::Drivora2
