// The programs as real processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/DataFiles.h"
#include "engine/platform/Json.h"
#include "tests/engine/web/SocketIOTestServer.h"
#include "tests/support/ExecImage.h"
#include "tests/support/TempDataFolder.h"

namespace {

// Runs the built programs as child processes and judges them by exit status, by the text they
// print and, for the track builder, by the files they leave. Spawn forks and hands back a pid with
// the read end of a pipe; a test then calls WaitFor followed by ReadAll, or WaitReading, which
// does both. Either way the child is reaped and the descriptor closed, so neither may be used
// again. A wait status of -1 stands for a child killed on time-out, so tests rule it out before
// decoding the status with WEXITSTATUS.
struct Child {
    pid_t pid = -1;
    // Read end of the child's output pipe, open until ReadAll closes it.
    int outFd = -1;
};

/// Starts the program with its output on a pipe, standard input not a terminal, the environment
/// entries added and the arguments given.
Child Spawn(const char* path, const std::vector<std::pair<std::string, std::string>>& env = {}, const std::vector<std::string>& args = {}) {
    static const Engine::Testing::TempFolder data;  // one data folder for the programs of this test process
    std::vector<std::pair<std::string, std::string>> environment(env);
    environment.emplace_back("DRIVORA_DATA_DIR", data.path.string());
    // Built before the fork: in the child of a process with several threads, only
    // async-signal-safe calls are allowed until exec, so the strings and vectors are dealt with in
    // the parent.
    const TestSupport::ExecImage image(path, args, environment);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        // Both streams go into one pipe, so a test finds error messages and normal output in the
        // same text. The duplicates stay open when the originals are closed below.
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        // Reads from /dev/null hit end of file at once, so a program cannot block on the keyboard
        // of whoever runs the tests.
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        image.Exec();
        // Reached when exec fails. _exit skips the exit handlers and stdio buffers inherited from
        // the test process, and 127 matches none of the exit codes the tests expect.
        _exit(127);
    }
    // The parent must drop its write end: a read reports end of file only once every write end is
    // closed, so ReadAll would otherwise block for good.
    close(fds[1]);
    c.outFd = fds[0];
    return c;
}

// Blocks until the last write end closes, so it is called once the child has ended. It also takes
// over the descriptor and closes it.
std::string ReadAll(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return out;
}

// Waits up to `seconds` for the child; returns its wait status, or -1 on a time-out (then kills it).
int WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        // WNOHANG makes waitpid return 0 while the child runs, hence the polling. A match also
        // reaps the child, after which its pid must not be signalled or waited for.
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // Reaps the killed child, leaving no zombie. Its status is dropped for -1, which cannot be
    // mistaken for a real one: on Linux, exit code 2 arrives as 512.
    waitpid(pid, &status, 0);
    return -1;
}

/// Waits up to `seconds` for the child as WaitFor does, reading its output meanwhile into `out`;
/// `firstOutput` gets the moment the first of it arrived (the child's start-up done).
int WaitReading(Child& c, double seconds, std::string& out, std::chrono::steady_clock::time_point& firstOutput) {
    // With O_NONBLOCK a read of an empty pipe fails instead of waiting, which ends the inner loop
    // below and lets the deadline be checked.
    fcntl(c.outFd, F_SETFL, fcntl(c.outFd, F_GETFL) | O_NONBLOCK);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = -1;
    char buf[4096];
    while (status == -1 && std::chrono::steady_clock::now() < end) {
        // Keeps -1 as the mark of a child still running; the loop condition and the kill below
        // depend on it.
        if (waitpid(c.pid, &status, WNOHANG) != c.pid) status = -1;
        // Draining on each pass keeps a talkative child from stalling on a full pipe.
        for (ssize_t n; (n = read(c.outFd, buf, sizeof buf)) > 0;) {
            // Relies on the caller passing `out` empty. The moment is that of the poll, so it can
            // trail the real one by about the 20 ms sleep.
            if (out.empty()) firstOutput = std::chrono::steady_clock::now();
            out.append(buf, static_cast<std::size_t>(n));
        }
        if (status == -1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (status == -1) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
    }
    // Blocking mode must be back before ReadAll, which would otherwise take a momentarily empty
    // pipe for the end of the output.
    fcntl(c.outFd, F_SETFL, fcntl(c.outFd, F_GETFL) & ~O_NONBLOCK);
    const std::string rest = ReadAll(c.outFd);
    // Covers output that came only after the last poll. When nothing is printed at all,
    // `firstOutput` keeps the caller's value.
    if (out.empty() && !rest.empty()) firstOutput = std::chrono::steady_clock::now();
    out += rest;
    return status;
}

/// A loopback port on which nothing listens.
int DeadPort() {
    // Binding with port 0 lets the kernel pick an unused port, and getsockname reads back which
    // one. The socket never listens, and loopback refuses a connection to a port without a
    // listener at once.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    // The port is stored in network byte order; without ntohs, 8080 (0x1F90) would read as 36895
    // (0x901F) on a little-endian machine.
    return ntohs(address.sin_port);
}

std::vector<std::pair<std::string, std::string>> BackendAt(const std::string& url) {
    return {{"DRIVORA_BACKEND_SERVER", "localhost"}, {"DRIVORA_HOST_API_LOCAL", url}};
}

}  // namespace

TEST(Programs, GameEntersTheGameAgainstTheCleanBootBackendAndExitsZero) {
    SocketIOTestServer backend({"--scenario", std::string(DRIVORA_NODE_PEERS_DIR) + "/scenarios/clean-boot.json"});
    Child c = Spawn(DRIVORA_GAME_BIN, BackendAt(backend.Url()));
    const int status = WaitFor(c.pid, 30);
    const std::string out = ReadAll(c.outFd);
    // The output was read before this first assertion, so a time-out still shows how far the game
    // got.
    ASSERT_NE(status, -1) << out;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("started"), std::string::npos) << out;
    EXPECT_EQ(out.find("Wait services connected"), std::string::npos) << out;
    // The login screen's buttons are listed; without a terminal the run presses Play Now, the
    // platform sign-in fails and the anonymous one takes over; the server step lists Enter.
    const std::size_t buttons = out.find("LOGIN:\n1) Play Now\n2) Sign In\n");
    const std::size_t pressed = out.find("Pressing Play Now");
    const std::size_t anonymous = out.find("[Tracking] login_anonymous_success");
    const std::size_t server = out.find("LOGIN:\n1) Enter\n");
    const std::size_t entered = out.find("[LoginPanel] entered the scene ");
    // npos is the largest size_t, so a missing later marker would satisfy the order checks below;
    // presence has to be settled first.
    for (std::size_t at : {buttons, pressed, anonymous, server, entered}) ASSERT_NE(at, std::string::npos) << out;
    EXPECT_LT(buttons, pressed);
    EXPECT_LT(pressed, anonymous);
    EXPECT_LT(anonymous, server);
    EXPECT_LT(server, entered);
    // A fresh player goes to the tutorial race.
    EXPECT_NE(out.find("[LoginPanel] entered the scene Worldmap_Final_Logic"), std::string::npos) << out;

    std::vector<std::string> names;
    for (const Engine::Json& e : backend.Events()) names.push_back(e["name"].get<std::string>());
    const auto at = [&](const std::string& name) {
        const auto it = std::find(names.begin(), names.end(), name);
        // The index of the first event of that name, or -1. As -1 is below every real index, the
        // order checks alone would accept a missing earlier event, hence the EXPECT_GE loop.
        return it == names.end() ? std::ptrdiff_t{-1} : it - names.begin();
    };
    for (const char* name : {"getServer", "signin", "loadUserProfile", "getUserProfile", "getCurrentGender", "getCarsOwned", "getAllItems",
                             "getUnlockGameLevel"})
        EXPECT_GE(at(name), 0) << name;
    EXPECT_LT(at("getServer"), at("signin"));
    EXPECT_LT(at("signin"), at("loadUserProfile"));
    // Each part is compared with loadUserProfile alone; their order among themselves is left free.
    for (const char* part : {"getUserProfile", "getCurrentGender", "getCarsOwned", "getAllItems", "getUnlockGameLevel"})
        EXPECT_LT(at("loadUserProfile"), at(part)) << part;
    // The auto-enter counts five seconds of the game's clock after the list.
    const std::vector<Engine::Json> signins = backend.EventsNamed("signin");
    // An assertion rather than an expectation, since the next line indexes the first element.
    ASSERT_EQ(signins.size(), 1u);
    EXPECT_EQ(signins[0]["body"]["room"], "Local-1");
}

TEST(Programs, GameWithoutABackendPrintsTheConnectionNoticeAndExitsTwoWithinTenSeconds) {
    // The ten seconds count from the game's first output: the start-up before it (loading the
    // program and its sanitizers) is what a loaded machine stretches most, and not what is tested.
    const auto started = std::chrono::steady_clock::now();
    Child c = Spawn(DRIVORA_GAME_BIN, BackendAt("http://127.0.0.1:" + std::to_string(DeadPort())));
    std::string out;
    auto firstOutput = started;
    // The 60 s cover start-up and run together and only stop a hang; the tested limit is the 10 s
    // below.
    const int status = WaitReading(c, 60, out, firstOutput);
    const auto ended = std::chrono::steady_clock::now();
    ASSERT_NE(status, -1) << "still running after 60 s\n" << out;
    const double startUp = std::chrono::duration<double>(firstOutput - started).count();
    // A start-up of 12 s followed by a run of 6 s gives 6 here and passes. If the game prints
    // nothing, `firstOutput` is still `started` and the whole run counts.
    const double seconds = std::chrono::duration<double>(ended - firstOutput).count();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << out;
    EXPECT_LT(seconds, 10.0) << "after a start-up of " << startUp << " s";
    std::size_t at = 0;
    for (const char* line :
         {"Wait services connected: 0", "Wait services connected: 1", "Wait services connected: 2", "Wait services connected: 3",
          "Cannot connect to the server.\nPlease check your connection and try again.", "[OK]"}) {
        // Each search starts where the previous match began, so a line that appears only before
        // its predecessor is reported as missing.
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " missing or out of order in\n" << out;
    }
    // The count runs from 0 to 3, so a fifth attempt would print 4.
    EXPECT_EQ(out.find("Wait services connected: 4"), std::string::npos) << out;
}

TEST(Programs, ServerRunsUntilASignalThenExitsCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        Child c = Spawn(DRIVORA_SERVER_BIN);
        // Gives the server time to get ready for signals. One arriving before a handler is
        // installed would kill it by default action, and WIFEXITED would be false.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // A return of 0 means the child is still running and has not been reaped, so the pid is
        // valid for the kill and WaitFor below.
        ASSERT_EQ(waitpid(c.pid, nullptr, WNOHANG), 0) << "server exited early";
        kill(c.pid, sig);
        const int status = WaitFor(c.pid, 20);
        const std::string out = ReadAll(c.outFd);
        ASSERT_NE(status, -1) << out;
        EXPECT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), 0) << out;
        EXPECT_NE(out.find("stopped"), std::string::npos) << out;
    }
}

TEST(Programs, ServerCommandLineFaultsExitTwoNamingTheFaultAndHelpListsTheOptions) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* line;
    };
    // The numeric ports sit on either side of the range: 0 is just below it, and 99999 has five
    // digits like 65535 but exceeds it.
    const Case cases[] = {
        {{"--port", "abc"}, 2, "drivora-server: --port: \"abc\" is not a port of 1 to 65535"},
        {{"--port", "0"}, 2, "drivora-server: --port: \"0\" is not a port of 1 to 65535"},
        {{"--port", "99999"}, 2, "drivora-server: --port: \"99999\" is not a port of 1 to 65535"},
        {{"--total_user", "0"}, 2, "drivora-server: --total_user: \"0\" is not a count of 1 or more"},
        {{"--bogus"}, 2, "drivora-server: unknown option \"--bogus\""},
        {{"--server", "s1", "--room_id"}, 2, "drivora-server: --room_id needs a value"},
        {{"--help"}, 0, "  --port VALUE        UDP port to listen on (1 to 65535) [7777]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Child child = Spawn(DRIVORA_SERVER_BIN, {}, c.args);
        // A server that accepted a faulty option would keep running until the time-out, which the
        // -1 check reports.
        const int status = WaitFor(child.pid, 20);
        const std::string out = ReadAll(child.outFd);
        ASSERT_NE(status, -1) << "still running: " << out;
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), c.code) << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_EQ(out.find("running"), std::string::npos) << out;  // no server was started
    }
}

namespace {

namespace fs = std::filesystem;

/// Every file under `root`, relative to it.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) out.push_back(fs::relative(entry.path(), root).string());
    // Directory iteration has no specified order; sorting lets callers compare with a fixed list.
    std::sort(out.begin(), out.end());
    return out;
}

/// The track builder run on a content folder of its own holding one road network.
class TrackBuilderRun {
public:
    TrackBuilderRun() { fs::create_directories(root / "content" / "tracks"); }

    struct Result {
        // Stays a raw wait status, or -1 when the limit ran out.
        int status = -1;
        double seconds = 0.0;
        std::string out;
    };
    /// Writes `text` as the folder's only network and builds it, killed after `limit` seconds.
    Result Build(const std::string& text, double limit) {
        // Clears the previous build's input and output. Only tracks is emptied, so a file written
        // elsewhere under the root stays and shows up in later listings too.
        fs::remove_all(root / "content" / "tracks");
        fs::create_directories(root / "content" / "tracks");
        EXPECT_TRUE(Engine::DataFiles::WriteFileAtomic(root / "content" / "tracks" / "hostile.road.json", text));
        const auto began = std::chrono::steady_clock::now();
        Child c = Spawn(DRIVORA_TRACKS_BIN, {}, {(root / "content").string()});
        Result r;
        r.status = WaitFor(c.pid, limit);
        // Taken before the output is read; it spans process start-up and up to one polling sleep
        // of WaitFor.
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        r.out = ReadAll(c.outFd);
        return r;
    }
    // Must be declared before `root`, which is initialised from its path; the constructor body
    // then uses `root`.
    Engine::Testing::TempFolder temp;
    const fs::path root = temp.path;
};

}  // namespace

TEST(Programs, TrackBuilderRefusesHostileNetworksAtOnceNamingTheFileAndPathAndWritesNothingOutsideTracks) {
    using Engine::Json;
    // A network from the game's own content. Each case changes one thing in a copy, so a refusal
    // can be put down to that change.
    const Json base = Json::parse(*Engine::DataFiles::ReadFile(fs::path(DRIVORA_CONTENT_DIR) / "tracks" / "0-1.road.json"));
    TrackBuilderRun run;
    // A network that builds writes its track beside it, and only there.
    const TrackBuilderRun::Result good = run.Build(base.dump(), 120.0);
    ASSERT_NE(good.status, -1) << good.out;
    EXPECT_EQ(WEXITSTATUS(good.status), 0) << good.out;
    // The input is hostile.road.json yet the output is 0-1.track.json, so the output name does not
    // follow the input's file name. That is why the cases below try bad IDs.
    EXPECT_EQ(FilesUnder(run.root), (std::vector<std::string>{"content/tracks/0-1.track.json", "content/tracks/hostile.road.json"}));
    // What a refusal costs here: a file that is not JSON at all.
    const TrackBuilderRun::Result baseline = run.Build("{", 60.0);
    ASSERT_NE(baseline.status, -1) << baseline.out;
    EXPECT_EQ(WEXITSTATUS(baseline.status), 1) << baseline.out;
    // Scales with the machine: a baseline of 0.2 s allows 1.6 s, one of 2 s allows 7 s. The
    // constant second absorbs jitter when the baseline is tiny.
    const double bound = 1.0 + 3.0 * baseline.seconds;

    const auto edited = [&](std::function<void(Json&)> edit) {
        Json j = base;
        edit(j);
        return j.dump();
    };
    // A zigzag of 61 points 90 km apart: every coordinate in range, the line 5,400 km long.
    const auto zigzag = [](Json& j) {
        Json points = Json::array();
        // x flips between 0 and 90000 and z reaches only 6000 at i = 60, all below the 100000 m
        // limit on a coordinate. The 60 segments of about 90 km each leave the total length as the
        // thing to refuse.
        for (int i = 0; i <= 60; ++i) points.push_back({{"Position", {i % 2 == 0 ? 0.0 : 90000.0, 0.0, 100.0 * i}}});
        j["Lines"][0]["Points"] = points;
    };
    // The largest float is about 3.4e38, so 1e39, -1e40 and 3.5e38 are ordinary doubles that
    // overflow only when narrowed. 4294967296 is 2^32, one past the largest unsigned 32-bit value.
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"a coordinate not finite as a float", edited([](Json& j) { j["Lines"][0]["Points"][1]["Position"][2] = 1e39; }),
         "Lines[0].Points[1].Position[2]: is not a finite number"},
        {"a line end 5,000 km away", edited([](Json& j) { j["Lines"][0]["Points"][1]["Position"][2] = 5e6; }),
         "Lines[0].Points[1].Position[2]: 5000000 is more than 100000 m"},
        {"a line 5,400 km long", edited(zigzag), "Lines[0].Points: the road line 'L1' may be"},
        {"a handle not finite as a float", edited([](Json& j) {
             j["Lines"][1]["Points"][0]["Following"] = {0, 0, -1e40};
         }),
         "Lines[1].Points[0].Following[2]: is not a finite number"},
        {"a junction not finite as a float", edited([](Json& j) { j["Junctions"][0]["Position"][0] = 3.5e38; }),
         "Junctions[0].Position[0]: is not a finite number"},
        {"a Smooth beyond 32 bits", edited([](Json& j) { j["Lines"][0]["Smooth"] = 4294967296LL; }), "Lines[0].Smooth: is out of range"},
        {"an end far beyond its line", edited([](Json& j) { j["Track"]["End"] = 1e30; }), "Track.End: "},
        {"a sign at an infinite distance", edited([](Json& j) { j["Signs"][0]["At"] = 1e300; }), "Signs[0].At: is not a finite number"},
        {"an ID that climbs out of tracks", edited([](Json& j) { j["ID"] = "../../escaped"; }), "ID: '../../escaped' is not a plain name"},
        {"an ID with a leading dot", edited([](Json& j) { j["ID"] = ".0-1"; }), "ID: '.0-1' is not a plain name"},
        {"an ID of a wrong type", edited([](Json& j) { j["ID"] = 7; }), "ID: is not a text"},
        {"a one-point line", edited([](Json& j) { j["Lines"][1]["Points"].erase(1); }),
         "Lines[1].Points: the road line 'Lb' has fewer than two points"},
        {"an empty route", edited([](Json& j) { j["Track"]["Nodes"] = Json::array(); }), "Track.Nodes: the main route is empty"},
        {"a route entry naming no line", edited([](Json& j) { j["Track"]["Nodes"][2]["Line"] = "Nowhere"; }),
         "Track.Nodes[2].Line: no road line is named 'Nowhere'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The kill limit is at least twice the bound, so a slow refusal still ends and fails on
        // its time: a bound of 1.6 s gives 10 s, one of 7 s gives 14 s.
        const TrackBuilderRun::Result r = run.Build(c.text, std::max(10.0, 2.0 * bound));
        ASSERT_NE(r.status, -1) << "still running after " << r.seconds << " s";
        EXPECT_LT(r.seconds, bound) << "a refusal takes about " << baseline.seconds << " s here";
        EXPECT_TRUE(WIFEXITED(r.status));
        EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
        EXPECT_NE(r.out.find("hostile.road.json: track "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // The listing starts two levels above tracks, so an ID of "../../escaped" resolved from
        // there would land in the root itself and be seen here.
        EXPECT_EQ(FilesUnder(run.root), std::vector<std::string>{"content/tracks/hostile.road.json"}) << "nothing written";
    }
}
