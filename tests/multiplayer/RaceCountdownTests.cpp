// The server's countdown messages reaching the game's race: the start display, the intros it ends
// and the race start, through the session's handler and the game's race port.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/VirtualCamera.h"
#include "engine/spline/SmoothPath.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/ui/RaceClientPort.h"
#include "race/IngameController.h"
#include "race/IntroSteps.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/TransformReplication.h"
#include "race_ui/StartGUI.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Vexor::Drivora2;
using State = IngameController::stateGame;

namespace {

// Keeps the names of the cars in the order in which their sync is started, so a test can see which
// cars were started and whether one was started twice.
struct SyncDouble final : ITransformReplication {
    std::vector<std::string> synced;
    void StartSync(Engine::GameObject& car) override { synced.push_back(car.Name()); }
};

// Joins the session to the game's own race port and start display, with two parked cars and a
// controller that waits. Messages go in through the portal, and the tests run frames and read the
// outcome from the display, the controller's state and the sync double.
class RaceCountdownTest : public UiTest {
protected:
    RaceCountdownTest() : portal(Engine::GameObject::Create("NetworkManager").AddComponent<GameNetPortal>()) {
        Engine::Log::SetTerminalOutput(false);
        IRaceClient::Install(std::make_shared<RaceClientPort>(nullptr));
        IStartGUI::Install(std::make_shared<StartGUIPort>());
        ITransformReplication::Install(sync);
        portal.typeScene = TypeScene::Game;
        portal.dicUserClient.Set(0, DataGameNetwork{});  // the local client has id 0 without a connection
        Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>().ModePlay =
            Vexor::Drivora::EModePlay::Multiplay;
        controller = &Engine::GameObject::Create("IngameController").AddComponent<IngameController>();
        controller->SetEnabled(false);  // registered, but it runs no opening of its own
        for (const char* name : {"Car A", "Car B"}) {
            Engine::GameObject& car = Engine::GameObject::Create(name);
            // A kinematic body is not moved by forces or gravity, so the cars stay put while the
            // tests run frames.
            car.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
            CarBehaviour& body = car.AddComponent<CarBehaviour>();
            body.SetEnabled(false);
            PlayerBehaviour& driver = car.AddComponent<PlayerBehaviour>();
            driver.Car = Engine::Ref<CarBehaviour>(body);
            driver.SetEnabled(false);
            controller->PlayerList.push_back(Engine::Ref<PlayerBehaviour>(driver));
        }
        // The first car in the list is the local player's, so "Car A" is this client's and "Car B"
        // is another's.
        controller->MyPlayer = controller->PlayerList.front();
        gui = &StartGUI::Build(MakeCanvas().GetGameObject());
    }
    ~RaceCountdownTest() override {
        // The ports are installed statically, so they are taken out before the objects of this
        // test go away.
        IRaceClient::Install(nullptr);
        IStartGUI::Install(nullptr);
        ITransformReplication::Install(nullptr);
        Engine::Log::SetTerminalOutput(true);
    }
    // Sends one countdown step the way the server does, so the handler's reading of the message is
    // tested too.
    void Countdown(int step) {
        auto message = TQNetwork::NWObject::NewInstance();
        message->PutInt("countdown", step);
        portal.OnHandleDataPacket(0, "SyncStartRace", message);
    }
    std::string Numbers() const {
        std::string shown;
        // Index 0 holds the large 3, index 1 the 2 and index 2 the 1, hence 3 - id. All three
        // visible read "321", and none gives an empty text.
        for (int id = 0; id < 3; ++id)
            if (gui->numberLarge[static_cast<std::size_t>(id)]->GetGameObject().ActiveSelf()) shown += std::to_string(3 - id);
        return shown;
    }

    std::shared_ptr<SyncDouble> sync = std::make_shared<SyncDouble>();
    GameNetPortal& portal;
    IngameController* controller = nullptr;
    StartGUI* gui = nullptr;
};

}  // namespace

TEST_F(RaceCountdownTest, TheServersMessagesEndTheIntrosThenCountOnTheStartDisplayAndStartTheRace) {
    IntroduceMapController& flyThrough = IntroduceMapController::Ins();
    // The fly-through has to be started first, or message 4 would have nothing to end.
    IRaceClient::Current().ShowIntroMap([] {});
    Countdown(4);
    EXPECT_TRUE(flyThrough.iscomplete);
    EXPECT_FALSE(flyThrough.GetGameObject().ActiveSelf()) << "the fly-through ends at message 4";
    EXPECT_TRUE(gui->IsShowing());
    EXPECT_TRUE(gui->GasUI->ActiveSelf());
    EXPECT_TRUE(gui->cmCamCount->GetGameObject().ActiveSelf());
    // At 60 frames a second this is 2 s, time enough for a display that counts by itself to show a
    // number.
    Frames(120);
    EXPECT_EQ(Numbers(), "") << "the display waits for the server's 3";
    for (int step = 3; step >= 1; --step) {
        Countdown(step);
        // After 70 frames, a little over a second, only the number of the last message may be
        // visible: the one before it must be gone and the next must not come early.
        Frames(70);
        EXPECT_EQ(Numbers(), std::to_string(step)) << "after message " << step;
        EXPECT_EQ(controller->StateGame, State::Idle);
    }
    Countdown(0);
    EXPECT_FALSE(gui->IsShowing());
    EXPECT_TRUE(gui->go->GetGameObject().ActiveSelf());
    EXPECT_EQ(controller->StateGame, State::Running);
    // Both cars start syncing once, in the order of PlayerList, and not only the local player's.
    EXPECT_EQ(sync->synced, (std::vector<std::string>{"Car A", "Car B"}));

    // A message out of range drives nothing.
    Countdown(5);
    // Message 0 closed the display, and a 5 must not open it again.
    EXPECT_FALSE(gui->IsShowing());
}

TEST_F(RaceCountdownTest, WithoutAStartDisplayOnlyTheLastMessageStartsTheRace) {
    Engine::Destroy(gui->GetGameObject());
    // The frame lets the destruction take effect before the first message arrives.
    Frames(1);
    for (int step = 4; step >= 1; --step) Countdown(step);
    // With no display to drive, messages 4 to 1 must pass without an error and without starting
    // the race early.
    EXPECT_EQ(controller->StateGame, State::Idle);
    Countdown(0);
    EXPECT_EQ(controller->StateGame, State::Running);
    EXPECT_EQ(sync->synced.size(), 2u);
}

TEST_F(RaceCountdownTest, AllPlayersThroughTheFlyThroughEndItBeforeTheCarPresentation) {
    IntroduceMapController& flyThrough = IntroduceMapController::Ins();
    flyThrough.virtualCamera =
        Engine::Ref<Engine::VirtualCamera>(Engine::GameObject::Create("Camera").AddComponent<Engine::VirtualCamera>());
    Engine::SmoothPath& path = Engine::GameObject::Create("Path").AddComponent<Engine::SmoothPath>();
    // The path gives the fly-through something to follow: 50 m along x at a height of 5 m.
    path.SetWaypoints({{{0.0f, 5.0f, 0.0f}}, {{50.0f, 5.0f, 0.0f}}});
    flyThrough.pathsSelected = {Engine::Ref<Engine::SmoothPath>(path)};
    IRaceClient::Current().ShowIntroMap([] {});
    Frames(60);
    ASSERT_FALSE(flyThrough.iscomplete) << "the looping fly-through waits for the server";
    auto message = TQNetwork::NWObject::NewInstance();
    // This flag travels in the same "SyncStartRace" message as the countdown but without a
    // countdown number, so the handler must accept either one alone.
    message->PutBool("phaseIntroMap", true);
    portal.OnHandleDataPacket(0, "SyncStartRace", message);
    EXPECT_TRUE(flyThrough.iscomplete);
    EXPECT_FALSE(flyThrough.GetGameObject().ActiveSelf());
}

TEST_F(RaceCountdownTest, AnotherPlayersFinishCountsDownOnTheStartDisplayBeforeTheResult) {
    // The race is set running directly, so that the display is free for the end countdown.
    controller->StateGame = State::Running;
    auto finish = TQNetwork::NWObject::NewInstance();
    // The local client has id 0, so id 1 is another player and its finish starts the countdown.
    finish->PutULong("uid", 1);
    finish->PutFloat("time", 60);
    portal.OnHandleDataPacket(0, "PlayerFinish", finish);
    IRaceClient& race = IRaceClient::Current();
    Frames(90);  // 1.5 s
    EXPECT_EQ(Numbers(), "3") << "the display's own countdown runs";
    // The second finish comes at 1.5 s and must not start the count again. A new countdown would
    // need at least 6 s more and end after 7.5 s, later than the last check at 7.25 s.
    portal.OnHandleDataPacket(0, "PlayerFinish", finish);  // a second finish listens again
    Frames(300);                                           // 6.5 s
    EXPECT_FALSE(race.IsResultPopupActive()) << "the countdown ends 6 s after its \"3\"";
    Frames(45);  // 7.25 s
    EXPECT_TRUE(race.IsResultPopupActive());
    EXPECT_EQ(Numbers(), "");
}

TEST_F(RaceCountdownTest, HidingAllNumbersReachesTheStartDisplay) {
    // Showing all three at once is a state the countdown does not reach, and it proves that each
    // number is hidden and not just the current one.
    for (int id = 0; id < 3; ++id) gui->ShowNumber(id);
    ASSERT_EQ(Numbers(), "321");
    IRaceClient::Current().HideAllNumber();
    EXPECT_EQ(Numbers(), "");
    // Numbers() looks only at the large digits, so the small ones are checked here.
    for (const auto& small : gui->numberSmall) EXPECT_FALSE(small->GetGameObject().ActiveSelf());
}
