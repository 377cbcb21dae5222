#pragma once
// The game clock's third source: a daytime service over TCP.
#include <memory>
#include <optional>
#include <string_view>

#include "app/time/TimeSourceClock.h"
#include "engine/platform/DateTime.h"

namespace Engine {
class TcpTransfer;
}

/// The daytime clock: reads the reply of the service at the settings daytime_host and
/// daytime_port (13 unless set) to its end, within kReadLimit, and takes the UTC date and time
/// from its characters 7 to 23. A failure is logged and leaves the clock as it was; it is not
/// tried again until the next InitializeTime.
class TimeManager : public Vexor::Drivora2::NetworkClock<TimeManager> {
public:
    /// Real time the connection and the read may take (s).
    static constexpr double kReadLimit = 10.0;
    /// The daytime service's port unless the setting gives one.
    static constexpr int kDefaultPort = 13;

    /// Starts a read, unless one is running.
    static void InitializeTime();
    /// True while a read runs.
    static bool IsRequesting();
    /// The UTC time of a daytime reply ("yy-MM-dd HH:mm:ss" from index 7; years 00 to 49 are
    /// 2000 to 2049, 50 to 99 are 1950 to 1999), or nullopt when the reply holds none.
    static std::optional<Engine::DateTime> ParseReply(std::string_view reply);
    /// Not loaded, no read.
    static void ResetForTests();

private:
    static inline std::shared_ptr<Engine::TcpTransfer> reading;
};
