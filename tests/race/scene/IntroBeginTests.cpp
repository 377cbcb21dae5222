// The first race's opening: the show car from the race car's model, stripped and dressed a frame
// after it is ready, the skip, the tutorial's built look and the carried car's fading sound.
#include <gtest/gtest.h>

#include "app/account/UserDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/ui/Button.h"
#include "items/EquipmentCatalogues.h"
#include "items/ItemDatabase.h"
#include "race/IntroBeginGame.h"
#include "race/car/CarDead.h"
#include "race/car/CarLookRecorder.h"
#include "race/car/VehicleDamage.h"
#include "tests/race/scene/SpawnRig.h"

using namespace RaceRig;

namespace {

// Drives the opening against a content store that holds requests back, so the moments before and
// after the show car's model arrives can be checked apart. Start sets up race and garage and shows
// the opening, UntilRequested runs frames until the model is asked for, and releasing request 0
// delivers it. The look is read from the calls kept by the recorder on the car, and the end from
// the completion counter. Start has to come before the helpers that use the intro. The sound test
// skips this path and sets the container's time by hand.
class IntroBeginTest : public SpawnTest {
protected:
    IntroBeginTest() {
        // Rim 102 with paint 55 and wing 12504 are the values that return in the tutorial's
        // expected look, "Rim 2 102 55" and "Wing 2 12504".
        auto rim = std::make_unique<WheelConfig>(102);
        rim->defaultRimPaintID = 55;
        items.Add(std::move(rim));
        auto wing = std::make_unique<WingSpoilerConfig>(12504);
        tutorialWing = wing.get();
        items.Add(std::move(wing));
        rims.Array_RimConfig = {102};
        wings.Array_WingConfig = {12504};
        TrackModeConfig fifth;
        // The second entry is the one the tutorial look shows, as "Pattern 7002".
        fifth.BossRewards = {7001, 7002};
        story->configured = fifth;
        // With the hold on, a request waits in the list until Release, which lets a test act
        // between the asking and the arrival.
        content->hold = true;
    }
    // The user data sits in a shared instance that outlives the fixture, so the garage and the
    // selection are emptied here or the next test would inherit car 3.
    ~IntroBeginTest() override {
        UserDataManager::Instance().CarGarage().cars.clear();
        UserDataManager::Instance().Profile().selectCarId = 0;
    }
    /// The race's car 1, the garage's selected car 3 and the opening shown.
    void Start() {
        // The race car is 1 and the garage car is 3 on purpose: the model's key must follow the
        // first, and the look and carID the second.
        StoryGame(0);
        UserCar garageCar;
        garageCar.carId = 3;
        garageCar.customize.paintId = 21;
        garageCar.customize.rimId = 24;
        garageCar.customize.patternId = -1;
        UserDataManager::Instance().CarGarage().cars = {garageCar};
        UserDataManager::Instance().Profile().selectCarId = 3;
        intro = &IntroBeginGame::Create();
        intro->Show([this] { ++completions; });
    }
    /// Frames until the carrier's clip has asked for the show car.
    void UntilRequested() {
        // Gives the clip five frames at most. A failed assertion here leaves only this helper, and
        // the calling test goes on.
        for (int i = 0; i < 5 && content->requests.empty(); ++i) Steps(1);
        ASSERT_EQ(content->requests.size(), 1u);
    }
    // An empty list means either no car yet or a car without look calls, so a test that expects
    // emptiness must first assert that the car exists.
    std::vector<std::string> LookCalls() const {
        CarBehaviour* car = intro->GetCarBehaviour();
        return car ? car->GetGameObject().GetComponentInChildren<CarLookRecorder>(true)->calls : std::vector<std::string>{};
    }
    // Hands the pointer-down straight to the button's stream, without any hit testing. That lets a
    // test press again once the cinematic is hidden.
    void Press() {
        Engine::PointerEventData e;
        static_cast<Engine::IPointerDownHandler&>(Engine::PointerStreams::Of(intro->btnSkip->GetGameObject())).OnPointerDown(e);
    }

    OtherModules::Inventory::ItemDatabase items;
    CarRimSO rims;
    WingSpoilerSO wings;
    WingSpoilerConfig* tutorialWing = nullptr;
    IntroBeginGame* intro = nullptr;
    int completions = 0;
};

}  // namespace

TEST_F(IntroBeginTest, TheShowCarIsTheRaceCarsModelStrippedAndDressedOneFrameAfterItIsReady) {
    Start();
    EXPECT_TRUE(intro->GetGameObject().ActiveSelf());
    UntilRequested();
    EXPECT_EQ(content->requests[0].key, "Car_001");
    content->Release(0);
    CarBehaviour* car = intro->GetCarBehaviour();
    ASSERT_NE(car, nullptr);
    Engine::GameObject& model = car->GetGameObject();
    EXPECT_EQ(model.GetComponentInChildren<CarNavCalculate>(true), nullptr);
    EXPECT_EQ(model.GetComponentInChildren<CarDead>(true), nullptr);
    EXPECT_EQ(model.GetComponentInChildren<VehicleDamage>(true), nullptr);
    ASSERT_NE(model.Parent(), nullptr);
    EXPECT_NE(model.Parent()->GetComponent<IntroBegin::CarContainerPhase2>(), nullptr) << "carried by the container";
    ASSERT_NE(model.GetComponent<CarModelDefine>(), nullptr);
    // The model was loaded as "Car_001", yet the ID is that of the garage car whose paint and rim
    // it wears.
    EXPECT_EQ(model.GetComponent<CarModelDefine>()->carID, 3);
    EXPECT_TRUE(LookCalls().empty()) << "not in the frame the car is ready";
    Steps(1);
    // Paint 21 and rim 24 come from the garage car; its pattern of -1 gives no "Pattern" call at
    // all.
    EXPECT_EQ(LookCalls(), (std::vector<std::string>{"Body 21", "Hood 0", "Roof 0", "Rim 3 24 0", "Wing 3 0"}));
    Steps(1);
    EXPECT_EQ(LookCalls().size(), 5u) << "applied once";
}

TEST_F(IntroBeginTest, ASkipHidesTheCinematicAndDestroysTheShowCarAndAnyLaterEndDoesNothing) {
    Start();
    UntilRequested();
    content->Release(0);
    // The reference turns false when its car is destroyed, whereas a plain pointer could not be
    // tested after the skip.
    const Engine::Ref<CarBehaviour> car(intro->GetCarBehaviour());
    ASSERT_TRUE(car);
    Press();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(intro->GetGameObject().ActiveSelf());
    Steps(1);
    EXPECT_FALSE(car) << "the show car is destroyed";
    // Both ways to end are tried again, the direct call and the button; the count must stay at 1.
    intro->CallCompleteShow();
    Press();
    EXPECT_EQ(completions, 1);
}

TEST_F(IntroBeginTest, TheTimelinesEndSignalEndsTheCinematic) {
    Start();
    UntilRequested();
    content->Release(0);
    // The limit is 720 steps; nothing is pressed, so the completion can come only from the
    // timeline.
    ASSERT_TRUE(StepsUntil([&] { return completions > 0; }, 60 * 12));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(intro->GetGameObject().ActiveSelf());
    EXPECT_FALSE(intro->timeline->IsPlaying());
}

TEST_F(IntroBeginTest, TheTutorialRaceWithoutACarAssetBuildsTheDefaultLook) {
    for (const bool excluded : {false, true}) {
        ResetAll();
        content->hold = true;
        // UntilRequested demands exactly one request, so what the previous pass asked for must go
        // first.
        content->requests.clear();
        // The tutorial car is 2. In the second pass the wing lists it as an exception, and the
        // expected wing changes from 12504 to -1.
        tutorialWing->Array_ExceptionCar = excluded ? std::vector<std::int64_t>{2} : std::vector<std::int64_t>{};
        tutorial->showing = true;
        story->tutorialCar = StoryCar{2, std::nullopt};
        completions = 0;
        Start();
        UntilRequested();
        content->Release(0);
        Steps(1);
        const std::string wing = excluded ? "Wing 2 -1" : "Wing 2 12504";
        EXPECT_EQ(LookCalls(), (std::vector<std::string>{"Body -1", "Pattern 7002", "Hood -1", "Roof -1", "Rim 2 102 55", wing}))
            << excluded;
        EXPECT_EQ(intro->GetCarBehaviour()->GetComponent<CarModelDefine>()->instanceID, 0);
    }
}

TEST_F(IntroBeginTest, ACarriedCarsSoundFadesOverTheLastFortyPercentOfTheCurve) {
    Engine::GameObject& carrier = Engine::GameObject::Create("Carrier");
    auto& container = carrier.AddComponent<IntroBegin::CarContainerPhase2>();
    // The curve's value equals its time, so the last 40 percent runs from 6 to 10. At 8 half of
    // that is left, and the distance is half of 500, or 250.
    container.curverVeclocityCar = Engine::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 10.0f);
    Engine::GameObject& car = Engine::GameObject::Create("Car");
    container.carBehaviour = Engine::Ref<CarBehaviour>(car.AddComponent<CarBehaviour>());
    Engine::AudioSource& engine = car.AddComponent<Engine::AudioSource>();
    // A source on a child object checks that the fade reaches the whole car and not just its root.
    Engine::AudioSource& wheel = car.CreateChild("Wheel").AddComponent<Engine::AudioSource>();
    const std::pair<double, float> cases[] = {{0.0, 500.0f}, {3.0, 500.0f}, {6.0, 500.0f}, {8.0, 250.0f}, {10.0, 0.0f}};
    for (const auto& [time, hearing] : cases) {
        container.SetTime(time);
        EXPECT_NEAR(engine.MaxDistance(), hearing, 0.01f) << time;
        EXPECT_NEAR(wheel.MaxDistance(), hearing, 0.01f) << time;
    }
}
