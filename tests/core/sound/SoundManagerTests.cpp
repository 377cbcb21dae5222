/*
 * Drives the sound manager singleton, the named racing sounds and animation events through
 * simulated time, checking sources, mixer values, saved preferences and log lines. Music volume
 * sits on its audio source as a linear value, while effect and in-game volumes are mixer
 * parameters in decibels. The manager comes into being on first use, so a test that needs saved
 * preferences at creation must write them before it touches the manager. Fades and music lists
 * move on only as the loop advances.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/base/UiSounds.h"
#include "core/sound/AnimationEvent.h"
#include "core/sound/RacingSoundManager.h"
#include "core/sound/SoundClipsSO.h"
#include "core/sound/SoundManager.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "tests/core/EngineDataTest.h"

using namespace Engine;
using Vexor::Drivora::RacingSoundManager;
using Vexor::Drivora::SoundClipsSO;
using Vexor::Utilities::SoundManager;

namespace {

// The accessors go through Instance on every call instead of keeping a reference, which leaves a
// test free to prepare preferences before the manager exists. The log capture lasts for the whole
// test, so message counts add up over its steps.
class SoundManagerTest : public EngineDataTest {
protected:
    static SoundManager& Manager() { return *SoundManager::Instance(); }
    static AudioSource& Music() { return Manager().BGM(); }
    static float MixerValue(const std::string& parameter) {
        // A value no test expects, so that a read which changes nothing cannot match by chance.
        float value = 1234.0f;
        EXPECT_TRUE(Manager().mixer->GetFloat(parameter, value)) << parameter;
        return value;
    }
    static std::shared_ptr<AudioClip> Clip(const char* name, float seconds) { return AudioClip::Create(name, seconds); }
    LogCapture log;
};

TEST(SoundVolumes, ConvertBetweenLinearAndDecibels) {
    struct Case {
        float linear;
        float dB;
    };
    // The rule is 20 * log10(linear): 0.5 gives -6.0206 and 0.1 gives -20. Zero, negative numbers
    // and NaN have no usable logarithm and all become -144.
    const Case toDb[] = {{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0f, -144.0f}, {-0.5f, -144.0f}, {NAN, -144.0f}};
    for (const Case& c : toDb) EXPECT_NEAR(SoundManager::LinearToDecibel(c.linear), c.dB, 1e-3f) << c.linear;
    EXPECT_NEAR(SoundManager::DecibelToLinear(-6.0206f), 0.5f, 1e-4f);
    EXPECT_NEAR(SoundManager::DecibelToLinear(0.0f), 1.0f, 1e-6f);
    // The way back cuts off earlier than -144: -60.5 dB already gives exactly 0, so very quiet
    // levels do not survive a round trip.
    EXPECT_EQ(SoundManager::DecibelToLinear(-60.5f), 0.0f);
    EXPECT_EQ(SoundManager::DecibelToLinear(-144.0f), 0.0f);
}

TEST_F(SoundManagerTest, WithoutSavedPreferencesEverythingPlaysAtFullVolume) {
    EXPECT_EQ(Music().Volume(), 1.0f);
    EXPECT_FALSE(Music().Mute());
    // 0 dB is full volume on the mixer, whereas the music source above says the same with 1.
    EXPECT_EQ(MixerValue(SoundManager::EffectVolumeParameter), 0.0f);
    EXPECT_FALSE(SoundManager::IsBGMMute());
    EXPECT_FALSE(SoundManager::IsEffectMute());
    EXPECT_EQ(Music().OutputAudioMixerGroup()->Path(), "Master/BGM");
    EXPECT_EQ(Manager().Effect().OutputAudioMixerGroup()->Path(), "Master/Effect");
    EXPECT_EQ(Manager().GetGameObject().Name(), "(singleton) Vexor.Utilities.SoundManager");
}

TEST_F(SoundManagerTest, CreationAppliesSavedVolumesAndTurningMusicOnUnmutesIt) {
    Preferences::SetFloat(SoundManager::BGMSoundKey, 0.25f);
    // The stored flag is 1 for music on and 0 for muted, the reverse of the argument to MuteBGM.
    // That is why MuteBGM(false) below leaves a 1 in the preferences.
    Preferences::SetInt(SoundManager::BGMMuteKey, 0);
    // This key feeds the effect volume: the saved 0.5 appears as -6.0206 dB on the mixer, while
    // the music volume comes from BGMSoundKey.
    Preferences::SetFloat(SoundManager::MusicSoundKey, 0.5f);
    // First use of the manager in this test, so it is created here, after the three preferences
    // are in place.
    EXPECT_EQ(Music().Volume(), 0.25f);
    EXPECT_TRUE(Music().Mute());
    EXPECT_NEAR(MixerValue(SoundManager::EffectVolumeParameter), -6.0206f, 1e-3f);

    SoundManager::MuteBGM(false);
    EXPECT_FALSE(Music().Mute());
    EXPECT_EQ(Music().Volume(), 0.25f);
    EXPECT_EQ(Preferences::GetInt(SoundManager::BGMMuteKey), 1);
    SoundManager::MuteBGM(true);
    // Muting sets the source's volume to 0. The saved 0.25 lives in the preferences, and unmuting
    // brought the same number back above.
    EXPECT_EQ(Music().Volume(), 0.0f);
    EXPECT_TRUE(SoundManager::IsBGMMute());
}

TEST_F(SoundManagerTest, EffectVolumeIsSavedAndSetInDecibels) {
    SoundManager::SetEffectVolume(0.5f);
    EXPECT_NEAR(MixerValue(SoundManager::EffectVolumeParameter), -6.0206f, 1e-3f);
    EXPECT_EQ(SoundManager::GetEffectVolume(), 0.5f);
    SoundManager::SetEffectVolume(0.0f);
    EXPECT_EQ(MixerValue(SoundManager::EffectVolumeParameter), -144.0f);

    SoundManager::SetBGMVolume(0.3f);
    EXPECT_EQ(Music().Volume(), 0.3f);
    EXPECT_EQ(SoundManager::GetBGMVolume(), 0.3f);

    Manager().SetMuteIngameEffect(true);
    EXPECT_EQ(MixerValue(SoundManager::InGameVolumeParameter), -144.0f);
    Manager().SetMuteIngameEffect(false);
    EXPECT_EQ(MixerValue(SoundManager::InGameVolumeParameter), 0.0f);
}

TEST_F(SoundManagerTest, InGameMuteFollowsTheMixerSetSinceTheLastWrite) {
    Manager().SetMuteIngameEffect(true);
    // Keeps the first mixer alive after the manager lets go of it, so its value can be read at the
    // end.
    const std::shared_ptr<AudioMixer> first = Manager().mixer;

    // A mixer set later gets the writes; the one before keeps its value.
    Manager().mixer = SoundManager::CreateDefaultMixer();
    // The manager is already muted, yet the call must still write, because the new mixer has not
    // received the value. Skipping a repeated state would leave it at full volume.
    Manager().SetMuteIngameEffect(true);
    EXPECT_EQ(MixerValue(SoundManager::InGameVolumeParameter), -144.0f);
    Manager().SetMuteIngameEffect(false);
    EXPECT_EQ(MixerValue(SoundManager::InGameVolumeParameter), 0.0f);
    float old = 0.0f;
    ASSERT_TRUE(first->GetFloat(SoundManager::InGameVolumeParameter, old));
    // Still muted: the unmute above went only to the mixer that was set at the time.
    EXPECT_EQ(old, -144.0f);

    // A mixer without the parameter warns on each write, until it is exposed.
    Manager().mixer = AudioMixer::Create("bare");
    Manager().SetMuteIngameEffect(true);
    Manager().SetMuteIngameEffect(true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Mixer bare has no exposed parameter VolumeInGame"), 2);
    Manager().mixer->ExposeParameter(SoundManager::InGameVolumeParameter, 0.0f);
    Manager().SetMuteIngameEffect(true);
    EXPECT_EQ(MixerValue(SoundManager::InGameVolumeParameter), -144.0f);
    // The count stays at 2, so the write after the parameter was exposed went through without a
    // warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Mixer bare has no exposed parameter VolumeInGame"), 2);
}

TEST_F(SoundManagerTest, OneClipMusicListRestartsItsClipUntilStopped) {
    SoundManager::PlayBGMs({Clip("loop", 0.5f)});
    // The clip lasts 0.5 s, so after 0.8 s it has restarted and stands near 0.3 s. The limit of
    // 0.4 leaves room for the frame in which the restart happens.
    Loop::AdvanceSeconds(0.8);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_LT(Music().Time(), 0.4f);
    EXPECT_EQ(Music().Clip()->Name(), "loop");

    SoundManager::StopBGM(false, 1.0f);
    // Waits twice the clip's length, long enough for a list that was still running to start the
    // clip again.
    Loop::AdvanceSeconds(1.0);
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, SingleClipAfterAListIsFollowedByAClipOfTheList) {
    SoundManager::PlayBGMs({Clip("race", 60.0f)});
    SoundManager::PlayBGM(Clip("won", 0.5f), false, 1.0f);
    EXPECT_EQ(Music().Clip()->Name(), "won");
    // Passes the 0.5 s end of the single clip. The list has only one entry, which makes the
    // follow-up clip predictable.
    Loop::AdvanceSeconds(0.7);
    EXPECT_EQ(Music().Clip()->Name(), "race");
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, EmptyMusicListPlaysNothing) {
    SoundManager::PlayBGMs({});
    Loop::Advance(3);
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, PausedMusicKeepsItsClipAndResumesWithSavedVolume) {
    SoundManager::PlayBGMs({Clip("a", 0.5f)});
    SoundManager::PauseBGM(false, 1.0f);
    // Twice the clip's length goes by while paused. The list must not take the silent source for a
    // finished clip and restart it, so the position stays at 0.
    Loop::AdvanceSeconds(1.0);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(Music().Time(), 0.0f);

    // Changed during the pause to show that resuming reads the preference again instead of
    // restoring the volume from before.
    Preferences::SetFloat(SoundManager::BGMSoundKey, 0.4f);
    SoundManager::UnPauseBGM();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Volume(), 0.4f);
}

TEST_F(SoundManagerTest, ZeroSecondFadeCompletesAtOnce) {
    int calls = 0;
    // No frame runs between this call and the checks, so volume and callback must both be done
    // before FadeInSound returns.
    Manager().FadeInSound(&Music(), 0.7f, 0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Music().Volume(), 0.7f);
}

TEST_F(SoundManagerTest, FadesCountUnscaledTimeWhileTheGameIsPaused) {
    // Scaled time stands still from here on, so a fade that counted it would never finish.
    Time::SetTimeScale(0.0f);
    int calls = 0;
    Manager().FadeOutSound(&Music(), 0.5f, [&] { ++calls; });
    // Half of the 0.5 s fade brings the volume near 0.5. The checks accept 0.3 to 0.7, since the
    // exact value depends on where the frames fall.
    Loop::AdvanceSeconds(0.25);
    EXPECT_GT(Music().Volume(), 0.3f);
    EXPECT_LT(Music().Volume(), 0.7f);
    EXPECT_EQ(calls, 0);
    Loop::AdvanceSeconds(0.35);
    EXPECT_EQ(Music().Volume(), 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundManagerTest, FadeOnAMissingSourceEndsWithoutCallingBack) {
    int calls = 0;
    // With zero duration a valid source would call back at once, so the count of 0 shows that the
    // null source is what prevents it.
    Manager().FadeInSound(nullptr, 1.0f, 0.0f, [&] { ++calls; });
    GameObject& other = GameObject::Create("Other");
    AudioSource& source = other.AddComponent<AudioSource>();
    Manager().FadeInSound(&source, 1.0f, 0.5f, [&] { ++calls; });
    // Removes the source while its fade is under way. The fade has to notice this before its next
    // step and end without reporting completion.
    DestroyNow(other);
    Loop::AdvanceSeconds(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(SoundManagerTest, StopWithFadeOutFadesThenStops) {
    SoundManager::PlayBGMs({Clip("a", 10.0f)});
    SoundManager::StopBGM(true, 0.5f);
    Loop::AdvanceSeconds(0.25);
    // Halfway through the fade the music still plays: the stop comes after the fade, not with it.
    EXPECT_TRUE(Music().IsPlaying());
    Loop::AdvanceSeconds(0.35);
    EXPECT_FALSE(Music().IsPlaying());

    // Playing again restores the saved volume that the fade took away.
    SoundManager::PlayBGM(Clip("b", 10.0f), true, 0.5f);
    Loop::AdvanceSeconds(0.6);
    // No volume was saved in this test, so the fade-in ends at the default of 1.
    EXPECT_EQ(Music().Volume(), 1.0f);
}

class RacingSoundTest : public SoundManagerTest {
protected:
    // No test hands these clips to RacingSoundManager; their existence in the fixture is enough
    // for it to find them.
    RacingSoundTest() { clips.FillPlaceholders(); }
    SoundClipsSO clips;
};

TEST_F(RacingSoundTest, NamedSoundsPlayTheirClips) {
    RacingSoundManager::PlayClickButton();
    EXPECT_TRUE(Manager().Effect().IsPlaying());
    RacingSoundManager::StopEffectSound();
    EXPECT_FALSE(Manager().Effect().IsPlaying());

    RacingSoundManager::PlayLobbyBGM();
    EXPECT_TRUE(log.Has(LogLevel::Log, "Play lobbyBGm"));
    // Any clip of the lobby list may be chosen, so the test asks for membership and not for a
    // certain clip.
    EXPECT_NE(std::find(clips.Array_LobbyBGMs.begin(), clips.Array_LobbyBGMs.end(), Music().Clip()), clips.Array_LobbyBGMs.end());
    RacingSoundManager::PlayBGMStageWin();
    EXPECT_EQ(Music().Clip(), clips.bgmStageWinSound);
}

TEST_F(RacingSoundTest, ScreensInterfaceSoundsPlayThroughTheNamedSounds) {
    Vexor::Lib::UI::IUiSoundPlayer::Install(std::make_shared<Vexor::Drivora::RacingUiSounds>());
    Vexor::Lib::UI::UiSounds::Play(Vexor::Lib::UI::UiSound::Message);
    // Removes the player before the check, so that later tests do not go through it. The sound
    // that has started keeps playing.
    Vexor::Lib::UI::IUiSoundPlayer::Install({});
    EXPECT_TRUE(Manager().Effect().IsPlaying());
}

TEST_F(RacingSoundTest, StarOutsideTheListLogsAndPlaysNothing) {
    // One index below the list and one above it. The effect source must be silent after both,
    // otherwise the check after PlayStar5 could pass on an earlier sound.
    for (int index : {-1, 5}) {
        RacingSoundManager::PlayStar(index);
        EXPECT_FALSE(Manager().Effect().IsPlaying()) << index;
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Out of range"), 2);
    RacingSoundManager::PlayStar5();
    EXPECT_TRUE(Manager().Effect().IsPlaying());
}

// Uses the plain fixture, which holds no SoundClipsSO, so both the effect and the music call have
// to stop with a warning.
TEST_F(SoundManagerTest, RacingSoundsWithoutClipsPlayNothing) {
    RacingSoundManager::PlayWin();
    RacingSoundManager::PlayIngameBGM();
    EXPECT_FALSE(Manager().Effect().IsPlaying());
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "no sound clips"), 2);
}

using AnimationEventTest = EngineTest;

TEST_F(AnimationEventTest, KeepsTheFirstOfTwoNamesAndLogsUnknownOnes) {
    LogCapture log;
    GameObject& object = GameObject::Create("Pickup");
    // Inactive while the list is filled: the duplicate check runs when the object is activated and
    // needs the names in place.
    object.SetActive(false);
    AnimationEvent& events = object.AddComponent<AnimationEvent>();
    events.Events.resize(2);
    events.Events[0].EventName = events.Events[1].EventName = "OnCompleteHide";
    std::string heard;
    events.Events[0].OnCall.AddListener([&] { heard += "first"; });
    events.Events[1].OnCall.AddListener([&] { heard += "second"; });
    object.SetActive(true);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Contain 2 AnimationEvent with name \"OnCompleteHide\" in \"Pickup\"!!!"));

    // Points to the stored event, not a copy, so a listener added from code runs after the one
    // already there. The second entry of the same name is never called.
    Engine::Event<>* hide = events.GetEvent("OnCompleteHide");
    ASSERT_NE(hide, nullptr);
    hide->AddListener([&] { heard += "+code"; });
    events.CallEvent("OnCompleteHide");
    EXPECT_EQ(heard, "first+code");

    EXPECT_EQ(events.GetEvent("Nope"), nullptr);
    events.CallEvent("Nope");
    // GetEvent and CallEvent each log the missing name, which makes two.
    EXPECT_EQ(log.Count(LogLevel::Error, "Don't have AnimationEvent with name <color=green>Nope</color> in <color=green>Pickup</color> !"),
              2);
}

}  // namespace

// Stands outside the unnamed namespace but can use its fixture alias, because such names stay
// visible in the rest of the file.
TEST_F(AnimationEventTest, HearsTheEventsAnAnimatorRaisesAtAStatesEnd) {
    GameObject& object = GameObject::Create("Dialog");
    object.SetActive(false);
    Engine::Animator& animator = object.AddComponent<Engine::Animator>();
    animator.AddState({"Show", 0.25f, {"Start"}});
    AnimationEvent& events = object.AddComponent<AnimationEvent>();
    events.Events.resize(1);
    events.Events[0].EventName = "Start";
    int started = 0;
    events.Events[0].OnCall.AddListener([&] { ++started; });
    object.SetActive(true);
    // One step of 0.125 s is half of the 0.25 s state, so nothing is raised yet. Three more reach
    // 0.5 s, well past the end, and the event must still have fired only once.
    Loop::Advance(1, 0.125);
    EXPECT_EQ(started, 0);
    Loop::Advance(3, 0.125);
    EXPECT_EQ(started, 1);
}
