// The client session in the test process against the real room server.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Objects.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/RoomMessages.h"
#include "race/ports/StoryRaces.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/net/NetTestPeers.h"
#include "tests/engine/web/SocketIOTestServer.h"
#include "tests/netformat/transport/ServerProcess.h"

using namespace Vexor::Drivora2;
using NetTest::RunUntil;

namespace {

/// The screens, recording every call as one line.
class RecordedScreens final : public IRoomScreens {
public:
    bool active = true;
    std::vector<std::string> calls;
    std::function<void()> lastConfirm;

    bool IsWaitRoomActive() override { return active; }
    void ShowWaitRoom() override { calls.push_back("ShowWaitRoom"); }
    // Only the id goes into the line; the row's content is checked through the portal's own
    // dicUserClient.
    void AddPlayer(std::uint64_t id, const DataGameNetwork&) override { calls.push_back("AddPlayer " + std::to_string(id)); }
    void HandleTrackSetting(const TrackDataNetwork&) override { calls.push_back("HandleTrackSetting"); }
    void InitTrackSetting() override { calls.push_back("InitTrackSetting"); }
    void ShowWaitPopup() override { calls.push_back("ShowWaitPopup"); }
    void HideWaitPopup() override { calls.push_back("HideWaitPopup"); }
    void ShowNotice(const std::string& textKey, const std::string& confirmKey, std::function<void()> onConfirm) override {
        calls.push_back("ShowNotice " + textKey + " " + confirmKey);
        lastConfirm = std::move(onConfirm);
    }
    void OpenMultiplayerTab() override { calls.push_back("OpenMultiplayerTab"); }
    void GoToGarage() override { calls.push_back("GoToGarage"); }
    void OnHandleChat(const std::string& text) override { calls.push_back("OnHandleChat " + text); }
    // Compares whole lines, so "AddPlayer 1" does not count "AddPlayer 12", and a notice must
    // match in both its keys.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

/// A story that knows races 0-0 and 0-1.
class TwoRaces final : public IStoryRaces {
public:
    // An empty result means that the race does not exist. The portal relies on this to refuse
    // settings such as 99-0, so tests that send valid settings must stay with chapter 0 and races
    // 0 or 1.
    std::optional<TrackModeConfig> ConfiguredTrackMode(int chapter, int race) override {
        if (chapter == 0 && (race == 0 || race == 1)) return TrackModeConfig{};
        return std::nullopt;
    }
};

class ClientPortalTest : public EngineTest {
protected:
    ClientPortalTest() {
        Engine::Log::SetTerminalOutput(false);
        screens = std::make_shared<RecordedScreens>();
        // Screens and story are installed before a portal exists, because its handlers reach them
        // through these static ports.
        IRoomScreens::Install(screens);
        IStoryRaces::Install(std::make_shared<TwoRaces>());
    }
    ~ClientPortalTest() override { Engine::Log::SetTerminalOutput(true); }

    // Returns void because ASSERT_TRUE can only leave a void function. It leaves just this
    // function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well. A second call
    // replaces the process and the port.
    void StartServer() {
        port = TransportTest::FreeUdpPort();
        server = std::make_unique<TransportTest::ServerProcess>(
            std::vector<std::string>{"--port", std::to_string(port), "--server", "s1", "--room_id", "r1", "--total_user", "3"},
            std::vector<std::pair<std::string, std::string>>{{"DRIVORA_HOST_API", backend.HttpUrl()}});
        // Waiting for the server's own start line keeps a client from connecting before the room
        // is ready; on failure the server's output is printed.
        ASSERT_TRUE(server->WaitForText("Server Started", 20)) << server->Output();
    }
    GameNetPortal& Portal() {
        Engine::GameObject& object = Engine::GameObject::Create("NetworkManager");
        // The game object holds the component, so the caller gets a reference and must not delete
        // it.
        return object.AddComponent<GameNetPortal>();
    }
    /// Starts the client and waits until it is in the room screen with its own row.
    bool Join(GameNetPortal& portal) {
        portal.StartClient("127.0.0.1", port);
        // A row in dicUserClient is the sign of a finished join. The table must therefore be empty
        // before a second join, or the wait would end at once.
        return RunUntil([&] { return portal.dicUserClient.Size() >= 1; }, 20);
    }

    std::shared_ptr<RecordedScreens> screens;
    // Declared before the server, so it is destroyed after it: the room server never outlives the
    // backend whose address it was given.
    SocketIOTestServer backend;
    std::unique_ptr<TransportTest::ServerProcess> server;
    int port = 0;
};

}  // namespace

TEST_F(ClientPortalTest, TheFirstConnectionSetsTheLobbyAndCancelsEveryConnectTimeOut) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    GameNetPortal& portal = Portal();
    // Starts in the other scene, so that the later check for Lobby proves the connection changed
    // it.
    portal.typeScene = TypeScene::Game;
    int fired = 0;
    // The name "3006" is registered twice on purpose. Both entries must go on connecting; removing
    // only the first match would leave two entries in ListWaitEvent instead of one.
    portal.RegisterLoading(
        "3006", 10, [&] { ++fired; }, true);
    portal.RegisterLoading(
        "3006", 10, [&] { ++fired; }, true);
    portal.RegisterLoading(
        "Other", 60, [&] { ++fired; }, true);
    ASSERT_TRUE(Join(portal));
    EXPECT_EQ(portal.typeScene, TypeScene::Lobby);
    ASSERT_EQ(portal.ListWaitEvent.size(), 1u);
    EXPECT_EQ(portal.ListWaitEvent[0].name, "Other");
    EXPECT_EQ(screens->Count("HideWaitPopup"), 0);  // another time-out still shows it
    portal.UnRegisterLoading("Other");
    EXPECT_EQ(screens->Count("HideWaitPopup"), 1);
    // Cancelling a time-out must not run its callback.
    EXPECT_EQ(fired, 0);
    // The join: the room screen, then the owner's own row and its track settings.
    EXPECT_EQ(screens->Count("ShowWaitRoom"), 1);
    EXPECT_EQ(screens->Count("InitTrackSetting"), 1);
    EXPECT_EQ(screens->Count("AddPlayer " + std::to_string(portal.LocalClientId())), 1);
    // The first client to join becomes the room's owner, which is why its track settings are
    // initialised too.
    EXPECT_TRUE(portal.dicUserClient.Find(portal.LocalClientId())->isHost);
    EXPECT_EQ(portal.roomID, "r1");
    // The room's id and size are the values given on the server's command line, so they must have
    // come over the connection.
    EXPECT_EQ(portal.totalPlayer, 3);
}

TEST_F(ClientPortalTest, RoomMessagesReachTheScreenOnlyInTheirScene) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    GameNetPortal& portal = Portal();
    ASSERT_TRUE(Join(portal));
    // Set after the join, since connecting puts the portal back into the Lobby scene.
    portal.typeScene = TypeScene::Game;
    portal.RequestUpdateRoomInfo();
    // The server's output proves that the request arrived. The half second after it gives the
    // answer time to come back, so a count of zero means it was dropped and not merely late.
    ASSERT_TRUE(RunUntil([&] { return server->Output().find("(IDPacket)UpdateRoomInfo") != std::string::npos; }, 10));
    NetTest::RunFor(0.5);
    EXPECT_EQ(screens->Count("HandleTrackSetting"), 0);
    portal.typeScene = TypeScene::Lobby;
    portal.RequestUpdateRoomInfo();
    ASSERT_TRUE(RunUntil([&] { return screens->Count("HandleTrackSetting") == 1; }, 10));
    // The owner's settings come back from the server and reach the screen.
    TrackDataNetwork mine;
    mine.chapterIndex = 0;
    mine.raceIndex = 1;
    mine.totalPlayer = 3;
    portal.RequestSyncTrackSettings(mine);
    // The second call counted here is the answer to the new settings; the first came from the room
    // info requested above.
    ASSERT_TRUE(RunUntil([&] { return portal.map_id == 0 && screens->Count("HandleTrackSetting") == 2; }, 10));
    EXPECT_EQ(portal.trackData, mine);
}

TEST_F(ClientPortalTest, LosingTheServerInTheLobbyOpensTheMultiplayerTabWithANoticeUnlessThePlayerLeft) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    GameNetPortal& portal = Portal();
    ASSERT_TRUE(Join(portal));
    // The server ends while requestShutdown is false, so the portal has to treat the lost
    // connection as unexpected and show the notice.
    server->Signal(SIGTERM);
    ASSERT_TRUE(RunUntil([&] { return screens->Count("OpenMultiplayerTab") == 1; }, 20));
    EXPECT_EQ(screens->Count("ShowNotice key_237 key_116"), 1);
    // The rows of the lost room must be gone. The second Join below also depends on it, as it
    // waits for a row to appear.
    EXPECT_TRUE(portal.dicUserClient.Empty());
    EXPECT_FALSE(portal.requestShutdown);

    // Leaving on purpose: the connection ends without a notice.
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_TRUE(Join(portal));
    portal.RequestShutDown();
    NetTest::RunFor(1);
    // The count is still the one from the first loss, so leaving through RequestShutDown added no
    // notice during the second it was given.
    EXPECT_EQ(screens->Count("ShowNotice key_237 key_116"), 1);
}

TEST_F(ClientPortalTest, LosingTheServerInARaceGoesToTheGarageTenSecondsLater) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    GameNetPortal& portal = Portal();
    ASSERT_TRUE(Join(portal));
    // The same loss as in the lobby, but the Game scene selects another notice key and the delayed
    // return to the garage.
    portal.typeScene = TypeScene::Game;
    server->Signal(SIGTERM);
    ASSERT_TRUE(RunUntil([&] { return screens->Count("ShowNotice key_request_timeout key_116") == 1; }, 20));
    // The time is taken when the notice is seen, on a clock that does not jump with the system
    // time. The bounds of 9 and 12 seconds leave room for polling around the expected ten.
    const auto shown = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntil([&] { return screens->Count("GoToGarage") == 1; }, 15));
    const double after = std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    EXPECT_GT(after, 9.0);
    EXPECT_LT(after, 12.0);
}

TEST(ChatLine, ShowsTheLocalTimeAndKeepsPeerTextPlain) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the text that getenv returned. Later the old
    // pointer is used only to tell whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "Asia/Ho_Chi_Minh", 1);
    ::tzset();
    // The time is in milliseconds and falls on midnight UTC, so a zone seven hours ahead shows
    // 07:00:00. A plain name and text get no noparse tags.
    EXPECT_EQ(ChatLine(1767225600000, "Ann", "hi"), "\n[07:00:00] <color=#00FB81>Ann</color>: hi");
    // Text with tags is wrapped in noparse so that it shows as typed. A closing noparse inside it
    // would end the wrapping early, so it is removed and "y</noparse>z" becomes "yz".
    EXPECT_EQ(ChatLine(1767225600000, "<b>A</b>", "x<size=99>y</noparse>z"),
              "\n[07:00:00] <color=#00FB81><noparse><b>A</b></noparse></color>: <noparse>x<size=99>yz</noparse>");
    // A variable that was not set before is removed, as an empty TZ is not the same as none. The
    // tzset after it makes the C library read the restored value.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(ClientPortalTest, SettingsTheClientCannotLookUpAreLoggedAndItKeepsItsOwn) {
    GameNetPortal& portal = Portal();
    TrackDataNetwork mine;
    mine.raceIndex = 1;
    mine.totalPlayer = 4;
    portal.trackData = mine;
    Engine::LogCapture log;
    // Three kinds of bad settings: a chapter the story does not know, a loop count of zero and
    // JSON that is cut off. The first names no race, so the warning reports race 0 as "99-0".
    for (const char* text : {R"({"chapterIndex":99,"totalPlayer":4})", R"({"loopCount":0,"totalPlayer":4})", "[1,2"}) {
        auto data = NWObject::NewInstance();
        data->PutUtfString("data", text);
        // The handler is called directly with sender id 0, so this test needs neither a server nor
        // a connection.
        portal.OnHandleDataPacket(0, "SyncTrackSetting", data);
    }
    EXPECT_EQ(portal.trackData, mine);
    EXPECT_EQ(screens->Count("HandleTrackSetting"), 0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Track settings from the server refused: no story race 99-0"));
    // A message lacking its key changes nothing either.
    portal.OnHandleDataPacket(0, "SyncTrackSetting", NWObject::NewInstance());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Malformed \"SyncTrackSetting\" from 0 ignored"));
    EXPECT_EQ(portal.trackData, mine);
}

TEST_F(ClientPortalTest, LobbyMessagesAreHandledInTheLobbyOnlyAndLeaveNoticesInEitherScene) {
    GameNetPortal& portal = Portal();
    // The row is put in by hand, so there is a player to remove without anyone having joined.
    portal.dicUserClient.Set(5, DataGameNetwork{});
    Engine::LogCapture log;
    // Messages without their keys show which ones reach a handler.
    portal.typeScene = TypeScene::Game;
    portal.OnHandleDataPacket(0, "UpdateRoomInfo", NWObject::NewInstance());
    portal.OnHandleDataPacket(0, "UserDisconnect", NWObject::NewInstance());
    // No warning means that the message was dropped before its keys were read: the scene is
    // checked first. UserDisconnect is read in both scenes, so it does warn.
    EXPECT_FALSE(log.Has(Engine::LogLevel::Warning, "Malformed \"UpdateRoomInfo\""));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Malformed \"UserDisconnect\""));
    // In the race a leave notice changes nothing; in the lobby it removes the player.
    auto notice = NWObject::NewInstance();
    notice->PutULong("cid", 5);
    portal.OnHandleDataPacket(0, "UserDisconnect", notice);
    EXPECT_TRUE(portal.dicUserClient.Contains(5));
    portal.typeScene = TypeScene::Lobby;
    portal.OnHandleDataPacket(0, "UpdateRoomInfo", NWObject::NewInstance());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Malformed \"UpdateRoomInfo\""));
    // The same notice as before, so only the scene can explain why the player is removed this
    // time.
    portal.OnHandleDataPacket(0, "UserDisconnect", notice);
    EXPECT_FALSE(portal.dicUserClient.Contains(5));
}

TEST_F(ClientPortalTest, TheRacesCallsThroughTheSessionPortReachTheServerAndTheRoomScreen) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    GameNetPortal& portal = Portal();
    ASSERT_TRUE(Join(portal));
    // The port is built without being given the portal, yet its calls must reach the session
    // created above.
    RaceSessionPort race;
    race.RequestReadyToRace();
    race.RequestChangeScene(0);
    race.RequestCheckWinInstead();
    for (const char* sent : {"ReadyToRace", "ChangeScene", "CheckWinInstead"})
        EXPECT_TRUE(RunUntil([&] { return server->Output().find(std::string("(IDPacket)") + sent) != std::string::npos; }, 10)) << sent;
    EXPECT_FALSE(race.isRank());
    // Changed after the port was made, to show that it reads the portal's current value and keeps
    // no copy.
    portal.isRank = true;
    EXPECT_TRUE(race.isRank());
    // Joining has already shown the room screen once, so the check is made against this count and
    // not against zero.
    const int shown = screens->Count("ShowWaitRoom");
    race.ShowWaitRoom();
    EXPECT_EQ(screens->Count("ShowWaitRoom"), shown + 1);
}
