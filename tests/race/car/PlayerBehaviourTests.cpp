// The driver on template cars: the four roles, the start line, the local input, the session
// reports, the nitro button and the level-of-detail reduction.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/ports/DailyQuestProgress.h"
#include "app/startup/GPUConfig.h"
#include "engine/content/Resources.h"
#include "engine/objects/Objects.h"
#include "engine/render/LODGroup.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/car/PlayerBehaviour.h"
#include "race/car/VehicleDamage.h"
#include "race/ports/RaceInput.h"
#include "race/ports/RaceScreens.h"
#include "race/ports/RaceSession.h"
#include "race/track/TrackInfor.h"
#include "race/track/TrackTemplates.h"
#include "tests/race/car/CarRig.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;
using State = IngameController::stateGame;
using Vexor::Drivora::EModePlay;

namespace {

// Stands in for the player's controls. Auto gas counts as gas held, so a test that sets only
// autoGas still gets IsGas() true. The sensitivity starts at -1, so the 0.8 expected in the brake
// test can only appear once a driver has called SetSensitivity.
struct InputDouble final : IRaceInput {
    float horizontal = 0.0f, smooth = 0.0f, sensitivity = -1.0f;
    bool gas = false, brake = false, drift = false, autoGas = false;
    float Horizontal() const override { return horizontal; }
    float HorizontalSmooth() const override { return smooth; }
    void SetSensitivity(float value) override { sensitivity = value; }
    bool IsGas() const override { return gas || autoGas; }
    bool IsBrake() const override { return brake; }
    bool IsDritf() const override { return drift; }
    bool IsAutoGasMode() const override { return autoGas; }
};

// The gas held at the start line, kept apart from the race input's gas so that a test can tell
// which of the two a driver reads before and after the start.
struct StartDouble final : IStartGUI {
    bool gas = false;
    float value = 0.0f;
    bool IsGas() const override { return gas; }
    float gasValue() const override { return value; }
};

// One object answers for three ports and writes to one log, so a test can check the order of calls
// across the ports, for example the quest before the nitro count. The queries leave no trace in
// the log; only the reports do.
struct SessionDouble final : IGameNetPortal, IRecordReplayManager, IDailyQuests {
    bool connected = false;
    std::uint64_t localId = 7;
    std::optional<UserClient> client = UserClient{false, "Ana", 1200};
    bool replay = false;
    std::vector<std::string> log;
    bool IsConnect() override { return connected; }
    std::uint64_t LocalClientId() override { return localId; }
    // Only the local id has a record. Moving localId to 8 therefore also leaves a driver with id 7
    // without one, so that change alters two answers at once.
    std::optional<UserClient> UserClientOf(std::uint64_t id) override { return id == localId ? client : std::nullopt; }
    void CountNitro(std::uint64_t id) override { log.push_back("CountNitro " + std::to_string(id)); }
    void RequestSyncInput(std::uint64_t id, const CarInput& input, bool useNitro) override {
        // A nitro input gets a suffix, so it can be told from the plain input a connected local
        // driver sends while racing.
        log.push_back("Input " + std::to_string(id) + (useNitro ? " nitro" : ""));
    }
    void RequestSyncNodePos(int n) override { log.push_back("Node"); }
    bool Exists() override { return replay; }
    void SaveUseNitro(const std::string& userId) override { log.push_back("SaveUseNitro " + userId); }
    void workQuestDaily(const std::string& name, std::int32_t amount) override { log.push_back(name + " " + std::to_string(amount)); }
};

// The driver has no such enum: Driver() turns a role into the flags isBot, canControl and
// isReplay. A peer is the case where all three are false.
enum class Role { Local, Bot, Peer, Ghost };

class DriverTest : public CarTest {
protected:
    // The doubles come from default member initializers, which run before this body, so they exist
    // when they are installed. The ports, the controller and the game manager are all in place
    // before a test adds its first driver.
    DriverTest() {
        IRaceInput::Install(input);
        IStartGUI::Install(start);
        IGameNetPortal::Install(session);
        IRecordReplayManager::Install(session);
        IDailyQuests::Install(session);
        controller = &Engine::GameObject::Create("IngameController").AddComponent<IngameController>();
        game = &Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
        game->ModePlay = EModePlay::Story;
    }
    // The ports are installed through static functions, so they are cleared here to keep one
    // test's doubles out of the next. This body runs before the base fixture's destructor, so
    // whatever is torn down there finds no ports installed.
    ~DriverTest() override {
        IRaceInput::Install(nullptr);
        IStartGUI::Install(nullptr);
        IGameNetPortal::Install(nullptr);
        IRecordReplayManager::Install(nullptr);
        IDailyQuests::Install(nullptr);
    }
    /// A template car with a driver in `role`.
    PlayerBehaviour& Driver(Role role, const std::string& key = "Car_001") {
        // The fields are filled right after the component is added and before the test advances a
        // step, so the driver's first step already sees its car, ids and role.
        CarBehaviour& car = Spawn(key);
        PlayerBehaviour& d = car.GetGameObject().AddComponent<PlayerBehaviour>();
        d.Car = Engine::Ref<CarBehaviour>(car);
        d.Name = "Driver";
        d.uid = "user-1";
        // Equal to the session double's default localId, which makes this driver the session's own
        // client until a test changes that id.
        d.IDGameNetPortal = 7;
        d.isBot = role == Role::Bot;
        d.canControl = role == Role::Local || role == Role::Bot;
        d.isReplay = role == Role::Ghost;
        return d;
    }
    void Race(State state) { controller->StateGame = state; }

    std::shared_ptr<InputDouble> input = std::make_shared<InputDouble>();
    std::shared_ptr<StartDouble> start = std::make_shared<StartDouble>();
    std::shared_ptr<SessionDouble> session = std::make_shared<SessionDouble>();
    IngameController* controller = nullptr;
    Vexor::Drivora::GameManager* game = nullptr;
};

}  // namespace

// Both gas inputs are held for every role, so a throttle of 0 shows that the role ignores them
// rather than that nothing was pressed. The ghost is the one role whose gearbox stays manual while
// the race runs.
TEST_F(DriverTest, EachRoleWritesWhatItOwnsBeforeAndAfterTheStart) {
    struct Case {
        Role role;
        const char* name;
        float idleAccel;     // the record's throttle before the start
        bool idleAutomatic;  // the gearbox before the start
        float runningAccel;  // the record's throttle while running
        bool runningAutomatic;
    };
    const Case cases[] = {
        {Role::Local, "local player", 1.0f, false, 1.0f, true},
        {Role::Bot, "bot", 0.0f, true, 0.0f, true},
        {Role::Peer, "peer", 0.0f, false, 0.0f, true},
        {Role::Ghost, "ghost", 0.0f, false, 0.0f, false},
    };
    start->gas = true;
    input->gas = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerBehaviour& d = Driver(c.role);
        CarBehaviour& car = *d.Car;
        Race(State::Idle);
        Steps(3);
        EXPECT_EQ(car.CarState, CarBehaviour::State::Idle);
        EXPECT_EQ(car.InputEntry.Accel, c.idleAccel);
        EXPECT_EQ(car.carSetting.automaticGear, c.idleAutomatic);
        // With the start gas released, a running throttle of 1 can only come from the race input.
        start->gas = false;
        Race(State::Running);
        Steps(2);
        EXPECT_EQ(car.CarState, CarBehaviour::State::Running) << "every car follows the race";
        EXPECT_EQ(car.InputEntry.Accel, c.runningAccel);
        EXPECT_EQ(car.carSetting.automaticGear, c.runningAutomatic);
        EXPECT_EQ(d.GetGameObject().Name(), "-Driver");
        Race(State::End);
        Steps(1);
        EXPECT_EQ(car.CarState, CarBehaviour::State::Ended);
        // Undoes the release above, so the next role again meets the start line with the gas held.
        start->gas = true;
        // The step after the destroy gives the engine a frame to finish removing the car before
        // the next case spawns its own.
        Engine::Destroy(d.GetGameObject());
        Steps(1);
    }
}

TEST_F(DriverTest, TheHeldStartGasRevsTheTemplateCarIntoThePerfectRange) {
    PlayerBehaviour& d = Driver(Role::Local);
    CarBehaviour& car = *d.Car;
    Steps(40);  // settled on its wheels
    const Engine::Vector3 line = car.GetGameObject().Position();
    start->gas = true;
    Steps(1);  // the driver writes the gas after this frame's physics step
    ASSERT_EQ(car.InputEntry.Accel, 1.0f);
    ASSERT_FALSE(car.carSetting.automaticGear);
    const auto range = car.StatsSetting.rpmPerfectRange;
    // Steps 1 to 16 must stay below the range and 18 to 23 inside it. Step 17 is left unchecked,
    // which allows the crossing to fall one step either way.
    for (int step = 1; step <= 23; ++step) {
        Steps(1);
        // The gauge is the engine speed as a fraction of 5000, the scale rpmPerfectRange is given
        // in: 4000 rpm reads 0.8.
        const float gauge = car.motorRPM / 5000.0f;
        if (step < 17) EXPECT_LT(gauge, range.x) << step;
        if (step >= 18) {
            EXPECT_GE(gauge, range.x) << step;
            EXPECT_LE(gauge, range.y) << step;
        }
    }
    EXPECT_EQ(car.currentGear, 0);
    // It may still bob on its springs; along the road it stays put.
    const Engine::Vector3 moved = car.GetGameObject().Position() - line;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.02f) << "revving in neutral leaves the car at the line";
}

TEST_F(DriverTest, ACarAuthoredAutomaticLosesNeutralAndCannotRevAtTheLine) {
    // The fault the templates avoid: the automatic gearbox clears neutral at creation for good.
    Engine::Templates::Register("Automatic Car", [](Engine::GameObject& root) {
        // The flag is switched on inside the builder, so the car is already automatic when it is
        // created. Turning it on after the spawn would test a different case.
        CarTemplates::Build(root);
        root.GetComponent<CarBehaviour>()->carSetting.automaticGear = true;
    });
    PlayerBehaviour& d = Driver(Role::Local, "Automatic Car");
    start->gas = true;
    // As long as the previous test holds the gas, 1 + 23 steps, by which time the ordinary
    // template car is inside the range.
    Steps(24);
    EXPECT_FALSE(d.Car->NeutralGear);
    EXPECT_LT(d.Car->motorRPM / 5000.0f, d.Car->StatsSetting.rpmPerfectRange.x);
}

TEST_F(DriverTest, TheFirstRunningFrameShiftsUpOnceAndTurnsTheGearboxAutomatic) {
    PlayerBehaviour& d = Driver(Role::Local);
    CarBehaviour& car = *d.Car;
    int shifts = 0;
    // Counting from before the first step catches a shift that comes too early. Five running steps
    // with a count of 1 then show that the shift belongs to the change of state and is not
    // repeated each frame.
    car.InputEntry.OnShiftUp.Add([&] { ++shifts; });
    Steps(5);
    EXPECT_EQ(shifts, 0);
    Race(State::Running);
    Steps(5);
    EXPECT_EQ(shifts, 1);
    EXPECT_EQ(car.currentGear, 1);
    EXPECT_FALSE(car.NeutralGear);
    EXPECT_TRUE(car.carSetting.automaticGear);
}

TEST_F(DriverTest, TheBrakeCutsTheGasAndInFreeRoamReversesWithoutTheHandbrake) {
    struct Case {
        bool freeRoam;
        float accel;
        bool handbrake;
    };
    // With gas and brake held together, a race gives throttle 0 and the handbrake, while free roam
    // gives throttle -1 and no handbrake. The gas stays pressed to prove that the brake wins.
    for (const Case c : {Case{false, 0.0f, true}, Case{true, -1.0f, false}}) {
        SCOPED_TRACE(c.freeRoam ? "free roam" : "race");
        Engine::GameObject& modeObject = Engine::GameObject::Create("Mode");
        if (c.freeRoam)
            controller->CurrentPlayMode = Engine::Ref<PlaymodeBase>(modeObject.AddComponent<PlaymodeFreeRoam>());
        else
            controller->CurrentPlayMode = Engine::Ref<PlaymodeBase>(modeObject.AddComponent<PlaymodeKnockoutTime>());
        PlayerBehaviour& d = Driver(Role::Local);
        Race(State::Running);
        input->gas = true;
        input->brake = true;
        input->horizontal = 1.0f;
        input->smooth = 0.4f;
        Steps(2);
        // A reference to the car's live record, not a copy, so the check after the brake is
        // released reads the value written by the later step.
        const CarInput& in = d.Car->InputEntry;
        EXPECT_EQ(in.Accel, c.accel);
        EXPECT_EQ(in.Brake, c.handbrake);
        // The two steering inputs are set to different values, 1 and 0.4, so a mix-up between the
        // raw and the smoothed one would fail.
        EXPECT_EQ(in.RawSteer, 1.0f);
        EXPECT_FLOAT_EQ(in.Steer, 0.4f);
        EXPECT_FLOAT_EQ(input->sensitivity, 0.8f) << "the saved sensitivity";
        input->brake = false;
        Steps(1);
        EXPECT_EQ(in.Accel, 1.0f);
        Engine::Destroy(d.GetGameObject());
        Engine::Destroy(modeObject);
        Steps(1);
    }
}

TEST_F(DriverTest, TheLocalCarReportsOneInputAndOneNodeAFrameToAConnectedSession) {
    // The content folder and the templates are set up before the track is instantiated by its key,
    // and the map gets its track before the driver's first step, after which the chapter and track
    // numbers are checked.
    Engine::Resources::SetFolder(DRIVORA_CONTENT_DIR);
    TrackTemplates::RegisterBuiltIn();
    Engine::GameObject* track = Engine::Templates::Instantiate("Tracks/C1/Track 0-0");
    ASSERT_NE(track, nullptr);
    MapController& map = Engine::GameObject::Create("Map").AddComponent<MapController>();
    map.CurentTrack = Engine::Ref<TrackInfor>(track->GetComponent<TrackInfor>());
    game->ModePlay = EModePlay::Multiplay;
    session->connected = true;
    PlayerBehaviour& d = Driver(Role::Local);
    Race(State::Running);
    Steps(1);
    EXPECT_EQ(d.Name, "Ana") << "the session's name";
    EXPECT_EQ(d.UserData.MMR, 1200);
    EXPECT_EQ(d.currentChapter, 1);
    EXPECT_EQ(d.currentTrack, 1);
    EXPECT_TRUE(d.isFirstChapter);
    // Drops whatever the first step sent, so the next three steps must yield exactly three pairs,
    // with the input ahead of the node in each.
    session->log.clear();
    Steps(3);
    EXPECT_EQ(session->log, (std::vector<std::string>{"Input 7", "Node", "Input 7", "Node", "Input 7", "Node"}));

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Each row takes away one thing the reports depend on, and any one of them is enough to
    // silence both messages. The lambdas change the shared fixture, so the loop has to put it
    // back.
    const Case silent[] = {
        {"a spectator", [&] { session->client->isSpectator = true; }},
        {"no record", [&] { session->client.reset(); }},
        {"another client", [&] { session->localId = 8; }},
        {"not connected", [&] { session->connected = false; }},
        {"after the end", [&] { Race(State::End); }},
    };
    for (const Case& c : silent) {
        SCOPED_TRACE(c.name);
        // A copy of the whole double by value, taken before the change, from which the connection,
        // the id and the client record are restored. The race state is not part of it and is reset
        // separately.
        const auto kept = *session;
        c.change();
        session->log.clear();
        Steps(2);
        EXPECT_TRUE(session->log.empty());
        session->connected = kept.connected;
        session->localId = kept.localId;
        session->client = kept.client;
        Race(State::Running);
    }
}

// A press must start the nitro, choose whether the throttle is held for the player, and report to
// the right ports. The throttle is held only for a gauge nitro without auto gas; the stack car
// Car_003 neither holds it nor counts towards the quest.
TEST_F(DriverTest, TheNitroButtonFiresTheLocalCarsNitroWhileTheRaceRuns) {
    struct Case {
        const char* name;
        Role role;
        State state;
        const char* car;
        bool autoGas;
        EModePlay mode;
        bool connected;
        bool fires;
        bool autoGasOnNitro;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"gauge", Role::Local, State::Running, "Car_001", false, EModePlay::Story, false, true, true, {"gameplay_nitro 1"}},
        {"gauge, auto gas", Role::Local, State::Running, "Car_001", true, EModePlay::Story, false, true, false, {"gameplay_nitro 1"}},
        {"stack", Role::Local, State::Running, "Car_003", false, EModePlay::Story, false, true, false, {}},
        {"before the start", Role::Local, State::Idle, "Car_001", false, EModePlay::Story, false, false, false, {}},
        {"ghost", Role::Ghost, State::Running, "Car_001", false, EModePlay::Story, false, false, false, {}},
        {"peer", Role::Peer, State::Running, "Car_001", false, EModePlay::Story, false, false, false, {}},
        {"multiplayer",
         Role::Local,
         State::Running,
         "Car_001",
         false,
         EModePlay::Multiplay,
         true,
         true,
         true,
         {"gameplay_nitro 1", "CountNitro 7", "Input 7 nitro"}},
        {"shadow race", Role::Local, State::Running, "Car_003", false, EModePlay::Shadow, false, true, false, {"SaveUseNitro user-1"}},
    };
    // A replay recorder exists in every case, yet only the shadow race expects SaveUseNitro, so
    // the mode must decide too and not just the recorder's presence.
    session->replay = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->ModePlay = c.mode;
        session->connected = c.connected;
        input->autoGas = c.autoGas;
        PlayerBehaviour& d = Driver(c.role, c.car);
        Race(c.state);
        Steps(2);
        // Cleared after the steps and directly before the press. No step follows until the checks
        // are done, so the log holds only what the press itself caused.
        session->log.clear();
        input->OnNitroEnter.Raise();
        // Compares whole strings, so the plain input and node messages are dropped while "Input 7
        // nitro" stays.
        if (c.connected) std::erase_if(session->log, [](const std::string& s) { return s == "Input 7" || s == "Node"; });
        EXPECT_EQ(d.Car->checkUseNitro(), c.fires);
        EXPECT_EQ(d.isAutoGasOnNitro, c.autoGasOnNitro);
        EXPECT_EQ(session->log, c.log);
        // A driver left alive would still be listening to the shared input and would answer the
        // next case's press as well.
        Engine::Destroy(d.GetGameObject());
        Steps(1);
    }
}

TEST_F(DriverTest, TheNitroButtonOfARaceInputInstalledAfterTheDriversFirstFrameFires) {
    // Takes away the fixture's double, so the driver goes through its first frames with no race
    // input to subscribe to.
    IRaceInput::Install(nullptr);
    PlayerBehaviour& d = Driver(Role::Local);
    Race(State::Running);
    Steps(2);
    auto later = std::make_shared<InputDouble>();
    IRaceInput::Install(later);
    // The driver needs this step to notice the new input and subscribe; a press raised before it
    // would not be covered by this test.
    Steps(1);
    later->OnNitroEnter.Raise();
    EXPECT_TRUE(d.Car->checkUseNitro());
    Engine::Destroy(d.GetGameObject());
    Steps(1);
    EXPECT_EQ(later->OnNitroEnter.Count(), 0u) << "the driver stops listening when it goes";
}

TEST_F(DriverTest, AGaugeNitroInAManualGasModeHoldsTheThrottleUntilTheBoostEnds) {
    PlayerBehaviour& d = Driver(Role::Local);
    CarBehaviour& car = *d.Car;
    // Without refilling, the gauge can only drain, so the amount set below fixes how long the
    // boost lasts.
    car.carSetting.GaugeNitro.NitroRefilSpeed = 0.0f;
    Race(State::Running);
    Steps(2);                                             // a full gauge arms the boost
    car.carSetting.GaugeNitro.CurrentNitroAmount = 1.0f;  // one second of boost
    input->OnNitroEnter.Raise();
    Steps(10);
    EXPECT_EQ(car.InputEntry.Accel, 1.0f) << "no gas button held";
    // By now, 110 steps after the press, the boost is over. The hold must clear itself and the
    // throttle fall back to the gas button, which was never pressed, hence 0.
    Steps(100);
    EXPECT_FALSE(car.Shifting());
    EXPECT_FALSE(d.isAutoGasOnNitro);
    EXPECT_EQ(car.InputEntry.Accel, 0.0f);
}

TEST_F(DriverTest, LowAndMediumDevicesHideTheFinestLevelOfDetail) {
    struct Case {
        GPUConfig::GPUPerformance tier;
        bool hidden;
    };
    for (const Case c : {Case{GPUConfig::GPUPerformance::Low, true}, Case{GPUConfig::GPUPerformance::Medium, true},
                         Case{GPUConfig::GPUPerformance::High, false}}) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        // Created before the driver, so the tier is known on its first step, and destroyed at the
        // end of the case so that the next tier is the only one in the scene.
        GPUConfig& gpu = Engine::GameObject::Create("GPUConfig").AddComponent<GPUConfig>();
        gpu.gpuPerformance = c.tier;
        PlayerBehaviour& d = Driver(Role::Bot);
        Steps(1);
        Engine::GameObject& car = d.Car->GetGameObject();
        EXPECT_EQ(car.Find("Model/Body_LOD0")->ActiveSelf(), !c.hidden);
        EXPECT_EQ(car.Find("Model/cm_brake")->ActiveSelf(), !c.hidden);
        EXPECT_TRUE(car.Find("Model/Body_LOD1")->ActiveSelf());
        EXPECT_FALSE(car.GetComponent<VehicleDamage>()->Enabled()) << "bots leave no dents";
        const auto& lods = car.GetComponentInChildren<Engine::LODGroup>()->GetLODs();
        // Hiding the finest body is not enough: the group's nearest level must also point to
        // Body_LOD1, or a car seen up close would have its body drawn by a hidden object.
        EXPECT_EQ(lods[0].renderers[0]->GetGameObject().Name(), c.hidden ? "Body_LOD1" : "Body_LOD0");
        Engine::Destroy(d.GetGameObject());
        Engine::Destroy(gpu.GetGameObject());
        Steps(1);
    }
}

// Both cases use the same peer role, so the only difference is whether the controller's MyPlayer
// is this driver. That reference, not the control flags, decides who is damped.
TEST_F(DriverTest, OnlyTheLocalPlayersCarIsDampedAgainstTheRoadSlope) {
    struct Case {
        bool mine;
        // From a spin of (1, 0, 2), the damped car loses its pitch rate and its roll rate turns to
        // -1, against the 20° roll. The other car keeps both rates.
        Engine::Vector3 spin;  // rad/s after one step
    };
    for (const Case c : {Case{true, {0.0f, 0.0f, -1.0f}}, Case{false, {1.0f, 0.0f, 2.0f}}}) {
        SCOPED_TRACE(c.mine ? "local player" : "other car");
        PlayerBehaviour& d = Driver(Role::Peer);
        if (c.mine) controller->MyPlayer = Engine::Ref<PlayerBehaviour>(d);
        Engine::GameObject& car = d.Car->GetGameObject();
        // In the air above the road, rolled 20°: past both the pitch (5°) and the roll (15°) limits.
        car.SetPositionAndRotation({0.0f, 5.0f, 0.0f}, Engine::Quaternion::Euler(0.0f, 0.0f, 20.0f));
        Steps(1);
        d.Car->myRigidbody->SetAngularVelocity({1.0f, 0.0f, 2.0f});
        // Exactly one step between setting and reading the spin. The car is still in the air, so
        // no wheel contact disturbs the rates and the small tolerance holds.
        Steps(1);
        const Engine::Vector3 spin = d.Car->myRigidbody->AngularVelocity();
        EXPECT_NEAR(spin.x, c.spin.x, 0.05f);
        EXPECT_NEAR(spin.z, c.spin.z, 0.05f);
        // Cleared before the car is destroyed, so the controller keeps no reference to a driver
        // that is going, and the second case starts with no local player.
        controller->MyPlayer = nullptr;
        // The driver sits on the car's own object, so this removes both.
        Engine::Destroy(car);
        Steps(1);
    }
}
