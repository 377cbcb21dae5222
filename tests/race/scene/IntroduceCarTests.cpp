// The car presentation: the end signal, the skip after 1 s of real time with the music's fade,
// looping, the forced end, free roam and the wheel shot.
#include <gtest/gtest.h>

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/render/VirtualCamera.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Button.h"
#include "race/IntroduceCarControl.h"
#include "tests/race/scene/RaceRig.h"

using namespace RaceRig;
using Vexor::Utilities::SoundManager;

namespace {

// Plays the car presentation on a plain car object and follows it through the activity of its rig
// and skip button, its timeline, the music and a completion counter. Make sets the play mode and
// builds the car and its wheel, Show starts a run with or without looping, and Seconds advances
// real time up to the signals on the timeline. Make must come before the other helpers that reach
// the intro; the last test does without it to get a presentation that has no timeline.
class IntroduceCarTest : public RaceTest {
protected:
    /// A presentation and a car at (10, 0, 20) turned 90 degrees, its front-right wheel ahead right.
    void Make(EModePlay mode = EModePlay::Story) {
        game = &Game(mode);
        car = &Engine::GameObject::Create("Car");
        car->SetPositionAndRotation({10.0f, 0.0f, 20.0f}, Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        // The behaviour sits on a child while the presentation is given the root, so it has to be
        // found below the object passed in.
        CarBehaviour& behaviour = car->CreateChild("Body").AddComponent<CarBehaviour>();
        wheel = &car->CreateChild("Wheel FR");
        // At a yaw of 90 degrees the car faces +x, which puts the wheel 1 ahead and 1.5 to the
        // right. Its extra roll of 30 degrees keeps its rotation distinct from the car's.
        wheel->SetPositionAndRotation({11.0f, 0.4f, 18.5f}, Engine::Quaternion::Euler(0.0f, 90.0f, 30.0f));
        behaviour.carWheels.wheels.frontRight = Engine::Ref<Engine::GameObject>(*wheel);
        intro = &IntroduceCarControl::Create();
    }
    void Show(bool loop) {
        intro->ShowIntroduce(
            car, [this] { ++completions; }, loop);
    }
    /// Frames of 1/60 s of real time for `seconds`.
    static void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Engine::Loop::Frame(1.0 / 60.0);
    }
    // The clip is 60 s long, more than any test here plays, so music that stops was stopped by the
    // presentation.
    static void PlayMusic() { SoundManager::PlayBGM(Engine::AudioClip::Create("intro", 60.0f), false, 0.0f); }
    static bool MusicPlaying() { return SoundManager::Instance()->BGM().IsPlaying(); }
    bool Showing() const { return intro->GetGameObject().ActiveSelf(); }
    bool SkipShown() const { return intro->btnSkip->GetGameObject().ActiveSelf(); }
    void Press() {
        Engine::PointerEventData e;
        static_cast<Engine::IPointerDownHandler&>(Engine::PointerStreams::Of(intro->btnSkip->GetGameObject())).OnPointerDown(e);
    }

    GameManager* game = nullptr;
    Engine::GameObject* car = nullptr;
    Engine::GameObject* wheel = nullptr;
    IntroduceCarControl* intro = nullptr;
    int completions = 0;
};

}  // namespace

TEST_F(IntroduceCarTest, ItStartsHiddenAndTheEndSignalCompletesOnce) {
    Make();
    EXPECT_FALSE(Showing());
    Show(false);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(intro->timeline->IsPlaying());
    // The end signal falls between 5.5 and 6.5 s. The 7 s afterwards cover a whole run more, so a
    // replay would raise the count.
    Seconds(5.5);
    EXPECT_EQ(completions, 0);
    Seconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(intro->timeline->IsPlaying());
    Seconds(7.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(IntroduceCarTest, TheSkipShowsAfterOneSecondOfRealTimeAndAPressEndsWithTheMusicFadingOverOneSecond) {
    Make();
    PlayMusic();
    // With the game's time stopped, both the button's delay and the music's fade can only progress
    // on real time.
    Engine::Time::SetTimeScale(0.0f);
    Show(false);
    Seconds(0.9);
    EXPECT_FALSE(SkipShown());
    Seconds(0.2);
    EXPECT_TRUE(SkipShown()) << "the delay counts real time";
    Press();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(intro->timeline->IsPlaying());
    Seconds(0.5);
    EXPECT_TRUE(MusicPlaying()) << "still fading";
    Seconds(0.6);
    EXPECT_FALSE(MusicPlaying());
    // The button is hidden by now, but the press still reaches its stream and must leave the count
    // alone.
    Press();
    EXPECT_EQ(completions, 1) << "a later press does nothing";
}

TEST_F(IntroduceCarTest, ALoopingPresentationReplaysWithoutSkipAndCompletesEveryRunUntilForced) {
    Make(EModePlay::Multiplay);
    PlayMusic();
    Show(true);
    // Twice the one-second delay after which a story race shows the button.
    Seconds(2.0);
    EXPECT_FALSE(SkipShown()) << "no skip in multiplayer";
    Seconds(4.5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(intro->timeline->IsPlaying());
    // At 12.5 s two runs of about 6 s are over. The rig stays up and the music goes on between
    // them.
    Seconds(6.0);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(MusicPlaying());

    // A forced end without a callback hides the rig and fades the music but does not count as a
    // completion, so the total stays at 2.
    intro->ForceComplete();
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(intro->timeline->IsPlaying());
    Seconds(1.1);
    EXPECT_FALSE(MusicPlaying());
    Seconds(7.0);
    EXPECT_EQ(completions, 2);

    int forced = 0;
    Show(true);
    // A callback given here runs in place of the one given to Show: forced becomes 1 and
    // completions does not move.
    intro->ForceComplete([&] { ++forced; });
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(completions, 2);
}

TEST_F(IntroduceCarTest, FreeRoamStopsTheMusicAndCompletesAtOnceWithTheRigHidden) {
    Make(EModePlay::FreeRoam);
    Build();
    PlayMusic();
    Show(false);
    // Completed before any frame has run; the music still takes its second to fade out.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Showing());
    Seconds(1.1);
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(IntroduceCarTest, TheWheelShotTakesTheFrontRightWheelsPoseAtTheSignalAndTheReturnClearsTheLookAt) {
    Make();
    Show(false);
    EXPECT_EQ(intro->GetGameObject().Position(), car->Position());
    ASSERT_TRUE(intro->virtualCamera->LookAt);
    Seconds(2.1);
    const Engine::Vector3 shot = wheel->Position();
    EXPECT_LT(Engine::Vector3::Distance(intro->GetGameObject().Position(), shot), 1e-4f);
    // The wheel's roll makes this check strict: a rig left at the car's rotation would give
    // cos(15°), about 0.966.
    EXPECT_GT(Engine::Quaternion::Dot(intro->GetGameObject().Rotation(), wheel->Rotation()), 0.9999f);
    // Moving the wheel after the signal separates a pose taken once from one that is followed.
    wheel->SetPosition(shot + Engine::Vector3{0.0f, 5.0f, 0.0f});
    Seconds(0.5);
    EXPECT_LT(Engine::Vector3::Distance(intro->GetGameObject().Position(), shot), 1e-4f) << "the rig does not follow the wheel";
    // At 4.6 s the return signal has passed: the rig is back on the car, without the look-at it
    // started with.
    Seconds(2.0);
    EXPECT_LT(Engine::Vector3::Distance(intro->GetGameObject().Position(), car->Position()), 1e-4f);
    EXPECT_FALSE(intro->virtualCamera->LookAt);
}

TEST_F(IntroduceCarTest, ABarePresentationWithoutItsTimelineCompletesAtOnce) {
    Game(EModePlay::Story);
    Engine::GameObject& car = Engine::GameObject::Create("Car");
    int done = 0;
    // Ins is used without Create, which gives a presentation lacking its timeline. With no end
    // signal to wait for, it must complete within the call or the caller would wait forever.
    IntroduceCarControl::Ins().ShowIntroduce(
        &car, [&] { ++done; }, false);
    EXPECT_EQ(done, 1);
}
