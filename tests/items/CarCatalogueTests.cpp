// The car catalogue: queries, the backend's car list, tables and the race model.
#include <gtest/gtest.h>

#include "items/CarConfigContainer.h"
#include "items/CarConfigSO.h"
#include "items/CarListQueries.h"
#include "items/EquipmentConfigs.h"
#include "tests/items/ItemsFixture.h"

using namespace Vexor::Drivora;
using Engine::LogLevel;
using OtherModules::Inventory::ItemData;
using Vexor::Drivora2::CarList;

namespace {

class CatalogueTest : public ItemsTest {
protected:
    /// Adds a car of that id and tier.
    SpecificCarSO& Car(std::int64_t id, ETier tier = ETier::D) {
        // The catalogue takes ownership, and the returned reference points at the car it keeps.
        SpecificCarSO& car = catalogue.AddCar(std::make_unique<SpecificCarSO>(id));
        car.CarsConfig.tier = tier;
        // The download name and the race model share one string, such as "Car_9", so the tests can
        // compare downloads and made models with the same name.
        car.CarsConfig.AaData.AssetRef = "Car_" + std::to_string(id);
        car.CarsConfig.refCarIngame = "Car_" + std::to_string(id);
        return car;
    }
    // Keeps the order of the cars, so a comparison also checks how a query sorts.
    static std::vector<std::int64_t> Ids(const std::vector<SpecificCarSO*>& cars) {
        std::vector<std::int64_t> ids;
        for (const SpecificCarSO* car : cars) ids.push_back(car->CarId());
        return ids;
    }
    /// All cars, tier B, not owned.
    std::optional<CarList> NotOwnedB() {
        using namespace Vexor::Drivora2;
        // Read from the inside out: all cars, then only tier B, then without the owned ones. Each
        // query owns the one it wraps. The optional is empty when there was nothing to filter, and
        // holds an empty list when the filter removed everything.
        return GetListCarIgnoreOwned(
                   std::make_unique<GetListCarByTier>(std::make_unique<GetAllListCar>(catalogue), std::vector<ETier>{ETier::B}))
            .Get();
    }
    // Starts empty in each test; the cars are added through Car().
    CarConfigSO catalogue;
};

}  // namespace

TEST_F(CatalogueTest, ATiersCarsListByIdAndTheQueryChainTellsEmptyFromNone) {
    EXPECT_FALSE(NotOwnedB().has_value());  // an empty catalogue: none
    // Added out of id order, so that sorting by id and keeping the order of adding give different
    // lists.
    Car(30, ETier::B);
    Car(5, ETier::C);
    Car(12, ETier::B);
    Car(21, ETier::B);
    EXPECT_EQ(Ids(catalogue.GetListCarByTier(ETier::B)), (std::vector<std::int64_t>{12, 21, 30}));
    // The chain keeps the order of adding (30, 12, 21), while GetListCarByTier above sorts by id.
    EXPECT_EQ(Ids(*NotOwnedB()), (std::vector<std::int64_t>{30, 12, 21}));
    for (std::int64_t id : {30, 12, 21}) Own(id);
    ASSERT_TRUE(NotOwnedB().has_value());
    EXPECT_TRUE(NotOwnedB()->empty());  // every B car owned: empty, not none
    EXPECT_EQ(Ids(catalogue.GetTotalNotOwnedCar()), std::vector<std::int64_t>{5});
    // The answer follows the request: its order and the repeated 21 are kept, and the unknown 99
    // is dropped.
    EXPECT_EQ(Ids(catalogue.GetListCarByIDs({21, 99, 5, 21})), (std::vector<std::int64_t>{21, 5, 21}));
    EXPECT_EQ(catalogue.GetCarByID(99), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Don't exist car with ID: 99"));
}

TEST_F(CatalogueTest, DownloadedFlagsAreRefreshedOnceForAllAndFilterTheTier) {
    Car(1, ETier::B);
    Car(2, ETier::B);
    Car(3, ETier::C);
    // Matched against each car's AssetRef, so only car 2 counts as being on the device.
    content->downloaded = {"Car_2"};
    int done = 0;
    // No car has tier A, so the callback runs inside the call and no refresh is made.
    catalogue.CheckDownloadedCarsByTier(ETier::A, [&] { ++done; });
    EXPECT_EQ(done, 1);  // a tier without cars answers at once
    EXPECT_EQ(content->refreshes, 0);
    catalogue.CheckDownloadedCars([&] { ++done; });
    EXPECT_EQ(done, 2);
    // One refresh for each of the three cars, but a single callback for them all.
    EXPECT_EQ(content->refreshes, 3);
    EXPECT_EQ(catalogue.CountDownloadedTier(ETier::B), 1);
    EXPECT_FALSE(catalogue.WasDownloadedAllTiers(ETier::B));
    // A tier without cars counts as fully downloaded, since nothing in it is missing.
    EXPECT_TRUE(catalogue.WasDownloadedAllTiers(ETier::A));
    EXPECT_TRUE(catalogue.WasDownloadCar(2));
    // The random choice is certain here, because car 2 is the only downloaded car of tier B.
    EXPECT_EQ(catalogue.GetRandomDownloadedCarByTier(ETier::B)->CarId(), 2);
    // Car 3 is in tier C but not downloaded, so there is nothing to choose from and the result is
    // null.
    EXPECT_EQ(catalogue.GetRandomDownloadedCarByTier(ETier::C), nullptr);
}

TEST_F(CatalogueTest, TheBackendsOwnedTypeDecidesThePrices) {
    struct Case {
        int ownedType;
        EOwnedType type;
        std::vector<ItemData> prices;
    };
    // Types 0 and 1 take their prices from the backend; for 3 and 4 the car keeps the price of 7
    // it already had, although the element also carries a diamond price.
    const Case cases[] = {
        {1, EOwnedType::Shop, {{10102, 300}}},
        {0, EOwnedType::Shop, {{10101, 50}, {10102, 300}}},
        {4, EOwnedType::Default, {{10101, 7}}},
        {3, EOwnedType::Event, {{10101, 7}}},
    };
    for (const Case& c : cases) {
        // A new car for each case, so no price is left over from the one before.
        SpecificCarSO car(9);
        car.CarsConfig.BuyPrices = {{10101, 7}};
        // Only type 0 gets a cash price. For type 1 it is 0, and the expected list shows that a
        // price of zero adds no entry.
        car.InitRemoteConfig({{"carId", 9}, {"ownedType", c.ownedType}, {"priceCash", c.ownedType == 0 ? 50 : 0}, {"priceDiamond", 300}});
        EXPECT_EQ(car.CarsConfig.ownedType, c.type) << c.ownedType;
        EXPECT_EQ(car.CarsConfig.BuyPrices, c.prices) << c.ownedType;
    }
}

TEST_F(CatalogueTest, TheBackendsCarElementFillsEveryListedField) {
    SpecificCarSO& car = Car(9);
    // A price set beforehand, so the check below proves that the currency in "build" replaces it.
    car.CarsConfig.FactoryPrice = ItemData(10102, 1);
    // Three elements: a full one, one for a car the catalogue does not have, and one without an
    // id. The last two are logged and skipped, and the first is still applied.
    catalogue.InitRemoteConfig(
        Json::array({{{"carId", 9},
                      {"tier", "a"},
                      {"name", "Nine"},
                      {"stats", {{"power", 0.5}, {"acceleration", 0.25}, {"topSpeed", 1.0}, {"handling", 0.75}}},
                      {"defPaintId", 50001},
                      {"defWheelId", 30002},
                      {"bluesprint", {{"id", 21009}, {"value", 40}}},
                      {"diamondPerMin", 0.5},
                      {"timeWait", 90},
                      {"videoReduceTime", 15},
                      {"build", {{{"id", 10201}, {"value", 20}}, {{"id", 10101}, {"value", 5000}}}},
                      {"arrLevels",
                       {{{"level", 3}, {"xp", 300}, {"rewardDiamond", 30}},
                        {{"level", 1}, {"xp", 0}, {"rewardDiamond", 0}},
                        {{"level", 2}, {"xp", 100}, {"rewardDiamond", 10}}}},
                      {"xpBonus", {{"xpWatchAds", 12}, {"xpRepairChassis", 3}, {"xpRepairEngine", 2}, {"xpRepairOil", 1}}},
                      {"repairOil", {{{"id", 10101}, {"value", 100}}, {{"id", 10201}, {"value", 2}}}},
                      {"repairEngine", {{{"id", 10102}, {"value", 4}}}},
                      {"repairChassis", Json::array()}},
                     {{"carId", 77}},
                     {{"name", "no id"}}}));
    const CarStaticConfig& config = car.CarsConfig;
    // The car was made with tier D, and the lower-case "a" is accepted as tier A.
    EXPECT_EQ(config.tier, ETier::A);
    EXPECT_EQ(config.name, "Nine");
    ASSERT_EQ(config.List_StatsConfig.size(), 4u);
    // The list does not follow the order in which the stats are written above, which begins with
    // power and ends with handling. Look a stat up by its type and not by its position.
    EXPECT_EQ(config.List_StatsConfig[0].statsType, EStats::Acceleration);
    EXPECT_EQ(config.List_StatsConfig[3].statsType, EStats::TopSpeed);
    EXPECT_EQ(config.GetStatsConfig(EStats::Handling)->value, 0.75f);
    EXPECT_EQ(config.defaultCarWheelID, 30002);
    EXPECT_EQ(config.Blueprint, ItemData(21009, 40));
    EXPECT_EQ(config.timeWaitMins, 90);
    // The "build" list is split: the material goes here, and the currency becomes the factory
    // price.
    EXPECT_EQ(config.RequireMaterials, (std::vector<ItemData>{{10201, 20}}));
    EXPECT_EQ(config.FactoryPrice, ItemData(10101, 5000));
    ASSERT_EQ(car.XPConfig.Array_Levels.size(), 3u);
    // The levels arrive as 3, 1, 2, and each goes to the slot of its number less one, so the XP
    // reads 0, 100, 300.
    EXPECT_EQ(car.XPConfig.Array_Levels[0].XP, 0);
    EXPECT_EQ(car.XPConfig.Array_Levels[1].XP, 100);
    EXPECT_EQ(car.XPConfig.Array_Levels[2].XP, 300);
    // The plain number in "rewardDiamond" becomes an amount of item 10102.
    EXPECT_EQ(car.XPConfig.Array_Levels[2].UpLevelReward, ItemData(10102, 30));
    EXPECT_EQ(car.RepairConfig.XPBonusWatchAds, 12);
    // Repair lists are split like "build": the currency is the cost, the rest are materials.
    EXPECT_EQ(car.RepairConfig.GetItem(ECarRepair::Oil)->cost, ItemData(10101, 100));
    EXPECT_EQ(car.RepairConfig.GetItem(ECarRepair::Oil)->Array_Materials, (std::vector<ItemData>{{10201, 2}}));
    EXPECT_EQ(car.RepairConfig.GetItem(ECarRepair::Engine)->cost, ItemData(10102, 4));
    // The bonus comes from "xpBonus", so the chassis has one even though its repair list is empty.
    EXPECT_EQ(car.RepairConfig.GetItem(ECarRepair::Chassis)->XPBonus, 3);
    EXPECT_TRUE(log.Has(LogLevel::Log, "Can't find config of car: 77"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "has no integer \"carId\""));
    // A wrong element is only logged, but a root that is not an array throws, as there is no list
    // to go through.
    EXPECT_THROW(catalogue.InitRemoteConfig(Json::object()), Vexor::Drivora2::JsonFieldError);
}

TEST_F(CatalogueTest, AKeyOfAnotherKindKeepsItsValueWithAWarning) {
    SpecificCarSO& car = Car(9);
    // Set beforehand so that a kept value can be told from a default one.
    car.CarsConfig.name = "Nine";
    car.CarsConfig.timeWaitMins = 30;
    // Good and bad keys are mixed to show that a bad one does not stop those after it:
    // "videoReduceTime" is still read after "timeWait" has been refused.
    car.InitRemoteConfig({{"carId", 9},
                          {"name", 5},
                          {"timeWait", "90"},
                          {"videoReduceTime", 15},
                          {"stats", {{"power", "fast"}, {"handling", 0.5}}},
                          {"build", {{{"id", 10201}, {"value", 20}}, 7}}});
    EXPECT_EQ(car.CarsConfig.name, "Nine");
    EXPECT_EQ(car.CarsConfig.timeWaitMins, 30);
    EXPECT_EQ(car.CarsConfig.videoReduceMins, 15);
    EXPECT_FLOAT_EQ(car.CarsConfig.GetStatsConfig(EStats::Handling)->value, 0.5f);
    // Unlike the name and the wait, a stat of the wrong kind still gets its entry, with a value of
    // 0.
    EXPECT_FLOAT_EQ(car.CarsConfig.GetStatsConfig(EStats::Power)->value, 0.0f);
    // The bad element keeps its place in the list, so the list has two entries and not one.
    EXPECT_EQ(car.CarsConfig.RequireMaterials, (std::vector<ItemData>{ItemData(10201, 20), ItemData(0, 0)}))
        << "an element not an object reads as (0, 0)";
    for (const char* key : {"\"name\"", "\"timeWait\"", "\"power\"", "\"build\""}) EXPECT_TRUE(log.Has(LogLevel::Warning, key)) << key;
}

TEST_F(CatalogueTest, LevelsOutsideTheTableAreSkippedWithAnError) {
    SpecificCarSO& car = Car(9);
    // Level 1 fits the first slot; levels 0 and 9 lie on either side of the valid range, and each
    // logs its own error.
    car.InitRemoteConfig(
        {{"carId", 9}, {"arrLevels", {{{"level", 0}, {"xp", 5}}, {{"level", 1}, {"xp", 10}}, {{"level", 9}, {"xp", 90}}}}});
    // The table has three slots even though only one valid level arrived.
    ASSERT_EQ(car.XPConfig.Array_Levels.size(), 3u);
    EXPECT_EQ(car.XPConfig.Array_Levels[0].XP, 10);
    EXPECT_EQ(log.Count(LogLevel::Error, "is outside 1 to 3; it is skipped"), 2);

    CarXPConfig table;
    table.Array_Levels = {{0, {}}, {100, {}}, {300, {}}};
    // A threshold equal to the XP counts as reached: at 0 XP the first level is already held, so
    // the next is index 1, at 100.
    EXPECT_EQ(table.GetLevelID(table.GetNextLevel(0)), 1);
    // 150 lies past 100 and below 300, so the next level is index 2.
    EXPECT_EQ(table.GetLevelID(table.GetNextLevel(150)), 2);
    EXPECT_EQ(table.GetNextLevel(300), nullptr);  // the top level has no next one
    // A null level gives -1, so the result of GetNextLevel can be passed on without a check.
    EXPECT_EQ(table.GetLevelID(nullptr), -1);
}

TEST_F(CatalogueTest, ACarWithoutAValidRaceModelMakesCarOnesAfterItsDownload) {
    Car(1);
    // Car 1 has to be in the catalogue as well, since it is the one that takes over when another
    // car has no model.
    SpecificCarSO& broken = Car(4);
    broken.CarsConfig.refCarIngame.clear();
    std::vector<std::string> made;
    // The failure callback is left empty, which is allowed.
    broken.CarsConfig.LoadCarIngame([&](Engine::GameObject& model) { made.push_back(model.Name()); }, {});
    // What is downloaded is car 1's asset; nothing is fetched for car 4.
    EXPECT_EQ(content->downloads, std::vector<std::string>{"Car_1"});
    EXPECT_EQ(made, std::vector<std::string>{"Car_1"});

    catalogue.GetCarByID(1)->CarsConfig.refCarIngame.clear();  // car 1 broken too: a failure, no loop
    int failed = 0;
    broken.CarsConfig.LoadCarIngame({}, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "car 1 has none either"));
}

TEST_F(CatalogueTest, AFailedDownloadAsksToRetryThenCancelReachesOnFail) {
    SpecificCarSO& car = Car(1);
    // Two downloads fail and the player retries once. The first failure leads to a retry, the
    // second to a cancel: two questions, two downloads, and one call of the failure callback.
    content->downloadFailures = 2;
    screens->retries = 1;
    int failed = 0;
    std::vector<std::string> made;
    car.CarsConfig.LoadCarIngame([&](Engine::GameObject& model) { made.push_back(model.Name()); }, [&] { ++failed; });
    EXPECT_EQ(screens->retryQuestions, 2);
    EXPECT_EQ(content->downloads.size(), 2u);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(content->stops, 2);       // both answers stop the downloads
    EXPECT_EQ(content->popupHides, 1);  // the cancel hides the download popup

    car.CarsConfig.AaData._wasDownloaded = true;  // on the device: no download
    car.CarsConfig.LoadCarIngame([&](Engine::GameObject& model) { made.push_back(model.Name()); }, [&] { ++failed; });
    EXPECT_EQ(made, std::vector<std::string>{"Car_1"});
    // Still the two downloads from before, so the model was made without a third.
    EXPECT_EQ(content->downloads.size(), 2u);
}

TEST_F(CatalogueTest, ASavedLookIsAppliedStepByStep) {
    Car(5);
    // The selected id and the id of the garage record must both be 5, as the look is found through
    // the two together.
    Profile().selectCarId = 5;
    Vexor::Drivora2::UserCar record;
    record.carId = 5;
    // The pattern id of -1 stands for no pattern, and the steps expected below have none for it.
    record.customize.paintId = 1, record.customize.patternId = -1, record.customize.paintHoodId = 2, record.customize.paintRoofId = 3;
    record.customize.rimId = 30001, record.customize.rimColorId = 4, record.customize.wingId = 40001, record.customize.decal = "[]";
    // The vector stores a copy, so the record has to be complete before this line.
    Vexor::Drivora2::UserDataManager::Instance().CarGarage().cars.push_back(record);
    catalogue.GetCarByID(5)->CarsConfig.ApplySelectedCustomize();
    // The whole list is compared, so an extra, missing or reordered step fails the test.
    EXPECT_EQ(screens->steps,
              (std::vector<std::string>{"body 1", "hood 2", "roof 3", "rim 30001 4 car 5", "wing 40001 car 5", "decals []"}));
}

TEST_F(CatalogueTest, TablesFindTheirRowsAndSayWhenThereIsNone) {
    CarTierSO tiers;
    CarTierConfig d, c;
    d.Tier = ETier::D, d.chapterUnlock = 0;
    c.Tier = ETier::C, c.Rarity = ERarity::Uncommon, c.chapterUnlock = 1;
    tiers.Array_Tiers = {d, c};
    // The query looks beyond the given chapter: for 0 it gives tier C, which unlocks at 1, and not
    // D, which unlocks at 0 itself.
    EXPECT_EQ(tiers.GetTierUnlock(0)->Tier, ETier::C);
    // No tier unlocks after chapter 5, and the answer is null.
    EXPECT_EQ(tiers.GetTierUnlock(5), nullptr);
    EXPECT_EQ(tiers.GetTierConfig(ETier::C)->Rarity, ERarity::Uncommon);
    EXPECT_EQ(tiers.GetTierConfig(ETier::S), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't find config of tier: S"));
    StaticStatsSO stats;
    // The table is empty here, so any lookup takes the path for a missing row.
    EXPECT_EQ(stats.GetStatsDefine(EStats::Power), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Don't exist static stats Power"));
    // A car made by Car() has no stats until a configuration fills them, so the lookup logs an
    // error and returns null.
    EXPECT_EQ(Car(1).CarsConfig.GetStatsConfig(EStats::TopSpeed), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Don't exist Stats with type: TopSpeed"));
}

// Uses no fixture, because it checks the configuration built into the game and not test data; a
// change to that content can fail it.
TEST(CarCatalogueContent, TheBuiltInGarageConfigurationHoldsAValidCarOneAndItsTables) {
    // Kept alive to the end of the test, because the static TryGetItem below has no other database
    // to look in.
    const std::unique_ptr<OtherModules::Inventory::ItemDatabase> items = OtherModules::Inventory::ItemDatabase::LoadBuiltIn();
    const std::unique_ptr<Vexor::Drivora2::CarConfigContainer> garage = Vexor::Drivora2::CarConfigContainer::LoadBuiltIn();
    ASSERT_TRUE(items && garage);
    // Loading the container also makes its catalogue the shared instance, which the container
    // still owns.
    EXPECT_EQ(CarConfigSO::Instance(), &garage->CarConfig);
    const SpecificCarSO* one = garage->CarConfig.GetCarByID(1);
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->CarsConfig.HasValidModel());
    EXPECT_EQ(one->CarsConfig.GetStatsConfig(EStats::Handling)->value, 0.45f);
    // Each car in the content needs a row for its tier and an item under its own id, since car ids
    // double as item ids. The id is printed on a failure to name the car at fault.
    for (const auto& car : garage->CarConfig.List_CarsConfig) {
        EXPECT_TRUE(garage->CarTierConfig.GetTierConfig(car->CarsConfig.tier)) << car->CarId();
        EXPECT_TRUE(OtherModules::Inventory::ItemDatabase::TryGetItem(static_cast<std::int32_t>(car->CarId()))) << car->CarId();
    }
    // This rim is reserved for car 3.
    EXPECT_EQ(garage->ConfigCarRim.GetCarRimConfig(30002)->exclusiveCarID, 3);
    EXPECT_EQ(garage->ConfigCarWing.GetWingConfig(40001)->RequireMaterials, (std::vector<ItemData>{{10201, 15}}));
    EXPECT_EQ(garage->RepairConfig.GetConfig(ECarRepair::Oil)->percentFailure, 2.0f);
    EXPECT_EQ(garage->StaticStatsConfig.GetStatsDefine(EStats::Power)->keyName, "key_stat_power");
}
