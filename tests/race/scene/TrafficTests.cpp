// Traffic on the built-in tracks: where the cars are spread, when they show, how the traffic
// driver steers and throttles, and when it leaves the race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/content/Content.h"
#include "engine/objects/Instantiate.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "race/BoundMesh.h"
#include "race/NPCBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/CarModelDefine.h"
#include "race/car/CarTemplates.h"
#include "race/track/TMath.h"
#include "tests/race/scene/RaceRig.h"
#include "tests/support/TempDataFolder.h"

using namespace RaceRig;
using State = IngameController::stateGame;

namespace {

/// A race scene whose traffic models come from the shipped content store.
class TrafficTest : public RaceTest {
protected:
    TrafficTest() {
        // Data and cache both go into the temporary folder, so a run neither reads nor leaves
        // files elsewhere.
        Engine::Application::SetPersistentDataPath(folder.path / "data");
        CarTemplates::RegisterBuiltIn();
        Engine::ContentStoreDef def;
        def.address = (std::filesystem::path(DRIVORA_CONTENT_DIR) / "store").string();
        def.cacheFolder = folder.path / "cache";
        Engine::Content::Open(def);
    }
    ~TrafficTest() override {
        // The destructor body runs before the members are destroyed, so the store is closed while
        // its cache folder still exists.
        Engine::Content::Close();
        Engine::Application::ResetForTests();
    }
    /// Builds the scene on `trackIndex` of chapter 0 and waits for every traffic model.
    void BuildWithTraffic(int trackIndex = 0) {
        Game(EModePlay::Story).RaceTrackIndex = trackIndex;
        Build();
        // Models load over several frames, hence the wait of up to 200 steps. A failure here ends
        // only this helper, not the calling test.
        ASSERT_TRUE(StepsUntil([&] { return scene.map->IsSpawnedAllNPC(); }, 200)) << scene.map->carNPCList.size() << " cars loaded";
    }
    void SetState(State state) {
        scene.controller->StateGame = state;
        // The traffic reacts to the state during a frame, so one is stepped before the caller
        // looks.
        Steps(1);
    }
    int ActiveTraffic() const {
        return static_cast<int>(std::count_if(scene.map->carNPCList.begin(), scene.map->carNPCList.end(),
                                              [](const Engine::Ref<CarBehaviour>& c) { return c && c->GetGameObject().ActiveSelf(); }));
    }
    /// The node a traffic car was spawned at and its side, from its pose.
    std::pair<NodeInfor*, int> SpawnNodeOf(const CarBehaviour& car) const {
        // Works backwards from the pose: it rebuilds both lane points of each node, 5 to the left
        // or right and 1 up, and takes the one within 0.01 of the car. That holds only while the
        // car has not moved since it was spawned; without a match the result is a null node and
        // side 0.
        const Engine::Vector3 at = car.GetGameObject().Position();
        for (const Engine::Ref<NodeInfor>& ref : track->splineInfor->NodePoints())
            for (int side : {-1, 1}) {
                const Engine::Vector3 lane = ref->Position + ref->GetGameObject().Right() * (5.0f * side) + Engine::Vector3::up;
                if (Engine::Vector3::Distance(lane, at) < 0.01f) return {ref.Get(), side};
            }
        return {nullptr, 0};
    }
    /// A template car driven by a traffic driver, its controller switched off so that its speed
    /// stays as the test sets it.
    std::pair<CarBehaviour*, NPCBehaviour*> TrafficCarAt(const NodeInfor& node, int side, bool controllerOn = false) {
        Engine::GameObject* model = Engine::Templates::Instantiate("Car_001");
        model->SetPositionAndRotation(node.Position + Engine::Vector3(0, 0.3f, 0), node.GetGameObject().Rotation());
        CarBehaviour* car = model->GetComponent<CarBehaviour>();
        car->SetEnabled(controllerOn);
        Engine::Destroy(*model->GetComponent<CarDead>());  // as the spawner does
        NPCBehaviour& driver = Engine::GameObject::Create("NPC").AddComponent<NPCBehaviour>();
        // The driver's tracker is not set here. Callers step two frames before they read
        // driver->nav.
        driver.Car = Engine::Ref<CarBehaviour>(*car);
        driver.sideRoad = side;
        return {car, &driver};
    }

    Engine::Testing::TempFolder folder;
};

}  // namespace

TEST_F(TrafficTest, EightCarsSpreadAlongTheFirstTrackOnBothSides) {
    Engine::Random::InitState(33);
    BuildWithTraffic();
    ASSERT_EQ(scene.map->carNPCList.size(), 8u);
    std::set<const NodeInfor*> chosen;
    std::set<int> sides;
    for (const Engine::Ref<CarBehaviour>& car : scene.map->carNPCList) {
        EXPECT_TRUE(car->isBot && car->isNPC);
        EXPECT_EQ(car->GetComponent<CarDead>(), nullptr) << "an oncoming car is no wreck";
        EXPECT_NE(car->GetComponent<CarModelDefine>(), nullptr);
        const auto [node, side] = SpawnNodeOf(*car);
        ASSERT_NE(node, nullptr) << "a car stands in a lane beside its node";
        chosen.insert(node);
        sides.insert(side);
        // The dot product of two unit vectors is 1 when they point the same way and -1 when they
        // are opposed, so it should equal the side.
        const float facing = Engine::Vector3::Dot(car->GetGameObject().Forward(), node->GetGameObject().Forward());
        EXPECT_NEAR(facing, static_cast<float>(side), 0.01f) << "oncoming cars face against the track";
    }
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
    // A set keeps no duplicates, so eight entries also prove that no two cars share a node.
    ASSERT_EQ(chosen.size(), 8u);
    // Walk the loop once from one chosen node: seven gaps are spacing draws (plus at most one node
    // gap); the eighth closes the loop.
    NodeInfor* node = const_cast<NodeInfor*>(*chosen.begin());
    std::vector<float> gaps;
    float walked = 0.0f;
    // The node count limits the walk to one lap, so a chain that never came back to the start
    // would end the loop and fail the count below.
    for (std::size_t step = 0; step < track->splineInfor->NodePoints().size() && gaps.size() < 8; ++step) {
        NodeInfor* next = node->NextNodesList().front().Get();
        walked += Engine::Vector3::Distance(node->Position, next->Position);
        node = next;
        if (chosen.contains(node)) {
            // The start node is recorded only when the walk returns to it, which makes the closing
            // gap the last one added.
            gaps.push_back(walked);
            walked = 0.0f;
        }
    }
    ASSERT_EQ(gaps.size(), 8u);
    // Sorting puts the longest gap last, and the loop below leaves that one out. On this track a
    // share is 1814.234 / 8, about 226.8, so the other seven have to lie between about 186.8 and
    // 231.6.
    std::sort(gaps.begin(), gaps.end());
    const float share = track->Length() / 8.0f;
    for (int i = 0; i < 7; ++i) {
        EXPECT_GE(gaps[i], share - 40.0f) << i;
        EXPECT_LE(gaps[i], share + 4.8f) << i;
    }
}

TEST_F(TrafficTest, OneSeedGivesOneTraffic) {
    std::vector<std::vector<Engine::Vector3>> runs;
    // The repeated 5 has to give equal positions, and 6 shows that the seed matters at all.
    for (int seed : {5, 5, 6}) {
        ResetEngine();
        // Seeded after the reset and before the build, so that the spawning draws start from the
        // same state in both runs with seed 5.
        Engine::Random::InitState(seed);
        BuildWithTraffic();
        std::vector<Engine::Vector3> at;
        for (const Engine::Ref<CarBehaviour>& car : scene.map->carNPCList) at.push_back(car->GetGameObject().Position());
        // Sorted by x so that the comparison does not depend on the order in which the cars
        // entered the list.
        std::sort(at.begin(), at.end(), [](const Engine::Vector3& a, const Engine::Vector3& b) { return a.x < b.x; });
        runs.push_back(at);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

TEST_F(TrafficTest, CarsShowOnlyWhileRunningAndNeverInView) {
    Engine::Random::InitState(33);
    // The main camera looks at the place where the first drawn traffic car will stand.
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(Engine::Camera::kMainCameraTag);
    cameraObject.AddComponent<Engine::Camera>();
    BuildWithTraffic();
    CarBehaviour& watched = *scene.map->carNPCList.front();
    const Engine::Vector3 target = watched.carBound->BoundsWorld.center;
    EXPECT_LT(Engine::Vector3::Distance(target, watched.GetGameObject().Position()), 2.0f) << "the box is measured where the car stands";
    // The camera stands 5 above and 20 behind the box, and its look direction is exactly the
    // reverse of that offset, which puts the box in the middle of the view.
    cameraObject.SetPositionAndRotation(target + Engine::Vector3(0, 5, -20), Engine::Quaternion::LookRotation(Engine::Vector3(0, -5, 20)));
    // Checked first, since the later expectation that this car stays hidden means nothing unless
    // the camera really sees it.
    ASSERT_TRUE(watched.carBound->IsVisibleInCamera(*Engine::Camera::Main()));

    Steps(5);
    EXPECT_EQ(ActiveTraffic(), 0) << "no car before the race runs";
    SetState(State::Running);
    Steps(2);
    EXPECT_FALSE(watched.GetGameObject().ActiveSelf()) << "the car in view waits";
    int visible = 0;
    for (const Engine::Ref<CarBehaviour>& car : scene.map->carNPCList) {
        const bool inView = car->carBound->IsVisibleInCamera(*Engine::Camera::Main());
        visible += inView;
        // Holds for each car on its own: active exactly when it is out of view.
        EXPECT_NE(car->GetGameObject().ActiveSelf(), inView);
    }
    EXPECT_GE(visible, 1);
    // The car lies towards +z from the camera, so looking along -z puts it behind.
    cameraObject.SetRotation(Engine::Quaternion::LookRotation(Engine::Vector3(0, 0, -1)));
    Steps(1);
    EXPECT_TRUE(watched.GetGameObject().ActiveSelf()) << "out of view it shows";
    SetState(State::End);
    EXPECT_EQ(ActiveTraffic(), 0) << "the traffic goes when the race ends";
}

TEST_F(TrafficTest, AModelThatLoadsWhileTheRaceRunsShowsAtOnce) {
    Game(EModePlay::Story);
    Build();
    // Guards the premise: if the models were already there, the test would not cover a load during
    // the race.
    ASSERT_TRUE(scene.map->carNPCList.empty()) << "the models are still loading";
    // Set directly and before the wait, so that the models arrive with the race already running.
    scene.controller->StateGame = State::Running;
    ASSERT_TRUE(StepsUntil([&] { return scene.map->IsSpawnedAllNPC(); }, 200));
    Steps(2);
    EXPECT_EQ(ActiveTraffic(), 8);
}

TEST_F(TrafficTest, TheDriverAimsThreeNodesAlongItsLane) {
    BuildWithTraffic();
    SetState(State::Running);
    NodeInfor& start = *track->splineInfor->NodePoints()[100];
    for (int side : {1, -1}) {
        SCOPED_TRACE(side);
        auto [car, driver] = TrafficCarAt(start, side);
        Steps(2);
        ASSERT_TRUE(driver->nav && driver->nav->NearestNodeInfor);
        NodeInfor* n = driver->nav->NearestNodeInfor.Get();
        // Side 1 walks three nodes forward and side -1 three nodes back, since oncoming traffic
        // drives against the node order.
        for (int i = 0; i < 3; ++i) n = (side > 0 ? n->NextNodesList() : n->PrevNodesList()).front().Get();
        // The side flips both offsets: for 1 the point is 5 further along the node's direction and
        // 6.25 to its right, for -1 it is 5 back and 6.25 to the left.
        const Engine::Vector3 expected = n->Position + n->Direction * (5.0f * side) + n->GetGameObject().Right() * (6.25f * side);
        EXPECT_LT(Engine::Vector3::Distance(driver->TargetPoint(), expected), 0.001f);
        // Facing along the track, the lane point lies ahead on the right, or behind on the left.
        EXPECT_EQ(TMath::Sign(driver->steer), static_cast<float>(side));
        // The raw value carries only the sign of the steering, while Steer carries its full
        // amount.
        EXPECT_EQ(car->InputEntry.RawSteer, TMath::Sign(driver->steer));
        EXPECT_EQ(car->InputEntry.Steer, driver->steer);
        Engine::Destroy(car->GetGameObject());
        Engine::Destroy(driver->GetGameObject());
    }
}

TEST_F(TrafficTest, TheLanePointFollowsTheNearestNodeTheSideAndTheNodesThatGo) {
    BuildWithTraffic();
    SetState(State::Running);
    auto [car, driver] = TrafficCarAt(*track->splineInfor->NodePoints()[100], 1);
    Steps(2);
    ASSERT_TRUE(driver->nav && driver->nav->NearestNodeInfor);
    // The lane point as the driver works it out, walked afresh: three nodes on while they last.
    const auto expected = [](NodeInfor* n, int side) {
        for (int i = 0; i < 3; ++i) {
            const auto& neighbours = side > 0 ? n->NextNodesList() : n->PrevNodesList();
            NodeInfor* next = neighbours.empty() ? nullptr : neighbours.front().Get();
            if (!next) break;
            n = next;
        }
        const float s = static_cast<float>(side);
        // Compared without tolerance, so the order of the sum matters: adding the same floats in
        // another order can round differently.
        return n->Position + n->Direction * 5.0f * s + n->GetGameObject().Right() * s * 6.25f;
    };
    const auto same = [](const Engine::Vector3& a, const Engine::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    NodeInfor* nearest = driver->nav->NearestNodeInfor.Get();
    EXPECT_TRUE(same(driver->TargetPoint(), expected(nearest, 1)));
    // No frame is stepped between the changes from here on, so TargetPoint has to notice them
    // itself, and the tracker cannot overwrite the nearest node set by hand.
    driver->sideRoad = -1;
    EXPECT_TRUE(same(driver->TargetPoint(), expected(nearest, -1))) << "the other side walks back";
    NodeInfor* other = track->splineInfor->NodePoints()[200].Get();
    driver->nav->NearestNodeInfor = Engine::Ref<NodeInfor>(*other);
    EXPECT_TRUE(same(driver->TargetPoint(), expected(other, -1))) << "another nearest node";
    driver->sideRoad = 1;
    driver->nav->NearestNodeInfor = Engine::Ref<NodeInfor>(*nearest);
    const Engine::Vector3 before = driver->TargetPoint();
    NodeInfor* second = nearest->NextNodesList().front()->NextNodesList().front().Get();
    // Takes effect at once. The first node's link to it now gives null, so the walk ends after one
    // node instead of three.
    Engine::DestroyNow(*second);
    const Engine::Vector3 after = driver->TargetPoint();
    EXPECT_FALSE(same(after, before)) << "a node on the way went: the walk stops before it";
    EXPECT_TRUE(same(after, expected(nearest, 1)));
    // The node the walk stops at turned, moved or pointed elsewhere: the lane point follows it.
    NodeInfor& lane = *nearest->NextNodesList().front();
    Engine::Vector3 last = after;
    const auto follows = [&](const char* change) {
        const Engine::Vector3 now = driver->TargetPoint();
        // Both checks are needed: the point has to differ from the last one, and it has to match a
        // fresh walk. It then becomes the baseline for the next change.
        EXPECT_FALSE(same(now, last)) << change;
        EXPECT_TRUE(same(now, expected(nearest, 1))) << change;
        last = now;
    };
    // Turns only the object, which moves the lane point through Right(); Position and Direction
    // are separate fields and are changed in the steps that follow.
    lane.GetGameObject().SetRotation(lane.GetGameObject().Rotation() * Engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    follows("turned");
    lane.Position += Engine::Vector3(1.0f, 0.0f, 0.0f);
    follows("moved");
    // Reversing the direction turns the offset of 5 ahead into 5 behind.
    lane.Direction = lane.Direction * -1.0f;
    follows("pointed back");
}

TEST_F(TrafficTest, ThrottleEasesOnlyInTurnsAboveSpeedHundred) {
    struct Case {
        float speed, turn, accel;
    };
    BuildWithTraffic();
    SetState(State::Running);
    auto [car, driver] = TrafficCarAt(*track->splineInfor->NodePoints()[100], 1);
    Steps(2);
    NodeInfor& node = *driver->nav->NearestNodeInfor;
    // Speed 50 keeps the full 0.1 in a full turn, and so does 110 on a straight. Both together
    // close the throttle, while 105 in a slight turn only lowers it to 0.025.
    for (const Case& c : {Case{50, 1, 0.1f}, Case{110, 0, 0.1f}, Case{110, 1, 0.0f}, Case{105, 0.1f, 0.025f}}) {
        node.TurnLeftRight = c.turn;
        car->speed = c.speed;
        Steps(1);
        EXPECT_NEAR(car->InputEntry.Accel, c.accel, 1e-5f) << c.speed << " " << c.turn;
        // Even with the throttle at 0 the driver does not brake for a turn.
        EXPECT_FALSE(car->InputEntry.Brake);
    }
    EXPECT_TRUE(car->carSetting.automaticGear);
    EXPECT_EQ(car->CarState, CarBehaviour::State::Running);
}

TEST_F(TrafficTest, TheTrafficStepFollowsItsCarItsTrackerAndTheTrackersNodeFromOneFrameToTheNext) {
    // Above speed 100 the throttle tells the node the step read: 0 on a turning node, 0.1 on a
    // straight one. The trackers are switched off, so that only the test moves their nodes.
    BuildWithTraffic();
    SetState(State::Running);
    auto [car, driver] = TrafficCarAt(*track->splineInfor->NodePoints()[100], 1);
    // Placed far from the first car so that the two trackers hold different nodes.
    auto [otherCar, otherDriver] = TrafficCarAt(*track->splineInfor->NodePoints()[300], 1);
    Steps(2);
    // Leaves one driver at work, so a written input can come only from it.
    otherDriver->SetEnabled(false);
    CarNavCalculate* tracker = driver->nav.Get();
    CarNavCalculate* otherTracker = otherDriver->nav.Get();
    tracker->SetEnabled(false);
    otherTracker->SetEnabled(false);
    NodeInfor& turning = *tracker->NearestNodeInfor;
    NodeInfor& straight = *otherTracker->NearestNodeInfor;
    turning.TurnLeftRight = 1.0f;
    straight.TurnLeftRight = 0.0f;
    const auto step = [&](const char* change, CarBehaviour& driven, float accel) {
        car->speed = otherCar->speed = 110.0f;
        // 0.5 is neither of the results the step can give here. If it is still there after the
        // frame, nobody wrote to that car.
        car->InputEntry.Accel = otherCar->InputEntry.Accel = 0.5f;
        Steps(1);
        EXPECT_NEAR(driven.InputEntry.Accel, accel, 1e-5f) << change;
        CarBehaviour& idle = &driven == car ? *otherCar : *car;
        EXPECT_EQ(idle.InputEntry.Accel, 0.5f) << change << ": the car no longer driven";
    };
    step("the first frame", *car, 0.0f);
    // Nothing changes before this frame, so it checks that a plain repeat gives the same result as
    // the first.
    step("a frame later", *car, 0.0f);
    tracker->NearestNodeInfor = Engine::Ref<NodeInfor>(straight);
    step("another nearest node", *car, 0.1f);
    driver->nav = Engine::Ref<CarNavCalculate>(*otherTracker);
    // The first tracker still points at the straight node, so a step that read the old tracker
    // would give 0.1 instead of 0.
    otherTracker->NearestNodeInfor = Engine::Ref<NodeInfor>(turning);
    step("another tracker", *car, 0.0f);
    // From here the second car is the driven one, and the first has to keep its 0.5.
    driver->Car = Engine::Ref<CarBehaviour>(*otherCar);
    step("another car", *otherCar, 0.0f);
    // This tracker kept the straight node from before, hence 0.1 again. The unrelated object is
    // released in the same frame, so both changes meet in one step.
    driver->nav = Engine::Ref<CarNavCalculate>(*tracker);
    Engine::Destroy(Engine::GameObject::Create("Released"));
    step("an object released, back to the first tracker", *otherCar, 0.1f);
}

TEST_F(TrafficTest, ARacerJustAheadStopsTheThrottleWithinOneProbe) {
    BuildWithTraffic();
    SetState(State::Running);
    auto [car, driver] = TrafficCarAt(*track->splineInfor->NodePoints()[100], 1);
    car->speed = 50;
    Steps(40);
    // At speed 50 turns do not ease the throttle, so a later drop to 0 comes from the racer ahead.
    ASSERT_NEAR(car->InputEntry.Accel, 0.1f, 1e-5f);
    Car racer = AddCar("Racer", 0, 0);
    racer.script->onlyWhileRunning = true;
    racer.script->step = 0;
    const Engine::GameObject& nose = *driver->nav->AIPoint;
    // Four units in front of the driver's AIPoint and turned like the car, so that it stands
    // straight ahead in the same lane.
    racer.obj->SetPositionAndRotation(nose.Position() + car->GetGameObject().Forward() * 4.0f, car->GetGameObject().Rotation());
    // With its script off the racer stays where it was put.
    racer.script->SetEnabled(false);
    int frames = 0;
    // The limit of 40 ends the loop if the throttle never closes, and the check for 32 frames then
    // fails.
    while (car->InputEntry.Accel != 0.0f && frames < 40) {
        Steps(1);
        ++frames;
    }
    EXPECT_LE(frames, 32);
    EXPECT_TRUE(driver->brake);
    Engine::Destroy(*racer.obj);
    frames = 0;
    while (car->InputEntry.Accel == 0.0f && frames < 40) {
        Steps(1);
        ++frames;
    }
    EXPECT_LE(frames, 32) << "the throttle returns at the next probe that finds no car";
}

TEST_F(TrafficTest, OnATrackThatIsNotALoopACarGoesFiveSecondsAfterTheFinish) {
    for (int trackIndex : {1, 0}) {
        SCOPED_TRACE(trackIndex);
        ResetEngine();
        BuildWithTraffic(trackIndex);
        // Confirms the premise of each pass: track 1 is open and track 0 is a loop.
        ASSERT_EQ(track->IsLoop(), trackIndex == 0);
        SetState(State::Running);
        // The controller stays on here, unlike in the steering and throttle tests.
        auto [car, driver] = TrafficCarAt(*track->splineInfor->NodePoints()[10], 1, true);
        Steps(2);
        car->GetGameObject().SetPosition(track->FinishCollider->GetGameObject().Position());
        // Takes away the speed gained in the two frames before, so the car does not carry it on
        // from the finish.
        car->myRigidbody->SetVelocity(Engine::Vector3::zero);
        // Seconds are turned into fixed steps. The two waits end at about 4.5 and 5.5 seconds, one
        // on either side of the five-second limit, so rounding by a step does no harm.
        Steps(static_cast<int>(4.5f / Engine::Time::FixedDeltaTime()));
        EXPECT_TRUE(car->GetGameObject().ActiveSelf());
        Steps(static_cast<int>(1.0f / Engine::Time::FixedDeltaTime()));
        // Only the open track removes the car; on the loop it drives on past the finish and stays
        // active.
        EXPECT_EQ(car->GetGameObject().ActiveSelf(), trackIndex == 0);
    }
}
