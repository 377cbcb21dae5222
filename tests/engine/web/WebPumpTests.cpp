/*
 * Runs steps through WebPump, either by calling Pump directly or by advancing frames, and checks
 * what ran and when. The fixture records the name of each step it adds and keeps its key for
 * removal. Other tests queue handlers and timers on the shared io_context to see how pumping and
 * waiting carry them out.
 */
#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/web/IoContext.h"
#include "engine/web/WebPump.h"
#include "tests/engine/EngineFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Loop;
using Engine::WebPump;

namespace {

class WebPumpTest : public EngineTest {
protected:
    // The steps capture this fixture, so they leave the pump before its members are destroyed. A
    // key may already have been removed by the test, so Remove has to accept it again.
    ~WebPumpTest() override {
        for (const Engine::SignalKey id : ids) WebPump::Remove(id);
    }
    // Adds a step that logs `name`, then runs `then`.
    void Step(std::string name, std::function<void()> then = {}) {
        ids.push_back(WebPump::Add([this, name, then] {
            steps.push_back(name);
            if (then) then();
        }));
    }
    std::vector<std::string> steps;
    std::vector<Engine::SignalKey> ids;
};

TEST_F(WebPumpTest, StepsRunInOrderAndChangesDuringAPumpApplyFromTheNext) {
    LogCapture log;
    Step("a", [this] {
        WebPump::Pump();  // inside a step: nothing
        // The name is recorded before this runs, so the size is 1 in the first pump and 4 in the
        // second; the step is added once.
        if (steps.size() == 1) Step("added");
        // Removal works at once: this step's turn comes later in the same pump, yet its name is
        // missing from the expected list.
        WebPump::Remove(ids[1]);
    });
    Step("removed");
    Step("throws", [] { throw std::runtime_error("lost the socket"); });
    Step("last");
    WebPump::Pump();
    WebPump::Pump();
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "throws", "last", "a", "throws", "last", "added"}));
    // One error for each pump: a throwing step is logged, stays registered and does not stop the
    // steps after it.
    EXPECT_EQ(log.Count(LogLevel::Error, "lost the socket"), 2);
}

TEST_F(WebPumpTest, WakeFromAnEarlierFrameHookKeepsThePumpRunningEveryFrame) {
    Loop::AddFrameHook([] { WebPump::Wake(); });  // as a client that emits from a frame hook
    int steps = 0;
    const Engine::SignalKey id = WebPump::Add([&] { ++steps; });
    Frames(3);
    EXPECT_EQ(steps, 3);
    Loop::Reset();
    Frames(1);
    EXPECT_EQ(steps, 3);  // the reset dropped the pump's hook
    // The step itself outlives the reset; one Wake is enough to have it run again without a second
    // Add.
    WebPump::Wake();
    Frames(1);
    EXPECT_EQ(steps, 4);
    // This key is not in ids, and the step refers to a local, so it has to be removed here.
    WebPump::Remove(id);
}

TEST_F(WebPumpTest, TheStepsOfOnePumpShareOneClockReading) {
    std::vector<std::chrono::steady_clock::time_point> seen;
    for (int i = 0; i < 2; ++i)
        Step("read", [&] {
            seen.push_back(WebPump::Now());
            // Spins for 200 microseconds so that a fresh reading in the second step would differ
            // from the first.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            while (std::chrono::steady_clock::now() < until) {}
        });
    const auto before = std::chrono::steady_clock::now();
    WebPump::Pump();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_GE(seen[0], before);
    EXPECT_GT(WebPump::Now(), seen[1]);  // outside a pump: the clock now
}

TEST_F(WebPumpTest, WorkAStepQueuesRunsBeforeThePumpReturns) {
    boost::asio::io_context& io = Engine::detail::IoContext();
    std::vector<std::string> ran;
    // As a socket's send: its write completes through handlers that post the next one.
    Step("sends", [&] {
        if (steps.size() > 1) return;
        boost::asio::post(io, [&] {
            ran.push_back("written");
            boost::asio::post(io, [&] { ran.push_back("next written"); });
        });
        WebPump::Wake();
    });
    Step("later step");
    WebPump::Pump();
    EXPECT_EQ(steps, (std::vector<std::string>{"sends", "later step"}));
    // The second handler is queued only while the first one runs, so one pass over the handlers
    // already waiting would miss it.
    EXPECT_EQ(ran, (std::vector<std::string>{"written", "next written"}));
}

TEST_F(WebPumpTest, WaitForWorkReturnsWhenWorkRunsOrAtItsLimit) {
    using namespace std::chrono;
    boost::asio::io_context& io = Engine::detail::IoContext();
    bool soonRan = false, lateRan = false, lateDone = false;
    boost::asio::steady_timer soon(io, milliseconds(20)), late(io, seconds(60));
    soon.async_wait([&](const boost::system::error_code&) { soonRan = true; });
    late.async_wait([&](const boost::system::error_code& e) {
        // Cancelling also calls the handler, with an error set: lateRan then stays false while
        // lateDone shows that the handler has finished with these locals.
        lateRan = !e;
        lateDone = true;
    });
    // The timer due in 20 ms ends the wait long before its limit.
    auto start = steady_clock::now();
    WebPump::WaitForWork(30.0);
    EXPECT_TRUE(soonRan);
    EXPECT_LT(steady_clock::now() - start, seconds(20));
    // Nothing else comes before the limit.
    start = steady_clock::now();
    // The limit is in seconds, so 0.05 is the 50 ms checked below.
    WebPump::WaitForWork(0.05);
    EXPECT_GE(steady_clock::now() - start, milliseconds(50));
    EXPECT_FALSE(lateRan);
    late.cancel();
    while (!lateDone) WebPump::Pump();  // the cancelled wait's handler runs before the timer goes
    EXPECT_FALSE(lateRan);
}

}  // namespace
