// The item kinds: currencies, consumables, equipment, blueprints and car grants.
#include <gtest/gtest.h>

#include "items/BlueprintConfigs.h"
#include "items/CarConfig.h"
#include "items/CarConfigSO.h"
#include "items/CarTables.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/EquipmentCatalogues.h"
#include "items/EquipmentConfigs.h"
#include "tests/items/ItemsFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;
using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::NotifyType;

TEST_F(ItemsTest, ARimFitsEveryCarButItsExceptionsOrOnlyItsExclusiveCar) {
    WheelConfig& rim = Item<WheelConfig>(30001);
    struct Case {
        std::int64_t exclusive;
        std::vector<std::int64_t> exceptions;
        std::int64_t car;
        bool fits;
    };
    // An exclusive id of -1 means the rim belongs to no single car, and only then does the
    // exception list decide. The last case shows the precedence: car 12 is both exclusive and
    // excepted, and the rim fits.
    const Case cases[] = {
        {-1, {12}, 7, true}, {-1, {12}, 12, false}, {12, {}, 12, true}, {12, {}, 7, false}, {12, {12}, 12, true},
    };
    for (const Case& c : cases) {
        rim.exclusiveCarID = c.exclusive;
        rim.Array_ExceptionCar = c.exceptions;
        EXPECT_EQ(rim.CanUseCar(c.car), c.fits) << c.exclusive << " car " << c.car;
    }
}

TEST_F(ItemsTest, RimRowsSetTheBuildCostsAndKeepTheEventFieldsTheyDoNotName) {
    WheelConfig& rim = Item<WheelConfig>(30001);
    rim.eventKey = "summer";
    rim.showEventShop = true;
    rim.EventPrice = ItemData(10104, 9);
    struct Case {
        std::int64_t buildCash;
        ItemData price;
    };
    // Both rows carry a diamond cost of 40. A cash cost of 0 leaves the price in diamonds, while
    // 500 makes it cash and the diamonds are ignored.
    for (const Case& c : {Case{0, {10102, 40}}, Case{500, {10101, 500}}}) {
        rim.GetConfig({{"buildCash", c.buildCash},
                       {"buildDiamond", 40},
                       {"metalBuild", 20},
                       {"blueprint", {{"id", 31001}, {"value", 10}}},
                       {"rarity", "rare"},
                       {"tier", "b"},
                       {"buyType", 3},
                       {"defPaintId", 8},
                       {"exceptionsCars", {2, 5}},
                       {"exclusiveCarId", -1}},
                      5);
        EXPECT_EQ(rim.FactoryPrice, c.price);
    }
    EXPECT_EQ(rim.RequireMaterials, (std::vector<ItemData>{{10201, 20}}));
    EXPECT_EQ(rim.BlueprintRequire, ItemData(31001, 10));
    // Rarity and tier are written in lower case in the row but still find their enum members.
    EXPECT_EQ(rim.rarity, ERarity::Rare);
    EXPECT_EQ(rim.Tier, Vexor::Drivora::ETier::B);
    EXPECT_EQ(rim.ownedType, Vexor::Drivora::EOwnedType::GaCha);
    EXPECT_EQ(rim.defaultRimPaintID, 8);
    EXPECT_EQ(rim.Array_ExceptionCar, (std::vector<std::int64_t>{2, 5}));
    EXPECT_EQ(rim.GetItemType(), 5);
    // The row named no event fields, so the values set before loading survive; resetting absent
    // fields would wipe out an event configured elsewhere.
    EXPECT_EQ(rim.eventKey, "summer");
    EXPECT_EQ(rim.EventPrice, ItemData(10104, 9));

    // This row names the event fields, so they are replaced, and showEventShop shows that an
    // explicit false counts as a value and not as an absent field.
    rim.GetConfig({{"event", "winter"}, {"showEventShop", false}, {"eventPrice", {{"id", 10104}, {"value", 3}}}, {"rarity", "Mythic"}}, 5);
    EXPECT_EQ(rim.eventKey, "winter");
    EXPECT_FALSE(rim.showEventShop);
    EXPECT_EQ(rim.EventPrice, ItemData(10104, 3));
    EXPECT_EQ(rim.rarity, ERarity::Rare);  // a rarity that names no member keeps the old one
    EXPECT_TRUE(log.Has(LogLevel::Warning, "\"rarity\" names no member: \"Mythic\""));
}

TEST_F(ItemsTest, AMaterialSellsForCashOnlyWhenItsRowAllowsIt) {
    MaterialConfig& metal = Item<MaterialConfig>(10201);
    metal.GetConfig({{"canBuyByCash", false}, {"buyCash", 100}, {"buyDiamond", 3}}, 2);
    // The row has a cash price of 100, but with the permission off only the diamond price is
    // offered.
    EXPECT_EQ(metal.BuyPrices(), (std::vector<ItemData>{{10102, 3}}));
    metal.GetConfig({{"canBuyByCash", true}, {"buyCash", 100}, {"buyDiamond", 3}}, 2);
    // Diamonds stay first and cash is added after them, so code that reads the prices by position
    // depends on this order.
    EXPECT_EQ(metal.BuyPrices(), (std::vector<ItemData>{{10102, 3}, {10101, 100}}));
    EXPECT_TRUE(metal.CanBuyByCash());
}

TEST_F(ItemsTest, CurrencyGrantsAreReportedAndCountTheProfilesBalance) {
    Item<CurrencyConfig>(10101);
    Profile().cash = 25;
    Inventory().SetAmount(10101, 3, NotifyType::Nothing);
    // The held entry says 3 and the profile 25; for a currency the profile's balance is the one
    // that counts.
    EXPECT_EQ(ItemData(10101, 0).ItemConfig()->GetAvaliable(), 25);
    ItemData(10101, 40).Claim(false, "box");
    // The claim only waits in the server cart at this point, but tracking has already recorded it
    // as earned.
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{10101, 40}}));
    ASSERT_EQ(VexorTracking::Instance().Recorded().size(), 1u);
    EXPECT_EQ(VexorTracking::Instance().Recorded()[0].name, "earn_virtual_currency");
    EXPECT_TRUE(log.Has(LogLevel::Log, "Earn virtual currency 10101:40 position: box"));
}

TEST_F(ItemsTest, UnlockingEquipmentGrantsOneOnlyWhenNotHeld) {
    WheelConfig& rim = Item<WheelConfig>(30001);
    rim.Unlock("shop");
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{30001, 1}}));
    Inventory().SetAmount(30001, 1, NotifyType::Nothing);
    rim.Unlock("shop");
    // Now that the rim is held, a second unlock adds nothing; otherwise the entry would read 2.
    // What decides is the held amount, so it is set by hand here because no reply has delivered
    // the first grant.
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{30001, 1}}));
    EXPECT_TRUE(rim.IsUnlocked());
}

TEST_F(ItemsTest, GrantingAnOwnedCarQueuesItsValueItem) {
    CarConfig& car = Item<CarConfig>(7);
    car.value = ItemData(10101, 5000);
    Own(7);
    EXPECT_EQ(car.Claim(1, false, "box"), (std::vector<ItemData>{{10101, 1}}));
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{10101, 1}}));
    // An owned car is not granted again: the replacement item goes through the server cart and no
    // car request reaches the backend.
    EXPECT_TRUE(backend->grants.empty());
}

TEST_F(ItemsTest, ACarGrantShowsAtOnceButHoldsTheCarOnlyOnceTheBackendGrantsIt) {
    Item<CarConfig>(7);
    Item<CarConfig>(8);
    Inventory().StartUseCart();
    // Three were asked for, but a car is granted once, so the amount comes back as 1.
    EXPECT_EQ(ItemData(7, 3).Claim(false, "box"), (std::vector<ItemData>{{7, 1}}));
    EXPECT_EQ(ItemData(8, 1).Claim(false, "box"), (std::vector<ItemData>{{8, 1}}));
    EXPECT_EQ(Inventory().GetCart(false), (std::vector<ItemData>{{7, 1}, {8, 1}}));
    ASSERT_EQ(backend->grants.size(), 2u);
    EXPECT_EQ(backend->grants[0].carId, 7);
    EXPECT_FALSE(Inventory().Holds(7));
    // Cars do not travel in the server cart; each has its own grant request, answered on its own.
    EXPECT_TRUE(Inventory().WSCart().empty());

    backend->grants[0].onFail(100);
    // After the refusal the car is neither held nor owned, even though the display cart has
    // already shown it. The player gets the backend's code as a notice.
    EXPECT_FALSE(Inventory().Holds(7));
    EXPECT_EQ(backend->notices, std::vector<int>{100});
    EXPECT_EQ(CarsSaveData::Instance().GetCarDatabyID(7).OwnedStatus, Vexor::Drivora::EOwnedStatus::Lock);

    // Success is what updates the inventory and the saved record together. The review and garage
    // counts of one come from this car alone, since the refused one opens neither.
    backend->grants[1].onSuccess();
    EXPECT_EQ(Inventory().GetItem(8).a, 1);
    EXPECT_EQ(CarsSaveData::Instance().GetCarDatabyID(8).OwnedStatus, Vexor::Drivora::EOwnedStatus::Owned);
    EXPECT_EQ(screens->reviews, 1);
    EXPECT_EQ(screens->garagePanels, 1);
}

TEST_F(ItemsTest, PartBlueprintsAnswerFromTheirProductOrEmptyWithoutOne) {
    WheelConfig& rim = Item<WheelConfig>(30001);
    rim.rarity = ERarity::Epic;
    rim.FactoryPrice = ItemData(10101, 500);
    rim.RequireMaterials = {{10201, 20}};
    rim.BlueprintRequire = ItemData(31001, 10);
    WheelBlueprintConfig& blueprint = Item<WheelBlueprintConfig>(31001);
    // buildId is the link from a blueprint to its product; every answer checked below is read from
    // that rim, not stored in the blueprint.
    blueprint.GetConfig({{"buildId", 30001}}, 6);
    WingSpoilerBlueprintConfig& orphan = Item<WingSpoilerBlueprintConfig>(41001);
    // No wing 40009 is registered and the wing catalogue below is empty, so this blueprint has no
    // product to ask.
    orphan.GetConfig({{"buildId", 40009}}, 7);
    CarRimSO rims;
    rims.Array_RimConfig = {30001};
    WingSpoilerSO wings;

    EXPECT_EQ(blueprint.WheelId, 30001);
    EXPECT_EQ(blueprint.Rarity(), ERarity::Epic);
    EXPECT_EQ(blueprint.BuildPrice(), ItemData(10101, 500));
    EXPECT_EQ(blueprint.RequireMaterials(), (std::vector<ItemData>{{10201, 20}}));
    EXPECT_EQ(blueprint.RequireBlueprint(), ItemData(31001, 10));
    // A rim has no waiting time, and -1 says so.
    EXPECT_EQ(blueprint.BuildTime(), -1.0f);
    EXPECT_TRUE(blueprint.NeedCheckBuild());
    EXPECT_EQ(blueprint.GetBuildItemName(), "wheel-30001");
    blueprint.Unlock("factory");
    // Unlocking the blueprint grants the rim it builds, 30001, and not the blueprint's own id.
    EXPECT_EQ(Inventory().WSCart(), (std::vector<ItemData>{{30001, 1}}));

    // Without a product the answers fall back to empty values and errors in the log, so callers
    // get a usable result and no exception.
    EXPECT_EQ(orphan.Rarity(), ERarity::None);
    EXPECT_EQ(orphan.BuildPrice(), ItemData());
    EXPECT_TRUE(orphan.RequireMaterials().empty());
    EXPECT_FALSE(orphan.IsOwned());
    EXPECT_EQ(orphan.GetBuildItemName(), "wing-40009");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Don't exist Wing with ID: 40009"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "its wing 40009 is not in the catalogue"));
}

TEST_F(ItemsTest, CarBlueprintsAnswerFromTheCarAndGrantItWithoutPayment) {
    Vexor::Drivora::CarConfigSO catalogue;
    Vexor::Drivora::SpecificCarSO& car = catalogue.AddCar(std::make_unique<Vexor::Drivora::SpecificCarSO>(3));
    car.CarsConfig.tier = Vexor::Drivora::ETier::B;
    car.CarsConfig.FactoryPrice = ItemData(10102, 90);
    car.CarsConfig.Blueprint = ItemData(21003, 60);
    car.CarsConfig.timeWaitMins = 480;
    Vexor::Drivora::CarTierSO tiers;
    Vexor::Drivora::CarTierConfig b;
    // The car stores only its tier, and this table turns tier B into Rare. Without the row the
    // blueprint could not answer with the rarity expected below.
    b.Tier = Vexor::Drivora::ETier::B, b.Rarity = ERarity::Rare;
    tiers.Array_Tiers = {b};
    CarBlueprintConfig& blueprint = Item<CarBlueprintConfig>(21003);
    blueprint.GetConfig({{"buildId", 3}}, 1);

    EXPECT_EQ(blueprint.Rarity(), ERarity::Rare);
    EXPECT_EQ(blueprint.BuildPrice(), ItemData(10102, 90));
    EXPECT_EQ(blueprint.RequireBlueprint(), ItemData(21003, 60));
    // The car's waiting time in minutes is passed on unchanged.
    EXPECT_EQ(blueprint.BuildTime(), 480.0f);
    EXPECT_TRUE(blueprint.NeedCheckBuild());
    CarsSaveData::Instance().GetCarDatabyID(3).UnlockCar();
    // Unlocking the car is enough to end the build check, although the car is not yet owned; the
    // two questions follow different statuses.
    EXPECT_FALSE(blueprint.NeedCheckBuild());
    EXPECT_FALSE(blueprint.IsOwned());
    Own(3);
    EXPECT_TRUE(blueprint.IsOwned());
    EXPECT_EQ(blueprint.GetBuildItemName(), "car-3");

    int granted = 0;
    // Both calls send a grant request straight away. The callback runs only for the one the
    // backend accepts, so the count ends at 1 and the refused one shows its code as a notice.
    blueprint.UnlockAsync("factory", [&] { ++granted; });
    blueprint.UnlockAsync("factory", [&] { ++granted; });
    ASSERT_EQ(backend->grants.size(), 2u);
    backend->grants[0].onSuccess();
    backend->grants[1].onFail(222);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(backend->notices, std::vector<int>{222});
}
