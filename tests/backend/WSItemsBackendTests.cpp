// The item code through the backend it reaches by its interface, against the fake backend.
#include <gtest/gtest.h>

#include "backend/WSItemsBackend.h"
#include "items/CarConfig.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using namespace OtherModules::Inventory;

namespace {

/// The façade bench with the backend installed for the item code, and real kinds for cash,
/// metal and a car.
class ItemsBackendTest : public FacadeTest {
protected:
    ItemsBackendTest() {
        IItemsBackend::Install(std::make_shared<WSItemsBackend>());
        items.Add(std::make_unique<MaterialConfig>(10201));
        items.Add(std::make_unique<CarConfig>(21));
        // Cash is a currency of the backend's category 1, metal a material of category 3.
        ItemDatabase::TryGetItem(10101)->GetConfig({{"id", 10101}}, 1);
        // The second argument is the category that later travels as `type`: the cart below sends
        // cash with 1 and metal with 3.
        ItemDatabase::TryGetItem(10201)->GetConfig({{"id", 10201}}, 3);
    }
    // A derived destructor runs before the base's, so the item code has lost this backend by the
    // time the fixture resets the records and the connection goes.
    ~ItemsBackendTest() override { IItemsBackend::Install({}); }
};

}  // namespace

TEST_F(ItemsBackendTest, ClaimsTravelAsOneTypedAddItemAndTheTotalsComeBackWithOneNotice) {
    Inventory().SetAmount(10201, 4, NotifyType::Nothing);
    Answer("addItem", Json::array({{{"itemId", 10101}, {"type", 1}, {"amount", 1250}}, {{"itemId", 10201}, {"type", 3}, {"amount", 6}}}));
    // Changes to one item add up in the cart: cash 200 + 50 = 250, metal 5 - 3 = 2. The held metal
    // stays at 4 until the backend has answered.
    ItemData(10101, 200).Claim(false, "test");
    ItemData(10201, 5).Claim(false, "test");
    ItemData(10101, 50).Claim(false, "test");
    ItemData(10201, 3).Remove(false);
    EXPECT_EQ(Inventory().GetItem(10201).a, 4);
    int done = 0;
    Inventory().SendWSCart([&] { ++done; }, {}, true, true);
    ASSERT_TRUE(Run([&] { return done == 1; }));
    ASSERT_EQ(server.EventsNamed("addItem").size(), 1u);
    EXPECT_EQ(Sent("addItem"),
              R"(["addItem",{"userId":"u1","items":[{"itemId":10101,"type":1,"amount":250},{"itemId":10201,"type":3,"amount":2}]}])");
    // The answer carries totals, not differences: cash becomes 1250 although 250 was sent, and
    // metal becomes 6 rather than 4 + 6.
    EXPECT_EQ(Inventory().GetItem(10101).a, 1250);
    EXPECT_EQ(Profile().cash, 1250);
    EXPECT_EQ(Inventory().GetItem(10201).a, 6);
    EXPECT_EQ(inventoryNotifications, 1);
    EXPECT_FALSE(Inventory().IsSendingCart());
}

TEST_F(ItemsBackendTest, ARefusalDropsTheChangesAndATimeOutKeepsThem) {
    Refuse("addItem", 101);
    std::vector<int> failures;
    ItemData(10201, -9).Claim(false, "test");
    Inventory().SendWSCart(
        {}, [&](int code) { failures.push_back(code); }, true, false);
    ASSERT_TRUE(Run([&] { return failures.size() == 1; }));
    // A refusal settles the cart: the -9 is gone, and it does not turn up beside the 30 in the
    // missed cart below.
    EXPECT_FALSE(Inventory().HaveMissCart());

    server.Reply("addItem", {{"mode", "never"}});
    ItemData(10101, 30).Claim(false, "test");
    Inventory().SendWSCart(
        {}, [&](int code) { failures.push_back(code); }, true, false);
    // The backend stays silent, so game time alone has to end the wait. 10.5 s is enough, and the
    // failure arrives as code 4, after the 101 of the refusal.
    Engine::Loop::AdvanceSeconds(10.5);
    EXPECT_EQ(failures, (std::vector<int>{101, 4}));
    EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10101, 30}}));
    EXPECT_EQ(inventoryNotifications, 0);
}

TEST_F(ItemsBackendTest, TheInventoryLoadsTheCatalogueValuesThenTheItems) {
    Answer("getInventoryConfig",
           {{"material",
             {{"type", 3}, {"items", Json::array({{{"id", 10201}, {"canBuyByCash", true}, {"buyCash", 40}, {"buyDiamond", 2}}})}}}});
    Answer("getAllItems", Json::array({{{"itemId", 10201}, {"amount", 12}}}));
    int done = 0;
    Inventory().LoadData([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    // Both prices come from the loaded catalogue, with diamonds (10102) ahead of cash (10101)
    // although the answer names `buyCash` first.
    EXPECT_EQ(dynamic_cast<MaterialConfig*>(ItemDatabase::TryGetItem(10201))->BuyPrices(),
              (std::vector<ItemData>{{10102, 2}, {10101, 40}}));
    EXPECT_EQ(Inventory().GetItem(10201).a, 12);
}

TEST_F(ItemsBackendTest, ACarGrantAsksForBuyType3AndHoldsTheCarOnceGranted) {
    Answer("buyCar", {{"carId", 21},
                      {"level", 1},
                      {"xp", 0},
                      {"customize",
                       {{"paintId", 1},
                        {"paintHoodId", -1},
                        {"paintRoofId", -1},
                        {"patternId", 0},
                        {"rimId", 30001},
                        {"rimColorId", 2},
                        {"wingId", -1},
                        {"decal", nullptr}}}});
    // The returned list tells what was claimed, not what is owned: the car is held only after the
    // backend's answer has come in during later frames.
    EXPECT_EQ(ItemData(21, 1).Claim(false, "box"), (std::vector<ItemData>{{21, 1}}));
    EXPECT_FALSE(Inventory().Holds(21));
    ASSERT_TRUE(Run([&] { return Inventory().Holds(21); }));
    EXPECT_EQ(Sent("buyCar"), R"(["buyCar",{"userId":"u1","carId":21,"buyType":3}])");
    // One grant has to reach three records: the inventory, the profile's garage and the car save
    // data.
    EXPECT_TRUE(UserDataManager::Instance().CarGarage().IsOwnedCar(21));
    EXPECT_EQ(CarsSaveData::Instance().GetCarDatabyID(21).OwnedStatus, Vexor::Drivora::EOwnedStatus::Owned);

    Refuse("buyCar", 100);
    items.Add(std::make_unique<CarConfig>(22));
    ItemData(22, 1).Claim(false, "box");
    // The popup is the sign that the refusal has arrived; checking `Holds` any earlier would pass
    // without proving anything.
    ASSERT_TRUE(Run([&] { return CommonErrorPopup::IsOpen(); }));
    CommonErrorPopup::Confirm();
    EXPECT_FALSE(Inventory().Holds(22));
}
