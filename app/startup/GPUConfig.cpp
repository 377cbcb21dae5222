/*
 * Turns device facts into a tier and a group, then into render settings. Init reads the processor,
 * memory and screen figures first and consults the graphics device's name through IsGoodGPU where
 * those figures leave the choice open. The resulting fields are what NeedOptimize and outside
 * readers see, so Init has to run before they mean anything; until then the tier reads Low and the
 * group 0.
 */
#include "app/startup/GPUConfig.h"

#include <charconv>
#include <regex>

#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/GraphicsSettings.h"

namespace {

using Performance = GPUConfig::GPUPerformance;

/// The number of a match, or nothing when it does not fit an int.
bool Number(const std::string& digits, int& value) {
    // Digits too large for an int make from_chars report an error and leave value as it was, which
    // is why callers set a default first.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

// Writes the group and returns the tier in one expression, so a return in the classification
// cannot set one without the other.
Performance Tier(Performance performance, int groupOf, int& group) {
    group = groupOf;
    return performance;
}

}  // namespace

const char* GPUConfig::Name(GPUPerformance performance) {
    switch (performance) {
        case GPUPerformance::Low: return "Low";
        case GPUPerformance::Medium: return "Medium";
        case GPUPerformance::High: return "High";
    }
    return "Low";
}

// The patterns are anchored at the start and are case-sensitive. A name that fits none of them, an
// empty one included, ends as High, group 1.
GPUConfig::GPUPerformance GPUConfig::IsGoodGPU(const std::string& gpuName, int& group) {
    static const std::regex adreno(R"(^Adreno\D*(\d+))");
    static const std::regex mali(R"(^Mali-(G|T)?(\d+))");
    static const std::regex maliCores(R"(^Mali-(G|T)?(\d+) MP(\d+))");
    static const std::regex powerVr(R"(^PowerVR (.*))");
    std::smatch m;
    // The pattern skips whatever non-digits follow the word: "Adreno (TM) 530" gives 530, hence
    // Medium, group 2.
    if (std::regex_search(gpuName, m, adreno)) {
        int model = 0;
        if (!Number(m[1].str(), model)) return Tier(Performance::Medium, 2, group);
        if (model >= 600) return Tier(Performance::High, 1, group);
        if (model >= 500) return Tier(Performance::Medium, 2, group);
        return Tier(Performance::Low, 4, group);
    }
    if (std::regex_search(gpuName, m, mali)) {
        const std::string series = m[1].str();
        int model = 0;
        // A Mali name with neither letter, such as "Mali-400", is Low whatever its number.
        if (series.empty()) return Tier(Performance::Low, 4, group);
        if (!Number(m[2].str(), model)) return Tier(Performance::Medium, 2, group);
        if (series == "G") {
            int cores = 0;  // stays 0 when the name gives no readable core count
            if (std::smatch c; std::regex_search(gpuName, c, maliCores)) Number(c[3].str(), cores);
            // Both model and core count must qualify: "Mali-G76 MP10" is High, "Mali-G72 MP6" is
            // Medium, and "Mali-G76 MP4" or a name without a core count is Low.
            if (model >= 72 && cores >= 5) return cores <= 8 ? Tier(Performance::Medium, 2, group) : Tier(Performance::High, 1, group);
            return Tier(Performance::Low, 4, group);
        }
        // Model 760 is singled out above its neighbours: T760 is High, while T830 fits none of
        // these ranges and is Low.
        if (model == 760) return Tier(Performance::High, 1, group);
        if (model >= 860 && model <= 879) return Tier(Performance::Medium, 2, group);
        if (model >= 880) return Tier(Performance::High, 1, group);
        return Tier(Performance::Low, 4, group);
    }
    if (std::regex_search(gpuName, m, powerVr)) return Tier(Performance::Low, 4, group);
    return Tier(Performance::High, 1, group);
}

void GPUConfig::Init() {
    const int cores = Engine::SystemInfo::ProcessorCount();
    const int freq = Engine::SystemInfo::ProcessorFrequency();
    const int ram = Engine::SystemInfo::SystemMemorySize();
    const int vram = Engine::SystemInfo::GraphicsMemorySize();
    const std::string& name = Engine::SystemInfo::GraphicsDeviceName();
    const int width = Engine::Screen::Width();

    int group = 0;
    // The processor frequency is the first gate: at 1500 or below, memory and graphics device are
    // not considered.
    if (freq <= 1500) {
        gpuPerformance = Tier(Performance::Low, 4, group);
    } else if (freq <= 1800) {
        // Compares graphics memory with screen width: 512 over a width of 2560 is 0.2, so Low,
        // group 4; 512 over 1440 is about 0.36, so the core count decides between Medium and Low,
        // group 3.
        if (ram < 1024 || vram < 500 || static_cast<float>(vram) / static_cast<float>(width) <= 0.3f)
            gpuPerformance = Tier(Performance::Low, 4, group);
        else
            gpuPerformance = cores >= 4 ? Tier(Performance::Medium, 2, group) : Tier(Performance::Low, 3, group);
    } else if (ram >= 1024 && vram >= 500) {
        // IsGoodGPU also writes group. In the last branch below, a Low result keeps the group 4
        // written there, while a better one has its group replaced by 2.
        gpuPerformance = IsGoodGPU(name, group);
    } else if (cores < 2) {
        gpuPerformance = Tier(Performance::Low, 3, group);
    } else {
        // Short of memory, a good graphics device counts as Medium at best.
        gpuPerformance = IsGoodGPU(name, group) != Performance::Low ? Tier(Performance::Medium, 2, group) : Performance::Low;
    }
    performanceGroup = group;
    Engine::Log::Info("Cpu = {0} - {1}; Mem = {2} - {3}; Gpu = {4}; Detect device = {5} - {6}", cores, freq, ram, vram, name,
                      Name(gpuPerformance), performanceGroup);

    switch (gpuPerformance) {
        case Performance::Low:
            Engine::GraphicsSettings::SetRenderScale(0.85f);
            Engine::GraphicsSettings::SetHdr(false);
            break;
        case Performance::Medium:
            Engine::GraphicsSettings::SetHdr(true);
            // Below the width limit the render scale is left as it is. At a width of 1920, Medium
            // drops to 0.85 and High, whose limit is 2401, does not.
            if (width >= 1800) Engine::GraphicsSettings::SetRenderScale(0.85f);
            break;
        case Performance::High:
            Engine::GraphicsSettings::SetHdr(true);
            if (width >= 2401) Engine::GraphicsSettings::SetRenderScale(0.85f);
            break;
    }
}

bool GPUConfig::NeedOptimize() const {
    if (Engine::Application::Platform() != Engine::RuntimePlatform::Android) return false;
    switch (gpuPerformance) {
        case Performance::Low: return true;
        case Performance::High: return false;
        // Either side is enough: 1280 by 720 gives false, 1280 by 900 gives true.
        case Performance::Medium: return Engine::Screen::Width() > 1300 || Engine::Screen::Height() > 800;
    }
    return false;
}
