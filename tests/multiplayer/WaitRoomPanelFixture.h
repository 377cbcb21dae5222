/*
 * Builds a fresh room screen for each test and gives the test short ways to drive it and read it
 * back. The constructor sets up the string table, both UI layers, the session object and the
 * installed doubles; Open then shows the screen through the installed room screens and keeps the
 * panel pointer. Join writes a user into the session's client table and hands the stored record to
 * that panel, so Open has to come first. The reading helpers go through the panel's slots, boxes
 * and popups, while the doubles keep their calls as text lines that tests compare in order.
 */
#pragma once
// The room screen on a panel layer with the popup layer, the string table, the session object
// and recording garage and lobby doubles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/screens/LoadingPopup.h"
#include "app/screens/WaitingPopup.h"
#include "backend/ui/CommandNoticePopup.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "items/ports/Lobby.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/RaceClient.h"
#include "multiplayer/ui/RoomGarage.h"
#include "multiplayer/ui/RoomStory.h"
#include "multiplayer/ui/WaitRoomPanel.h"
#include "race/car/CarModelDefine.h"
#include "tests/engine/ui/UiFixture.h"

namespace WaitRoomTest {

using namespace Vexor::Drivora2;

/// The garage: the stand-in's models and loads, with each pose and garage-model call kept as a line.
class RecordedGarage final : public IRoomGarage {
public:
    std::vector<std::string> calls;
    bool doneInit = false, shown = false;
    // Answers true for any model and leaves the object unmoved, so a test learns that a pose was
    // asked for and for which model, as in "Pose Car120", but not at which pivot.
    bool PoseAtMultiPivot(Engine::GameObject&, Engine::GameObject& model, int) override {
        calls.push_back("Pose " + model.Name());
        return true;
    }
    bool IsGarageModelDoneInit() override { return doneInit; }
    bool IsGarageModelShown() override { return shown; }
    // Keeps the state as well as the line, so a later IsGarageModelShown agrees with the last
    // call. The flag is written as 1 or 0, giving "ShowGarageModel 1".
    void ShowGarageModel(bool show) override {
        shown = show;
        calls.push_back("ShowGarageModel " + std::to_string(show));
    }
    void UpdateGaragePose(std::int64_t poseId) override { calls.push_back("UpdateGaragePose " + std::to_string(poseId)); }
    void OpenGaragePanel() override { calls.push_back("OpenGaragePanel"); }
};

/// The lobby header and tutorial calls of the room screen.
class RecordedRoomLobby final : public IRoomLobby {
public:
    std::vector<std::string> calls;
    void OpenPlayMode() override { calls.push_back("OpenPlayMode"); }
    void ShowLobbyHeader(bool show) override { calls.push_back("ShowLobbyHeader " + std::to_string(show)); }
    void ShowExtraTutorial(int tutorial) override { calls.push_back("ShowExtraTutorial " + std::to_string(tutorial)); }
};

/// The game-mode screen: shows at once and keeps its calls.
class RecordedLobby final : public ILobbyScreens {
public:
    std::vector<std::string> calls;
    // The callback runs before this returns, so a step chained on the shown screen is recorded
    // after this line and can be checked without stepping a frame.
    void ShowGameModePanel(std::function<void()> onShown) override {
        calls.push_back("ShowGameModePanel");
        if (onShown) onShown();
    }
    void ShowMultiplayerTab() override { calls.push_back("ShowMultiplayerTab"); }
};

/// The race set-up of the client: counts the races set up.
class RecordedRace final : public IRaceClient {
public:
    int setUps = 0;
    void SetUpRace(const TrackDataNetwork&) override { ++setUps; }
};

/// The game's room screens with the selected car's state chosen by the test.
class Screens final : public GameRoomScreens {
public:
    // Set it before Open when the notice is to appear as the room is shown.
    bool broken = false;
    bool IsSelectedCarBroken() override { return broken; }
};

/// One user of the room as a test writes it.
struct User {
    // The defaults describe a plain player who is not ready. Pattern 0 is a real pattern that gets
    // painted, while -1 leaves the pattern call out.
    bool host = false, ready = false, spectator = false;
    std::int64_t car = 7, cup = 1, pattern = 0;
};

class WaitRoomPanelTest : public UiTest {
protected:
    WaitRoomPanelTest() {
        Engine::Log::SetTerminalOutput(false);
        Engine::GameObject::Create("Localization").AddComponent<Localization>();
        // Tests compare button and box texts with the English column, so changing a word here
        // changes their expected labels: key_115, for instance, is the "Cancel" of the ready
        // button's countdown.
        Localization::SetLanguageFile(Vexor::Lib::TextAsset{
            "table",
            "key,en\nkey_Race,Race\nkey_Ready,Ready\nkey_115,Cancel\nkey_Spectator,Watch\nkey_player,Play\nkey_broken_popup,Broken\n"
            "key_Kicked,Kicked\nkey_116,OK\nkey_host,Host\nkey_2,Waiting\nkey_Rank,Rank\nkey_461,Trophy\n"});
        Localization::SetLanguage("en");
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        LoadingPopup::RegisterTemplate();
        WaitingPopup::RegisterTemplates();
        WaitRoomPanel::RegisterTemplates();
        panels = &Layer<PanelHUD>("PanelHUD", 0);
        panels->AddTemplate("WaitRoomPanel");
        popups = &Layer<PopupHUD>("PopupHUD", 10);
        popups->AddTemplate("CommandPopup").AddTemplate("LoadingPopup").AddTemplate("WaitingPopup");
        portal = &Engine::GameObject::Create("NetworkManager").AddComponent<GameNetPortal>();
        // Four seats keep two or three joined players from filling the room; a test that needs a
        // full room lowers this itself.
        portal->trackData.totalPlayer = 4;
        // The doubles declared at the end of the class already exist here, because member
        // initializers run before the constructor's body.
        IRoomScreens::Install(screens);
        INoticePopup::Install(std::make_shared<CommandNoticePopup>());
        IRoomGarage::Install(garage);
        IRoomLobby::Install(roomLobby);
        ILobbyScreens::Install(lobby);
        IRaceClient::Install(race);
    }
    // Undoes the constructor's silencing, so tests that run later in the same process can log to
    // the terminal again.
    ~WaitRoomPanelTest() override { Engine::Log::SetTerminalOutput(true); }

    // The order goes to the canvas and to the layer object alike, so the two agree; with 0 and 10
    // the popups lie above the panels.
    template <typename L>
    static L& Layer(const std::string& name, int order) {
        auto& layer = MakeCanvas(name, order).GetGameObject().AddComponent<L>();
        layer.order = order;
        return layer;
    }
    /// Shows the room screen as the session does.
    void Open() {
        // Goes through the installed Screens double, which is how its broken flag reaches the
        // show.
        IRoomScreens::Current().ShowWaitRoom();
        panel = panels->GetFrameOnTop<WaitRoomPanel>();
        // A failed assertion here ends only Open, not the test that called it.
        ASSERT_NE(panel, nullptr);
    }
    /// A user joins: the record goes into the client table and the screen adds it.
    void Join(std::uint64_t id, const std::string& name, User user = {}) {
        DataGameNetwork record;
        record.userName = name;
        record.isHost = user.host, record.isReadyJoinGame = user.ready, record.isSpectator = user.spectator;
        record.carID = user.car, record.cup = user.cup;
        UserCarCustomize look;
        look.patternId = user.pattern;
        record.CarCustomize = look;
        // Set runs while the arguments are evaluated, so the table already holds the user when
        // AddPlayer starts. Joining an id again replaces its record.
        panel->AddPlayer(id, portal->dicUserClient.Set(id, record));
        panel->ReUpdateSlot();
    }
    PlayerWaitRoom* Slot(std::uint64_t id) { return panel->FindSlot(id); }
    /// The slot's living car model.
    Engine::GameObject* Model(std::uint64_t id) {
        // Null when the user has no slot, or when the slot holds no living model; tests step a few
        // frames after a join before they ask for it.
        PlayerWaitRoom* slot = Slot(id);
        if (!slot || !slot->CarModel) return nullptr;
        // A replaced model can still be a child while it is being destroyed, so such children are
        // passed over and the new one is found.
        for (int i = 0; i < slot->CarModel->ChildCount(); ++i)
            if (!slot->CarModel->Child(i).IsDestroying()) return &slot->CarModel->Child(i);
        return nullptr;
    }
    // Returns a copy, empty when there is no model or no paint recorder on it. Check that the
    // model is in before taking the front or back of the result.
    std::vector<std::string> Paint(std::uint64_t id) {
        Engine::GameObject* model = Model(id);
        RecordedCarPaint* paint = model ? model->GetComponent<RecordedCarPaint>() : nullptr;
        return paint ? paint->calls : std::vector<std::string>{};
    }
    /// The names on the page's shown boxes.
    std::vector<std::string> BoxNames() {
        // Hidden boxes are skipped, so a last page with one player gives one name, in the order of
        // the panel's boxes.
        std::vector<std::string> names;
        for (auto& box : panel->playersInfo)
            if (box->GetGameObject().ActiveSelf()) names.push_back(box->textUserName->GetText());
        return names;
    }
    static std::string Label(const Engine::Ref<Engine::Button>& button) {
        Engine::Text* text = button->GetGameObject().GetComponentInChildren<Engine::Text>(true);
        // The marker keeps a button without a text object apart from one whose text is empty.
        return text ? text->GetText() : "(none)";
    }
    std::string NoticeText() {
        CommandPopup* notice = popups->GetFrameOnTop<CommandPopup>();
        // Empty both when no command popup is on top and when it has no message text, so an empty
        // result means that no notice can be read yet.
        return notice && notice->messageText ? notice->messageText->GetText() : "";
    }

    // These point at objects that live in the scene and are not freed here; panel stays null until
    // Open has run.
    PanelHUD* panels = nullptr;
    PopupHUD* popups = nullptr;
    GameNetPortal* portal = nullptr;
    WaitRoomPanel* panel = nullptr;
    // The fixture shares ownership with the ports, so the recorded calls stay readable for the
    // whole test.
    std::shared_ptr<Screens> screens = std::make_shared<Screens>();
    std::shared_ptr<RecordedGarage> garage = std::make_shared<RecordedGarage>();
    std::shared_ptr<RecordedRoomLobby> roomLobby = std::make_shared<RecordedRoomLobby>();
    std::shared_ptr<RecordedLobby> lobby = std::make_shared<RecordedLobby>();
    std::shared_ptr<RecordedRace> race = std::make_shared<RecordedRace>();
};

}  // namespace WaitRoomTest
