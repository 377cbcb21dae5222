// The Socket.IO client against a hostile server (tests/backend/node/hostile-server.js): each
// attack leaves the client running, taking less than 100 MB more memory, and reconnecting at
// the back-off pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/web/SocketIOClient.h"
#include "engine/web/WebPump.h"
#include "tests/engine/ProcessStats.h"
#include "tests/engine/web/SocketIOTestServer.h"

using Engine::Json;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SocketIOClient;
using Engine::SocketIOOptions;
using SteadyClock = std::chrono::steady_clock;

namespace {

struct HostileCase {
    const char* name;
    std::vector<std::string> mode;  // the server's arguments
    bool dropsConnections;          // the client leaves and comes back, else it stays connected
    const char* warning;            // what the client logs (a warning, or an error for unreadable data)
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

const HostileCase cases[] = {
    {"DeepAcknowledgement", {"deep-ack", "200000"}, false, "unreadable (not JSON, or nested more than 64 levels deep)"},
    {"NineHundredThousandAttachments",
     {"attachments", "999999", "65536"},
     true,
     "the server sent a packet of 999999 attachments, more than 32"},
    {"AttachmentsPastThePacketBound", {"attachments", "16", "1048576"}, true, "the server sent a packet of more than 8388608 bytes"},
    {"HugePingInterval",
     {"ping", "1e300"},
     false,
     "[SocketIO] handshake pingInterval of 1e+300 ms is outside 1 to 300000 ms; using 25000 ms"},
};

class SocketIOHostileTest : public ::testing::TestWithParam<HostileCase> {};

}  // namespace

TEST_P(SocketIOHostileTest, LeavesTheClientRunningSmallAndReconnectingAtItsPace) {
    const HostileCase& attack = GetParam();
    SocketIOTestServer server(attack.mode, "hostile-server.js");
    SocketIOOptions options;
    options.reconnectionDelay = 0.2;
    options.reconnectionDelayMax = 0.2;
    options.randomizationFactor = 0;
    LogCapture log;
    // The heap in use rather than the resident set: what the client reads and drops again would
    // otherwise count for as long as the sanitizer keeps it in quarantine.
    const std::size_t heapBefore = ProcessStats::HeapInUseBytes();
    std::size_t heapPeak = heapBefore;
    SocketIOClient client(server.Url(), options);
    std::vector<SteadyClock::time_point> connects, disconnects;
    client.On("connect", [&](const Json&) { connects.push_back(SteadyClock::now()); });
    client.On("disconnect", [&](const Json&) { disconnects.push_back(SteadyClock::now()); });
    int acks = 0;  // acknowledgements that could be read
    client.Open();
    // Three seconds of asking for acknowledgements, ten a second.
    auto nextAsk = SteadyClock::now();
    server.WaitFor([] { return false; }, 3.0,
                   [&] {
                       Engine::WebPump::Pump();
                       heapPeak = std::max(heapPeak, ProcessStats::HeapInUseBytes());
                       if (client.IsConnected() && SteadyClock::now() >= nextAsk) {
                           client.Emit("ask", Json::array({1}), [&](const Json& answer) { acks += !answer.is_discarded(); });
                           nextAsk += std::chrono::milliseconds(100);
                       }
                   });

    EXPECT_TRUE(log.Has(LogLevel::Warning, attack.warning) || log.Has(LogLevel::Error, attack.warning));
    const double addedMb = static_cast<double>(heapPeak - heapBefore) / 1e6;
    EXPECT_LT(addedMb, 100.0) << "the client took " << addedMb << " MB more at its peak";
    ASSERT_FALSE(connects.empty());
    if (!attack.dropsConnections) {
        EXPECT_TRUE(client.IsConnected());
        EXPECT_EQ(connects.size(), 1u);
        EXPECT_TRUE(disconnects.empty());
        EXPECT_EQ(server.CountLines("CONNECTION "), 1);
        EXPECT_EQ(acks, 0);
        return;
    }
    // Each connection is dropped at once, and each new one waits the first delay of the back-off.
    EXPECT_GE(disconnects.size(), 3u);
    for (std::size_t i = 0; i + 1 < connects.size() && i < disconnects.size(); ++i) {
        const double wait = std::chrono::duration<double>(connects[i + 1] - disconnects[i]).count();
        EXPECT_GE(wait, 0.19) << "reconnection " << i + 1;
    }
    EXPECT_LE(server.CountLines("CONNECTION "), 3.0 / 0.2 + 1);
}

INSTANTIATE_TEST_SUITE_P(Attacks, SocketIOHostileTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });
