/*
 * Converts Socket.IO packets to and from text: a type digit, a count and dash for binary kinds, an
 * optional namespace with a comma, an optional id, then JSON. Encode moves binary values into
 * separate frames and leaves numbered placeholders. Decode keeps the placeholders it reads, and
 * FillAttachments must be called once the announced frames are there to put the bytes back.
 */
#include "engine/web/SocketIOPacket.h"

#include <cctype>

namespace Engine {
namespace {

constexpr int kMaxDepth = 256;  // deeper data is refused rather than walked

// Exactly two members are required, so an object that merely has such a key among others stays as
// it is. The type of "num" is checked in Fill.
bool IsPlaceholder(const Json& j) {
    if (!j.is_object() || j.size() != 2) return false;
    const auto flag = j.find("_placeholder");
    return flag != j.end() && flag->is_boolean() && flag->get<bool>() && j.contains("num");
}

// Returns false when the data is too deep or a placeholder names no frame.
bool Fill(Json& j, const std::vector<std::string>& frames, int depth) {
    if (depth > kMaxDepth) return false;
    if (IsPlaceholder(j)) {
        const Json& num = j["num"];
        if (!num.is_number_integer()) return false;
        const std::int64_t n = num.get<std::int64_t>();
        // With two frames, 0 and 1 pass while -1 and 2 fail.
        if (n < 0 || n >= static_cast<std::int64_t>(frames.size())) return false;
        const std::string& frame = frames[static_cast<std::size_t>(n)];
        // Overwrites the object `num` refers to, which is why the index was copied out before.
        j = Json::binary(std::vector<std::uint8_t>(frame.begin(), frame.end()));
        return true;
    }
    // A failure can leave part of the data already filled, so the caller should drop the packet.
    if (j.is_structured())
        for (Json& child : j)
            if (!Fill(child, frames, depth + 1)) return false;
    return true;
}

// Moves each binary value of `j` out to `frames`, leaving a placeholder in its place.
void Strip(Json& j, std::vector<std::string>& frames, int depth) {
    if (j.is_binary()) {
        const auto& bytes = j.get_binary();
        // The bytes are copied out before `j` is overwritten, because `bytes` refers into it.
        frames.emplace_back(bytes.begin(), bytes.end());
        // The number is the frame's position in the list; SendPacket passes an empty list, so it
        // starts at 0.
        j = Json{{"_placeholder", true}, {"num", frames.size() - 1}};
        return;
    }
    if (j.is_structured() && depth < kMaxDepth)
        for (Json& child : j) Strip(child, frames, depth + 1);
}

// Lets Encode copy the data only when there is something to strip.
bool ContainsBinary(const Json& j, int depth) {
    if (j.is_binary()) return true;
    if (j.is_structured() && depth < kMaxDepth)
        for (const Json& child : j)
            if (ContainsBinary(child, depth + 1)) return true;
    return false;
}

}  // namespace

// An event with ["file", bytes] becomes 51-["file",{"_placeholder":true,"num":0}] and one frame.
std::string SocketIOPacket::Encode(std::vector<std::string>& attachmentsOut) const {
    const std::size_t firstFrame = attachmentsOut.size();
    const bool binary = !data.is_discarded() && ContainsBinary(data, 0);
    Json payload;
    if (binary) {
        payload = data;
        Strip(payload, attachmentsOut, 0);
    }
    SocketIOPacketType kind = type;
    if (binary && kind == SocketIOPacketType::Event) kind = SocketIOPacketType::BinaryEvent;
    if (binary && kind == SocketIOPacketType::Ack) kind = SocketIOPacketType::BinaryAck;

    std::string text = std::to_string(static_cast<int>(kind));
    if (kind == SocketIOPacketType::BinaryEvent || kind == SocketIOPacketType::BinaryAck)
        text += std::to_string(attachmentsOut.size() - firstFrame) + "-";
    if (nsp != "/") text += nsp + ",";
    if (id) text += std::to_string(*id);
    if (!data.is_discarded()) text += DumpJson(binary ? payload : data);
    return text;
}

// Reads from left to right: 51-/a,7["x"] gives a binary event, one attachment, namespace "/a", id
// 7 and the data ["x"].
std::optional<SocketIOPacket> SocketIOPacket::Decode(std::string_view text, int maxDepth) {
    if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
    SocketIOPacket p;
    p.type = static_cast<SocketIOPacketType>(text[0] - '0');
    std::size_t i = 1;
    const bool binary = p.type == SocketIOPacketType::BinaryEvent || p.type == SocketIOPacketType::BinaryAck;
    if (binary) {
        const std::size_t dash = text.find('-', i);
        // At least one and at most six digits, so the count cannot overflow an int.
        if (dash == std::string_view::npos || dash == i || dash - i > 6) return std::nullopt;
        int count = 0;
        for (; i < dash; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
            count = count * 10 + (text[i] - '0');
        }
        p.attachments = count;
        i = dash + 1;
    }
    if (i < text.size() && text[i] == '/') {
        const std::size_t comma = text.find(',', i);
        // Without a comma the whole rest is the namespace, as in "0/a".
        p.nsp = std::string(text.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
        i = comma == std::string_view::npos ? text.size() : comma + 1;
    }
    const std::size_t idStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i > idStart) {
        // Fifteen digits fit in 64 bits, so stoll cannot throw.
        if (i - idStart > 15) return std::nullopt;
        p.id = std::stoll(std::string(text.substr(idStart, i - idStart)));
    }
    p.data = Json(Json::value_t::discarded);
    if (i < text.size()) {
        try {
            p.data = ReadJson(text.substr(i), maxDepth);
        } catch (const JsonReadError&) {
            p.data = Json(Json::value_t::discarded);
        }
    }
    const bool isAck = p.type == SocketIOPacketType::Ack || p.type == SocketIOPacketType::BinaryAck;
    // Returned instead of refused, so that the callback waiting under this id is released.
    if (isAck && p.id && !p.data.is_array()) {
        p.data = Json(Json::value_t::discarded);
        return p;
    }
    const bool needsArray = isAck || p.type == SocketIOPacketType::Event || p.type == SocketIOPacketType::BinaryEvent;
    // The first test tells an unreadable payload from an absent one: a bare "0" or "1" is valid.
    if ((i < text.size() && p.data.is_discarded()) || (needsArray && !p.data.is_array())) return std::nullopt;
    if ((p.type == SocketIOPacketType::Event || p.type == SocketIOPacketType::BinaryEvent) && (p.data.empty() || !p.data[0].is_string()))
        return std::nullopt;
    return p;
}

bool SocketIOPacket::FillAttachments(const std::vector<std::string>& frames) { return data.is_discarded() || Fill(data, frames, 0); }

}  // namespace Engine
