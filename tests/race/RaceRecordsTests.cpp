// The race's configuration records, the race-time text and the scenery's detail level.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "app/account/SaveDataManager.h"
#include "app/common/JsonWrapper.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "race/BossData.h"
#include "race/BotConfig.h"
#include "race/GameHelperUtilities.h"
#include "race/LevelDetailController.h"
#include "race/ObjectLimited.h"
#include "race/PlayModeConfig.h"
#include "race/track/LevelTrack.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;
using Engine::GameObject;
using Vexor::Drivora::CarStatsConfig;
using Vexor::Drivora::EStats;
using Vexor::Lib::DataAsset;
using Vexor::Utilities::JsonWrapper;

// The race parameters hold these records as configuration assets.
static_assert(std::is_base_of_v<DataAsset, LevelTrack> && std::is_base_of_v<DataAsset, BotConfig> &&
              std::is_base_of_v<DataAsset, RangeBotConfig> && std::is_base_of_v<DataAsset, BossData> &&
              std::is_base_of_v<DataAsset, PlayModeConfig>);

// The last field holds whole tenths padded to two digits, not hundredths. After the rounding to
// milliseconds the rest is cut off: 83.45 s leaves 450 ms, which is 4 tenths and reads "04".
TEST(GameHelperUtilitiesTest, FormatTimeWritesMinutesSecondsAndTenthsAfterRoundingToTheMillisecond) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 59.9996 s rounds up to 60.000 and carries into the minutes, while 59.96 s stays at 9 tenths.
    // Whole hours are dropped, so 3600 s reads as zero and 3661.5 s as 01:01:05. Zero, negative
    // and non-finite times give dashes, but 0.04 s is a real time and gives zeros.
    for (const Case& c :
         {Case{83.45f, "01:23:04"}, Case{59.96f, "00:59:09"}, Case{61.25f, "01:01:02"}, Case{0.04f, "00:00:00"}, Case{3600.0f, "00:00:00"},
          Case{3661.5f, "01:01:05"}, Case{59.9996f, "01:00:00"}, Case{1234.56f, "20:34:05"}, Case{3599.94f, "59:59:09"},
          Case{600.05f, "10:00:00"}, Case{0.0f, "--:--:--"}, Case{-1.0f, "--:--:--"},
          Case{std::numeric_limits<float>::quiet_NaN(), "--:--:--"}, Case{std::numeric_limits<float>::infinity(), "--:--:--"}})
        EXPECT_EQ(GameHelperUtilities::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(BotConfigTest, GetStatAnswersTheFirstEntryOfTheStatAndNoneForAMissingOne) {
    BotConfig bot;
    EXPECT_TRUE(bot.List_StatsConfig.empty());
    // Handling appears twice with different values, so the result shows which entry wins: the
    // first, 0.7.
    bot.List_StatsConfig = {{EStats::Power, 0.2f}, {EStats::Handling, 0.7f}, {EStats::Handling, 0.9f}};
    ASSERT_NE(bot.GetStat(EStats::Handling), nullptr);
    EXPECT_FLOAT_EQ(bot.GetStat(EStats::Handling)->value, 0.7f);
    // A stat without an entry gives null, so callers have to test the pointer before reading a
    // value.
    EXPECT_EQ(bot.GetStat(EStats::TopSpeed), nullptr);
}

// Covers the records one after another, some written and read back, others read from partial text
// to show their defaults.
TEST(RaceRecordsJsonTest, RecordsRoundTripUnderTheirFieldNamesAndMissingKeysKeepTheDefaults) {
    BotConfig bot;
    bot.List_StatsConfig = {{EStats::Acceleration, 0.25f}};
    bot.carID = 7;
    bot.BotName = "Rin";
    const std::string text = JsonWrapper::SerializeObject(bot);
    // The whole text is compared, so key order, key spelling and the enum's number (1 for
    // Acceleration) are all part of the saved format.
    EXPECT_EQ(text, R"({"List_StatsConfig":[{"statsType":1,"value":0.25}],"carID":7,"BotName":"Rin"})");
    const BotConfig read = JsonWrapper::DeserializeObject<BotConfig>(text);
    ASSERT_EQ(read.List_StatsConfig.size(), 1u);
    EXPECT_EQ(read.List_StatsConfig[0].statsType, EStats::Acceleration);
    EXPECT_EQ(read.BotName, "Rin");
    // A record read from JSON counts as a loaded asset without a separate step.
    EXPECT_TRUE(DataAsset::IsLoaded(&read));

    // Only one key is given; the other values must come from the record's own defaults, which are
    // not all the same.
    const RangeBotConfig range = JsonWrapper::DeserializeObject<RangeBotConfig>(R"({"MaxPower":0.5})");
    EXPECT_FLOAT_EQ(range.MaxPower, 0.5f);
    EXPECT_FLOAT_EQ(range.MinPower, 0.0f);
    EXPECT_FLOAT_EQ(range.MinHandling, 1.0f) << "the handling minimum defaults to 1";
    EXPECT_FLOAT_EQ(range.MaxTopSpeed, 1.0f);

    const BossData boss = JsonWrapper::DeserializeObject<BossData>(R"({"AvatarBoss":"boss_1","WinMessageKeys":["w1","w2"]})");
    EXPECT_EQ(boss.AvatarBoss, "boss_1");
    EXPECT_EQ(boss.WinMessageKeys, (std::vector<std::string>{"w1", "w2"}));
    EXPECT_TRUE(boss.BeginMessageKeys.empty());

    // An enum can be read by its name but is written back as its number, so the text does not come
    // back unchanged.
    const PlayModeConfig mode = JsonWrapper::DeserializeObject<PlayModeConfig>(R"({"RacingTrackMode":"Knockout","Icon":"ko"})");
    EXPECT_EQ(mode.RacingTrackMode, RacingTrackMode::Knockout);
    EXPECT_EQ(JsonWrapper::SerializeObject(mode), R"({"RacingTrackMode":2,"Icon":"ko"})");
}

namespace {

// Builds small sceneries and clears the save set after each test, because the detail level is read
// from that shared state.
class LevelDetailControllerTest : public EngineTest {
protected:
    // The save set is shared by the whole process, and one test here depends on starting without
    // it. Initialized is asked first because Instance creates the set on first use.
    ~LevelDetailControllerTest() override {
        if (SaveDataManager::Initialized()) SaveDataManager::Instance().Dispose();
    }

    /// A scene root with children marked Always, HideOnLowDevice and HideOnLowAndMediumDevice (in
    /// that order, the last two nested) and the controller, activated as a loaded scene is: the
    /// root wakes before its children count as active.
    std::vector<Engine::Ref<GameObject>> Scenery() {
        GameObject& root = GameObject::Create("Level");
        // Keeps the root asleep while the children and marks are added, so that the controller
        // wakes into a finished scene.
        root.SetActive(false);
        GameObject& always = root.CreateChild("Always");
        // Medium hangs under Low, so removing Low takes Medium with it.
        GameObject& low = root.CreateChild("Low");
        GameObject& medium = low.CreateChild("Medium");
        low.AddComponent<ObjectLimited>().Limit = ObjectLimited::LimitType::HideOnLowDevice;
        // The mark on this child keeps its default limit, which has to mean that the object stays
        // at any level.
        always.AddComponent<ObjectLimited>();
        medium.AddComponent<ObjectLimited>().Limit = ObjectLimited::LimitType::HideOnLowAndMediumDevice;
        root.AddComponent<LevelDetailController>();
        root.SetActive(true);
        // Refs are returned because the objects may be destroyed: a Ref can still be asked whether
        // its object is gone, where a plain reference would dangle.
        return {Engine::Ref<GameObject>(always), Engine::Ref<GameObject>(low), Engine::Ref<GameObject>(medium)};
    }
};

}  // namespace

// Runs the same scenery at the three levels and checks both what remains and what was logged.
TEST_F(LevelDetailControllerTest, EachDetailLevelRemovesItsMarkedObjectsAndLogsTheCount) {
    struct Case {
        int level;
        std::vector<bool> kept;  // Always, Low, Medium
        const char* logged;
    };
    // Level 0 removes Low and Medium and counts 2, although Medium sits inside Low. Level 1
    // removes only Medium. Level 2 removes nothing and still logs a count of 0. The spelling
    // "optimzied" must match the logged text.
    for (const Case& c : {Case{0, {true, false, false}, "Remove 2 to optimzied"}, Case{1, {true, true, false}, "Remove 1 to optimzied"},
                          Case{2, {true, true, true}, "Remove 0 to optimzied"}}) {
        // The level is set before the scenery is built, so the controller finds it whenever it
        // looks.
        SaveDataManager::Instance().settingSaveData.SettingGraphic.levelDetail = c.level;
        // Capturing starts before the controller wakes, so a line logged during activation is
        // caught too.
        Engine::LogCapture log;
        const auto objects = Scenery();
        // Gives the controller a frame to do its work and the removed objects time to disappear.
        Frames(1);
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(!objects[i].IsNone(), c.kept[i]) << "level " << c.level << " object " << i;
        EXPECT_EQ(log.Count(Engine::LogLevel::Log, c.logged), 1) << "level " << c.level;
        // Clears the scene so that the next level does not meet objects left over from this one.
        Engine::Loop::Reset();
    }
}

// Two separate situations: first ordinary marks with no save set, then a save set at the lowest
// level with marks that do not count.
TEST_F(LevelDetailControllerTest, InactiveOrDisabledMarksAndAMissingSaveSetRemoveNothing) {
    {
        Engine::LogCapture log;
        const auto objects = Scenery();
        Frames(1);
        for (const auto& o : objects) EXPECT_FALSE(o.IsNone()) << "no save set";
        // Searches for the common part of the message, so even a "Remove 0" line would fail:
        // without a save set the controller logs nothing.
        EXPECT_EQ(log.Count(Engine::LogLevel::Log, "to optimzied"), 0);
    }
    Engine::Loop::Reset();
    // Level 0 would remove both objects below if their marks counted, so their survival is due to
    // the marks being inactive or disabled. This is also the first use of the save set in this
    // test.
    SaveDataManager::Instance().settingSaveData.SettingGraphic.levelDetail = 0;
    GameObject& root = GameObject::Create("Level");
    GameObject& hidden = root.CreateChild("Hidden");
    hidden.AddComponent<ObjectLimited>().Limit = ObjectLimited::LimitType::HideOnLowDevice;
    // Here the whole object is inactive; in the other case the object is active and only its mark
    // is switched off.
    hidden.SetActive(false);
    GameObject& disabled = root.CreateChild("Disabled");
    ObjectLimited& mark = disabled.AddComponent<ObjectLimited>();
    mark.Limit = ObjectLimited::LimitType::HideOnLowDevice;
    mark.SetEnabled(false);
    // The root is already active, so the controller is added last, once both marks are in their
    // final state.
    root.AddComponent<LevelDetailController>();
    const Engine::Ref<GameObject> a(hidden), b(disabled);
    Frames(1);
    EXPECT_FALSE(a.IsNone());
    EXPECT_FALSE(b.IsNone());
}
