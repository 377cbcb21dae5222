// The finish cinematic on "0-0": the cuts and the still world on real time, the slow motion and
// the physics step, the other cars taken out and the filmed one on the racing line, and a second
// Show in and outside multiplayer.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"
#include "race/TimeScaleController.h"
#include "race/track/NodeInfor.h"
#include "race_ui/EndGameCinematic.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;

namespace {

class EndGameCinematicTest : public RaceTest {
protected:
    EndGameCinematicTest() {
        game = &Game(EModePlay::Story);
        Build();
        for (int i = 0; i < 3; ++i) cars.push_back(AddCar("car " + std::to_string(i), 20 + 10 * i, 0, i == 0));
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject& camera = cars[0].obj->CreateChild("EndCamera " + std::to_string(i));
            camera.AddComponent<Engine::VirtualCamera>().Priority = 0;
            camera.SetActive(false);
            cars[0].car->cameraView.ListCameraEndGame.emplace_back(&camera);
        }
        Engine::GameObject& object = Engine::GameObject::Create("EndGameCinematic");
        object.SetActive(false);
        cinematic = &object.AddComponent<EndGameCinematic>();
        cinematic->canvasCinematic = object.CreateChild("overlay");
        object.SetActive(true);
        Frames(2);
    }
    /// The priorities of the filmed car's end cameras 0, 1 and 3 (-1 while the camera is off).
    std::vector<int> Priorities() const {
        std::vector<int> out;
        for (int i : {0, 1, 3}) {
            const Engine::GameObject* camera = cars[0].car->cameraView.ListCameraEndGame[static_cast<std::size_t>(i)].Get();
            out.push_back(camera->ActiveSelf() ? camera->GetComponent<Engine::VirtualCamera>()->Priority : -1);
        }
        return out;
    }
    /// Runs frames of 1/60 s of real time until `seconds` of real time have passed since `start`.
    static void RunUntilReal(double start, double seconds) {
        while (Engine::Time::RealtimeSinceStartup() - start < seconds - 1e-6) Engine::Loop::Advance(1, 1.0 / 60.0);
    }
    float Slot() const { return cinematic->timeScale->timeScale; }

    GameManager* game = nullptr;
    std::vector<Car> cars;
    EndGameCinematic* cinematic = nullptr;
};

}  // namespace

TEST_F(EndGameCinematicTest, AWinCutsThreeTimesOnRealTimeThenTheWorldStandsStill) {
    int completed = 0;
    double completedAt = -1.0;
    const double start = Engine::Time::RealtimeSinceStartup();
    cinematic->Show(EndGameResult::Win, cars[0].car, [&] {
        ++completed;
        completedAt = Engine::Time::RealtimeSinceStartup() - start;
    });
    EXPECT_TRUE(cinematic->isShowing);
    EXPECT_TRUE(cinematic->canvasCinematic->ActiveSelf());
    EXPECT_EQ(Priorities(), (std::vector<int>{999, -1, -1}));
    RunUntilReal(start, 0.6);
    EXPECT_NEAR(Slot(), 0.01f, 1e-4f);
    EXPECT_NEAR(Engine::Time::TimeScale(), 0.01f, 1e-4f);
    EXPECT_NEAR(Engine::Time::FixedDeltaTime(), cinematic->initFixedTime * 0.01f, 1e-6f) << "the physics step follows the slow motion";
    RunUntilReal(start, 1.95);
    EXPECT_EQ(Priorities(), (std::vector<int>{999, -1, -1}));
    RunUntilReal(start, 2.05);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 999, -1}));
    EXPECT_GT(Slot(), 0.3f) << "the slot jumps to 0.5 at the cut";
    EXPECT_EQ(completed, 0);
    RunUntilReal(start, 4.05);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 999}));
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(completedAt, 4.0, 0.05);
    RunUntilReal(start, 9.45);
    EXPECT_TRUE(cinematic->isShowing);
    EXPECT_GT(Slot(), 0.0f);
    RunUntilReal(start, 9.55);
    EXPECT_FALSE(cinematic->isShowing);
    EXPECT_EQ(Slot(), 0.0f);
    Frames(2);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the world stands still behind the result screens";
    EXPECT_EQ(completed, 1);
}

TEST_F(EndGameCinematicTest, ALossFilmsTheLastShotAtOnceAndFreezesAfterFiveAndAHalfSeconds) {
    for (EndGameResult result : {EndGameResult::Lose, EndGameResult::Tie, EndGameResult::None}) {
        SCOPED_TRACE(static_cast<int>(result));
        int completed = 0;
        const double start = Engine::Time::RealtimeSinceStartup();
        cinematic->Show(result, cars[0].car, [&] { ++completed; });
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Priorities(), (std::vector<int>{-1, -1, 999}));
        RunUntilReal(start, 5.45);
        EXPECT_TRUE(cinematic->isShowing);
        RunUntilReal(start, 5.55);
        EXPECT_FALSE(cinematic->isShowing);
        EXPECT_EQ(Slot(), 0.0f);
    }
}

TEST_F(EndGameCinematicTest, TheOtherCarsLeaveAndTheFilmedCarDrivesOnAsABotOnItsNodesHeading) {
    const NodeInfor* node = cars[0].nav->NearestNodeInfor.Get();
    ASSERT_NE(node, nullptr);
    cars[0].obj->SetEulerAngles({2.0f, node->GetGameObject().EulerAngles().y + 40.0f, 3.0f});
    cars[0].car->IsDrifting = true;
    cars[0].car->dritfFactor = 0.7f;
    cars[0].car->InputEntry.Dritf = true;
    cinematic->Show(EndGameResult::Win, cars[0].car, {});
    EXPECT_TRUE(cars[0].obj->ActiveSelf());
    EXPECT_FALSE(cars[1].obj->ActiveSelf());
    EXPECT_FALSE(cars[2].obj->ActiveSelf());
    EXPECT_EQ(scene.controller->PlayerList.size(), 3u) << "the drivers stay in the list";
    EXPECT_TRUE(cars[0].driver->isBot);
    EXPECT_FALSE(cars[1].driver->isBot);
    EXPECT_NEAR(cars[0].obj->EulerAngles().y, node->GetGameObject().EulerAngles().y, 0.01f);
    EXPECT_NEAR(cars[0].obj->EulerAngles().x, 2.0f, 0.01f);
    EXPECT_NEAR(cars[0].obj->EulerAngles().z, 3.0f, 0.01f);
    EXPECT_FALSE(cars[0].car->IsDrifting);
    EXPECT_EQ(cars[0].car->dritfFactor, 0.0f);
    EXPECT_FALSE(cars[0].car->InputEntry.Dritf);
}

TEST_F(EndGameCinematicTest, ASecondShowRestartsExceptInMultiplayerWhereItOnlyRunsItsCompletion) {
    struct Case {
        EModePlay mode;
        bool restarts;
    } cases[] = {{EModePlay::Story, true}, {EModePlay::Multiplay, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        game->ModePlay = c.mode;
        const double start = Engine::Time::RealtimeSinceStartup();
        cinematic->Show(EndGameResult::Win, cars[0].car, {});
        RunUntilReal(start, 2.5);
        ASSERT_EQ(Priorities()[1], 999);
        int completed = 0;
        cinematic->Show(EndGameResult::Win, cars[0].car, [&] { ++completed; });
        if (c.restarts) {
            EXPECT_EQ(completed, 0);
            EXPECT_EQ(Priorities()[0], 999) << "shot 1 again";
            RunUntilReal(start, 6.55);
            EXPECT_EQ(completed, 1) << "the restarted cinematic completes 4 s after the second Show";
        } else {
            EXPECT_EQ(completed, 1) << "the list follows at once";
            EXPECT_EQ(Priorities()[1], 999) << "the running cinematic goes on";
        }
        RunUntilReal(start, 20.0);
        EXPECT_FALSE(cinematic->isShowing);
    }
}

TEST_F(EndGameCinematicTest, DestroyingTheCinematicRestoresThePhysicsStepAndRemovesItsSlot) {
    const float step = cinematic->initFixedTime;
    cinematic->Show(EndGameResult::Lose, cars[0].car, {});
    Engine::Loop::Advance(30, 1.0 / 60.0);
    EXPECT_LT(Engine::Time::FixedDeltaTime(), step);
    const std::size_t slots = scene.timeScale->Slots().size();
    Engine::DestroyNow(cinematic->GetGameObject());
    EXPECT_EQ(Engine::Time::FixedDeltaTime(), step);
    EXPECT_EQ(scene.timeScale->Slots().size(), slots - 1);
}
