// The create dialog, the room browser and the password dialog against the fake backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/account/SaveDataManager.h"
#include "engine/time/Time.h"
#include "tests/multiplayer/RoomBrowserFixture.h"
#include "tests/multiplayer/RoomServerFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;
using Json = Engine::Json;

namespace {

// One element of the "getListRoom" reply. The id is built from the name, so rooms in one list need
// different names. The password travels in the list, and data holds the join data as a string of
// JSON.
Json Room(const std::string& name, int players, int maxPlayers, int spectators, int maxSpectators, const std::string& password = "",
          const std::string& data = "{}") {
    return {{"roomId", "id-" + name},
            {"name", name},
            {"password", password},
            {"currentPlayer", players},
            {"maxPlayer", maxPlayers},
            {"currentSpectator", spectators},
            {"maxSpectator", maxSpectators},
            {"mode", 0},
            {"data", data}};
}

class CreateRoomTest : public RoomBrowserTest {
protected:
    CreateRoomTest() {
        SaveDataManager::Instance().userProfile.SetUserName("Ann", false);
        // With no room name remembered, the dialog has to fall back to the profile name set above.
        SaveDataManager::Instance().settingSaveData.SetRoomName("", false);
    }
    CreateRoomPopup& Open() {
        CreateRoomPopup* popup = popups->Show<CreateRoomPopup>();
        Engine::Loop::AdvanceSeconds(0.3);
        return *popup;
    }
    static std::string NameShown(CreateRoomPopup& popup) { return popup.ipRoomName->GetText(); }
};

class ListRoomTest : public RoomBrowserTest {
protected:
    ListRoomPanel& Open() {
        ListRoomPanel* panel = panels->Show<ListRoomPanel>();
        return *panel;
    }
    /// Answers "getListRoom" with these rooms, opens the browser and waits for the rows.
    ListRoomPanel& OpenWith(const Json& rooms) {
        // Must be set before Open, because the panel sends its requests as soon as it is shown.
        Answer("getListRoom", rooms);
        ListRoomPanel& panel = Open();
        EXPECT_TRUE(Pump([&] { return !panel.fetchingStatus->ActiveSelf(); }));
        // The loading sign may go off with the first of the two replies. Counting waits for the
        // second as well, so no late reply rewrites the rows while a test looks at them.
        EXPECT_EQ(SentCount("getListRoom"), 2);
        return panel;
    }
    // Rows are kept and hidden when a list gets shorter, so only the active ones count as shown.
    static std::vector<RoomItemDisplayer*> ShownRows(ListRoomPanel& panel) {
        std::vector<RoomItemDisplayer*> rows;
        for (int i = 0; i < panel.roomItemCollector->DisplayerCount(); ++i)
            if (RoomItemDisplayer* row = panel.roomItemCollector->GetDisplayer(i); row->GetGameObject().ActiveSelf()) rows.push_back(row);
        return rows;
    }
};

}  // namespace

TEST_F(CreateRoomTest, TheSizeButtonsCycleBothWays) {
    CreateRoomPopup& popup = Open();
    EXPECT_EQ(popup.txtMode->GetText(), "2");
    std::vector<std::string> forward;
    for (int i = 0; i < 7; ++i) {
        popup.btnNext->Press();
        forward.push_back(popup.txtMode->GetText());
    }
    // Sizes run from 2 to 8. Six presses climb from 2 to 8 and the seventh wraps round to 2.
    EXPECT_EQ(forward, (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "2"}));
    // Steps back over the same edge, from 2 to 8.
    popup.btnPrevious->Press();
    EXPECT_EQ(popup.totalPlayers, 8);
    popup.btnPrevious->Press();
    EXPECT_EQ(popup.txtMode->GetText(), "7");
    popup.Hide({}, true);
    EXPECT_EQ(Open().totalPlayers, 2);  // every show starts at 2
}

TEST_F(CreateRoomTest, TheNameFallsBackToTheProfileThenTheUserIdAndAnEmptyNameIsRememberedAsEmpty) {
    CreateRoomPopup& popup = Open();
    EXPECT_EQ(NameShown(popup), "Ann");
    // The refusal keeps the confirm below from starting a session; this test is only about the
    // names.
    Refuse("createRoom", 500);
    popup.ipRoomName->SetText("");
    popup.btnConfirm->Press();
    // The optional holds an empty string, which is not the same as holding nothing: the player's
    // choice is stored even when it is empty.
    EXPECT_EQ(SaveDataManager::Instance().settingSaveData.SettingRoom.nameRoom, std::optional<std::string>(""));
    EXPECT_FALSE(SaveDataManager::Instance().settingSaveData.IsDirty());  // saved at once
    // Waits for the refusal, so its notice can't pop up later among the dialogs opened below.
    EXPECT_TRUE(Pump([&] { return NoticeText() != "(no notice)"; }));
    popups->HideAll();
    // A remembered empty name counts as no name when the dialog opens, so the profile name appears
    // again.
    EXPECT_EQ(NameShown(Open()), "Ann");
    popups->GetFrame<CreateRoomPopup>()->ipRoomName->SetText("");  // the hide remembers what the input holds
    popups->HideAll();

    SaveDataManager::Instance().userProfile = UserProfileSaveData{};  // no profile name
    EXPECT_EQ(NameShown(Open()), "u1");
    popups->GetFrame<CreateRoomPopup>()->ipRoomName->SetText("Room A");
    popups->HideAll();
    // Puts the profile name back to show the order: a remembered, non-empty room name wins over
    // it.
    SaveDataManager::Instance().userProfile.SetUserName("Ann", false);
    EXPECT_EQ(NameShown(Open()), "Room A");
}

TEST_F(CreateRoomTest, ConfirmSendsBothTextsAsTypedAndAFailureShowsTheNotice) {
    Refuse("createRoom", 7);
    CreateRoomPopup& popup = Open();
    // The spaces at both ends must reach the backend untrimmed.
    popup.ipRoomName->SetText(" Room A ");
    popup.btnNext->Press();
    popup.btnConfirm->Press();
    // The dialog closes on the press itself; no frame has run yet, so the reply can't have caused
    // it.
    EXPECT_FALSE(popup.Showed());
    ASSERT_EQ(SentCount("createRoom"), 1);
    const Json body = LastBody("createRoom");
    EXPECT_EQ(body["name"], " Room A ");
    // The password was never touched, and it is still sent as an empty string.
    EXPECT_EQ(body["password"], "");
    EXPECT_EQ(body["totalPlayer"], 3);
    // The server name the fixture gave the connection.
    EXPECT_EQ(body["server"], "S1");
    EXPECT_TRUE(Pump([&] { return NoticeText() == RoomJoin::kCreateFailedText; }));
    EXPECT_EQ(popups->GetActiveFrame<CommandPopup>()->txtConfirm->GetText(), "OK");
    EXPECT_FALSE(Connecting());
}

TEST_F(CreateRoomTest, NoConnectionTenSecondsAfterTheReplyShutsTheSessionAndShowsTheNotice) {
    Answer("createRoom", {{"data", SilentJoinData()}});
    CreateRoomPopup& popup = Open();
    popup.btnConfirm->Press();
    ASSERT_TRUE(Pump([&] { return Connecting(); }));
    EXPECT_TRUE(WaitPopupShown());
    // Pump advanced no game time, so the wait starts here near zero: 9.5 s is still inside the ten
    // seconds, and the 0.6 s below makes 10.1 s.
    Engine::Loop::AdvanceSeconds(9.5);
    EXPECT_TRUE(ClientStarted());
    EXPECT_EQ(NoticeText(), "(no notice)");
    Engine::Loop::AdvanceSeconds(0.6);
    // The time-out does three things together: it stops the client, removes the waiting popup and
    // shows the notice.
    EXPECT_FALSE(ClientStarted());
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(NoticeText(), RoomJoin::kCreateFailedText);
}

TEST_F(CreateRoomTest, UnusableJoinDataStartsNoConnectionAndShowsTheNotice) {
    // In order: no JSON, empty text, no address, no port, a port below and one above the valid
    // range of 1 to 65535, a port as text, and an array where an object is needed.
    const std::string cases[] = {
        "not json",
        "",
        R"({"port":7777})",
        R"({"external_ip":"127.0.0.1"})",
        R"({"external_ip":"127.0.0.1","port":0})",
        R"({"external_ip":"127.0.0.1","port":70000})",
        R"({"external_ip":"127.0.0.1","port":"x"})",
        R"([1,2])",
    };
    for (const std::string& data : cases) {
        SCOPED_TRACE(data);
        Answer("createRoom", {{"data", data}});
        // Each case must log its own error; a message left from the case before would satisfy the
        // check.
        log.Clear();
        Open().btnConfirm->Press();
        EXPECT_TRUE(Pump([&] { return NoticeText() == RoomJoin::kCreateFailedText; }));
        EXPECT_FALSE(Connecting());
        EXPECT_FALSE(WaitPopupShown());
        EXPECT_TRUE(log.Has(LogLevel::Error, "no connection"));
        EXPECT_FALSE(log.Has(LogLevel::Error, "external_ip\":")) << "the join data itself is never logged";
        // Also removes the notice, or the next case's Pump would be content with the old one.
        popups->HideAll();
    }
    Answer("createRoom", Json::object());  // no "data" at all
    Open().btnConfirm->Press();
    EXPECT_TRUE(Pump([&] { return NoticeText() == RoomJoin::kCreateFailedText; }));
}

TEST_F(ListRoomTest, TheBrowserAsksTwiceAtOpenThenEveryThreeSecondsOfGameTime) {
    Answer("getListRoom", Json::array());
    ListRoomPanel& panel = Open();
    EXPECT_EQ(SentCount("getListRoom"), 2);
    Engine::Loop::AdvanceSeconds(2.9);
    EXPECT_EQ(SentCount("getListRoom"), 2);
    // 2.9 + 0.2 = 3.1 s passes the first refresh at 3 s. The 3.0 s that follow reach 6.1 s and
    // pass the second.
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_EQ(SentCount("getListRoom"), 3);
    Engine::Loop::AdvanceSeconds(3.0);
    EXPECT_EQ(SentCount("getListRoom"), 4);
    // With the time scale at 0 game time stands still, so ten seconds of frames bring no refresh.
    Engine::Time::SetTimeScale(0.0f);
    Engine::Loop::AdvanceSeconds(10.0);
    EXPECT_EQ(SentCount("getListRoom"), 4);
    // The clock must run again before the panel is hidden. Otherwise the stopped time alone would
    // explain why no request follows.
    Engine::Time::SetTimeScale(1.0f);
    panels->Hide(&panel);
    Engine::Loop::AdvanceSeconds(10.0);
    EXPECT_EQ(SentCount("getListRoom"), 4);  // no refresh once hidden
}

TEST_F(ListRoomTest, AnEmptyListShowsNoRowAndHidesTheLoadingSign) {
    Answer("getListRoom", Json::array());
    ListRoomPanel& panel = Open();
    // No frame has run since the panel opened, so no reply can have been handled and the sign is
    // still on.
    EXPECT_TRUE(panel.fetchingStatus->ActiveSelf());
    EXPECT_TRUE(Pump([&] { return !panel.fetchingStatus->ActiveSelf(); }));
    EXPECT_TRUE(ShownRows(panel).empty());
    EXPECT_EQ(panel.roomItemCollector->GetDisplayer(0), nullptr);
}

TEST_F(ListRoomTest, RowsShowTheirPlacesAndOnlyRoomsWithAPlaceCanBeJoined) {
    struct Case {
        Json room;
        const char* players;
        const char* label;
        bool joins;
        bool locked;
    };
    // A has a free player place. B is full of players but has one of two spectator places left, so
    // it can be watched. C is full in both.
    const Case cases[] = {
        {Room("A", 3, 4, 0, 2), "3/4", "Join", true, false},
        {Room("B", 4, 4, 1, 2, "pw"), "4/4", "Watch", true, true},
        {Room("C", 4, 4, 2, 2), "4/4", "Full", false, false},
    };
    Json rooms = Json::array();
    for (const Case& c : cases) rooms.push_back(c.room);
    ListRoomPanel& panel = OpenWith(rooms);
    std::vector<std::string> selected;
    panel.roomItemCollector->SetOnSelected([&](RoomItemDisplayer& row) { selected.push_back(row.Model.name); });
    const std::vector<RoomItemDisplayer*> rows = ShownRows(panel);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.room["name"].get<std::string>());
        EXPECT_EQ(rows[i]->txtName->GetText(), c.room["name"]);
        EXPECT_EQ(rows[i]->txtMode->GetText(), c.players);
        EXPECT_EQ(rows[i]->JoinLabel()->GetText(), c.label);
        EXPECT_EQ(rows[i]->goPassword->ActiveSelf(), c.locked);
        // Notes the room's name in place of a join, so pressing all the rows starts no connection.
        rows[i]->onRoomSelected = [&](RoomItemDisplayer& row) { selected.push_back(row.Model.name); };
        rows[i]->btnJoin->Press();
    }
    // C's button was pressed too, but a full room must not call the handler.
    EXPECT_EQ(selected, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ListRoomTest, RowsAreReusedAndABadElementIsSkipped) {
    // The bad elements are a count given as text, a bare number and a count too large for 32 bits.
    // 4294967300 is 2^32 + 4, so cutting it to 32 bits would pass it off as a room for 4.
    Json rooms = Json::array({Room("A", 1, 4, 0, 2), Json{{"name", "bad"}, {"currentPlayer", "three"}}, 5,
                              Json{{"name", "huge"}, {"maxPlayer", 4294967300LL}}, Room("B", 1, 4, 0, 2), Room("C", 1, 4, 0, 2)});
    ListRoomPanel& panel = OpenWith(rooms);
    EXPECT_EQ(log.Count(LogLevel::Warning, "does not read as a room"), 6);  // two replies, three bad elements each
    std::vector<RoomItemDisplayer*> rows = ShownRows(panel);
    ASSERT_EQ(rows.size(), 3u);
    // B follows A directly: a skipped element leaves no empty row behind.
    EXPECT_EQ(rows[1]->txtName->GetText(), "B");
    RoomItemDisplayer* first = rows[0];

    Answer("getListRoom", Json::array({Room("D", 2, 4, 0, 2)}));
    panel.RequestUpdateList();
    ASSERT_TRUE(Pump([&] { return ShownRows(panel).size() == 1; }));
    // The same object as before shows the new room; the row was refilled, not rebuilt.
    EXPECT_EQ(ShownRows(panel)[0], first);
    EXPECT_EQ(first->txtName->GetText(), "D");
    // The two rows no longer needed are hidden but kept, so the count stays at 3. An index outside
    // that range gives null.
    EXPECT_EQ(panel.roomItemCollector->DisplayerCount(), 3);
    EXPECT_EQ(panel.roomItemCollector->GetDisplayer(3), nullptr);
    EXPECT_EQ(panel.roomItemCollector->GetDisplayer(-1), nullptr);

    Refuse("getListRoom", 500);  // a failure keeps the rows
    panel.RequestUpdateList();
    // Two requests at opening, one for room D and this refused one.
    EXPECT_EQ(SentCount("getListRoom"), 4);
    // The condition never holds, so this just runs frames for 0.1 s, time enough for a wrong
    // clearing of the rows to show.
    Pump([&] { return false; }, 0.1);
    EXPECT_EQ(ShownRows(panel).size(), 1u);
}

TEST_F(ListRoomTest, AnOpenRoomJoinsAtOnceAndNoConnectionShutsWithoutNotice) {
    ListRoomPanel& panel = OpenWith(Json::array({Room("A", 1, 4, 0, 2, "", SilentJoinData())}));
    ShownRows(panel)[0]->btnJoin->Press();
    EXPECT_FALSE(popups->ContainsActiveFrame<JoinRoomPopup>());
    // Without a password the press itself starts the connection: no dialog comes between and no
    // reply is awaited.
    EXPECT_TRUE(Connecting());
    EXPECT_TRUE(WaitPopupShown());
    panels->Hide(&panel);  // as the room screen would
    // The panel is hidden by now, so the time-out must not depend on it. Unlike a failed create, a
    // failed join from the list ends without a notice.
    Engine::Loop::AdvanceSeconds(10.1);
    EXPECT_FALSE(ClientStarted());
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(NoticeText(), "(no notice)");
}

TEST_F(ListRoomTest, ALockedRoomAsksItsPasswordExactly) {
    const std::string joinData = SilentJoinData();
    ListRoomPanel& panel = OpenWith(Json::array({Room("Locked", 1, 4, 0, 2, "Abc", joinData)}));
    // Drops what loading the list logged, so the search at the end covers only the password dialog
    // and the join.
    log.Clear();
    ShownRows(panel)[0]->btnJoin->Press();
    JoinRoomPopup* dialog = popups->GetActiveFrame<JoinRoomPopup>();
    ASSERT_NE(dialog, nullptr);
    Engine::Loop::AdvanceSeconds(0.3);
    EXPECT_EQ(dialog->txtRoomName->GetText(), "Locked");
    EXPECT_FALSE(dialog->ipPassword->ReadOnly());
    // Wrong case, a trailing space and nothing at all: the comparison ignores none of these.
    for (const char* wrong : {"abc", "Abc ", ""}) {
        dialog->ipPassword->SetText(wrong);
        dialog->btnConfirm->Press();
        EXPECT_EQ(NoticeText(), "Wrong password") << wrong;
        EXPECT_TRUE(dialog->Showed()) << wrong;
        EXPECT_FALSE(Connecting()) << wrong;
        // Takes the notice away, so the next wrong password has to bring up a new one.
        popups->Hide<CommandPopup>({}, true);
    }
    dialog->ipPassword->SetText("Abc");
    dialog->btnConfirm->Press();
    EXPECT_FALSE(dialog->Showed());
    EXPECT_TRUE(Connecting());
    // Neither the wrong tries nor the accepted password may leave the room's password in the log.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("Abc"), std::string::npos) << entry.text;
}

namespace {

/// The ways into a normal room against a real room server of three places: this process's
/// screens as one player, scripted players as the others.
class RoomRoadTest : public RoomBrowserTest {
protected:
    RoomRoadTest() {
        WaitRoomPanel::RegisterTemplates();
        panels->AddTemplate("WaitRoomPanel");
        port = TransportTest::FreeUdpPort();
        // The room server is a separate process with three places. The environment variable points
        // its reports at the fake backend, where Reports reads them.
        roomServer = std::make_unique<TransportTest::ServerProcess>(
            std::vector<std::string>{"--port", std::to_string(port), "--server", "s1", "--room_id", "r1", "--total_user", "3"},
            std::vector<std::pair<std::string, std::string>>{{"DRIVORA_HOST_API", server.HttpUrl()}});
        // No player may join before the server is up. EXPECT is used because the ASSERT macros
        // return from the function, which a constructor doesn't allow.
        EXPECT_TRUE(roomServer->WaitForText("Server Started", 20)) << roomServer->Output();
        joinData = R"({"external_ip":"127.0.0.1","port":)" + std::to_string(port) + "}";
    }
    /// The room reports of the server so far.
    std::vector<Json> Reports() {
        std::vector<Json> out;
        // The path is made of the --server and --room_id values given above, so these three must
        // change together.
        for (const Json& r : server.HttpRequests())
            if (r["method"] == "PUT" && r["path"] == "/room/s1/r1") out.push_back(r["body"]);
        return out;
    }
    // The screen alone isn't enough: the session must also know exactly this many users.
    bool InRoomScreen(std::size_t users) { return panels->ContainsActiveFrame<WaitRoomPanel>() && portal->dicUserClient.Size() == users; }
    // The join time-out waits in the session's event list under a fixed name. A join that
    // succeeded must have removed it.
    bool TimeOutArmed() const {
        for (const auto& wait : portal->ListWaitEvent)
            if (wait.name == RoomJoin::kTimeOutName) return true;
        return false;
    }

    int port = 0;
    std::string joinData;
    // Destroyed before the base class and its fake backend, so the process never outlives the
    // address it reports to.
    std::unique_ptr<TransportTest::ServerProcess> roomServer;
};

}  // namespace

TEST_F(RoomRoadTest, TheCreatorJoinsTheNewRoomAsItsOwner) {
    Answer("createRoom", {{"data", joinData}});
    CreateRoomPopup* popup = popups->Show<CreateRoomPopup>();
    Engine::Loop::AdvanceSeconds(0.3);
    popup->ipRoomName->SetText("Room A");
    popup->btnNext->Press();
    popup->btnConfirm->Press();
    // The server runs in real time, so frames have to follow the real clock here; Pump would hold
    // game time still.
    ASSERT_TRUE(RunOnRealClock([&] { return InRoomScreen(1); }, 20)) << roomServer->Output();
    EXPECT_EQ(LastBody("createRoom")["name"], "Room A");
    EXPECT_EQ(LastBody("createRoom")["totalPlayer"], 3);
    // The first player in a new room becomes its owner. In the next test a scripted player is
    // there first, so the local one isn't.
    EXPECT_TRUE(portal->dicUserClient.Find(portal->LocalClientId())->isHost);
    EXPECT_FALSE(TimeOutArmed());
    EXPECT_FALSE(WaitPopupShown());
    RunOnRealClock([] { return false; }, 10.5);  // past the time-out: the session stays
    EXPECT_TRUE(portal->IsConnect());
    EXPECT_EQ(NoticeText(), "(no notice)");
    EXPECT_EQ(SaveDataManager::Instance().settingSaveData.SettingRoom.nameRoom, std::optional<std::string>("Room A"));
}

TEST_F(RoomRoadTest, ABrowsingPlayerSeesTheReportedRoomAndJoinsIt) {
    RoomTest::RoomClient owner("A");
    ASSERT_TRUE(owner.Join(port, "A"));
    TrackDataNetwork settings;
    settings.totalPlayer = 3;
    settings.loopCount = 1;
    auto message = TQNetwork::NWObject::NewInstance();
    message->PutUtfString("data", settings.toJson());
    owner.Send("SyncTrackSetting", message);
    // Reports arrive by themselves and the first may predate the setting, so this waits for one
    // that already carries the three places.
    ASSERT_TRUE(RunOnRealClock([&] { return !Reports().empty() && Reports().back()["maxPlayer"] == 3; }, 15)) << roomServer->Output();
    const Json report = Reports().back();
    // The list is built from the server's own report, so the row shows what a room server really
    // sends. The report spells one key maxSpector, which becomes maxSpectator here.
    Answer("getListRoom", Json::array({Json{{"roomId", "r1"},
                                            {"name", "Room A"},
                                            {"password", ""},
                                            {"currentPlayer", report["currentPlayer"]},
                                            {"maxPlayer", report["maxPlayer"]},
                                            {"currentSpectator", report["currentSpectator"]},
                                            {"maxSpectator", report["maxSpector"]},
                                            {"mode", report["mode"]},
                                            {"data", joinData}}}));

    ListRoomPanel* browser = panels->Show<ListRoomPanel>();
    ASSERT_TRUE(Pump([&] { return browser->roomItemCollector->DisplayerCount() == 1; }));
    RoomItemDisplayer* row = browser->roomItemCollector->GetDisplayer(0);
    EXPECT_EQ(row->txtName->GetText(), "Room A");
    // One player, the scripted owner, of the three places from the settings.
    EXPECT_EQ(row->txtMode->GetText(), "1/3");
    EXPECT_EQ(row->JoinLabel()->GetText(), "Join");
    row->btnJoin->Press();
    ASSERT_TRUE(RunOnRealClock([&] { return InRoomScreen(2); }, 20)) << roomServer->Output();
    EXPECT_FALSE(browser->Showed());  // the room screen hid every panel, which ends the refresh
    EXPECT_FALSE(TimeOutArmed());
    EXPECT_FALSE(portal->dicUserClient.Find(portal->LocalClientId())->isHost);
    // The join is checked from the other side too: the owner must be told of it.
    ASSERT_TRUE(owner.WaitFor("UserJoin", 2));
}
