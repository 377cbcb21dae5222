// A car's saved state: ownership, durability and what repairing it takes.
#include <gtest/gtest.h>

#include "items/CarConfigSO.h"
#include "items/CarDynamicData.h"
#include "items/CarRepairData.h"
#include "items/CarsSaveData.h"
#include "tests/items/ItemsFixture.h"

using namespace Vexor::Drivora;
using Engine::LogLevel;
using OtherModules::Inventory::ItemConfig;
using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::NotifyType;
using Vexor::Drivora2::CarRepairData;
using Vexor::Drivora2::CarRepairSO;

namespace {

// The fixture supplies the repair table, and each test starts from a fresh record whose parts
// stand at full durability, 1.0.
class CarStateTest : public ItemsTest {
protected:
    CarStateTest() {
        // The first number of a row is the percentage a part loses per unit of wear: with 2.0 for
        // Oil, three units take 6 percent. No test passes this table to the code, yet the expected
        // wear matches its rows, so changing a value here changes the numbers expected below.
        repair.Array_Config = {
            {ECarRepair::Oil, 2.0f, 6.0f, 30.0f}, {ECarRepair::Engine, 1.0f, 6.0f, 30.0f}, {ECarRepair::Chassis, 5.0f, 6.0f, 30.0f}};
    }
    // Returning a reference lets a test both set and read a part. The pointer is not checked, so
    // ask only for parts that a fresh record holds: Oil, Engine and Chassis.
    static float& Durability(CarRepairData& data, ECarRepair type) { return data.GetDataItem(type)->Durability; }
    CarRepairSO repair;
};

}  // namespace

TEST_F(CarStateTest, APartAtTwentyPercentIsBroken) {
    CarRepairData data;
    EXPECT_FALSE(data.IsBrokenCar());
    // The limit itself counts as broken: 0.2 is broken, 0.2001 is not. Only the engine changes
    // while the other parts stay at 1.0, so one broken part is enough to break the car.
    for (const auto& [durability, broken] : {std::pair{0.2f, true}, std::pair{0.2001f, false}, std::pair{0.0f, true}}) {
        Durability(data, ECarRepair::Engine) = durability;
        EXPECT_EQ(data.GetDataItem(ECarRepair::Engine)->IsBroken(), broken) << durability;
        EXPECT_EQ(data.IsBrokenCar(), broken) << durability;
    }
}

TEST_F(CarStateTest, RacingWearsEveryPartButTheChassisAndStopsAtZero) {
    CarRepairData data;
    // Wear is the row's percentage times the units: Oil loses 2 x 3 = 6 percent and Engine 1 x 3 =
    // 3 percent. The chassis has a rate of 5.0 too, but this call must leave it alone.
    data.MinusDurability(3.0f);
    EXPECT_NEAR(Durability(data, ECarRepair::Oil), 0.94f, 1e-6f);
    EXPECT_NEAR(Durability(data, ECarRepair::Engine), 0.97f, 1e-6f);
    EXPECT_EQ(Durability(data, ECarRepair::Chassis), 1.0f);
    // Another 0.06 of wear would take 0.05 down to -0.01; the result must be exactly zero, hence
    // the exact comparison.
    Durability(data, ECarRepair::Oil) = 0.05f;
    data.MinusDurability(3.0f);
    EXPECT_EQ(Durability(data, ECarRepair::Oil), 0.0f);
    // The chassis wears only through its own call, one step of 5 percent each time.
    data.MinusChassisDurability();
    EXPECT_NEAR(Durability(data, ECarRepair::Chassis), 0.95f, 1e-6f);
}

TEST_F(CarStateTest, TheRescueModeRaisesPartsUpToItsCeilingOnly) {
    CarRepairData data;
    Durability(data, ECarRepair::Engine) = 0.1f;
    Durability(data, ECarRepair::Oil) = 0.5f;
    Durability(data, ECarRepair::Chassis) = 0.15f;
    // The second argument is a ceiling, set just above the 0.2 at which a part is broken. Engine
    // and Chassis rise to it, while Oil at 0.5 is already higher and must not be pulled down to
    // 0.21.
    data.BonusDurability(120.0f, 0.21f);
    EXPECT_FLOAT_EQ(Durability(data, ECarRepair::Engine), 0.21f);
    EXPECT_FLOAT_EQ(Durability(data, ECarRepair::Oil), 0.5f);
    EXPECT_FLOAT_EQ(Durability(data, ECarRepair::Chassis), 0.21f);
    Durability(data, ECarRepair::Chassis) = 0.1f;
    // A smaller first argument gives a smaller rise: 30 adds 0.03, so the chassis stops at 0.13,
    // short of the ceiling.
    data.BonusDurability(30.0f, 0.21f);
    EXPECT_FLOAT_EQ(Durability(data, ECarRepair::Chassis), 0.13f);
}

TEST_F(CarStateTest, TheRepairNeedsOfBrokenPartsAddUpAndCheckingDoesNotChangeTheTable) {
    Item<ItemConfig>(10201);
    Item<ItemConfig>(10101);
    CarConfigSO catalogue;
    // The state below is built from the id 7 alone and finds its repair needs through this
    // catalogue, which therefore has to outlive it.
    SpecificCarSO& car = catalogue.AddCar(std::make_unique<SpecificCarSO>(7));
    // Both parts ask for the same material, so the needs must be summed to 6 before they are
    // compared with the stock. The engine's cost of 0 keeps money from deciding the result.
    car.RepairConfig.GetItem(ECarRepair::Oil)->Array_Materials = {{10201, 3}};
    car.RepairConfig.GetItem(ECarRepair::Engine)->Array_Materials = {{10201, 3}};
    car.RepairConfig.GetItem(ECarRepair::Engine)->cost = ItemData(10101, 0);
    CarDynamicData state(7);
    EXPECT_TRUE(state.EnoughRequiresRepair());  // nothing broken
    state.DataRepair.GetDataItem(ECarRepair::Oil)->Durability = 0.1f;
    state.DataRepair.GetDataItem(ECarRepair::Engine)->Durability = 0.2f;
    // Five units cover either part alone but not both, so checking part by part would wrongly
    // pass.
    Inventory().SetAmount(10201, 5, NotifyType::Nothing);
    // The second round catches a sum written back into the table, which would make each check ask
    // for more than the one before.
    for (int check = 0; check < 2; ++check) EXPECT_FALSE(state.EnoughRequiresRepair()) << check;
    Inventory().SetAmount(10201, 6, NotifyType::Nothing);
    EXPECT_TRUE(state.EnoughRequiresRepair());
    EXPECT_EQ(car.RepairConfig.GetItem(ECarRepair::Oil)->Array_Materials, (std::vector<ItemData>{{10201, 3}}));
}

TEST_F(CarStateTest, OwnershipOnlyMovesForward) {
    CarDynamicData car(7);
    EXPECT_FALSE(car.IsUnlockedCar());
    car.UnlockCar();
    EXPECT_TRUE(car.IsUnlockedCar());
    EXPECT_FALSE(car.IsOwnedCar());
    car.OwnedStatus = EOwnedStatus::Owned;
    // Unlocking an owned car must not lower its status from Owned to Unlock.
    car.UnlockCar();
    EXPECT_TRUE(car.IsOwnedCar());
}

TEST_F(CarStateTest, TheSavedRecordKeepsItsKeysAndCarriesWhatItDoesNotUse) {
    CarDynamicData car(7);
    car.Level = 3;
    car.OwnedStatus = EOwnedStatus::Unlock;
    car.iconCarData = "AAEC";
    car.DataCustomize.DataRim = Json{{"id", 30001}};
    car.DataRepair.GetDataItem(ECarRepair::Chassis)->Durability = 0.5f;
    const Json saved = car.ToJson();
    // The whole text is compared, so key names and their order are part of the format. Status and
    // parts are stored as numbers, which means renumbering either enum would change the meaning of
    // existing saves.
    EXPECT_EQ(Engine::DumpJson(saved), R"({"id":7,"lv":3,"xp":0,"os":1,"ic":"AAEC","DataCustomize":{"DataRim":{"id":30001}},)"
                                       R"("DataRepair":{"ar":[{"e":0,"d":1.0},{"e":1,"d":1.0},{"e":2,"d":0.5}]}})");
    const CarDynamicData read = CarDynamicData::FromJson(saved);
    EXPECT_EQ(read.ToJson(), saved);
    EXPECT_EQ(CarDynamicData::FromJson(Json{{"id", 9}}).DataRepair.ArrayItems().size(), 3u);  // absent keys: the defaults
    // Unlike an absent key, a key that is present with an unusable value throws, both at the top
    // level and inside the nested repair list.
    EXPECT_THROW(CarDynamicData::FromJson(Json{{"id", "nine"}}), Vexor::Drivora2::JsonFieldError);
    EXPECT_THROW(CarDynamicData::FromJson(Json{{"DataRepair", {{"ar", {{{"e", "Tyres"}, {"d", 1.0}}}}}}}), Vexor::Drivora2::JsonFieldError);
}

TEST_F(CarStateTest, AMissingCarRecordIsMadeOnceAndSaidSo) {
    CarConfigSO catalogue;
    catalogue.AddCar(std::make_unique<SpecificCarSO>(7));
    // The reference points at the stored record, not at a copy: the status written through it
    // shows up in the next lookup. That lookup finds the record, so there is one entry and one
    // warning.
    CarDynamicData& made = Vexor::Drivora2::CarsSaveData::Instance().GetCarDatabyID(7);
    made.OwnedStatus = EOwnedStatus::Unlock;
    EXPECT_EQ(Vexor::Drivora2::CarsSaveData::Instance().GetCarDatabyID(7).OwnedStatus, EOwnedStatus::Unlock);
    EXPECT_EQ(Vexor::Drivora2::CarsSaveData::Instance().List_Cars().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can't find dynamic data with ID: 7 - so create new!!!"), 1);
}
