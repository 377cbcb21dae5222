/*
 * Drives single tweens with exact frame lengths and checks the values they write, the callbacks
 * they fire and when their handles stop being active. Most values follow from linear progress,
 * that is elapsed time over duration, applied between a start read through the getter and the
 * given end. Later tests tie tweens to objects and components and check that none writes after its
 * target is gone. The tweens capture test locals by reference, so these have to outlive them.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

// An empty component, for linking a tween to a component instead of to its whole object.
struct Marker : Component {};

class TweenTest : public EngineTest {
protected:
    float value = 0.0f;
    // Reads the start through the getter when the tween begins, not here. The linear ease makes
    // the expected values plain fractions of the way.
    Tween FloatTo(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
    }
    // Frames of 0.25 s keep the arithmetic exact.
    static void Quarters(int n) { Loop::Advance(n, 0.25); }
};

}  // namespace

TEST_F(TweenTest, AFloatRunsFromItsValueAtTheStartToTheEnd) {
    value = 2.0f;
    Tween t = FloatTo(10.0f, 1.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 6.0f);
    EXPECT_TRUE(t.IsPlaying());
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // A completed tween is killed by default, so its handle is no longer active.
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayIsOver) {
    int starts = 0;
    Tween t = FloatTo(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Quarters(1);
    value = 6.0f;  // changed while the tween waits
    EXPECT_EQ(starts, 0);
    Quarters(2);  // 0.25 s into the run
    EXPECT_EQ(starts, 1);
    // After 0.75 s the delay of 0.5 s is over and a quarter of the run done: 6 + (10 - 6) * 0.25 =
    // 7. Reading the start at creation would give 2.5.
    EXPECT_FLOAT_EQ(value, 7.0f);
    // The delay doesn't count as elapsed time.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

TEST_F(TweenTest, ATweenWithSeveralLoopsCompletesOnceAndEndsWhereItsLoopTypeLeadsIt) {
    struct Case {
        LoopType type;
        // Where the value stands after all four runs.
        float end;
    };
    // Each run covers 0 to 4. Restart ends at 4, Yoyo back at 0 because its fourth run goes
    // backwards, and Incremental at 4 * 4 = 16 because each run starts where the last one ended.
    for (const Case c : {Case{LoopType::Restart, 4.0f}, Case{LoopType::Yoyo, 0.0f}, Case{LoopType::Incremental, 16.0f}}) {
        value = 0.0f;
        int completes = 0, steps = 0, kills = 0;
        Tween t = FloatTo(4.0f, 0.5f).SetLoops(4, c.type).OnComplete([&] { ++completes; }).OnStepComplete([&] { ++steps; });
        // Also fires after a normal completion, since the finished tween is then killed.
        t.OnKill([&] { ++kills; });
        Quarters(3);  // 1.5 s into the second run
        // Three frames make 0.75 s: one full run of 0.5 s and half of the next.
        EXPECT_EQ(t.CompletedLoops(), 1);
        Quarters(10);
        EXPECT_EQ(completes, 1) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(kills, 1);
        EXPECT_FLOAT_EQ(value, c.end) << static_cast<int>(c.type);
    }
}

TEST_F(TweenTest, YoyoRunsBackOnOddRuns) {
    FloatTo(4.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Quarters(5);  // a quarter into the way back
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int completes = 0;
    Tween t = FloatTo(1.0f, 0.5f).SetLoops(-1).OnComplete([&] { ++completes; });
    Quarters(41);
    // 41 frames make 10.25 s, which holds twenty full runs of 0.5 s and half of another.
    EXPECT_EQ(t.CompletedLoops(), 20);
    t.Complete();  // an endless tween cannot complete
    // Asks for completion too, but an endless tween has no end to jump to, so it is killed without
    // the callback.
    t.Kill(true);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithoutCompletingFiresNoCompletionAndStopsTheValue) {
    int completes = 0, updates = 0, kills = 0;
    Tween t = FloatTo(10.0f, 1.0f).OnComplete([&] { ++completes; }).OnUpdate([&] { ++updates; }).OnKill([&] { ++kills; });
    Quarters(1);
    t.Kill();
    // Both readings are taken after the kill and compared after eight more frames, in which the
    // tween would otherwise have finished.
    const float at = value;
    const int updatesAtKill = updates;
    Quarters(8);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(updates, updatesAtKill);
    EXPECT_FLOAT_EQ(value, at);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEndFirst) {
    int completes = 0;
    Tween t = FloatTo(10.0f, 1.0f).SetLoops(2, LoopType::Incremental).OnComplete([&] { ++completes; });
    t.Kill(true);  // before it ever stepped
    EXPECT_EQ(completes, 1);
    // The start is read at this point, as the tween had not begun, and both incremental runs are
    // applied: 0 + 2 * 10.
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RealTimeTweensRunWhileTimeIsStoppedAndScaledOnesWait) {
    float scaled = 0.0f, real = 0.0f;
    Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tween r = Tweens::To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Quarters(4);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FALSE(r.IsActive());
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    // Only the scaled tween is left, active but waiting.
    EXPECT_EQ(Tweens::TotalActive(), 1);
    Time::SetTimeScale(2.0f);
    // One frame of 0.25 s at double speed is 0.5 s of game time, the whole duration.
    Quarters(1);
    EXPECT_FLOAT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, DelayedCallsCountScaledOrRealTime) {
    int scaled = 0, real = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaled; });
    // The last argument selects real time; the call above takes the default and follows the time
    // scale.
    Tween r = Tweens::DelayedCall(
        1.0f, [&] { ++real; }, true);
    Time::SetTimeScale(0.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(r.Elapsed(), 0.5f);
    Quarters(2);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    Time::SetTimeScale(1.0f);
    Quarters(2);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, ADelayedCallKeepsItsActionWhenTheCallerAddsACompletion) {
    std::vector<std::string> order;
    // The action isn't kept as the completion callback, so adding one doesn't replace it. The
    // action runs first.
    Tweens::DelayedCall(0.25f, [&] { order.push_back("action"); }).OnComplete([&] { order.push_back("complete"); });
    Quarters(2);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "complete"}));
}

TEST_F(TweenTest, AStaleHandleReadsAsNotActiveAndDoesNotTouchTheTweenInItsSlot) {
    Tween old = FloatTo(1.0f, 0.25f);
    Quarters(2);
    // The rest of the test means nothing unless the first tween has gone and its slot can be used
    // again.
    ASSERT_FALSE(old.IsActive());
    float other = 0.0f;
    // May take the slot just freed, so the old handle must tell its own tween from a later one in
    // the same place.
    Tween fresh = Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    old.Kill();
    old.Pause();
    // Setters on a stale handle do nothing but can still be chained.
    old.SetLoops(5).OnComplete([] { FAIL() << "a stale handle reached a live tween"; });
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    EXPECT_TRUE(fresh.IsPlaying());
    Quarters(5);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, PauseHoldsTheValueAndPlayResumesIt) {
    Tween t = FloatTo(4.0f, 1.0f);
    Quarters(1);
    t.Pause();
    // One second of waiting, enough to finish the tween if the pause didn't hold it.
    Quarters(4);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenCanRestart) {
    int completes = 0;
    Tween t = FloatTo(4.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    // Runs past the 0.5 s duration; the tween stays at its end, complete but alive.
    Quarters(3);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    t.Restart();
    // Restart writes the start value back at once, before another frame runs.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 2.0f);
    Quarters(1);
    // Each run completes anew, so the callback has fired once before the restart and once after
    // it.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    value = 2.0f;
    Tween t = FloatTo(12.0f, 5.0f).SetSpeedBased();  // 10 units at 5 per second
    Quarters(4);
    // One second at 5 units per second, added to the start of 2. The duration depends on the
    // distance and so can't be known before the start value is read.
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
}

TEST_F(TweenTest, RelativeEndValuesAreOffsetsFromTheStart) {
    value = 3.0f;
    FloatTo(2.0f, 0.5f).SetRelative();
    Quarters(2);
    // The end given is 2, counted from the start of 3.
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, IntegersAndLongsRoundToWholeNumbers) {
    int i = 0;
    std::int64_t big = 0;
    Tweens::To<int>([&] { return i; }, [&](int v) { i = v; }, 5, 1.0f).SetEase(Ease::Linear);
    // Forty thousand million doesn't fit into 32 bits, so any narrowing on the way would show in
    // the result.
    Tweens::To<std::int64_t>([&] { return big; }, [&](std::int64_t v) { big = v; }, 40'000'000'000LL, 1.0f).SetEase(Ease::Linear);
    Loop::Advance(1, 0.3);
    EXPECT_EQ(i, 2);                                           // 1.5 rounds away from zero
    EXPECT_NEAR(static_cast<double>(big), 12e9, 12e9 * 1e-6);  // progress is single precision
    Loop::Advance(3, 0.3);
    EXPECT_EQ(i, 5);
    // Halfway values may be off by the precision of the progress, but the end must be the given
    // number exactly.
    EXPECT_EQ(big, 40'000'000'000LL);
}

TEST_F(TweenTest, VectorsAndColoursInterpolatePerComponentAndAlphaKeepsTheColour) {
    Vector3 v;
    Color c = Color::red;
    Color faded = Color(0.2f, 0.4f, 0.6f, 1.0f);
    Tweens::To<Vector3>([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(2, 4, 8), 1.0f).SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::blue, 1.0f).SetEase(Ease::Linear);
    // Only the alpha is tweened, from 1 to 0; the setter still gets a whole colour, with the other
    // parts unchanged.
    Tweens::ToAlpha([&] { return faded; }, [&](Color x) { faded = x; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_EQ(v, Vector3(1, 2, 4));
    EXPECT_EQ(c, Color(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(faded, Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(TweenTest, SnappingRoundsVectorComponents) {
    Vector2 v;
    Tweens::To<Vector2>([&] { return v; }, [&](Vector2 x) { v = x; }, Vector2(10, 3), 1.0f).SetEase(Ease::Linear).SetSnapping();
    Quarters(1);
    // Each component is rounded by itself, and a half goes away from zero.
    EXPECT_EQ(v, Vector2(3, 1));  // 2.5 and 0.75
}

TEST_F(TweenTest, CustomCurvesDecideTheProgress) {
    // The curve falls from 1 to 0, so the value begins at the far end: after a quarter the
    // progress is 0.75, which gives 7.5.
    FloatTo(10.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayRound) {
    GameObject& o = GameObject::Create("Wheel");
    // From 350 to 10 degrees the short way is 20 degrees through zero, so the halfway pose is no
    // rotation at all. Interpolating the angles themselves would pass through 180.
    o.SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(o, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_LT(Quaternion::Angle(o.LocalRotation(), Quaternion::identity), 0.01f);
    Quarters(2);
    EXPECT_LT(Quaternion::Angle(o.LocalRotation(), Quaternion::Euler(0, 10, 0)), 0.01f);
}

TEST_F(TweenTest, PoseShortcutsMoveAndScaleTheObject) {
    GameObject& parent = GameObject::Create("Parent");
    // Moves the parent away from the origin to tell world from local positions. The child starts
    // at 10 in world space and is at 12 halfway to 14, where its local x would be 2.
    parent.SetPosition({10, 0, 0});
    GameObject& o = parent.CreateChild("Child");
    Tweens::Move(o, {14, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(o, 3.0f, 1.0f).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_EQ(o.Position(), Vector3(12, 0, 0));
    EXPECT_EQ(o.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, APoseTweenLinkedToAnotherObjectMovesItsOwnUntilTheLinkIsGone) {
    GameObject& mover = GameObject::Create("Mover");
    GameObject& holder = GameObject::Create("Holder");
    // The link only decides how long the tween lives. What it moves is still the object it was
    // made for.
    const Tween t = Tweens::LocalMove(mover, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLink(holder, LinkBehaviour::KillOnDisable);
    Quarters(2);
    EXPECT_EQ(mover.LocalPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(holder.LocalPosition(), Vector3::zero);
    holder.SetActive(false);
    Quarters(1);
    EXPECT_FALSE(t.IsActive());
    // The check comes before the write: the frame that ends the tween no longer moves the object.
    EXPECT_EQ(mover.LocalPosition(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, PunchAndShakeComeBackToTheStart) {
    GameObject& o = GameObject::Create("Box");
    o.SetLocalPosition({1, 2, 3});
    // A fixed seed makes the shake the same on each run.
    Random::InitState(7);
    float farthest = 0.0f;
    Tweens::ShakePosition(o, 1.0f, {0.5f, 0.5f, 0.0f}, 20).OnUpdate([&] {
        // Collects the largest distance from the rest position over all updates, as a single frame
        // might catch the shake near its centre.
        farthest = std::max(farthest, (o.LocalPosition() - Vector3(1, 2, 3)).magnitude());
        // The strength on z is zero, so this axis must not change at all, not even by rounding.
        EXPECT_EQ(o.LocalPosition().z, 3.0f);
    });
    Tweens::PunchScale(o, {1, 1, 1}, 0.5f, 4, 0.5f);
    Loop::Advance(2, 0.05);
    EXPECT_GT(o.LocalScale().x, 1.2f);  // mid-punch
    Loop::AdvanceSeconds(1.0, 0.05);
    EXPECT_GT(farthest, 0.05f);
    // With 0.5 on both x and y the farthest point is a corner, 0.5 * sqrt(2) or about 0.707; the
    // small addition covers rounding.
    EXPECT_LE(farthest, 0.5f * std::sqrt(2.0f) + 1e-5f);
    EXPECT_EQ(o.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(o.LocalScale(), Vector3::one);
}

TEST_F(TweenTest, PunchSwingsBackByItsElasticity) {
    Vector3 v;
    float lowest = 0.0f;
    Tweens::Punch([&] { return v; },
                  [&](Vector3 x) {
                      v = x;
                      // Tracks the lowest point of the whole swing, since the value at the end
                      // wouldn't show a dip below the start.
                      lowest = std::min(lowest, x.x);
                  },
                  {1, 0, 0}, 1.0f, 2, 0.0f);
    Loop::AdvanceSeconds(1.2, 0.01);
    EXPECT_GE(lowest, 0.0f);  // no elasticity: never past the start
}

TEST_F(TweenTest, TextIsTypedOverTheOldTextWithTagsWholeAndCharactersUnsplit) {
    std::string text = "abcdef";
    auto get = [&] { return text; };
    auto set = [&](std::string s) { text = std::move(s); };
    // Four visible characters are counted here: the tags take no time and are written whole, and é
    // is one character although it has two bytes in UTF-8.
    Tweens::ToText(get, set, "<b>xé</b>yz", 1.0f).SetEase(Ease::Linear);
    Quarters(2);  // two of four visible characters
    // Two new characters, then the third and fourth of the old text. The old text's last two are
    // already cut, as the new one is only four long.
    EXPECT_EQ(text, "<b>xé</b>cd");
    Quarters(2);
    EXPECT_EQ(text, "<b>xé</b>yz");

    std::string scrambled = "";
    Tweens::ToText([&] { return scrambled; }, [&](std::string s) { scrambled = std::move(s); }, "12345678", 1.0f,
                   {true, ScrambleMode::Uppercase, {}})
        .SetEase(Ease::Linear);
    Quarters(2);
    // Must hold before the text is split below, since substr throws when its start lies past the
    // end.
    ASSERT_EQ(scrambled.size(), 8u);
    EXPECT_EQ(scrambled.substr(0, 4), "1234");
    // The part not yet typed is filled with random capitals, so only their range can be checked.
    for (char ch : scrambled.substr(4)) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << scrambled;
}

TEST_F(TweenTest, ALinkedTweenDiesWithItsTargetAndNeverWritesAfterIt) {
    GameObject& o = GameObject::Create("Target");
    Marker& m = o.AddComponent<Marker>();
    int kills = 0, writesAfterDeath = 0;
    bool dead = false;
    // The setter counts instead of writing, so a single call after the target's death is noticed.
    Tween t = Tweens::To<float>([] { return 0.0f; }, [&](float) { writesAfterDeath += dead ? 1 : 0; }, 1.0f, 1.0f).SetLink(m).OnKill([&] {
        ++kills;
    });
    // Linked to the object itself, the tween above to a component on it. Destroying the object
    // must end both.
    Tween byObject = FloatTo(1.0f, 1.0f).SetLink(o);
    Quarters(1);
    DestroyNow(o);
    // Set only once the object has gone, so that writes from the frame before don't count.
    dead = true;
    Quarters(2);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(writesAfterDeath, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(byObject.IsActive());
}

TEST_F(TweenTest, KillOnDisableKillsWhenTheTargetStopsBeingActive) {
    GameObject& o = GameObject::Create("Panel");
    Marker& m = o.AddComponent<Marker>();
    Tween onDisable = FloatTo(1.0f, 2.0f).SetLink(o, LinkBehaviour::KillOnDisable);
    // Uses the default link, which ignores deactivation and ends the tween only when the object is
    // destroyed.
    Tween onDestroy = FloatTo(1.0f, 2.0f).SetLink(o);
    Tween component = FloatTo(1.0f, 2.0f).SetLink(m, LinkBehaviour::KillOnDisable);
    Quarters(1);
    m.SetEnabled(false);
    Quarters(1);
    // Switching off the component ends only the tween linked to it; the object is still active,
    // and so are the other two.
    EXPECT_FALSE(component.IsActive());
    EXPECT_TRUE(onDisable.IsActive());
    o.SetActive(false);
    Quarters(1);
    EXPECT_FALSE(onDisable.IsActive());
    EXPECT_TRUE(onDestroy.IsActive());
}

TEST_F(TweenTest, ALinkedTweenLooksItsTargetUpAgainOnceAnyObjectHasGone) {
    // Paused while its target goes and another object takes the freed slot.
    GameObject& target = GameObject::Create("Target");
    // Never linked by hand: a pose tween is tied to the object it moves from the start.
    Tween paused = Tweens::LocalMove(target, {1, 0, 0}, 2.0f);
    Quarters(1);
    // A paused tween isn't stepped, so it can't notice the loss of its target until it plays
    // again.
    paused.Pause();
    DestroyNow(target);
    GameObject& next = GameObject::Create("Next");
    Quarters(1);
    paused.Play();
    Quarters(1);
    EXPECT_FALSE(paused.IsActive());
    // The tween must recognise that its target is gone and not take the newcomer in the same slot
    // for it.
    EXPECT_EQ(next.LocalPosition(), Vector3::zero);

    // Its target destroyed by a tween stepped before it in the same frame.
    GameObject& victim = GameObject::Create("Victim");
    int steps = 0, writesAfterDeath = 0;
    bool gone = false;
    // Made before the linked tween and so stepped before it in each frame.
    FloatTo(1.0f, 2.0f).OnUpdate([&] {
        // Waits for the second update, when the linked tween has already been stepped once with
        // its target alive. A check remembered from that step would no longer hold.
        if (++steps == 2) {
            DestroyNow(victim);
            gone = true;
        }
    });
    Tween linked = Tweens::To<float>([] { return 0.0f; }, [&](float) { writesAfterDeath += gone ? 1 : 0; }, 1.0f, 2.0f).SetLink(victim);
    Quarters(3);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(writesAfterDeath, 0);
}

TEST_F(TweenTest, ALinkSetAgainFollowsItsNewTarget) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    Tween t = FloatTo(1.0f, 2.0f).SetLink(first, LinkBehaviour::KillOnDisable);
    Quarters(1);
    // Replaces the first link instead of adding a second, so the first object no longer has a say.
    t.SetLink(second, LinkBehaviour::KillOnDisable);
    first.SetActive(false);
    Quarters(1);
    EXPECT_TRUE(t.IsActive());
    // Two frames have run, 0.5 s of 2 s; the new link neither stopped the tween nor restarted it.
    EXPECT_FLOAT_EQ(value, 0.25f);
    second.SetActive(false);
    Quarters(1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetAndKillAllCountWhatTheyKill) {
    GameObject& a = GameObject::Create("A");
    Tweens::LocalMove(a, {1, 0, 0}, 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f);
    FloatTo(1.0f, 1.0f);
    // Both pose tweens belong to the object without SetLink. The float tween has no target and is
    // left for KillAll.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(Tweens::TotalActive(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndMakeNewOnes) {
    // Declared before the tween is made because the callback refers to it; the handle is filled in
    // before the first update can run.
    Tween self;
    int made = 0;
    self = FloatTo(1.0f, 1.0f).OnUpdate([&] {
        self.Kill();
        self.OnUpdate({});  // replacing the running callback is safe
        // Adds a tween while the tweens are being stepped, which may move their storage under the
        // running callback.
        Tweens::DelayedCall(0.0f, [&] { ++made; });
    });
    Tweens::DelayedCall(0.25f, [&] { FloatTo(5.0f, 0.25f).OnComplete([&] { ++made; }); });
    Quarters(4);
    EXPECT_FALSE(self.IsActive());
    // One from the call made inside the update and one from the tween made inside the delayed
    // call, which starts at 0.25 s and needs another 0.25 s.
    EXPECT_EQ(made, 2);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, AnEngineResetDropsEveryTweenWithoutCallbacks) {
    int calls = 0;
    Tween t = FloatTo(1.0f, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Quarters(1);
    // The reset fires neither OnKill nor OnComplete, unlike Kill, so no callback runs while the
    // engine is being cleared.
    Loop::Reset();
    // A handle from before the reset stays usable and reads as not active.
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
    EXPECT_EQ(calls, 0);
    Tween again = FloatTo(3.0f, 0.5f);  // tweens still step after the reset
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_FALSE(again.IsActive());
}
