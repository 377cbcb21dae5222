/*
 * Turns an acknowledgement object into a result flag, an error code and raw data bytes, and later
 * those bytes into text or a JSON tree. FromReply settles the transport form first (binary, base64
 * or plain JSON), so the bytes it stores may still carry a byte-order mark. DataText strips that
 * mark and converts UTF-16 to UTF-8. ReadData parses what DataText gives, so the data is parsed
 * only when it is asked for.
 */
#include "backend/connection/WSBaseResponse.h"

#include <array>
#include <cstdint>

#include "engine/platform/Utf8.h"
#include "engine/web/SocketIOClient.h"

namespace Vexor::Drivora2 {
namespace {

// Standard base64 with optional padding; nullopt when the text is not base64.
std::optional<std::string> DecodeBase64(std::string_view text) {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (std::size_t i = 0; i < alphabet.size(); ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
        return t;
    }();
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A character carries 6 bits, so a single one left over after the groups of four can't fill a
    // byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int v = table[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>((bits >> 16) & 0xFF);
            out += static_cast<char>((bits >> 8) & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // Three leftover characters hold 18 bits: two bytes and 2 spare bits, which are dropped.
    // "TWE=" gives 19, 22 and 4, so bits is 79236 and the bytes are 77 and 97, "Ma".
    if (count == 3) {
        out += static_cast<char>((bits >> 10) & 0xFF);
        out += static_cast<char>((bits >> 2) & 0xFF);
    } else if (count == 2) {
        out += static_cast<char>((bits >> 4) & 0xFF);
    }
    return out;
}

// UTF-16 text (after its mark) as UTF-8; broken surrogates become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    // Needs both bytes of a unit, so an odd last byte is ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t cp = unit(i);
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step of i then
                // skips the low half.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // Only the high half is used up: i stays, so the next unit is decoded on its own
                // and not lost.
                cp = 0xFFFD;
            }
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        Engine::Utf8::Append(out, cp);
    }
    return out;
}

}  // namespace

std::optional<WSBaseResponse> WSBaseResponse::FromReply(const Engine::Json& reply) {
    if (!reply.is_object()) return std::nullopt;
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_boolean()) return std::nullopt;
    WSBaseResponse r;
    r.result = result->get<bool>();
    r.errorCode = Engine::JsonGet<int>(reply, "errorCode", 0);
    const auto data = reply.find("data");
    if (data == reply.end() || data->is_null()) return r;
    if (data->is_binary()) {
        r.data.assign(data->get_binary().begin(), data->get_binary().end());
    } else if (data->is_string()) {
        const std::string& text = data->get_ref<const std::string&>();
        std::optional<std::string> bytes = DecodeBase64(text);
        // Text with a character outside the alphabet, such as the brace that opens a JSON object,
        // is kept as it stands.
        r.data = bytes ? std::move(*bytes) : text;
    } else {
        r.data = Engine::DumpJson(*data);
    }
    return r;
}

int WSBaseResponse::MaxDataDepth() { return Engine::SocketIOLimits::FromSettings().maxDepth; }

Engine::Json WSBaseResponse::ReadData() const {
    try {
        return Engine::ReadJson(DataText(), MaxDataDepth());
    } catch (const Engine::JsonReadError& e) {
        // The new message gives the depth bound or the byte position, but none of the reply's
        // text.
        throw WSParseError(e.tooDeep ? std::string("the data is nested deeper than ") + std::to_string(MaxDataDepth()) + " levels"
                                     : "the data is not JSON (at byte " + std::to_string(e.byte) + ")");
    }
}

std::string WSBaseResponse::DataText() const {
    const std::string_view d = data;
    if (d.starts_with("\xEF\xBB\xBF")) return std::string(d.substr(3));
    if (d.starts_with("\xFF\xFE")) return Utf16ToUtf8(d.substr(2), false);
    if (d.starts_with("\xFE\xFF")) return Utf16ToUtf8(d.substr(2), true);
    return data;
}

}  // namespace Vexor::Drivora2
