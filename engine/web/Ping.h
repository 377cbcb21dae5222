#pragma once
// Round-trip measurements to a host, polled once per frame.
#include <functional>
#include <memory>
#include <string>

namespace Engine {

/// One measurement in flight.
class PingProbe {
public:
    virtual ~PingProbe() = default;
    /// Looks for the answer without waiting; true once the measurement has ended.
    virtual bool Poll() = 0;
    /// Once ended: the round trip in whole milliseconds (rounded down), or -1 when it failed.
    virtual int Time() const = 0;
};

/// How the real pinger measures.
enum class PingMethod {
    Auto,          // the first of the three below that the system allows
    IcmpDatagram,  // an ICMP echo on an unprivileged ICMP socket
    IcmpRaw,       // an ICMP echo on a raw socket
    TcpConnect,    // the time a TCP connect takes to be accepted or refused
};

/// Starts pings of numeric IPv4 or IPv6 addresses. No call ever waits: the sockets are
/// non-blocking and each Poll only reads what has arrived.
class Ping {
public:
    /// Makes a probe for an address.
    using Starter = std::function<std::unique_ptr<PingProbe>(const std::string& address)>;

    /// Real time a real ping waits for its answer before it fails (s).
    static constexpr double kLimitSeconds = 2.0;
    /// The port the connect measurement knocks on.
    static constexpr int kTcpPort = 80;

    /// Starts a ping through the installed starter (the real pinger unless one is installed).
    static std::unique_ptr<PingProbe> Start(const std::string& address);
    /// Installs a starter (tests); an empty one brings the real pinger back.
    static void SetStarter(Starter starter);
    /// Starts a real ping by `method`. It fails (-1) at once for an address that is not
    /// numeric or a method the system refuses, and when no answer came within `limitSeconds`.
    static std::unique_ptr<PingProbe> StartReal(const std::string& address, PingMethod method = PingMethod::Auto,
                                                double limitSeconds = kLimitSeconds);
};

}  // namespace Engine
