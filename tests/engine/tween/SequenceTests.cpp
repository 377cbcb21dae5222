/*
 * Builds sequences out of small linear tweens, steps them in quarter-second frames and checks
 * where each child lies on the shared timeline. The children write to the fixture's floats and add
 * their names to its log on completion, so the log gives the order of events. Loops, killing,
 * completing, nesting and refused placements are checked through the same two traces.
 */
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

class SequenceTest : public EngineTest {
protected:
    float a = 0.0f, b = 0.0f;
    std::vector<std::string> log;
    // Reads and writes v through a reference and takes its start value only when the tween begins,
    // so tweens on the same float can follow each other. The name is captured by value, as the
    // callback runs long after this call.
    Tween Track(float& v, float end, float duration, std::string name) {
        return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { log.push_back(name); });
    }
    // A quarter is exact in binary, so frame times add up without drift and land exactly on the
    // boundaries.
    static void Quarters(int n) { Loop::Advance(n, 0.25); }
};

}  // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksPlayOnOneTimeline) {
    Sequence s = Tweens::NewSequence();
    // Resulting layout: a from 0 to 1 s, b beside it from 0 to 0.5 s, the interval until 1.5 s,
    // the callback there, and the way back until 2.5 s. The inserted callback sits at 0.25 s
    // without adding length.
    s.Append(Track(a, 1.0f, 1.0f, "a"))
        .Join(Track(b, 2.0f, 0.5f, "b"))
        .AppendInterval(0.5f)
        .AppendCallback([this] { log.push_back("call"); })
        .Append(Track(a, 0.0f, 1.0f, "a back"))
        .InsertCallback(0.25f, [this] { log.push_back("early"); });
    s.OnComplete([this] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    Quarters(4);  // 1.5 s: the interval is over
    EXPECT_EQ(log, (std::vector<std::string>{"early", "b", "a", "call"}));
    Quarters(2);
    EXPECT_FLOAT_EQ(a, 0.5f);  // the second tween starts from where the first ended
    Quarters(2);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
    Sequence s = Tweens::NewSequence();
    // Each prepend pushes back what is already there: the interval ends at 0.25 s, b runs until
    // 0.75 s and a until 1.25 s.
    s.Append(Track(a, 1.0f, 0.5f, "a")).Prepend(Track(b, 1.0f, 0.5f, "b")).PrependInterval(0.25f);
    Quarters(2);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    Quarters(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, RestartLoopsReplayTheChildrenAndTheirCallbacks) {
    int calls = 0, completes = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Track(a, 1.0f, 0.5f, "a")).AppendCallback([&] { ++calls; });
    s.SetLoops(3).OnComplete([&] { ++completes; });
    Quarters(3);  // the second run, a quarter in
    // At 0.75 s the second run of 0.5 s is half over, having started again from 0 and not from 1.
    EXPECT_FLOAT_EQ(a, 0.5f);
    Quarters(10);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    Sequence s = Tweens::NewSequence();
    s.Append(Track(a, 1.0f, 0.5f, "a")).Append(Track(b, 1.0f, 0.5f, "b"));
    s.SetLoops(2, LoopType::Yoyo);
    Quarters(5);  // a quarter into the way back
    // At 1.25 s the 1 s timeline is read at 0.75 s, where b is halfway and a, which comes earlier,
    // is still at its end.
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    Quarters(3);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweensWithoutTheirCallbacks) {
    Tween child = Track(a, 1.0f, 1.0f, "a");
    Sequence s = Tweens::NewSequence();
    s.Append(child);
    Quarters(1);
    EXPECT_TRUE(child.IsActive());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    Quarters(8);
    EXPECT_TRUE(log.empty());
    // Keeps the value of the one frame before the kill; nothing is moved to its end or put back.
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTest, CompletingASequenceCompletesEveryChild) {
    Sequence s = Tweens::NewSequence();
    s.Append(Track(a, 1.0f, 1.0f, "a")).Append(Track(b, 3.0f, 1.0f, "b"));
    // No frame has run, so completing has to start and finish the children itself, in timeline
    // order.
    s.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(b, 3.0f);
}

TEST_F(SequenceTest, PlacementRulesAreEnforcedWithWarnings) {
    LogCapture capture;
    Tween running = Track(a, 1.0f, 1.0f, "a");
    Quarters(1);
    Sequence s = Tweens::NewSequence();
    s.Append(running);  // already started
    Tween endless = Track(b, 1.0f, 0.5f, "b").SetLoops(-1);
    s.Append(endless);
    // The running tween was refused and adds nothing. The endless one is cut to a single run of
    // 0.5 s, because a sequence needs a finite length.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    endless.Kill();  // controls belong to the sequence
    EXPECT_TRUE(endless.IsActive());
    Quarters(1);
    s.Append(Track(a, 0.0f, 1.0f, "late"));  // the sequence has started: it plays on its own
    // One warning each for the running child, the endless child, the kill of a nested tween and
    // the late append.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
    Quarters(5);
    // b ends at 0.75 s, the refused a at 1.0 s on its own, and "late", started at 0.5 s, at 1.5 s.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "late"}));
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(Track(a, 1.0f, 0.5f, "a")).Append(Track(a, 2.0f, 0.5f, "a2"));
    Sequence outer = Tweens::NewSequence();
    // Join places b beside the inner sequence, so both run from 0.5 s to 1.5 s. At 1.0 s the inner
    // one has finished its first tween and b is halfway.
    outer.AppendInterval(0.5f).Append(inner).Join(Track(b, 1.0f, 1.0f, "b"));
    Quarters(4);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedIsSkipped) {
    GameObject& o = GameObject::Create("Card");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(o, {1, 0, 0}, 1.0f)).Join(Track(a, 1.0f, 1.0f, "a"));
    Quarters(1);
    DestroyNow(o);
    Quarters(4);
    // The child without a target drops out, while its neighbour still completes and the sequence
    // still ends.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(s.IsActive());
}
