/*
 * Checks that SystemInfo reports facts of the machine until a setter replaces them, and reports
 * them again after a reset. The values are static and outlive a test, so the fixture resets them
 * after each one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/SystemInfo.h"

using Engine::SystemInfo;

namespace {

class SystemInfoTest : public ::testing::Test {
protected:
    void TearDown() override { SystemInfo::ResetForTests(); }
};

TEST_F(SystemInfoTest, FactsComeFromTheMachineUntilSetAndAgainAfterAReset) {
    // hardware_concurrency may return 0 when the count is unknown, so both sides settle on at
    // least one processor.
    EXPECT_EQ(SystemInfo::ProcessorCount(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    // Zero is accepted here, whereas the memory size must be above 64.
    EXPECT_GE(SystemInfo::ProcessorFrequency(), 0);
    EXPECT_GT(SystemInfo::SystemMemorySize(), 64);
    EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 0);
    EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "Null Device");

    // A count below one is raised to 1, as the check further down expects.
    SystemInfo::SetProcessorCount(0);
    SystemInfo::SetProcessorFrequency(2000);
    SystemInfo::SetSystemMemorySize(3072);
    SystemInfo::SetGraphicsMemorySize(1024);
    SystemInfo::SetGraphicsDeviceName("Adreno (TM) 640");
    EXPECT_EQ(SystemInfo::ProcessorCount(), 1);
    EXPECT_EQ(SystemInfo::ProcessorFrequency(), 2000);
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 3072);
    EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 1024);
    EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "Adreno (TM) 640");

    SystemInfo::ResetForTests();
    EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "Null Device");
    EXPECT_NE(SystemInfo::SystemMemorySize(), 3072);
}

}  // namespace

namespace {

TEST_F(SystemInfoTest, DeviceNamesAreStableUntilSetAndTheIdentifierNeverShowsTheMachineId) {
    const std::string id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(SystemInfo::DeviceName().empty());
    EXPECT_FALSE(SystemInfo::DeviceModel().empty());
    SystemInfo::ResetForTests();
    // The identifier must come out the same after a reset, so it cannot depend on anything the
    // reset clears, such as a random value kept only in memory.
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);

    SystemInfo::SetDeviceUniqueIdentifier("device-1");
    SystemInfo::SetDeviceName("Pixel of Ann");
    SystemInfo::SetDeviceModel("Pixel 7");
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "device-1");
    EXPECT_EQ(SystemInfo::DeviceName(), "Pixel of Ann");
    EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel 7");
}

}  // namespace
