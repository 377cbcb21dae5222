// The bot driver on "0-0" with template cars: the difficulty rules of the first and later
// chapters, the catch-up, the probe among the other cars, the obstacle brake, the aim blend, the
// drive after the end, and the steering rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/FloatBits.h"
#include "engine/math/Mathf.h"
#include "race/car/CarTemplates.h"
#include "race/track/TMath.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;
using State = IngameController::stateGame;
using Engine::Vector3;

namespace {

class BotDrivingTest : public RaceTest {
protected:
    BotDrivingTest() {
        CarTemplates::RegisterBuiltIn();
        Build();
    }
    /// A template car with its driver on node `node`, `side` metres right of the centre line.
    PlayerBehaviour& Place(int node, float side = 2.0f, bool bot = true) {
        const NodeInfor& n = *track->splineInfor->NodePoints()[static_cast<std::size_t>(node)];
        const Engine::Quaternion heading = Engine::Quaternion::LookRotation(n.Direction);
        const Vector3 at = n.Position + heading * Vector3(side, 0.0f, 0.0f) + Vector3(0.0f, 0.05f, 0.0f);
        PlayerBehaviour& driver = *scene.controller->SpawnPlayerAndCar("Car_001", at, heading).first;
        driver.isBot = bot;
        driver.Car->isBot = bot;
        driver.Name = bot ? "Bot" : "Me";
        if (!bot) {
            scene.controller->MyPlayer = Engine::Ref<PlayerBehaviour>(driver);
            driver.canControl = true;
        }
        return driver;
    }
    /// Two frames before the start (the drivers' first frames), then the race runs.
    void Run(int frames = 2) {
        Steps(2);
        scene.controller->StateGame = State::Running;
        Steps(frames);
    }
    static void Hold(PlayerBehaviour& driver) { driver.Car->myRigidbody->SetIsKinematic(true); }
    /// A held bot on node 100 with a held car straight ahead whose rear (2 m behind its centre) is
    /// `gap` metres from the bot's centre; the player far away.
    PlayerBehaviour& BotBehindObstacle(float gap) {
        Place(400, 2.0f, false);
        PlayerBehaviour& bot = Place(100);
        PlayerBehaviour& obstacle = Place(100);
        Hold(bot);
        Hold(obstacle);
        obstacle.isBot = false;
        const Engine::GameObject& self = bot.Car->GetGameObject();
        obstacle.Car->GetGameObject().SetPosition(self.Position() + self.Forward() * (gap + 2.0f));
        return bot;
    }
    static float StatsRatio(const PlayerBehaviour& d) { return d.Car->StatsSetting.Power / d.initPower; }
    static const NodeInfor& Nearest(const PlayerBehaviour& d) { return *d.nav->NearestNodeInfor; }
};

}  // namespace

TEST_F(BotDrivingTest, FirstChapterThrottleAndStatsFollowThePlayersPlaceTheTrackAndTheMode) {
    struct Case {
        const char* name;
        int botNode;
        int trackNumber;
        bool knockout;
        float accel;
        float stats;
    };
    const Case cases[] = {
        {"behind, track 1", 90, 1, false, 0.125f, 1.0f},  {"ahead, track 1", 130, 1, false, 0.075f, 0.6f},
        {"behind, track 8", 90, 8, false, 0.36f, 1.0f},   {"behind, knockout", 90, 1, true, 0.075f, 1.0f},
        {"near the finish", 585, 1, false, 0.075f, 0.6f},
    };
    for (const Case& c : cases) {
        ResetEngine();
        Build();
        Place(110, 2.0f, false);
        PlayerBehaviour& bot = Place(c.botNode);
        Hold(*scene.controller->MyPlayer);
        Hold(bot);
        Steps(2);
        EXPECT_EQ(bot.currentChapter, 1) << c.name;
        EXPECT_TRUE(bot.isFirstChapter);
        bot.currentTrack = c.trackNumber;
        if (c.knockout) scene.controller->CurrentPlayMode = Engine::Ref<PlaymodeBase>(scene.knockout);
        scene.controller->StateGame = State::Running;
        Steps(2);
        EXPECT_NEAR(bot.Car->InputEntry.Accel, c.accel, 1e-5f) << c.name;
        EXPECT_NEAR(StatsRatio(bot), c.stats, 1e-5f) << c.name;
    }
}

TEST_F(BotDrivingTest, ANewTrackNumberOrObstacleDistanceTakesEffectOnTheNextStep) {
    PlayerBehaviour& bot = BotBehindObstacle(4.5f);
    Run(1);
    ASSERT_NEAR(bot.nearestPoint.Distance, 4.5f, 0.05f);
    ASSERT_NEAR(bot.Car->InputEntry.Accel, 0.125f, 1e-5f);  // behind the player on track 1
    bot.currentTrack = 8;
    Steps(1);
    EXPECT_NEAR(bot.Car->InputEntry.Accel, 0.36f, 1e-5f);
    // The probe is 10 frames away: a distance written now is the one the aim blends by.
    const Engine::GameObject& self = bot.Car->GetGameObject();
    const Vector3 lane = self.Position() + Nearest(bot).Direction;
    for (const float distance : {8.0f, 3.0f}) {
        bot.nearestPoint.Distance = distance;
        Steps(1);
        const Vector3 p = self.Position();
        const Vector3 aim = distance > 6.0f ? lane : p + bot.bestDirection;
        EXPECT_NEAR(bot.steer, bot.CalculateSteerAngle(aim), 1e-4f) << distance;
    }
}

TEST_F(BotDrivingTest, LaterChaptersSetDifficultyCapAndFootBrakeFromChapterAndTrack) {
    struct Case {
        int chapter, trackNumber;
        float difficulty, cap;
    };
    for (const Case c : {Case{2, 3, 0.38f, 97.6f}, Case{6, 2, 1.0f, 110.0f}}) {
        ResetEngine();
        Build();
        Place(90, 2.0f, false);
        PlayerBehaviour& bot = Place(110);  // ahead of the player: no catch-up
        Hold(bot);
        Steps(2);
        bot.isFirstChapter = false;
        bot.currentChapter = c.chapter;
        bot.currentTrack = c.trackNumber;
        scene.controller->StateGame = State::Running;
        for (const float speed : {c.cap - 0.5f, c.cap + 0.5f}) {
            bot.Car->speed = speed;  // read by the next bot step before the next physics step writes it
            Engine::Loop::Advance(1, 0.0);
            EXPECT_NEAR(bot.Car->InputEntry.Accel, speed > c.cap ? 0.0f : c.difficulty, 1e-5f) << c.chapter << " at " << speed;
        }
        EXPECT_NEAR(bot.Car->carSetting.brakePower, bot.initBrakeForce * (1.0f - c.difficulty), 1e-2f);
        EXPECT_NEAR(StatsRatio(bot), 1.0f, 1e-5f);
        EXPECT_FALSE(bot.Car->InputEntry.Brake);
    }
}

TEST_F(BotDrivingTest, ALaterChapterBotFarBehindCatchesUpWithSixTimesItsStatsAndThrottleByTheTurn) {
    Place(200, 2.0f, false);
    PlayerBehaviour& bot = Place(100);
    Hold(bot);
    Steps(2);
    bot.isFirstChapter = false;
    bot.currentChapter = 2;
    const_cast<NodeInfor&>(Nearest(bot)).TurnLeftRight = -0.5f;
    Run(1);
    EXPECT_NEAR(bot.Car->InputEntry.Accel, 0.4f, 1e-5f);
    EXPECT_NEAR(StatsRatio(bot), 6.0f, 1e-4f);
    EXPECT_FALSE(bot.brakeWhenNearPlayer);
}

TEST_F(BotDrivingTest, WithNoCarAroundEveryRayIsFreeAndTheOneAlongTheRoadWins) {
    Place(400, 2.0f, false);
    PlayerBehaviour& bot = Place(100);
    Hold(bot);
    Steps(2);
    PlayerBehaviour::raycastHitScore nearest;
    const Vector3 best = bot.GetBestEmptyDirection(nearest);
    const Vector3 forward = bot.Car->GetGameObject().Forward();
    EXPECT_LT(Vector3::Distance(best, forward * 8.0f), 1e-3f);
    EXPECT_FLOAT_EQ(nearest.Distance, 8.0f);
    EXPECT_EQ(nearest.Hit, 0);
    ASSERT_EQ(bot.dirEmptylist.size(), 5u);
    for (const auto& ray : bot.dirEmptylist) EXPECT_FLOAT_EQ(ray.Distance, 8.0f);
}

TEST_F(BotDrivingTest, AnObstacleTwoAheadBrakesInHalfSecondPulsesWithOneFrameOff) {
    PlayerBehaviour& bot = BotBehindObstacle(2.0f);
    Run(0);
    std::string brakes;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        brakes += bot.Car->InputEntry.Brake ? '1' : '0';
    }
    EXPECT_NEAR(bot.nearestPoint.Distance, 2.0f, 0.05f);
    EXPECT_EQ(bot.nearestPoint.Hit, 1);
    const std::string pulse(25, '1');
    EXPECT_EQ(brakes.substr(0, 52), pulse + "0" + pulse + "0") << brakes;
}

TEST_F(BotDrivingTest, AnObstacleAtFourAndAHalfBendsTheAimHalfwayToTheFreeDirection) {
    PlayerBehaviour& bot = BotBehindObstacle(4.5f);
    const Engine::GameObject& self = bot.Car->GetGameObject();
    Run(1);
    ASSERT_NEAR(bot.nearestPoint.Distance, 4.5f, 0.05f);
    const float k = TMath::Remap(bot.nearestPoint.Distance, 6.0f, 3.0f, 0.0f, 1.0f);
    const Vector3 p = self.Position();
    const Vector3 lane = p + Nearest(bot).Direction;  // right of the centre line: along the road
    EXPECT_NEAR(k, 0.5f, 0.02f);
    EXPECT_NEAR(bot.steer, bot.CalculateSteerAngle(lane + ((p + bot.bestDirection) - lane) * k), 1e-4f);
    EXPECT_GT(std::fabs(bot.steer), 0.05f);
}

TEST_F(BotDrivingTest, AfterTheEndABotDrivesAtFullThrottleNeverAimingFartherThanTwelveAndAHalfFromItsNode) {
    Place(400, 2.0f, false);
    PlayerBehaviour& bot = Place(100, -30.0f);
    Hold(bot);
    Run(1);
    const float stats = StatsRatio(bot);
    scene.controller->StateGame = State::End;
    Steps(1);
    const NodeInfor& n = Nearest(bot);
    const Vector3 p = bot.Car->GetGameObject().Position();
    const Vector3 aim = n.Position + Vector3::ClampMagnitude(p + n.Direction - n.Position, 12.5f);
    EXPECT_LE(Vector3::Distance(aim, n.Position), 12.5f + 1e-4f);
    EXPECT_FLOAT_EQ(bot.Car->InputEntry.Accel, 1.0f);
    EXPECT_NEAR(bot.steer, bot.CalculateSteerAngle(aim), 1e-5f);
    EXPECT_FLOAT_EQ(bot.Car->InputEntry.RawSteer, TMath::Sign(bot.steer));
    EXPECT_FLOAT_EQ(StatsRatio(bot), stats);
}

TEST(SteerAngle, IsTheSignedFlatAngleOverTheLockClampedToOne) {
    Engine::GameObject& car = Engine::GameObject::Create("car");
    car.SetPosition({1.0f, 5.0f, 1.0f});
    struct Case {
        Vector3 target;
        float maxSteer, steer;
    };
    const Case cases[] = {
        {{1.0f + std::sin(0.17453292f) * 10.0f, -40.0f, 1.0f + std::cos(0.17453292f) * 10.0f}, 25.0f, 0.4f},  // 10 degrees right
        {{1.0f - std::sin(0.17453292f) * 10.0f, 9.0f, 1.0f + std::cos(0.17453292f) * 10.0f},
         -25.0f,
         -0.4f},                             // left; the lock's sign is ignored
        {{11.0f, 5.0f, 1.0f}, 25.0f, 1.0f},  // straight right
        {{1.5f, 5.0f, -9.0f}, 25.0f, 1.0f},  // behind right: clamped
    };
    for (const Case& c : cases) EXPECT_NEAR(PlayerBehaviour::CalculateSteerAngle(car, c.target, c.maxSteer), c.steer, 1e-3f);
    Engine::Loop::Reset();
}

// The steering angle works on the flattened vectors' nonzero parts only: it must give the general
// signed angle's bits, signed zeros and the edges of the float range included.
TEST(SteerAngle, HasTheBitsOfTheGeneralSignedAngle) {
    Engine::GameObject& car = Engine::GameObject::Create("car");
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 rotations[] = {{0.0f, 0.0f, 0.0f},  {0.0f, 90.0f, 0.0f},  {0.0f, 180.0f, 0.0f}, {0.0f, -90.0f, 0.0f},
                                 {0.0f, 37.0f, 0.0f}, {90.0f, 0.0f, 0.0f},  {-90.0f, 0.0f, 0.0f}, {12.0f, 200.0f, 170.0f},
                                 {0.0f, 0.0f, 180.0f}};
    const Vector3 offsets[] = {
        {0.0f, 0.0f, 0.0f},      {0.0f, 3.0f, 0.0f},       {0.0f, 0.0f, 10.0f},     {0.0f, 0.0f, -10.0f},   // none, above, ahead, behind
        {10.0f, 0.0f, 0.0f},     {-10.0f, 0.0f, 0.0f},     {-0.0f, 0.0f, -0.0f},    {3.0f, -1.0f, 4.0f},    // sides, signed zeros
        {1e-20f, 0.0f, 1e-20f},  {1e-30f, 0.0f, -2e-30f},  {1e25f, 0.0f, 1e25f},    {3e38f, 0.0f, -3e38f},  // underflow, overflow
        {inf, 0.0f, 1.0f},       {1.0f, 0.0f, -inf},       {nan, 0.0f, 1.0f},       {2.0f, nan, 2.0f},      // not finite
    };
    const float locks[] = {25.0f, -30.0f, 0.0f, 1e-3f};
    for (const Vector3& euler : rotations) {
        car.SetPositionAndRotation({1.0f, 5.0f, -2.0f}, Engine::Quaternion::Euler(euler.x, euler.y, euler.z));
        const Vector3 f = car.Forward(), p = car.Position();
        for (const Vector3& offset : offsets) {
            const Vector3 target = p + offset;
            const float angle = Vector3::SignedAngle({f.x, 0.0f, f.z}, {target.x - p.x, 0.0f, target.z - p.z}, Vector3::up);
            for (const float lock : locks) {
                const float expected = lock == 0.0f ? 0.0f : Engine::Mathf::Clamp(angle / std::fabs(lock), -1.0f, 1.0f);
                const float steer = PlayerBehaviour::CalculateSteerAngle(car, target, lock);
                EXPECT_TRUE(Engine::SameBits(steer, expected) || (std::isnan(steer) && std::isnan(expected)))
                    << "rotation " << euler.x << "," << euler.y << "," << euler.z << " offset " << offset.x << "," << offset.y << ","
                    << offset.z << " lock " << lock << ": " << steer << " vs " << expected;
            }
        }
    }
    Engine::Loop::Reset();
}

// A driver's memo hands back its last value while the car and its target stand as they were: each
// step below changes one of its inputs (or one it does not depend on), and the memo must give the
// bits of the value worked out afresh every time.
TEST(SteerAngle, TheMemoGivesTheFreshBitsWhicheverInputChanges) {
    Engine::GameObject& car = Engine::GameObject::Create("car");
    struct Case {
        float pitch, yaw;
        Vector3 position, target;
        float lock;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.0f, 37.0f, {1.0f, 5.0f, -2.0f}, {4.0f, 5.0f, 2.0f}, 25.0f},
        {0.0f, 37.0f, {1.0f, 5.0f, -2.0f}, {4.0f, 5.0f, 2.0f}, 25.0f},     // the same again
        {0.0f, 37.0f, {1.0f, 5.0f, -2.0f}, {4.0f, 5.0f, 2.0f}, 60.0f},     // the lock
        {0.0f, 37.0f, {1.0f, 5.0f, -2.0f}, {4.0f, 5.0f, 2.0f}, -60.0f},    // its sign
        {0.0f, 37.0f, {1.0f, 5.0f, -2.0f}, {-2.0f, 5.0f, 2.0f}, -60.0f},   // the target's x
        {0.0f, 37.0f, {1.0f, 5.0f, -2.0f}, {-2.0f, 5.0f, -9.0f}, -60.0f},  // its z
        {0.0f, 37.0f, {1.0f, 5.0f, -2.0f}, {-2.0f, 8.0f, -9.0f}, -60.0f},  // its height alone
        {0.0f, 37.0f, {3.0f, 5.0f, -2.0f}, {-2.0f, 8.0f, -9.0f}, -60.0f},  // the car's x
        {0.0f, 37.0f, {3.0f, 5.0f, 1.0f}, {-2.0f, 8.0f, -9.0f}, -60.0f},   // its z
        {0.0f, 37.0f, {3.0f, 1.0f, 1.0f}, {-2.0f, 8.0f, -9.0f}, -60.0f},   // its height alone
        {0.0f, -37.0f, {3.0f, 1.0f, 1.0f}, {-2.0f, 8.0f, -9.0f}, -60.0f},  // the forward axis's x alone
        {0.0f, 0.0f, {3.0f, 1.0f, 1.0f}, {-2.0f, 8.0f, -9.0f}, -60.0f},
        {40.0f, 0.0f, {3.0f, 1.0f, 1.0f}, {-2.0f, 8.0f, -9.0f}, -60.0f},  // its z alone
        {40.0f, 0.0f, {3.0f, 1.0f, 1.0f}, {3.0f, 8.0f, 1.0f}, -60.0f},    // no offset on the ground
        {40.0f, 0.0f, {3.0f, 1.0f, 1.0f}, {3.0f, 8.0f, -0.0f}, -60.0f},
        {40.0f, 0.0f, {3.0f, 1.0f, 1.0f}, {nan, 8.0f, 1.0f}, -60.0f},  // not a number, twice
        {40.0f, 0.0f, {3.0f, 1.0f, 1.0f}, {nan, 8.0f, 1.0f}, -60.0f},
        {40.0f, 0.0f, {3.0f, 1.0f, 1.0f}, {3.0f, 8.0f, 1.0f}, 0.0f},  // no lock
    };
    PlayerBehaviour::SteerMemo memo;
    int step = 0;
    for (const Case& c : cases) {
        car.SetPositionAndRotation(c.position, Engine::Quaternion::Euler(c.pitch, c.yaw, 0.0f));
        const float fresh = PlayerBehaviour::CalculateSteerAngle(car, c.target, c.lock);
        const float steer = PlayerBehaviour::CalculateSteerAngle(car, c.target, c.lock, memo);
        EXPECT_TRUE(Engine::SameBits(steer, fresh) || (std::isnan(steer) && std::isnan(fresh)))
            << "step " << step << ": " << steer << " vs " << fresh;
        ++step;
    }
    Engine::Loop::Reset();
}

// The race order test against the first indices it stands for, over lists where either driver is
// missing, listed twice, first or last, or the bot is the player itself.
TEST(ComesBefore, MatchesTheFirstIndicesOfBothDrivers) {
    PlayerBehaviour& a = Engine::GameObject::Create("a").AddComponent<PlayerBehaviour>();
    PlayerBehaviour& b = Engine::GameObject::Create("b").AddComponent<PlayerBehaviour>();
    PlayerBehaviour& c = Engine::GameObject::Create("c").AddComponent<PlayerBehaviour>();
    using List = std::vector<Engine::Ref<PlayerBehaviour>>;
    const auto indexOf = [](const List& list, const PlayerBehaviour* driver) {
        if (!driver) return -1;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].Id() == driver->Id()) return static_cast<int>(i);
        return -1;
    };
    const Engine::Ref<PlayerBehaviour> ra(a), rb(b), rc(c), none;
    const List lists[] = {{}, {ra}, {rb}, {rc}, {ra, rb}, {rb, ra}, {rc, ra, rb}, {rc, rb, ra}, {ra, rc, ra, rb}, {rb, rc, rb, ra},
                          {none, rb, none, ra}, {rc, rc, rc}, {ra, ra}};
    const PlayerBehaviour* mes[] = {nullptr, &a, &b};
    for (const List& list : lists)
        for (const PlayerBehaviour* me : mes)
            for (const PlayerBehaviour* bot : {&a, &b})
                EXPECT_EQ(PlayerBehaviour::ComesBefore(list, *bot, me), indexOf(list, bot) < indexOf(list, me))
                    << "list of " << list.size() << ", bot " << bot->GetGameObject().Name() << ", me "
                    << (me ? me->GetGameObject().Name() : std::string("none"));
    Engine::Loop::Reset();
}
