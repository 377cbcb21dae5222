// The transport's greeting and time-sync answer as a bare ENet program speaks them, for the
// benchmarks that measure our server beside such a program.
#pragma once

#include <enet/enet.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace BareEnetPeer {

/// Appends n bytes of a value, little-endian, as our layer writes numbers.
inline void Append(std::vector<std::uint8_t>& out, const void* value, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    out.insert(out.end(), bytes, bytes + n);
}

/// Greets a peer that just connected with its client id and the program's clock (s).
inline void SendWelcome(ENetPeer* peer, std::uint64_t id, double now) {
    std::vector<std::uint8_t> welcome{1};
    Append(welcome, &id, 8);
    Append(welcome, &now, 8);
    enet_peer_send(peer, 0, enet_packet_create(welcome.data(), welcome.size(), ENET_PACKET_FLAG_RELIABLE));
}

/// Answers a time-sync request with its stamp and the program's clock (s); false for any other packet.
inline bool AnswerTimeSync(const ENetEvent& ev, double now) {
    if (ev.packet->dataLength != 9 || ev.packet->data[0] != 5) return false;
    std::vector<std::uint8_t> reply{6};
    Append(reply, ev.packet->data + 1, 8);
    Append(reply, &now, 8);
    enet_peer_send(ev.peer, 1, enet_packet_create(reply.data(), reply.size(), 0));
    return true;
}

/// Serves `port` paced as the room server is: 60 frames a second with the socket read as
/// datagrams arrive in between and one flush a frame. It greets connecting peers and answers
/// time requests, just enough of our layer's packets for its clients to count as connected;
/// every other packet goes to `onReceive(host, event)`, which owns it, and `onFrame(host)` runs
/// at the end of each frame before the flush. Exits 1 when it cannot listen.
template <typename OnReceive, typename OnFrame>
[[noreturn]] void ServePaced(int port, OnReceive onReceive, OnFrame onFrame) {
    enet_initialize();
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = static_cast<enet_uint16>(port);
    ENetHost* host = enet_host_create(&address, 16, 2, 0, 0);
    if (!host) _exit(1);
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    std::uint64_t nextId = 1;
    auto frame = std::chrono::steady_clock::now();
    for (;;) {
        frame += std::chrono::microseconds(16667);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(frame - std::chrono::steady_clock::now()).count();
            ENetEvent ev;
            if (enet_host_service(host, &ev, static_cast<enet_uint32>(std::max<long long>(left, 0))) <= 0) break;
            if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                SendWelcome(ev.peer, nextId++, seconds());
            } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                if (AnswerTimeSync(ev, seconds()))
                    enet_packet_destroy(ev.packet);
                else
                    onReceive(host, ev);
            }
        }
        onFrame(host);
        enet_host_flush(host);
    }
}

}  // namespace BareEnetPeer
