#include "engine/platform/SystemInfo.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

namespace Engine {
namespace {

struct Facts {
    std::optional<int> processorCount;
    std::optional<int> processorFrequency;
    std::optional<int> systemMemory;
    std::optional<int> graphicsMemory;
    std::optional<std::string> graphicsDevice;
};

Facts& State() {
    static Facts facts;
    return facts;
}

/// The highest frequency the kernel reports for the first processor, else the fastest "cpu MHz"
/// line of /proc/cpuinfo, else 0.
int ReadFrequency() {
    long long kilohertz = 0;
    if (std::ifstream max("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"); max >> kilohertz && kilohertz > 0)
        return static_cast<int>(kilohertz / 1000);
    std::ifstream info("/proc/cpuinfo");
    double fastest = 0;
    for (std::string line; std::getline(info, line);) {
        if (!line.starts_with("cpu MHz")) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        try {
            fastest = std::max(fastest, std::stod(line.substr(colon + 1)));
        } catch (...) {}
    }
    return static_cast<int>(fastest);
}

int ReadSystemMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

int SystemInfo::ProcessorCount() {
    auto& value = State().processorCount;
    if (!value) value = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return *value;
}

int SystemInfo::ProcessorFrequency() {
    auto& value = State().processorFrequency;
    if (!value) value = ReadFrequency();
    return *value;
}

int SystemInfo::SystemMemorySize() {
    auto& value = State().systemMemory;
    if (!value) value = ReadSystemMemory();
    return *value;
}

int SystemInfo::GraphicsMemorySize() {
    auto& value = State().graphicsMemory;
    if (!value) value = 0;
    return *value;
}

const std::string& SystemInfo::GraphicsDeviceName() {
    auto& value = State().graphicsDevice;
    if (!value) value = "Null Device";
    return *value;
}

void SystemInfo::SetProcessorCount(int count) { State().processorCount = std::max(1, count); }
void SystemInfo::SetProcessorFrequency(int megahertz) { State().processorFrequency = megahertz; }
void SystemInfo::SetSystemMemorySize(int megabytes) { State().systemMemory = megabytes; }
void SystemInfo::SetGraphicsMemorySize(int megabytes) { State().graphicsMemory = megabytes; }
void SystemInfo::SetGraphicsDeviceName(std::string name) { State().graphicsDevice = std::move(name); }
void SystemInfo::ResetForTests() { State() = Facts{}; }

}  // namespace Engine
