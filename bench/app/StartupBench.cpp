// CPU time of the game from its start to the login screen (where a headless run ends), against the
// fake backend's clean-boot scenario; each iteration boots this build's game on a fresh data folder,
// then, when DRIVORA_BASELINE_GAME names another build of the game, that one, so both are measured
// in the same run, interleaved.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/web/SocketIOTestServer.h"

namespace {

SocketIOTestServer& Backend() {
    static SocketIOTestServer* server =
        new SocketIOTestServer({"--quiet", "--scenario", std::string(DRIVORA_NODE_PEERS_DIR) + "/scenarios/clean-boot.json"});
    return *server;
}

/// Boots the game at `path` to the login screen; its user plus system CPU seconds, or a negative
/// value when it did not end there (exit code other than 0).
double BootCpuSeconds(const std::string& path) {
    char folderTemplate[] = "/tmp/drivora-startup-XXXXXX";
    const char* folder = ::mkdtemp(folderTemplate);
    if (!folder) return -1.0;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string("DRIVORA_DATA_DIR=") + folder);
    env.push_back("DRIVORA_BACKEND_SERVER=localhost");
    env.push_back("DRIVORA_HOST_API_LOCAL=" + Backend().Url());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    double seconds = -1.0;
    if (rc == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            const auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
            seconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return seconds;
}

void BM_GameStartToLoginCpu(benchmark::State& state) {
    const char* baseline = std::getenv("DRIVORA_BASELINE_GAME");
    double ours = 0.0, theirs = 0.0;
    for (auto _ : state) {
        const double cpu = BootCpuSeconds(DRIVORA_GAME_BIN);
        const double base = baseline ? BootCpuSeconds(baseline) : 0.0;
        if (cpu < 0.0 || base < 0.0) {
            state.SkipWithError("a game did not reach the login screen");
            return;
        }
        state.SetIterationTime(cpu);
        ours += cpu;
        theirs += base;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = 1e3 * ours / n;
    if (baseline) {
        state.counters["baseline_cpu_ms"] = 1e3 * theirs / n;
        state.counters["ratio"] = ours / theirs;
    }
}
BENCHMARK(BM_GameStartToLoginCpu)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
