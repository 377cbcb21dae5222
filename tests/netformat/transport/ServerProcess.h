#pragma once
// The room server program as a child process, and a loopback stand-in for the backend's room API.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/netformat/transport/FreeUdpPort.h"
#include "tests/support/ExecImage.h"
#include "tests/support/LoopbackHttpServer.h"

namespace TransportTest {

using SteadyClock = std::chrono::steady_clock;

/// The program (the room server unless given) running with `args` and extra environment
/// entries; its output is collected.
class ServerProcess {
public:
    ServerProcess(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
                  const char* program = DRIVORA_SERVER_BIN) {
        char folder[] = "/tmp/drivora-server-test-XXXXXX";
        dataDir = ::mkdtemp(folder);
        std::vector<std::pair<std::string, std::string>> environment(env);
        environment.emplace_back("DRIVORA_DATA_DIR", dataDir);
        const TestSupport::ExecImage image(program, args, environment);
        int fds[2];
        if (::pipe(fds) != 0) return;
        started = SteadyClock::now();
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            image.Exec();
            ::_exit(127);
        }
        ::close(fds[1]);
        reader = std::thread([this, fd = fds[0]] {
            char buf[4096];
            for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
                std::lock_guard lock(mutex);
                output.append(buf, static_cast<std::size_t>(n));
                changed.notify_all();
            }
            ::close(fd);
        });
    }

    ~ServerProcess() {
        if (status == -1 && pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (reader.joinable()) reader.join();
        std::filesystem::remove_all(dataDir);
    }

    /// Everything the program wrote so far.
    std::string Output() {
        std::lock_guard lock(mutex);
        return output;
    }
    /// Waits up to `seconds` for `text` to appear in the output.
    bool WaitForText(const std::string& text, double seconds) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return output.find(text) != std::string::npos; });
    }
    /// Waits up to `seconds` for the program to end; its exit code, or -1 when it still runs.
    int WaitForExit(double seconds) {
        const auto end = SteadyClock::now() + std::chrono::duration<double>(seconds);
        while (SteadyClock::now() < end) {
            int s = 0;
            if (::waitpid(pid, &s, WNOHANG) == pid) {
                ended = SteadyClock::now();
                status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    void Signal(int sig) { ::kill(pid, sig); }
    /// The program's process id.
    pid_t Pid() const { return pid; }
    /// Seconds from the start to the exit.
    double Lifetime() const { return std::chrono::duration<double>(ended - started).count(); }
    SteadyClock::time_point Started() const { return started; }
    SteadyClock::time_point Ended() const { return ended; }

private:
    std::string dataDir;
    pid_t pid = -1;
    int status = -1;
    SteadyClock::time_point started, ended;
    std::thread reader;
    std::mutex mutex;
    std::condition_variable changed;
    std::string output;
};

/// The backend's room API on loopback: records each DELETE, and answers it or never does.
class RoomBackend {
public:
    explicit RoomBackend(bool answer)
        : http([this, answer](httplib::Server& server) {
              server.Delete(R"(/room/.*)", [this, answer](const httplib::Request& req, httplib::Response& res) {
                  {
                      std::lock_guard lock(mutex);
                      deletes.emplace_back(req.target, SteadyClock::now());
                  }
                  if (!answer) http.Hold();
                  res.set_content(R"({"result":1})", "application/json");
              });
          }) {}
    std::string Url() const { return http.Url(); }
    /// The targets and arrival times of the DELETE requests so far.
    std::vector<std::pair<std::string, SteadyClock::time_point>> Deletes() {
        std::lock_guard lock(mutex);
        return deletes;
    }

private:
    std::mutex mutex;
    std::vector<std::pair<std::string, SteadyClock::time_point>> deletes;
    // Last, so that it stops before the records its route writes go.
    LoopbackHttpServer http;
};

}  // namespace TransportTest
