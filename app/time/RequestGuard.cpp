/*
 * Arms an expiry routine for each guarded request. The routine and the request's two callbacks
 * share one flag, and whichever sets it first decides the outcome.
 */
#include "app/time/RequestGuard.h"

#include "app/time/CoroutineController.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Vexor::Drivora2 {
namespace {

Engine::Routine IEExpire(std::shared_ptr<bool> settled, double seconds, std::string what, RequestGuard::Fail onFail) {
    const double deadline = Engine::Time::RealtimeSinceStartup() + seconds;
    // Named, not a temporary of the co_await: g++ 12 may destroy such a temporary twice.
    const auto settledOrLate = [settled, deadline] { return *settled || Engine::Time::RealtimeSinceStartup() >= deadline; };
    co_await Engine::WaitUntil(settledOrLate);
    // The exchange sets the flag and returns its old value. True means a callback already ran, so
    // the expiry ends silently; false claims the outcome before onFail runs, so a reply that comes
    // later is dropped.
    if (std::exchange(*settled, true)) co_return;
    Engine::Log::Warning("[Backend] {0} reached no outcome within {1} s; it counts as timed out", what, seconds);
    if (onFail) onFail(RequestGuard::kTimedOutCode);
}

}  // namespace

std::shared_ptr<bool> RequestGuard::Arm(std::string what, Fail onFail, double seconds) {
    auto settled = std::make_shared<bool>(false);
    CoroutineController::Start(IEExpire(settled, seconds, std::move(what), std::move(onFail)));
    return settled;
}

}  // namespace Vexor::Drivora2
