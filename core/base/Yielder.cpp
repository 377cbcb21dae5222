/*
 * Hands out wait objects from a cache keyed by seconds, so repeated waits of one length share a
 * single object.
 */
#include "core/base/Yielder.h"

#include <unordered_map>

namespace Vexor::Lib::Helper {
namespace {

std::unordered_map<float, Engine::WaitSeconds>& TimeInterval() {
    static std::unordered_map<float, Engine::WaitSeconds> waits = [] {
        std::unordered_map<float, Engine::WaitSeconds> m;
        m.reserve(100);
        return m;
    }();
    return waits;
}

}  // namespace

const Engine::WaitSeconds& Yielder::Wait(float seconds) {
    if (!(seconds > 0.0f)) seconds = 0.0f;  // negatives, -0 and NaN share the wait of 0
    // try_emplace builds a wait only for a new key. Map nodes stay in place on a rehash, so
    // references handed out earlier remain valid.
    return TimeInterval().try_emplace(seconds, seconds).first->second;
}

const Engine::WaitSeconds& Yielder::WaitForMiliseconds(std::uint32_t milliseconds) {
    return Wait(static_cast<float>(milliseconds) / 1000.0f);
}

const Engine::EndOfFrame& Yielder::EndOfFrame() {
    static const Engine::EndOfFrame wait;
    return wait;
}

}  // namespace Vexor::Lib::Helper
