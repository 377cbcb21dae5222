/*
 * Starts coroutines on components or without an owner, steps frames by hand and checks when each
 * kind of wait resumes and what ends a routine. The bodies report through references to test
 * locals or to the fixture's trace, so these have to outlive the routine. The counts kept by
 * Routines then show that finished and stopped routines are no longer held. Tests that run several
 * cases reset the loop before each one.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

struct Host : Component {};

class RoutineTest : public EngineTest {
protected:
    Host& host = GameObject::Create("Host").AddComponent<Host>();
    std::vector<std::string> trace;
};

// The coroutine frame keeps the reference, not a copy of the flag, so the caller's bool must live
// until the routine has ended.
Routine WaitScaled(bool& done, float seconds) {
    co_await WaitSeconds(seconds);
    done = true;
}

Routine WaitReal(bool& done, float seconds) {
    co_await WaitRealSeconds(seconds);
    done = true;
}

}  // namespace

TEST_F(RoutineTest, RealSecondsPassWhileTimeScaleIsZeroButScaledSecondsDoNot) {
    Time::SetTimeScale(0.0f);
    bool real = false, scaled = false;
    host.StartRoutine(WaitReal(real, 1.0f));
    host.StartRoutine(WaitScaled(scaled, 1.0f));
    // Passes the 1 s real wait. At scale zero the scaled wait has gained nothing and still needs
    // its full second after the scale is restored.
    Loop::AdvanceSeconds(1.2);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Time::SetTimeScale(1.0f);
    Loop::AdvanceSeconds(1.2);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
    auto body = [](std::vector<std::string>& t) -> Routine {
        t.push_back("a");
        co_await NextFrame();
        t.push_back("b");
        co_await NextFrame();
        t.push_back("c");
    };
    host.StartRoutine(body(trace));
    // No frame has run yet: StartRoutine itself carries the body to its first co_await before it
    // returns.
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
    // The routine ended inside the last frame and is already gone from its owner's count, with no
    // further frame for tidying up.
    EXPECT_EQ(Routines::CountOf(host.Id().Packed()), 0);
}

TEST_F(RoutineTest, NestedRoutineRunsAsChildAndParentGoesOnWhenItEnds) {
    auto child = [](std::vector<std::string>& t) -> Routine {
        t.push_back("child-start");
        co_await NextFrame();
        t.push_back("child-end");
    };
    // A coroutine lambda reads its captures through the closure object, not from its own frame.
    // The closure must therefore outlive the routine, which this local does.
    auto parent = [child](std::vector<std::string>& t) -> Routine {
        t.push_back("parent-start");
        co_await child(t);
        t.push_back("parent-end");
    };
    host.StartRoutine(parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start"}));
    Frames(1);
    // The parent goes on in the same frame in which its child ends, so nesting costs no extra
    // frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, WaitKindsResumeInTheirPhase) {
    struct Case {
        const char* name;
        std::function<Routine(int&)> make;
        // Frames stepped before the routine is done; 0 means it finished inside StartRoutine.
        int framesUntilDone;
    };
    const Case cases[] = {
        {"end of frame",
         [](int& n) -> Routine {
             co_await EndOfFrame();
             ++n;
         },
         1},
        {"fixed step",
         [](int& n) -> Routine {
             // One frame gathers about 0.0167 s, short of a 0.02 s step. The second brings it to
             // about 0.0333 s, and one step runs.
             co_await FixedStep();
             ++n;
         },
         2},  // 1/60 s frames, 0.02 s steps
        {"until",
         [](int& n) -> Routine {
             co_await WaitUntil([] { return Time::FrameCount() >= 3; });
             ++n;
         },
         3},
        {"while",
         [](int& n) -> Routine {
             co_await WaitWhile([] { return Time::FrameCount() < 2; });
             ++n;
         },
         2},
        {"until already true",
         [](int& n) -> Routine {
             co_await WaitUntil([] { return true; });
             ++n;
         },
         0},
    };
    for (const Case& c : cases) {
        // Puts the frame count back to zero, which the expected numbers start from. Without it the
        // "until" case would find three frames already counted and finish at once.
        Loop::Reset();
        Host& h = GameObject::Create("Host").AddComponent<Host>();
        int done = 0;
        h.StartRoutine(c.make(done));
        int frames = 0;
        // The limit of ten frames turns a wait that never resumes into a failed expectation
        // instead of an endless loop.
        while (done == 0 && frames < 10) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(frames, c.framesUntilDone) << c.name;
    }
}

TEST_F(RoutineTest, PhaseWaitsStillResumeOnceOtherRoutinesWaitingThereWereStopped) {
    struct Case {
        const char* name;
        std::function<Routine(int&)> make;
        int resumesInSixFrames;
    };
    const Case cases[] = {
        {"end of frame",
         [](int& n) -> Routine {
             while (true) {
                 co_await EndOfFrame();
                 ++n;
             }
         },
         6},
        {"fixed step",
         [](int& n) -> Routine {
             while (true) {
                 // Six frames make 0.1 s, which holds five steps of 0.02 s.
                 co_await FixedStep();
                 ++n;
             }
         },
         5},  // 1/60 s frames, 0.02 s steps
    };
    // Two ways to stop the same routine, by its handle or through its owner; each entry ignores
    // the argument it doesn't need.
    const std::function<void(Host&, RoutineHandle)> stops[] = {
        [](Host&, RoutineHandle r) { r.Stop(); },
        [](Host& h, RoutineHandle) { h.StopAllRoutines(); },
    };
    for (const Case& c : cases) {
        for (const auto& stop : stops) {
            Loop::Reset();
            Host& h = GameObject::Create("Host").AddComponent<Host>();
            int stopped = 0, kept = 0;
            // Starting runs the body to its first wait, so this routine is already queued in the
            // phase when it is stopped. The next one has no owner and joins the same phase
            // afterwards; it must still be resumed every time.
            stop(h, h.StartRoutine(c.make(stopped)));
            Routines::Start(c.make(kept));
            Frames(6);
            EXPECT_EQ(stopped, 0) << c.name;
            EXPECT_EQ(kept, c.resumesInSixFrames) << c.name;
        }
    }
}

TEST_F(RoutineTest, StoppingByHandleDestroysLocalsAndAwaitingAHandleWaitsForIt) {
    struct Probe {
        int* destroyed;
        ~Probe() { ++*destroyed; }
    };
    int destroyed = 0;
    auto forever = [](int& d) -> Routine {
        // Lives in the coroutine frame. As the loop below never ends, its destructor can run only
        // when the suspended frame is destroyed.
        Probe p{&d};
        while (true) co_await NextFrame();
    };
    RoutineHandle h = host.StartRoutine(forever(destroyed));
    bool waiterDone = false;
    auto waiter = [](RoutineHandle other, bool& done) -> Routine {
        // Waits for a routine that was started on its own, and goes on however that one ends, here
        // by Stop.
        co_await other;
        done = true;
    };
    host.StartRoutine(waiter(h, waiterDone));
    Frames(3);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_FALSE(waiterDone);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    // Checked before another frame runs: Stop destroys the frame and its locals at once, while the
    // waiter is only expected to have gone on after the next frame.
    EXPECT_EQ(destroyed, 1);
    Frames(1);
    EXPECT_TRUE(waiterDone);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutinesAndInactiveOwnersCannotStartOne) {
    bool done = false;
    host.StartRoutine(WaitScaled(done, 0.1f));
    host.GetGameObject().SetActive(false);
    EXPECT_EQ(Routines::CountOf(host.Id().Packed()), 0);
    LogCapture log;
    // A refused start still returns a handle, one that reads as not running, and reports the
    // reason as an error in the log.
    EXPECT_FALSE(host.StartRoutine(WaitScaled(done, 0.1f)).IsRunning());
    EXPECT_TRUE(log.Has(LogLevel::Error, "inactive"));
    Loop::AdvanceSeconds(0.5);
    EXPECT_FALSE(done);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectStopsSafely) {
    auto selfDestruct = [](GameObject& o, int& steps) -> Routine {
        ++steps;
        co_await NextFrame();
        ++steps;
        // The body is on the call stack while its owner is destroyed, so control comes back here
        // and the routine ends at the co_await that follows.
        DestroyNow(o);
        co_await NextFrame();
        ++steps;  // never reached: the owner is gone
    };
    int steps = 0;
    host.StartRoutine(selfDestruct(host.GetGameObject(), steps));
    Frames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(RoutineTest, ProcessWideRoutinesOutliveSceneLoads) {
    Scenes::Register("Next", [](Scene&) {});
    bool done = false;
    // Started without an owning component, so the objects a scene load takes away don't take this
    // routine with them.
    Routines::Start(WaitScaled(done, 0.2f));
    Scenes::Load("Next");
    Loop::AdvanceSeconds(0.3);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithAnError) {
    LogCapture log;
    auto thrower = []() -> Routine {
        co_await NextFrame();
        // Thrown on the first frame, after the routine was resumed by the loop. It must be caught
        // there and logged with its text, or it would leave through Frames and fail the test.
        throw std::runtime_error("boom");
    };
    host.StartRoutine(thrower());
    Frames(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "boom"));
    EXPECT_EQ(Routines::Count(), 0);
}

namespace {

/// Sets a flag somewhere else when destroyed, as a subscription held by a wait condition would.
struct ReleaseMark {
    bool* released;
    explicit ReleaseMark(bool* released) : released(released) {}
    // A copy would set the flag when it died, although the original was still alive, so copying is
    // ruled out.
    ReleaseMark(const ReleaseMark&) = delete;
    ReleaseMark& operator=(const ReleaseMark&) = delete;
    ~ReleaseMark() { *released = true; }
};

}  // namespace

TEST_F(RoutineTest, AConditionIsReleasedWhenItsWaitEndsAndBeforeTheRoutineLocalsWhenStopped) {
    // Released once the wait is over: the routine goes on without the condition's captures.
    auto waitThenIdle = [](std::shared_ptr<bool> ready) -> Routine {
        const auto cond = [ready] { return *ready; };
        co_await WaitUntil(cond);
        // Keeps the frame alive after the first wait. If the routine ended here, its parameter and
        // condition would go too and the count would fall to 1 instead of 3.
        co_await WaitSeconds(10.0f);
    };
    auto ready = std::make_shared<bool>(false);
    host.StartRoutine(waitThenIdle(ready));
    Frames(1);
    EXPECT_EQ(ready.use_count(), 4);  // here, the routine's parameter, its condition and the wait's copy
    *ready = true;
    Frames(1);
    EXPECT_EQ(ready.use_count(), 3);

    // Stopped while waiting: the condition goes before the locals it may point into.
    auto waitOnLocal = []() -> Routine {
        // Declared before the mark, so it is destroyed after it. A condition copy released later
        // than the frame's locals would write through a pointer to a flag that no longer exists.
        bool released = false;
        const auto mark = std::make_shared<ReleaseMark>(&released);
        const auto cond = [mark] { return false; };
        co_await WaitUntil(cond);
    };
    GameObject& owner = GameObject::Create("Owner");
    // Uses an owner of its own, so that destroying it leaves the routine on the fixture's host
    // waiting.
    owner.AddComponent<Host>().StartRoutine(waitOnLocal());
    Frames(1);
    DestroyNow(owner);                // as a scene load does
    EXPECT_EQ(Routines::Count(), 1);  // waitThenIdle only
}

TEST_F(RoutineTest, AConditionThatDestroysItsOwnerStopsTheRoutineWithoutResumingIt) {
    GameObject& owner = GameObject::Create("Owner");
    int resumed = 0;
    auto body = [](GameObject& o, int& resumed) -> Routine {
        const auto text = std::make_shared<std::string>("loaded");
        int calls = 0;
        // Once DestroyNow has run, the routine's locals can't be relied on. The condition then
        // touches only text, which it holds by value and which lives as long as the condition
        // itself.
        const auto cond = [&o, &calls, text] {
            if (++calls == 1) return false;  // the check when it starts
            DestroyNow(o);
            // The text isn't empty, so this answers true. What keeps the body from being resumed
            // is the stop, not the answer.
            return !text->empty();  // the condition still runs after its routine was stopped
        };
        co_await WaitUntil(cond);
        ++resumed;
    };
    owner.AddComponent<Host>().StartRoutine(body(owner, resumed));
    Frames(3);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(Routines::Count(), 0);
}
