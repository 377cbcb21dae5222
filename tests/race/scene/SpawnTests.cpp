// Spawning on "0-0" with the built-in cars: spawn points of the story, target, tutorial, ghost and
// multiplayer races, ground placement and lift, the kinematic release, the ghosts' pass-through,
// instance ids, and the damaged ghost run and unknown car id that must not stop the race.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "race/PlayModeNormal.h"
#include "race/SetPositionCar.h"
#include "race/car/CarLookRecorder.h"
#include "race/car/SkillRewards.h"
#include "tests/race/scene/SpawnRig.h"

using namespace RaceRig;
using Engine::LogLevel;

namespace {

/// The height of the road below a spawn point (all of "0-0"'s lie on its flat road).
constexpr float kRoad = 0.0f;

// The uid follows from the name, "Ann" giving "uid-Ann". The slot is stored in eight bits, so it
// must lie in 0 to 255; multiplayer races use it as the spawn point, while the ghost tests pass 0
// because ghosts are placed by the order they become ready.
RoomPlayerRecord Record(const std::string& name, std::int64_t carId, int slot, bool spectator = false) {
    RoomPlayerRecord r;
    r.userName = name;
    r.uid = "uid-" + name;
    r.carID = carId;
    r.stt = static_cast<std::uint8_t>(slot);
    r.isSpectator = spectator;
    return r;
}

/// The colliders of a car that are not wheel colliders.
std::vector<Engine::Collider*> BodyColliders(const CarBehaviour& car) {
    // Trigger colliders stay in the list, so a caller interested in solid contact has to filter
    // them out itself.
    std::vector<Engine::Collider*> out;
    for (Engine::Collider* c : car.GetGameObject().GetComponentsInChildren<Engine::Collider>(true))
        if (!dynamic_cast<Engine::WheelCollider*>(c)) out.push_back(c);
    return out;
}

}  // namespace

TEST_F(SpawnTest, StoryAndTargetRacesGiveThePlayerPointZeroAndTheBotsTheirPointsInListOrder) {
    struct Case {
        int bots;
        RacingTrackMode mode;
        int enemy;
        std::vector<int> points;  // of Bot 0, Bot 1, ...
    };
    // Normally bot i stands on point i + 1. In the second case the target, Bot 2, stands on point
    // 4 and Bot 3 takes point 3 instead; the others keep their places.
    const Case cases[] = {
        {3, RacingTrackMode::Normal, 0, {1, 2, 3}},
        {5, RacingTrackMode::WinEnemy, 2, {1, 2, 4, 3, 5}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh engine, and the game must be set up before Build creates the
        // scene from it.
        ResetAll();
        StoryGame(c.bots, c.mode, c.enemy);
        Build();
        // The player adds one to the number of bots.
        ASSERT_TRUE(StepsUntil([&] { return static_cast<int>(scene.controller->PlayerList.size()) == c.bots + 1; }, 20));
        PlayerBehaviour* me = scene.controller->MyPlayer.Get();
        ASSERT_NE(me, nullptr);
        EXPECT_EQ(PointOf(*me), 0);
        EXPECT_TRUE(me->canControl);
        EXPECT_FALSE(me->isBot);
        const SkillRewards* skills = me->Car->GetComponent<SkillRewards>();
        ASSERT_NE(skills, nullptr) << "the player's car watches for skills";
        EXPECT_EQ(skills->carBehaviour.Get(), me->Car.Get());
        for (int i = 0; i < c.bots; ++i) {
            const PlayerBehaviour* bot = Driver("Bot " + std::to_string(i));
            ASSERT_NE(bot, nullptr) << i;
            EXPECT_EQ(PointOf(*bot), c.points[static_cast<std::size_t>(i)]) << "bot " << i;
            // A bot's network id is the number of its spawn point, not its place in the list: the
            // target Bot 2 has id 4, not 3.
            EXPECT_EQ(bot->IDGameNetPortal, static_cast<std::uint64_t>(c.points[static_cast<std::size_t>(i)]));
            EXPECT_TRUE(bot->isBot && bot->Car->isBot && bot->canControl);
            // The enemy index counts only in a WinEnemy race. In the Normal case it is 0, and Bot
            // 0 must still not be a boss.
            EXPECT_EQ(bot->isBoss, c.mode == RacingTrackMode::WinEnemy && i == c.enemy);
            EXPECT_EQ(bot->Car->GetComponent<SkillRewards>(), nullptr);
        }
        // The cast to PlayModeTarget is valid only for this mode, hence the condition.
        if (c.mode == RacingTrackMode::WinEnemy)
            EXPECT_EQ(static_cast<PlayModeTarget&>(Mode()).TargetCar.Get(), Driver("Bot 2")->Car.Get());
    }
}

TEST_F(SpawnTest, TheFirstRaceTutorialSpawnsOnlyThePlayer) {
    // Four bots are asked for below, and 30 steps leave time for a late one to appear. The
    // tutorial being available is enough; `showing` stays false.
    tutorial->canShow = true;
    StoryGame(4);
    Build();
    Steps(30);
    ASSERT_EQ(scene.controller->PlayerList.size(), 1u);
    EXPECT_EQ(scene.controller->PlayerList[0].Get(), scene.controller->MyPlayer.Get());
}

TEST_F(SpawnTest, ABotLandsThreeAboveItsPointAndFallsThePlayerHalfAMetreAndBothTurnDynamicOneFrameLater) {
    // Without the hold, the frame hook would release the models at the end of a frame. Here the
    // test releases them between steps and can measure the cars before physics has moved them.
    content->hold = true;
    StoryGame(1, RacingTrackMode::Normal, 0, 0.5f);
    Build();
    Steps(2);
    // One model for the player and one for the bot.
    ASSERT_EQ(content->requests.size(), 2u);
    content->ReleaseAll();
    const CarBehaviour& mine = *scene.controller->MyPlayer->Car;
    const CarBehaviour& bot = *Driver("Bot 0")->Car;
    for (const auto& [car, lift] : {std::pair{&mine, 0.5f}, std::pair{&bot, 3.0f}}) {
        // The lowest mesh point sits `lift` above the road, and the body waits kinematic.
        EXPECT_NEAR(SetPositionCar::GetBoundRenderer(car->GetGameObject()).min().y, kRoad + lift, 1e-3f);
        EXPECT_TRUE(car->myRigidbody->IsKinematic());
    }
    Steps(1);
    EXPECT_FALSE(mine.myRigidbody->IsKinematic());
    EXPECT_FALSE(bot.myRigidbody->IsKinematic());
    // The bot starts 3 above the road, so 60 steps later it must be more than 2 lower. The check
    // on its lowest mesh point then shows that the road stopped it and it did not fall through.
    const float placed = bot.GetGameObject().Position().y;
    Steps(60);
    EXPECT_LT(bot.GetGameObject().Position().y, placed - 2.0f);
    EXPECT_GT(SetPositionCar::GetBoundRenderer(bot.GetGameObject()).min().y, kRoad - 0.5f);
}

TEST_F(SpawnTest, GroundPlacementRestsTheLowestMeshPointOnTheRoadOrKeepsThePointWhenOnlyTheCarIsHit) {
    Build();
    Engine::GameObject& car = *Engine::Templates::Instantiate("Car_002");
    car.SetPosition({3.0f, 7.0f, 63.0f});
    // The car was moved without a physics step, so its colliders are synchronised before the ray
    // is cast. It now hangs right over the point, and the placement has to look past it to the
    // road.
    Engine::Physics::SyncTransforms();
    Engine::RaycastHit hit;
    const Engine::Vector3 ground = SetPositionCar::GetPostionAvaiable({3.0f, 0.0f, 63.0f}, car, hit);
    car.SetPosition(ground);
    EXPECT_NEAR(SetPositionCar::GetBoundRenderer(car).min().y, kRoad, 1e-3f);
    // An upright normal shows that `hit` describes the flat road.
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    // Far off the track the ray meets only the car itself.
    car.SetPosition({5000.0f, 0.0f, 5000.0f});
    Engine::Physics::SyncTransforms();
    Engine::LogCapture log;
    Engine::RaycastHit untouched;
    // No ray reports a negative distance, so finding -7 afterwards proves that a failed placement
    // leaves the caller's hit as it was.
    untouched.distance = -7.0f;
    const Engine::Vector3 at{5000.0f, 1.0f, 5000.0f};
    EXPECT_EQ(SetPositionCar::GetPostionAvaiable(at, car, untouched), at);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Khong the raycast!!"));
    EXPECT_EQ(untouched.distance, -7.0f);
}

TEST_F(SpawnTest, GhostsTakeTheirPointsInTheOrderTheyAreReadyAndPassThroughEveryCarButNotTheFinish) {
    // Holding the models lets the test choose the order in which the cars become ready.
    content->hold = true;
    Game(EModePlay::Shadow).CarId = 1;
    session->shadows = {{"a"}, {"b"}, {"c"}};
    session->runs = {{"a", Record("Ann", 2, 0)}, {"b", Record("Bea", 3, 0)}, {"c", Record("Cid", 1, 0)}};
    Build();
    Steps(2);
    ASSERT_EQ(content->requests.size(), 4u);  // the player, then a, b, c
    // Released as player, b, c, a. The ghosts thus take points 1, 2 and 3 as Bea, Cid, Ann, though
    // the session lists Ann first.
    for (std::size_t i : {0u, 2u, 3u, 1u}) content->Release(i);
    EXPECT_EQ(PointOf(*Driver("Bea")), 1);
    EXPECT_EQ(PointOf(*Driver("Cid")), 2);
    EXPECT_EQ(PointOf(*Driver("Ann")), 3);
    EXPECT_EQ(session->replayed, (std::vector<std::string>{"Bea", "Cid", "Ann"}));
    // One recording against three replays: ghosts are played back and not recorded again.
    EXPECT_EQ(session->recorded.size(), 1u);
    const PlayerBehaviour& ghost = *Driver("Ann");
    EXPECT_TRUE(ghost.isReplay);
    EXPECT_FALSE(ghost.canControl);
    EXPECT_EQ(ghost.uid, "uid-Ann");
    EXPECT_EQ(ghost.UserData.carID, 2);
    // Stats are the local player's car's, whatever car the run names.
    EXPECT_FLOAT_EQ(ghost.Car->StatsSetting.Handling, 0.8f);

    // The pass-through is checked only after the last car has arrived and two more steps have run.
    Steps(2);
    std::vector<CarBehaviour*> cars;
    for (const auto& d : scene.controller->PlayerList) cars.push_back(d->Car.Get());
    // The inner index starts at i + 1, so the four cars give six pairs, each checked once.
    // Triggers are skipped, as they cause no solid contact.
    for (std::size_t i = 0; i < cars.size(); ++i)
        for (std::size_t j = i + 1; j < cars.size(); ++j)
            for (Engine::Collider* a : BodyColliders(*cars[i]))
                for (Engine::Collider* b : BodyColliders(*cars[j]))
                    if (!a->IsTrigger() && !b->IsTrigger()) EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(*a, *b));

    // Driven straight through the finish line at z = 71, every car is seen there.
    std::set<const CarBehaviour*> seen;
    Mode().OnCarColliderWithFinish.Add([&](CarBehaviour* car) { seen.insert(car); });
    // Kinematic bodies are not moved by gravity or contacts, so the cars go exactly where the loop
    // puts them.
    for (CarBehaviour* car : cars) car->myRigidbody->SetIsKinematic(true);
    // Sixty moves of one unit, each followed by a step, carry the cars across the line gradually;
    // a single jump could pass it without physics ever seeing an overlap.
    for (int step = 0; step < 60; ++step) {
        for (CarBehaviour* car : cars) car->GetGameObject().SetPosition(car->GetGameObject().Position() + Engine::Vector3(0, 0, 1.0f));
        Steps(1);
    }
    // Traffic starts on random nodes and may cross the line too: only the racers are counted.
    for (const CarBehaviour* car : cars) EXPECT_EQ(seen.count(car), 1u) << car->GetGameObject().Name();
    // Long enough for the wait before the start to end; the decals must then have been released
    // exactly once.
    Steps(320);
    EXPECT_EQ(looks->decalReleases, 1);
}

TEST_F(SpawnTest, ADamagedGhostRunIsSkippedAndTheRaceWaitsForOneCarFewer) {
    Game(EModePlay::Shadow).CarId = 1;
    // "broken" is listed as a ghost but has no run to load.
    session->shadows = {{"a"}, {"broken"}, {"c"}};
    session->runs = {{"a", Record("Ann", 2, 0)}, {"c", Record("Cid", 1, 0)}};
    Engine::LogCapture log;
    Build();
    Steps(5);
    EXPECT_TRUE(log.Has(LogLevel::Error, "broken"));
    // The player and the two ghosts that could be read.
    ASSERT_EQ(scene.controller->PlayerList.size(), 3u);
    // The skipped run leaves no gap: Ann has point 1 and Cid point 2, not 3.
    EXPECT_EQ(PointOf(*Driver("Cid")), 2);
    // The pass-through and the decal release follow, as with every run readable.
    const CarBehaviour& ann = *Driver("Ann")->Car;
    const CarBehaviour& cid = *Driver("Cid")->Car;
    // One pair of colliders stands for the two cars; front() needs each car to have at least one
    // collider besides its wheels.
    EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(*BodyColliders(ann).front(), *BodyColliders(cid).front()));
    Steps(320);
    EXPECT_EQ(looks->decalReleases, 1);
}

TEST_F(SpawnTest, MultiplayerCarsTakeTheirSlotsReplicateAndCountTheirModelsInstances) {
    Game(EModePlay::Multiplay).CarId = 3;
    session->localId = 2;
    // The keys are the ids in the room, the last number of each record its slot. Four is a
    // spectator, so three cars are expected, and the local player is id 2, Two, on slot 0.
    session->room = {{1, Record("One", 2, 3)}, {2, Record("Two", 2, 0)}, {3, Record("Three", 1, 1)}, {4, Record("Four", 1, 5, true)}};
    Build();
    Steps(5);
    ASSERT_EQ(scene.controller->PlayerList.size(), 3u);
    EXPECT_EQ(scene.controller->MyPlayer.Get(), Driver("Two"));
    EXPECT_TRUE(Driver("Two")->canControl);
    ASSERT_NE(Driver("Two")->Car->GetComponent<SkillRewards>(), nullptr);
    EXPECT_EQ(Driver("One")->Car->GetComponent<SkillRewards>(), nullptr);
    EXPECT_EQ(PointOf(*Driver("One")), 3);
    EXPECT_EQ(PointOf(*Driver("Two")), 0);
    EXPECT_EQ(PointOf(*Driver("Three")), 1);
    EXPECT_EQ(Driver("One")->IDGameNetPortal, 1u);
    EXPECT_EQ(Driver("One")->Car->idPlayer, 1u);
    // Instances are numbered per model from 0. One and Two both drive car 2 and get 0 and 1, while
    // Three is the first with car 1 and gets 0 again. The decals are applied under the same
    // numbers.
    auto instance = [&](const char* name) { return Driver(name)->Car->GetComponent<CarModelDefine>()->instanceID; };
    EXPECT_EQ(instance("One"), 0);
    EXPECT_EQ(instance("Two"), 1);
    EXPECT_EQ(instance("Three"), 0);
    EXPECT_EQ(looks->decalInstances, (std::vector<int>{0, 1, 0}));
    // The replication id is "Car" and the room id, and only the local player's car is marked as
    // owned.
    EXPECT_EQ(replication->added, (std::vector<std::string>{"Car1", "Car2 owner", "Car3"}));
    // Every car races on the stats of the local player's own catalogue car.
    EXPECT_FLOAT_EQ(Driver("One")->Car->StatsSetting.Power, 0.5f);
    // The cars are there, but readiness is reported only after a further wait, which ends within
    // the next 310 steps.
    EXPECT_FALSE(calls.Has("RequestReadyToRace"));
    Steps(310);
    EXPECT_TRUE(calls.Has("RequestReadyToRace"));
}

TEST_F(SpawnTest, ASpectatorWatchesTheFirstDriverAfterTheWait) {
    Game(EModePlay::Multiplay).CarId = 1;
    session->client = UserClient();
    session->client->isSpectator = true;
    session->localId = 4;
    // The local player, id 4, is in the room only as a spectator, so two cars spawn and no driver
    // is the player's own at first. After the wait the first in the list takes that place.
    session->room = {{1, Record("One", 1, 0)}, {4, Record("Me", 1, 0, true)}, {5, Record("Five", 2, 1)}};
    Build();
    Steps(5);
    ASSERT_EQ(scene.controller->PlayerList.size(), 2u);
    EXPECT_FALSE(scene.controller->MyPlayer);
    Steps(310);
    EXPECT_EQ(scene.controller->MyPlayer.Get(), scene.controller->PlayerList.front().Get());
}

TEST_F(SpawnTest, ARoomPlayerWithACarTheCatalogueLacksDrivesCarOne) {
    Game(EModePlay::Multiplay).CarId = 1;
    session->localId = 1;
    // The fixture's catalogue holds cars 1 to 3, so 99 cannot be found.
    session->room = {{1, Record("One", 99, 0)}};
    Engine::LogCapture log;
    Build();
    Steps(5);
    ASSERT_EQ(scene.controller->PlayerList.size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "99"));
    // The driver's record is changed to car 1 as well, so it agrees with the model requested,
    // "Car_001".
    EXPECT_EQ(Driver("One")->UserData.carID, 1);
    EXPECT_EQ(content->requests.front().key, "Car_001");
}
