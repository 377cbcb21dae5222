#include "engine/web/WebPump.h"

#include <chrono>
#include <exception>

#include "engine/objects/Loop.h"
#include "engine/platform/Log.h"
#include "engine/web/IoContext.h"

namespace Engine {
namespace {

using PumpClock = std::chrono::steady_clock;

// While the sockets have nothing, a loop stepped back to back asks them at most this often: the
// kernel call is most of the cost of an idle frame. Work queued by a client is polled at once.
constexpr auto kIdlePollInterval = std::chrono::microseconds(20);

struct PumpState {
    Signal<> steps;
    SignalKey hookId = 0;
    bool pumping = false;
    bool idle = false;  // the last poll ran nothing and no client has queued work since
    bool woken = false;  // a client queued work since the pump's poll
    PumpClock::time_point lastPoll;
    PumpClock::time_point now;  // read once at the start of the running pump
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
    const PumpClock::time_point now = s.now = PumpClock::now();
    if (!s.idle || now - s.lastPoll >= kIdlePollInterval) {
        boost::asio::io_context& io = detail::IoContext();
        // poll() marks the context stopped whenever it runs out of work.
        io.restart();
        s.idle = io.poll() == 0;
        s.lastPoll = now;
    }
    s.woken = false;
    s.steps.Raise();
    // What the steps sent goes on its way in this pump: the writes queued behind a socket's
    // first message are gathered by handlers the poll runs, and would otherwise wait a frame.
    if (s.woken) {
        boost::asio::io_context& io = detail::IoContext();
        io.restart();
        if (io.poll() > 0) s.idle = false;
    }
    s.pumping = false;
}

PumpClock::time_point WebPump::Now() {
    const PumpState& s = State();
    return s.pumping ? s.now : PumpClock::now();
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
    s.idle = false;
    s.woken = true;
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

void WebPump::WaitForWork(double maxSeconds) {
    PumpState& s = State();
    if (s.pumping || maxSeconds <= 0.0) return;
    boost::asio::io_context& io = detail::IoContext();
    io.restart();
    if (io.run_one_for(std::chrono::duration_cast<PumpClock::duration>(std::chrono::duration<double>(maxSeconds))) > 0) s.idle = false;
}

}  // namespace Engine
