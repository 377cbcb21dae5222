// Races through the room server as a real process: scripted clients go from the room through the
// start slots, the load and intro barriers and the countdown, drive along the track's run and
// finish; the fake backend takes the room deletes and the result report.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include "backend/connection/WSConnection.h"
#include "backend/facades/WSMatch.h"
#include "race/track/TrackRun.h"
#include "tests/multiplayer/RoomServerFixture.h"

using namespace RoomTest;
using Clock = std::chrono::steady_clock;
using TQNetwork::ByteArray;
using Vexor::Drivora2::TrackRun;

namespace {

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

ByteArray Input(std::uint64_t id, int size = 22) {
    ByteArray data;
    data.WriteULong(id);
    data.WriteFloat(0.25f);
    data.WriteFloat(0.5f);
    data.WriteFloat(1.0f);
    data.WriteBool(false);
    data.WriteBool(false);
    if (size < data.Length()) {
        std::vector<std::uint8_t> cut(data.Bytes().begin(), data.Bytes().begin() + size);
        data.SetBytes(cut);
    }
    return data;
}

ByteArray Node(int node) {
    ByteArray data;
    data.WriteInt(node);
    return data;
}

/// The countdown steps a client got, with when each came.
std::vector<std::pair<int, Clock::time_point>> Countdown(const RoomClient& client) {
    std::vector<std::pair<int, Clock::time_point>> out;
    for (std::size_t i = 0; i < client.got.size(); ++i)
        if (client.got[i].first == "SyncStartRace" && client.got[i].second->ContainsKey("countdown"))
            out.emplace_back(client.got[i].second->GetInt("countdown"), client.times[i]);
    return out;
}

/// How late a loaded machine makes the server's frames, measured from construction: three times its
/// main thread's mean wait for a CPU each time it became ready to run (0 on an idle machine).
class Lateness {
public:
    explicit Lateness(pid_t pid) : file("/proc/" + std::to_string(pid) + "/schedstat") { Read(waited, slices); }
    double Seconds() const {
        double nowWaited = 0, nowSlices = 0;
        Read(nowWaited, nowSlices);
        return nowSlices > slices ? 3 * (nowWaited - waited) / 1e9 / (nowSlices - slices) : 0;
    }

private:
    void Read(double& wait, double& count) const {
        double ran = 0;
        std::ifstream in(file);
        in >> ran >> wait >> count;
    }
    std::string file;
    double waited = 0, slices = 0;
};

/// How a scripted racer drives after the countdown's 0: along the run reaching `distance` (m) at
/// `reachAt` s, reporting its node ten times a second; it claims `claimTime` at `claimAt` when set.
struct Driver {
    RoomClient* client;
    float distance;
    double reachAt;
    double claimAt = -1;
    float claimTime = 0;
};

class RaceServerTest : public RoomServerTest {
protected:
    /// The run of race 0-1 (one way, 1457.6 m): its nodes by distance along the run.
    RaceServerTest() : run(TrackRun::ReadFile(TrackRun::FileOf(0, 1))) {
        for (std::size_t i = 0; i < run.along.size(); ++i)
            if (run.along[i] >= 0 && run.along[i] <= run.length) byAlong.emplace_back(run.along[i], static_cast<int>(i));
        std::sort(byAlong.begin(), byAlong.end());
    }
    int NodeAt(float s) const {
        const auto it = std::lower_bound(byAlong.begin(), byAlong.end(), std::pair<float, int>(s, -1));
        return it == byAlong.end() ? byAlong.back().second : it->second;
    }
    static bool AllGot(const std::vector<RoomClient*>& clients, const std::string& name, std::size_t count = 1, double seconds = 30) {
        return RunUntil(
            [&] { return std::all_of(clients.begin(), clients.end(), [&](RoomClient* c) { return c->Named(name).size() >= count; }); },
            seconds);
    }
    /// The owner (the first) sets race 0-1 of one lap for `size` places.
    void SetRace01(const std::vector<RoomClient*>& clients, int size) {
        TrackDataNetwork t;
        t.raceIndex = 1;
        t.totalPlayer = size;
        auto m = NWObject::NewInstance();
        m->PutUtfString("data", t.toJson());
        clients[0]->Send("SyncTrackSetting", m);
        ASSERT_TRUE(AllGot(clients, "SyncTrackSetting"));
    }
    /// The others get ready, the owner starts and every client answers the scene change.
    void Start(const std::vector<RoomClient*>& clients) {
        const std::size_t starts = clients[0]->Named("StartGame").size();
        for (std::size_t i = 1; i < clients.size(); ++i) clients[i]->Send("ChangeReady");
        ASSERT_TRUE(AllGot({clients[0]}, "ChangeReady", clients[0]->Named("ChangeReady").size() + clients.size() - 1));
        const std::size_t changes = clients[0]->Named("ChangeScene").size();
        clients[0]->Send("ChangeReady");
        ASSERT_TRUE(AllGot(clients, "ChangeScene", changes + 1)) << (server ? server->Output() : "");
        for (RoomClient* c : clients) c->Send("ChangeScene", Object("scene", 1));
        ASSERT_TRUE(AllGot(clients, "StartGame", starts + clients.size()));
    }
    /// Every client loads and passes both intros; returns when the countdown's 0 came to the first.
    Clock::time_point ToTheStart(const std::vector<RoomClient*>& clients) {
        const std::size_t loads = clients[0]->Named("ReadyToRace").size();
        for (RoomClient* c : clients) c->Send("ReadyToRace");
        EXPECT_TRUE(AllGot(clients, "ReadyToRace", loads + 1));
        const std::size_t syncs = clients[0]->Named("SyncStartRace").size();
        for (RoomClient* c : clients) c->Send("SyncStartRace", Flag("phaseIntroMap", true));
        EXPECT_TRUE(AllGot(clients, "SyncStartRace", syncs + 1));
        for (RoomClient* c : clients) c->Send("SyncStartRace", Flag("phaseIntroMap", false));
        polls.clear();
        EXPECT_TRUE(RunUntil(
            [&] {
                polls.push_back(Clock::now());
                return std::all_of(clients.begin(), clients.end(),
                                   [&](RoomClient* c) { return c->Named("SyncStartRace").size() >= syncs + 6; });
            },
            30));
        const auto steps = Countdown(*clients[0]);
        return steps.empty() ? Clock::now() : steps.back().second;
    }
    /// Runs the drivers from `start` until `until` s after it.
    void Drive(std::vector<Driver> drivers, Clock::time_point start, double until) {
        std::vector<bool> claimed(drivers.size(), false);
        double nextReport = 0;
        RunUntil(
            [&] {
                const double t = Seconds(start, Clock::now());
                if (t >= nextReport) {
                    nextReport += 0.1;
                    for (const Driver& d : drivers)
                        if (d.distance > 0) d.client->SendBytes("SyncNodePos", Node(NodeAt(d.distance * std::min(1.0, t / d.reachAt))));
                }
                for (std::size_t i = 0; i < drivers.size(); ++i)
                    if (drivers[i].claimAt >= 0 && !claimed[i] && t >= drivers[i].claimAt) {
                        claimed[i] = true;
                        auto m = NWObject::NewInstance();
                        m->PutFloat("time", drivers[i].claimTime);
                        drivers[i].client->Send("PlayerFinish", m);
                    }
                return t >= until;
            },
            until + 5);
    }
    /// When a message taken at `taken` during the countdown can have come: after the poll before
    /// the one that preceded its frame, and before it was taken.
    std::pair<Clock::time_point, Clock::time_point> Window(Clock::time_point taken) const {
        const auto next = std::lower_bound(polls.begin(), polls.end(), taken);
        const auto from = next - polls.begin() >= 2 ? *(next - 2) : taken - std::chrono::seconds(1);
        return {from, taken};
    }
    std::vector<Engine::Json> Results() {
        std::vector<Engine::Json> out;
        for (const Engine::Json& r : backend.HttpRequests())
            if (r["method"] == "PUT" && r["path"] == "/lb/update") out.push_back(r["body"]);
        return out;
    }

    TrackRun run;
    std::vector<std::pair<float, int>> byAlong;
    std::vector<Clock::time_point> polls;  // each check of the loop that waits for the countdown
};

}  // namespace

TEST_F(RaceServerTest, FiveRacersEndOnceSixSecondsAfterTheFirstFinishAndTheNextRaceRanksOnlyItsUsers) {
    totalUser = 5;
    // Every scripted client comes from 127.0.0.1.
    ASSERT_NO_FATAL_FAILURE(StartServer({}, {{"DRIVORA_NET_MAX_CONNECTIONS_PER_ADDRESS", "8"}}));
    RoomClient a("A"), b("B"), c("C"), d("D"), e("E");
    const std::vector<RoomClient*> all{&a, &b, &c, &d, &e};
    for (auto [client, name] : {std::pair{&a, "Ann"}, {&b, "Bo"}, {&c, "Cy"}, {&d, "Di"}, {&e, "Ed"}})
        ASSERT_TRUE(client->Join(port, name));
    ASSERT_NO_FATAL_FAILURE(SetRace01(all, 5));
    ASSERT_NO_FATAL_FAILURE(Start(all));
    const Lateness lateness(server->Pid());
    const Clock::time_point go = ToTheStart(all);
    // The room leaves the backend's list with each load.
    EXPECT_TRUE(RunUntil([&] { return Requests("DELETE") >= 5; }));
    EXPECT_EQ(Requests("DELETE"), 5u);

    // A and B finish at 15 s and 17 s; C gets to the line at 16 s but claims only after the end;
    // D and E are on their way.
    const float L = run.length;
    Drive({{&a, L, 14.5, 15.0, 14.95f}, {&b, L, 16.5, 17.0, 16.95f}, {&c, L, 16.0, 22.0, 15.9f}, {&d, 1100, 22}, {&e, 650, 22}}, go, 28.8);
    for (RoomClient* client : all) ASSERT_EQ(client->Named("EndGame").size(), 1u);
    EXPECT_NEAR(Seconds(go, *a.When("EndGame")), 21.0, 0.4 + lateness.Seconds());
    const auto lst = a.Named("EndGame")[0]->GetNWArray("lst");
    ASSERT_EQ(lst->Size(), 5);
    const std::vector<std::uint64_t> order{a.Id(), b.Id(), c.Id(), d.Id(), e.Id()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lst->GetNWObject(i)->GetULong("uid"), order[i]) << i;
    EXPECT_NEAR(lst->GetNWObject(0)->GetFloat("time"), 14.95f, 0.001);
    EXPECT_EQ(lst->GetNWObject(2)->GetFloat("time"), -1.0f);
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_EQ(Results()[0].dump(),
              R"({"chapter":0,"leaderboard":[{"score":3,"uid":"uid-Ann","win":1,"order":1},)"
              R"({"score":2,"uid":"uid-Bo","win":1,"order":2},{"score":1,"uid":"uid-Cy","win":2,"order":3},)"
              R"({"score":-1,"uid":"uid-Di","win":2,"order":4},{"score":-2,"uid":"uid-Ed","win":2,"order":5}],"isRank":false})");
    EXPECT_TRUE(ServerLogged("Finish of client " + std::to_string(c.Id()) + " ignored: no race is under way"));

    // Back in the room, a scene change to the race without a start pulls nobody into one.
    for (RoomClient* client : all) client->Send("ChangeScene", Object("scene", 0));
    Settle();
    const std::size_t starts = a.Named("StartGame").size();
    c.Send("ChangeScene", Object("scene", 1));
    Settle(1);
    EXPECT_EQ(a.Named("StartGame").size(), starts);
    EXPECT_TRUE(ServerLogged("\"ChangeScene\" 1 from client " + std::to_string(c.Id()) + " ignored"));

    // E leaves; the next race ranks its four racers, who keep their rows when they leave.
    e.Leave();
    ASSERT_TRUE(a.WaitFor("UserDisconnect"));
    const std::vector<RoomClient*> four{&a, &b, &c, &d};
    ASSERT_NO_FATAL_FAILURE(Start(four));
    ToTheStart(four);
    b.Leave();
    c.Leave();
    d.Leave();
    ASSERT_TRUE(a.WaitFor("UserDisconnect", 4));
    a.Send("CheckWinInstead");
    ASSERT_TRUE(a.WaitFor("EndGame", 2));
    const auto second = a.Named("EndGame")[1]->GetNWArray("lst");
    ASSERT_EQ(second->Size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_NE(second->GetNWObject(i)->GetULong("uid"), e.Id());
    ASSERT_TRUE(RunUntil([&] { return Results().size() >= 2; }));
    EXPECT_EQ(Results()[1]["leaderboard"].size(), 4u);
    EXPECT_EQ(Results()[1].dump().find("uid-Ed"), std::string::npos);
}

TEST_F(RaceServerTest, SlotsCountdownAndTheInputRelay) {
    totalUser = 4;
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B"), c("C"), d("D");
    const std::vector<RoomClient*> all{&a, &b, &c, &d};
    for (auto [client, name] : {std::pair{&a, "Ann"}, {&b, "Bo"}, {&c, "Cy"}, {&d, "Di"}}) ASSERT_TRUE(client->Join(port, name));
    const auto slots = [](const Message& start) {
        std::vector<std::pair<std::uint64_t, int>> out;
        const auto lst = start->GetNWArray("lst");
        for (int i = 0; i < lst->Size(); ++i) out.emplace_back(lst->GetNWObject(i)->GetULong("id"), lst->GetNWObject(i)->GetByte("stt"));
        return out;
    };
    // Every answer to the scene change sends "StartGame" with the same slots.
    ASSERT_NO_FATAL_FAILURE(Start(all));
    const std::vector<std::pair<std::uint64_t, int>> first{{a.Id(), 0}, {b.Id(), 1}, {c.Id(), 2}, {d.Id(), 3}};
    for (const Message& start : b.Named("StartGame")) EXPECT_EQ(slots(start), first);
    EXPECT_EQ(b.Named("StartGame")[0]->GetInt("scene"), 1);

    // Back in the room D turns spectator: it keeps slot 3 in the next race.
    for (RoomClient* client : all) client->Send("ChangeScene", Object("scene", 0));
    d.Send("ChangeSpectator", Flag("isS", true));
    ASSERT_TRUE(a.WaitFor("ChangeSpectator"));
    for (RoomClient* client : all) client->Forget();
    ASSERT_NO_FATAL_FAILURE(Start(all));
    for (const Message& start : c.Named("StartGame")) EXPECT_EQ(slots(start), first);

    // The countdown 4 to 0, 1.5 s apart.
    const Lateness lateness(server->Pid());
    ToTheStart(all);
    const auto steps = Countdown(a);
    ASSERT_EQ(steps.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(steps[i].first, 4 - i);
    // A loaded machine makes this process take each step late, never early: what the wire
    // shows is the range between the shortest and the longest spacing the polls allow.
    for (int i = 1; i < 5; ++i) {
        const auto [fromBefore, takenBefore] = Window(steps[i - 1].second);
        const auto [from, taken] = Window(steps[i].second);
        const double shortest = Seconds(takenBefore, from), longest = Seconds(fromBefore, taken);
        EXPECT_LE(shortest, 1.55 + lateness.Seconds()) << i;
        EXPECT_GE(longest, 1.45 - lateness.Seconds()) << i;
        EXPECT_LT(longest - shortest, 0.4) << i << ": this process polled too seldom to tell the spacing";
    }

    // A racer's input reaches the two others and the spectator, not itself; one naming another
    // client or cut short goes nowhere.
    a.SendBytes("SyncInput", Input(a.Id()), Engine::NetworkDelivery::Unreliable);
    b.SendBytes("SyncInput", Input(a.Id()), Engine::NetworkDelivery::Unreliable);
    c.SendBytes("SyncInput", Input(c.Id(), 10), Engine::NetworkDelivery::Unreliable);
    d.SendBytes("SyncNodePos", Node(40));
    ByteArray shortNode;
    shortNode.WriteShort(40);
    b.SendBytes("SyncNodePos", shortNode);
    ASSERT_TRUE(RunUntil([&] { return !b.bytes.empty() && !c.bytes.empty() && !d.bytes.empty(); }));
    Settle();
    for (RoomClient* client : {&b, &c, &d}) {
        ASSERT_EQ(client->bytes.size(), 1u);
        EXPECT_EQ(client->bytes[0].first, "SyncInput");
        EXPECT_EQ(client->bytes[0].second, Input(a.Id()).Bytes());
    }
    EXPECT_TRUE(a.bytes.empty());
    EXPECT_TRUE(ServerLogged("Dropped from client " + std::to_string(b.Id()) + ": it names client " + std::to_string(a.Id())));
    EXPECT_TRUE(ServerLogged("Dropped from client " + std::to_string(c.Id()) + ": 10 bytes, not 22"));
    EXPECT_TRUE(ServerLogged("Dropped from client " + std::to_string(d.Id()) + ": a spectator"));
    EXPECT_TRUE(ServerLogged("Dropped from client " + std::to_string(b.Id()) + ": 2 bytes, not 4"));
}

TEST_F(RaceServerTest, TheIntroBarrierMovesOnAt60sAndAClientThatNeverLoadsIsDroppedAt120s) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    RoomClient a("A"), b("B"), c("C");
    const std::vector<RoomClient*> all{&a, &b, &c};
    for (auto [client, name] : {std::pair{&a, "Ann"}, {&b, "Bo"}, {&c, "Cy"}}) ASSERT_TRUE(client->Join(port, name));
    ASSERT_NO_FATAL_FAILURE(Start(all));
    // C never loads the race nor reports its intro.
    const std::uint64_t cId = c.Id();
    const Lateness lateness(server->Pid());
    const Clock::time_point loaded = Clock::now();
    for (RoomClient* client : {&a, &b}) {
        client->Send("ReadyToRace");
        client->Send("SyncStartRace", Flag("phaseIntroMap", true));
    }
    ASSERT_TRUE(AllGot({&a, &b}, "SyncStartRace", 1, 70));
    EXPECT_NEAR(Seconds(loaded, *a.When("SyncStartRace")), 60.0, 1.0 + lateness.Seconds());
    EXPECT_TRUE(a.Named("SyncStartRace")[0]->GetBool("phaseIntroMap"));
    for (RoomClient* client : {&a, &b}) client->Send("SyncStartRace", Flag("phaseIntroMap", false));
    ASSERT_TRUE(RunUntil([&] { return !Countdown(a).empty(); }, 20));
    EXPECT_NEAR(Seconds(loaded, Countdown(a)[0].second), 66.0, 1.0 + lateness.Seconds());
    EXPECT_TRUE(a.Named("ReadyToRace").empty());

    ASSERT_TRUE(AllGot({&a, &b}, "ReadyToRace", 1, 60));
    EXPECT_NEAR(Seconds(loaded, *a.When("ReadyToRace")), 120.0, 1.0 + lateness.Seconds());
    ASSERT_TRUE(RunUntil([&] { return !c.peer.disconnected.empty(); }));
    ASSERT_TRUE(a.WaitFor("UserDisconnect"));
    EXPECT_EQ(a.Named("UserDisconnect")[0]->GetULong("cid"), cId);
    // One intro message and one countdown in all.
    EXPECT_EQ(Countdown(a).size(), 5u);
    EXPECT_EQ(a.Named("SyncStartRace").size(), 6u);
    EXPECT_EQ(a.Named("ReadyToRace").size(), 1u);
}

TEST_F(RaceServerTest, ARankedRoomGathersAt60sOrOnceFull) {
    // A full gathering goes on at once.
    ASSERT_NO_FATAL_FAILURE(StartServer({"--rank", "1", "--map_id", "0"}));
    {
        RoomClient a("A"), b("B"), c("C");
        for (auto [client, name] : {std::pair{&a, "Ann"}, {&b, "Bo"}, {&c, "Cy"}}) {
            ASSERT_TRUE(client->Connect(port));
            ASSERT_TRUE(client->WaitFor("Prepare"));
            client->Send("Prepare", RoomClient::JoinRecord(name));
        }
        ASSERT_TRUE(AllGot({&a, &b, &c}, "UpdateUserFindRank", 1, 20));  // well before 60 s
        EXPECT_EQ(c.Named("UpdateUserFindRank")[0]->GetNWArray("lstUser")->Size(), 3);
        for (RoomClient* client : {&a, &b, &c}) client->Leave();
    }
    // Two of three: at 60 s.
    ASSERT_NO_FATAL_FAILURE(StartServer({"--rank", "1", "--map_id", "0"}));
    RoomClient a("A2"), b("B2");
    const Lateness lateness(server->Pid());
    const Clock::time_point joined = Clock::now();
    for (auto [client, name] : {std::pair{&a, "Ann"}, {&b, "Bo"}}) {
        ASSERT_TRUE(client->Connect(port));
        ASSERT_TRUE(client->WaitFor("Prepare"));
        client->Send("Prepare", RoomClient::JoinRecord(name));
    }
    ASSERT_TRUE(AllGot({&a, &b}, "UpdateUserFindRank", 1, 70));
    EXPECT_NEAR(Seconds(joined, *a.When("UpdateUserFindRank")), 60.0, 1.0 + lateness.Seconds());
    const Message found = b.Named("UpdateUserFindRank")[0];
    const auto users = found->GetNWArray("lstUser");
    ASSERT_EQ(users->Size(), 2);
    EXPECT_EQ(users->GetNWObject(0)->GetULong("cid"), a.Id());
    EXPECT_TRUE(DataGameNetwork::DeserializeObject(*users->GetNWObject(1)->GetUtfString("data")).isReadyJoinGame);
    const TrackDataNetwork track = TrackDataNetwork::DeserializeObject(*found->GetUtfString("trackData"));
    EXPECT_EQ(track.chapterIndex, 0);
    EXPECT_EQ(track.totalPlayer, 2);
    EXPECT_EQ(track.trackMode, Vexor::Drivora2::RacingTrackMode::Normal);
    EXPECT_GE(track.loopCount, 1);
    EXPECT_LE(track.loopCount, 3);
    EXPECT_GE(track.raceIndex, 0);
    EXPECT_LE(track.raceIndex, 1);
    Settle(1);
    EXPECT_EQ(a.Named("UpdateUserFindRank").size(), 1u);
}

TEST_F(RaceServerTest, TheBackendStartsTheRoomServerAndFourClientsRaceThroughItToTheResult) {
    const Clock::time_point begun = Clock::now();
    // The fake backend starts a room server for "createRoom" and lists it from its reports.
    SocketIOTestServer rooms({"--room-server", DRIVORA_SERVER_BIN});
    auto& connection = Engine::GameObject::Create("Backend").AddComponent<Vexor::Drivora2::WSConnection>();
    connection.serverType = Vexor::Drivora2::ServerType::Dev;
    connection.DevURL = rooms.Url();
    connection.SetServerName("s1");
    ASSERT_TRUE(RunUntil([&] { return connection.IsConnected(); }, 30));
    using Vexor::Drivora2::WSMatch;
    const auto joinPort = [](const std::string& joinData) { return Engine::Json::parse(joinData).value("port", 0); };

    std::string created;
    ASSERT_TRUE(
        WSMatch::CreateRoom("Race night", "", 4, [&](const Vexor::Drivora2::JObject& reply) { created = reply->value("data", ""); }, {}));
    ASSERT_TRUE(RunUntil([&] { return !created.empty(); }, 60));
    RoomClient a("A"), b("B"), c("C"), d("D");
    ASSERT_TRUE(a.Join(joinPort(created), "Ann"));
    // The others find the room in the list, with its owner counted, and join through its data.
    Engine::Json listed;
    Clock::time_point asked{};
    ASSERT_TRUE(RunUntil(
        [&] {
            if (listed.is_array() && !listed.empty() && listed[0].value("currentPlayer", 0) == 1) return true;
            if (Seconds(asked, Clock::now()) > 0.5) {
                asked = Clock::now();
                WSMatch::GetListRoom([&](const Vexor::Drivora2::JArray& list) { listed = list.value; }, {});
            }
            return false;
        },
        30));
    EXPECT_EQ(listed[0].value("name", ""), "Race night");
    EXPECT_EQ(listed[0].value("maxPlayer", 0), 4);
    for (auto [client, name] : {std::pair{&b, "Bo"}, {&c, "Cy"}, {&d, "Di"}})
        ASSERT_TRUE(client->Join(joinPort(listed[0].value("data", "")), name));

    const std::vector<RoomClient*> all{&a, &b, &c, &d};
    ASSERT_NO_FATAL_FAILURE(SetRace01(all, 4));
    ASSERT_NO_FATAL_FAILURE(Start(all));
    const Clock::time_point go = ToTheStart(all);
    const auto requests = [&](const std::string& method, const std::string& path) {
        std::vector<Engine::Json> out;
        for (const Engine::Json& r : rooms.HttpRequests())
            if (r["method"] == method && r["path"] == path) out.push_back(r);
        return out;
    };
    EXPECT_TRUE(RunUntil([&] { return requests("DELETE", "/room/s1/room1").size() >= 4; }));

    // Three drive the run to the line; D claims a finish just after the countdown and is refused.
    const float L = run.length;
    Drive({{&a, L, 13.0, 13.2, 13.15f}, {&b, L, 13.5, 13.7, 13.65f}, {&c, L, 14.0, 14.2, 14.15f}, {&d, 300, 14, 0.5, 0.4f}}, go, 19.5);
    ASSERT_TRUE(AllGot(all, "EndGame"));
    for (RoomClient* client : all) {
        ASSERT_EQ(client->Named("EndGame").size(), 1u);
        const auto lst = client->Named("EndGame")[0]->GetNWArray("lst");
        ASSERT_EQ(lst->Size(), 4);
        const std::vector<std::uint64_t> order{a.Id(), b.Id(), c.Id(), d.Id()};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(lst->GetNWObject(i)->GetULong("uid"), order[i]) << i;
        EXPECT_EQ(lst->GetNWObject(3)->GetFloat("time"), -1.0f);
    }
    ASSERT_TRUE(RunUntil([&] { return !requests("PUT", "/lb/update").empty(); }));
    Settle(1);
    const auto results = requests("PUT", "/lb/update");
    ASSERT_EQ(results.size(), 1u);
    std::vector<std::string> ids;
    for (const Engine::Json& row : results[0]["body"]["leaderboard"]) ids.push_back(row.value("uid", ""));
    EXPECT_EQ(ids, (std::vector<std::string>{"uid-Ann", "uid-Bo", "uid-Cy", "uid-Di"}));
    EXPECT_EQ(requests("DELETE", "/room/s1/room1").size(), 4u);

    // Once the race is on, the room is no longer listed.
    Engine::Json after;
    WSMatch::GetListRoom([&](const Vexor::Drivora2::JArray& list) { after = list.value; }, {});
    ASSERT_TRUE(RunUntil([&] { return after.is_array(); }));
    EXPECT_TRUE(after.empty());
    EXPECT_LT(Seconds(begun, Clock::now()), 180.0);
}
