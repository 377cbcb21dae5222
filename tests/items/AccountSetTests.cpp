// The account save set with the cars record installed: first-start files, unreadable files, and
// the durability of the cars over time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/account/GameManager.h"
#include "app/account/SignOutWipe.h"
#include "app/account/ports/CarsRecord.h"
#include "app/common/JsonWrapper.h"
#include "app/common/SaveFile.h"
#include "app/startup/GPUConfig.h"
#include "engine/platform/DataFiles.h"
#include "items/CarConfigSO.h"
#include "items/CarRepairData.h"
#include "items/CarsSaveData.h"
#include "items/ItemConfig.h"
#include "items/ItemDatabase.h"
#include "items/ItemInventory.h"
#include "items/ports/Garage.h"
#include "tests/app/account/SaveSetFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;
using Vexor::Drivora::CarDynamicData;
using Vexor::Drivora::ECarRepair;
using Vexor::Drivora::EOwnedStatus;
using Vexor::Drivora::ETier;
using Vexor::Drivora::SpecificCarSO;

namespace {

/// The account set with a catalogue of three cars (tiers D, D, C), the repair table (oil wears
/// 2 %/min, engine 1 %/min, the chassis 5 % per wreck; every part restores 6 %/h) and a repair of
/// any broken part costing 5 metal (10201).
class AccountSetTest : public SaveSetTest {
protected:
    // Puts the cars record into its slot before a test preloads the account set, and builds the
    // catalogue, repair table and item list that the record works with. The inventory and the cars
    // are singletons that outlive a test, so both are emptied here.
    AccountSetTest() {
        ports.Use<CarsRecordSlot>(CarsSaveData::AccountRecord());
        for (const auto& [id, tier] : {std::pair{101, ETier::D}, std::pair{102, ETier::D}, std::pair{103, ETier::C}}) {
            SpecificCarSO& car = catalogue.AddCar(std::make_unique<SpecificCarSO>(id));
            car.CarsConfig.tier = tier;
            for (const ECarRepair part : {ECarRepair::Oil, ECarRepair::Engine, ECarRepair::Chassis})
                car.RepairConfig.GetItem(part)->Array_Materials = {{10201, 5}};
        }
        repair.Array_Config = {
            {ECarRepair::Oil, 2.0f, 6.0f, 30.0f}, {ECarRepair::Engine, 1.0f, 6.0f, 30.0f}, {ECarRepair::Chassis, 5.0f, 6.0f, 30.0f}};
        items.Add(std::make_unique<OtherModules::Inventory::ItemConfig>(10201));
        OtherModules::Inventory::ItemInventory::Instance().Dispose();
        CarsSaveData::Instance().Dispose();
    }
    // The body runs before the members are destroyed, so the singletons are emptied while the
    // catalogue, repair table and items still exist.
    ~AccountSetTest() override {
        OtherModules::Inventory::ItemInventory::Instance().Dispose();
        CarsSaveData::Instance().Dispose();
    }

    static CarsSaveData& Cars() { return CarsSaveData::Instance(); }
    // GetCarDatabyID appends a locked record for an ID it lacks, so reading a part of an unlisted
    // car also lengthens the list.
    static float Part(std::int64_t carId, ECarRepair part) { return Cars().GetCarDatabyID(carId).DataRepair.GetDataItem(part)->Durability; }
    /// A signed-in account whose cars file holds these cars, last updated `hoursAgo` ago, with
    /// car 101 selected.
    void SavedAccount(const std::vector<CarDynamicData>& cars, double hoursAgo) {
        Write("/saveversion.json", R"({"sv":3})");
        Engine::Json loc = Engine::Json::array();
        for (const CarDynamicData& car : cars) loc.push_back(car.ToJson());
        // The stamp is counted back from kNow, so a negative hoursAgo puts it in the future: -10
        // gives a last update ten hours ahead.
        Write("/carsdatas.json",
              Engine::DumpJson({{"loc", loc}, {"udt", (kNow - Engine::TimeSpan::FromHours(hoursAgo)).ToRoundTripString()}}));
        // The choice is set on the profile in memory; no profile file is written here, so tests
        // that need another car selected change it after this call.
        UserDataManager::Instance().Profile().selectCarId = 101;
    }
    /// An owned car with these durabilities of oil, engine and chassis.
    static CarDynamicData Owned(std::int64_t id, float oil, float engine, float chassis) {
        // Durabilities are fractions of a full part, so 0.05 means 5 %. Parts other than these
        // three keep what the constructor gave them.
        CarDynamicData car(id);
        car.OwnedStatus = EOwnedStatus::Owned;
        car.DataRepair.GetDataItem(ECarRepair::Oil)->Durability = oil;
        car.DataRepair.GetDataItem(ECarRepair::Engine)->Durability = engine;
        car.DataRepair.GetDataItem(ECarRepair::Chassis)->Durability = chassis;
        return car;
    }
    static void Metal(std::int64_t amount) {
        OtherModules::Inventory::ItemInventory::Instance().SetAmount(10201, amount, OtherModules::Inventory::NotifyType::Nothing);
    }

    Vexor::Drivora::CarConfigSO catalogue;
    CarRepairSO repair;
    OtherModules::Inventory::ItemDatabase items;
};

/// The names of the files the atomic writes put in place while this lives, in order.
class RecordedWrites final : public Engine::DataFileBackend {
public:
    // Takes over as the data file backend and remembers the one before it, which the destructor
    // puts back. Nested recorders therefore have to end in reverse order.
    RecordedWrites() : previous(Engine::DataFiles::SetBackend(this)) {}
    ~RecordedWrites() override { Engine::DataFiles::SetBackend(previous); }
    // A copy would put the old backend back when it ended, while the original was still recording.
    RecordedWrites(const RecordedWrites&) = delete;
    RecordedWrites& operator=(const RecordedWrites&) = delete;

    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // The name is noted before the rename is tried, so a failed rename is listed too.
        names.push_back(to.filename().string());
        return DataFileBackend::Rename(from, to);
    }

    std::vector<std::string> names;

private:
    Engine::DataFileBackend* previous;
};

// Sorted by name, because the list is compared element by element with what TopFiles returns.
const std::vector<std::string> kAccountFiles = {"carrenderimagedatas.json", "carsdatas.json", "characterdatas.json",
                                                "saveversion.json",         "settings.json",  "userdatas.json",
                                                "userprofile.json"};

}  // namespace

TEST_F(AccountSetTest, TheFirstPreloadWritesTheSevenAccountFiles) {
    for (const auto& [tier, settings] : {std::pair{GPUConfig::GPUPerformance::Low, "settings-low.json"},
                                         std::pair{GPUConfig::GPUPerformance::High, "settings-high.json"}}) {
        // Both rounds need a true first start: without an empty folder and reset sets, the second
        // tier would read the files written for the first.
        Engine::Testing::RemoveDataFolder(folder.path / "data");
        ResetSets();
        // A fixed seed makes the randomly chosen values come out as they stand in the golden
        // files.
        SaveDataManager::SeedRandom(20250115);
        config->tier = tier;
        // Declared inside the loop, so each tier counts its own writes and the previous backend
        // returns before the next round.
        RecordedWrites writes;
        Account().Preload();
        EXPECT_EQ(TopFiles(), kAccountFiles);
        // The profile's set-up and the set's save make one write of its file.
        EXPECT_EQ(std::count(writes.names.begin(), writes.names.end(), "userprofile.json"), 1);
        for (const std::string& name : kAccountFiles)
            EXPECT_EQ(File("/" + name), Golden("account/" + (name == "settings.json" ? std::string(settings) : name))) << name;
        // Both saves still count in the revision, even though they share one write.
        EXPECT_EQ(Account().userProfile.SaveRevision(), 2);
    }
}

TEST_F(AccountSetTest, AFirstStartOfBothSetsWritesTheGoldenFilesAndLaterStartsReadThemInTheSetsOrder) {
    // Pairs each file with its golden copy, from the account or the device set. The rows are
    // sorted by file name because the expected folder listing is built from them in this order.
    const std::vector<std::pair<std::string, std::string>> goldens = {{"carrenderimagedatas.json", "account/carrenderimagedatas.json"},
                                                                      {"carsdatas.json", "account/carsdatas.json"},
                                                                      {"characterdatas.json", "account/characterdatas.json"},
                                                                      {"localappdata.json", "device/localappdata.json"},
                                                                      {"localsaveversion.json", "device/localsaveversion.json"},
                                                                      {"logindatas.json", "device/logindatas.json"},
                                                                      {"saveversion.json", "account/saveversion.json"},
                                                                      {"settings.json", "account/settings-low.json"},
                                                                      {"tracking.json", "device/tracking.json"},
                                                                      {"userdatas.json", "account/userdatas.json"},
                                                                      {"userprofile.json", "account/userprofile.json"}};
    // Every file of both sets is its golden but for the named changes of text.
    struct Change {
        std::string file, from, to;
    };
    // Checks the whole folder: first that exactly these files exist, then that each text matches
    // its golden after the listed changes.
    const auto expectGoldens = [&](const char* when, const std::vector<Change>& changes) {
        std::vector<std::string> names;
        for (const auto& [name, golden] : goldens) names.push_back(name);
        EXPECT_EQ(TopFiles(), names) << when;
        for (const auto& [name, golden] : goldens) {
            std::string text = Golden(golden);
            // A change replaces the first match in its file. If the golden no longer holds the old
            // text, find gives npos and replace throws, so an outdated change cannot pass
            // unnoticed.
            for (const Change& change : changes)
                if (change.file == name) text.replace(text.find(change.from), change.from.size(), change.to);
            EXPECT_EQ(File("/" + name), text) << name << " " << when;
        }
    };
    // As start-up and the first sign-in run them.
    Device().Preload();
    Account().Preload();
    expectGoldens("after the first start", {});

    // A later start at the same time reads every file, each load naming its file in the set's order,
    // and writes the same records back (the profile counts its two saves).
    ResetSets();
    // The cars live in a singleton of their own; emptying it makes the next Preload take them from
    // the file.
    CarsSaveData::Instance().Dispose();
    // Drops the messages of the first start, so that the loads collected below belong to the
    // second one alone.
    log.Clear();
    Device().Preload();
    Account().Preload();
    std::vector<std::string> loads;
    for (const Engine::LogEntry& entry : log.Entries())
        if (entry.level == LogLevel::Log && entry.text.find("_FILE: ") != std::string::npos) loads.push_back(entry.text);
    std::vector<std::string> expected;
    for (const auto& [constant, name] :
         {std::pair{"LOCAL_APP_SAVE_VERSION_FILE", "/localsaveversion.json"}, std::pair{"LOGIN_DATA_FILE", "/logindatas.json"},
          std::pair{"LOCAL_APP_DATA_FILE", "/localappdata.json"}, std::pair{"USER_TRACKING_FILE", "/tracking.json"},
          std::pair{"APP_SAVE_VERSION_FILE", "/saveversion.json"}, std::pair{"USER_PROFILE_FILE", "/userprofile.json"},
          std::pair{"CARS_FILE", "/carsdatas.json"}, std::pair{"CHARACTER_FILE", "/characterdatas.json"},
          std::pair{"SETTINGS_FILE", "/settings.json"}, std::pair{"USER_DATAS_FILE", "/userdatas.json"},
          std::pair{"CARS_IMAGE_RENDER_FILE", "/carrenderimagedatas.json"}})
        expected.push_back(std::string(constant) + ": " + SaveFile::Path(name));
    EXPECT_EQ(loads, expected);
    // The first start left the revision at 2 and this start adds 2 more, giving 4; the other files
    // have to match their goldens unchanged.
    expectGoldens("after the next start", {{"userprofile.json", R"("sr":2)", R"("sr":4)"}});

    // The sign-out wipe writes the device set's first-start files (the first open already reported),
    // and the next sign-in the account set's.
    SignOutWipe::Run();
    // Seeding again with the same number lets the new account match the same goldens. The profile
    // is back at revision 2, so it needs no change in the list.
    SaveDataManager::SeedRandom(20250115);
    Account().Preload();
    expectGoldens("after a sign-out and a sign-in", {{"tracking.json", R"("ioaft":true)", R"("ioaft":false)"}});
}

TEST_F(AccountSetTest, UnreadableFilesAreKeptAsideAndTheDefaultRecordTakesTheirPlace) {
    struct File_ {
        const char* name;
        const char* wrongType;
    };
    // Each of these texts is valid JSON with a value of the wrong type, so it gets past the parser
    // and has to fail when the record reads it.
    const File_ files[] = {{"/userprofile.json", R"({"lv":"one"})"},
                           {"/settings.json", R"({"Sensitivity":"high"})"},
                           {"/carsdatas.json", R"({"loc":[{"id":"x"}]})"}};
    // Three files with four contents each give twelve rounds: an empty file, JSON cut off in the
    // middle, a value of the wrong type, and bytes that are not valid UTF-8.
    for (const File_& file : files) {
        for (const std::string& content :
             {std::string(), std::string(R"({"sr":4,"lv":)"), std::string(file.wrongType), std::string("{\"un\":\"\xFF\xFE\"}")}) {
            // Clearing the folder also removes the copies kept in earlier rounds, so the count of
            // one below belongs to this file and content.
            Engine::Testing::RemoveDataFolder(folder.path / "data");
            ResetSets();
            CarsSaveData::Instance().Dispose();
            Write("/saveversion.json", R"({"sv":3})");
            Write(file.name, content);
            log.Clear();
            Account().Preload();
            // Exactly one error: the files that are merely absent must not be reported as
            // unreadable.
            EXPECT_EQ(log.Count(LogLevel::Error), 1) << file.name << " holding " << content;
            EXPECT_TRUE(log.Has(LogLevel::Error, std::string("Could not read ") + SaveFile::Path(file.name))) << file.name;
            std::vector<std::filesystem::path> kept;
            for (const auto& entry : std::filesystem::directory_iterator(folder.path / "data" / "corrupt")) kept.push_back(entry.path());
            // An assertion rather than an expectation, since the next checks index the first
            // element.
            ASSERT_EQ(kept.size(), 1u) << file.name;
            // The copy has to hold the same bytes as the unreadable file, even when that file was
            // empty.
            EXPECT_EQ(Engine::DataFiles::ReadFile(kept[0]), content) << file.name;
            // Adding 1 skips the leading slash, so the copy is named after the file followed by a
            // time stamp; whatever follows the stamp is left open.
            EXPECT_TRUE(kept[0].filename().string().starts_with(std::string(file.name + 1) + ".20250115-093000-000")) << kept[0];
            // The default record, written by the set's final save.
            EXPECT_EQ(Account().userProfile.Level(), 1) << file.name;
            EXPECT_EQ(Account().settingSaveData.Sensitivity, 0.8f) << file.name;
            // The default cars record has one entry for each of the three cars in the catalogue.
            EXPECT_EQ(Cars().List_Cars().size(), 3u) << file.name;
            EXPECT_NO_THROW(Engine::Json::parse(File(file.name))) << file.name;
        }
    }
}

TEST_F(AccountSetTest, TheNewestThreeKeptCopiesOfAFileStay) {
    Write("/saveversion.json", R"({"sv":3})");
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Each attempt happens one second after the last, which gives the kept copies an order in
        // time.
        SetClock(kNow + Engine::TimeSpan::FromSeconds(attempt), 7);
        Write("/settings.json", "broken " + std::to_string(attempt));
        // Without the reset, the next Preload would start from sets that are already loaded.
        ResetSets();
        Account().Preload();
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path / "data" / "corrupt"))
        kept.push_back(Engine::DataFiles::ReadFile(entry.path()).value());
    // A directory is listed in no fixed order. The texts end in the attempt number, so sorting
    // them restores the order of the attempts.
    std::sort(kept.begin(), kept.end());
    // Five attempts make five copies; 0 and 1, the oldest, have been deleted.
    EXPECT_EQ(kept, (std::vector<std::string>{"broken 2", "broken 3", "broken 4"}));
}

TEST_F(AccountSetTest, AfterTenClosedHoursTheOnlyBrokenUnaffordableCarRestoresToJustAboveBroken) {
    // No metal is in stock, so the 5 needed for a repair cannot be paid. Car 102 is locked and
    // does not count as another car to drive, which is what turns the automatic repair on.
    SavedAccount({Owned(101, 0.05f, 0.1f, 0.5f), CarDynamicData(102)}, 10.0);
    Account().Preload();
    EXPECT_TRUE(Cars().AutoRepair());
    EXPECT_FLOAT_EQ(Part(101, ECarRepair::Oil), 0.21f);  // 0.05 + 0.6, capped
    // 0.1 plus ten hours at 6 % would be 0.7, so the cap applies here as well.
    EXPECT_FLOAT_EQ(Part(101, ECarRepair::Engine), 0.21f);
    EXPECT_FLOAT_EQ(Part(101, ECarRepair::Chassis), 0.5f);  // above the cap: unchanged
    EXPECT_FLOAT_EQ(Part(102, ECarRepair::Oil), 1.0f);
    EXPECT_EQ(Cars().LastUpdateTime(), kNow);
    // Preload has already saved the restored value, written as 0.21 without the extra digits of a
    // float.
    EXPECT_NE(File("/carsdatas.json").find(R"({"e":0,"d":0.21})"), std::string::npos);
}

TEST_F(AccountSetTest, ARepairableBrokenCarOrAClockThatWentBackRestoresNothing) {
    struct Case {
        const char* name;
        std::int64_t metal;
        double hoursAgo;
        bool autoRepair;
    };
    // With 5 metal the repair can be paid for, so the automatic repair stays off. In the second
    // row it is on, but the last update lies ten hours ahead, so no time has passed to restore
    // for.
    for (const Case& c : {Case{"repairable", 5, 10.0, false}, Case{"clock went back", 0, -10.0, true}}) {
        ResetSets();
        CarsSaveData::Instance().Dispose();
        OtherModules::Inventory::ItemInventory::Instance().Dispose();
        // The stock is set after the inventory is emptied, so each row starts with exactly its own
        // amount.
        Metal(c.metal);
        // One worn part is enough to make a car broken: engine and chassis are full here, yet the
        // second row still turns the automatic repair on.
        SavedAccount({Owned(101, 0.05f, 1.0f, 1.0f)}, c.hoursAgo);
        Account().Preload();
        EXPECT_EQ(Cars().AutoRepair(), c.autoRepair) << c.name;
        EXPECT_FLOAT_EQ(Part(101, ECarRepair::Oil), 0.05f) << c.name;
        // The stamp moves to the present even when nothing is restored, so a stamp from the future
        // is pulled back.
        EXPECT_EQ(Cars().LastUpdateTime(), kNow) << c.name;
    }
}

TEST_F(AccountSetTest, ATickWhileRacingWearsTheSelectedCarAndRestoresTheIdleTime) {
    // Zero hours away means that Preload restores nothing, so the tick starts from exactly these
    // values.
    SavedAccount({Owned(101, 0.1f, 0.1f, 0.1f), Owned(102, 0.1f, 0.2099f, 0.5f)}, 0.0);
    Account().Preload();
    ASSERT_TRUE(Cars().AutoRepair());
    // A tick of 60 seconds with 45 of them raced: wear counts 0.75 of a minute, and restoring
    // counts the 15 idle seconds, a quarter of the minute.
    Cars().UpdateCarRepair(true, 60.0f, 45.0f);
    // 6 % an hour is 0.001 a minute, and a quarter of that is 0.00025.
    const float restore = 6.0f / 60.0f / 100.0f * 0.25f;
    // 0.1 + 0.00025 - 0.015 gives 0.08525. Only the selected car loses durability; car 102 below
    // just gains.
    EXPECT_NEAR(Part(101, ECarRepair::Oil), 0.1f + restore - 2.0f * 0.75f / 100.0f, 1e-6f);
    EXPECT_NEAR(Part(101, ECarRepair::Engine), 0.1f + restore - 1.0f * 0.75f / 100.0f, 1e-6f);
    EXPECT_NEAR(Part(101, ECarRepair::Chassis), 0.1f + restore, 1e-6f);  // racing does not wear the chassis
    EXPECT_NEAR(Part(102, ECarRepair::Oil), 0.1f + restore, 1e-6f);
    // 0.2099 + 0.00025 would be 0.21015, just over the cap.
    EXPECT_FLOAT_EQ(Part(102, ECarRepair::Engine), 0.21f);  // capped
    EXPECT_FLOAT_EQ(Part(102, ECarRepair::Chassis), 0.5f);
}

TEST_F(AccountSetTest, TheReportAtARacesEndWearsForTheTimeRacedAndRestoresNothing) {
    // Oil and engine are well above the cap, so it is the chassis at 0.1 that makes car 101 broken
    // and keeps the automatic repair on.
    SavedAccount({Owned(101, 0.5f, 0.5f, 0.1f), Owned(102, 0.1f, 0.1f, 0.1f)}, 0.0);
    Account().Preload();
    ASSERT_TRUE(Cars().AutoRepair());
    // The tick length is zero, so there is no idle time to restore for, while the 20 seconds raced
    // still wear the selected car.
    Cars().UpdateCarRepair(false, 0.0f, 20.0f);
    // 20 seconds are a third of a minute, so the oil loses 2 % / 3 and ends near 0.49333.
    EXPECT_NEAR(Part(101, ECarRepair::Oil), 0.5f - 2.0f / 100.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Part(101, ECarRepair::Engine), 0.5f - 1.0f / 100.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Part(101, ECarRepair::Chassis), 0.1f);
    EXPECT_FLOAT_EQ(Part(102, ECarRepair::Oil), 0.1f);
}

TEST_F(AccountSetTest, TwoSignInsKeepOneMinuteTick) {
    Vexor::Drivora::GameManager& race = Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
    SavedAccount({Owned(101, 0.1f, 0.1f, 0.1f)}, 0.0);
    Account().Preload();
    // Stops halfway through the first minute, so that a tick left over from the first sign-in
    // would fall at a different moment from the second one's.
    Engine::Loop::AdvanceSeconds(30.0, 0.25);
    Account().Preload();  // a second sign-in in the same process
    // 61 seconds hold one tick counted from the second sign-in. A timer still running from the
    // first would fire at 30 seconds and again at 60, restoring too much.
    Engine::Loop::AdvanceSeconds(61.0, 0.25);
    EXPECT_NEAR(Part(101, ECarRepair::Oil), 0.1f + 6.0f / 60.0f / 100.0f, 1e-6f);  // one minute restored, once
    EXPECT_TRUE(race.IsInvoking(Vexor::Drivora::GameManager::kCountdownCall));

    // The race state is set by hand, and ForceCountdown reports the 20 seconds at once instead of
    // waiting for the next minute.
    race.isRacing = true;
    race.timeRacing = 20.0f;
    race.ForceCountdown();
    // Only wear is added to the earlier minute: 0.101 - 0.00667 gives about 0.09433.
    EXPECT_NEAR(Part(101, ECarRepair::Oil), 0.1f + 6.0f / 60.0f / 100.0f - 2.0f / 100.0f / 3.0f, 1e-6f);
}

TEST_F(AccountSetTest, LookupsOfCarsTheFileLacksAppendLockedRecordsWithoutSaving) {
    SavedAccount({Owned(101, 1.0f, 1.0f, 1.0f)}, 0.0);
    Account().Preload();
    // Kept to show later that the lookups leave the file untouched.
    const std::string saved = File("/carsdatas.json");
    log.Clear();
    // Car 103 is in the catalogue but not in the file, so the lookup warns and adds a fresh locked
    // record with unbroken parts.
    CarDynamicData& known = Cars().GetCarDatabyID(103);
    EXPECT_EQ(known.carID, 103);
    EXPECT_EQ(known.OwnedStatus, EOwnedStatus::Lock);
    EXPECT_FALSE(known.DataRepair.IsBrokenCar());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can't find dynamic data with ID: 103 - so create new!!!"), 1);
    // Car 999 is not in the catalogue either. That is logged as an error, yet the caller still
    // gets a locked record rather than a failure.
    CarDynamicData& unknown = Cars().GetCarDatabyID(999);
    EXPECT_EQ(unknown.carID, 999);
    EXPECT_EQ(unknown.OwnedStatus, EOwnedStatus::Lock);
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't find dynamic data with ID: 999"), 1);
    // The file held car 101 alone; the lookups of 103 and 999 added one record each.
    EXPECT_EQ(Cars().List_Cars().size(), 3u);
    EXPECT_EQ(File("/carsdatas.json"), saved);  // written with the record's next save
    EXPECT_TRUE(Cars().CheckOwnedCar(101));
    EXPECT_FALSE(Cars().CheckOwnedCar(102));

    UserDataManager::Instance().Profile().selectCarId = 555;
    // Unlike a lookup by ID, this gives null for a selected car without a record, so callers have
    // to check the result.
    EXPECT_EQ(Cars().GetSelectedCarData(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't find dynamic data with ID: 555"));
}

TEST_F(AccountSetTest, UnlockingATierUnlocksItsLockedCarsAndSaves) {
    // Covers the three outcomes: an owned car of tier D, a locked one of the same tier, and a
    // locked one of tier C.
    SavedAccount({Owned(101, 1.0f, 1.0f, 1.0f), CarDynamicData(102), CarDynamicData(103)}, 0.0);
    Account().Preload();
    Cars().UnlockCarsByTier(ETier::D);
    // An owned car keeps its status; setting the whole tier to Unlock would take it away from the
    // player.
    EXPECT_EQ(Cars().GetCarDatabyID(101).OwnedStatus, EOwnedStatus::Owned);
    EXPECT_EQ(Cars().GetCarDatabyID(102).OwnedStatus, EOwnedStatus::Unlock);
    EXPECT_EQ(Cars().GetCarDatabyID(103).OwnedStatus, EOwnedStatus::Lock);
    // No save is asked for in this test, so finding the new status in the file shows that
    // unlocking writes the record itself.
    EXPECT_NE(File("/carsdatas.json").find(R"("id":102,"lv":0,"xp":0,"os":1)"), std::string::npos);
}

TEST_F(AccountSetTest, SelectingACarShowsTheProfilesSelectedCarAndAWreckWearsItsChassis) {
    // Stands in for the garage: it notes the ID of each car it is told to show, or -1 for none,
    // and reports success at once so that the callback can be checked without running frames.
    struct Garage : IGarageCarModel {
        void LoadCar(const SpecificCarSO* car, std::function<void()> onSuccess) override {
            shown.push_back(car ? car->CarId() : -1);
            if (onSuccess) onSuccess();
        }
        std::vector<std::int64_t> shown;
    };
    auto garage = std::make_shared<Garage>();
    IGarageCarModel::Install(garage);
    SavedAccount({Owned(101, 1.0f, 1.0f, 1.0f), Owned(102, 1.0f, 1.0f, 1.0f)}, 0.0);
    Account().Preload();
    // Replaces the 101 that SavedAccount selected, so that the profile and the argument below name
    // different cars.
    UserDataManager::Instance().Profile().selectCarId = 102;
    int done = 0;
    Cars().SetSelectCar(101, false, [&] { ++done; });  // the argument does not choose the car
    EXPECT_EQ(garage->shown, std::vector<std::int64_t>{102});
    EXPECT_EQ(done, 1);
    // Takes no car ID: the wreck is charged to the profile's selected car, 102, whose chassis
    // drops by 5 % from 1.0 to 0.95.
    Cars().MinusRepairChassis();
    EXPECT_FLOAT_EQ(Part(102, ECarRepair::Chassis), 0.95f);
    EXPECT_FLOAT_EQ(Part(101, ECarRepair::Chassis), 1.0f);
    // The wear is in the file straight after the call, without a separate save.
    EXPECT_NE(File("/carsdatas.json").find(R"({"e":2,"d":0.95})"), std::string::npos);
    // The installed garage is shared by the whole process, so it is taken out again before other
    // tests run.
    IGarageCarModel::Install({});
}
