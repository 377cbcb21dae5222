// Transform replication between two client processes through the real room server: one drives
// its car, the other follows it; both count on the server's clock.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>

#include "tests/netformat/transport/ServerProcess.h"

using TransportTest::FreeUdpPort;
using TransportTest::ServerProcess;
using TransportTest::SteadyClock;

namespace {

double SteadyNow() { return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count(); }

/// One frame of a peer's output.
struct FrameLine {
    double steady;  // s, the frame's start on the machine's steady clock
    double localTime, serverTime, x, driven;
};

std::vector<FrameLine> Frames(const std::string& output) {
    std::vector<FrameLine> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("@f ")) continue;
        std::istringstream fields(line.substr(3));
        long long ns = 0;
        FrameLine f{};
        fields >> ns >> f.localTime >> f.serverTime >> f.x >> f.driven;
        f.steady = static_cast<double>(ns) * 1e-9;
        lines.push_back(f);
    }
    return lines;
}

/// The longest gap between two frames (s).
double LongestFrame(const std::vector<FrameLine>& lines) {
    double longest = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) longest = std::max(longest, lines[i].steady - lines[i - 1].steady);
    return longest;
}

/// A bare network client that asks the server for its clock, as the engine's time sync does, and
/// keeps the answer with the steady time at which it arrived.
class ClockProbe {
public:
    explicit ClockProbe(int port) {
        enet_initialize();
        host = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = static_cast<enet_uint16>(port);
        peer = enet_host_connect(host, &address, 2, 0);
    }
    ~ClockProbe() { enet_host_destroy(host); }
    ClockProbe(const ClockProbe&) = delete;
    ClockProbe& operator=(const ClockProbe&) = delete;

    /// Services the connection and asks for the clock every 50 ms.
    void Step() {
        ENetEvent ev;
        while (enet_host_service(host, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const double arrived = SteadyNow();
            // The reply: kind 6, the request's time, the server's time (f64, little-endian).
            if (ev.packet->dataLength == 17 && ev.packet->data[0] == 6) {
                double server = 0;
                std::memcpy(&server, ev.packet->data + 9, 8);
                offsets.push_back(server - arrived);
            }
            enet_packet_destroy(ev.packet);
        }
        if (connected && SteadyNow() - lastAsked > 0.05) {
            lastAsked = SteadyNow();
            std::uint8_t request[9] = {5};
            ENetPacket* packet = enet_packet_create(request, sizeof request, 0);
            if (enet_peer_send(peer, 1, packet) != 0) enet_packet_destroy(packet);
            enet_host_flush(host);
        }
    }
    /// The server's clock minus the steady clock (s): each answer is stamped before it leaves, so
    /// the latest stamp relative to its arrival is the closest.
    double Offset() const { return *std::max_element(offsets.begin(), offsets.end()); }
    std::size_t Answers() const { return offsets.size(); }

private:
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    double lastAsked = 0;
    std::vector<double> offsets;
};

TEST(ReplicationProcessTest, AReceiverInAnotherProcessFollowsTheOwnersCarOnTheServersClock) {
    const int port = FreeUdpPort();
    ServerProcess server({"--port", std::to_string(port), "--server", "srv", "--room_id", "r1"},
                         {{"DRIVORA_HOST_API", "http://127.0.0.1:1"}});
    ASSERT_TRUE(server.WaitForText("Server Started", 20)) << server.Output();
    ServerProcess a({std::to_string(port), "drive"}, {}, DRIVORA_TRANSFORM_PEER_BIN);
    ASSERT_TRUE(a.WaitForText("@id ", 20)) << a.Output();
    const std::string afterId = a.Output().substr(a.Output().find("@id ") + 4);
    const std::string id = afterId.substr(0, afterId.find('\n'));
    ServerProcess b({std::to_string(port), "watch", id}, {}, DRIVORA_TRANSFORM_PEER_BIN);

    ClockProbe probe(port);
    int aCode = -1, bCode = -1;
    const auto end = SteadyClock::now() + std::chrono::seconds(40);
    while ((aCode < 0 || bCode < 0) && SteadyClock::now() < end) {
        probe.Step();
        if (aCode < 0) aCode = a.WaitForExit(0.001);
        if (bCode < 0) bCode = b.WaitForExit(0.001);
    }
    ASSERT_EQ(aCode, 0) << a.Output();
    ASSERT_EQ(bCode, 0) << b.Output();
    ASSERT_GT(probe.Answers(), 10u);

    const std::vector<FrameLine> owner = Frames(a.Output()), watcher = Frames(b.Output());
    ASSERT_GT(owner.size(), 300u);
    ASSERT_GT(watcher.size(), 300u);
    const auto started = std::find_if(owner.begin(), owner.end(), [](const FrameLine& f) { return f.driven > 0; });
    const auto stopped = std::find_if(owner.begin(), owner.end(), [](const FrameLine& f) { return f.driven >= 60.0; });
    ASSERT_NE(stopped, owner.end());
    const double startSteady = started->steady, stopSteady = stopped->steady;

    // The owner's car is where it drove it: its own relayed states move nothing.
    for (const FrameLine& f : owner) ASSERT_NEAR(f.x, f.driven, 1e-5);

    // Both clients count on the server's clock while the car drives and after.
    const double serverOffset = probe.Offset();
    for (const auto* lines : {&owner, &watcher}) {
        double worst = 0;
        for (const FrameLine& f : *lines)
            if (f.steady >= startSteady) worst = std::max(worst, std::abs(f.localTime - (f.steady + serverOffset)));
        EXPECT_LT(worst, 0.005) << (lines == &owner ? "owner" : "watcher");
        std::cout << (lines == &owner ? "owner" : "watcher") << ": local time off the server's clock by at most " << worst * 1000
                  << " ms\n";
    }

    // The follower trails the car by the easing and a tick (about 2 m at 20 m/s) and never by more
    // than 4 m, plus what the two processes' longest frames add on a loaded machine.
    const double slack = 20.0 * std::max(0.0, LongestFrame(owner) + LongestFrame(watcher) - 2.5 / 60);
    const auto ownerXAt = [&](double steady) {
        const auto next = std::lower_bound(owner.begin(), owner.end(), steady, [](const FrameLine& f, double s) { return f.steady < s; });
        if (next == owner.begin()) return next->driven;
        if (next == owner.end()) return owner.back().driven;
        const FrameLine& before = *(next - 1);
        return before.driven + (next->driven - before.driven) * (steady - before.steady) / (next->steady - before.steady);
    };
    double worstTrail = 0;
    int settled = 0;
    for (const FrameLine& f : watcher) {
        if (f.steady < startSteady) continue;
        worstTrail = std::max(worstTrail, std::abs(ownerXAt(f.steady) - f.x));
        if (f.steady >= stopSteady + 1.0) {
            ++settled;
            EXPECT_NEAR(f.x, 60.0, 0.01);
        }
    }
    std::cout << "the follower trails by at most " << worstTrail << " m (slack for long frames " << slack << " m)\n";
    EXPECT_LE(worstTrail, 4.0 + slack);
    EXPECT_GT(worstTrail, 1.0);  // it does ease
    EXPECT_GT(settled, 10);
}

}  // namespace
