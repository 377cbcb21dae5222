/*
 * Runs Url::Parse over literal addresses: good ones are compared part by part with a table,
 * malformed ones have to give an empty result.
 */
#include <gtest/gtest.h>

#include "engine/web/Url.h"

using Engine::Url;

TEST(Url, SplitsAddressesAndFillsDefaultPorts) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        const char* port;
        const char* target;
    };
    // The second row shows three rules: the scheme comes back in lower case, the missing port
    // becomes 443, and the fragment is dropped while the query stays in the target.
    const Case cases[] = {
        {"http://localhost:8080", "http", "localhost", "8080", "/"},
        {"HTTPS://api.example/v1?x=1#frag", "https", "api.example", "443", "/v1?x=1"},
        {"ws://127.0.0.1", "ws", "127.0.0.1", "80", "/"},
        {"wss://[::1]:9443/socket", "wss", "::1", "9443", "/socket"},
        {"http://user:pw@host:81?q", "http", "host", "81", "/?q"},
    };
    for (const Case& c : cases) {
        const auto url = Url::Parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->scheme, c.scheme) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->target, c.target) << c.text;
    }
    // The host field holds ::1 without brackets, so the header has to put them back.
    EXPECT_EQ(Url::Parse("wss://[::1]:9443")->HostHeader(), "[::1]:9443");
}

TEST(Url, RefusesOtherSchemesAndBadPorts) {
    for (const char* text :
         {"", "localhost:8080", "ftp://host", "http://", "http://host:0", "http://host:65536", "http://host:8x", "http://[::1"})
        EXPECT_FALSE(Url::Parse(text)) << text;
}
