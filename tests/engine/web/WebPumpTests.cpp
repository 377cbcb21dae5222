#include <gtest/gtest.h>

#include "engine/web/WebPump.h"
#include "tests/engine/EngineFixture.h"

using Engine::Loop;
using Engine::WebPump;

namespace {

class WebPumpTest : public EngineTest {};

TEST_F(WebPumpTest, WakeFromAnEarlierFrameHookKeepsThePumpRunningEveryFrame) {
    Loop::AddFrameHook([] { WebPump::Wake(); });  // as a client that emits from a frame hook
    int steps = 0;
    const int id = WebPump::Add([&] { ++steps; });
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
