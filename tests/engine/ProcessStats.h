#pragma once
// What a process has used so far, from /proc: CPU time and peak memory; and the heap this one
// holds in use.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define DRIVORA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRIVORA_TEST_ASAN 1
#endif
#endif
#ifdef DRIVORA_TEST_ASAN
// The sanitizer's allocator statistics (not every compiler ships the header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

namespace ProcessStats {

/// CPU seconds the process's threads have run so far: from the scheduler's nanosecond counts
/// where the system keeps them, else from the clock ticks (10 ms) of user and system time.
inline double CpuSeconds(pid_t pid) {
    const std::string base = "/proc/" + std::to_string(pid);
    std::error_code ec;
    double seconds = 0;
    bool counted = false;
    for (const auto& task : std::filesystem::directory_iterator(base + "/task", ec)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (schedstat >> nanoseconds) {
            seconds += nanoseconds / 1e9;
            counted = true;
        }
    }
    if (counted) return seconds;
    std::ifstream stat(base + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// Seconds the process's threads have waited, ready to run, for a CPU so far: 0 where the system
/// keeps no such count.
inline double WaitingSeconds(pid_t pid) {
    std::error_code ec;
    double seconds = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double running = 0, waiting = 0;
        if (schedstat >> running >> waiting) seconds += waiting / 1e9;
    }
    return seconds;
}

/// How much a loaded machine stretches what the process does, measured over a stretch of its run.
class Stretch {
public:
    explicit Stretch(pid_t pid) : pid(pid), cpu(CpuSeconds(pid)), waiting(WaitingSeconds(pid)) {}
    /// Its running plus its waiting for a CPU, over its running, since construction: 1 on an idle
    /// machine, about 3 where each core has three threads ready to run.
    double Factor() const {
        const double ran = CpuSeconds(pid) - cpu;
        const double waited = WaitingSeconds(pid) - waiting;
        return ran > 0 ? std::max(1.0, (ran + waited) / ran) : 1.0;
    }

private:
    pid_t pid;
    double cpu, waiting;
};

/// The most memory the process has held so far (its peak resident set), in bytes.
inline std::size_t PeakResidentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;  // given in kB
    return 0;
}

/// Bytes of heap this process holds in use now. Under AddressSanitizer the freed blocks it keeps
/// in quarantine (which the resident set counts) are left out.
inline std::size_t HeapInUseBytes() {
#ifdef DRIVORA_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace ProcessStats
