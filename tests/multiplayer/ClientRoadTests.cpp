// The multiplayer roads with every process real: the fake backend, which starts a room server for
// "createRoom" and lists it from its reports, and headless game clients that sign in with their own
// user ids and play their roles through the screens (tests/multiplayer/TestClientMain.cpp), beside
// a scripted racer on the wire.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "backend/connection/WSConnection.h"
#include "backend/facades/WSMatch.h"
#include "race/track/TrackRun.h"
#include "tests/multiplayer/RoomServerFixture.h"
#include "tests/support/ExecImage.h"
#include "tests/support/TempDataFolder.h"

using namespace RoomTest;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

/// One headless game client: its process, and the "CLIENT ..." lines it told.
class GameClient {
public:
    GameClient(const std::string& backendUrl, const std::string& user, std::vector<std::string> args) : user(user) {
        args.insert(args.begin(), {"--user", user});
        const TestSupport::ExecImage image(
            DRIVORA_TEST_CLIENT_BIN, args,
            {{"DRIVORA_DATA_DIR", data.path.string()}, {"DRIVORA_BACKEND_SERVER", "localhost"}, {"DRIVORA_HOST_API_LOCAL", backendUrl}});
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            image.Exec();
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
        fcntl(out, F_SETFL, O_NONBLOCK);
    }
    ~GameClient() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            for (int i = 0; i < 500 && waitpid(pid, &status, WNOHANG) != pid; ++i) usleep(20000);
            if (kill(pid, 0) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
        if (out >= 0) close(out);
    }
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    /// Takes in what the client wrote so far.
    void Read() {
        char buffer[8192];
        for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = text.find('\n', taken)) != std::string::npos; taken = end + 1) {
                const std::string line = text.substr(taken, end - taken);
                if (line.rfind("CLIENT ", 0) == 0) lines.push_back(line.substr(7));
            }
        }
    }
    /// The told lines that begin with `head`, in order.
    std::vector<std::string> Told(const std::string& head) {
        Read();
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(head, 0) == 0) found.push_back(line);
        return found;
    }
    bool Has(const std::string& head) { return !Told(head).empty(); }
    /// The last lines of its output, for a failure's message.
    std::string Tail() {
        Read();
        return user + ":\n" + text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    }
    /// Its client id in the room, from its "in-room" line.
    std::uint64_t Id() {
        const auto rooms = Told("in-room ");
        if (rooms.empty()) return 0;
        std::istringstream in(rooms.front());
        std::string word;
        std::uint64_t id = 0;
        in >> word >> word >> word >> id;
        return id;
    }
    /// The rows of its "endgame" line of race `race`, as "id:time" texts.
    std::vector<std::string> Rows(int race) {
        const auto ends = Told("endgame " + std::to_string(race) + " ");
        std::vector<std::string> rows;
        if (ends.empty()) return rows;
        std::istringstream in(ends.front().substr(ends.front().rfind(' ') + 1));
        for (std::string row; std::getline(in, row, ',');) rows.push_back(row);
        return rows;
    }
    /// How much longer than its own running its main thread took, from the waits for a CPU
    /// (1 on an idle machine).
    double Slowdown() const {
        std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
        double ran = 0, waited = 0;
        in >> ran >> waited;
        return ran > 0 ? (ran + waited) / ran : 1.0;
    }

    const std::string user;

private:
    Engine::Testing::TempFolder data;
    pid_t pid = -1;
    int out = -1;
    std::string text;
    std::size_t taken = 0;
    std::vector<std::string> lines;
};

std::string IdOf(const std::string& row) { return row.substr(0, row.find(':')); }

class ClientRoadTest : public RoomServerTest {
protected:
    ClientRoadTest() {
        ::setenv("DRIVORA_ROOM_LOG", roomLog.c_str(), 1);
        rooms = std::make_unique<SocketIOTestServer>(std::vector<std::string>{
            "--scenario", std::string(DRIVORA_NODE_PEERS_DIR) + "/scenarios/clean-boot.json", "--room-server", DRIVORA_SERVER_BIN});
        ::unsetenv("DRIVORA_ROOM_LOG");
    }
    ~ClientRoadTest() override { std::filesystem::remove(roomLog); }

    /// Runs the test process's frames, reading every client, until `done` holds.
    bool Until(const std::function<bool()>& done, double seconds) {
        return RunUntil(
            [&] {
                for (GameClient* c : clients) c->Read();
                return done();
            },
            seconds);
    }
    bool AllTold(const std::string& head, double seconds) {
        return Until([&] { return std::all_of(clients.begin(), clients.end(), [&](GameClient* c) { return c->Has(head); }); }, seconds);
    }
    std::string Tails() {
        std::string all;
        for (GameClient* c : clients) all += c->Tail() + "\n";
        return all;
    }
    std::vector<Engine::Json> Requests(const std::string& method, const std::string& pathHead) {
        std::vector<Engine::Json> out;
        for (const Engine::Json& r : rooms->HttpRequests())
            if (r["method"] == method && r.value("path", "").rfind(pathHead, 0) == 0) out.push_back(r);
        return out;
    }
    /// The room server's lines of messages from client `id`.
    int ServerGot(std::uint64_t id, const std::string& message) {
        std::ifstream in(roomLog);
        const std::string wanted = "(clientID)" + std::to_string(id) + ", (IDPacket)" + message;
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(wanted) != std::string::npos;
        return n;
    }
    /// The backend ids of a "/lb/update" body, in order.
    static std::vector<std::string> BoardIds(const Engine::Json& request) {
        std::vector<std::string> ids;
        for (const Engine::Json& row : request["body"]["leaderboard"]) ids.push_back(row.value("uid", ""));
        return ids;
    }

    const std::string roomLog = (std::filesystem::temp_directory_path() / ("drivora-road-" + std::to_string(::getpid()) + ".log")).string();
    std::unique_ptr<SocketIOTestServer> rooms;
    std::vector<GameClient*> clients;
};

}  // namespace

TEST_F(ClientRoadTest, ThreeGameClientsAndAScriptedRacerRaceThroughTheScreensToTheServersResult) {
    const Clock::time_point begun = Clock::now();
    GameClient a(rooms->Url(), "ann", {"--role", "owner", "--room", "Race night", "--size", "4"});
    clients = {&a};
    ASSERT_TRUE(AllTold("in-room 0", 150)) << Tails();
    GameClient b(rooms->Url(), "bo", {"--role", "joiner", "--room", "Race night"});
    GameClient c(rooms->Url(), "cy", {"--role", "joiner", "--room", "Race night"});
    clients = {&a, &b, &c};
    ASSERT_TRUE(AllTold("in-room 0", 150)) << Tails();

    // The scripted racer finds the room in the list and joins with its data.
    auto& connection = Engine::GameObject::Create("Backend").AddComponent<Vexor::Drivora2::WSConnection>();
    connection.serverType = Vexor::Drivora2::ServerType::Dev;
    connection.DevURL = rooms->Url();
    ASSERT_TRUE(Until([&] { return connection.IsConnected(); }, 30));
    Engine::Json listed;
    ASSERT_TRUE(Vexor::Drivora2::WSMatch::GetListRoom([&](const Vexor::Drivora2::JArray& list) { listed = list.value; }, {}));
    ASSERT_TRUE(Until([&] { return listed.is_array(); }, 30));
    ASSERT_EQ(listed.size(), 1u);
    RoomClient d("D");
    ASSERT_TRUE(d.Join(Engine::Json::parse(listed[0].value("data", "")).value("port", 0), "Di"));
    d.Send("ChangeReady");
    ASSERT_TRUE(Until([&] { return !d.Named("ChangeScene").empty(); }, 60)) << Tails();
    EXPECT_TRUE(a.Has("race-pressed 1"));
    EXPECT_EQ(a.Told("settings ").front(), "settings 0-1 laps 1 size 4");  // the shortest built-in race
    d.Send("ChangeScene", Object("scene", 1));
    ASSERT_TRUE(Until([&] { return !d.Named("StartGame").empty(); }, 60)) << Tails();
    d.Send("ReadyToRace");
    ASSERT_TRUE(Until([&] { return !d.Named("ReadyToRace").empty(); }, 150)) << Tails();
    d.Send("SyncStartRace", Flag("phaseIntroMap", true));
    ASSERT_TRUE(Until([&] { return !d.Named("SyncStartRace").empty(); }, 120)) << Tails();
    d.Send("SyncStartRace", Flag("phaseIntroMap", false));
    const auto countdownAt = [&](int step) {
        for (const Message& m : d.Named("SyncStartRace"))
            if (m->ContainsKey("countdown") && m->GetInt("countdown") == step) return true;
        return false;
    };
    ASSERT_TRUE(Until([&] { return countdownAt(0); }, 150)) << Tails();
    // Just after the countdown the racer is a little way along the run and claims a finish.
    const Vexor::Drivora2::TrackRun run = Vexor::Drivora2::TrackRun::ReadFile(Vexor::Drivora2::TrackRun::FileOf(0, 1));
    int near = 0;
    for (std::size_t i = 0; i < run.along.size(); ++i)
        if (run.along[i] >= 30 && run.along[i] <= 60) near = static_cast<int>(i);
    TQNetwork::ByteArray node;
    node.WriteInt(near);
    d.SendBytes("SyncNodePos", node);
    Settle(0.5);
    auto claim = NWObject::NewInstance();
    claim->PutFloat("time", 0.4f);
    d.Send("PlayerFinish", claim);

    ASSERT_TRUE(Until([&] { return !d.Named("EndGame").empty() && AllTold("endgame 1", 0); }, 150)) << Tails();
    std::map<std::string, std::string> backendIdOf{{std::to_string(d.Id()), "uid-Di"}};
    for (GameClient* client : clients) backendIdOf[std::to_string(client->Id())] = "user-" + client->user;
    // Every client holds the server's rows: the three drivers, then the refused claim by its progress.
    const auto lst = d.Named("EndGame")[0]->GetNWArray("lst");
    ASSERT_EQ(lst->Size(), 4);
    std::vector<std::string> serverIds;
    for (int i = 0; i < 4; ++i) serverIds.push_back(std::to_string(lst->GetNWObject(i)->GetULong("uid")));
    EXPECT_EQ(serverIds.back(), std::to_string(d.Id()));
    EXPECT_EQ(lst->GetNWObject(3)->GetFloat("time"), -1.0f);
    for (GameClient* client : clients) {
        const std::vector<std::string> rows = client->Rows(1);
        ASSERT_EQ(rows.size(), 4u) << client->Tail();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(IdOf(rows[static_cast<std::size_t>(i)]), serverIds[static_cast<std::size_t>(i)]) << client->user;
        EXPECT_EQ(rows.back(), std::to_string(d.Id()) + ":-1.000000");
    }
    // The backend: a DELETE per load report, one result report with the four backend ids in order.
    ASSERT_TRUE(Until([&] { return !Requests("PUT", "/lb/update").empty(); }, 30));
    Settle(1);
    EXPECT_EQ(Requests("DELETE", "/room/").size(), 4u);
    const auto results = Requests("PUT", "/lb/update");
    ASSERT_EQ(results.size(), 1u);
    std::vector<std::string> expected;
    for (const std::string& id : serverIds) expected.push_back(backendIdOf[id]);
    EXPECT_EQ(BoardIds(results[0]), expected);
    // Three minutes, stretched by the clients' measured waits for a CPU on a loaded machine.
    double slowdown = 1;
    for (GameClient* client : clients) slowdown = std::max(slowdown, client->Slowdown());
    EXPECT_LT(Seconds(begun, Clock::now()), 180.0 * slowdown) << "slowdown " << slowdown;
}

TEST_F(ClientRoadTest, ThreeGameClientsRaceBackToTheRoomAndTheTwoLeftRaceAgainWithoutTheLeaver) {
    GameClient a(rooms->Url(), "ann", {"--role", "owner", "--room", "Room A", "--size", "3", "--races", "2"});
    clients = {&a};
    ASSERT_TRUE(AllTold("in-room 0", 150)) << Tails();
    GameClient b(rooms->Url(), "bo", {"--role", "joiner", "--room", "Room A", "--races", "2"});
    GameClient c(rooms->Url(), "cy", {"--role", "joiner", "--room", "Room A", "--leave-after", "1"});
    clients = {&a, &b, &c};
    ASSERT_TRUE(AllTold("in-room 0", 150)) << Tails();
    EXPECT_EQ(a.Told("create ").front(), "create Room A size 3");
    EXPECT_EQ(a.Told("settings ").front(), "settings 0-1 laps 1 size 3");  // the owner's Init confirmed
    for (GameClient* joiner : {&b, &c}) EXPECT_EQ(joiner->Told("row ").front(), "row Room A|1/3|key_50");

    ASSERT_TRUE(AllTold("endgame 1", 300)) << Tails();
    EXPECT_TRUE(a.Has("race-pressed 1"));
    EXPECT_TRUE(b.Has("ready-pressed 1") && c.Has("ready-pressed 1"));
    const std::vector<std::string> first = a.Rows(1);
    ASSERT_EQ(first.size(), 3u);
    for (GameClient* client : clients) EXPECT_EQ(client->Rows(1), first) << client->user;

    // Back in the room: the scene change and the room's state asked again, every ready flag clear.
    ASSERT_TRUE(AllTold("in-room 1", 120)) << Tails();
    for (GameClient* client : clients) {
        const std::string back = client->Told("in-room 1").front();
        const std::string ready = back.substr(back.rfind(' ') + 1);  // one flag per user present
        EXPECT_FALSE(ready.empty());
        EXPECT_EQ(ready.find('1'), std::string::npos) << client->user << ": " << back;
        EXPECT_GE(ServerGot(client->Id(), "ChangeScene"), 2) << client->user;
        EXPECT_GE(ServerGot(client->Id(), "UpdateRoomInfo"), 2) << client->user;
    }
    EXPECT_TRUE(c.Has("left-room 1"));

    // A and B race again; C has no row in the second result nor in its report.
    clients = {&a, &b};
    ASSERT_TRUE(AllTold("endgame 2", 300)) << Tails();
    const std::vector<std::string> second = a.Rows(2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(b.Rows(2), second);
    for (const std::string& row : second) EXPECT_NE(IdOf(row), std::to_string(c.Id()));
    ASSERT_TRUE(Until([&] { return Requests("PUT", "/lb/update").size() >= 2; }, 30));
    const auto results = Requests("PUT", "/lb/update");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(BoardIds(results[0]).size(), 3u);
    const std::vector<std::string> secondIds = BoardIds(results[1]);
    EXPECT_EQ(secondIds.size(), 2u);
    EXPECT_EQ(std::count(secondIds.begin(), secondIds.end(), "user-cy"), 0);
}
