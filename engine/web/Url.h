#pragma once
// Splitting network addresses into their parts.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The parts of an absolute address such as "wss://host:8443/path?q=1".
struct Url {
    std::string scheme;  // lower case: "http", "https", "ws" or "wss"
    std::string host;    // without brackets for IPv6 literals
    std::string port;    // the scheme's default when the address gives none
    std::string target;  // path and query, "/" at least
    /// True for "https" and "wss".
    bool Secure() const { return scheme == "https" || scheme == "wss"; }
    /// "host:port" as the Host header carries it (brackets around IPv6 literals).
    std::string HostHeader() const;
    /// Parses http, https, ws and wss addresses; nullopt for anything else or a bad port.
    static std::optional<Url> Parse(std::string_view text);
};

}  // namespace Engine
