// The server's command line as the network process walks it.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/engine/EngineFixture.h"
#include "tests/netformat/transport/RecordingPortal.h"

using Engine::LogCapture;
using Engine::LogLevel;
using TQNetwork::GameNetProcess;

namespace {

// Puts a command line in place for the process, lets a portal read it through InitParams and
// compares the fields, and in the second test the log lines, with what is expected. A table row
// pairs arguments with the resulting fields, and an option that is not given shows its default,
// such as port 7777 or two players. Portals are made without starting a server, so InitParams runs
// only when the test calls it.
struct CommandLineCase {
    std::vector<std::string> args;  // after the program path
    int port;
    std::string server, room;
    int totalPlayer;
    bool rank;
    int mapId, modeId;
    std::string env;
};

class CommandLineTest : public EngineTest {
protected:
    ~CommandLineTest() override { GameNetProcess::SetCommandLine({}); }
};

}  // namespace

TEST_F(CommandLineTest, OptionsSetTheRoomFieldsAsTheWalkReadsThem) {
    // A port that is not a whole number in range becomes 0 and not the default: "12x" and
    // 99999999999 both give 0, while the blanks around " 9001 " do no harm. Rank is true for "1"
    // alone. Option names must match in case and in both dashes, so "--PORT", "port" and "-port"
    // leave 7777 in place.
    const CommandLineCase cases[] = {
        {{}, 7777, "", "", 2, false, 0, 0, ""},
        {{"--rank", "1"}, 7777, "", "", 2, true, 0, 0, ""},
        {{"--rank", "2"}, 7777, "", "", 2, false, 0, 0, ""},
        {{"--rank", "x"}, 7777, "", "", 2, false, 0, 0, ""},
        {{"--port", "x"}, 0, "", "", 2, false, 0, 0, ""},
        {{"--port", "12x"}, 0, "", "", 2, false, 0, 0, ""},
        {{"--port", "99999999999"}, 0, "", "", 2, false, 0, 0, ""},
        {{"--port", " 9001 "}, 9001, "", "", 2, false, 0, 0, ""},
        // The value of "--server" is also read as an option at the next step.
        {{"--server", "--port", "9000"}, 9000, "--port", "", 2, false, 0, 0, ""},
        // A repeated option takes its last value.
        {{"--port", "8000", "--port", "8001", "--server", "a", "--server", "b"}, 8001, "b", "", 2, false, 0, 0, ""},
        {{"--room_id", "r7", "--total_user", "4", "--map_id", "3", "--mode_id", "-2", "--env", "dev", "--unknown", "--x"},
         7777,
         "",
         "r7",
         4,
         false,
         3,
         -2,
         "dev"},
        // An option with nothing after it is ignored.
        {{"--server", "s", "--port"}, 7777, "s", "", 2, false, 0, 0, ""},
        {{"--PORT", "1", "port", "2", "-port", "3"}, 7777, "", "", 2, false, 0, 0, ""},
    };
    for (const CommandLineCase& c : cases) {
        std::vector<std::string> args{"/opt/drivora-server"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        GameNetProcess::SetCommandLine(args);
        auto& portal = TransportTest::MakePortal<0>(false);
        portal.InitParams();
        // The checks run in a loop, so the label is what names the failing row.
        const std::string label = ::testing::PrintToString(c.args);
        EXPECT_EQ(portal.listenPort, c.port) << label;
        EXPECT_EQ(portal.serverName, c.server) << label;
        EXPECT_EQ(portal.roomID, c.room) << label;
        EXPECT_EQ(portal.totalPlayer, c.totalPlayer) << label;
        EXPECT_EQ(portal.isRank, c.rank) << label;
        EXPECT_EQ(portal.map_id, c.mapId) << label;
        EXPECT_EQ(portal.mode_id, c.modeId) << label;
        EXPECT_EQ(portal.env, c.env) << label;
        // A second process object beside a living one removes itself. The portal is therefore
        // destroyed at once, since no frame runs between rows to do it later.
        Engine::DestroyNow(portal.GetGameObject());
    }
}

TEST_F(CommandLineTest, LogsEveryArgumentAndTheResultingParameters) {
    GameNetProcess::SetCommandLine({"/opt/drivora-server", "--server", "--port", "9000", "--room_id", "r1"});
    LogCapture log;
    auto& portal = TransportTest::MakePortal<0>(false);
    // Neither 6000 nor 1 is the usual 7777, so the last check can tell the default field from a
    // built-in number and from a port left over.
    portal.DefaultListenPort = 6000;
    portal.listenPort = 1;
    portal.InitParams();
    std::vector<std::string> lines;
    // Levels are left out, but the whole list is compared, so an extra line or a changed order
    // fails the test.
    for (const auto& e : log.Entries()) lines.push_back(e.text);
    const std::vector<std::string> expected = {
        "SERVER START - InitParams",        "Enviroment Params + [0] /opt/drivora-server",
        "Enviroment Params + [1] --server", "Enviroment Params + [2] --port",
        "Enviroment Params + [3] 9000",     "Enviroment Params + [4] --room_id",
        "Enviroment Params + [5] r1",       "Param: port: 9000, server: --port, room: r1, total_user: 2",
    };
    EXPECT_EQ(lines, expected);

    // Without "--port" the port comes back to the default.
    GameNetProcess::SetCommandLine({"/opt/drivora-server"});
    // The same portal still holds 9000 from the first call, so this shows that InitParams starts
    // the port afresh each time.
    portal.InitParams();
    EXPECT_EQ(portal.listenPort, 6000);
}
