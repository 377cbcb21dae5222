// The room server as a real process, with scripted clients speaking the framing and the fake
// backend taking its HTTP reports.
#include "tests/multiplayer/RoomServerFixture.h"

using namespace RoomTest;

// Drives a room through joining, readiness, spectating, kicks, ownership, chat, track settings,
// backend reports and long decals. Each test starts its own server, connects clients, sends named
// messages and examines what the clients and the backend have collected. Expected events are
// polled for up to a time limit, while checks that nothing happened first let some time pass.
// Client ids follow the order of connecting from 1, which is why the log checks name 1 for Ann and
// 2 for Bo.
TEST_F(RoomServerTest, JoiningGreetsOwnsListsAndMakesTheFourthASpectator) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B"), c("C"), d("D");
    ASSERT_TRUE(a.Join(port, "Ann"));
    const Message prepare = a.Named("Prepare").at(0);
    EXPECT_FALSE(prepare->GetBool("isRank"));
    EXPECT_EQ(prepare->GetUtfString("roomID"), "r1");
    // The 3 comes from the fixture's totalUser, passed to the server as --total_user; the same
    // number shows up as totalPlayer in the track record and as maxPlayer in the reports.
    EXPECT_EQ(prepare->GetInt("totalUser"), 3);
    EXPECT_EQ(prepare->GetUtfString("server_name"), "s1");
    EXPECT_EQ(prepare->GetInt("mode_id"), 0);
    EXPECT_EQ(prepare->GetUtfString("env"), "");
    EXPECT_EQ(prepare->GetUtfString("HostAPI"), backend.HttpUrl());

    auto first = Rows(a.Named("UserJoin").at(0));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].first, a.Id());
    EXPECT_TRUE(first[0].second.isHost);
    EXPECT_EQ(first[0].second.userName, "Ann");
    EXPECT_EQ(first[0].second.CarCustomize->paintId, 3);
    EXPECT_EQ(first[0].second.CharacterData->arrClothes, (std::vector<std::int64_t>{5, 6}));
    // The track travels as JSON text inside the message, so it is parsed separately from the rows.
    EXPECT_EQ(TrackDataNetwork::DeserializeObject(*a.Named("UserJoin")[0]->GetUtfString("track")).totalPlayer, 3);

    ASSERT_TRUE(b.Join(port, "Bo"));
    ASSERT_TRUE(c.Join(port, "Cy"));
    ASSERT_TRUE(d.Join(port, "Di"));
    // The newcomer gets every row in join order; the others get its row only.
    const auto all = Rows(d.Named("UserJoin").at(0));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].first, a.Id());
    EXPECT_EQ(all[3].first, d.Id());
    EXPECT_FALSE(all[1].second.isHost);
    EXPECT_FALSE(all[2].second.isSpectator);
    EXPECT_TRUE(all[3].second.isSpectator);
    // Ann gets one "UserJoin" for her own join and one for each of the three newcomers, so index 3
    // is the message about Di.
    ASSERT_TRUE(a.WaitFor("UserJoin", 4));
    const auto told = Rows(a.Named("UserJoin").at(3));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, d.Id());

    // The refresh rows carry client ids.
    b.Send("UpdateRoomInfo");
    ASSERT_TRUE(b.WaitFor("UpdateRoomInfo"));
    const auto lst = b.Named("UpdateRoomInfo")[0]->GetNWArray("lst");
    ASSERT_EQ(lst->Size(), 4);
    EXPECT_EQ(lst->GetNWObject(0)->GetULong("uid"), a.Id());
    EXPECT_TRUE(lst->GetNWObject(0)->GetBool("isH"));
    EXPECT_TRUE(lst->GetNWObject(3)->GetBool("isS"));

    // Every join was reported, the last as 3 players and 1 spectator.
    const Engine::Json full = Engine::Json::parse(R"({"currentPlayer":3,"currentSpectator":1,"maxPlayer":3,"maxSpector":2,"mode":0})");
    // Reports travel over HTTP, apart from the game messages, so they are polled for. Periodic
    // reports may add to the four from the joins, which is why the last body is compared and not
    // the fourth.
    ASSERT_TRUE(RunUntil([&] { return Reports().size() >= 4 && Reports().back()["body"] == full; }));
}

TEST_F(RoomServerTest, TheOwnersReadyStartsTheRaceOnlyWhenEveryPlayerIsReady) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B"), c("C");
    ASSERT_TRUE(a.Join(port, "Ann"));
    ASSERT_TRUE(b.Join(port, "Bo"));
    ASSERT_TRUE(c.Join(port, "Cy"));
    b.Send("ChangeReady");
    ASSERT_TRUE(a.WaitFor("ChangeReady"));
    EXPECT_EQ(a.Named("ChangeReady")[0]->GetULong("cid"), b.Id());
    EXPECT_TRUE(a.Named("ChangeReady")[0]->GetBool("rdy"));
    // The owner's "ChangeReady" acts as a request to start. While a player is not ready it starts
    // nothing and is not passed on either, so the count below stays at Bo's one message.
    a.Send("ChangeReady");  // C is not ready
    Settle();
    EXPECT_TRUE(a.Named("ChangeScene").empty());
    EXPECT_EQ(a.Named("ChangeReady").size(), 1u);
    c.Send("ChangeReady");
    // Messages from different connections have no fixed order between them. Waiting until Cy's
    // change has come back makes sure the server knows about it before Ann asks to start.
    ASSERT_TRUE(a.WaitFor("ChangeReady", 2));
    a.Send("ChangeReady");
    for (RoomClient* client : {&a, &b, &c}) {
        ASSERT_TRUE(client->WaitFor("ChangeScene"));
        EXPECT_EQ(client->Named("ChangeScene")[0]->GetInt("scene"), 1);
    }
}

TEST_F(RoomServerTest, SpectatorSwitchesKeepToTheLimits) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B"), c("C"), d("D");
    for (auto [client, name] : {std::pair{&a, "Ann"}, {&b, "Bo"}, {&c, "Cy"}, {&d, "Di"}}) ASSERT_TRUE(client->Join(port, name));
    // D is the first spectator; B becomes the second; C's request is the third and gets no answer.
    b.Send("ChangeSpectator", [] {
        auto m = NWObject::NewInstance();
        m->PutBool("isS", true);
        return m;
    }());
    // Bo's switch must be settled before Cy asks, since the room takes two spectators: with Di and
    // Bo both places are gone. The counts move from 3 players and 1 spectator to 2 and 2.
    ASSERT_TRUE(a.WaitFor("ChangeSpectator"));
    EXPECT_EQ(a.Named("ChangeSpectator")[0]->GetULong("uid"), b.Id());
    auto wantS = NWObject::NewInstance();
    wantS->PutBool("isS", true);
    c.Send("ChangeSpectator", wantS);
    // D wants to play: B's place is free, so it may.
    auto wantP = NWObject::NewInstance();
    wantP->PutBool("isS", false);
    d.Send("ChangeSpectator", wantP);
    ASSERT_TRUE(a.WaitFor("ChangeSpectator", 2));
    // Index 1 belongs to Di, so no answer to Cy was sent in between. The room is back at 3 players
    // and 1 spectator.
    EXPECT_EQ(a.Named("ChangeSpectator")[1]->GetULong("uid"), d.Id());
    // Now 3 players: B's request to play gets no answer.
    b.Send("ChangeSpectator", wantP);
    Settle();
    // Only the two accepted switches, Bo's and Di's, were announced; a refused one is not told to
    // the other clients.
    EXPECT_EQ(a.Named("ChangeSpectator").size(), 2u);
}

TEST_F(RoomServerTest, KicksAndOwnershipAcceptOnlyTheOwnersValidRequests) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B"), c("C");
    ASSERT_TRUE(a.Join(port, "Ann"));
    ASSERT_TRUE(b.Join(port, "Bo"));
    ASSERT_TRUE(c.Join(port, "Cy"));
    // The id is stored while Cy is still connected, because the later transfer request needs it
    // after the kick has ended that connection.
    const std::uint64_t cId = c.Id();
    const auto kick = [](std::uint64_t id) {
        auto m = NWObject::NewInstance();
        m->PutULong("cid", id);
        return m;
    };
    b.Send("KickPlayer", kick(cId));     // not the owner
    a.Send("KickPlayer", kick(a.Id()));  // the owner
    b.Send("ChangeHost", kick(b.Id()));  // not the owner
    // One pause serves all three refused requests; Cy, who would be told of a kick or a new owner,
    // must have heard nothing.
    Settle();
    EXPECT_TRUE(c.Named("KickPlayer").empty());
    EXPECT_TRUE(c.Named("ChangeHost").empty());

    // C is kicked: everyone is told, and C is disconnected at 5 s.
    const auto kickedAt = std::chrono::steady_clock::now();
    a.Send("KickPlayer", kick(cId));
    ASSERT_TRUE(c.WaitFor("KickPlayer"));
    ASSERT_TRUE(b.WaitFor("KickPlayer"));
    ASSERT_TRUE(RunUntil([&] { return !c.peer.disconnected.empty(); }, 15));
    const double after = std::chrono::duration<double>(std::chrono::steady_clock::now() - kickedAt).count();
    EXPECT_GT(after, 4.5);
    EXPECT_LT(after, 8.0);

    // A transfer to a user who left keeps the owner.
    a.Send("ChangeHost", kick(cId));
    Settle();
    EXPECT_TRUE(b.Named("ChangeHost").empty());
    a.Send("ChangeHost", kick(b.Id()));
    ASSERT_TRUE(b.WaitFor("ChangeHost"));
    EXPECT_EQ(b.Named("ChangeHost")[0]->GetULong("cid"), b.Id());
    // "cid" names the new owner and "loseH" the one who gave the place up.
    EXPECT_EQ(b.Named("ChangeHost")[0]->GetULong("loseH"), a.Id());
}

TEST_F(RoomServerTest, AKickedUserWhoLeavesFirstIsNotDisconnectedAgain) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B");
    ASSERT_TRUE(a.Join(port, "Ann"));
    ASSERT_TRUE(b.Join(port, "Bo"));
    auto kick = NWObject::NewInstance();
    kick->PutULong("cid", b.Id());
    a.Send("KickPlayer", kick);
    ASSERT_TRUE(b.WaitFor("KickPlayer"));
    // Three seconds is less than the 5-second delay of a kick, so Bo leaves while the disconnect
    // is still pending. The second wait brings the total to about six seconds, past the moment
    // when the server would have acted.
    NetTest::RunFor(3);
    b.Leave();
    ASSERT_TRUE(ServerLogged("OnClientDisconnectCallback: 2"));
    NetTest::RunFor(3);
    EXPECT_EQ(server->Output().find("Disconnecting client 2"), std::string::npos) << server->Output();
}

TEST_F(RoomServerTest, ChatCarriesTheRecordedNameAndServerTimeAndDropsOverlongLines) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B");
    ASSERT_TRUE(a.Join(port, "Ann"));
    ASSERT_TRUE(b.Join(port, "Bo"));
    const auto chat = [](const std::string& text) {
        auto m = NWObject::NewInstance();
        // The sender puts in a false name to show that the server ignores it and uses the name
        // recorded at the join, "Bo".
        m->PutUtfString("name", "Impostor");
        m->PutUtfString("message", text);
        return m;
    };
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // 41 and 40 characters sit on either side of the length limit. The empty line is dropped as
    // well, so just the third message reaches Ann.
    b.Send("Chat", chat(std::string(41, 'x')));
    b.Send("Chat", chat(""));
    b.Send("Chat", chat(std::string(40, 'y')));
    ASSERT_TRUE(a.WaitFor("Chat"));
    Settle();
    ASSERT_EQ(a.Named("Chat").size(), 1u);
    const Message line = a.Named("Chat")[0];
    EXPECT_EQ(line->GetUtfString("name"), "Bo");
    EXPECT_EQ(line->GetUtfString("message"), std::string(40, 'y'));
    // The time is in milliseconds since the epoch and is set by the server, which runs on the same
    // machine as the test. The upper bound allows one minute for a slow run.
    EXPECT_GE(line->GetLong("time"), before);
    EXPECT_LT(line->GetLong("time"), before + 60000);
    EXPECT_TRUE(ServerLogged("Dropped a chat message of 41 units from 2"));
}

TEST_F(RoomServerTest, TrackSettingsTheRoomCannotRaceAreRefused) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B");
    ASSERT_TRUE(a.Join(port, "Ann"));
    ASSERT_TRUE(b.Join(port, "Bo"));
    const auto settings = [](int chapter, int race, int laps, int mode, int size) {
        TrackDataNetwork t;
        t.chapterIndex = chapter;
        t.raceIndex = race;
        t.loopCount = laps;
        // The cast lets a test send any mode number, including 1, which the server refuses below.
        t.trackMode = static_cast<Vexor::Drivora2::RacingTrackMode>(mode);
        t.totalPlayer = size;
        auto m = NWObject::NewInstance();
        m->PutUtfString("data", t.toJson());
        return m;
    };
    b.Send("SyncTrackSetting", settings(0, 1, 2, 0, 4));  // not the owner
    // Each entry breaks one rule, with the arguments in the order chapter, race, laps, mode, size:
    // chapter 99, 4 laps, a size of 1, mode 1, and race 7 of chapter 0.
    for (const auto& bad :
         {settings(99, 0, 1, 0, 4), settings(0, 0, 4, 0, 4), settings(0, 0, 1, 0, 1), settings(0, 0, 1, 1, 4), settings(0, 7, 1, 0, 4)})
        a.Send("SyncTrackSetting", bad);
    auto garbage = NWObject::NewInstance();
    // This text fails in the JSON parser itself, before there are any values to check, and must be
    // refused without stopping the server.
    garbage->PutUtfString("data", "{not json");
    a.Send("SyncTrackSetting", garbage);
    Settle();
    EXPECT_TRUE(b.Named("SyncTrackSetting").empty());
    EXPECT_TRUE(ServerLogged("Track settings from client 1 refused: no story race 99-0"));
    EXPECT_TRUE(ServerLogged("laps 4 are not 1 to 3"));
    EXPECT_TRUE(ServerLogged("room size 1 is not 2 to 8"));

    a.Send("SyncTrackSetting", settings(0, 1, 2, 2, 4));
    ASSERT_TRUE(b.WaitFor("SyncTrackSetting"));
    const TrackDataNetwork got = TrackDataNetwork::DeserializeObject(*b.Named("SyncTrackSetting")[0]->GetUtfString("data"));
    EXPECT_EQ(got.raceIndex, 1);
    EXPECT_EQ(got.loopCount, 2);
    // The accepted size replaces the one given at the start, so maxPlayer in the reports moves
    // from 3 to 4.
    ASSERT_TRUE(RunUntil([&] { return !Reports().empty() && Reports().back()["body"]["maxPlayer"] == 4; }));
    EXPECT_EQ(Reports().back()["body"]["mode"], 2);
}

TEST_F(RoomServerTest, MalformedMessagesAndUnknownSendersChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B"), stranger("S");
    ASSERT_TRUE(a.Join(port, "Ann"));
    ASSERT_TRUE(b.Join(port, "Bo"));
    // Connecting without joining gives the stranger client id 3 but no place in the room.
    ASSERT_TRUE(stranger.Connect(port));
    auto noKey = NWObject::NewInstance();
    a.Send("KickPlayer", noKey);
    auto wrongType = NWObject::NewInstance();
    // The key is right but holds text where a number is expected; the message before it lacks the
    // key altogether. Both must be ignored.
    wrongType->PutUtfString("cid", "2");
    a.Send("KickPlayer", wrongType);
    auto lacking = RoomClient::JoinRecord("Zed");
    // Without "dcc", the car look, the join record is incomplete and no row may be made from it.
    lacking->RemoveElement("dcc");
    stranger.Send("UserJoin", lacking);
    EXPECT_TRUE(ServerLogged("Malformed \"KickPlayer\" from 1 ignored"));
    EXPECT_TRUE(ServerLogged("Malformed \"UserJoin\" from 3 ignored"));
    // The stranger is not in the room: its chat and ready change nothing, its spectator request
    // still reports.
    const std::size_t reports = Reports().size();
    stranger.Send("ChangeReady");
    auto s = NWObject::NewInstance();
    s->PutBool("isS", true);
    stranger.Send("ChangeSpectator", s);
    ASSERT_TRUE(RunUntil([&] { return Reports().size() > reports; }));
    Settle();
    EXPECT_TRUE(a.Named("ChangeReady").empty());
    EXPECT_TRUE(a.Named("ChangeSpectator").empty());
    EXPECT_TRUE(a.Named("KickPlayer").empty());
    // The server goes on.
    b.Send("ChangeReady");
    EXPECT_TRUE(a.WaitFor("ChangeReady"));
}

TEST_F(RoomServerTest, TheOwnerLeavingPassesOwnershipAndTheLastLeavingDeletesTheRoom) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B"), c("C");
    ASSERT_TRUE(a.Join(port, "Ann"));
    ASSERT_TRUE(b.Join(port, "Bo"));
    ASSERT_TRUE(c.Join(port, "Cy"));
    const std::uint64_t aId = a.Id();
    // Drops what Bo received during the joins, so that the first two names below belong to Ann's
    // leaving.
    b.Forget();
    // The reports of the joins must be in before they are counted, or a late one could pass for
    // the report about Ann's leaving.
    ASSERT_TRUE(RunUntil([&] { return Reports().size() >= 3; }));  // the joins'
    const std::size_t reports = Reports().size();
    a.Leave();
    ASSERT_TRUE(b.WaitFor("UserDisconnect"));
    const auto names = b.Names();
    ASSERT_GE(names.size(), 2u);
    // The new owner is announced before the departure, so clients already know the owner when the
    // old one's row goes. Ownership passes to Bo, who joined next, and not to Cy.
    EXPECT_EQ(names[0], "ChangeHost");
    EXPECT_EQ(names[1], "UserDisconnect");
    EXPECT_EQ(b.Named("ChangeHost")[0]->GetULong("cid"), b.Id());
    EXPECT_EQ(b.Named("ChangeHost")[0]->GetULong("loseH"), aId);
    EXPECT_EQ(b.Named("UserDisconnect")[0]->GetULong("cid"), aId);
    ASSERT_TRUE(RunUntil([&] { return Reports().size() > reports && Reports().back()["body"]["currentPlayer"] == 2; }));

    b.Leave();
    c.Leave();
    ASSERT_TRUE(RunUntil([&] { return Requests("DELETE") >= 1; }));
    // Two clients left, but the room may be deleted once only; the extra second gives a second
    // request time to show up.
    Settle(1);
    EXPECT_EQ(Requests("DELETE"), 1u);
}

TEST_F(RoomServerTest, TheRoomIsReportedEveryFourSeconds) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A");
    ASSERT_TRUE(a.Join(port, "Ann"));
    // Eight seconds covers one 4-second period with slack, and the six seconds allowed for the
    // third report cover the next.
    ASSERT_TRUE(RunUntil([&] { return Reports().size() >= 2; }, 8));  // the join's, then the periodic one
    EXPECT_EQ(Reports()[1]["body"],
              Engine::Json::parse(R"({"currentPlayer":1,"currentSpectator":0,"maxPlayer":3,"maxSpector":2,"mode":0})"));
    ASSERT_TRUE(RunUntil([&] { return Reports().size() >= 3; }, 6));
}

TEST_F(RoomServerTest, AReportThatFailsTwiceSendsTwoMessagesAndStops) {
    // A ranked room reports only when asked, here by a spectator request.
    ASSERT_NO_FATAL_FAILURE(StartServer({"--rank", "1"}));
    // The backend is set to answer every PUT with status 500 before the client can trigger a
    // report.
    backend.Command({{"cmd", "http"}, {"method", "PUT"}, {"status", 500}, {"body", {{"errorCode", 5}}}});
    RoomClient a("A");
    ASSERT_TRUE(a.Connect(port));
    auto s = NWObject::NewInstance();
    s->PutBool("isS", true);
    a.Send("ChangeSpectator", s);
    // Each failed attempt sends a "Message" to the client, so two of them mean the first try and
    // its one repeat.
    ASSERT_TRUE(a.WaitFor("Message", 2, 12));
    // Six more seconds would reveal a third attempt, either as another message or as another
    // report at the backend.
    NetTest::RunFor(6);
    EXPECT_EQ(a.Named("Message").size(), 2u);
    EXPECT_EQ(Reports().size(), 2u);
    const std::string text = *a.Named("Message")[0]->GetUtfString("msg");
    EXPECT_NE(text.find("500"), std::string::npos) << text;
}

TEST_F(RoomServerTest, ARankedRoomSendsNoPeriodicReport) {
    ASSERT_NO_FATAL_FAILURE(StartServer({"--rank", "1"}));
    RoomClient a("A");
    ASSERT_TRUE(a.Connect(port));
    ASSERT_TRUE(a.WaitFor("Prepare"));
    EXPECT_TRUE(a.Named("Prepare")[0]->GetBool("isRank"));
    // Five seconds is longer than the 4-second period of an unranked room, so a periodic report
    // would have arrived by now. The client then leaves, and that must not cause a report either.
    NetTest::RunFor(5);
    a.Leave();
    NetTest::RunFor(1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(RoomServerTest, TheBackendTokenTravelsAsABearerHeaderAndIsNeverLogged) {
    ASSERT_NO_FATAL_FAILURE(StartServer({}, {{"DRIVORA_HOST_API_TOKEN", "s3cr3t-t0ken"}}));
    RoomClient a("A");
    ASSERT_TRUE(a.Join(port, "Ann"));
    ASSERT_TRUE(RunUntil([&] { return !Reports().empty(); }));
    EXPECT_EQ(Reports()[0]["headers"]["authorization"], "Bearer s3cr3t-t0ken");
    a.Leave();
    // Waiting for the DELETE lets the log cover the room's whole life, from start to removal,
    // before it is searched for the token.
    ASSERT_TRUE(RunUntil([&] { return Requests("DELETE") >= 1; }));
    EXPECT_EQ(server->Output().find("s3cr3t-t0ken"), std::string::npos);
    // The messages searched include "Prepare", which carries the backend's address but must not
    // carry the token.
    for (const auto& m : a.got) EXPECT_EQ(m.second->ToJson().find("s3cr3t-t0ken"), std::string::npos);
}

TEST_F(RoomServerTest, ALongDecalTravelsThroughTheServerUnchanged) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B");
    ASSERT_TRUE(a.Join(port, "Ann"));
    std::string decal(70000, 'q');
    // Every 97th character is changed, so that lost or swapped pieces would alter the text:
    // position 0 becomes 'a', position 97 becomes 't' (97 % 26 is 19) and position 194 becomes
    // 'm'.
    for (std::size_t i = 0; i < decal.size(); i += 97) decal[i] = static_cast<char>('a' + i % 26);
    // Join would send an empty decal, so its steps are done by hand here, including the wait for
    // "Prepare".
    ASSERT_TRUE(b.Connect(port));
    ASSERT_TRUE(b.WaitFor("Prepare"));
    b.Send("UserJoin", RoomClient::JoinRecord("Bo", decal));
    ASSERT_TRUE(a.WaitFor("UserJoin", 2));
    // Here the decal has passed through the JSON text of a row. The car change below sends it
    // inside a nested object instead, so both ways are covered.
    EXPECT_EQ(Rows(a.Named("UserJoin")[1])[0].second.CarCustomize->decal, decal);
    auto change = NWObject::NewInstance();
    change->PutLong("carID", 8);
    auto look = NWObject::NewInstance();
    look->PutText("dc", decal);
    change->PutNWObject("dcc", look);
    b.Send("ChangeCar", change);
    ASSERT_TRUE(a.WaitFor("ChangeCar"));
    EXPECT_EQ(a.Named("ChangeCar")[0]->GetULong("cid"), b.Id());
    EXPECT_EQ(a.Named("ChangeCar")[0]->GetNWObject("dcc")->GetText("dc"), decal);
}
