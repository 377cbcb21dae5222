#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/web/WebPump.h"
#include "tests/engine/EngineFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Loop;
using Engine::WebPump;

namespace {

class WebPumpTest : public EngineTest {
protected:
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
        if (steps.size() == 1) Step("added");
        WebPump::Remove(ids[1]);
    });
    Step("removed");
    Step("throws", [] { throw std::runtime_error("lost the socket"); });
    Step("last");
    WebPump::Pump();
    WebPump::Pump();
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "throws", "last", "a", "throws", "last", "added"}));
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
    WebPump::Wake();
    Frames(1);
    EXPECT_EQ(steps, 4);
    WebPump::Remove(id);
}

}  // namespace
