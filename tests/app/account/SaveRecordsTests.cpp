// The account and device records: their defaults, rules and operations.
#include <gtest/gtest.h>

#include "app/account/SettingSaveData.h"
#include "app/account/UserDataSaveData.h"
#include "app/account/UserProfileSaveData.h"
#include "app/common/JsonWrapper.h"
#include "app/content/DataManager.h"
#include "app/startup/GameRecordsConfig.h"
#include "core/base/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/GraphicsSettings.h"
#include "tests/app/account/SaveSetFixture.h"

using namespace Vexor::Drivora2;
using Engine::DateTimeKind;
using Engine::LogLevel;
using Vexor::Utilities::JsonWrapper;
namespace Bus = Vexor::Lib::Common;

namespace {

class RecordsTest : public SaveSetTest {
protected:
    // The graphics settings are shared by the whole process and a test here changes the vertical
    // sync count, so they are reset after each test.
    ~RecordsTest() override { Engine::GraphicsSettings::Reset(); }
    /// Cup events seen: previous, current, top.
    std::vector<std::array<std::int64_t, 3>> cupEvents;
    int profileEvents = 0;

    // Registers for both profile events under keys made from this fixture and a number, so that
    // StopListening can remove exactly these two. Call it before the change under test, because
    // events raised earlier are not recorded.
    void Listen() {
        Bus::EventDispatcher::Instance().AddListener<Bus::EventKey::OnCupChanged>(Bus::ListenerKey::Of(this, 1),
                                                                                  [this](const Bus::EventKey::OnCupChanged& e) {
                                                                                      cupEvents.push_back({e.PreCup, e.CurCup, e.TopCup});
                                                                                  });
        Bus::EventDispatcher::Instance().AddListener<Bus::EventKey::OnProfileUserChanged>(Bus::ListenerKey::Of(this, 2),
                                                                                          [this] { ++profileEvents; });
    }
    // Has to run before the test ends: the callbacks capture this fixture, while the dispatcher is
    // a shared instance that outlives it.
    void StopListening() {
        Bus::EventDispatcher::Instance().RemoveListener<Bus::EventKey::OnCupChanged>(Bus::ListenerKey::Of(this, 1));
        Bus::EventDispatcher::Instance().RemoveListener<Bus::EventKey::OnProfileUserChanged>(Bus::ListenerKey::Of(this, 2));
    }
};

}  // namespace

TEST_F(RecordsTest, ASettingsFileWithoutSensitivityReadsTheConstructorsValue) {
    Write("/settings.json", R"({"SettingControl":{"ControlMode":1},"IsSpeedAutomatic":true})");
    const SettingSaveData settings = SettingSaveData::Load();
    // The key is absent from the file, so the value given by the constructor stays, while the
    // control mode is read from its number.
    EXPECT_EQ(settings.Sensitivity, 0.8f);
    EXPECT_EQ(settings.SettingControl.ControlMode, SettingSaveData::ControlMode::AutoGas);
    EXPECT_TRUE(settings.IsSpeedAutomatic);
    EXPECT_FALSE(settings.IsDirty());  // a read file is clean
    EXPECT_TRUE(log.Has(LogLevel::Log, "SETTINGS_FILE: " + (folder.path / "data" / "settings.json").string()));
}

TEST_F(RecordsTest, NewSettingsFollowTheDeviceTierAndTheFrameRateRule) {
    struct Case {
        GPUConfig::GPUPerformance tier;
        bool bloom;
        std::int32_t detail;
    };
    for (const Case& c : {Case{GPUConfig::GPUPerformance::Low, false, 0}, Case{GPUConfig::GPUPerformance::Medium, false, 1},
                          Case{GPUConfig::GPUPerformance::High, true, 2}}) {
        // Set before Load, which picks the defaults from the tier because there is no settings
        // file. Nothing is saved in this loop, so each round starts from new settings again.
        config->tier = c.tier;
        SettingSaveData settings = SettingSaveData::Load();
        EXPECT_TRUE(settings.IsDirty());
        EXPECT_TRUE(settings.SettingGraphic.useLimitFPS);
        EXPECT_EQ(settings.SettingGraphic.useBloom, c.bloom);
        EXPECT_FALSE(settings.SettingGraphic.useBloomInGame || settings.SettingGraphic.useVignette || settings.SettingGraphic.useDOF);
        EXPECT_EQ(settings.SettingGraphic.levelDetail, c.detail);
        // Both values start at something Init must change; otherwise the 30 frames and the
        // vertical sync of 0 could be left over from the round before.
        Engine::Application::SetTargetFrameRate(60);
        Engine::GraphicsSettings::SetVSyncCount(1);
        settings.Init();
        EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
        EXPECT_EQ(Engine::GraphicsSettings::VSyncCount(), 0);
    }
}

TEST_F(RecordsTest, SettingsAreWrittenOnlyWhenChangedAndTheSettersTellTheirListener) {
    SettingSaveData settings = SettingSaveData::Load();
    settings.Save();
    ASSERT_NE(File("/settings.json"), "(none)");
    // With the file gone, a write by the next Save would show up as a new file.
    ASSERT_TRUE(Engine::DataFiles::Delete("/settings.json"));
    settings.Save();  // clean: nothing written
    EXPECT_EQ(File("/settings.json"), "(none)");

    int controls = 0, graphics = 0;
    settings.OnChangeControl = [&] { ++controls; };
    settings.OnChangeGraphic = [&] { ++graphics; };
    // The second argument says whether to save at once. With false the change stays in memory and
    // the file must not appear.
    settings.SetDriveAssist(SettingSaveData::DriverAssist::High, false);
    settings.SetGraphicDOF(true, false);
    settings.SetSensitivity(0.5f, false);
    // Three setters ran, yet one notice of each kind arrived, so not every change is announced.
    EXPECT_EQ(controls, 1);
    EXPECT_EQ(graphics, 1);
    EXPECT_EQ(File("/settings.json"), "(none)");
    // Saving one setting writes the whole record, which is why the sensitivity that was changed
    // earlier without a save now appears in the file too.
    settings.SetRoomName("room", true);
    EXPECT_NE(File("/settings.json").find(R"("SettingRoom":{"nameRoom":"room"})"), std::string::npos);
    EXPECT_NE(File("/settings.json").find(R"("Sensitivity":0.5})"), std::string::npos);
}

TEST_F(RecordsTest, TurningTheFrameRateLimitOffSets60AtOnceSavedOrNot) {
    for (const bool save : {false, true}) {
        SettingSaveData settings = SettingSaveData::Load();
        settings.Init();
        ASSERT_EQ(Engine::Application::TargetFrameRate(), 30);
        // The frame rate changes inside the setter, without another Init, so the effect must not
        // depend on the save flag.
        settings.SetLimitFPS(false, save);
        EXPECT_EQ(Engine::Application::TargetFrameRate(), 60) << save;
        settings.SetLimitFPS(true, save);
        EXPECT_EQ(Engine::Application::TargetFrameRate(), 30) << save;
    }
}

TEST_F(RecordsTest, SyncCupKeepsCupsAtZeroOrMoreAndTheTopAtLeastTheCup) {
    struct Case {
        std::int32_t result, top;
        std::int64_t cup, tcup;
    };
    Listen();
    UserProfileSaveData profile = UserProfileSaveData::Load();
    // A cup of -5 is raised to 0. A cup of 12 above a top of 10 lifts the top to 12. With 3 and 10
    // both are taken as given, so the top falls back from 12 to 10: it is held against the new cup
    // only, not against the earlier top.
    for (const Case& c : {Case{-5, 10, 0, 10}, Case{12, 10, 12, 12}, Case{3, 10, 3, 10}}) {
        profile.SyncCup(c.result, c.top, false);
        EXPECT_EQ(profile.Trophy(), c.cup) << c.result;
        EXPECT_EQ(profile.HighestTrophy(), c.tcup) << c.result;
    }
    StopListening();
    // Each event carries the cup from before the call, so the third starts at 12. The first is
    // raised although the cup stays at 0.
    EXPECT_EQ(cupEvents, (std::vector<std::array<std::int64_t, 3>>{{0, 0, 10}, {0, 12, 12}, {12, 3, 10}}));
    EXPECT_TRUE(profile.IsDirty());
}

TEST_F(RecordsTest, AnExperienceBonusRaisesAtMostOneLevel) {
    Listen();
    UserProfileSaveData profile = UserProfileSaveData::Load();
    ASSERT_EQ(profile.Level(), 1);
    profile.SetExp(450, false);  // enough for level 3 (400)
    StopListening();
    // 450 points are past the 400 of level 3, but one call climbs a single level, from 1 to 2. The
    // points are all kept.
    EXPECT_EQ(profile.Level(), 2);
    EXPECT_EQ(profile.Exp(), 450);
    EXPECT_EQ(profile.PreLevel(), 1);
    EXPECT_EQ(profile.PreExp(), 0);
    EXPECT_TRUE(profile.IsExpChanged());
    EXPECT_EQ(profileEvents, 1);
    // Moves the remembered values up to the current ones, so the same gain does not count as a
    // change a second time.
    profile.ResetExpChange();
    EXPECT_FALSE(profile.IsExpChanged());
    EXPECT_EQ(profile.PreLevel(), 2);
    EXPECT_EQ(profile.PreExp(), 450);
}

TEST_F(RecordsTest, EverySaveOfTheProfileRaisesTheRevision) {
    UserProfileSaveData profile = UserProfileSaveData::Load();
    // A new record starts at revision 0, and each Save adds one before it writes, so a fresh Load
    // reads the raised number.
    EXPECT_EQ(profile.SaveRevision(), 0);
    EXPECT_EQ(profile.ProfileID()->size(), 16u);
    EXPECT_EQ(profile.MMR(), 1000);
    profile.Save();
    profile.Save();
    EXPECT_EQ(profile.SaveRevision(), 2);
    EXPECT_EQ(UserProfileSaveData::Load().SaveRevision(), 2);
    // With the save flag set, the setter goes through Save as well, which takes the revision from
    // 2 to 3.
    profile.SetUserName("Ann", true);
    EXPECT_EQ(UserProfileSaveData::Load().UserName(), "Ann");
    EXPECT_EQ(UserProfileSaveData::Load().SaveRevision(), 3);
}

TEST_F(RecordsTest, TheWeeklyResetLandsOnTheNextLocalMondayUnderEveryOffset) {
    struct Case {
        DateTime utc;
        int offsetHours;
        const char* resetText;  // as written
    };
    const Case cases[] = {
        // Wednesday 15 January, local: the Monday five days later.
        {DateTime(2025, 1, 15, 9, 30, 0, DateTimeKind::Utc), 7, "2025-01-20T00:00:00+07:00"},
        {DateTime(2025, 1, 15, 9, 30, 0, DateTimeKind::Utc), -5, "2025-01-20T00:00:00-05:00"},
        // Sunday 19 January, local: the next day.
        {DateTime(2025, 1, 19, 9, 30, 0, DateTimeKind::Utc), 7, "2025-01-20T00:00:00+07:00"},
        {DateTime(2025, 1, 19, 9, 30, 0, DateTimeKind::Utc), -5, "2025-01-20T00:00:00-05:00"},
        // Sunday 23:30 UTC is already Monday 06:30 seven hours ahead: the Monday a week later.
        {DateTime(2025, 1, 19, 23, 30, 0, DateTimeKind::Utc), 7, "2025-01-27T00:00:00+07:00"},
        // Monday 02:00 UTC is still Sunday five hours behind: the next day.
        {DateTime(2025, 1, 20, 2, 0, 0, DateTimeKind::Utc), -5, "2025-01-20T00:00:00-05:00"},
    };
    for (const Case& c : cases) {
        // The same instant can fall on different weekdays depending on the offset, and the next
        // Monday is chosen by the local calendar, not by the UTC one.
        SetClock(c.utc, c.offsetHours);
        UserProfileSaveData profile = UserProfileSaveData::Load();
        // Gives the profile a cup that the reset can clear; the top of 50 must outlive it.
        profile.SyncCup(40, 50, false);
        // The hooks count on through all the cases, so each case compares with the count taken
        // just before its own check.
        const int clears = hooks->trophyClears;
        profile.checkNewWeekly();  // a new record resets at its first check
        EXPECT_EQ(profile.Trophy(), 0) << c.resetText;
        EXPECT_EQ(profile.HighestTrophy(), 50) << c.resetText;
        EXPECT_EQ(hooks->trophyClears, clears + 1) << c.resetText;
        EXPECT_EQ(profile.LastCheckTime(), c.utc) << c.resetText;
        EXPECT_EQ(profile.LastCheckTime().kind, DateTimeKind::Utc);
        // The reset moment is written with the local offset, while the time of the last check is
        // written in UTC.
        EXPECT_EQ(Json::parse(JsonWrapper::SerializeObject(profile))["ResetTimeWeekly"], c.resetText);
        EXPECT_EQ(Json::parse(JsonWrapper::SerializeObject(profile))["LastCheckTime"], c.utc.ToRoundTripString());
    }
}

TEST_F(RecordsTest, TheWeeklyResetComparesInstantsNotClockValues) {
    // The reset moment, Monday 00:00 seven hours ahead, is Sunday 17:00 UTC, whatever the zone
    // of the device that reads it.
    struct Case {
        DateTime utc;
        bool resets;
    };
    // The comparison is strict: at 17:00 UTC exactly the cups are still kept, and a minute later
    // they are cleared.
    for (const Case& c :
         {Case{DateTime(2025, 1, 19, 16, 59, 0, DateTimeKind::Utc), false}, Case{DateTime(2025, 1, 19, 17, 0, 0, DateTimeKind::Utc), false},
          Case{DateTime(2025, 1, 19, 17, 1, 0, DateTimeKind::Utc), true}}) {
        // Both offsets must give the same answer, which a comparison of local clock readings would
        // not.
        for (const int offset : {7, -5}) {
            SetClock(c.utc, offset);
            UserProfileSaveData profile = UserProfileSaveData::Load();
            // Without a stored reset time the first check of a new record would reset at once, so
            // the moment has to be set before checkNewWeekly runs.
            profile.SetResetTimeWeekly(*DateTime::TryParseRoundTrip("2025-01-20T00:00:00+07:00"));
            profile.SyncCup(40, 50, false);
            profile.checkNewWeekly();
            EXPECT_EQ(profile.Trophy(), c.resets ? 0 : 40) << c.utc.ToRoundTripString() << " offset " << offset;
        }
    }
}

TEST_F(RecordsTest, ThePlayTimePeriodStartsOverOnlyAfterAWholeUtcDay) {
    struct Case {
        const char* lastCheck;
        float kept;
        const char* date;
    };
    // A gap of one day keeps the played time. The last row lies one second more than a day before
    // midnight of the 15th and already starts over. The new date is then that midnight, not the
    // moment of the load.
    const Case cases[] = {{"2025-01-15T00:00:00Z", 1200.0f, "2025-01-15T00:00:00Z"},  // today
                          {"2025-01-14T00:00:00Z", 1200.0f, "2025-01-14T00:00:00Z"},  // yesterday: kept
                          {"2025-01-13T00:00:00Z", 0.0f, "2025-01-15T00:00:00Z"},     // the day before: reset to today
                          {"2025-01-13T23:59:59Z", 0.0f, "2025-01-15T00:00:00Z"}};
    for (const Case& c : cases) {
        Write("/userdatas.json", std::string(R"({"timePlayInDay":1200.0,"lastCheckPlayInDay":")") + c.lastCheck + "\"}");
        const UserDataSaveData data = UserDataSaveData::Load();
        EXPECT_EQ(data.timePlayInDay, c.kept) << c.lastCheck;
        EXPECT_EQ(data.lastCheckPlayInDay.ToRoundTripString(), c.date) << c.lastCheck;
    }
}

TEST_F(RecordsTest, TheMultiplayerRewardIsClaimedThenItsExperienceIsALocalChange) {
    UserDataManager::Instance().Init();
    UserProfile& profile = UserDataManager::Instance().Profile();
    // Init puts an empty user model in place, so the level is set after it.
    profile.level = 1;
    hooks->endGame = MultiTopReward{{{10101, 500}, {10103, 2}}, 150.9f};
    Account().userData.MultiplayerClaimReward();
    ASSERT_EQ(hooks->claims.size(), 2u);
    // Each reward stack is claimed by itself, under a source name that marks it as a multiplayer
    // reward.
    EXPECT_EQ(hooks->claims[0], (std::pair<ItemStack, std::string>{{10101, 500}, "multiplayer_reward"}));
    EXPECT_EQ(profile.exp, 150);  // truncated
    EXPECT_EQ(profile.level, 2);
    EXPECT_TRUE(hooks->sentXP.empty());  // local: nothing sent
    // The 150 points lift the profile from level 1 to 2, and this level-up is reported to tracking
    // even though the experience is not sent.
    EXPECT_EQ(VexorTracking::Instance().Recorded().back().name, "af_level_achieved");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RecordsTest, EveryErrorOfTheMultiplayerClaimIsLoggedAndEndsIt) {
    struct Case {
        const char* name;
        std::optional<MultiTopReward> reward;
        bool sessionThrows;
        std::size_t failClaimAt;
        std::size_t claimed;
        const char* logged;
    };
    // failClaimAt counts from 0, and 99 is a position no case reaches, so no claim fails there.
    // With 1, the first item is claimed, the second fails and the third is not tried. The row
    // whose bonus is not a number still claims its item, because the items are claimed before the
    // experience is added. 1e30 is beyond the range of a 64-bit integer.
    const Case cases[] = {
        {"no race result", std::nullopt, false, 99, 0, "there is no multiplayer race result"},
        {"the session fails", std::nullopt, true, 99, 0, "the session is gone"},
        {"the second claim fails", MultiTopReward{{{10101, 1}, {999, 1}, {10102, 1}}, 50.0f}, false, 1, 1, "no item 999"},
        {"the bonus is not a number", MultiTopReward{{{10101, 1}}, std::numeric_limits<float>::quiet_NaN()}, false, 99, 1,
         "not a number of points"},
        {"the bonus is too large", MultiTopReward{{}, 1e30f}, false, 99, 0, "not a number of points"},
    };
    for (const Case& c : cases) {
        // Init brings the experience back to 0 and the log is cleared below, so the checks for no
        // experience and exactly one error hold for each case by itself.
        UserDataManager::Instance().Init();
        hooks->claims.clear();
        hooks->endGame = c.reward;
        hooks->endGameThrows = c.sessionThrows;
        hooks->failClaimAt = c.failClaimAt;
        log.Clear();
        Account().userData.MultiplayerClaimReward();
        EXPECT_EQ(hooks->claims.size(), c.claimed) << c.name;
        EXPECT_EQ(UserDataManager::Instance().Profile().exp, 0) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.logged)) << c.name;
    }
}

TEST_F(RecordsTest, TheServerProfilesExperienceIsSentUnlessLocal) {
    UserProfile profile;
    profile.level = 5;
    profile.exp = 1600;
    profile.SetEXP(100, false);  // 1700: level 6 needs 2500
    EXPECT_EQ(profile.level, 5);
    profile.SetEXP(900, false);
    EXPECT_EQ(profile.level, 6);
    // Each call sends the level and the total points it arrived at, not the points gained: 1600 +
    // 100 is 1700, still level 5, and 900 more make 2600, which reaches level 6.
    EXPECT_EQ(hooks->sentXP, (std::vector<std::pair<std::int64_t, std::int64_t>>{{5, 1700}, {6, 2600}}));
    EXPECT_TRUE(VexorTracking::Instance().Recorded().empty());  // only the level-up from level 1 is reported
    // The remembered values are those from just before the last call, not those the profile began
    // with.
    EXPECT_EQ(profile.PreLevel, 5);
    EXPECT_EQ(profile.PreExp, 1700);
    EXPECT_TRUE(profile.IsExpChanged);
    EXPECT_TRUE(profile.show16Banner());
    // The banner depends on the location: it shows with the one a new profile has, and not with
    // this one.
    profile.location = "France";
    EXPECT_FALSE(profile.show16Banner());
}

TEST_F(RecordsTest, TheEmptyUserModelReplacesTheBackendKeptRecords) {
    // Story rows, tutorials, the event and the cash are filled first, so that their empty state
    // further down can only come from Init.
    Account().storyModeData.InitData(Json::array({{{"chapter", 1}, {"level", 1}, {"result", 1}}}));
    Account().userTutorial.Load(R"({"ttk":["OpenBox"],"ict":true})");
    Account().eventData.hasEvent = true;
    UserDataManager::Instance().Profile().cash = 5;
    UserDataManager::Instance().Init();
    EXPECT_EQ(UserDataManager::Instance().Profile().name, "No Name");
    EXPECT_EQ(UserDataManager::Instance().Profile().cash, 0);
    EXPECT_TRUE(UserDataManager::Instance().CarGarage().cars.empty());
    EXPECT_TRUE(Account().storyModeData.Rows().empty());
    EXPECT_TRUE(Account().userTutorial.TutorialKeys().empty());
    EXPECT_FALSE(Account().userTutorial.IsCompleteTutorial());
    EXPECT_TRUE(Account().battlePassData.IsDefault());
    EXPECT_TRUE(Account().dailyRewardData.IsDefault());
    EXPECT_FALSE(Account().eventData.hasEvent);
    // Init asks for the inventory as well, and does so once.
    EXPECT_EQ(hooks->inventoryLoads, 1);
}

TEST_F(RecordsTest, AnAppDataFileHoldsTheTabAsABareIntegerAndAMissingOneReadsZero) {
    // No file has been written yet, so this reads the default.
    EXPECT_EQ(AppLocalData::Load().GameModeTabIndex(), 0);
    AppLocalData data;
    data.SetGameModeTabIndex(2);
    data.Save();
    // The complete text is compared: the record writes one key with a plain number and nothing
    // around it.
    EXPECT_EQ(File("/localappdata.json"), R"({"gmti":2})");
    EXPECT_EQ(AppLocalData::Load().GameModeTabIndex(), 2);
}

TEST_F(RecordsTest, CountersReadFromAFileAtTheirLimitsStayThereInsteadOfOverflowing) {
    // The counters sit at the ends of their types: the largest 32-bit value for the revision and
    // level, the largest 64-bit value for the points and cups, and the smallest 32-bit value for
    // the rating.
    Write("/userprofile.json",
          R"({"sr":2147483647,"lv":2147483647,"exp":9223372036854775807,"cup":9223372036854775807,"mmr":-2147483648})");
    UserProfileSaveData profile = UserProfileSaveData::Load();
    profile.Save();
    // Adding to a signed integer at its limit is undefined behavior in C++, so the sum has to be
    // capped rather than wrapped. The same goes for the cups, the revision and the level.
    profile.SetExp(1000, false);
    profile.PlusTrophy(5, false);
    // The argument is a change, not a new rating: -1 would go below the smallest value, so the
    // rating stays where it is.
    profile.SyncMMR(-1, false);
    EXPECT_EQ(profile.SaveRevision(), 2147483647);
    EXPECT_EQ(profile.Exp(), 9223372036854775807LL);
    EXPECT_EQ(profile.Level(), 2147483647);
    EXPECT_EQ(profile.Trophy(), 9223372036854775807LL);
    EXPECT_EQ(profile.MMR(), -2147483648);
}

TEST(GameRecordsConfig, ReadsTheConfigurationRootAndTheTierAndStandsInWithoutThem) {
    // This test has no fixture, so it clears the engine's objects itself, here and again at the
    // end. A configuration left over from another test would break the checks for missing ones.
    Engine::Loop::Reset();
    GameRecordsConfig game;
    EXPECT_EQ(game.DefaultMMR(), 0);
    // Without a configuration the next level needs the largest possible number of points, so a
    // table that has not been loaded does not hand out levels.
    EXPECT_EQ(game.GetRequireXP(2), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(game.DeviceTier(), GPUConfig::GPUPerformance::Low);
    EXPECT_TRUE(game.DefaultClothes(EGender::Female).empty());

    ASSERT_TRUE(Engine::GameObject::Create("DataManager").AddComponent<Vexor::Drivora::DataManager>().LoadBuiltInAssets());
    Engine::GameObject::Create("GPUConfig").AddComponent<GPUConfig>().gpuPerformance = GPUConfig::GPUPerformance::High;
    EXPECT_EQ(game.DefaultMMR(), 1000);
    EXPECT_EQ(game.GetRequireXP(4), 800);
    EXPECT_EQ(game.DeviceTier(), GPUConfig::GPUPerformance::High);
    EXPECT_EQ(game.DefaultClothes(EGender::Female), std::vector<std::int32_t>{50001});
    EXPECT_EQ(game.DefaultClothes(EGender::Male), std::vector<std::int32_t>{51001});
    Engine::Loop::Reset();
}
