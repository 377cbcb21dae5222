#pragma once
// The socket.io peer of the tests: a Node process on a free loopback port, steered through its
// standard input and read through its standard output. The same runs the hostile server.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Json.h"

extern char** environ;

class SocketIOTestServer {
public:
    /// Starts the server (extra arguments: "--ping-interval", "100", "--tls", cert, key...), or
    /// another script of the Node peers, such as "hostile-server.js" with its mode.
    explicit SocketIOTestServer(std::vector<std::string> extraArgs = {}, const std::string& script = "socketio-server.js") {
        ::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {"node", std::string(DRIVORA_NODE_PEERS_DIR) + "/" + script};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawnp(&pid, "node", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toChild = in[1];
        fromChild = out[0];
        ::fcntl(fromChild, F_SETFL, ::fcntl(fromChild, F_GETFL) | O_NONBLOCK);
        if (rc != 0) throw std::runtime_error("could not start node");
        if (!WaitFor([&] { return port != 0; }, 60.0))  // node starts slowly on a loaded machine
            throw std::runtime_error("the socket.io test server did not start (run: cd tests/backend/node && npm ci)");
    }

    ~SocketIOTestServer() {
        if (stopped) Resume();
        ::close(toChild);
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fromChild);
    }

    SocketIOTestServer(const SocketIOTestServer&) = delete;
    SocketIOTestServer& operator=(const SocketIOTestServer&) = delete;

    int Port() const { return port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    /// The base address of the game-server HTTP routes (waits for them to listen).
    std::string HttpUrl() {
        if (!WaitFor([&] { return httpPort != 0; }, 10.0)) throw std::runtime_error("the HTTP routes did not start");
        return "http://127.0.0.1:" + std::to_string(httpPort);
    }
    /// The game-server HTTP requests received so far, oldest first: {method, path, headers, body}.
    const std::vector<Engine::Json>& HttpRequests() {
        Read();
        return httpRequests;
    }

    /// Sends a command and waits until the server has taken it.
    void Command(const Engine::Json& command) {
        const std::string line = Engine::DumpJson(command) + "\n";
        if (::write(toChild, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("write to node failed");
        const std::string done = "DONE " + command.value("cmd", std::string());
        if (!WaitFor([&] { return TakeLine(done); }, 10.0)) throw std::runtime_error("node did not take " + line);
    }

    /// How the server answers `event` from now on (see socketio-server.js for the modes).
    void Reply(const std::string& event, Engine::Json how) {
        how["cmd"] = "reply";
        how["event"] = event;
        Command(how);
    }

    /// Drops every client and listens again on the same port after `downMs`.
    void Restart(int downMs) {
        port = 0;
        Command({{"cmd", "restart"}, {"downMs", downMs}});
    }

    /// Freezes / thaws the server process.
    void Pause() {
        ::kill(pid, SIGSTOP);
        stopped = true;
    }
    void Resume() {
        ::kill(pid, SIGCONT);
        stopped = false;
    }

    /// Reads what the server printed; call while waiting.
    void Read() {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fromChild, buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
        }
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.rfind("PORT ", 0) == 0)
                port = std::stoi(line.substr(5));
            else if (line.rfind("HTTP_PORT ", 0) == 0)
                httpPort = std::stoi(line.substr(10));
            else if (line.rfind("HTTP ", 0) == 0)
                httpRequests.push_back(Engine::Json::parse(line.substr(5)));
            else if (line.rfind("EVENT ", 0) == 0)
                events.push_back(Engine::Json::parse(line.substr(6)));
            else
                lines.push_back(std::move(line));
        }
    }

    /// Events received so far, oldest first: {name, body, raw, ack}.
    const std::vector<Engine::Json>& Events() {
        Read();
        return events;
    }
    /// Received events of one name.
    std::vector<Engine::Json> EventsNamed(const std::string& name) {
        std::vector<Engine::Json> out;
        for (const auto& e : Events())
            if (e["name"] == name) out.push_back(e);
        return out;
    }

    /// How many lines the server printed that begin with `prefix` ("CONNECTION " and the like).
    int CountLines(const std::string& prefix) {
        Read();
        int n = 0;
        for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    /// Runs `step` (pumping the client) and reads the server until `done` holds or `seconds` of real time pass.
    bool WaitFor(const std::function<bool()>& done, double seconds, const std::function<void()>& step = {}) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (step) step();
            Read();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    bool TakeLine(const std::string& line) {
        Read();
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if (*it == line) {
                lines.erase(it);
                return true;
            }
        return false;
    }

    pid_t pid = 0;
    int toChild = -1;
    int fromChild = -1;
    int port = 0;
    int httpPort = 0;
    bool stopped = false;
    std::string pending;
    std::deque<std::string> lines;
    std::vector<Engine::Json> events;
    std::vector<Engine::Json> httpRequests;
};
