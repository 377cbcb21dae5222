/*
 * Runs the way from choosing or creating a room to a client connection. While the room list is
 * shown, a routine keeps requesting rooms; each reply is parsed, handed to the collector and drawn
 * on reused rows. A click on a row travels back through the selected action to the panel, which
 * connects directly or through the password dialog. Creating a room ends in the same
 * RoomJoin::Connect, fed with the join data of the backend's reply. Buttons and replies reach
 * their panel, row or dialog through an Engine::Ref that is tested on arrival, because the object
 * may be gone by then.
 */
#include "multiplayer/ui/RoomBrowser.h"

#include <climits>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "app/account/SaveDataManager.h"
#include "backend/connection/WSConnection.h"
#include "backend/facades/WSMatch.h"
#include "core/sound/RacingSoundManager.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Templates.h"
#include "engine/platform/Log.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/RoomScreens.h"
#include "multiplayer/ui/RoomStory.h"
#include "netformat/NWObject.h"

namespace Vexor::Drivora2 {
namespace {

using Vexor::Lib::UI::PopupBuilder;

// Null when there is no popup layer; callers test for it and log or skip the popup instead of
// showing it.
PopupHUD* Popups() { return PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr; }

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

/// Reads one field of a room from its JSON value; a value of another kind throws.
struct RoomFieldReader {
    // Held by reference, so a reader must not outlive its JSON element; ReadRooms builds one as a
    // temporary per element.
    const Engine::Json& json;
    void operator()(std::string_view key, std::string& member) const {
        const auto it = json.find(key);
        // A missing key and an explicit null are treated alike: the member keeps the default it
        // was constructed with, and the room still counts as readable.
        if (it == json.end() || it->is_null()) return;
        member = it->get<std::string>();
    }
    void operator()(std::string_view key, std::int32_t& member) const {
        const auto it = json.find(key);
        if (it == json.end() || it->is_null()) return;
        // Checked first so that a fraction such as 2.5 is refused instead of being cut down to 2.
        if (!it->is_number_integer()) throw std::invalid_argument("not an integer");
        const std::int64_t value = it->get<std::int64_t>();
        // The unsigned case is compared as uint64, since a value above the int64 range would have
        // wrapped in `value`. The conditional binds loosest, so both signed bounds belong to its
        // last branch. Example: 3000000000 exceeds 2147483647 and throws, while -1 is signed, lies
        // within the bounds and passes.
        if (it->is_number_unsigned() ? it->get<std::uint64_t>() > INT32_MAX : value < INT32_MIN || value > INT32_MAX)
            throw std::invalid_argument("out of range");
        member = static_cast<std::int32_t>(value);
    }
};

}  // namespace

// ---- Joining ----

std::optional<RoomJoin::Address> RoomJoin::Read(std::string_view joinData, std::string_view who) {
    // Parsing has its own try block, apart from the key reading below, so the log tells text that
    // is no JSON object from an object with unusable keys. A throw and a null result end in the
    // same branch.
    std::shared_ptr<TQNetwork::NWObject> data;
    try {
        data = TQNetwork::NWObject::NewFromJsonData(joinData);
    } catch (const std::exception&) {
        data = nullptr;
    }
    if (!data) {
        Engine::Log::Error("[{0}] the room's join data is not a JSON object; no connection", who);
        return std::nullopt;
    }
    Address address;
    try {
        // Thrown and caught in the same function, so a missing key and a value that cannot be read
        // share one log line.
        if (!data->ContainsKey("external_ip") || !data->ContainsKey("port")) throw std::invalid_argument("missing key");
        // An address without a value becomes empty text here and is refused by the range check
        // below, not by the catch.
        address.ip = data->GetUtfString("external_ip").value_or("");
        address.port = data->GetInt("port");
    } catch (const std::exception&) {
        Engine::Log::Error("[{0}] the room's join data lacks a readable \"external_ip\" or \"port\"; no connection", who);
        return std::nullopt;
    }
    // Port 0 and port 70000 both fail here, as does an empty ip; 1 and 65535 are still accepted.
    // The log names the port but not the join data.
    if (address.ip.empty() || address.port < 1 || address.port > 65535) {
        Engine::Log::Error("[{0}] the room's join data names no address or a port outside 1 to 65535 ({1}); no connection", who,
                           address.port);
        return std::nullopt;
    }
    return address;
}

// Callers must handle a false result themselves: `onTimeOut` is handed over only once the client
// has been started, so it does not run for a connection that never began.
bool RoomJoin::Connect(std::string_view joinData, std::function<void()> onTimeOut, std::string_view who) {
    const std::optional<Address> address = Read(joinData, who);
    GameNetPortal* portal = GameNetPortal::Instance();
    // Logged only when the address was readable; otherwise Read has already logged the reason and
    // a second message would mislead.
    if (address && !portal) Engine::Log::Error("[{0}] no multiplayer session to connect with", who);
    if (!address || !portal) {
        IRoomScreens::Current().HideWaitPopup();
        return false;
    }
    portal->StartClient(address->ip, address->port);
    // Armed after StartClient, under the fixed name in kTimeOutName. The callback is moved in, so
    // it must not be used here afterwards.
    portal->RegisterLoading(kTimeOutName, kTimeOutSeconds, std::move(onTimeOut), true);
    return true;
}

// Takes no arguments and captures nothing, so it can itself be passed as a time-out callback, as
// ListRoomPanel does. The waiting popup is hidden even when there is no session to shut down.
void RoomJoin::ShutDownAndHideWait() {
    if (GameNetPortal* portal = GameNetPortal::Instance()) portal->ShutDown();
    IRoomScreens::Current().HideWaitPopup();
}

void RoomJoin::ShowCreateFailed() {
    PopupHUD* popups = Popups();
    // Without a popup layer the notice goes to the log instead, so the failure still leaves a
    // trace.
    CommandPopup* notice = popups ? popups->Show<CommandPopup>() : nullptr;
    if (!notice) {
        Engine::Log::Warning("[CreateRoomPopup] {0} (no popup layer)", kCreateFailedText);
        return;
    }
    notice->SetMessage(kCreateFailedText).SetTextConfirmText(Localization::GetContentOfKey("key_116"));
}

// ---- Create dialog ----

std::string CreateRoomPopup::FallbackName() {
    // The profile name wins when it is set and not empty; next comes the backend user id, and with
    // neither the input starts empty.
    const std::optional<std::string>& profileName = SaveDataManager::Instance().userProfile.UserName();
    if (profileName && !profileName->empty()) return *profileName;
    WSConnection* connection = WSConnection::Instance();
    return connection ? connection->UserID().value_or("") : std::string();
}

void CreateRoomPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ConfirmPopup::OnShow(std::move(onCompleted), instant);
    const std::optional<std::string>& saved = SaveDataManager::Instance().settingSaveData.SettingRoom.nameRoom;
    // A saved name that is empty counts as not saved. OnHide stores whatever the input holds, so
    // clearing the field and closing the dialog brings the fallback name back at the next show.
    if (Engine::InputField* name = ipRoomName.Get()) name->SetText(saved && !saved->empty() ? *saved : FallbackName());
    // The size is not remembered between shows: a dialog closed at 6 players opens again at 2.
    totalPlayers = kMinPlayers;
    ShowSize();
}

void CreateRoomPopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ConfirmPopup::OnHide(std::move(onCompleted), instant);
    // Runs on every hide, confirmed or cancelled. A dialog without a name input stores an empty
    // name.
    SaveDataManager::Instance().settingSaveData.SetRoomName(ipRoomName ? ipRoomName->GetText() : std::string(), true);
}

void CreateRoomPopup::OnConfirmButtonClicked() {
    // Name, password and size are copied before the base class handles the click, because that
    // hides the dialog. The request below then works on these copies and not on the widgets.
    const std::string name = ipRoomName ? ipRoomName->GetText() : std::string();
    const std::string password = ipPassword ? ipPassword->GetText() : std::string();
    const std::int32_t size = totalPlayers;
    ConfirmPopup::OnConfirmButtonClicked();
    // Both reply handlers capture nothing of the dialog, so they work even if it has been
    // destroyed before the backend answers.
    WSMatch::CreateRoom(
        name, password, size,
        [](const JObject& reply) {
            const auto data = reply->find("data");
            // A reply without a text "data" becomes empty join data. RoomJoin::Read finds no
            // address in that, so it takes the same failure path as malformed data.
            const std::string joinData = data != reply->end() && data->is_string() ? data->get<std::string>() : std::string();
            const bool started = RoomJoin::Connect(
                joinData,
                [] {
                    RoomJoin::ShutDownAndHideWait();
                    RoomJoin::ShowCreateFailed();
                },
                "CreateRoomPopup");
            if (!started) RoomJoin::ShowCreateFailed();
        },
        [](int code) {
            Engine::Log::Warning("[CreateRoomPopup] createRoom failed with {0}", code);
            RoomJoin::ShowCreateFailed();
        });
}

void CreateRoomPopup::OnEnablePassword(bool b) {
    if (Engine::InputField* field = ipPassword.Get()) field->SetReadOnly(!b);
}

void CreateRoomPopup::OnNextClick() {
    // Wraps upwards: 7 gives 8, and 8 gives 2. The sum is computed as int, hence the cast back to
    // the one-byte size.
    totalPlayers = totalPlayers >= kMaxPlayers ? kMinPlayers : static_cast<std::uint8_t>(totalPlayers + 1);
    ShowSize();
}

void CreateRoomPopup::OnPreviousClick() {
    // Tested before subtracting, so the size never steps below the minimum: 3 gives 2, and 2 gives
    // 8.
    totalPlayers = totalPlayers <= kMinPlayers ? kMaxPlayers : static_cast<std::uint8_t>(totalPlayers - 1);
    ShowSize();
}

void CreateRoomPopup::ShowSize() { SetText(txtMode, std::to_string(totalPlayers)); }

void CreateRoomPopup::Start() {
    ConfirmPopup::Start();
    // The listeners hold this reference instead of `this` and resolve it at click time, so a click
    // that finds no dialog does nothing.
    const Engine::Ref<CreateRoomPopup> self(this);
    if (Engine::Button* b = btnNext.Get())
        b->OnClick().AddListener([self] {
            if (CreateRoomPopup* popup = self.Get()) popup->OnNextClick();
        });
    if (Engine::Button* b = btnPrevious.Get())
        b->OnClick().AddListener([self] {
            if (CreateRoomPopup* popup = self.Get()) popup->OnPreviousClick();
        });
}

// ---- Rows ----

void RoomItemDisplayer::Show() {
    const DTORoomInfo& room = Model;
    // An empty model leaves every widget and listener as it was; the row is not cleared. One
    // filled field among the three is enough to draw it.
    if (room.roomId.empty() && room.name.empty() && room.maxPlayer == 0) return;  // no room
    SetText(txtName, room.name);
    SetText(txtMode, std::to_string(room.currentPlayer) + "/" + std::to_string(room.maxPlayer));
    if (Engine::Image* icon = imgModeIcon.Get()) {
        const std::string iconName = IRoomStory::Current().GetRacingTrackModeIcon(static_cast<RacingTrackMode>(room.mode));
        // An empty icon name leaves the current sprite in place, which on a reused row may be that
        // of the room shown before.
        if (!iconName.empty()) icon->SetSprite(Engine::Sprite::Create(iconName, 64.0f, 64.0f));
    }
    if (Engine::GameObject* lock = goPassword.Get()) lock->SetActive(!room.password.empty());
    Engine::Button* join = btnJoin.Get();
    if (!join) return;
    // Rows are redrawn with each refresh. Without clearing, every redraw would add a listener, and
    // one click would select the room several times.
    join->OnClick().RemoveAllListeners();
    const bool playerPlace = room.currentPlayer < room.maxPlayer;
    // Spectating is offered only when the player places are exactly full. With 3 of 8 players the
    // label is "key_50"; with 8 of 8 and 1 of 4 spectators it is "key_Spectator"; with 8 of 8 and
    // 4 of 4 it is "key_122". A count of 9 of 8 also gives "key_122", whatever the spectators.
    const bool spectatorPlace = room.currentPlayer == room.maxPlayer && room.currentSpectator < room.maxSpectator;
    const char* label = playerPlace ? "key_50" : spectatorPlace ? "key_Spectator" : "key_122";
    if (Engine::Text* text = JoinLabel()) text->SetText(Localization::GetContentOfKey(label));
    // A full room gets its label but no listener, so pressing its button has no effect.
    if (playerPlace || spectatorPlace) {
        const Engine::Ref<RoomItemDisplayer> self(this);
        join->OnClick().AddListener([self] {
            if (RoomItemDisplayer* row = self.Get()) row->OnJoinRoomButtonClicked();
        });
    }
}

RoomItemDisplayer& RoomItemDisplayer::SetOnRoomSelected(RoomSelected action) {
    onRoomSelected = std::move(action);
    return *this;
}

void RoomItemDisplayer::OnJoinRoomButtonClicked() {
    // Works on a copy because the action may lead to a redraw that assigns onRoomSelected anew;
    // the function being executed then stays alive until it returns.
    if (const RoomSelected action = onRoomSelected) action(*this);
}

void RoomItemDisplayer::SetStateJoinButton(bool interaction, bool show) {
    Engine::Button* join = btnJoin.Get();
    if (!join) return;
    join->GetGameObject().SetActive(show);
    // A hidden button keeps its previous interactable state; `interaction` is ignored when `show`
    // is false.
    if (show) join->SetInteractable(interaction);
}

Engine::Text* RoomItemDisplayer::JoinLabel() const {
    Engine::Button* join = btnJoin.Get();
    return join ? PopupBuilder::ButtonLabel(*join) : nullptr;
}

// ---- List ----

void RoomItemCollector::Show() {
    // Destroyed rows go first, so that index i means the i-th living row and a new row lands at
    // the end. A dead entry left in place would yield null below and end the filling early.
    std::erase_if(displayers, [](const Engine::Ref<RoomItemDisplayer>& d) { return d.IsNone(); });
    for (int i = 0; i < Capacity; ++i) {
        // Example: with 2 rows and a capacity of 5, rows 0 and 1 are reused and 2 to 4 are made.
        // If the next reply has 3 rooms, nothing is made and rows 3 and 4 are hidden by the second
        // loop.
        RoomItemDisplayer* row = i < DisplayerCount() ? GetDisplayer(i) : CreateDisplayer();
        // Null means a missing row could not be made. All existing rows have been filled by then,
        // so there is none left to hide.
        if (!row) return;
        // Needed for new rows, since they are copies of an inactive template, and for rows hidden
        // by an earlier, shorter list.
        row->GetGameObject().SetActive(true);
        SetupDisplayer(*row, GetItem(i));
    }
    // The lower bound of 0 keeps a negative capacity from producing negative indices; all rows are
    // hidden then.
    for (int i = std::max(Capacity, 0); i < DisplayerCount(); ++i)
        if (RoomItemDisplayer* row = GetDisplayer(i)) row->GetGameObject().SetActive(false);
}

RoomItemCollector& RoomItemCollector::SetOnSelected(RoomSelected action) {
    onSelected = std::move(action);
    return *this;
}

RoomItemDisplayer* RoomItemCollector::GetDisplayer(int index) const {
    if (index < 0 || index >= DisplayerCount()) return nullptr;
    return displayers[static_cast<std::size_t>(index)].Get();
}

RoomItemDisplayer* RoomItemCollector::CreateDisplayer() {
    const RoomItemDisplayer* row = itemTemplate.Get();
    if (!row) {
        Engine::Log::Error("[RoomItemCollector] no row template");
        return nullptr;
    }
    // Without a layout object the rows are placed directly under the collector's own object.
    Engine::GameObject* parent = layout.Get() ? layout.Get() : &GetGameObject();
    RoomItemDisplayer& made = Engine::Instantiate(*row, parent);
    displayers.emplace_back(made);
    return &made;
}

void RoomItemCollector::SetupDisplayer(RoomItemDisplayer& displayer, const DTORoomInfo& item) {
    // The action is copied into the row at each redraw, so a change through SetOnSelected reaches
    // reused rows only with the next Show. The model must be set before the row's Show, which
    // reads it.
    displayer.SetOnRoomSelected(onSelected);
    displayer.SetModel(item).Show();
}

// ---- Browser ----

void ListRoomPanel::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePanel::OnShow(std::move(onCompleted), instant);
    // Ends a routine left from an earlier show, so two shows without a hide between them do not
    // leave two refresh loops running.
    refresh.Stop();
    const Engine::Ref<ListRoomPanel> self(this);
    refresh = StartRoutine(UpdatePerSecond(
        [self] {
            if (ListRoomPanel* panel = self.Get()) panel->RequestUpdateList();
        },
        kRefreshSeconds));
    RequestUpdateList();
}

void ListRoomPanel::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    // Stopped before the base class hides the panel, so the loop sends nothing more. A request
    // already sent is not cancelled, and its reply is still drawn if the panel exists.
    refresh.Stop();
    BasePanel::OnHide(std::move(onCompleted), instant);
}

// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's lambda would dangle after the first wait. The loop has no exit of its
// own and runs until its handle is stopped.
Engine::Routine ListRoomPanel::UpdatePerSecond(std::function<void()> action, float time) {
    while (true) {
        action();
        co_await Engine::WaitSeconds{time};
    }
}

void ListRoomPanel::RequestUpdateList() {
    const Engine::Ref<ListRoomPanel> self(this);
    WSMatch::GetListRoom(
        [self](const JArray& rooms) {
            if (ListRoomPanel* panel = self.Get()) panel->ShowRooms(rooms);
        },
        [self](int code) {
            Engine::Log::Warning("[ListRoomPanel] getListRoom failed with {0}; the list stays", code);
            // Only the fetching sign is removed; the rows keep the last good reply and the loop
            // asks again at its next turn.
            if (ListRoomPanel* panel = self.Get())
                if (Engine::GameObject* status = panel->fetchingStatus.Get()) status->SetActive(false);
        });
}

std::vector<DTORoomInfo> ListRoomPanel::ReadRooms(const Engine::Json& rooms) {
    std::vector<DTORoomInfo> out;
    // A reply that is no array counts as an empty list, so ShowRooms then hides all rows, unlike a
    // failed request, which keeps them.
    if (!rooms.is_array()) return out;
    out.reserve(rooms.size());
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const Engine::Json& element = rooms[i];
        // Built fresh for each element, so fields read before a failure are dropped with the room
        // and cannot leak into the next one.
        DTORoomInfo room;
        try {
            if (!element.is_object()) throw std::invalid_argument("not an object");
            // A throw from the reader costs just this element: if the second of three rooms has a
            // text where an integer belongs, the first and third are still returned, and the log
            // names index 1.
            DTORoomInfo::Fields(room, RoomFieldReader{element});
        } catch (const std::exception&) {
            Engine::Log::Warning("[ListRoomPanel] room {0} of the list does not read as a room; skipped", i);
            continue;
        }
        out.push_back(std::move(room));
    }
    return out;
}

void ListRoomPanel::ShowRooms(const JArray& reply) {
    if (Engine::GameObject* status = fetchingStatus.Get()) status->SetActive(false);
    RoomItemCollector* list = roomItemCollector.Get();
    if (!list) return;
    auto rooms = std::make_shared<std::vector<DTORoomInfo>>(ReadRooms(reply.value));
    const Engine::Ref<ListRoomPanel> self(this);
    // Set before Show, because the collector hands the action to the rows while drawing them.
    list->SetOnSelected([self](RoomItemDisplayer& row) {
        if (ListRoomPanel* panel = self.Get()) panel->OnRoomSelected(row);
    });
    // Must come before SetItems: `rooms` is moved there and is null afterwards.
    list->SetCapacity(static_cast<int>(rooms->size()));
    list->SetItems(std::move(rooms));
    list->Show();
}

void ListRoomPanel::OnRoomSelected(RoomItemDisplayer& displayer) {
    // A copy, not a reference: the row belongs to the refreshing list and may be given another
    // room.
    const DTORoomInfo room = displayer.Model;
    if (room.IsOpen()) {
        ConnectRoom(room.data);
        return;
    }
    PopupHUD* popups = Popups();
    JoinRoomPopup* dialog = popups ? popups->Show<JoinRoomPopup>() : nullptr;
    if (!dialog) {
        Engine::Log::Error("[ListRoomPanel] no password dialog to open");
        return;
    }
    const Engine::Ref<ListRoomPanel> self(this);
    // The dialog can stay open across many refreshes, so it gets its own copies of the room's
    // data, and its callback checks that the panel still exists.
    dialog->Init(room.roomId, room.name, room.password, room.data, [self](const std::string& joinData) {
        if (ListRoomPanel* panel = self.Get()) panel->ConnectRoom(joinData);
    });
}

void ListRoomPanel::ConnectRoom(const std::string& joinData) {
    // The result can be ignored here: on failure Connect has already logged the reason and hidden
    // the waiting popup, and this path shows no notice of its own.
    RoomJoin::Connect(joinData, RoomJoin::ShutDownAndHideWait, "ListRoomPanel");
}

// ---- Password dialog ----

void JoinRoomPopup::Init(const std::string& id, const std::string& name, const std::string& roomPassword, const std::string& data,
                         std::function<void(const std::string&)> onConnect) {
    roomId = id;
    joinData = data;
    password = roomPassword;
    SetText(txtRoomName, name);
    // A room without a password gets a read-only input. Text already in the field is not cleared
    // here.
    if (Engine::InputField* field = ipPassword.Get()) field->SetReadOnly(roomPassword.empty());
    OnConnect = std::move(onConnect);
}

void JoinRoomPopup::ConfirmButton() {
    const std::string typed = ipPassword ? ipPassword->GetText() : std::string();
    // The comparison is exact, including case and spaces: "Abc" does not match "abc". A dialog
    // without an input field counts as empty text.
    if (typed != password) {
        Vexor::Drivora::RacingSoundManager::PlayMessage();
        PopupHUD* popups = Popups();
        if (CommandPopup* notice = popups ? popups->Show<CommandPopup>() : nullptr)
            notice->SetMessage(Localization::GetContentOfKey("key_236")).SetTextConfirmText(Localization::GetContentOfKey("key_116"));
        return;
    }
    // Callback and join data are copied before Hide, so nothing after it depends on the dialog's
    // members, even if hiding releases the dialog or Init refills it.
    const auto connect = OnConnect;
    const std::string data = joinData;
    Hide({}, false);
    if (connect) connect(data);
}

void JoinRoomPopup::Start() {
    ChainedPopup::Start();
    const Engine::Ref<JoinRoomPopup> self(this);
    if (Engine::Button* b = btnConfirm.Get())
        b->OnClick().AddListener([self] {
            if (JoinRoomPopup* popup = self.Get()) popup->ConfirmButton();
        });
}

// ---- Layouts ----

void RegisterRoomBrowserTemplates() {
    Engine::Templates::Register("CreateRoomPopup", [](Engine::GameObject& root) {
        auto& popup = root.AddComponent<CreateRoomPopup>();
        // The component is added first because BuildBase needs it; the returned box is the parent
        // of all widgets that follow.
        Engine::GameObject& box = PopupBuilder::BuildBase(root, popup, {640.0f, 480.0f});
        popup.ipRoomName = Engine::Ref<Engine::InputField>(PopupBuilder::AddInput(box, "RoomName", {0.0f, 130.0f}, {460.0f, 60.0f}));
        popup.ipPassword = Engine::Ref<Engine::InputField>(PopupBuilder::AddInput(box, "Password", {0.0f, 50.0f}, {460.0f, 60.0f}));
        popup.txtMode = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(box, "Mode", {0.0f, -40.0f}, {120.0f, 60.0f}));
        popup.btnPrevious = Engine::Ref<Engine::Button>(PopupBuilder::AddButton(box, "Previous", {-150.0f, -40.0f}, {80.0f, 60.0f}));
        popup.btnNext = Engine::Ref<Engine::Button>(PopupBuilder::AddButton(box, "Next", {150.0f, -40.0f}, {80.0f, 60.0f}));
        // Kept as a local reference because two fields are derived from it: the button itself and
        // the label inside it.
        Engine::Button& confirm = PopupBuilder::AddButton(box, "Confirm", {130.0f, -170.0f});
        Engine::Button& cancel = PopupBuilder::AddButton(box, "Cancel", {-130.0f, -170.0f});
        popup.btnConfirm = Engine::Ref<Engine::Button>(confirm);
        popup.txtConfirm = Engine::Ref<Engine::Text>(PopupBuilder::ButtonLabel(confirm));
        popup.btnCancel = Engine::Ref<Engine::Button>(cancel);
        popup.txtCancel = Engine::Ref<Engine::Text>(PopupBuilder::ButtonLabel(cancel));
    });
    Engine::Templates::Register("JoinRoomPopup", [](Engine::GameObject& root) {
        auto& popup = root.AddComponent<JoinRoomPopup>();
        Engine::GameObject& box = PopupBuilder::BuildBase(root, popup, {640.0f, 400.0f});
        popup.txtRoomName = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(box, "RoomName", {0.0f, 100.0f}, {560.0f, 60.0f}));
        popup.ipPassword = Engine::Ref<Engine::InputField>(PopupBuilder::AddInput(box, "Password", {0.0f, 10.0f}, {460.0f, 60.0f}));
        popup.btnConfirm = Engine::Ref<Engine::Button>(PopupBuilder::AddButton(box, "Confirm", {0.0f, -130.0f}));
    });
    Engine::Templates::Register("ListRoomPanel", [](Engine::GameObject& root) {
        auto& panel = root.AddComponent<ListRoomPanel>();
        // Field wiring matters more than placement here: ShowRooms draws nothing without
        // roomItemCollector, whereas a missing fetchingStatus is merely skipped.
        Engine::GameObject& status = root.CreateChild("FetchingStatus");
        panel.fetchingStatus = Engine::Ref<Engine::GameObject>(status);
        Engine::GameObject& listObject = root.CreateChild("RoomList");
        auto& list = listObject.AddComponent<RoomItemCollector>();
        panel.roomItemCollector = Engine::Ref<RoomItemCollector>(list);
        // Layout is a sibling of the row template, not its parent, so the rows made under it are
        // kept apart from the template.
        list.layout = Engine::Ref<Engine::GameObject>(listObject.CreateChild("Layout"));
        // The row template stays inactive; its copies are the rows.
        Engine::GameObject& rowObject = listObject.CreateChild("RoomItem");
        rowObject.SetActive(false);
        auto& row = rowObject.AddComponent<RoomItemDisplayer>();
        row.txtName = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(rowObject, "Name", {-200.0f, 0.0f}, {300.0f, 60.0f}));
        row.txtMode = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(rowObject, "Players", {50.0f, 0.0f}, {120.0f, 60.0f}));
        row.goPassword = Engine::Ref<Engine::GameObject>(rowObject.CreateChild("Lock"));
        row.imgModeIcon = Engine::Ref<Engine::Image>(rowObject.CreateChild("ModeIcon").AddComponent<Engine::Image>());
        row.btnJoin = Engine::Ref<Engine::Button>(PopupBuilder::AddButton(rowObject, "Join", {250.0f, 0.0f}));
        // Set once the row's widgets are wired. Without this reference CreateDisplayer logs an
        // error and the list stays empty.
        list.itemTemplate = Engine::Ref<RoomItemDisplayer>(row);
    });
}

}  // namespace Vexor::Drivora2
