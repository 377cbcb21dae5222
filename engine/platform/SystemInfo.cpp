/*
 * Answers questions about the device from one shared table of cached facts. A getter that finds
 * its fact empty works it out, stores it and returns the stored value from then on. The setters
 * write to the same table, so a fact set before its first read is not looked up on the machine at
 * all. Where a source gives nothing, a substitute is cached instead, such as 0 for the frequency
 * or "PC" for the model.
 */
#include "engine/platform/SystemInfo.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/platform/Crypto.h"
#include "engine/platform/Preferences.h"

namespace Engine {
namespace {

// An empty optional means not read yet. A stored 0 is an answer too, so an unknown frequency is
// not looked up again.
struct Facts {
    std::optional<int> processorCount;
    std::optional<int> processorFrequency;
    std::optional<int> systemMemory;
    std::optional<int> graphicsMemory;
    std::optional<std::string> graphicsDevice;
    std::optional<std::string> uniqueIdentifier;
    std::optional<std::string> deviceName;
    std::optional<std::string> deviceModel;
};

Facts& State() {
    static Facts facts;
    return facts;
}

/// The highest frequency the kernel reports for the first processor, else the fastest "cpu MHz"
/// line of /proc/cpuinfo, else 0.
int ReadFrequency() {
    long long kilohertz = 0;
    // The kernel file holds kilohertz: 3600000 gives 3600 MHz.
    if (std::ifstream max("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"); max >> kilohertz && kilohertz > 0)
        return static_cast<int>(kilohertz / 1000);
    std::ifstream info("/proc/cpuinfo");
    double fastest = 0;
    for (std::string line; std::getline(info, line);) {
        if (!line.starts_with("cpu MHz")) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // std::stod throws when no number follows the colon; such a line is skipped and the others
        // still count.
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
    // Widened before multiplying, since the byte count can exceed 32 bits: 4194304 pages of 4096
    // bytes give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

/// The first line of a file, trimmed; empty when it cannot be read.
std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    // Trims the end only. A blank line or an unreadable file finds no character and gives empty
    // text.
    const auto end = line.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

/// A digest of the machine's id (never the id itself), else a random one kept in the preferences.
std::string ReadUniqueIdentifier() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const std::string id = FirstLine(path);
        // The "device:" prefix is part of the hashed text, so changing it or the cut to 40 digits
        // would give a new identifier to each machine that has an id file.
        if (!id.empty()) return Digest::Hex(Digest::Sha256("device:" + id)).substr(0, 40);
    }
    static constexpr std::string_view key = "engine_device_unique_identifier";
    std::string kept = Preferences::GetString(key);
    // A missing key reads as empty text, so this check covers the first run as well as a stored
    // text of another length. The new identifier is saved so that later runs can find it.
    if (kept.size() != 40) {
        kept = SecureRandom::Hex(20);
        Preferences::SetString(key, kept);
    }
    return kept;
}

std::string ReadDeviceName() {
    char name[256] = {};
    // The zero-filled buffer and the length one short of it keep the name terminated even when it
    // is cut off.
    if (::gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') return name;
    return "localhost";
}

std::string ReadDeviceModel() {
    const std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "PC" : model;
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
    // Nothing is asked of the machine: 0 holds until SetGraphicsMemorySize is called.
    if (!value) value = 0;
    return *value;
}

// The reference points into the shared table: a later set changes the text behind it and
// ResetForTests destroys that text, so copy it to keep it. The other getters that return a
// reference work the same way.
const std::string& SystemInfo::GraphicsDeviceName() {
    auto& value = State().graphicsDevice;
    if (!value) value = "Null Device";
    return *value;
}

const std::string& SystemInfo::DeviceUniqueIdentifier() {
    auto& value = State().uniqueIdentifier;
    if (!value) value = ReadUniqueIdentifier();
    return *value;
}

const std::string& SystemInfo::DeviceName() {
    auto& value = State().deviceName;
    if (!value) value = ReadDeviceName();
    return *value;
}

const std::string& SystemInfo::DeviceModel() {
    auto& value = State().deviceModel;
    if (!value) value = ReadDeviceModel();
    return *value;
}

void SystemInfo::SetProcessorCount(int count) { State().processorCount = std::max(1, count); }
void SystemInfo::SetProcessorFrequency(int megahertz) { State().processorFrequency = megahertz; }
void SystemInfo::SetSystemMemorySize(int megabytes) { State().systemMemory = megabytes; }
void SystemInfo::SetGraphicsMemorySize(int megabytes) { State().graphicsMemory = megabytes; }
void SystemInfo::SetGraphicsDeviceName(std::string name) { State().graphicsDevice = std::move(name); }
void SystemInfo::SetDeviceUniqueIdentifier(std::string identifier) { State().uniqueIdentifier = std::move(identifier); }
void SystemInfo::SetDeviceName(std::string name) { State().deviceName = std::move(name); }
void SystemInfo::SetDeviceModel(std::string model) { State().deviceModel = std::move(model); }
// An identifier saved in the preferences is not removed by this.
void SystemInfo::ResetForTests() { State() = Facts{}; }

}  // namespace Engine
