/*
 * Splits an http, https, ws or wss address into scheme, host, port and request target, and builds
 * the Host header value from the result. Parsing cuts at the first "://", then at the start of the
 * path, query or fragment, and gives up with nullopt when a part is unusable.
 */
#include "engine/web/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine {

std::string Url::HostHeader() const {
    // Only an IPv6 literal can hold a colon here: "::1" with port 443 gives "[::1]:443".
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + port;
}

std::optional<Url> Url::Parse(std::string_view text) {
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    Url url;
    url.scheme = std::string(text.substr(0, colon));
    std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string defaultPort;
    if (url.scheme == "http" || url.scheme == "ws")
        defaultPort = "80";
    else if (url.scheme == "https" || url.scheme == "wss")
        defaultPort = "443";
    else
        return std::nullopt;

    std::string_view rest = text.substr(colon + 3);
    const std::size_t slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    std::string_view target = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    if (const std::size_t hash = target.find('#'); hash != std::string_view::npos) target = target.substr(0, hash);
    url.target = std::string(target);
    if (url.target.empty() || url.target.front() != '/') url.target.insert(url.target.begin(), '/');
    // User information is discarded up to the last '@'.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);

    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        url.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else {
        // An IPv6 literal needs its brackets: "fe80::1" splits into host "fe80" and port ":1",
        // which is refused below.
        const std::size_t portColon = authority.find(':');
        url.host = std::string(authority.substr(0, portColon));
        if (portColon != std::string_view::npos) port = authority.substr(portColon + 1);
    }
    if (url.host.empty()) return std::nullopt;
    if (port.empty()) {
        url.port = defaultPort;
    } else {
        unsigned value = 0;
        const auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The whole text must be a number, so "80x" fails; "0443" is stored as "443".
        if (ec != std::errc() || ptr != port.data() + port.size() || value == 0 || value > 65535) return std::nullopt;
        url.port = std::to_string(value);
    }
    return url;
}

}  // namespace Engine
