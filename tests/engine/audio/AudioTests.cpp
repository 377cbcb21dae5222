/*
 * Tests audio sources, clips and mixers by advancing the engine loop in steps of a quarter second
 * and reading the playback state back. The fixture offers a stopped source and two clips, one
 * lasting four steps and one lasting a single step, so expected positions can be worked out by
 * counting steps. Playback tests cover starting, pausing, stopping, delays and one-shots; the
 * others cover limits on settings, the mixer's group tree and decibel parameters, the fade over
 * distance, and what a copied source keeps.
 */
#include <cmath>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

// The member initialisers run after the EngineTest constructor has reset the engine, so the source
// and clips belong to the fresh one.
class AudioTest : public EngineTest {
protected:
    AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> music = AudioClip::Create("Theme", 1.0f);
    std::shared_ptr<AudioClip> click = AudioClip::Create("Click", 0.25f, 1, 22050);
    // A quarter is exact in binary floating point, so adding up steps brings no rounding error
    // into the expected times.
    static void Quarters(int n) { Loop::Advance(n, 0.25); }
};

TEST_F(AudioTest, AClipKnowsItsShape) {
    EXPECT_EQ(click->Name(), "Click");
    EXPECT_FLOAT_EQ(click->Length(), 0.25f);
    EXPECT_EQ(click->Channels(), 1);
    // 0.25 s at 22050 samples per second is 5512.5, which becomes 5513 whole samples.
    EXPECT_EQ(click->Samples(), 5513);
    // A negative length is raised to 0.
    EXPECT_EQ(AudioClip::Create("Bad", -3.0f)->Length(), 0.0f);
}

// Reaching the end stops a plain clip and returns its time to 0. A looping clip keeps the
// remainder: five quarters make 1.25 s, which in a 1 s clip is 0.25.
TEST_F(AudioTest, ANonLoopingClipStopsAtItsEndAndALoopingOneWraps) {
    source.SetClip(music);
    source.Play();
    Quarters(2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    Quarters(2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.SetLoop(true);
    source.Play();
    Quarters(5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
}

TEST_F(AudioTest, PlaybackCountsRealTimeAndThePitch) {
    source.SetClip(music);
    source.SetPitch(2.0f);
    source.Play();
    // A time scale of 0 doesn't hold audio back: one quarter at pitch 2 still moves the clip by
    // 0.5 s.
    Time::SetTimeScale(0.0f);
    Quarters(1);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    // With a negative pitch, Play starts at the clip's end instead of its beginning, so one
    // quarter later the time is 1 - 0.25 = 0.75.
    source.SetPitch(-1.0f);
    source.Play();  // backwards from the end
    Quarters(1);
    EXPECT_FLOAT_EQ(source.Time(), 0.75f);
}

TEST_F(AudioTest, PauseHoldsAndUnPauseGoesOn) {
    source.SetClip(music);
    source.Play();
    Quarters(1);
    source.Pause();
    // A whole clip length passes while paused, so a source that kept counting would show up as a
    // wrong time.
    Quarters(4);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    source.UnPause();
    Quarters(1);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
}

// One-shots count towards IsPlaying although no clip is set on the source, and they run side by
// side. Stop ends the long and the short one together.
TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemAll) {
    source.PlayOneShot(click);
    source.PlayOneShot(click, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    Quarters(1);
    EXPECT_FALSE(source.IsPlaying());  // both lasted 0.25 s
    source.PlayOneShot(music);
    source.PlayOneShot(click);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    LogCapture capture;
    // A null clip is refused with a warning.
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "no clip"));
}

// Whatever state the source was in, Stop must clear the playing and paused flags, the time, a
// pending delay and any one-shots. A later Play must then start from the beginning.
TEST_F(AudioTest, StopFromAnyStateLeavesAStoppedSourceThatStaysStopped) {
    const struct {
        const char* state;
        std::function<void(AudioSource&)> reach;
    } cases[] = {
        {"never played", [](AudioSource&) {}},
        {"playing", [](AudioSource& s) { s.Play(); }},
        {"paused", [](AudioSource& s) { s.Play(); s.Pause(); }},
        {"paused before playing", [](AudioSource& s) { s.Pause(); }},
        {"waiting to start", [](AudioSource& s) { s.PlayDelayed(0.5f); }},
        {"sounding a one-shot", [this](AudioSource& s) { s.PlayOneShot(click); }},
        {"stopped, then moved on in the clip", [](AudioSource& s) { s.SetTime(0.5f); }},
        {"stopped at minus zero", [](AudioSource& s) { s.SetTime(-0.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The cases share one source, so it is first brought back to a stopped state with its clip
        // set.
        source.SetClip(music);
        source.Stop();
        c.reach(source);
        // The second Stop finds the source stopped already; both leave the same state.
        for (int stops = 0; stops < 2; ++stops) {
            source.Stop();
            EXPECT_FALSE(source.IsPlaying());
            EXPECT_FALSE(source.IsPaused());
            // Minus zero compares equal to 0, so the equality check below can't tell them apart;
            // the sign has to be tested separately.
            EXPECT_EQ(std::signbit(source.Time()), false);
            EXPECT_EQ(source.Time(), 0.0f);
            // Three quarters outlast both the 0.5 s delay and the 0.25 s one-shot from the table,
            // so either would have shown itself by now.
            Quarters(3);  // no delayed start or one-shot comes back
            EXPECT_FALSE(source.IsPlaying());
            EXPECT_EQ(source.Time(), 0.0f);
        }
        source.Play();
        Quarters(1);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    }
}

TEST_F(AudioTest, PlayWithoutAClipPlaysNothingAndDisablingStops) {
    // Without a clip, Play has no effect and the source doesn't count as playing.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(music);
    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // Set while the object is inactive, so that the activation that follows is what starts
    // playback.
    source.SetPlayOnAwake(true);
    source.GetGameObject().SetActive(true);  // plays on enable
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, DelayedPlayStartsLater) {
    source.SetClip(music);
    source.PlayDelayed(0.5f);
    // A source waiting for its delay already counts as playing. Two quarters use up the 0.5 s
    // while the time stays at 0, and the third moves it to 0.25.
    EXPECT_TRUE(source.IsPlaying());
    Quarters(2);
    EXPECT_EQ(source.Time(), 0.0f);
    Quarters(1);
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
}

// After idling for some frames, a source must be picked up again by the loop whichever call starts
// it. Each case gets a source of its own, so none is woken by an earlier case.
TEST_F(AudioTest, ASourceSilentForFramesWakesForEachWayOfStarting) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> start;
        int quarters;
        bool playingAfter;
        float timeAfter;
    };
    // The delayed case needs two quarters, one to wait and one to play. The one-shot case is over
    // after one and leaves the time at 0, since a one-shot doesn't move the position in the
    // source's own clip.
    const Case cases[] = {
        {"Play", [&](AudioSource& s) { s.Play(); }, 1, true, 0.25f},
        {"PlayDelayed", [&](AudioSource& s) { s.PlayDelayed(0.25f); }, 2, true, 0.25f},
        {"PlayOneShot", [&](AudioSource& s) { s.PlayOneShot(click); }, 1, false, 0.0f},
        {"UnPause",
         [&](AudioSource& s) {
             s.Play();
             s.Pause();
             // Idles while paused as well, so UnPause has to wake a source that has been silent
             // for some frames.
             Quarters(2);
             s.UnPause();
         },
         1, true, 0.25f},
    };
    for (const Case& c : cases) {
        AudioSource& s = GameObject::Create(c.name).AddComponent<AudioSource>();
        s.SetClip(music);
        Quarters(3);  // nothing plays: the loop leaves it alone
        c.start(s);
        Quarters(c.quarters);
        EXPECT_EQ(s.IsPlaying(), c.playingAfter) << c.name;
        EXPECT_FLOAT_EQ(s.Time(), c.timeAfter) << c.name;
    }
}

// Values out of range are moved to the nearest limit: volume 1.5 to 1, pitch -9 to -3, blend 2 to
// 1. The maximum distance can't lie below the minimum, so raising the minimum to 20 takes the
// maximum of 10 with it.
TEST_F(AudioTest, SettingsStayInTheirRanges) {
    source.SetVolume(1.5f);
    source.SetPitch(-9.0f);
    source.SetSpatialBlend(2.0f);
    source.SetMaxDistance(10.0f);
    source.SetMinDistance(20.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Pitch(), -3.0f);
    EXPECT_EQ(source.SpatialBlend(), 1.0f);
    EXPECT_EQ(source.MaxDistance(), 20.0f);
    // NaN fails every ordered comparison, so a plain clamp could let it through; the volume must
    // stay at 1.
    source.SetVolume(std::nanf(""));
    EXPECT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioTest, GroupsAreFoundByPathInTreeOrder) {
    auto mixer = AudioMixer::Create("Main");
    auto bgm = mixer->AddGroup("BGM");
    auto effect = mixer->AddGroup("Effect");
    auto voices = mixer->AddGroup("Voices", bgm);
    EXPECT_EQ(voices->Path(), "Master/BGM/Voices");
    // A match brings its whole subtree, parents before children: Master, BGM, Voices, Effect.
    // Voices comes third although it was added last.
    const auto all = mixer->FindMatchingGroups("Master");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], voices);  // below BGM, before Effect
    const auto found = mixer->FindMatchingGroups("BGM");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], bgm);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Effect").front(), effect);
    // Names must match in full; the beginning of a name finds nothing.
    EXPECT_TRUE(mixer->FindMatchingGroups("Eff").empty());
    EXPECT_EQ(&effect->Mixer(), mixer.get());
}

TEST_F(AudioTest, ExposedParametersHoldDecibelsAndDriveGroupVolumes) {
    auto mixer = AudioMixer::Create("Main");
    auto effect = mixer->AddGroup("Effect");
    mixer->ExposeParameter("EffectVolume", 0.0f, effect);
    mixer->ExposeParameter("VolumeInGame", 0.0f);
    // -6.0206 dB is a gain of 10^(-6.0206 / 20), about 0.5. The audible volume multiplies the
    // source, group and listener volumes: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_TRUE(mixer->SetFloat("EffectVolume", -6.0206f));
    float db = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("EffectVolume", db));
    EXPECT_FLOAT_EQ(db, -6.0206f);
    source.SetOutputAudioMixerGroup(effect);
    source.SetVolume(0.8f);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(source.AudibleVolume(), 0.8f * 0.5f * 0.5f, 1e-4f);
    AudioListener::SetVolume(1.0f);
    // Clearing brings the parameter back to the 0 dB it was exposed with, a gain of 1.
    EXPECT_TRUE(mixer->ClearFloat("EffectVolume"));
    EXPECT_NEAR(effect->Gain(), 1.0f, 1e-6f);
    source.SetMute(true);
    EXPECT_EQ(source.AudibleVolume(), 0.0f);
    LogCapture capture;
    // Unknown names make all three calls return false, and a warning names the parameter.
    EXPECT_FALSE(mixer->SetFloat("Missing", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("Missing", db));
    EXPECT_FALSE(mixer->ClearFloat("Missing"));
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "Missing"));
}

TEST_F(AudioTest, ACopiedSourceKeepsItsSettingsButNotItsPlayback) {
    source.SetClip(music);
    source.SetLoop(true);
    // Turned off so that the copy can't start by itself when enabled, which would hide whether
    // playback had been copied.
    source.SetPlayOnAwake(false);
    source.Play();
    AudioSource& copy = Instantiate(source);
    EXPECT_EQ(copy.Clip(), music);
    EXPECT_TRUE(copy.Loop());
    EXPECT_FALSE(copy.IsPlaying());
}

// The fade depends on the mode. The initial one gives minimum / distance, so 1 / 10 = 0.1, and
// holds at 1 / 50 beyond the maximum. Linear falls from the minimum to the maximum distance: (50 -
// 25.5) / (50 - 1) = 0.5, then 0 beyond.
TEST_F(AudioTest, RolloffFollowsItsModeAndTheBlendAndACopyKeepsIt) {
    source.SetMinDistance(1.0f);
    source.SetMaxDistance(50.0f);
    EXPECT_EQ(source.RolloffAt(100.0f), 1.0f) << "a flat source does not fade";
    source.SetSpatialBlend(1.0f);
    EXPECT_NEAR(source.RolloffAt(10.0f), 0.1f, 1e-6f);
    EXPECT_NEAR(source.RolloffAt(500.0f), 1.0f / 50.0f, 1e-6f) << "no further fade beyond the maximum";
    source.SetRolloffMode(AudioRolloffMode::Linear);
    EXPECT_NEAR(source.RolloffAt(25.5f), 0.5f, 1e-6f);
    EXPECT_EQ(source.RolloffAt(60.0f), 0.0f);
    // Setting a curve also switches the mode to Custom. At 12.5 of 50 the curve is read at 0.25
    // and gives 0.75; distances past the maximum read its end.
    source.SetCustomRolloff(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(source.RolloffMode(), AudioRolloffMode::Custom);
    EXPECT_NEAR(source.RolloffAt(12.5f), 0.75f, 1e-5f) << "the curve runs over distance / maximum";
    EXPECT_NEAR(source.RolloffAt(1000.0f), 0.0f, 1e-5f);
    // The blend mixes the flat level 1 with the faded one: 0.5 * 1 + 0.5 * 0.75 = 0.875.
    source.SetSpatialBlend(0.5f);
    EXPECT_NEAR(source.RolloffAt(12.5f), 0.875f, 1e-5f);
    // The Doppler level is limited to 5, and NaN leaves the previous value in place.
    source.SetDopplerLevel(9.0f);
    EXPECT_EQ(source.DopplerLevel(), 5.0f);
    source.SetDopplerLevel(std::nanf(""));
    EXPECT_EQ(source.DopplerLevel(), 5.0f);
    AudioSource& copy = Instantiate(source);
    EXPECT_EQ(copy.RolloffMode(), AudioRolloffMode::Custom);
    EXPECT_NEAR(copy.RolloffAt(12.5f), 0.875f, 1e-5f);
    EXPECT_EQ(copy.DopplerLevel(), 5.0f);
}
