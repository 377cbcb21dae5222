#pragma once
// The backend's HTTP address of a room.
#include <string>
#include <string_view>

namespace TQNetwork {

/// `hostApi` + "/room/" + `serverName` + "/" + `roomID`, escaped as a URI string.
std::string RoomAddress(std::string_view hostApi, std::string_view serverName, std::string_view roomID);

/// Escapes a text as a URI string: every byte other than the unreserved and reserved
/// characters of URIs and '%' becomes %XX (upper-case hex), so '/', ':' and '?' stay.
std::string EscapeUriString(std::string_view text);

}  // namespace TQNetwork
