// The room server's session: which backend it reports to.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"
#include "multiplayer/GameNetPortal.h"
#include "netformat/transport/GameNetProcess.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/TempDataFolder.h"

using Engine::LogLevel;

namespace {

// Runs each test with terminal logging off and a settings file of its own. The tests reach the
// portal in two ways: directly, by setting its fields and asking for the address, and through
// RaceSessionPort, which finds the portal without being handed a reference to it.
class GameNetPortalTest : public EngineTest {
protected:
    GameNetPortalTest() { Engine::Log::SetTerminalOutput(false); }
    // The command line and the terminal switch are set through static calls, so they outlive the
    // fixture object. Without this reset the next test would start with what this one left.
    ~GameNetPortalTest() override {
        TQNetwork::GameNetProcess::SetCommandLine({});
        Engine::Log::SetTerminalOutput(true);
    }
    Engine::Testing::TempSettingsFile settings;
};

}  // namespace

TEST_F(GameNetPortalTest, TheBackendAddressFollowsTheRoomsEnvironmentLocalModeAndTheSettings) {
    struct Case {
        const char* settings;
        const char* env;
        bool isLocal;
        const char* address;
        bool warns;
    };
    const char* all = R"({"host_api":"https://live.test","host_api_dev":"https://dev.test","host_api_local":"http://127.0.0.1:9"})";
    const char* devOnly = R"({"host_api_dev":"https://dev.test"})";
    const Case cases[] = {
        {all, "", false, "https://live.test", false},         {all, "live", false, "https://live.test", false},
        {all, "dev", false, "https://dev.test", false},       {all, "localhost", false, "http://127.0.0.1:9", false},
        {all, "staging", false, "https://live.test", true},   {all, "dev", true, "http://127.0.0.1:9", false},
        {devOnly, "", false, "http://localhost:8080", false}, {devOnly, "dev", true, "http://localhost:8080", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " / \"" + c.env + "\"" + (c.isLocal ? " / local" : ""));
        settings.Write(c.settings);
        // The capture lives for one pass of the loop, so the warning of the "staging" case cannot
        // be counted in the case after it.
        Engine::LogCapture log;
        auto& portal = Engine::GameObject::Create("Portal").AddComponent<Vexor::Drivora2::GameNetPortal>();
        portal.env = c.env;
        portal.isLocal = c.isLocal;
        EXPECT_EQ(portal.GetHOSTAPI(), c.address);
        EXPECT_EQ(log.Has(LogLevel::Warning, "unknown --env"), c.warns);
        Engine::Loop::Reset();
    }
}

TEST_F(GameNetPortalTest, TheEnvironmentOverridesTheSettingsFile) {
    // Both addresses are in the file and in the variables with different values, so the result
    // tells which source was used.
    settings.Write(R"({"host_api":"https://live.test","host_api_dev":"https://dev.test"})");
    ::setenv("DRIVORA_HOST_API", "http://live.env:1", 1);
    ::setenv("DRIVORA_HOST_API_DEV", "http://dev.env:2", 1);
    auto& portal = Engine::GameObject::Create("Portal").AddComponent<Vexor::Drivora2::GameNetPortal>();
    EXPECT_EQ(portal.GetHOSTAPI(), "http://live.env:1");
    // The same portal is asked again after the change, so the address has to follow env at the
    // time of the call, not at creation.
    portal.env = "dev";
    EXPECT_EQ(portal.GetHOSTAPI(), "http://dev.env:2");
    ::unsetenv("DRIVORA_HOST_API");
    ::unsetenv("DRIVORA_HOST_API_DEV");
}

TEST_F(GameNetPortalTest, TheRaceSeesTheClientsCopyOfTheRoomInJoinOrder) {
    using Vexor::Drivora2::DataGameNetwork;
    Vexor::Drivora2::RaceSessionPort race;
    auto& portal = Engine::GameObject::Create("NetworkManager").AddComponent<Vexor::Drivora2::GameNetPortal>();
    // The port is made before any portal exists and must answer with an empty list then. The later
    // calls on the same port see the portal, so it cannot have kept the earlier lookup.
    EXPECT_TRUE(race.UserClients().empty());
    DataGameNetwork late;
    late.userName = "Ana";
    late.MMR = 1200;
    DataGameNetwork early;
    early.isSpectator = true;  // no name sent
    // Id 9 is set before id 4, so a list sorted by id would put 4 first and fail the checks below.
    portal.dicUserClient.Set(9, late);
    portal.dicUserClient.Set(4, early);
    const auto clients = race.UserClients();
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[0].first, 9u);
    EXPECT_EQ(clients[0].second.userName, "Ana");
    EXPECT_EQ(clients[0].second.MMR, 1200);
    EXPECT_FALSE(clients[0].second.isSpectator);
    EXPECT_EQ(clients[1].first, 4u);
    EXPECT_EQ(clients[1].second.userName, "");
    EXPECT_TRUE(clients[1].second.isSpectator);

    // The spawning's records: car, start slot, uid and look, an absent look as a new record.
    late.carID = 3;
    late.stt = 2;
    late.uid = "u9";
    // The look is filled by position: the seventh value, 11, is the wingId checked below.
    late.CarCustomize = Vexor::Drivora2::UserCarCustomize{5, 6, 7, 8, 9, 10, 11, ""};
    // Setting id 9 a second time replaces its record but keeps its place: it still comes before 4
    // in the list of players.
    portal.dicUserClient.Set(9, late);
    const auto players = race.RoomPlayers();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].first, 9u);
    EXPECT_EQ(players[0].second.carID, 3);
    EXPECT_EQ(players[0].second.stt, 2);
    EXPECT_EQ(players[0].second.uid, "u9");
    EXPECT_EQ(players[0].second.CarCustomize.wingId, 11);
    EXPECT_TRUE(players[1].second.isSpectator);
    EXPECT_EQ(players[1].second.CarCustomize, Vexor::Drivora2::UserCarCustomize());
}

TEST_F(GameNetPortalTest, ANitroUseCountsInTheRaceSnapshotOnlyForAClientItHolds) {
    using Vexor::Drivora2::DataGameNetwork;
    Vexor::Drivora2::RaceSessionPort race;
    race.CountNitro(3);  // no session: nothing
    auto& portal = Engine::GameObject::Create("NetworkManager").AddComponent<Vexor::Drivora2::GameNetPortal>();
    DataGameNetwork peer;
    peer.uid = "uid-3";
    portal.dicCache.Set(3, peer);
    EXPECT_TRUE(race.HasCache(3));
    EXPECT_FALSE(race.HasCache(4));
    // The count goes from 0 to 1 here. The call made before the portal existed must not have been
    // kept for later, or the result would be 2.
    race.CountNitro(3);
    race.CountNitro(4);
    EXPECT_EQ(portal.dicCache.Find(3)->nitroTime, 1);
    // Counting has to look the client up without inserting it. An access that creates missing
    // entries would raise the size to 2 through the call for client 4.
    EXPECT_EQ(portal.dicCache.Size(), 1u) << "a client the snapshot does not hold gets no entry";
    // The snapshot and the room's client list are separate: until this line client 3 is only in
    // dicCache, while UserClients reads dicUserClient.
    portal.dicUserClient.Set(3, peer);
    EXPECT_EQ(race.UserClients()[0].second.uid, "uid-3");
}
