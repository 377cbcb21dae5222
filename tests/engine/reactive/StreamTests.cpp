/*
 * Checks streams driven by the frame loop: watched values, frame phases, timers, throttling and
 * the ways a subscription ends. Tests subscribe, move the loop on by frames or seconds, and
 * compare what arrived. An ending takes one of two forms: completion, which calls the second
 * callback, or a silent stop through disposal or a loop reset. The fixture supplies one object
 * with a Probe for tests that need an owner.
 */
#include <string>
#include <vector>

#include "engine/reactive/Reactive.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

// lateRan is true only between this component's LateUpdate and its next Update, so a stream that
// reads true ran after LateUpdate in that frame.
struct Probe : Component {
    int value = 0;
    bool lateRan = false;
    void Update() override { lateRan = false; }
    void LateUpdate() override { lateRan = true; }
};

class StreamTest : public EngineTest {
protected:
    GameObject& object = GameObject::Create("Owner");
    Probe& probe = object.AddComponent<Probe>();
};

}  // namespace

TEST_F(StreamTest, ValueChangedEmitsTheInitialValueFirstThenOnlyChanges) {
    int source = 5;
    std::vector<int> seen;
    Streams::ObserveEveryValueChanged([&] { return source; }).Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{5});  // at once, before any frame
    Frames(2);
    source = 7;
    Frames(1);
    // A second frame with the value still at 7 must emit nothing. The later return to 5 is
    // emitted, because a value is compared with the last one and not with all seen before.
    Frames(1);
    source = 5;
    Frames(1);
    EXPECT_EQ(seen, (std::vector<int>{5, 7, 5}));
}

TEST_F(StreamTest, ValueChangedOfATargetEndsWhenTheTargetIsDestroyed) {
    std::vector<int> seen;
    bool completed = false;
    int reads = 0;
    Streams::ObserveEveryValueChanged(probe, [&](Probe& p) {
        ++reads;
        return p.value;
    }).Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
    probe.value = 3;
    Frames(1);
    DestroyNow(object);
    // An unchanged count after two more frames proves that the selector is no longer called with
    // the destroyed Probe.
    const int readsAtDestroy = reads;
    Frames(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 3}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(reads, readsAtDestroy);
}

TEST_F(StreamTest, TakeUntilDestroyEndsTheStreamWhenItsObjectIsDestroyed) {
    int ticks = 0;
    bool completed = false;
    Streams::EveryUpdate().TakeUntilDestroy(probe).Subscribe([&] { ++ticks; }, [&] { completed = true; });
    Frames(3);
    EXPECT_EQ(ticks, 3);
    // The object lives until the end of the next frame, so that frame still ticks: 3 + 1 = 4.
    Destroy(object);  // at the end of this frame
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
    Frames(3);
    EXPECT_EQ(ticks, 4);
}

TEST_F(StreamTest, TakeUntilDestroyOfAnObjectThatNeverWasActiveEndsWhenItIsFreed) {
    GameObject& hidden = GameObject::Create("Hidden");
    // Deactivated before any frame has run, so the completion has to come from the object being
    // freed and not from a change of its active state.
    hidden.SetActive(false);
    bool completed = false;
    Streams::EveryUpdate().TakeUntilDestroy(hidden).Subscribe([] {}, [&] { completed = true; });
    Frames(1);
    DestroyNow(hidden);
    Frames(1);
    EXPECT_TRUE(completed);
}

TEST_F(StreamTest, TakeUntilDisableEndsOnDeactivationAndAtOnceOnAnInactiveObject) {
    bool first = false, second = false;
    Streams::EveryUpdate().TakeUntilDisable(object).Subscribe([] {}, [&] { first = true; });
    Frames(1);
    // Completion arrives inside this call, without waiting for a frame.
    object.SetActive(false);
    EXPECT_TRUE(first);
    // The object is already inactive, so the stream completes during Subscribe. This time it is
    // tied through the component instead of the object.
    Streams::EveryUpdate().TakeUntilDisable(probe).Subscribe([] {}, [&] { second = true; });
    EXPECT_TRUE(second);
}

TEST_F(StreamTest, AddToDisposesWithTheObject) {
    int ticks = 0;
    // Disposing with the owner stops the ticks at 2, even though EveryUpdate itself would go on.
    Streams::EveryUpdate().Subscribe([&] { ++ticks; }).AddTo(probe);
    Frames(2);
    DestroyNow(object);
    Frames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(StreamTest, UpdateFixedAndLateStreamsRunInTheirPhases) {
    int updates = 0, fixed = 0, ends = 0;
    std::vector<bool> lateAfterLateUpdate;
    // The stream numbers its frames from 0, so the count before the increment is the expected
    // number.
    Streams::EveryUpdate().Subscribe([&](std::int64_t n) { EXPECT_EQ(n, updates++); });
    Streams::EveryFixedUpdate().Subscribe([&] { ++fixed; });
    Streams::EveryLateUpdate().Subscribe([&] { lateAfterLateUpdate.push_back(probe.lateRan); });
    Streams::EveryEndOfFrame().Subscribe([&] { ++ends; });
    // Each frame of 0.04 s holds two fixed steps, so five frames give 10 fixed ticks beside 5
    // updates.
    Loop::Advance(5, 0.04);  // two fixed steps of 0.02 s per frame
    EXPECT_EQ(updates, 5);   // subscribed before the first frame
    EXPECT_EQ(fixed, 10);
    EXPECT_EQ(lateAfterLateUpdate, std::vector<bool>(5, true));
    EXPECT_EQ(ends, 5);
}

TEST_F(StreamTest, TimersCountGameTimeOrRealTime) {
    int scaled = 0, real = 0;
    bool scaledDone = false;
    Streams::Timer(0.5f).Subscribe([&] { ++scaled; }, [&] { scaledDone = true; });
    Streams::Timer(0.5f, true).Subscribe([&] { ++real; });
    // Set after both timers were started, so the game-time timer has to follow the scale as it
    // runs. Three frames of 0.25 s give 0.75 s of real time, enough for the real timer, and no
    // game time at all.
    Time::SetTimeScale(0.0f);
    Loop::Advance(3, 0.25);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    Time::SetTimeScale(1.0f);
    // Two frames add exactly 0.5 s of game time. 0.25 has an exact binary form, so no rounding can
    // leave the sum short.
    Loop::Advance(2, 0.25);
    EXPECT_EQ(scaled, 1);
    EXPECT_TRUE(scaledDone);
}

TEST_F(StreamTest, ATimerNeverFiresWithinTheSubscribingCall) {
    int fired = 0;
    // Even a delay of zero waits for the next frame, so the subscriber can finish its own setup
    // first.
    Streams::Timer(0.0f).Subscribe([&] { ++fired; });
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(StreamTest, IntervalsKeepTheirPeriodWithoutDrift) {
    std::vector<std::int64_t> seen;
    Streams::Interval(0.1f).Subscribe([&](std::int64_t n) { seen.push_back(n); });
    // A timer that restarted its period at the frame where it fired would wait 0.12 s each time
    // and reach only about 8 ticks. Keeping to multiples of 0.1 s gives 9 or 10, depending on how
    // the last one falls against the end.
    Loop::AdvanceSeconds(1.0, 0.03);  // frames do not divide the period
    ASSERT_GE(seen.size(), 9u);
    EXPECT_LE(seen.size(), 10u);
    EXPECT_EQ(seen.front(), 0);
    // Together with the first number being 0, this ties the last number to the count, so ticks
    // cannot be skipped without showing.
    EXPECT_EQ(seen.back(), static_cast<std::int64_t>(seen.size()) - 1);
}

TEST_F(StreamTest, ThrottleLetsTheLastOfABurstThroughAndThrottleFirstTheFirst) {
    Subject<int> s;
    std::vector<int> last, first;
    s.AsObservable().Throttle(0.5f).Subscribe([&](int v) { last.push_back(v); });
    s.AsObservable().ThrottleFirst(0.5f).Subscribe([&](int v) { first.push_back(v); });
    s.OnNext(1);
    Loop::Advance(1, 0.1);
    // 2 and 3 each come 0.1 s after the value before, inside the 0.5 s wait, so Throttle holds
    // back until 3 has been followed by quiet. ThrottleFirst lets 1 through and drops both. After
    // a pause of 1 s, 4 passes through each of them.
    s.OnNext(2);
    Loop::Advance(1, 0.1);
    s.OnNext(3);
    Loop::Advance(10, 0.1);
    s.OnNext(4);
    Loop::Advance(10, 0.1);
    EXPECT_EQ(last, (std::vector<int>{3, 4}));
    EXPECT_EQ(first, (std::vector<int>{1, 4}));
}

TEST_F(StreamTest, AnEngineResetEndsFrameStreamsSilently) {
    int ticks = 0, late = 0;
    bool completed = false;
    Streams::EveryUpdate().Subscribe([&] { ++ticks; }, [&] { completed = true; });
    Streams::EveryLateUpdate().Subscribe([&] { ++late; });
    Frames(2);
    // Drops the subscriptions without calling the completion callback, so cleanup that relies on
    // completion does not run here.
    Loop::Reset();
    Frames(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(late, 2);
    EXPECT_FALSE(completed);
    Streams::EveryLateUpdate().Subscribe([&] { ++late; });  // the late hook comes back
    Frames(1);
    // One tick from the new subscription on top of the earlier 2. If the old one had survived the
    // reset, the count would be 4.
    EXPECT_EQ(late, 3);
}

TEST_F(StreamTest, TriggerAndCollisionStreamsCarryTheOtherColliderAndEndWithTheObject) {
    GameObject& other = GameObject::Create("Other");
    // The streams carry any Component, so a Probe can play the collider and no physics is needed.
    Probe& otherCollider = other.AddComponent<Probe>();
    std::vector<std::string> seen;
    bool ended = false;
    TriggerStreams& triggers = TriggerStreams::Of(object);
    triggers.OnTriggerEnterAsObservable().Subscribe([&](Ref<Component> c) { seen.push_back("enter " + c->Name()); }, [&] { ended = true; });
    triggers.OnTriggerExitAsObservable().Subscribe([&](Ref<Component> c) { seen.push_back("exit " + c->Name()); });
    CollisionStreams::Of(object).OnCollisionEnterAsObservable().Subscribe(
        [&](const CollisionInfo& c) { seen.push_back("hit " + c.other->Name()); });
    // Of returns the same streams on each call for an object, so the subscribers and the code that
    // raises events meet at one instance.
    EXPECT_EQ(&TriggerStreams::Of(object), &triggers);
    triggers.RaiseTriggerEnter(otherCollider);
    triggers.RaiseTriggerExit(otherCollider);
    CollisionStreams::Of(object).RaiseCollisionEnter({Ref<Component>(otherCollider), {}, {}, {}});
    DestroyNow(object);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Other", "exit Other", "hit Other"}));
    EXPECT_TRUE(ended);
}
