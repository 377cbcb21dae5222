// The local player's driving feats on "0-0": banners, quests and chassis wear, with a scripted
// car whose controller is off so that its speed and input stay as the test sets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/account/ports/DailyQuestProgress.h"
#include "engine/objects/Loop.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "race/car/CarDead.h"
#include "race/car/SkillRewards.h"
#include "race/car/VehicleDamage.h"
#include "tests/race/scene/RaceRig.h"
#include "tests/support/TempDataFolder.h"

using namespace RaceRig;

namespace {

// One object implements both interfaces, so a test can compare the banners a feat showed with the
// quest progress it earned. A quest call is stored as its name, a space and its amount:
// workQuestDaily("gameplay_drift", 1) becomes "gameplay_drift 1", and one string comparison checks
// both.
struct Banners final : IInGameUI, IDailyQuests {
    std::vector<std::string> shown, quests;
    void ShowSkillReward(const std::string& msg) override { shown.push_back(msg); }
    void workQuestDaily(const std::string& name, std::int32_t amount) override { quests.push_back(name + " " + std::to_string(amount)); }
    // Matches whole strings only, so "OverTake x1" would not be counted as "OverTake x2".
    int Count(const std::string& msg) const { return static_cast<int>(std::count(shown.begin(), shown.end(), msg)); }
};

class SkillRewardsTest : public RaceTest {
protected:
    // The data path is set before the scene is built, so that files written by the race land in
    // the temporary folder. The car is bound to its SkillRewards before the first step, so the
    // component never runs here without one.
    SkillRewardsTest() {
        Engine::Application::SetPersistentDataPath(folder.path / "data");
        Build();
        IInGameUI::Install(banners);
        IDailyQuests::Install(banners);
        me = AddCar("Me", 100, 0);
        me.car->SetEnabled(false);
        me.script->SetEnabled(false);
        // The id goes to the car and to its driver alike; the overtaking test gives its rivals 2
        // and 3 the same way, which keeps the three cars distinct.
        me.car->idPlayer = me.driver->IDGameNetPortal = 1;
        skills = &me.obj->AddComponent<SkillRewards>();
        skills->setCarBehavior(me.car);
        Steps(1);
    }
    // This body runs before the members are destroyed, so the data path stops pointing into
    // `folder` before that folder goes away.
    ~SkillRewardsTest() override {
        IDailyQuests::Install(nullptr);
        Engine::Application::ResetForTests();
    }
    // Runs the nearest whole number of physics steps. With a step of 0.02 s, 0.6 s gives 30;
    // without the added half, a quotient just under 30 would be cut to 29 and shift the timings
    // the tests rely on.
    static void Seconds(float s) { Steps(static_cast<int>(s / Engine::Time::FixedDeltaTime() + 0.5f)); }
    /// A collision of the local car with `other`.
    void Hit(Engine::Collider& other) {
        // The handler is called directly, without a physics contact, and only the collider is
        // filled in. The strength of a hit therefore has to come from elsewhere: the knock-out
        // test sets it on VehicleDamage.
        Engine::Collision collision;
        collision.collider = Engine::Ref<Engine::Collider>(other);
        skills->OnCollisionEnter(collision);
    }

    Engine::Testing::TempFolder folder;
    std::shared_ptr<Banners> banners = std::make_shared<Banners>();
    Car me;
    // Points at the component held by the car object; the fixture does not own it.
    SkillRewards* skills = nullptr;
};

}  // namespace

TEST_F(SkillRewardsTest, AHeldDriftFiresOnceAndACollisionBlocksItUntilRelease) {
    CarInput& input = me.car->InputEntry;
    input.Dritf = true;
    // The drift must be held for more than 0.4 s and at most 0.6 s before the banner comes; the
    // two waits bracket that limit.
    Seconds(0.4f);
    EXPECT_EQ(banners->Count("Perfect Drift"), 0);
    Seconds(0.2f);
    EXPECT_EQ(banners->Count("Perfect Drift"), 1);
    Seconds(1.0f);
    EXPECT_EQ(banners->Count("Perfect Drift"), 1) << "once per drift";
    input.Dritf = false;
    // The release has to last for a step. Clearing and setting the input between two steps would
    // look like one unbroken drift.
    Steps(1);
    input.Dritf = true;
    Seconds(0.6f);
    EXPECT_EQ(banners->Count("Perfect Drift"), 2);
    input.Dritf = false;
    Steps(1);
    input.Dritf = true;
    Seconds(0.2f);
    // The car's own collider stands in for an obstacle that is neither debris nor a rival. The hit
    // comes 0.2 s into the drift, before the banner is due, and a further second of holding must
    // not bring it.
    Hit(*me.obj->GetComponent<Engine::BoxCollider>());
    Seconds(1.0f);
    EXPECT_EQ(banners->Count("Perfect Drift"), 2) << "the collision spoilt this drift";
    input.Dritf = false;
    Steps(1);
    input.Dritf = true;
    Seconds(0.6f);
    EXPECT_EQ(banners->Count("Perfect Drift"), 3);
    // Three banners and three quest entries: the spoilt drift earned no progress either.
    EXPECT_EQ(std::count(banners->quests.begin(), banners->quests.end(), "gameplay_drift 1"), 3);
}

TEST_F(SkillRewardsTest, ThreeSecondsAtSpeedHundredFiftyFireAndOneSlowFrameRestartsTheCount) {
    me.car->speed = 150.0f;
    // The two stretches add up to 5.8 s, so a count that merely paused at 149.9 would have fired.
    // Only the last 0.2 s brings the second stretch to 3.1 s.
    Seconds(2.9f);
    me.car->speed = 149.9f;
    Steps(1);
    me.car->speed = 150.0f;
    Seconds(2.9f);
    EXPECT_EQ(banners->Count("High Speed"), 0);
    Seconds(0.2f);
    EXPECT_EQ(banners->Count("High Speed"), 1);
    // Longer than the three seconds needed the first time, yet the speed never drops, so no second
    // banner may come.
    Seconds(5.0f);
    EXPECT_EQ(banners->Count("High Speed"), 1);
    EXPECT_EQ(banners->quests, std::vector<std::string>{"gameplay_highspeed 1"});
}

TEST_F(SkillRewardsTest, EveryThousandUnitsDrivenFireAPerfectRun) {
    // Each frame moves the car 100 units: 900 after frame 8, 1000 after frame 9, 2500 at the end.
    // That makes two full thousands, and the remaining 500 show nothing.
    for (int frame = 0; frame < 25; ++frame) {
        me.obj->SetPosition(me.obj->Position() + Engine::Vector3(100, 0, 0));
        Steps(1);
        if (frame == 8) EXPECT_EQ(banners->Count("Perfect Run"), 0);
        if (frame == 9) EXPECT_EQ(banners->Count("Perfect Run"), 1);
    }
    EXPECT_EQ(banners->Count("Perfect Run"), 2);
}

TEST_F(SkillRewardsTest, TwoCarsPassedInOneBoostFrameShowOneOvertakeOfTwo) {
    Car a = AddCar("A", 105, 0), b = AddCar("B", 106, 0);
    a.car->idPlayer = a.driver->IDGameNetPortal = 2;
    b.car->idPlayer = b.driver->IDGameNetPortal = 3;
    for (Car* c : {&a, &b}) c->script->onlyWhileRunning = false;
    // Passed without nitro: nothing.
    a.script->node = b.script->node = 95;
    Steps(2);
    EXPECT_TRUE(banners->shown.empty());
    // The rivals go back in front and a step passes before the boost starts, so that the next pass
    // happens entirely under nitro.
    a.script->node = 105;
    b.script->node = 106;
    Steps(1);
    me.car->UseNitro(10.0f);
    Seconds(1.1f);
    EXPECT_TRUE(banners->shown.empty()) << "both still ahead";
    // Both nodes change between the same two steps, so the two passes merge into one banner with
    // x2. The quest still advances by 1, not by 2.
    a.script->node = 95;
    b.script->node = 96;
    Steps(2);
    EXPECT_EQ(banners->shown, std::vector<std::string>{"OverTake x2"});
    Seconds(2.0f);
    EXPECT_EQ(banners->Count("OverTake x2"), 1) << "the same cars do not count again";
    EXPECT_EQ(banners->quests, std::vector<std::string>{"gameplay_overtake 1"});
}

TEST_F(SkillRewardsTest, DebrisHitsWithinThreeSecondsMakeACombo) {
    std::vector<Engine::BoxCollider*> debris;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& piece = Engine::GameObject::Create("Debris " + std::to_string(i));
        // The pieces lie far below the track and 10 apart, so that the calls to Hit are their only
        // collisions.
        piece.SetPosition({0, -100.0f - 10.0f * i, 0});
        debris.push_back(&piece.AddComponent<Engine::BoxCollider>());
        piece.AddComponent<WreckageScript>();
    }
    // Piece 0 at 0 s shows x1, and piece 1 at 2 s is soon enough for x2. Piece 0 again adds
    // nothing. Piece 2 comes at 6 s, four seconds after the last hit, so the combo starts over at
    // x1.
    Hit(*debris[0]);
    Seconds(2.0f);
    Hit(*debris[1]);
    Hit(*debris[0]);  // counted already
    Seconds(4.0f);
    Hit(*debris[2]);
    EXPECT_EQ(banners->shown, (std::vector<std::string>{"Hit Wreckage x1", "Hit Wreckage x2", "Hit Wreckage x1"}));
    EXPECT_TRUE(debris[2]->GetGameObject().GetComponent<WreckageScript>()->isHitCar);
    EXPECT_TRUE(std::filesystem::exists(Engine::Application::PersistentDataPath() / "carsdatas.json")) << "the chassis wore";
}

TEST_F(SkillRewardsTest, AHardHitOnAnotherCarIsAKnockOutThatWearsTheChassis) {
    Car other = AddCar("Other", 120, 0);
    VehicleDamage& damage = me.obj->AddComponent<VehicleDamage>();
    // The fixture bound the car before it had a VehicleDamage, so it is bound again now that it
    // has one.
    skills->setCarBehavior(me.car);
    Engine::Collider& body = *other.obj->GetComponent<Engine::BoxCollider>();
    // The limit is 25 and belongs to the knock-out: 24.9 gives neither a banner nor a wear file,
    // 25.0 gives both.
    damage.colStrength = 24.9f;
    Hit(body);
    EXPECT_TRUE(banners->shown.empty());
    EXPECT_FALSE(std::filesystem::exists(Engine::Application::PersistentDataPath() / "carsdatas.json"));
    damage.colStrength = 25.0f;
    Hit(body);
    EXPECT_EQ(banners->shown, std::vector<std::string>{"KnockOut"});
    EXPECT_EQ(banners->quests, std::vector<std::string>{"gameplay_knockout 1"});
    EXPECT_TRUE(std::filesystem::exists(Engine::Application::PersistentDataPath() / "carsdatas.json"));
}

TEST_F(SkillRewardsTest, AirborneAndThePerfectStartShowTheirBanners) {
    // Longer than the 2 s between airborne banners, so the zero below cannot be explained by a
    // wait still running.
    Seconds(3.0f);
    EXPECT_EQ(banners->Count("AirBorne"), 0) << "the road is right below";
    me.obj->SetPosition(me.obj->Position() + Engine::Vector3(0, 30, 0));
    Steps(2);
    EXPECT_EQ(banners->Count("AirBorne"), 1);
    // About 1.5 s after the first banner it is too early for another; the next 0.6 s takes the
    // time in the air past 2 s.
    Seconds(1.5f);
    EXPECT_EQ(banners->Count("AirBorne"), 1);
    Seconds(0.6f);
    EXPECT_EQ(banners->Count("AirBorne"), 2) << "again after 2 s in the air";
    skills->TriggerPrefectGas();
    EXPECT_EQ(banners->shown.back(), "Perfect Gas");
    // The two airborne banners left no quest entry, so the list holds the start alone.
    EXPECT_EQ(banners->quests, std::vector<std::string>{"gameplay_perfectgas 1"});
    EXPECT_FALSE(skills->checkGasPerfect());
}

TEST_F(SkillRewardsTest, BetweenStepsTheAirborneTestFollowsTheCarTheGroundAndWhoseTheGroundIs) {
    // A frame too short for a physics step: the world shows queries what it showed the frame before.
    const auto frameWithoutStep = [] { Engine::Loop::Advance(1, Engine::Time::FixedDeltaTime() / 4.0); };
    const Engine::Vector3 parked = me.obj->Position();
    // Everything but the car within the test's reach below it.
    std::vector<Engine::Collider*> ground;
    // The ray starts 1 above the car and is 6 long, so it ends 5 below the parked position.
    // Comparing roots also leaves out colliders on the car's child objects.
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(parked + Engine::Vector3::up, Engine::Vector3::down, 6.0f))
        if (&hit.collider->GetGameObject().Root() != me.obj) ground.push_back(hit.collider.Get());
    // With an empty list, switching the ground off or moving it under the car would change
    // nothing.
    ASSERT_FALSE(ground.empty());
    Seconds(3.0f);  // the airborne wait is over: the ground is looked for every frame from here
    frameWithoutStep();
    ASSERT_EQ(banners->Count("AirBorne"), 0);
    // Applies a change with no physics step in between and expects the banner in that very frame,
    // so an answer remembered from the last step would fail. After the undo it waits 2.5 s, beyond
    // the 2 s repeat time: a car still taken for airborne would show another banner, and the next
    // case starts with the wait over.
    const auto airborneOnceBetweenSteps = [&](const char* what, const std::function<void()>& change, const std::function<void()>& undo) {
        const int before = banners->Count("AirBorne");
        change();
        frameWithoutStep();
        EXPECT_EQ(banners->Count("AirBorne"), before + 1) << what;
        undo();
        Seconds(2.5f);
        EXPECT_EQ(banners->Count("AirBorne"), before + 1) << what << ": on the ground again";
    };
    airborneOnceBetweenSteps(
        "the car lifted", [&] { me.obj->SetPosition(parked + Engine::Vector3(0.0f, 30.0f, 0.0f)); }, [&] { me.obj->SetPosition(parked); });
    const auto groundEnabled = [&](bool enabled) {
        for (Engine::Collider* collider : ground) collider->SetEnabled(enabled);
    };
    airborneOnceBetweenSteps("the ground switched off", [&] { groundEnabled(false); }, [&] { groundEnabled(true); });
    // The parents are kept in the order of `ground`, so the undo can give each piece back to its
    // own by index.
    std::vector<Engine::GameObject*> holders;
    for (Engine::Collider* collider : ground) holders.push_back(collider->GetGameObject().Parent());
    const auto carried = [&](bool byCar) {
        for (std::size_t i = 0; i < ground.size(); ++i) ground[i]->GetGameObject().SetParent(byCar ? me.obj : holders[i]);
    };
    // The ground neither moves nor switches off here. Under the car's root it counts as part of
    // the car, and so no longer as something to stand on.
    airborneOnceBetweenSteps("the ground carried by the car", [&] { carried(true); }, [&] { carried(false); });
}
