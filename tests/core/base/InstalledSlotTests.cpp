// The one slot of every port: install, stand-in, register, reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/base/InstalledSlot.h"
#include "engine/objects/Loop.h"

namespace {

using Vexor::Drivora2::InstalledSlot;
using Vexor::Drivora2::InstalledSlots;

/// A port whose stand-in answers 0.
struct TestPort {
    virtual ~TestPort() = default;
    virtual int Answer() { return 0; }
};

struct FortyTwo final : TestPort {
    int Answer() override { return 42; }
};

/// The register's entry of the test port.
std::optional<InstalledSlots::Entry> Listed() {
    // Entries are copied out, so the installed flag is a snapshot; the test calls Listed() again
    // after each change. The suffix match leaves open what stands in front of the name.
    for (const InstalledSlots::Entry& entry : InstalledSlots::List())
        if (entry.name.ends_with("TestPort")) return entry;
    return std::nullopt;
}

}  // namespace

TEST(InstalledSlot, AnswersWithTheInstalledObjectUntilAResetBringsTheStandInBack) {
    using Slot = InstalledSlot<TestPort>;
    ASSERT_TRUE(Listed().has_value()) << "a slot is listed before anything touches it";
    EXPECT_FALSE(Listed()->installed);
    EXPECT_EQ(Slot::Current().Answer(), 0);

    Slot::Install(std::make_shared<FortyTwo>());
    EXPECT_TRUE(Slot::IsInstalled());
    EXPECT_TRUE(Listed()->installed);
    EXPECT_EQ(Slot::Current().Answer(), 42);

    Engine::Loop::Reset();
    EXPECT_FALSE(Slot::IsInstalled());
    EXPECT_FALSE(Listed()->installed);
    EXPECT_EQ(Slot::Current().Answer(), 0);

    Slot::Install(std::make_shared<FortyTwo>());
    // An empty pointer counts as no installation: it replaces the installed object, so the answer
    // goes from 42 back to 0.
    Slot::Install({});
    EXPECT_EQ(Slot::Current().Answer(), 0);
}
