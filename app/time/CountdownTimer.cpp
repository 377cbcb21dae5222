/*
 * Implements a countdown as one delayed call on the engine's global owner, with the call's name as
 * the key for cancelling it.
 */
#include "app/time/CountdownTimer.h"

#include <algorithm>
#include <cstdint>

#include "engine/time/Invoker.h"

namespace Vexor::Drivora2 {

GameTimeCountdown::GameTimeCountdown() {
    static std::uint64_t made = 0;
    // The running number keeps names distinct, so stopping one countdown leaves the others
    // pending.
    callName = "GameTimeCountdown#" + std::to_string(++made);
}

void GameTimeCountdown::Countdown(double seconds, std::function<void()> onComplete) {
    Stop();
    Engine::Invoker::Invoke(
        Engine::kGlobalOwner, callName, onComplete ? std::move(onComplete) : [] {}, static_cast<float>(std::max(0.0, seconds)));
}

void GameTimeCountdown::Stop() { Engine::Invoker::Cancel(Engine::kGlobalOwner, callName); }

}  // namespace Vexor::Drivora2
