// Wreck and respawn on template cars on a flat road, with a hand-made navigation node: when a car
// counts as in trouble, where it comes back, and how long it passes through the other cars.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "race/BoundMesh.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/car/CarDead.h"
#include "race/car/PlayerBehaviour.h"
#include "race/car/SkillRewards.h"
#include "race/ports/RaceInput.h"
#include "race/ports/RaceScreens.h"
#include "race/track/NodeInfor.h"
#include "tests/race/car/CarRig.h"
#include "tests/support/PortDoubles.h"

using namespace Vexor::Drivora2;
using namespace Vexor::Drivora2::Testing;

namespace {

class CarDeadTest : public CarTest {
protected:
    CarDeadTest() {
        // A node 100 m ahead, facing +x.
        Engine::GameObject& nodeObject = Engine::GameObject::Create("Node");
        nodeObject.SetPositionAndRotation({0, 0, 100}, Engine::Quaternion::LookRotation(Engine::Vector3::right));
        node = &nodeObject.AddComponent<NodeInfor>();
        node->Position = {0, 0, 100};
        node->Direction = Engine::Vector3::right;
    }
    /// A running car at `at`, turned by `roll` degrees about its forward axis, watched by a CarDead.
    CarDead& Watched(Engine::Vector3 at = {0, 0.3f, 0}, float roll = 0.0f, float yaw = 90.0f) {
        CarBehaviour& car = Spawn("Car_001", at);
        car.GetGameObject().SetRotation(Engine::Quaternion::Euler(0, yaw, roll));
        car.GetComponent<CarNavCalculate>()->NearestNodeInfor = Engine::Ref<NodeInfor>(*node);
        car.CarState = CarBehaviour::State::Running;
        CarDead& dead = *car.GetComponent<CarDead>();  // every template car carries one
        dead.OnRevival.Add([this, &dead] {
            ++revivals;
            revivedAt = dead.GetGameObject().Position();
            revivedVelocity = dead.rigidbody->Velocity();
        });
        return dead;
    }
    static int BodyLayer(const CarDead& dead) { return dead.GetGameObject().Find("Body Collider")->Layer(); }
    static void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

    NodeInfor* node = nullptr;
    int revivals = 0;
    Engine::Vector3 revivedAt, revivedVelocity;
};

}  // namespace

TEST_F(CarDeadTest, ACarOnItsRoofForTwoSecondsComesBackAtItsNodeRollingAlongIt) {
    CarDead& dead = Watched({0, 1.5f, 0}, 180.0f);
    Seconds(1.9f);
    EXPECT_EQ(revivals, 0);
    Seconds(0.2f);
    ASSERT_EQ(revivals, 1);
    EXPECT_LT(Engine::Vector3::Distance(revivedAt, {0, 1, 100}), 1e-4f) << "the node plus its up";
    EXPECT_LT(Engine::Vector3::Distance(revivedVelocity, Engine::Vector3::right * (30.0f / 3.6f)), 1e-3f);
    EXPECT_GT(Engine::Vector3::Dot(dead.GetGameObject().Forward(), Engine::Vector3::right), 0.99f);
    EXPECT_EQ(BodyLayer(dead), RaceLayers::CarDead);
    Seconds(2.1f);
    EXPECT_EQ(BodyLayer(dead), RaceLayers::Car) << "solid again once nothing overlaps it";
}

TEST_F(CarDeadTest, TroubleNeedsTwoSecondsOfAFlipOrOfAStandstillAgainstSomething) {
    struct Case {
        const char* name;
        float roll;
        bool wall;         // a wall just ahead, driven into
        float rightAfter;  // seconds after which the car is set upright; 0: never
        int revivals;
    };
    const Case cases[] = {
        {"on its roof", 180.0f, false, 0.0f, 1},
        {"righted within two seconds", 180.0f, false, 1.0f, 0},
        {"pressed against a wall", 0.0f, true, 0.0f, 1},
        {"standing with no contact", 0.0f, false, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        revivals = 0;
        CarDead& dead = Watched({0, c.roll ? 1.5f : 0.3f, 0}, c.roll, 0.0f);
        node->Direction = Engine::Vector3::forward;  // facing along the track
        CarBehaviour& car = *dead.carBehaviour;
        Engine::GameObject* wall = nullptr;
        if (c.wall) {
            wall = &Engine::GameObject::Create("Wall");
            wall->SetPosition({0, 1, 3.5f});
            wall->AddComponent<Engine::BoxCollider>().SetSize({10, 2, 1});
            Automatic(car);
            car.InputEntry.Accel = 0.3f;
        }
        if (c.rightAfter > 0.0f) {
            Seconds(c.rightAfter);
            car.GetGameObject().SetPositionAndRotation({0, 0.3f, 0}, Engine::Quaternion::identity);
            Seconds(3.0f);
        } else {
            Seconds(c.wall ? 4.0f : 2.2f);
        }
        EXPECT_EQ(revivals, c.revivals);
        Engine::Destroy(car.GetGameObject());
        if (wall) Engine::Destroy(*wall);
        Steps(1);
        node->Direction = Engine::Vector3::right;
    }
}

TEST_F(CarDeadTest, ACarFallenOffTheRoadComesBackAtItsNodeUprightOrTumbling) {
    struct Case {
        const char* name;
        float spin;  // rad/s about the car's forward axis as it leaves the road
    };
    const Case cases[] = {{"upright", 0.0f}, {"tumbling", 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        revivals = 0;
        // Past the road's edge, facing along the track, with nothing below.
        CarDead& dead = Watched({2100, 0.3f, 0});
        dead.rigidbody->SetAngularVelocity(dead.GetGameObject().Forward() * c.spin);
        Seconds(1.0f);
        EXPECT_EQ(revivals, 0) << "still within reach of the road";
        Seconds(4.0f);
        ASSERT_EQ(revivals, 1);
        EXPECT_LT(Engine::Vector3::Distance(revivedAt, {0, 1, 100}), 1e-4f);
        EXPECT_GT(dead.GetGameObject().Position().y, -1.0f) << "on the road again";
        Engine::Destroy(dead.GetGameObject());
        Steps(1);
    }
}

TEST_F(CarDeadTest, TheFallenTestFollowsTheNodesRotationAndTheNodeFromOneFrameToTheNext) {
    // A held upright car 12 m below the node's height: fallen while the node is level, not once
    // the node leans far enough (by itself or by the parent it is put under), fallen again when it
    // levels out, and judged by the other node's up axis once that one is the nearest. Each case
    // is asked within the epoch of the change, in a later epoch, and again with the node's pose held.
    CarDead& dead = Watched({0, -12.0f, 100});
    dead.rigidbody->SetIsKinematic(true);
    Engine::GameObject& other = Engine::GameObject::Create("Other Node");
    other.SetPositionAndRotation({0, 0, 100}, Engine::Quaternion::Euler(0, 0, 80));
    NodeInfor& leaning = other.AddComponent<NodeInfor>();
    leaning.Position = {0, 0, 100};
    leaning.Direction = Engine::Vector3::right;
    Engine::GameObject& track = Engine::GameObject::Create("Track");
    // Each case turns the first node or, once the node is under the track object, the track alone.
    struct Case {
        const char* name;
        float lean;  // degrees about the track's forward axis, of the first node or of the track
        bool turnTrack;
        bool otherNode;
    };
    const Case cases[] = {{"level", 0, false, false},           {"leaning 30", 30, false, false},
                          {"leaning 40", 40, false, false},     {"level again", 0, false, false},
                          {"the other node", 0, false, true},   {"back to the first", 0, false, false},
                          {"a tiny lean", 1e-3f, false, false}, {"the track leaning 40", 40, true, false},
                          {"the track level", 0, true, false},  {"the track leaning 30", 30, true, false}};
    Engine::GameObject& first = node->GetGameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.turnTrack) {
            if (first.Parent() != &track) first.SetParent(&track);
            track.SetRotation(Engine::Quaternion::AngleAxis(c.lean, Engine::Vector3::right));
        } else {
            first.SetRotation(Engine::Quaternion::LookRotation(Engine::Vector3::right) * Engine::Quaternion::Euler(0, 0, c.lean));
        }
        NodeInfor& nearest = c.otherNode ? leaning : *node;
        dead.carNav->NearestNodeInfor = Engine::Ref<NodeInfor>(nearest);
        const Engine::Vector3 up = nearest.GetGameObject().Rotation() * Engine::Vector3::up;
        const bool fallen = Engine::Vector3::Dot(dead.GetGameObject().Position() - nearest.Position, up) < -CarDead::kFallenDepth;
        EXPECT_EQ(dead.IsInTrouble(), fallen) << "in the epoch of the change";
        Engine::GameObject::AdvanceChangeEpoch();
        EXPECT_EQ(dead.IsInTrouble(), fallen) << "in a later epoch";
        EXPECT_EQ(dead.IsInTrouble(), fallen) << "while the node's pose is held";
    }
    track.SetRotation(Engine::Quaternion::identity);
    EXPECT_TRUE(dead.IsInTrouble()) << "level and 12 m below";
}

TEST_F(CarDeadTest, AfterTheEndNeitherTheWreckNorTheRespawnChangesTheCar) {
    CarDead& dead = Watched({0, 1.5f, 0}, 180.0f);
    Steps(2);
    dead.carBehaviour->CarState = CarBehaviour::State::Ended;
    const Engine::Vector3 before = dead.GetGameObject().Position();
    dead.DeadAndRevival();
    Seconds(3.0f);
    EXPECT_EQ(revivals, 0);
    EXPECT_EQ(BodyLayer(dead), RaceLayers::Car);
    EXPECT_LT(Engine::Vector3::Distance(dead.GetGameObject().Position(), before), 1.0f);
}

TEST_F(CarDeadTest, ARespawnedCarPassesThroughUntilItsBoxOverlapsNoCarInRealTime) {
    CarDead& dead = Watched();
    // Another car parked where the respawn puts it.
    CarBehaviour& parked = Spawn("Car_002", {0, 0.3f, 100});
    parked.GetGameObject().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    parked.myRigidbody->SetIsKinematic(true);
    Steps(2);
    Engine::Time::SetTimeScale(0.01f);
    dead.DeadAndRevival();
    dead.rigidbody->SetIsKinematic(true);  // stays inside the parked car
    Seconds(3.0f);
    EXPECT_EQ(BodyLayer(dead), RaceLayers::CarDead) << "still inside the parked car";
    EXPECT_TRUE(dead.IsPassingThrough());
    parked.GetGameObject().SetPosition({0, 0.3f, 150});
    Seconds(0.3f);
    EXPECT_EQ(BodyLayer(dead), RaceLayers::Car) << "the re-check 0.2 s of real time later finds it clear";
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(CarDeadTest, TwoCarsRespawnedAtOneNodePassThroughEachOtherUntilTheyPart) {
    CarDead& a = Watched({-5, 0.3f, 0});
    CarDead& b = Watched({5, 0.3f, 0});
    Steps(2);
    a.DeadAndRevival();
    b.DeadAndRevival();
    // No second respawn while they roll to a stop after the drop: the watch pauses, the wait goes on.
    a.carBehaviour->CarState = b.carBehaviour->CarState = CarBehaviour::State::Idle;
    Seconds(1.0f);
    const Engine::Vector3 apart = a.GetGameObject().Position() - b.GetGameObject().Position();
    EXPECT_LT(std::abs(apart.z), 0.05f) << "neither pushes the other aside";
    Seconds(1.5f);
    EXPECT_EQ(BodyLayer(a), RaceLayers::CarDead);
    EXPECT_EQ(BodyLayer(b), RaceLayers::CarDead);
    b.GetGameObject().SetPosition(b.GetGameObject().Position() + Engine::Vector3(0, 0, 20));
    Seconds(0.3f);
    EXPECT_EQ(BodyLayer(a), RaceLayers::Car);
    EXPECT_EQ(BodyLayer(b), RaceLayers::Car);
    EXPECT_EQ(revivals, 2);
}

TEST_F(CarDeadTest, TheLocalPlayersRevivalClearsTheRaceInput) {
    struct Input final : IRaceInput {
        int resets = 0;
        void ResetAllInput() override { ++resets; }
    };
    Engine::Testing::PortDoubles doubles;
    const auto input = doubles.Use<IRaceInput>(std::make_shared<Input>());
    IngameController& controller = Engine::GameObject::Create("IngameController").AddComponent<IngameController>();
    CarDead& dead = Watched();
    PlayerBehaviour& me = dead.GetGameObject().AddComponent<PlayerBehaviour>();
    me.Car = dead.carBehaviour;
    me.canControl = true;
    controller.MyPlayer = Engine::Ref<PlayerBehaviour>(me);
    Steps(2);
    Engine::LogCapture log;
    dead.carBehaviour->CarState = CarBehaviour::State::Running;
    dead.DeadAndRevival();
    EXPECT_EQ(input->resets, 1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Log, "car revival"));
}

TEST_F(CarDeadTest, ADeadTriggerRespawnsAtOnce) {
    CarDead& dead = Watched();
    Steps(2);
    Engine::GameObject& trigger = Engine::GameObject::Create("Pit");
    trigger.SetTag(CarDead::kDeadTriggerTag);
    trigger.SetPosition({0, 0.5f, 0});
    Engine::BoxCollider& box = trigger.AddComponent<Engine::BoxCollider>();
    box.SetSize({6, 3, 8});
    box.SetIsTrigger(true);
    Steps(2);
    EXPECT_EQ(revivals, 1);
}

TEST_F(CarDeadTest, DebrisStaysFixedUntilACarHitsItAndCountsTheHitOnce) {
    struct Banners final : IInGameUI {
        std::vector<std::string> shown;
        void ShowSkillReward(const std::string& msg) override { shown.push_back(msg); }
    };
    Engine::Testing::PortDoubles doubles;
    const auto banners = doubles.Use<IInGameUI>(std::make_shared<Banners>());
    // Scenery is made before the cars.
    Engine::GameObject& debris = Engine::GameObject::Create("Debris");
    debris.SetPosition({0, 0.8f, 6});
    debris.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    debris.AddComponent<Engine::Rigidbody>().SetMass(20);
    WreckageScript& wreck = debris.AddComponent<WreckageScript>();
    CarBehaviour& car = Spawn("Car_001", {0, 0.3f, 0});
    Automatic(car);
    car.GetGameObject().AddComponent<SkillRewards>().setCarBehavior(&car);
    Steps(10);
    EXPECT_TRUE(wreck.rigidbody->IsKinematic());
    EXPECT_LT(Engine::Vector3::Distance(debris.Position(), {0, 0.8f, 6}), 1e-4f);
    car.CarState = CarBehaviour::State::Running;
    car.InputEntry.Accel = 1.0f;
    Seconds(3.0f);
    EXPECT_TRUE(wreck.isHitCar);
    EXPECT_FALSE(wreck.rigidbody->IsKinematic());
    EXPECT_GT(debris.Position().z, 6.5f) << "it moves under physics once hit";
    // The debris was made before the car, so it hears the contact first; the reward counts it
    // anyway. A car on its springs on the road is not airborne.
    EXPECT_EQ(banners->shown, std::vector<std::string>{"Hit Wreckage x1"});
}

TEST(AngleLimit, AnswersAsVectorAngleForEveryLimitAndAngleIncludingThoseRightAtTheLimit) {
    // Limits where the tangents decide, where they cannot (a right angle or more, zero or less)
    // and one that is not a number; one AngleLimit serves them all in turn, so that a limit's
    // tangents must not outlive it.
    const float limits[] = {60.0f, 45.0f, 0.3f, 89.7f, 90.0f, 135.0f, 0.0f, -10.0f, std::nanf("")};
    const float scales[] = {1.0f, 1e-6f, 3e5f};
    AngleLimit limit;
    int checked = 0;
    for (int round = 0; round < 2; ++round)
        for (const float degrees : limits)
            for (const float scale : scales) {
                SCOPED_TRACE(::testing::Message() << "limit " << degrees << " scale " << scale);
                const Engine::Vector3 from = Engine::Vector3(0.3f, 1.0f, -0.2f) * scale;
                // Angles sweeping 0..180 degrees about two axes, and those a few float steps
                // either side of the limit itself.
                std::vector<float> angles;
                for (float a = 0.0f; a <= 180.0f; a += 0.37f) angles.push_back(a);
                for (float a = degrees, b = degrees; std::isfinite(degrees) && angles.size() < 600; ) {
                    a = std::nextafter(a, 1000.0f);
                    b = std::nextafter(b, -1000.0f);
                    angles.push_back(a);
                    angles.push_back(b);
                }
                for (const Engine::Vector3 axis : {Engine::Vector3(1, 0, 0.1f), Engine::Vector3(-0.2f, 0.1f, 1)})
                    for (const float a : angles) {
                        const Engine::Vector3 to = Engine::Quaternion::AngleAxis(a, Engine::Vector3::Cross(from, axis)) * from * 0.7f;
                        ASSERT_EQ(limit.Exceeded(from, to, degrees), Engine::Vector3::Angle(from, to) > degrees) << a;
                        ++checked;
                    }
            }
    EXPECT_GT(checked, 10000);
    const Engine::Vector3 tiny(1e-20f, 0.0f, 0.0f);
    EXPECT_FALSE(limit.Exceeded(tiny, Engine::Vector3(0.0f, 1e-20f, 0.0f), 60.0f)) << "below the zero-length cut-off";
    EXPECT_FALSE(limit.Exceeded(Engine::Vector3::zero, Engine::Vector3::up, 60.0f));
    EXPECT_TRUE(limit.Exceeded(Engine::Vector3::up, Engine::Vector3::down, 60.0f));
}

TEST(CarDeadWreck, AnswersAsTheAnglesOfTheTurnedAxesForEveryRotationIncludingThoseAtTheLimit) {
    // Turns of the car about its side, its forward axis and a slanted axis, sweeping through the
    // limit and a few float steps either side of it, each also scaled off unit length (the
    // rotations the physics hands over are only nearly unit), on roads along and off the axes.
    const Engine::Vector3 roads[] = {{0, 0, 1}, {0.6f, 0.05f, -0.8f}, {3.0f, 0.0f, 4.0f}};
    const Engine::Vector3 axes[] = {{1, 0, 0}, {0, 0, 1}, {0.3f, 0.8f, -0.5f}};
    const float scales[] = {1.0f, 0.999f, 1.002f, 10.0f};
    AngleLimit limit;
    int checked = 0;
    for (const float degrees : {60.0f, 30.0f, 89.7f, 120.0f}) {
        std::vector<float> angles;
        for (float a = -180.0f; a <= 180.0f; a += 0.61f) angles.push_back(a);
        for (float a = degrees, b = degrees; angles.size() < 900;) {
            a = std::nextafter(a, 1000.0f);
            b = std::nextafter(b, -1000.0f);
            angles.insert(angles.end(), {a, b, -a, -b});
        }
        for (const Engine::Vector3& road : roads)
            for (const Engine::Vector3& axis : axes)
                for (const float scale : scales)
                    for (const float a : angles) {
                        const Engine::Quaternion heading = Engine::Quaternion::LookRotation(road.normalized());
                        Engine::Quaternion q = heading * Engine::Quaternion::AngleAxis(a, axis);
                        q = {q.x * scale, q.y * scale, q.z * scale, q.w * scale};
                        const bool expected = Engine::Vector3::Angle(road, q * Engine::Vector3::forward) > degrees ||
                                              Engine::Vector3::Angle(Engine::Vector3::up, q * Engine::Vector3::up) > degrees;
                        ASSERT_EQ(CarDead::Wrecked(limit, road, q, degrees), expected)
                            << "limit " << degrees << " angle " << a << " scale " << scale;
                        ++checked;
                    }
    }
    EXPECT_GT(checked, 100000);
    // A rotation that is no rotation, and one that is not a number.
    for (const Engine::Quaternion q : {Engine::Quaternion(0, 0, 0, 0), Engine::Quaternion(std::nanf(""), 0, 0, 1)})
        EXPECT_EQ(CarDead::Wrecked(limit, roads[0], q, 60.0f), Engine::Vector3::Angle(roads[0], q * Engine::Vector3::forward) > 60.0f ||
                                                                   Engine::Vector3::Angle(Engine::Vector3::up, q * Engine::Vector3::up) > 60.0f);
}
