// The programs as real processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct Child {
    pid_t pid = -1;
    int outFd = -1;
};

Child Spawn(const char* path) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        setenv("DRIVORA_DATA_DIR", "/tmp/drivora-program-tests", 1);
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

}  // namespace

TEST(Programs, GameBootsLogsItsStartLineAndQuits) {
    Child c = Spawn(DRIVORA_GAME_BIN);
    const int status = WaitFor(c.pid, 20);
    const std::string out = ReadAll(c.outFd);
    ASSERT_NE(status, -1) << out;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("started"), std::string::npos) << out;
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
