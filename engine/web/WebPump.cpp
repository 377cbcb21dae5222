#include "engine/web/WebPump.h"

#include <exception>
#include <map>
#include <vector>

#include "engine/objects/Loop.h"
#include "engine/platform/Log.h"
#include "engine/web/IoContext.h"

namespace Engine {
namespace {

struct PumpState {
    std::map<int, std::function<void()>> steps;
    int nextId = 1;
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
    std::vector<int> ids;
    ids.reserve(s.steps.size());
    for (const auto& [id, step] : s.steps) ids.push_back(id);
    for (const int id : ids) {
        const auto it = s.steps.find(id);
        if (it == s.steps.end()) continue;  // removed by an earlier step's callback
        const std::function<void()> step = it->second;
        try {
            step();
        } catch (const std::exception& e) {
            Log::Error("[WebPump] a network callback failed: {0}", e.what());
        } catch (...) {
            Log::Error("[WebPump] a network callback failed");
        }
    }
    s.pumping = false;
}

int WebPump::Add(std::function<void()> step) {
    PumpState& s = State();
    const int id = s.nextId++;
    s.steps.emplace(id, std::move(step));
    Wake();
    return id;
}

void WebPump::Wake() {
    PumpState& s = State();
    // An engine reset drops every frame hook without telling.
    if (s.steps.empty() || Loop::HasFrameHook(s.hookId)) return;
    s.hookId = Loop::AddFrameHook([] { WebPump::Pump(); });
}

void WebPump::Remove(int id) {
    PumpState& s = State();
    if (s.steps.erase(id) == 0) return;
    if (s.steps.empty() && s.hookId != 0) {
        Loop::RemoveFrameHook(s.hookId);
        s.hookId = 0;
    }
}

}  // namespace Engine
