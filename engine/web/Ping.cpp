/*
 * Measures the round trip to a numeric address by ICMP echo or by TCP connect, without blocking.
 * Ping::Start passes the call to an installed starter if there is one, else to StartReal, which
 * parses the address and picks the method. Socket probes send as they are opened; the owner then
 * calls Poll until it returns true and reads Time, which is in milliseconds or -1 for failure.
 * SocketProbe keeps the clock, deadline and socket, while its subclasses decide in Check what
 * counts as an answer.
 */
#include "engine/web/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kEchoRequest4 = 8, kEchoReply4 = 0, kEchoRequest6 = 128, kEchoReply6 = 129;

Ping::Starter& InstalledStarter() {
    static Ping::Starter starter;
    return starter;
}

/// A numeric address to measure.
struct Target {
    sockaddr_storage address{};
    socklen_t length = 0;
    int family = AF_UNSPEC;
};

std::optional<Target> ParseAddress(std::string text) {
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    Target t;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&t.address);
    if (::inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        t.length = sizeof(sockaddr_in);
        t.family = AF_INET;
        return t;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&t.address);
    if (::inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        t.length = sizeof(sockaddr_in6);
        t.family = AF_INET6;
        return t;
    }
    return std::nullopt;
}

/// A probe that ended before it began.
class FailedProbe : public PingProbe {
public:
    bool Poll() override { return true; }
    int Time() const override { return -1; }
};

/// A measurement on one non-blocking socket, ended by an answer, an error or the time limit.
class SocketProbe : public PingProbe {
public:
    // The clock starts here, so subclasses build the probe before they send. The member sent must
    // stay declared ahead of deadline, which is computed from it.
    SocketProbe(int fd, double limitSeconds)
        : fd(fd),
          sent(Clock::now()),
          deadline(sent + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds))) {}
    ~SocketProbe() override { Close(); }
    SocketProbe(const SocketProbe&) = delete;
    SocketProbe& operator=(const SocketProbe&) = delete;

    // Check runs before the deadline test, so an answer already waiting counts even if this call
    // comes late. Once done, Check is not called again, as fd is then -1.
    bool Poll() override {
        if (done) return true;
        Check();
        if (!done && Clock::now() >= deadline) Finish(-1);
        return done;
    }
    int Time() const override { return done ? result : -1; }

protected:
    /// Reads what has arrived; calls Answered or Finish(-1) when the measurement is over.
    virtual void Check() = 0;
    // The time runs up to the Poll that finds the answer and is cut to whole milliseconds: 12.9 ms
    // gives 12, and under 1 ms gives 0, which is still a success.
    void Answered() { Finish(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count())); }
    // Closes the socket at once. Close sets fd to -1, so the destructor cannot close a number the
    // system has since given to another file.
    void Finish(int ms) {
        done = true;
        result = ms;
        Close();
    }
    int fd = -1;

private:
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    Clock::time_point sent;
    Clock::time_point deadline;
    bool done = false;
    int result = -1;
};

// The Internet checksum: big-endian 16-bit words are added, carries folded back in and the result
// inverted. Words 0x0800, 0x1234 and 0x0001 add up to 0x1a35 and give 0xe5ca.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word padded with zero.
    if (size % 2) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

/// An ICMP echo on a datagram (unprivileged) or raw socket.
class IcmpProbe : public SocketProbe {
public:
    /// Opens the socket and sends the echo; nullptr when the system refuses the socket.
    static std::unique_ptr<PingProbe> Open(const Target& target, bool raw, double limitSeconds) {
        const int protocol = target.family == AF_INET ? static_cast<int>(IPPROTO_ICMP) : static_cast<int>(IPPROTO_ICMPV6);
        const int fd = ::socket(target.family, (raw ? SOCK_RAW : SOCK_DGRAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
        if (fd < 0) return nullptr;
        // Each probe takes two values: the first gets the process id XOR 0 and seq 1, the second
        // the process id XOR 0x0200 and seq 3. Probes running together thus differ in seq, the
        // only field checked on datagram sockets.
        static std::atomic<std::uint16_t> counter{0};
        auto probe = std::unique_ptr<IcmpProbe>(new IcmpProbe(fd, limitSeconds, target.family, raw));
        probe->id = static_cast<std::uint16_t>(::getpid() ^ (counter.fetch_add(1) << 8));
        probe->seq = counter.fetch_add(1);
        std::array<std::uint8_t, 16> packet{};
        packet[0] = target.family == AF_INET ? kEchoRequest4 : kEchoRequest6;
        packet[4] = static_cast<std::uint8_t>(probe->id >> 8);
        packet[5] = static_cast<std::uint8_t>(probe->id);
        packet[6] = static_cast<std::uint8_t>(probe->seq >> 8);
        packet[7] = static_cast<std::uint8_t>(probe->seq);
        if (target.family == AF_INET) {  // the system fills in the ICMPv6 checksum itself
            // Bytes 2 and 3 hold the checksum itself and must still be zero while it is computed.
            const std::uint16_t sum = Checksum(packet.data(), packet.size());
            packet[2] = static_cast<std::uint8_t>(sum >> 8);
            packet[3] = static_cast<std::uint8_t>(sum);
        }
        // A failed send returns a probe that is already done with -1, so StartReal does not go on
        // to the next method; only a refused socket gives nullptr.
        if (::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&target.address), target.length) < 0)
            probe->Finish(-1);
        return probe;
    }

protected:
    void Check() override {
        std::array<std::uint8_t, 1500> buffer;
        // Reads past packets that do not match until the queue is empty, since a raw socket also
        // receives ICMP meant for other processes.
        for (;;) {
            const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
                Finish(-1);  // an error the network reported (unreachable host...)
                return;
            }
            std::size_t offset = 0;
            // The low four bits count 4-byte words: a first byte of 0x45 gives 5 * 4 = 20, so at
            // least 28 bytes must have arrived.
            if (raw && family == AF_INET && n > 0) offset = static_cast<std::size_t>(buffer[0] & 0x0f) * 4;  // raw IPv4 keeps the IP header
            if (static_cast<std::size_t>(n) < offset + 8) continue;
            const std::uint8_t* icmp = buffer.data() + offset;
            if (icmp[0] != (family == AF_INET ? kEchoReply4 : kEchoReply6)) continue;
            const auto gotId = static_cast<std::uint16_t>(icmp[4] << 8 | icmp[5]);
            const auto gotSeq = static_cast<std::uint16_t>(icmp[6] << 8 | icmp[7]);
            // A datagram socket has its identifier set by the system, which also filters by it.
            if (gotSeq != seq || (raw && gotId != id)) continue;
            Answered();
            return;
        }
    }

private:
    IcmpProbe(int fd, double limitSeconds, int family, bool raw) : SocketProbe(fd, limitSeconds), family(family), raw(raw) {}
    int family;
    bool raw;
    std::uint16_t id = 0;
    std::uint16_t seq = 0;
};

/// The time a TCP connect takes to be accepted or refused.
class TcpProbe : public SocketProbe {
public:
    // Takes target by value because the port is written into it. A refused socket gives a
    // FailedProbe rather than nullptr, as no method follows this one.
    static std::unique_ptr<PingProbe> Open(Target target, double limitSeconds) {
        const int fd = ::socket(target.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return std::make_unique<FailedProbe>();
        const auto port = htons(static_cast<std::uint16_t>(Ping::kTcpPort));
        if (target.family == AF_INET)
            reinterpret_cast<sockaddr_in*>(&target.address)->sin_port = port;
        else
            reinterpret_cast<sockaddr_in6*>(&target.address)->sin6_port = port;
        auto probe = std::unique_ptr<TcpProbe>(new TcpProbe(fd, limitSeconds));
        // The connect may settle at once; otherwise it reports EINPROGRESS and Check picks up the
        // outcome later.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&target.address), target.length) == 0 || errno == ECONNREFUSED)
            probe->Answered();
        else if (errno != EINPROGRESS)
            probe->Finish(-1);
        return probe;
    }

protected:
    void Check() override {
        pollfd p{fd, POLLOUT, 0};
        // Writable means the connect has ended, well or badly, and SO_ERROR then tells which. The
        // zero time-out makes poll return at once; with no event, the next Poll looks again.
        if (::poll(&p, 1, 0) <= 0) return;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        if (error == 0 || error == ECONNREFUSED)
            Answered();  // a refusal also crossed the network
        else
            Finish(-1);
    }

private:
    TcpProbe(int fd, double limitSeconds) : SocketProbe(fd, limitSeconds) {}
};

}  // namespace

std::unique_ptr<PingProbe> Ping::Start(const std::string& address) {
    // An installed starter replaces the real measurement entirely; setting an empty one brings it
    // back.
    if (const Starter& starter = InstalledStarter()) return starter(address);
    return StartReal(address);
}

void Ping::SetStarter(Starter starter) { InstalledStarter() = std::move(starter); }

std::unique_ptr<PingProbe> Ping::StartReal(const std::string& address, PingMethod method, double limitSeconds) {
    const std::optional<Target> target = ParseAddress(address);
    if (!target) {
        Log::Warning("[Ping] not a numeric address: {0}", address);
        return std::make_unique<FailedProbe>();
    }
    // Auto goes from datagram to raw to TCP until a socket opens. A named method tries only
    // itself, and a refused ICMP socket then ends in the FailedProbe below.
    if (method == PingMethod::Auto || method == PingMethod::IcmpDatagram)
        if (auto probe = IcmpProbe::Open(*target, false, limitSeconds)) return probe;
    if (method == PingMethod::Auto || method == PingMethod::IcmpRaw)
        if (auto probe = IcmpProbe::Open(*target, true, limitSeconds)) return probe;
    if (method == PingMethod::Auto || method == PingMethod::TcpConnect) return TcpProbe::Open(*target, limitSeconds);
    return std::make_unique<FailedProbe>();
}

}  // namespace Engine
