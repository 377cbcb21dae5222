/*
 * Starts named delayed and repeating calls on one host component, steps the loop by hand and
 * counts how often the lambdas ran. The tests cover cancelling by name, waiting in scaled game
 * time, and calls that end with their owner or from inside themselves.
 */
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {
struct Host : Component {};
}  // namespace

class InvokerTest : public EngineTest {
protected:
    Host& host = GameObject::Create("Host").AddComponent<Host>();
};

TEST_F(InvokerTest, CancelInvokeByNameStopsARepeatingCallAndLeavesOthers) {
    int ticks = 0, other = 0;
    host.InvokeRepeating(
        "Tick", [&] { ++ticks; }, 0.1f, 0.1f);
    host.InvokeRepeating(
        "Other", [&] { ++other; }, 0.1f, 0.1f);
    Loop::AdvanceSeconds(0.35);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(host.IsInvoking("Tick"));
    host.CancelInvoke("Tick");
    EXPECT_FALSE(host.IsInvoking("Tick"));
    EXPECT_TRUE(host.IsInvoking());
    Loop::AdvanceSeconds(0.5);
    EXPECT_EQ(ticks, 3);
    // About 0.85 s have passed, so eight calls are nominally due; the bound leaves room for one
    // lost to frame rounding.
    EXPECT_GE(other, 7);
}

TEST_F(InvokerTest, InvokeRunsOnceInGameTimeAndNotWhileTimeIsStopped) {
    int calls = 0;
    host.Invoke(
        "Once", [&] { ++calls; }, 0.5f);
    Time::SetTimeScale(0.0f);
    Loop::AdvanceSeconds(1.0);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1.0f);
    Loop::AdvanceSeconds(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host.IsInvoking("Once"));
}

TEST_F(InvokerTest, DestroyingTheOwnerCancelsItsCalls) {
    int calls = 0;
    host.InvokeRepeating(
        "Tick", [&] { ++calls; }, 0.0f, 0.1f);
    // Even with a delay of zero nothing has run yet: the first call needs a frame, and the owner
    // goes before it.
    DestroyNow(host.GetGameObject());
    Loop::AdvanceSeconds(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(InvokerTest, ACallMayCancelItself) {
    int calls = 0;
    host.InvokeRepeating(
        "Tick",
        [&] {
            // Cancels from inside the running call. Otherwise about twenty calls would fit into
            // the second below.
            if (++calls == 2) host.CancelInvoke("Tick");
        },
        0.0f, 0.05f);
    Loop::AdvanceSeconds(1.0);
    EXPECT_EQ(calls, 2);
}
