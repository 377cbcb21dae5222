// The timeline player: its transport, signal markers and control clips, in game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/time/Time.h"
#include "engine/timeline/Timeline.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

/// Records what a timeline asks of it, and when (the timeline's playhead).
class Recorder : public Component, public ITimeControl {
public:
    std::vector<std::string> calls;
    void OnControlTimeStart() override { calls.push_back("start"); }
    void SetTime(double seconds) override {
        lastTime = seconds;
        ++setTimes;
    }
    void OnControlTimeStop() override { calls.push_back("stop"); }
    // A value no clip reports, as clip-local time starts at zero.
    double lastTime = -1.0;
    int setTimes = 0;
};

// One object carries the timeline, the recorder and the signal receiver, so the markers and the
// clip can all aim at it. The 3 s run has markers at 1 s and 3 s and a clip that starts at 0.5 s
// and lasts 1 s, thus ending at 1.5 s.
class TimelineTest : public EngineTest {
protected:
    TimelineTest() {
        GameObject& object = GameObject::Create("Director");
        timeline = &object.AddComponent<Timeline>();
        recorder = &object.AddComponent<Recorder>();
        receiver = &object.AddComponent<SignalReceiver>();
        // The recorder is given as the owner of the callback, and a registration is no longer
        // called once its owner is gone.
        receiver->Register("onA", *recorder, [this] { recorder->calls.push_back("A@" + Now()); });
        receiver->Register("onEnd", *recorder, [this] { recorder->calls.push_back("End@" + Now()); });
        timeline->asset.duration = 3.0;
        timeline->asset.signals = {{1.0, Ref<GameObject>(object), "onA"}, {3.0, Ref<GameObject>(object), "onEnd"}};
        timeline->asset.clips = {{0.5, 1.0, Ref<GameObject>(object)}};
    }
    // The playhead in whole tenths of a second. Adding 0.5 before the cut rounds to the nearest
    // one, so a sum of 0.1 s frames just under 1.0 still reads "10".
    std::string Now() const { return std::to_string(static_cast<int>(timeline->Time() * 10 + 0.5)); }
    /// Frames of 0.1 s of real time.
    static void Seconds(double s) {
        // Rounds the frame count as well: 2.5 s gives 25 frames, even if the product comes out
        // slightly low.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) Loop::Frame(0.1);
    }
    Timeline* timeline = nullptr;
    Recorder* recorder = nullptr;
    SignalReceiver* receiver = nullptr;
};

}  // namespace

TEST_F(TimelineTest, PlaysItsMarkersAndClipInOrderThenStopsAndRewinds) {
    EXPECT_DOUBLE_EQ(timeline->Duration(), 3.0);
    timeline->Play();
    EXPECT_TRUE(timeline->IsPlaying());
    Seconds(1.0);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"start", "A@10"}));
    // The playhead is at 1.0 s and the clip began at 0.5 s.
    EXPECT_NEAR(recorder->lastTime, 0.5, 1e-6);  // clip-local seconds
    Seconds(2.5);
    // The end signal still reads 30, so it fires before the playhead goes back to zero. The clip
    // was closed earlier, at 1.5 s.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"start", "A@10", "stop", "End@30"}));
    EXPECT_DOUBLE_EQ(recorder->lastTime, 1.0);  // closed at its full length
    EXPECT_EQ(timeline->State(), Timeline::PlayState::Stopped);
    EXPECT_DOUBLE_EQ(timeline->Time(), 0.0);
}

TEST_F(TimelineTest, FollowsGameTimeAndHoldsWhilePaused) {
    timeline->Play();
    Time::SetTimeScale(0.0f);
    Seconds(5.0);
    EXPECT_DOUBLE_EQ(timeline->Time(), 0.0);
    Time::SetTimeScale(2.0f);
    // Five frames of 0.1 s at double speed move the playhead by 1.0 s.
    Seconds(0.5);
    EXPECT_NEAR(timeline->Time(), 1.0, 1e-5);
    timeline->Pause();
    Seconds(1.0);
    EXPECT_NEAR(timeline->Time(), 1.0, 1e-5);
    EXPECT_EQ(timeline->State(), Timeline::PlayState::Paused);
    timeline->Play();  // a paused play resumes rather than restarting
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_NEAR(timeline->Time(), 1.0, 1e-5);
    Time::SetTimeScale(1.0f);
}

TEST_F(TimelineTest, StopInsideAClipClosesItAndASecondStopDoesNothing) {
    timeline->Play();
    // Leaves the playhead inside the clip, which runs from 0.5 s to 1.5 s, so Stop has something
    // to close.
    Seconds(0.8);
    timeline->Stop();
    timeline->Stop();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"start", "stop"}));
    Seconds(3.0);
    EXPECT_EQ(recorder->calls.size(), 2u);  // stopped: nothing more fires
}

TEST_F(TimelineTest, SetTimeJumpsWithoutFiringMarkersAndEntersOrLeavesClips) {
    timeline->Play();
    timeline->SetTime(0.7);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"start"}));
    // The clip hears its local time from the jump itself, 0.7 less 0.5, without a frame in
    // between.
    EXPECT_NEAR(recorder->lastTime, 0.2, 1e-9);
    timeline->SetTime(2.0);  // past the marker at 1 and the clip's end
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"start", "stop"}));
    // A time past the end is held at the duration.
    timeline->SetTime(99.0);
    EXPECT_DOUBLE_EQ(timeline->Time(), 3.0);
}

TEST_F(TimelineTest, AnEndSignalThatReplaysStartsAFreshRun) {
    int runs = 0;
    receiver->Register("onEnd", *recorder, [&] {
        // Play is called while the end signal is still being delivered. The stop and rewind that
        // belong to the finished run must not undo the new one.
        if (++runs < 3) timeline->Play();
    });
    timeline->Play();
    // Three runs of 3 s take about 9 s, so the last has time to stop.
    Seconds(10.0);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(timeline->State(), Timeline::PlayState::Stopped);
    // Each run fired its marker at 1 s once.
    EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "A@10"), 3);
}

TEST_F(TimelineTest, AMarkerAtZeroFiresOnPlayAndAGoneOwnerIsNotCalled) {
    // Owns only the callback. The receiver and the timeline sit on another object and stay alive
    // when this one is destroyed.
    GameObject& other = GameObject::Create("Other");
    auto& gone = other.AddComponent<Recorder>();
    int calls = 0;
    receiver->Register("onZero", gone, [&] { ++calls; });
    timeline->asset.signals.push_back({0.0, Ref<GameObject>(timeline->GetGameObject()), "onZero"});
    timeline->Play();
    // Play fires the marker at zero itself; no frame has run yet.
    EXPECT_EQ(calls, 1);
    Destroy(other);
    Loop::Frame(0.01);
    // Stopping rewinds to zero, so that the next Play meets the marker at zero again.
    timeline->Stop();
    timeline->Play();
    EXPECT_EQ(calls, 1);
    // The name is still the one registered, but with its owner gone there is nothing to call.
    EXPECT_FALSE(receiver->Call("onZero"));
}

TEST_F(TimelineTest, DurationDefaultsToTheLastMarkerOrClip) {
    // A duration of zero means that the length is worked out from the content. It is 3.0 s with
    // the last marker, and the clip's end at 1.5 s once that marker is removed.
    timeline->asset.duration = 0.0;
    EXPECT_DOUBLE_EQ(timeline->Duration(), 3.0);
    timeline->asset.signals.pop_back();
    EXPECT_DOUBLE_EQ(timeline->Duration(), 1.5);
}
