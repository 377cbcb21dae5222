/*
 * Feeds GPUConfig a table of made-up devices and checks the tier, group, render scale, HDR flag
 * and log line that come out. On() writes a device's facts into the process-wide SystemInfo and
 * Screen and clears GraphicsSettings; Init() then reads those facts, so the order is On, Init,
 * checks. The fixture's destructor puts the static settings back for the next test. The
 * NeedOptimize test skips Init and sets the tier field directly, so only the platform and the
 * screen size vary with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/startup/GPUConfig.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/GraphicsSettings.h"
#include "tests/engine/EngineFixture.h"

using Engine::GraphicsSettings;
using Engine::SystemInfo;
using Performance = GPUConfig::GPUPerformance;

namespace {

/// One device: its facts and the tier, group, render scale and HDR it gets.
struct Device {
    // The tables fill this struct by position, so a new or moved field shifts the values of every
    // row.
    const char* gpu;
    // Processor speed in MHz, both memories in MB, then the processor count and the screen width
    // in pixels; On() takes half the width as the height.
    int mhz, ram, vram, cores, width;
    Performance tier;
    // In the rows below High goes with group 1 and Medium with 2. Low is 3 where a good graphics
    // device has only one or two processors, otherwise 4.
    int group;
    float scale;
    bool hdr;
};

class GPUConfigTest : public EngineTest {
protected:
    GPUConfigTest() { gpu = &Engine::GameObject::Create("GPUConfig").AddComponent<GPUConfig>(); }
    // These facts are static and would otherwise be seen by whichever test runs next.
    ~GPUConfigTest() override {
        SystemInfo::ResetForTests();
        GraphicsSettings::Reset();
        Engine::Application::ResetForTests();
    }
    void On(const Device& d) {
        SystemInfo::SetProcessorFrequency(d.mhz);
        SystemInfo::SetSystemMemorySize(d.ram);
        SystemInfo::SetGraphicsMemorySize(d.vram);
        SystemInfo::SetProcessorCount(d.cores);
        SystemInfo::SetGraphicsDeviceName(d.gpu);
        Engine::Screen::SetResolution(d.width, d.width / 2);
        // Clears the scale and HDR left by the row before, so the values checked must come from
        // this device's own Init.
        GraphicsSettings::Reset();
    }
    GPUConfig* gpu = nullptr;
};

// 2.0 GHz, 3 GB of memory and 1 GB of graphics memory lead to the graphics device's name.
constexpr int kGHz2 = 2000, k3GB = 3072, k1GB = 1024;

TEST_F(GPUConfigTest, TheTierFollowsTheProcessorTheMemoryAndTheGraphicsDevice) {
    // The first eleven rows differ in the name alone, so the name decides them: Adreno 640 is
    // High, 540 Medium, 430 Low. For the Mali G series the number after MP counts as well, so G76
    // MP10 is High but G76 MP4 Low. Later rows change one fact at a time: at 1700 MHz with 600 MB
    // of graphics memory, width 1080 gives Medium and 2160 gives Low. A High device keeps full
    // scale up to and including 2400 pixels, while a Medium one is already reduced at 1800.
    const Device devices[] = {
        {"Adreno (TM) 640", kGHz2, k3GB, k1GB, 8, 1080, Performance::High, 1, 1.0f, true},
        {"Adreno (TM) 540", kGHz2, k3GB, k1GB, 8, 1080, Performance::Medium, 2, 1.0f, true},
        {"Adreno (TM) 430", kGHz2, k3GB, k1GB, 8, 1080, Performance::Low, 4, 0.85f, false},
        {"Mali-G76 MP10", kGHz2, k3GB, k1GB, 8, 1080, Performance::High, 1, 1.0f, true},
        {"Mali-G76 MP4", kGHz2, k3GB, k1GB, 8, 1080, Performance::Low, 4, 0.85f, false},
        {"Mali-T880 MP12", kGHz2, k3GB, k1GB, 8, 1080, Performance::High, 1, 1.0f, true},
        {"Mali-T860 MP2", kGHz2, k3GB, k1GB, 8, 1080, Performance::Medium, 2, 1.0f, true},
        {"Mali-T760 MP8", kGHz2, k3GB, k1GB, 8, 1080, Performance::High, 1, 1.0f, true},
        {"Mali-400 MP", kGHz2, k3GB, k1GB, 8, 1080, Performance::Low, 4, 0.85f, false},
        {"PowerVR Rogue GE8320", kGHz2, k3GB, k1GB, 8, 1080, Performance::Low, 4, 0.85f, false},
        {"NVIDIA Tegra", kGHz2, k3GB, k1GB, 8, 1080, Performance::High, 1, 1.0f, true},
        // 1.7 GHz: the graphics memory against the screen's width, then the processor count.
        {"Adreno (TM) 640", 1700, 2048, 600, 8, 1080, Performance::Medium, 2, 1.0f, true},
        {"Adreno (TM) 640", 1700, 2048, 600, 8, 2160, Performance::Low, 4, 0.85f, false},
        {"Adreno (TM) 640", 1700, 2048, 600, 2, 1080, Performance::Low, 3, 0.85f, false},
        {"Adreno (TM) 640", 1700, 900, 600, 8, 1080, Performance::Low, 4, 0.85f, false},
        {"Adreno (TM) 640", 1500, k3GB, k1GB, 8, 1080, Performance::Low, 4, 0.85f, false},
        // Short of memory above 1.8 GHz: a good device counts as Medium at best.
        {"Adreno (TM) 640", kGHz2, k3GB, 256, 8, 1080, Performance::Medium, 2, 1.0f, true},
        {"Mali-400 MP", kGHz2, k3GB, 256, 8, 1080, Performance::Low, 4, 0.85f, false},
        {"Adreno (TM) 640", kGHz2, k3GB, 256, 1, 1080, Performance::Low, 3, 0.85f, false},
        // Large screens draw at a lower scale.
        {"Adreno (TM) 540", kGHz2, k3GB, k1GB, 8, 1800, Performance::Medium, 2, 0.85f, true},
        {"Adreno (TM) 640", kGHz2, k3GB, k1GB, 8, 2400, Performance::High, 1, 1.0f, true},
        {"Adreno (TM) 640", kGHz2, k3GB, k1GB, 8, 2401, Performance::High, 1, 0.85f, true},
        // Mali G series by its cores; an unreadable number is Medium.
        {"Mali-G72 MP5", kGHz2, k3GB, k1GB, 8, 1080, Performance::Medium, 2, 1.0f, true},
        {"Mali-G71 MP20", kGHz2, k3GB, k1GB, 8, 1080, Performance::Low, 4, 0.85f, false},
        {"Mali-G76", kGHz2, k3GB, k1GB, 8, 1080, Performance::Low, 4, 0.85f, false},
        {"Adreno (TM) 99999999999", kGHz2, k3GB, k1GB, 8, 1080, Performance::Medium, 2, 1.0f, true},
    };
    // One GPUConfig serves all rows, so Init has to work out every result anew and may not keep
    // anything from the device before.
    for (const Device& d : devices) {
        SCOPED_TRACE(std::string(d.gpu) + " at " + std::to_string(d.mhz) + " MHz, width " + std::to_string(d.width));
        On(d);
        gpu->Init();
        EXPECT_EQ(gpu->Performance(), d.tier);
        EXPECT_EQ(gpu->PerformanceGroup(), d.group);
        // Compared exactly, so the scale has to be the same float as the table's 0.85f, not a
        // computed value close to it.
        EXPECT_EQ(GraphicsSettings::RenderScale(), d.scale);
        EXPECT_EQ(GraphicsSettings::Hdr(), d.hdr);
        // No row expects group 0, so a call that leaves the output untouched fails the check.
        int group = 0;
        // IsGoodGPU gets the name alone, so it can match the row only where speed and memory do
        // not lower the result. Adreno 640 with 256 MB of graphics memory expects Medium, yet the
        // name by itself gives High as in the first row; such rows are left out.
        if (d.mhz > 1800 && d.ram >= 1024 && d.vram >= 500) {
            EXPECT_EQ(GPUConfig::IsGoodGPU(d.gpu, group), d.tier);
            EXPECT_EQ(group, d.group);
        }
    }
}

TEST_F(GPUConfigTest, InitLogsTheDeviceAndWhatItFound) {
    // Only the log text is checked here. It reads processor count and MHz, memory and graphics
    // memory, name, then tier and group.
    const struct {
        Device device;
        const char* line;
    } cases[] = {
        {{"Adreno (TM) 640", kGHz2, k3GB, k1GB, 8, 1080, Performance::High, 1, 1.0f, true},
         "Cpu = 8 - 2000; Mem = 3072 - 1024; Gpu = Adreno (TM) 640; Detect device = High - 1"},
        {{"Mali-T860 MP2", 1700, 2048, 600, 8, 1080, Performance::Medium, 2, 1.0f, true},
         "Cpu = 8 - 1700; Mem = 2048 - 600; Gpu = Mali-T860 MP2; Detect device = Medium - 2"},
        {{"PowerVR Rogue GE8320", 1500, 2048, 600, 4, 1080, Performance::Low, 4, 0.85f, false},
         "Cpu = 4 - 1500; Mem = 2048 - 600; Gpu = PowerVR Rogue GE8320; Detect device = Low - 4"},
    };
    for (const auto& c : cases) {
        // Created before On(), so the single entry expected below also means that setting the
        // facts logs nothing.
        Engine::LogCapture log;
        On(c.device);
        gpu->Init();
        // Stops the test if the log is empty, since entry 0 is read next.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text, c.line);
    }
}

TEST_F(GPUConfigTest, OnlyAndroidDevicesOptimiseAndMediumOnesByTheirScreen) {
    // Outside Android the answer is no even for a Low device. On Android Low is yes at 800x480 and
    // High is no at 2560x1440. Medium depends on the screen, and one long side is enough: 1280x720
    // is no, while 1301 wide or 801 high is yes.
    const struct {
        Engine::RuntimePlatform platform;
        Performance tier;
        int width, height;
        bool optimise;
    } cases[] = {
        {Engine::RuntimePlatform::LinuxPlayer, Performance::Low, 1920, 1080, false},
        {Engine::RuntimePlatform::Android, Performance::Low, 800, 480, true},
        {Engine::RuntimePlatform::Android, Performance::High, 2560, 1440, false},
        {Engine::RuntimePlatform::Android, Performance::Medium, 1280, 720, false},
        {Engine::RuntimePlatform::Android, Performance::Medium, 1301, 720, true},
        {Engine::RuntimePlatform::Android, Performance::Medium, 1280, 801, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Application::SetPlatform(c.platform);
        Engine::Screen::SetResolution(c.width, c.height);
        // Set by hand in place of Init, so the case does not depend on the device facts.
        gpu->gpuPerformance = c.tier;
        EXPECT_EQ(gpu->NeedOptimize(), c.optimise);
    }
}

}  // namespace
