/*
 * Runs animation steps singly, in groups and as the show and hide animations of a frame. A group
 * starts its steps together and calls back once, when the last of them has finished; a step moves
 * its target from a start state to an end state. Time comes from the engine's loop, advanced by
 * hand, so the checks sit at moments shortly before and after an expected end. One table-driven
 * test takes the kinds of step through reset, play and jump to the end. The frame tests build on
 * the same helpers and also watch when the object is switched on and off.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ui/TwynFrame.h"
#include "core/ui/TwynSteps.h"
#include "engine/time/Time.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Vexor::Lib::UI;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class TwynTest : public UiTest {
protected:
    // Each call makes its own canvas, so two widgets of one test don't share a parent.
    GameObject& Widget(const std::string& name = "W") { return Place(MakeCanvas().GetGameObject(), name, {0.0f, 0.0f}).GetGameObject(); }

    // Adds the step to the object itself. Calling it again with the same type adds a further step,
    // which lets one object carry several of them with different timings.
    template <typename S>
    static S& Step(GameObject& object, float duration) {
        auto& s = object.AddComponent<S>();
        s.duration = duration;
        return s;
    }
    // Fills the group by hand from the given pointers, so the group plays exactly these steps and
    // doesn't search the object for others.
    static TwynAnimation& Group(GameObject& object, std::vector<TwynTransition*> steps) {
        auto& g = object.AddComponent<TwynAnimation>();
        for (TwynTransition* s : steps) g.transitions.emplace_back(s);
        return g;
    }
    static void Seconds(double s) { Engine::Loop::AdvanceSeconds(s); }
};

}  // namespace

TEST_F(TwynTest, AGroupWithoutStepsCompletesAtOnce) {
    auto& g = Group(Widget(), {});
    int calls = 0;
    // With nothing to wait for, the callback runs inside Play, so a caller must be ready for it
    // before Play returns.
    g.Play([&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
}

// The end is set by delay plus duration: the fast step is done at 0.1, the slow one at 0.1 + 0.3 =
// 0.4. At 0.25 the group is still waiting, at 0.5 it has called back, and the last half second
// shows that no second call follows.
TEST_F(TwynTest, AGroupCompletesOnceWhenItsLongestStepFinishes) {
    GameObject& w = Widget();
    auto& fast = Step<TwynScale>(w, 0.1f);
    auto& slow = Step<TwynScale>(w, 0.3f);
    slow.delay = 0.1f;
    auto& g = Group(w, {&fast, &slow});
    int calls = 0;
    g.Play([&] { ++calls; }, true);
    Seconds(0.25);
    EXPECT_TRUE(fast.IsCompleted());
    EXPECT_EQ(calls, 0);
    Seconds(0.25);
    EXPECT_EQ(calls, 1);
    Seconds(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TwynTest, PlayingAgainKillsTheFirstRunAndOnlyTheSecondCallbackRuns) {
    GameObject& w = Widget();
    auto& g = Group(w, {&Step<TwynScale>(w, 0.2f)});
    int first = 0, second = 0;
    g.Play([&] { ++first; }, true);
    Seconds(0.1);
    // The first run is halfway through its 0.2 seconds. Its callback is dropped and not run early,
    // so a caller waiting for it gets no call at all once someone else plays the group.
    g.Play([&] { ++second; }, true);
    Seconds(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TwynTest, StopWithCompletionJumpsFiniteStepsToTheirEndAndCallsBackOnce) {
    GameObject& w = Widget();
    auto& a = Step<TwynScale>(w, 1.0f);
    a.to = Vector3{2.0f, 2.0f, 2.0f};
    auto& b = Step<TwynFillAmount>(w, 2.0f);
    b.SetTarget(&w.AddComponent<Engine::Image>());
    b.from = 0.0f;
    b.to = 0.5f;
    auto& g = Group(w, {&a, &b});
    int calls = 0;
    g.Play([&] { ++calls; }, true);
    // Two frames are far too short for steps of 1 and 2 seconds, so the end values checked below
    // can only come from the stop. The callback count is 1 for the group, not one for each step.
    Frames(2);
    g.Stop(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_FLOAT_EQ(w.GetComponent<Engine::Image>()->FillAmount(), 0.5f);
}

TEST_F(TwynTest, AGroupWithAnEndlessStepNeverCompletesAndStopPutsItAtItsEnd) {
    GameObject& w = Widget();
    auto& finite = Step<TwynScale>(w, 0.1f);
    auto& endless = Step<TwynAnchorPosition>(w, 0.1f);
    endless.to = Vector2{40.0f, 0.0f};
    // A loop number of -1 makes the step endless, and with it the group, although its other step
    // finishes after 0.1 seconds.
    endless.loopNumber = -1;
    endless.loopType = Engine::LoopType::Yoyo;
    auto& g = Group(w, {&finite, &endless});
    int calls = 0;
    g.Play([&] { ++calls; }, true);
    Seconds(1.0);
    EXPECT_TRUE(finite.IsCompleted());
    EXPECT_EQ(calls, 0);
    // The step goes to its end position wherever it was on its way back and forth. Unlike with
    // finite steps, stopping with completion doesn't run the callback here.
    g.Stop(true);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w.GetComponent<Engine::RectTransform>()->AnchoredPosition(), (Vector2{40.0f, 0.0f}));
}

TEST_F(TwynTest, LoopsRunTheirCountAndTotalDurationCountsThem) {
    GameObject& w = Widget();
    auto& s = Step<TwynScale>(w, 0.5f);
    s.delay = 0.2f;
    s.loopNumber = 3;
    // The delay counts once and the duration for each loop: 0.2 + 3 × 0.5 = 1.7.
    EXPECT_FLOAT_EQ(s.TotalDuration(), 1.7f);
    // The total is now 0.2 + 3 × 0.1 = 0.5, which lies between the checks at 0.4 and 0.6.
    s.duration = 0.1f;
    auto& g = Group(w, {&s});
    int calls = 0;
    g.Play([&] { ++calls; }, true);
    Seconds(0.4);
    EXPECT_EQ(calls, 0);
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
    TwynTransitionComparer longestFirst;
    auto& shorter = Step<TwynScale>(w, 0.1f);
    // The comparer is true when its first argument lasts longer, so sorting with it puts the
    // longest step in front. Here 0.5 in total stands against a step of 0.1.
    EXPECT_TRUE(longestFirst(&s, &shorter));
}

TEST_F(TwynTest, RealTimeStepsRunWhileTheGameIsStopped) {
    GameObject& w = Widget();
    auto& scaled = Step<TwynScale>(w, 0.1f);
    auto& real = Step<TwynScale>(w, 0.1f);
    real.ignoreTimeScale = true;
    // At a scale of 0 game time stands still while the loop goes on delivering real time, so only
    // the step that ignores the scale can finish.
    Engine::Time::SetTimeScale(0.0f);
    int scaledDone = 0, realDone = 0;
    Group(w, {&scaled}).Play([&] { ++scaledDone; }, true);
    Group(w, {&real}).Play([&] { ++realDone; }, true);
    Seconds(0.3);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_EQ(realDone, 1);
}

// The switch comes at 0.01 + 0.05 = 0.06 seconds and the duration of 0.5 plays no part. Two frames
// of 0.02 reach 0.04, too early; two more reach 0.08. The step is played directly, without a group
// and with an empty callback.
TEST_F(TwynTest, ActiveStepSwitchesItsObjectAfterAHundredthOfASecondPlusItsDelay) {
    GameObject& w = Widget();
    GameObject& child = w.CreateChild("Badge");
    auto& s = Step<TwynActive>(w, 0.5f);
    s.SetTarget(&child);
    s.active = true;
    s.delay = 0.05f;
    s.DoTransition({}, true);
    // Playing first puts the child in the opposite state, so it is off at once, without waiting
    // for the delay.
    EXPECT_FALSE(child.ActiveSelf());
    Engine::Loop::Advance(2, 0.02);
    EXPECT_FALSE(child.ActiveSelf());
    Engine::Loop::Advance(2, 0.02);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_TRUE(s.IsCompleted());
}

// With fromCurrent set, a reset must not write the start value, or the target would jump before
// the animation. Without it the same call writes the zero scale.
TEST_F(TwynTest, AStepFromCurrentLeavesTheTargetWhereItIs) {
    GameObject& w = Widget();
    auto& s = Step<TwynScale>(w, 0.2f);
    s.from = Vector3::zero;
    s.fromCurrent = true;
    w.SetLocalScale({3.0f, 3.0f, 3.0f});
    s.ResetState();
    EXPECT_EQ(w.LocalScale(), (Vector3{3.0f, 3.0f, 3.0f}));
    s.fromCurrent = false;
    s.ResetState();
    EXPECT_EQ(w.LocalScale(), Vector3::zero);
}

// Without a graphic no tween is made, so the step doesn't complete and the group waits on. This
// differs from a group with no steps, which calls back at once: code that waits for the callback
// needs each step to have a target.
TEST_F(TwynTest, AStepWithoutATargetNeverCompletesItsGroup) {
    GameObject& w = Widget();
    auto& s = Step<TwynAlpha>(w, 0.1f);  // the object has no graphic
    int calls = 0;
    Group(w, {&s}).Play([&] { ++calls; }, true);
    Seconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.Tween().IsActive());
}

// Every kind of step: its reset writes the start state, its end state is reached when played
// (punches and shakes come back to where they began), and ToEndState writes that end state.
TEST_F(TwynTest, EveryKindOfStepRunsFromItsStartStateToItsEndState) {
    // One row of the table: make adds the step with the components it needs, and read turns the
    // state it changes into text, so that numbers, colours, flags and strings can be compared in
    // the same way.
    struct Case {
        const char* name;
        std::function<TwynTransition&(GameObject&)> make;
        std::function<std::string(GameObject&)> read;
        std::string start;
        std::string end;
    };
    const auto v3 = [](const Vector3& v) { return Engine::Format("{0},{1},{2}", v.x, v.y, v.z); };
    const auto v2 = [](const Vector2& v) { return Engine::Format("{0},{1}", v.x, v.y); };
    const auto euler = [v3](GameObject& o) {
        Vector3 e = o.LocalEulerAngles();
        // Rounds to whole degrees and turns 360 into 0, because an angle a trace below zero is
        // read back as nearly 360.
        const auto norm = [](float a) { return std::round(a) == 360.0f ? 0.0f : std::round(a); };
        return v3({norm(e.x), norm(e.y), norm(e.z)});
    };
    // Two decimals are enough for the punches and shakes, whose way back may leave a tiny
    // remainder.
    const auto rounded = [v3](const Vector3& v) {
        return v3({std::round(v.x * 100) / 100, std::round(v.y * 100) / 100, std::round(v.z * 100) / 100});
    };
    const Case cases[] = {
        {"Active",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynActive>();
             // The target is a child and not the widget itself, and read finds it by its name,
             // also while it is inactive.
             s.SetTarget(&o.CreateChild("C"));
             s.active = true;
             return s;
         },
         [](GameObject& o) { return std::string(o.Find("C")->ActiveSelf() ? "on" : "off"); }, "off", "on"},
        {"Alpha",
         [](GameObject& o) -> TwynTransition& {
             // The image comes first, since the step has nothing to fade without a graphic on its
             // object.
             o.AddComponent<Engine::Image>();
             auto& s = o.AddComponent<TwynAlpha>();
             s.from = 0.25f;
             s.to = 0.75f;
             return s;
         },
         [](GameObject& o) { return Engine::Format("{0}", o.GetComponent<Engine::Image>()->Alpha()); }, "0.25", "0.75"},
        {"AnchorPosition",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynAnchorPosition>();
             s.from = {1, 2};
             s.to = {30, 40};
             return s;
         },
         [v2](GameObject& o) { return v2(o.GetComponent<Engine::RectTransform>()->AnchoredPosition()); }, "1,2", "30,40"},
        {"Color",
         [](GameObject& o) -> TwynTransition& {
             o.AddComponent<Engine::Image>();
             // No colours are set, so the expected texts record the step's defaults: from opaque
             // white to opaque black.
             return o.AddComponent<TwynColor>();
         },
         [](GameObject& o) {
             auto c = o.GetComponent<Engine::Image>()->GetColor();
             return Engine::Format("{0},{1},{2},{3}", c.r, c.g, c.b, c.a);
         },
         "1,1,1,1", "0,0,0,1"},
        {"Fade",
         [](GameObject& o) -> TwynTransition& {
             o.AddComponent<Engine::CanvasGroup>();
             auto& s = o.AddComponent<TwynFade>();
             s.from = 1.0f;
             s.to = 0.0f;
             return s;
         },
         [](GameObject& o) { return Engine::Format("{0}", o.GetComponent<Engine::CanvasGroup>()->Alpha()); }, "1", "0"},
        {"FillAmount",
         [](GameObject& o) -> TwynTransition& {
             o.AddComponent<Engine::Image>();
             auto& s = o.AddComponent<TwynFillAmount>();
             s.from = 0.0f;
             s.to = 0.5f;
             return s;
         },
         [](GameObject& o) { return Engine::Format("{0}", o.GetComponent<Engine::Image>()->FillAmount()); }, "0", "0.5"},
        {"LocalPosition",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynLocalPosition>();
             s.from = {0, 0, 0};
             s.to = {10, 20, 0};
             return s;
         },
         [v3](GameObject& o) { return v3(o.LocalPosition()); }, "0,0,0", "10,20,0"},
        {"LocalRotate",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynLocalRotate>();
             s.from = {0, 0, 10};
             s.to = {0, 0, 90};
             return s;
         },
         euler, "0,0,10", "0,0,90"},
        {"PunchAnchorPosition",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynPunchAnchorPosition>();
             s.from = {5, 5};
             // The punch is the size of the swing and not a target, so the end state equals the
             // start, 5,5.
             s.punch = {20, 0};
             return s;
         },
         [v2](GameObject& o) { return v2(o.GetComponent<Engine::RectTransform>()->AnchoredPosition()); }, "5,5", "5,5"},
        {"PunchRotation",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynPunchRotation>();
             s.from = {0, 0, 30};
             s.punch = {0, 0, 20};
             return s;
         },
         euler, "0,0,30", "0,0,30"},
        {"PunchScale",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynPunchScale>();
             s.from = {1, 1, 1};
             s.punch = {0.3f, 0.3f, 0};
             return s;
         },
         [rounded](GameObject& o) { return rounded(o.LocalScale()); }, "1,1,1", "1,1,1"},
        {"Scale",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynScale>();
             s.from = {0, 0, 0};
             s.to = {2, 2, 2};
             return s;
         },
         [v3](GameObject& o) { return v3(o.LocalScale()); }, "0,0,0", "2,2,2"},
        {"ShakePosition",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynShakePosition>();
             s.from = {3, 0, 0};
             // Strength likewise limits how far the shake strays; the position has to come back to
             // 3,0,0.
             s.strength = {10, 10, 0};
             return s;
         },
         [rounded](GameObject& o) { return rounded(o.LocalPosition()); }, "3,0,0", "3,0,0"},
        {"ShakeRotation",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynShakeRotation>();
             s.from = {0, 0, 45};
             s.strength = {0, 0, 15};
             return s;
         },
         euler, "0,0,45", "0,0,45"},
        {"ShakeScale",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynShakeScale>();
             s.from = {1, 1, 1};
             s.strength = {0.2f, 0.2f, 0};
             return s;
         },
         [rounded](GameObject& o) { return rounded(o.LocalScale()); }, "1,1,1", "1,1,1"},
        {"SizeDelta",
         [](GameObject& o) -> TwynTransition& {
             auto& s = o.AddComponent<TwynSizeDelta>();
             s.from = {10, 10};
             s.to = {200, 50};
             return s;
         },
         [v2](GameObject& o) { return v2(o.GetComponent<Engine::RectTransform>()->SizeDelta()); }, "10,10", "200,50"},
        {"Text",
         [](GameObject& o) -> TwynTransition& {
             o.AddComponent<Engine::Text>();
             auto& s = o.AddComponent<TwynText>();
             s.from = "Go";
             // The tags belong to the string, and the finished text must contain them whole.
             s.to = "<b>Ready</b>";
             return s;
         },
         [](GameObject& o) { return o.GetComponent<Engine::Text>()->GetText(); }, "Go", "<b>Ready</b>"},
    };
    for (const Case& c : cases) {
        // Names the table row in each failure message, as the checks below are the same for all
        // rows.
        SCOPED_TRACE(c.name);
        // Starts each row with a fresh loop, so that nothing left running by the row before can
        // influence it; the screen size is then set again for the new canvas.
        Engine::Loop::Reset();
        Engine::Screen::SetResolution(1000, 500);
        GameObject& w = Widget();
        TwynTransition& step = c.make(w);
        // Set here for all rows alike, so that the 0.4 seconds below are enough for each of them.
        step.duration = 0.2f;
        step.ResetState();
        EXPECT_EQ(c.read(w), c.start);
        int calls = 0;
        Group(w, {&step}).Play([&] { ++calls; }, true);
        Seconds(0.4);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(c.read(w), c.end);
        // Goes back to the start first; otherwise the end state left by the play would satisfy the
        // last check even if ToEndState did nothing.
        step.ResetState();
        step.ToEndState();
        EXPECT_EQ(c.read(w), c.end);
    }
}

TEST_F(TwynTest, GroupsFindTheirStepsAndPlayOrResetByThemselvesWhenAsked) {
    GameObject& w = Widget();
    // The object stays inactive while the step and the group are set up, because the automatic
    // play is triggered by enabling it.
    w.SetActive(false);
    GameObject& child = w.CreateChild("Child");
    child.SetActive(false);
    auto& scale = child.AddComponent<TwynScale>();
    // The step sits on an inactive child but moves the parent, which shows that a step runs
    // without its own object being active.
    scale.SetTarget(&w);
    scale.from = Vector3::zero;
    scale.to = Vector3::one;
    scale.duration = 0.2f;
    auto& group = w.AddComponent<TwynAnimation>();
    group.LoadTransitions();
    ASSERT_EQ(group.Transitions().size(), 1u);  // inactive children included
    group.loadType = TwynLoadType::AutoPlay;
    w.SetActive(true);
    Seconds(0.1);
    const float midway = w.LocalScale().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    w.SetActive(false);  // disabling stops the play where it is
    w.SetActive(true);   // and enabling plays again from the start
    // Read without advancing a frame: enabling has already put the scale back to the start.
    EXPECT_EQ(w.LocalScale(), Vector3::zero);

    GameObject& other = Widget("Other");
    other.SetActive(false);
    auto& reset = other.AddComponent<TwynScale>();
    reset.from = Vector3{0.5f, 0.5f, 0.5f};
    auto& resetting = other.AddComponent<TwynAnimation>();
    resetting.transitions = {Engine::Ref<TwynTransition>(reset)};
    // This type only writes the start state on enabling, so the scale is 0.5 at once and no play
    // is needed.
    resetting.loadType = TwynLoadType::AutoResetState;
    other.SetActive(true);
    EXPECT_EQ(other.LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

namespace {
class TwynFrameTest : public TwynTest {
protected:
    // Makes a screen whose show group fades from 0 to 1 and whose hide group fades from 1 to 0.
    // Both act on the screen's own alpha, so the tests can tell from one number which group wrote
    // last.
    TwynFrameTest() {
        GameObject& w = Widget("Screen");
        frame = &w.AddComponent<TwynFrame>();
        show = &GroupOn(w, "Show", 0.0f, 1.0f);
        hide = &GroupOn(w, "Hide", 1.0f, 0.0f);
        frame->showAnimation = Engine::Ref<TwynAnimation>(show);
        frame->hideAnimation = Engine::Ref<TwynAnimation>(hide);
        w.AddComponent<Engine::CanvasGroup>();
    }
    // Puts the group on a child of its own, while its fade targets the screen. The first call adds
    // the canvas group and the second finds it, so both fades share one target.
    TwynAnimation& GroupOn(GameObject& w, const char* name, float from, float to) {
        GameObject& holder = w.CreateChild(name);
        auto& fade = holder.AddComponent<TwynFade>();
        fade.SetTarget(w.GetComponent<Engine::CanvasGroup>() ? w.GetComponent<Engine::CanvasGroup>()
                                                             : &w.AddComponent<Engine::CanvasGroup>());
        fade.from = from;
        fade.to = to;
        fade.duration = 0.2f;
        return Group(holder, {&fade});
    }
    float Alpha() { return frame->GetComponent<Engine::CanvasGroup>()->Alpha(); }

    TwynFrame* frame = nullptr;
    TwynAnimation* show = nullptr;
    TwynAnimation* hide = nullptr;
};
}  // namespace

TEST_F(TwynFrameTest, AnInstantShowIsActiveAtOnceAndAnInstantHideInactiveAtOnce) {
    frame->GetGameObject().SetActive(false);
    bool shown = false;
    // An instant show runs its callback before returning and activates the object itself, so the
    // caller needn't do so first.
    frame->OnShow([&] { shown = true; }, true);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(frame->GetGameObject().ActiveSelf());
    bool hidden = false;
    frame->OnHide([&] { hidden = true; }, true);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(frame->GetGameObject().ActiveSelf());
}

TEST_F(TwynFrameTest, AnimatedHideDeactivatesOnlyWhenItsGroupCompletes) {
    bool shown = false, hidden = false;
    frame->OnShow([&] { shown = true; }, false);
    EXPECT_FALSE(shown);
    Seconds(0.3);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    frame->OnHide([&] { hidden = true; }, false);
    // Halfway through the fade of 0.2 seconds the object must still be active, or the rest of the
    // animation wouldn't be seen. It is switched off together with the callback, checked at 0.3.
    Seconds(0.1);
    EXPECT_TRUE(frame->GetGameObject().ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(frame->GetGameObject().ActiveSelf());
}

// The hide comes halfway through the show. The show's callback is dropped for good, as the half
// second afterwards proves, so code that waits for it must expect no call when a hide cuts in.
TEST_F(TwynFrameTest, AHideThatInterruptsAShowResetsTheShowGroup) {
    bool shown = false;
    frame->OnShow([&] { shown = true; }, false);
    Seconds(0.1);
    frame->OnHide({}, false);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);  // the hide group starts from its own start state
    Seconds(0.5);
    EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Pause and resume without groups only run their callbacks; the object stays active.
    frame->OnShow({}, true);
    // Only show and hide groups were set in the fixture, so both calls run their callback at once
    // even though an animated change is asked for.
    int calls = 0;
    frame->OnPause([&] { ++calls; }, false);
    frame->OnResume([&] { ++calls; }, false);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(frame->GetGameObject().ActiveSelf());
}
