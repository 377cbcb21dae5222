// The two save sets: first start, migrations, the sign-out wipe, failed writes and the play time
// added at quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/account/GameManager.h"
#include "app/account/LoginLocalData.h"
#include "app/account/PipelineSaveConfig.h"
#include "app/account/SignOutWipe.h"
#include "engine/objects/Loop.h"
#include "tests/app/account/SaveSetFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;
using OtherModules::PipelineSave::SaveStepConfig;

namespace {

/// A step that records the order it ran in.
class RecordingStep : public SaveStepConfig {
public:
    // The step keeps a reference to the test's vector, so versions show up there in the order the
    // steps ran. The fixture's pipeline outlives the test body, so no step may be applied once
    // that local vector is gone.
    RecordingStep(std::int32_t version, std::vector<std::int32_t>& ran) : version(version), ran(ran) {}
    std::int32_t GetVersion() const override { return version; }
    void ApplyChange() override { ran.push_back(version); }

private:
    std::int32_t version;
    std::vector<std::int32_t>& ran;
};

// Kept in alphabetical order because the tests compare the list with TopFiles() as a whole, order
// included. The names have no leading slash; the tests add it when they read a file.
const std::vector<std::string> kDeviceFiles = {"localappdata.json", "localsaveversion.json", "logindatas.json", "tracking.json"};
const std::vector<std::string> kAccountFiles = {"carrenderimagedatas.json", "characterdatas.json", "saveversion.json", "settings.json",
                                                "userdatas.json",           "userprofile.json"};

}  // namespace

TEST_F(SaveSetTest, AFirstStartWritesTheFourDeviceFiles) {
    Device().Preload();
    EXPECT_EQ(TopFiles(), kDeviceFiles);
    for (const std::string& name : kDeviceFiles) EXPECT_EQ(File("/" + name), Golden("device/" + name)) << name;
    EXPECT_EQ(VexorTracking::Instance().Recorded().size(), 1u);
    EXPECT_EQ(VexorTracking::Instance().Recorded()[0].name, "first_game_open");

    // The next start reads what the first wrote, each load naming its file, and reports nothing.
    Device().Dispose();
    // The first start recorded first_game_open. Clearing it here lets the emptiness check below
    // speak for the second start alone.
    VexorTracking::Instance().ClearRecorded();
    // The second start falls a day later, so the unchanged tracking.json at the end shows that a
    // later date does not rewrite it.
    SetClock(kNow + Engine::TimeSpan::FromDays(1), 7);
    Device().Preload();
    // The log has not been cleared since the fixture was built, so a count of one covers both
    // starts together.
    for (const char* line : {"LOCAL_APP_SAVE_VERSION_FILE: ", "LOGIN_DATA_FILE: ", "LOCAL_APP_DATA_FILE: ", "USER_TRACKING_FILE: "})
        EXPECT_EQ(log.Count(LogLevel::Log, line), 1) << line;
    EXPECT_TRUE(VexorTracking::Instance().Recorded().empty());
    EXPECT_EQ(File("/tracking.json"), Golden("device/tracking.json"));
}

TEST_F(SaveSetTest, ADeviceSetAtVersionZeroRunsEveryDeviceStep) {
    std::vector<std::int32_t> ran;
    // Version 1 stands before version 0 on purpose: a sorted run would record 0, 1 instead of the
    // expected 1, 0.
    pipeline->localSaveStepConfigs = {std::make_shared<RecordingStep>(1, ran), std::make_shared<RecordingStep>(0, ran)};
    struct Case {
        const char* version;
        std::vector<std::int32_t> steps;
    };
    // A version file without "sv" counts as version 0 and runs both steps. A set already at 1 runs
    // none, not even the step numbered 1.
    for (const Case& c : {Case{R"({"sv":0})", {1, 0}}, Case{"{}", {1, 0}}, Case{R"({"sv":1})", {}}}) {
        ran.clear();
        Write("/localsaveversion.json", c.version);
        // The case's file is written before Dispose, so Dispose must not save. If it did, the 1
        // left by the first case would replace "{}" and no step would run.
        Device().Dispose();
        Device().Preload();
        EXPECT_EQ(ran, c.steps) << c.version;  // in list order: the device steps are not sorted
        EXPECT_EQ(File("/localsaveversion.json"), R"({"sv":1})") << c.version;
    }
}

TEST_F(SaveSetTest, AccountMigrationsRunTheStepsFromTheSavedVersionOn) {
    std::vector<std::int32_t> ran;
    // The steps are listed out of order, yet every migrating case expects 2 before 3. Upto0_0_29
    // adds nothing to ran, so its effect is read from the story rows instead.
    pipeline->saveStepConfigs = {std::make_shared<RecordingStep>(3, ran), std::make_shared<Upto0_0_29>(),
                                 std::make_shared<RecordingStep>(2, ran)};
    pipeline->OnValidate();
    struct Case {
        const char* version;
        std::vector<std::int32_t> steps;
        bool storyReplaced;
    };
    // The saved version's own step runs again: from 2, both 2 and 3 run. A set at 3, the highest
    // step here, is current and runs nothing, so its story row survives.
    const Case cases[] = {
        {R"({"sv":1})", {2, 3}, true}, {R"({"sv":2})", {2, 3}, true}, {R"({"sv":3})", {}, false}, {R"({"sv":0})", {2, 3}, true}};
    for (const Case& c : cases) {
        ran.clear();
        Account().Dispose();
        // The row goes in after Dispose, which resets the set, and before Preload, whose steps are
        // expected to empty it.
        Account().storyModeData.InitData(Json::array({{{"chapter", 1}, {"level", 2}, {"result", 1}}}));  // loaded from the backend
        Write("/saveversion.json", c.version);
        Account().Preload();
        EXPECT_EQ(ran, c.steps) << c.version;
        EXPECT_EQ(Account().storyModeData.Rows().empty(), c.storyReplaced) << c.version;
        EXPECT_EQ(File("/saveversion.json"), R"({"sv":3})") << c.version;
    }
}

TEST_F(SaveSetTest, ANewAccountSetStartsAtTheCurrentVersionAndRunsNoStep) {
    std::vector<std::int32_t> ran;
    pipeline->saveStepConfigs = {std::make_shared<RecordingStep>(2, ran), std::make_shared<RecordingStep>(3, ran)};
    Account().Preload();
    EXPECT_TRUE(ran.empty());
    // With no version file the set counts as new and takes the highest step version, 3 out of 2
    // and 3, without running the steps that lead there.
    EXPECT_EQ(File("/saveversion.json"), R"({"sv":3})");
    EXPECT_TRUE(Account().IsLoaded());
}

TEST_F(SaveSetTest, WithoutThePipelineConfigurationNothingMigratesAndTheVersionStays) {
    // The fixture's constructor put the holder in the scene. Dropping it cuts the sets off from
    // the pipeline, although the fixture still owns that object.
    Engine::Loop::Reset();  // no resources holder in the scene
    Write("/saveversion.json", R"({"sv":2})");
    Account().Preload();
    EXPECT_EQ(File("/saveversion.json"), R"({"sv":2})");  // a later start still migrates
    EXPECT_TRUE(log.Has(LogLevel::Error, "no save pipeline configuration"));
}

TEST_F(SaveSetTest, AMissingRecordFileOfAnExistingSetStartsAsDefaultsWrittenByTheFinalSave) {
    Write("/saveversion.json", R"({"sv":3})");
    Account().Preload();
    // The golden file is the low one because the fixture's configuration reports the Low tier
    // unless a test changes it.
    EXPECT_EQ(File("/settings.json"), Golden("account/settings-low.json"));
    for (const std::string& name : kAccountFiles) EXPECT_NE(File("/" + name), "(none)") << name;
}

TEST_F(SaveSetTest, TheSignOutWipeLeavesTheFourDeviceFilesAndTheSubFolders) {
    Vexor::Drivora::GameManager& race = Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
    // Any value other than -1 will do, so that the -1 expected after the wipe proves a reset.
    race.ChapterIndex = 4;
    Device().Preload();
    Device().loginLocalData.SetTypeLogin(ELoginType::Google);
    Device().appLocalData.SetGameModeTabIndex(2);
    // The non-default login type and tab index must be on disk before the wipe. Otherwise the
    // default contents checked afterwards would prove nothing.
    Device().SaveData();
    Account().Preload();
    Engine::Preferences::SetInt("language", 3);
    Write("/layouts/controls.json", R"({"kept":true})");
    ASSERT_GT(TopFiles().size(), kDeviceFiles.size());

    SignOutWipe::Run();
    // The device files stay, but their account choices do not: the login type falls back to -1 and
    // the tab index from 2 to 0.
    EXPECT_EQ(TopFiles(), kDeviceFiles);
    EXPECT_EQ(File("/logindatas.json"), R"({"tlg":-1})");
    EXPECT_EQ(File("/localappdata.json"), R"({"gmti":0})");
    EXPECT_FALSE(Engine::Preferences::HasKey("language"));
    EXPECT_EQ(File("/layouts/controls.json"), R"({"kept":true})");
    EXPECT_EQ(race.ChapterIndex, -1);
    EXPECT_EQ(UserDataManager::Instance().Profile().name, "No Name");
    EXPECT_EQ(hooks->inventoryLoads, 1);

    // Nothing of the signed-out account comes back before the next sign-in.
    Engine::Loop::Advance(2);
    // Frames passing and a quit are both moments when a set still in memory could write itself
    // back, so the folder is checked after both.
    Account().OnApplicationQuit();
    EXPECT_EQ(TopFiles(), kDeviceFiles);
    Account().Preload();
    EXPECT_EQ(TopFiles().size(), kDeviceFiles.size() + kAccountFiles.size());
}

TEST_F(SaveSetTest, AFailedWriteKeepsTheOldFileWholeAndStopsNothing) {
    Device().Preload();
    Account().Preload();
    std::map<std::string, std::string> before;
    for (const std::string& name : TopFiles()) before[name] = File("/" + name);
    for (const char* stage : {"create", "write", "sync", "rename"}) {
        log.Clear();
        {
            // The failure lasts only for this block. The checks after it read through the normal
            // backend again.
            const Engine::Testing::FailingDataFiles failing(stage);
            Account().userProfile.SetUserName("Ann", true);
            Account().settingSaveData.SetSensitivity(0.5f, true);
            Account().SaveData();
            Device().SaveData();
        }
        for (const auto& [name, text] : before) EXPECT_EQ(File("/" + name), text) << name << " at " << stage;
        EXPECT_GE(log.Count(LogLevel::Error, "Could not save"), 8) << stage;
        EXPECT_TRUE(Account().settingSaveData.IsDirty()) << stage;  // still to be written
    }
    // No setter is called again: the values changed during the failures are still in memory, and
    // one ordinary save is enough to write them.
    Account().SaveData();
    EXPECT_NE(File("/settings.json").find(R"("Sensitivity":0.5)"), std::string::npos);
    EXPECT_NE(File("/userprofile.json").find(R"("un":"Ann")"), std::string::npos);
}

TEST_F(SaveSetTest, TheSetsFilesAreSyncedTogetherAndOnlyTheOneThatFailedStaysUnsaved) {
    Device().Preload();
    Account().Preload();
    const std::string oldProfile = File("/userprofile.json");
    {
        const Engine::Testing::FailingDataFiles failing("sync", "userprofile.json");
        // Passing false leaves the saving to SaveData below, which is why exactly one sync call,
        // holding all six account files, is expected.
        Account().userProfile.SetUserName("Ann", false);
        Account().settingSaveData.SetSensitivity(0.5f, false);
        Account().SaveData();
        ASSERT_EQ(failing.syncCalls.size(), 1u);
        EXPECT_EQ(failing.syncCalls[0].size(), kAccountFiles.size());
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save"), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "userprofile.json"));
    EXPECT_EQ(File("/userprofile.json"), oldProfile);
    EXPECT_TRUE(Account().userProfile.IsDirty());
    EXPECT_NE(File("/settings.json").find(R"("Sensitivity":0.5)"), std::string::npos);
    EXPECT_FALSE(Account().settingSaveData.IsDirty());
    // No temporary file may remain, not even for the profile whose sync failed.
    for (const std::string& name : kAccountFiles) EXPECT_FALSE(std::filesystem::exists(folder.path / "data" / (name + ".tmp"))) << name;

    Account().SaveData();
    EXPECT_NE(File("/userprofile.json").find(R"("un":"Ann")"), std::string::npos);
    EXPECT_FALSE(Account().userProfile.IsDirty());
}

TEST_F(SaveSetTest, QuittingAddsTheRunsSecondsToTheDaysPlayTime) {
    Engine::GameObject::Create("SaveDataManager").AddComponent<SaveDataQuitHook>();
    Engine::Loop::SendQuit();  // before any sign-in: nothing is written
    EXPECT_EQ(File("/userdatas.json"), "(none)");
    // The version file marks the set as an existing one. Without it the set would count as new, as
    // in the first-start test above.
    Write("/saveversion.json", R"({"sv":3})");
    // The last check lies on the fixture clock's own day, 15 January both in UTC and in local
    // time, so the saved 100 seconds still belong to today.
    Write("/userdatas.json", R"({"timePlayInDay":100.0,"lastCheckPlayInDay":"2025-01-15T00:00:00Z"})");
    Account().Preload();
    Engine::Loop::AdvanceSeconds(90.0, 0.25);
    Engine::Loop::SendQuit();
    // 100 saved seconds plus the 90 played, advanced in steps of 0.25, give 190.
    EXPECT_NE(File("/userdatas.json").find(R"("timePlayInDay":190.0)"), std::string::npos) << File("/userdatas.json");
}

TEST_F(SaveSetTest, TheAdsBoxStartsWithOneRungPerRewardAndLaterSignInsKeepItsResetTime) {
    const auto adsBox = [this] { return Json::parse(File("/userdatas.json"))["BoxAdsSaveData"]; };
    // Stands for a new run of the game at the given time. The clock is set before Preload because
    // a newly started ads box takes its reset time from it.
    const auto signInAt = [this](const DateTime& when) {
        SetClock(when, 7);
        ResetSets();
        Account().Preload();
    };
    Account().Preload();
    const Json created = adsBox();
    EXPECT_EQ(created["ards"].size(), 3u);
    // 09:30 plus the ladder's 8 hours. Had the sign-in an hour later restarted the box, it would
    // read 18:30.
    EXPECT_EQ(created["rt"], "2025-01-15T17:30:00Z");
    signInAt(kNow + Engine::TimeSpan::FromHours(1));
    EXPECT_EQ(adsBox(), created);
    EXPECT_EQ(Account().userData.BoxAdsSaveData.ards[2].Index, 2);

    struct Case {
        const char* name;
        std::int32_t rungs;
        std::string rt;  // after a sign-in an hour later
    };
    // A state saved without rungs starts anew once; without a ladder it is left as it was.
    for (const Case& c : {Case{"a ladder", 3, "2025-01-15T18:30:00Z"}, Case{"no ladder", 0, "2025-01-15T17:30:00Z"}}) {
        hooks->adsBoxLadder.rungs = c.rungs;
        Json saved = Json::parse(File("/userdatas.json"));
        // Both fields are put back for each case, since the first case leaves three rungs and a
        // reset time of 18:30 in the file.
        saved["BoxAdsSaveData"]["ards"] = Json::array();
        saved["BoxAdsSaveData"]["rt"] = "2025-01-15T17:30:00Z";
        Write("/userdatas.json", Engine::DumpJson(saved));
        signInAt(kNow + Engine::TimeSpan::FromHours(1));
        EXPECT_EQ(Account().userData.BoxAdsSaveData.ards.size(), static_cast<std::size_t>(c.rungs)) << c.name;
        // adsBox() reads the file, not the record in memory, so the record is saved before each
        // comparison.
        Account().userData.Save();
        EXPECT_EQ(adsBox()["rt"], c.rt) << c.name;
        // A restart at this sign-in would give 19:30, so an unchanged time shows that the box
        // started anew only once.
        signInAt(kNow + Engine::TimeSpan::FromHours(2));
        Account().userData.Save();
        EXPECT_EQ(adsBox()["rt"], c.rt) << c.name << ": a second sign-in moved it";
    }
}

TEST_F(SaveSetTest, ANewDevicesLoginRecordIsNoneUntilItsFirstSave) {
    const LoginLocalData fresh = LoginLocalData::Load();
    EXPECT_EQ(fresh.TypeLogin(), ELoginType::None);
    EXPECT_TRUE(TopFiles().empty()) << "loading writes nothing";
    EXPECT_TRUE(log.Has(LogLevel::Log, "LOGIN_DATA_FILE: " + (folder.path / "data" / "logindatas.json").string()));

    LoginLocalData first = fresh;
    first.Save();
    EXPECT_EQ(File("/logindatas.json"), R"({"tlg":-1})");

    struct Case {
        ELoginType type;
        const char* file;
    };
    for (const Case& c : {Case{ELoginType::Google, R"({"tlg":2})"}, Case{ELoginType::GameCenter, R"({"tlg":4})"},
                          Case{ELoginType::Guest, R"({"tlg":0})"}}) {
        first.SetTypeLogin(c.type);
        first.Save();
        EXPECT_EQ(File("/logindatas.json"), c.file);
        // A separate Load reads the type back from disk, so the check does not rest on the value
        // still held in first.
        EXPECT_EQ(LoginLocalData::Load().TypeLogin(), c.type) << c.file;
    }

    // A damaged file gives None and is kept aside; the next save writes a whole one.
    Write("/logindatas.json", R"({"tlg":"google"})");
    // The file is valid JSON, but its "tlg" is text where a number is expected. This load also
    // moves the file away, so it has to come before the check that the file is gone.
    EXPECT_EQ(LoginLocalData::Load().TypeLogin(), ELoginType::None);
    EXPECT_EQ(File("/logindatas.json"), "(none)");
    EXPECT_TRUE(log.Has(LogLevel::Error, "logindatas.json"));
}
