// The misc account record with its nested records, the lobby ad state, and the ads and share
// stand-ins without their services.
#include <gtest/gtest.h>

#include "app/AdsLobbyData.h"
#include "app/AdsManager.h"
#include "app/ShareFacebook.h"
#include "app/UserDataSaveData.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/platform/TempDataFolder.h"

using namespace Vexor::Drivora2;
using Engine::Json;

namespace {

/// A fresh data folder and misc record, the clock fixed.
class MiscRecordTest : public EngineTest {
protected:
    // The record is one shared instance, so it is disposed both before and after each test; values
    // set by one test would otherwise reach the next.
    MiscRecordTest() {
        Engine::Application::SetPersistentDataPath(folder.path / "data");
        Engine::DateTime::SetUtcNowForTests(now);
        UserDataSaveData::Instance().Dispose();
    }
    ~MiscRecordTest() override {
        UserDataSaveData::Instance().Dispose();
        Engine::DateTime::SetUtcNowForTests(std::nullopt);
        Engine::Application::SetPersistentDataPath({});
    }
    // Parses what is on disk, not the record in memory. The file has to exist, because the read
    // result is dereferenced directly.
    static Json File() { return Json::parse(*Engine::DataFiles::ReadText(UserDataSaveData::USER_DATA_FILE)); }

    const Engine::DateTime now{2024, 5, 6, 7, 8, 9, Engine::DateTimeKind::Utc};
    Engine::Testing::TempFolder folder;
    Engine::LogCapture log;
};

}  // namespace

TEST_F(MiscRecordTest, KeysNoNestedRecordOwnsSurviveALoadAndASave) {
    const Json stored = {{"isRated", true}, {"timePlayInDay", 12.5}, {"WorldmapModeData", {{"rt", "x"}, {"ctc", 2}}},
                         {"AdsLobbyData", {{"ri", 3}, {"vid", Json::array({"a"})}}}};
    Engine::DataFiles::WriteText(UserDataSaveData::USER_DATA_FILE, Engine::DumpJson(stored));
    UserDataSaveData& record = UserDataSaveData::Load();
    record.Init();
    ASSERT_TRUE(record.Save());
    // The whole document is compared, so a key that the load, Init or the save dropped, renamed or
    // added with a default would fail here.
    EXPECT_EQ(File(), stored);
}

TEST_F(MiscRecordTest, ANewRecordRestartsTheInterstitialCooldownAndARewardedAdRestartsItAgain) {
    // Set before Load, because the new record works out its first ready time from this value: the
    // fixed clock plus 90 s.
    AdsLobbyData::InterstitialTimeRefresh = 90.0f;
    UserDataSaveData::Load();
    ASSERT_NE(AdsLobbyData::Current(), nullptr);
    EXPECT_EQ(AdsLobbyData::Current()->InterstitialReadyTime(), now + Engine::TimeSpan::FromSeconds(90));
    Engine::DateTime::SetUtcNowForTests(now + Engine::TimeSpan::FromHours(1));
    AdsLobbyData::Current()->ResetShowInterstitialReadyTime();
    UserDataSaveData::Instance().Save();
    // 3690 is the hour the clock moved (3600 s) plus the 90 s cooldown. The restart counts from
    // the current time and does not extend the earlier ready time, which would give 180.
    EXPECT_EQ(File()["AdsLobbyData"]["irt"], (now + Engine::TimeSpan::FromSeconds(3690)).ToRoundTripString());
    // The value is static and outlives the test, so it is put back for the tests that follow.
    AdsLobbyData::InterstitialTimeRefresh = 0.0f;
}

TEST_F(MiscRecordTest, AFileThatIsNotAnObjectIsSetAsideAndTheRecordStartsNew) {
    // An array that breaks off, so the text is not even valid JSON.
    Engine::DataFiles::WriteText(UserDataSaveData::USER_DATA_FILE, "[1,2");
    UserDataSaveData::Load().Save();
    // The unreadable text is kept unchanged beside the file, under the same name with ".corrupt"
    // added, while the save writes a new record in its place.
    EXPECT_EQ(*Engine::DataFiles::ReadText("/userdatas.json.corrupt"), "[1,2");
    EXPECT_TRUE(File().contains("AdsLobbyData"));
}

TEST_F(MiscRecordTest, ARecordNeverLoadedDoesNotOverwriteTheFile) {
    Engine::DataFiles::WriteText(UserDataSaveData::USER_DATA_FILE, R"({"isRated":true})");
    // Instance() is used without Load, so the record holds only defaults. Save refuses and returns
    // false, which keeps those defaults from replacing the stored values.
    EXPECT_FALSE(UserDataSaveData::Instance().Save());
    EXPECT_EQ(File(), Json::parse(R"({"isRated":true})"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "never loaded"));
}

TEST_F(MiscRecordTest, WithoutServicesNoAdIsReadyAShownAdFailsAndAShareFails) {
    EXPECT_FALSE(AdsManager::Instance().IsRewardVideoReady());
    int completed = 0, failed = 0;
    AdsManager::Instance().ShowRewardVideo("box_ads", [&] { ++completed; }, [&] { ++failed; });
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
    std::vector<std::string> steps;
    ShareFacebook::ActiveShareFB([&] { steps.push_back("pre"); }, [&] { steps.push_back("after"); },
                                 [&](const std::string& target) { steps.push_back("shared " + target); }, [&] { steps.push_back("failed"); });
    // The "after" step runs before the outcome is known and also when the share fails; the success
    // callback with its target does not run.
    EXPECT_EQ(steps, (std::vector<std::string>{"pre", "after", "failed"}));
}
