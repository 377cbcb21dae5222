// The transport's greeting and time-sync answer as a bare ENet program speaks them, for the
// benchmarks that measure our server beside such a program.
#pragma once

#include <enet/enet.h>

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

}  // namespace BareEnetPeer
