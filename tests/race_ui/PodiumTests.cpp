// The podium scene: its places per mode and number of racers, the waits that give up after 10 s,
// the timeline's start and skip, and the result step's sign-in again with its notices.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "race/car/CarLookRecorder.h"
#include "race/car/CarModelDefine.h"
#include "tests/race_ui/PodiumFixture.h"

using namespace PodiumRig;

namespace {

/// The timeline may have run the frame it started on.
constexpr double kOneFrame = 1.0 / 60.0 + 1e-6;

// Reads the animation id the place holds, which works for a hidden place too.
int AnimOf(const Engine::Ref<GameResultModel>& place) { return place->animID; }

}  // namespace

// Checks the second and third place's animation for one to six racers. With three racers both play
// 7, with four or five only the third does, and with six both play 1. Two racers are the only case
// that hides the third place, whose id is then -1.
TEST_F(PodiumTest, TheFullPodiumOfAMultiplayerRacePlaysEachPlaceByTheNumberOfRacers) {
    struct Case {
        int racers, second, third;
        bool thirdShown;
    } cases[] = {{1, 1, 1, true}, {2, 7, -1, false}, {3, 7, 7, true}, {4, 1, 7, true}, {5, 1, 7, true}, {6, 1, 1, true}};
    game->ModePlay = EModePlay::Multiplay;
    for (const Case& c : cases) {
        game->List_TopPlayerData.clear();
        // Each racer gets a car of its own, 70 + i, so no two racers share a model here.
        for (int i = 0; i < c.racers; ++i) game->List_TopPlayerData.push_back(Racer("racer " + std::to_string(i), 70 + i));
        GameResultCinematic& podium = Podium();
        podium._ActiveAllTop();
        EXPECT_EQ(AnimOf(podium.All_Top1), GameResultCinematic::ANIM_WIN) << c.racers;
        EXPECT_EQ(AnimOf(podium.All_Top2), c.second) << c.racers;
        EXPECT_EQ(AnimOf(podium.All_Top3), c.third) << c.racers;
        EXPECT_EQ(podium.All_Top3->GetGameObject().ActiveSelf(), c.thirdShown) << c.racers;
        EXPECT_FALSE(podium.Top1->GetGameObject().ActiveSelf());
        // The old podium is destroyed and one frame run before the next case builds its own, so
        // the cases do not share a scene.
        Engine::Destroy(podium.GetGameObject());
        Engine::Loop::Advance(1);
    }
}

// The player is deliberately second in the list. Car 71 on the podium shows that the racer was
// picked by the profile name "me" and not by position.
TEST_F(PodiumTest, OutsideMultiplayerOnlyThePlayersOwnRacerStandsOnThePodium) {
    game->List_TopPlayerData = {Racer("bot a", 70), Racer("me", 71), Racer("bot b", 72)};
    game->Result = EndGameResult::Lose;
    GameResultCinematic& podium = Podium();
    ASSERT_TRUE(podium.IsLoaded());
    ASSERT_EQ(podium.List_CarModels.size(), 2u) << "the single shot and the full podium";
    EXPECT_EQ(podium.List_CarModels[0]->carID, 71);
    EXPECT_NEAR(podium.Director->Time(), podium.timeShowAll, kOneFrame) << "a lost story race skips the single-winner shot";
    // The timeline has only just been placed at the full podium, so it needs a few frames before
    // that shot's places are active.
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_TRUE(podium.All_Top1->GetGameObject().ActiveSelf());
    EXPECT_EQ(AnimOf(podium.All_Top1), GameResultCinematic::ANIM_LOSE);
    EXPECT_FALSE(podium.All_Top1->UserInfo->TopRenderer->ActiveSelf());
    EXPECT_EQ(podium.All_Top1->UserInfo->txtName->GetText(), "me");
    EXPECT_FALSE(podium.All_Top2->GetGameObject().ActiveSelf());
}

// A start of 6.0 is the full podium, the time the previous test compares with `timeShowAll`. Story
// and Shadow losses begin there, while a multiplayer loss and a story win play from 0.
TEST_F(PodiumTest, ALostRaceStartsTheTimelineAtTheFullPodiumExceptInMultiplayer) {
    struct Case {
        EModePlay mode;
        EndGameResult result;
        double start;
    } cases[] = {{EModePlay::Story, EndGameResult::Lose, 6.0},
                 {EModePlay::Shadow, EndGameResult::Lose, 6.0},
                 {EModePlay::Multiplay, EndGameResult::Lose, 0.0},
                 {EModePlay::Story, EndGameResult::Win, 0.0}};
    for (const Case& c : cases) {
        game->ModePlay = c.mode;
        game->Result = c.result;
        game->List_TopPlayerData = {Racer("me")};
        GameResultCinematic& podium = Podium();
        EXPECT_TRUE(podium.Director->IsPlaying());
        EXPECT_NEAR(podium.Director->Time(), c.start, kOneFrame) << static_cast<int>(c.mode) << " " << static_cast<int>(c.result);
        Engine::Destroy(podium.GetGameObject());
        Engine::Loop::Advance(1);
    }
}

// No racer is called "me", so no car is ever made and only the time limit ends the wait. The
// checks at 9.5 s and 10.1 s bracket that limit, and the timeline must still start without cars.
TEST_F(PodiumTest, APlayerMissingFromTheRacersLeavesThePodiumEmptyAndStartsAfterTenSeconds) {
    game->List_TopPlayerData = {Racer("bot a"), Racer("bot b")};
    // Built directly because `Podium()` would run frames until loading ended and hide the moment
    // the wait gives up.
    objects = BuildPodiumScene();
    Engine::Loop::AdvanceSeconds(9.5);
    EXPECT_FALSE(objects.cinematic->IsLoaded());
    Engine::Loop::AdvanceSeconds(0.6);
    ASSERT_TRUE(objects.cinematic->IsLoaded());
    EXPECT_TRUE(objects.cinematic->List_CarModels.empty());
    EXPECT_TRUE(objects.cinematic->Director->IsPlaying());
}

TEST_F(PodiumTest, APatternThatNeverLoadsHoldsThePodiumForTenSecondsOnly) {
    // The garage double now never calls `onDone`, so the pattern wait can end only by its time
    // limit.
    garage->patternsLoad = false;
    game->List_TopPlayerData = {Racer("me")};
    // The capture has to exist before the scene is built to hold the error logged when the wait
    // gives up.
    Engine::LogCapture log;
    objects = BuildPodiumScene();
    Engine::Loop::AdvanceSeconds(9.5);
    EXPECT_FALSE(objects.cinematic->IsLoaded());
    EXPECT_TRUE(objects.cinematic->List_CarModels.empty()) << "the places wait for the patterns";
    Engine::Loop::AdvanceSeconds(0.6);
    ASSERT_TRUE(objects.cinematic->IsLoaded()) << "the wait gave up and the places were dressed";
    // One racer makes two cars, for Top1 and All_Top1, so giving up on the patterns still dresses
    // both places.
    EXPECT_EQ(objects.cinematic->List_CarModels.size(), 2u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "did not load within 10 s"));
}

// Instance ids count up over cars of the same model, across shots as well as racers. The three
// cars here get 0, 1 and 2 and are named Car700, Car701 and Car702.
TEST_F(PodiumTest, TwoPodiumCarsOfOneModelGetInstanceIdsZeroAndOneAndWearTheirLooks) {
    game->ModePlay = EModePlay::Multiplay;
    game->List_TopPlayerData = {Racer("a", 70), Racer("b", 70)};
    GameResultCinematic& podium = Podium();
    // Top1 and All_Top1 show the first racer, All_Top2 the second: three cars of model 70.
    ASSERT_EQ(podium.List_CarModels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        CarModelDefine& car = *podium.List_CarModels[static_cast<std::size_t>(i)];
        EXPECT_EQ(car.instanceID, i);
        EXPECT_EQ(car.GetGameObject().Name(), "Car70" + std::to_string(i));
    }
    // The last car belongs to racer "b" and wears the fixture's look: paint 3 on body, hood and
    // roof, rim 20 in colour 21, and wing -1, which is still passed on.
    const auto* look = podium.List_CarModels[2]->GetGameObject().GetComponent<CarLookRecorder>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->calls, (std::vector<std::string>{"Body 3", "Hood 0", "Roof 0", "Rim 70 20 21", "Wing 70 -1"})) << "no pattern at 0";
}

TEST_F(PodiumTest, AHighHeelOutfitRaisesTheAvatar) {
    for (bool heels : {false, true}) {
        // Set before the podium is built, since the avatar's height is checked as soon as loading
        // ends. Heels lift the character by 0.047 in local y, and without them it stays at 0.
        garage->highHeels = heels;
        game->List_TopPlayerData = {Racer("me")};
        GameResultCinematic& podium = Podium();
        EXPECT_NEAR(podium.All_Top1->Character->LocalPosition().y, heels ? 0.047f : 0.0f, 1e-6f) << heels;
        Engine::Destroy(podium.GetGameObject());
        Engine::Loop::Advance(1);
    }
}

TEST_F(PodiumTest, SkippingJumpsToTheResultStepAndOpensTheRewardsOnce) {
    game->List_TopPlayerData = {Racer("me")};
    GameResultCinematic& podium = Podium();
    // Two seconds in, a won race is still on the single-winner shot, where the skip button is
    // showing.
    Engine::Loop::AdvanceSeconds(2.0);
    EXPECT_TRUE(podium.Top1->GetGameObject().ActiveSelf()) << "the single-winner shot";
    EXPECT_EQ(AnimOf(podium.Top1), 3);
    EXPECT_TRUE(podium.MvpUI->GetGameObject().ActiveSelf());
    ASSERT_TRUE(podium.BtnSkip->GetGameObject().ActiveSelf());
    podium.BtnSkip->Press();
    // An exact comparison works because no frame runs between the press and the check. The rewards
    // must likewise open within the press itself.
    EXPECT_EQ(podium.Director->Time(), podium.timeShowResult);
    EXPECT_FALSE(podium.BtnSkip->GetGameObject().ActiveSelf());
    EXPECT_NE(RewardPopup(), nullptr);
    EXPECT_TRUE(signIn->calls.empty()) << "signed in: no reconnect";
}

TEST_F(PodiumTest, ALostConnectionSignsInAgainBeforeTheRewardsWithItsNotices) {
    game->List_TopPlayerData = {Racer("me")};
    signIn->signedIn = false;
    // Scripts three sign-ins: the first fails with 3, the second with 7, and the third succeeds
    // because the script is then empty. Each code brings its own notice.
    signIn->signInCodes = {3, 7};
    GameResultCinematic& podium = Podium();
    podium._SkipToResult();
    EXPECT_EQ(NoticeText(), "Signed in elsewhere");
    EXPECT_EQ(EventNames().back(), "fall_resume_connection");
    // Confirming the notice starts the retry delay. After 0.9 s there is still one sign-in, and at
    // 1.1 s the second has run and failed.
    Notice()->OnConfirmButtonClicked();
    Engine::Loop::AdvanceSeconds(0.9);
    EXPECT_EQ(signIn->calls, std::vector<std::string>{"signin"}) << "the retry waits 1 s";
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_EQ(NoticeText(), "Sign-in failed");
    Notice()->OnConfirmButtonClicked();
    Engine::Loop::AdvanceSeconds(1.2);
    // The profile is loaded only after a sign-in succeeds, and the queued levels are flushed only
    // after the profile, so neither appears between the failed attempts.
    EXPECT_EQ(signIn->calls, (std::vector<std::string>{"signin", "signin", "signin", "loadUserProfile", "flushLevels"}));
    EXPECT_NE(RewardPopup(), nullptr);
    EXPECT_EQ(popups->GetActiveFrame<WaitingPopup>(), nullptr);
    EXPECT_FALSE(Engine::Application::QuitRequested());
}

// The sign-in script is empty and succeeds, so the failure comes from the profile load with code
// 4. Unlike a failed sign-in, it is not retried: confirming the notice requests the quit at once,
// and the rewards never open.
TEST_F(PodiumTest, AProfileThatCannotBeLoadedAgainQuitsAfterTheNotice) {
    game->List_TopPlayerData = {Racer("me")};
    signIn->signedIn = false;
    signIn->profileCodes = {4};
    GameResultCinematic& podium = Podium();
    podium._ShowResult();
    EXPECT_EQ(NoticeText(), "Sign-in failed");
    EXPECT_EQ(EventNames().back(), "fall_resume_profile");
    // Checked before the confirmation, so that the player gets to read the notice before the game
    // quits.
    EXPECT_FALSE(Engine::Application::QuitRequested());
    Notice()->OnConfirmButtonClicked();
    EXPECT_TRUE(Engine::Application::QuitRequested());
    EXPECT_EQ(RewardPopup(), nullptr);
}
