// The small shared types: serialisable vectors, tick-valued times and typed preferences.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/common/JsonDateTime.h"
#include "app/common/JsonWrapper.h"
#include "app/common/PlayerPrefExtension.h"
#include "app/common/QuaternionSerializable.h"
#include "app/common/Vector2Serializable.h"
#include "app/common/Vector3Serializable.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "tests/support/TempDataFolder.h"

using Vexor::Lib::Common::PlayerPrefExtension;
using Vexor::Utilities::JsonWrapper;

namespace {

// Stored in preferences by its name, "Dark", so renumbering the members wouldn't change what a
// saved entry means.
enum class Shade { Light = 0, Dark = 1 };

// Gives each test an empty preference store in a temporary folder, so tests neither read nor
// overwrite the real preferences or each other's.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() {
        // The path must be set before the reload, or the reload would take its entries from the
        // previous location.
        Engine::Application::SetPersistentDataPath(folder);
        Engine::Preferences::ReloadForTests();
    }
    ~PreferencesTest() override {
        // The entries are deleted while the path still points at the temporary folder. Only then
        // is the path reset, and the last reload drops what this test left in memory.
        Engine::Preferences::DeleteAll();
        Engine::Application::ResetForTests();
        Engine::Preferences::ReloadForTests();
    }
    // Must stay declared before `folder`, whose initialiser uses temp.path; members are
    // initialised in the order of their declaration.
    Engine::Testing::TempFolder temp;
    const std::filesystem::path folder = temp.path / "data";
};

}  // namespace

TEST(SharedTypes, VectorsAndTimesWriteTheirKeysAndConvertBack) {
    using namespace Vexor::Drivora2;
    EXPECT_EQ(JsonWrapper::SerializeObject(Vector2Serializable(1.5f, -2.0f)), R"({"x":1.5,"y":-2.0})");
    EXPECT_EQ(JsonWrapper::SerializeObject(QuaternionSerializable(Engine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f))),
              R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");
    // Built from three components but keeps two, so converting back gives a z of 0 and not the
    // original 3.
    const Vector2Serializable fromThree(Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(fromThree.ToVector3().z, 0.0f);
    EXPECT_EQ(fromThree.ToVector2().y, 2.0f);
    EXPECT_EQ(VectorExtensions::FlipX({1.0f, 2.0f, 3.0f}).x, -1.0f);
    EXPECT_EQ(VectorExtensions::FlipY({1.0f, 2.0f, 3.0f}).y, -2.0f);
    EXPECT_EQ(VectorExtensions::FlipZ({1.0f, 2.0f, 3.0f}).z, -3.0f);

    const Engine::DateTime when = Engine::DateTime::FromUnixSeconds(1767225600);
    const Vexor::Lib::JsonDateTime stored = when;
    // The time is stored as its tick count under the single key "v", not as the date text a plain
    // DateTime field gets, so no text parsing or time zone is involved in reading it.
    EXPECT_EQ(JsonWrapper::SerializeObject(stored), "{\"v\":" + std::to_string(when.ticks) + "}");
    EXPECT_EQ(static_cast<Engine::DateTime>(stored), when);
    const Vexor::Lib::JsonTimeSpan span = Engine::TimeSpan::FromSeconds(90);
    EXPECT_EQ(static_cast<Engine::TimeSpan>(span), Engine::TimeSpan::FromSeconds(90));
}

TEST_F(PreferencesTest, TypedEntriesRoundTripAndFallBackWhenMissingOrUnreadable) {
    EXPECT_TRUE(PlayerPrefExtension::GetBool("b", true));  // missing: the fallback
    // An entry that is present but not 1 reads as false. The fallback of true is for a missing
    // entry and must not be used here.
    Engine::Preferences::SetInt("b", 2);
    EXPECT_FALSE(PlayerPrefExtension::GetBool("b", true));  // true only for 1
    PlayerPrefExtension::SetBool("b", true);
    EXPECT_TRUE(PlayerPrefExtension::GetBool("b"));

    PlayerPrefExtension::SetEnum("e", Shade::Dark);
    EXPECT_EQ(Engine::Preferences::GetString("e"), "Dark");

    const Engine::DateTime when = Engine::DateTime::FromUnixSeconds(1767225600);
    EXPECT_EQ(PlayerPrefExtension::GetDateTime("d", when), when);
    PlayerPrefExtension::SetDateTime("d", when + Engine::TimeSpan::FromSeconds(5));
    EXPECT_EQ(PlayerPrefExtension::GetDateTime("d"), when + Engine::TimeSpan::FromSeconds(5));

    // The negative span is one day, one hour, one minute, one second and 1.5 milliseconds, so the
    // sign, each unit and a fraction below a millisecond all have to survive. Zero and a span of
    // more than a year cover the other ends.
    for (const Engine::TimeSpan span : {Engine::TimeSpan::FromSeconds(0), Engine::TimeSpan::FromMilliseconds(-90061001.5),
                                        Engine::TimeSpan::FromDays(400) + Engine::TimeSpan{3}}) {
        PlayerPrefExtension::SetTimeSpan("t", span);
        EXPECT_EQ(PlayerPrefExtension::GetTimeSpan("t"), span) << span.ToString();
    }
    // 25 is past the last hour of a day, which has to be written as a day part instead. The entry
    // counts as unreadable and the fallback of 7 seconds is returned.
    Engine::Preferences::SetString("t", "25:00:00");
    EXPECT_EQ(PlayerPrefExtension::GetTimeSpan("t", Engine::TimeSpan::FromSeconds(7)), Engine::TimeSpan::FromSeconds(7));

    // The largest 64-bit value, read back whole by GetULong. GetUInt finds the same entry and
    // returns its fallback rather than the low 32 bits.
    PlayerPrefExtension::SetULong("u", 18446744073709551615ull);
    EXPECT_EQ(PlayerPrefExtension::GetULong("u"), 18446744073709551615ull);
    EXPECT_EQ(PlayerPrefExtension::GetUInt("u", 9), 9u);  // does not fit
    Engine::Preferences::SetString("u", "");
    EXPECT_EQ(PlayerPrefExtension::GetUInt("u", 4), 4u);
    PlayerPrefExtension::SetUInt("u", 42);
    EXPECT_EQ(PlayerPrefExtension::GetUInt("u"), 42u);
    // A minus sign is refused; it must not wrap round to 4294967295.
    EXPECT_EQ(PlayerPrefExtension::ToUInt("-1"), std::nullopt);
}
