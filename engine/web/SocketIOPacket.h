#pragma once
// Socket.IO packets (protocol 5) in their text form, with binary attachments.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Json.h"

namespace Engine {

/// Kinds of Socket.IO packets.
enum class SocketIOPacketType { Connect = 0, Disconnect = 1, Event = 2, Ack = 3, ConnectError = 4, BinaryEvent = 5, BinaryAck = 6 };

/// One Socket.IO packet. Binary attachments live inside `data` as JSON binary values.
struct SocketIOPacket {
    SocketIOPacketType type = SocketIOPacketType::Event;
    std::string nsp = "/";
    std::optional<std::int64_t> id;  // acknowledgement id
    Json data;                       // discarded (no payload) when the packet carries none
    int attachments = 0;             // binary frames still to come after the text (decoding only)

    /// The text form; binary values in `data` are replaced by placeholders and appended to
    /// `attachmentsOut` in order (the packet becomes a binary event or acknowledgement).
    std::string Encode(std::vector<std::string>& attachmentsOut) const;
    /// Reads the text form, its JSON nested at most `maxDepth` levels; nullopt when it is
    /// malformed. An acknowledgement whose header reads but whose payload does not (not JSON,
    /// too deep, not an array) comes back with `data` discarded, so that its callback still
    /// learns that the answer came. Placeholders stay in `data` until FillAttachments is given
    /// the frames that followed.
    static std::optional<SocketIOPacket> Decode(std::string_view text, int maxDepth = kJsonMaxDepth);
    /// Replaces the placeholders in `data` by the attachments; false when one names no attachment.
    bool FillAttachments(const std::vector<std::string>& frames);
};

}  // namespace Engine
