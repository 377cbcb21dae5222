#include "engine/web/WebPump.h"

#include <exception>

#include "engine/objects/Loop.h"
#include "engine/platform/Log.h"
#include "engine/web/IoContext.h"

namespace Engine {
namespace {

struct PumpState {
    Signal<> steps;
    SignalKey hookId = 0;
    bool pumping = false;
};

PumpState& State() {
    static PumpState state;
    return state;
}

}  // namespace

namespace detail {
boost::asio::io_context& IoContext() {
    static boost::asio::io_context io;
    return io;
}
}  // namespace detail

void WebPump::Pump() {
    PumpState& s = State();
    if (s.pumping) return;
    s.pumping = true;
    boost::asio::io_context& io = detail::IoContext();
    // poll() marks the context stopped whenever it runs out of work.
    io.restart();
    io.poll();
    s.steps.Raise();
    s.pumping = false;
}

SignalKey WebPump::Add(std::function<void()> step) {
    const SignalKey id = State().steps.Add([step = std::move(step)] {
        try {
            step();
        } catch (const std::exception& e) {
            Log::Error("[WebPump] a network callback failed: {0}", e.what());
        } catch (...) {
            Log::Error("[WebPump] a network callback failed");
        }
    });
    Wake();
    return id;
}

void WebPump::Wake() {
    PumpState& s = State();
    // An engine reset drops every frame hook without telling.
    if (s.steps.Empty() || Loop::HasFrameHook(s.hookId)) return;
    s.hookId = Loop::AddFrameHook([] { WebPump::Pump(); });
}

void WebPump::Remove(SignalKey id) {
    PumpState& s = State();
    if (!s.steps.Remove(id)) return;
    if (s.steps.Empty() && s.hookId != 0) {
        Loop::RemoveFrameHook(s.hookId);
        s.hookId = 0;
    }
}

}  // namespace Engine
