/*
 * Joins a room's address and percent-escapes it byte by byte.
 */
#include "netformat/transport/RoomAddress.h"

#include <string>

namespace TQNetwork {

std::string RoomAddress(std::string_view hostApi, std::string_view serverName, std::string_view roomID) {
    std::string address(hostApi);
    address += "/room/";
    address += serverName;
    address += "/";
    address += roomID;
    return EscapeUriString(address);
}

std::string EscapeUriString(std::string_view text) {
    // '%' is kept, so an existing "%20" is not escaped a second time.
    static constexpr std::string_view kept = "-_.~:/?#[]@!$&'()*+,;=%";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte above 127 could index hex negatively.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || kept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            // High half first: a space, 0x20, gives "%20".
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

}  // namespace TQNetwork
