// The animator's states: lengths, transitions on bools and triggers, and events at a state's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

// Keeps the event names in the order they arrive, as owned strings, since a string_view need not
// outlive the call.
class Heard : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> names;
    void OnAnimationEvent(std::string_view eventName) override { names.emplace_back(eventName); }
};

class AnimatorTest : public EngineTest {
protected:
    GameObject& object = GameObject::Create("Panel");
    Animator& animator = object.AddComponent<Animator>();
    Heard& heard = object.AddComponent<Heard>();
    // Builds a cycle: Idle goes to Show while IsShow is true, Show goes to Hide on the trigger,
    // and Hide returns to Idle when its length has run.
    AnimatorTest() {
        animator.AddState({"Idle", 0.0f, {}});
        animator.AddState({"Show", 0.5f, {"Start"}});
        animator.AddState({"Hide", 0.25f, {"OnCompleteHide", "Done"}});
        animator.AddTransition({"Idle", "Show", "IsShow", true, ""});
        animator.AddTransition({"Show", "Hide", "", true, "Hide"});
        animator.AddTransition({"Hide", "Idle", "", true, ""});  // at its end
    }
    // A step of 0.125 is exact in binary, so four frames make exactly the 0.5 s of Show and two
    // the 0.25 s of Hide.
    static void Frames(int n, double dt = 0.125) { Loop::Advance(n, dt); }
};

}  // namespace

TEST_F(AnimatorTest, StatesMoveOnByBoolsTriggersAndTheirEndsRaisingTheirEventsOnce) {
    Frames(2);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_TRUE(heard.names.empty());
    animator.SetBool("IsShow", true);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Show");
    Frames(3);
    EXPECT_TRUE(heard.names.empty()) << "0.375 s of 0.5";
    Frames(1);
    EXPECT_EQ(heard.names, std::vector<std::string>{"Start"});
    Frames(5);
    EXPECT_EQ(heard.names.size(), 1u) << "an ended state without a way out stays and raises nothing more";
    EXPECT_FLOAT_EQ(animator.LastPlayed()->normalizedTime, 1.0f);

    animator.SetTrigger("Hide");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Hide");
    EXPECT_FALSE(animator.IsTriggerSet("Hide")) << "consumed";
    // Cleared before Hide ends; left true, it would send Idle straight on to Show again.
    animator.SetBool("IsShow", false);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Hide");
    // Hide's time counts from the frame after the one that entered it, so it ends on the first of
    // these two frames and raises its events in their listed order.
    Frames(2);
    EXPECT_EQ(heard.names, (std::vector<std::string>{"Start", "OnCompleteHide", "Done"}));
    EXPECT_EQ(animator.CurrentState(), "Idle") << "its end leads back";
}

TEST_F(AnimatorTest, GameTimeHoldsAtTimeScaleZeroUnlessTheAnimatorRunsInRealTime) {
    animator.Play("Show");
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_TRUE(heard.names.empty());
    animator.unscaledTime = true;
    // Five unscaled frames give 0.625 s, past the 0.5 s of Show, although the time scale is still
    // zero.
    Frames(5);
    EXPECT_EQ(heard.names, std::vector<std::string>{"Start"});
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateIsOnlyRecorded) {
    // The request is kept for LastPlayed but enters no state, so the next frame starts the machine
    // at Idle as usual.
    animator.Play("Nowhere", 0, 0.5f);
    EXPECT_EQ(animator.LastPlayed()->state, "Nowhere");
    EXPECT_EQ(animator.CurrentState(), "");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "a state machine starts at its first state";
}
