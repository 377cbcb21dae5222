#pragma once
// One outcome per backend request, even when the reply never reaches a callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Vexor::Drivora2 {

/// A reply the backend client cannot read reaches neither callback of its request. A guarded
/// request settles once: with its own outcome, or, when none came within the client's request
/// time-out plus a margin (real time), as a failure with the time-out's code.
class RequestGuard {
public:
    /// The backend client's request time-out (10 s) plus a margin for a late frame.
    static constexpr double kTimeoutSeconds = 12.0;
    /// The failure code of a request time-out.
    static constexpr std::int32_t kTimedOutCode = 4;

    using Fail = std::function<void(std::int32_t code)>;

    /// The guarded callbacks of one request.
    template <typename... Args>
    struct Callbacks {
        std::function<void(Args...)> onDone;
        Fail onFail;
    };

    /// Wraps the callbacks of one request: the first outcome runs its callback and every later one
    /// is dropped; with no outcome after `seconds` of real time, a warning naming `what` is logged
    /// and onFail gets kTimedOutCode. Args are the success callback's parameters (none unless given).
    template <typename... Args>
    static Callbacks<Args...> Guard(std::string what, std::type_identity_t<std::function<void(Args...)>> onDone, Fail onFail,
                                    double seconds = kTimeoutSeconds) {
        std::shared_ptr<bool> settled = Arm(std::move(what), onFail, seconds);
        return {[settled, onDone = std::move(onDone)](Args... args) {
                    if (std::exchange(*settled, true)) return;
                    if (onDone) onDone(std::forward<Args>(args)...);
                },
                [settled, onFail = std::move(onFail)](std::int32_t code) {
                    if (std::exchange(*settled, true)) return;
                    if (onFail) onFail(code);
                }};
    }

private:
    /// Starts the expiry of one request; the flag it returns is set by the first outcome.
    static std::shared_ptr<bool> Arm(std::string what, Fail onFail, double seconds);
};

}  // namespace Vexor::Drivora2
