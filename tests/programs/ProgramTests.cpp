// The programs as real processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/engine/web/SocketIOTestServer.h"

namespace {

struct Child {
    pid_t pid = -1;
    int outFd = -1;
};

/// Starts the program with its output on a pipe, standard input not a terminal, and the
/// environment entries added.
Child Spawn(const char* path, const std::vector<std::pair<std::string, std::string>>& env = {}) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        setenv("DRIVORA_DATA_DIR", "/tmp/drivora-program-tests", 1);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    c.outFd = fds[0];
    return c;
}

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
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

/// A loopback port on which nothing listens.
int DeadPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

std::vector<std::pair<std::string, std::string>> BackendAt(const std::string& url) {
    return {{"DRIVORA_BACKEND_SERVER", "localhost"}, {"DRIVORA_HOST_API_LOCAL", url}};
}

}  // namespace

TEST(Programs, GameBootsToTheLoginScreenAgainstTheCleanBootBackend) {
    SocketIOTestServer backend({"--scenario", std::string(DRIVORA_NODE_PEERS_DIR) + "/scenarios/clean-boot.json"});
    Child c = Spawn(DRIVORA_GAME_BIN, BackendAt(backend.Url()));
    const int status = WaitFor(c.pid, 30);
    const std::string out = ReadAll(c.outFd);
    ASSERT_NE(status, -1) << out;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("started"), std::string::npos) << out;
    EXPECT_NE(out.find("[LoginPanel] FirstLogin: login screen opened"), std::string::npos) << out;
    EXPECT_EQ(out.find("Wait services connected"), std::string::npos) << out;
}

TEST(Programs, GameWithoutABackendPrintsTheConnectionNoticeAndExitsTwoWithinTenSeconds) {
    const auto started = std::chrono::steady_clock::now();
    Child c = Spawn(DRIVORA_GAME_BIN, BackendAt("http://127.0.0.1:" + std::to_string(DeadPort())));
    const int status = WaitFor(c.pid, 10);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string out = ReadAll(c.outFd);
    ASSERT_NE(status, -1) << "still running after 10 s\n" << out;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << out;
    EXPECT_LT(seconds, 10.0);
    std::size_t at = 0;
    for (const char* line :
         {"Wait services connected: 0", "Wait services connected: 1", "Wait services connected: 2", "Wait services connected: 3",
          "Cannot connect to the server.\nPlease check your connection and try again.", "[OK]"}) {
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " missing or out of order in\n" << out;
    }
    EXPECT_EQ(out.find("Wait services connected: 4"), std::string::npos) << out;
}

TEST(Programs, ServerRunsUntilASignalThenExitsCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        Child c = Spawn(DRIVORA_SERVER_BIN);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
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
