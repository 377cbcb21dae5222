#pragma once
// The backend's clock as the game clock asks it. Until the backend installs its own, the
// stand-in answers as a backend that is not connected.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "app/common/BackendCodes.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The time server.
class ITimeServer {
public:
    /// Receives the backend's seconds since 1970-01-01 UTC.
    using OnSeconds = std::function<void(std::int64_t)>;
    /// Receives a failure code.
    using OnError = std::function<void(int)>;
    /// What the stand-in fails with: the connection is not open.
    static constexpr int kNotConnected = BackendCode::kNotConnected;

    virtual ~ITimeServer() = default;
    /// Asks the backend's time; calls one handler once, possibly inside the call. Stand-in:
    /// onFail(kNotConnected) at once.
    virtual void Ask(OnSeconds onSuccess, OnError onFail) {
        if (onFail) onFail(kNotConnected);
    }

    /// Installs the time server (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ITimeServer> server) { InstalledSlot<ITimeServer>::Install(std::move(server)); }
    /// The installed time server, else the stand-in.
    static ITimeServer& Current() { return InstalledSlot<ITimeServer>::Current(); }
};

}  // namespace Vexor::Drivora2
