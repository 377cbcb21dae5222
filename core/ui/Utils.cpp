#include "core/ui/Utils.h"

#include <algorithm>
#include <cmath>

#include "core/ui/ExtentionMethod.h"

namespace Vexor::Drivora2 {
namespace {

Engine::Routine WaitThenCall(float seconds, std::function<void()> callback) {
    co_await Engine::WaitSeconds(seconds);
    if (callback) callback();
}

Engine::Routine WaitForLoad(std::shared_ptr<Engine::AsyncLoad> operation, std::function<void()> callback) {
    while (operation && !operation->IsDone() && operation->Progress() < 0.9f) co_await Engine::NextFrame();
    if (callback) callback();
}

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

Engine::RoutineHandle Utils::DelayAction(std::function<void()> callback, float seconds) {
    return Engine::Routines::Start(WaitThenCall(seconds, std::move(callback)));
}

Engine::RoutineHandle Utils::OnSceneLoaded(std::shared_ptr<Engine::AsyncLoad> operation, std::function<void()> callback) {
    return Engine::Routines::Start(WaitForLoad(std::move(operation), std::move(callback)));
}

void Utils::RemoveChildren(Engine::GameObject& transform) { ExtentionMethod::DeleteAllChild(transform); }

std::string Utils::formatTime(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0.0;
    seconds = std::clamp(seconds, -1e12, 1e12);  // keeps the whole minutes inside a 64-bit integer
    const double minutes = std::floor(seconds / 60.0);
    const double rest = seconds - 60.0 * minutes;
    const double whole = std::floor(rest);
    const double tenths = std::floor((rest - whole) * 10.0);
    return TwoDigits(static_cast<long long>(minutes)) + ":" + TwoDigits(static_cast<long long>(whole)) + ":0" +
           std::to_string(static_cast<long long>(tenths));
}

}  // namespace Vexor::Drivora2
