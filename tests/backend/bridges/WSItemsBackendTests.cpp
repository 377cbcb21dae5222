// The item code through the backend it reaches by its interface, against the fake backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "app/account/SignOutWipe.h"
#include "app/account/ports/ItemInventory.h"
#include "backend/bridges/WSItemsBackend.h"
#include "backend/connection/CommonErrorPopup.h"
#include "backend/facades/WSInventory.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "items/CarConfig.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "tests/backend/FacadeFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace Vexor::Drivora2;
using namespace OtherModules::Inventory;
using Engine::LogLevel;

namespace {

/// The façade bench with the backend installed for the item code, and real kinds for cash,
/// metal and a car.
class ItemsBackendTest : public FacadeTest {
protected:
    // The backend is installed before the kinds are filled in, and the second argument of
    // GetConfig is the type number that later travels in every addItem body: 10101 goes out with
    // type 1 and 10201 with type 3, which the expected packets below spell out.
    ItemsBackendTest() {
        ports.Use<IItemsBackend>(std::make_shared<WSItemsBackend>());
        items.Add(std::make_unique<MaterialConfig>(10201));
        items.Add(std::make_unique<CarConfig>(21));
        // Cash is a currency of the backend's category 1, metal a material of category 3.
        ItemDatabase::TryGetItem(10101)->GetConfig({{"id", 10101}}, 1);
        ItemDatabase::TryGetItem(10201)->GetConfig({{"id", 10201}}, 3);
    }
};

}  // namespace

TEST_F(ItemsBackendTest, ClaimsTravelAsOneTypedAddItemAndTheTotalsComeBackWithOneNotice) {
    // The starting stock is set without a notice, so the single notice counted at the end can come
    // only from the backend's answer.
    Inventory().SetAmount(10201, 4, NotifyType::Nothing);
    // The answer holds new totals, not changes: cash becomes 1250 although 250 is claimed below,
    // and metal becomes 6, which is the 4 held plus the net 2.
    Answer("addItem", Json::array({{{"itemId", 10101}, {"type", 1}, {"amount", 1250}}, {{"itemId", 10201}, {"type", 3}, {"amount", 6}}}));
    // Changes to one item merge in the cart before anything is sent: 200 + 50 gives 250 of 10101,
    // and 5 - 3 gives 2 of 10201. A removal is simply a negative change, so it needs no request of
    // its own.
    ItemData(10101, 200).Claim(false, "test");
    ItemData(10201, 5).Claim(false, "test");
    ItemData(10101, 50).Claim(false, "test");
    ItemData(10201, 3).Remove(false);
    // Claims and removals wait in the cart; the held amount stays at 4 until the backend has
    // answered.
    EXPECT_EQ(Inventory().GetItem(10201).a, 4);
    int done = 0;
    Inventory().SendWSCart([&] { ++done; }, {}, true, true);
    ASSERT_TRUE(Run([&] { return done == 1; }));
    ASSERT_EQ(server.EventsNamed("addItem").size(), 1u);
    EXPECT_EQ(Sent("addItem"),
              R"(["addItem",{"userId":"u1","items":[{"itemId":10101,"type":1,"amount":250},{"itemId":10201,"type":3,"amount":2}]}])");
    EXPECT_EQ(Inventory().GetItem(10101).a, 1250);
    // Cash is held in two places, the inventory and the profile, and one answer must bring both to
    // 1250.
    EXPECT_EQ(Profile().cash, 1250);
    EXPECT_EQ(Inventory().GetItem(10201).a, 6);
    EXPECT_EQ(inventoryNotifications, 1);
    EXPECT_FALSE(Inventory().IsSendingCart());
}

namespace {

/// The account hooks the game installs for the sign-out wipe: it ends the inventory.
class WipingAccountHooks : public IAccountInventory {
public:
    void LoadInventory() override { ItemInventory::Load(); }
    void EndInventory() override {
        // Asking Initialized first keeps the wipe from reaching for an instance when no inventory
        // has been set up.
        if (ItemInventory::Initialized()) ItemInventory::Instance().Dispose();
    }
};

/// Cart runs over a data folder of their own, each ending as the next start does: the inventory
/// read back from its file and the login's send.
class CartRunTest : public ItemsBackendTest {
protected:
    // The data path is set before any test body runs, so the inventory file that the cases write
    // and delete lies inside this test's own folder.
    CartRunTest() {
        Engine::Application::SetPersistentDataPath(folder.path / "data");
        ports.Use<IAccountInventory>(std::make_shared<WipingAccountHooks>());
    }
    // A destructor's body runs before the members go, so the data path is reset while the folder
    // still exists and no later test inherits a path to a deleted one.
    ~CartRunTest() override { Engine::Application::SetPersistentDataPath({}); }
    /// Sends the cart as reward flows do: failures kept, with or without the notice.
    void Send(bool showErrorPopup = false) {
        // Both callbacks only record, so a case can tell how often and with which code a send
        // ended. The third argument is the one that keeps a failed send for later.
        Inventory().SendWSCart([this] { ++successes; }, [this](int code) { failures.push_back(code); }, true, showErrorPopup);
    }
    /// Restarts: the inventory read back from its file, then the login's send; what that send
    /// carried (nothing when it sent nothing).
    std::vector<ItemData> RestartAndLogIn() {
        // An empty list acknowledges the send without carrying totals, so the login's send
        // succeeds and changes no amounts.
        Answer("addItem", Json::array());
        // The server keeps the events of earlier sends too, so the login's send is recognised by
        // the count growing, not by the list being non-empty.
        const std::size_t before = server.EventsNamed("addItem").size();
        ItemInventory::Load();
        Inventory().SendWSCart({}, {}, true, false);
        // The wait ends at once when the login had nothing to send, since no cart is then under
        // way.
        Run([this] { return !Inventory().IsSendingCart(); });
        Frames(1);
        const std::vector<Json> sent = server.EventsNamed("addItem");
        if (sent.size() == before) return {};
        std::vector<ItemData> carried;
        // The last recorded event is the login's. Its items are turned back into id and amount,
        // leaving the type out, so they compare directly with a case's expected list.
        for (const Json& item : sent.back()["body"]["items"])
            carried.emplace_back(item["itemId"].get<std::int32_t>(), item["amount"].get<std::int64_t>());
        return carried;
    }
    // A request answered this way can end only on the client's side, by its time-out or by the
    // cart's guard.
    static Json Never() { return {{"mode", "never"}}; }

    Engine::Testing::TempFolder folder;
    int successes = 0;
    std::vector<int> failures;
};

}  // namespace

TEST_F(CartRunTest, EachRunLeavesTheNextStartExactlyWhatTheBackendHasNotTaken) {
    // Each case runs a cart into some end, then names what the first login after a restart must
    // send. An empty list means that nothing is left over, either because it was delivered or
    // because it was given up.
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<ItemData> loginCarries;
    };
    const Case cases[] = {
        {"two failed sends, then a delivered resend",
         [this] {
             // Answers are used up in order: the first send and the first resend get silence, and
             // the third attempt is delivered with a total of 500.
             server.Reply(
                 "addItem",
                 {{"answers",
                   Json::array({Never(), Never(), {{"mode", "binary"}, {"text", R"([{"itemId":10101,"type":1,"amount":500}])"}}})}});
             ItemData(10101, 500).Claim(false, "test");
             Send();
             // Game time is moved just past the ten-second time-out, which ends the send with code
             // 4.
             Engine::Loop::AdvanceSeconds(10.5);
             // This resend has no failure callback, so its own time-out leaves the recorded
             // failures at the single 4 of the first send.
             Inventory().ReconnectWSCart({}, {});
             Engine::Loop::AdvanceSeconds(10.5);
             EXPECT_EQ(failures, (std::vector<int>{4}));
             // The kept change is still 500 after two failures. A resend that added its failed
             // cart to the kept one, instead of putting it back, would show 1000 here.
             EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10101, 500}}));
             Inventory().ReconnectWSCart([this] { ++successes; }, {});
             ASSERT_TRUE(Run([this] { return successes == 1; }));
             EXPECT_EQ(Inventory().GetItem(10101).a, 500);
             EXPECT_EQ(server.EventsNamed("addItem").size(), 3u);
         },
         {}},
        {"a send failing after the sign-out wipe",
         [this] {
             server.Reply("addItem", Never());
             ItemData(10101, 500).Claim(false, "test");
             Send();
             // The wipe runs while the send is still unanswered, so the old inventory's callbacks
             // are due after that inventory has ended.
             SignOutWipe::Run();
             Engine::Loop::AdvanceSeconds(12.5);  // the old send times out, then its guard ends
             EXPECT_TRUE(failures.empty());
             // If the old send stored its failure, the wiped file would come back and the next
             // account would log in with 500 cash that it never claimed.
             EXPECT_FALSE(Engine::DataFiles::Exists(ItemInventory::ITEM_INVENTORY_FILE));
             EXPECT_FALSE(Inventory().HaveMissCart());
         },
         {}},
        {"a send delivered after the sign-out wipe",
         [this] {
             // The total of 90000 is far from the 500 claimed, so a leak into the new inventory
             // could not pass for the claim itself. The delay of 300 ms lets the wipe run before
             // the answer arrives.
             server.Reply("addItem", {{"mode", "binary"}, {"text", R"([{"itemId":10101,"type":1,"amount":90000}])"}, {"delayMs", 300}});
             ItemData(10101, 500).Claim(false, "test");
             Send();
             SignOutWipe::Run();
             Settle();
             EXPECT_EQ(successes, 0);
             EXPECT_EQ(Inventory().GetItem(10101).a, 0);  // the old account's totals are not the new one's
             EXPECT_EQ(Profile().cash, 0);
             EXPECT_TRUE(log.Has(LogLevel::Warning, "a send of a replaced inventory was delivered"));
         },
         {}},
        {"a malformed reply",
         [this] {
             // An object where a list is expected makes the parse throw, so the request ends with
             // neither callback called and the cart still marked as sending.
             Answer("addItem", Json::object({{"not", "a list"}}));
             ItemData(10201, 2).Claim(false, "test");
             Send();
             ASSERT_TRUE(Run([this] { return log.Has(LogLevel::Error, "WS exception: the data is not a JSON array"); }));
             EXPECT_TRUE(Inventory().IsSendingCart());  // the reply reached no callback
             // The connection gives no time-out after a malformed reply, so the code 4 here comes
             // from the cart's own guard. Without that guard the cart would stay marked as sending
             // and hold back later sends.
             Engine::Loop::AdvanceSeconds(12.5);
             EXPECT_FALSE(Inventory().IsSendingCart());
             EXPECT_EQ(failures, (std::vector<int>{4}));
             EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10201, 2}}));
             Answer("addItem", Json::array({{{"itemId", 10101}, {"type", 1}, {"amount", 0}}}));
             ItemData(10101, 5).Remove(false);  // a purchase goes out again
             // With the third argument false this send stands apart from the kept cart: it
             // succeeds, yet the 2 of 10201 stay kept and are what the next login carries.
             Inventory().SendWSCart([this] { ++successes; }, {}, false, true);
             ASSERT_TRUE(Run([this] { return successes == 1; }));
         },
         {{10201, 2}}},
        {"refusals",
         [this] {
             Refuse("addItem", 101);
             ItemData(10201, 2).Claim(false, "test");
             Send();
             ASSERT_TRUE(Run([this] { return failures.size() == 1; }));
             EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10201, 2}}));
             // The failed cart is already in the file, with nothing but the id as i and the amount
             // as a, so it would survive the game ending right after the failure.
             EXPECT_EQ(Engine::DataFiles::ReadText(ItemInventory::ITEM_INVENTORY_FILE), R"({"wsMissCart":[{"i":10201,"a":2}]})");
             // The first refusal came from the send above; two resends bring the count to three,
             // at which the change is dropped rather than sent at every login for good.
             for (std::size_t refusal = 2; refusal <= 3; ++refusal) {
                 Inventory().ReconnectWSCart({}, [this](int code) { failures.push_back(code); });
                 ASSERT_TRUE(Run([&] { return failures.size() == refusal; }));
             }
             EXPECT_FALSE(Inventory().HaveMissCart());
             EXPECT_TRUE(log.Has(LogLevel::Error, "itemID: 10201 - amount: 2 was refused 3 times; the change is dropped"));
         },
         {}},
        {"two requests failing together with the notice on",
         [this] {
             server.Reply("addItem", Never());
             server.Reply("sellItem", Never());
             ItemData(10101, 5).Claim(false, "test");
             Send(true);
             // Adding 100 marks this request's failures, so a time-out of the sale is recorded as
             // 104 and one of the cart as 4.
             WSInventory::SellItems(20001, 1, {}, [this](int code) { failures.push_back(100 + code); });
             Engine::Loop::AdvanceSeconds(10.5);
             EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10101, 5}}));  // kept before any confirm
             // Each failure opens a notice of its own, and the failure callbacks wait for the
             // player's confirm. They are handed on one by one in the order of the requests: first
             // 4, then 104.
             EXPECT_EQ(CommonErrorPopup::OpenCount(), 2u);
             EXPECT_TRUE(failures.empty());
             CommonErrorPopup::Confirm();
             EXPECT_EQ(failures, (std::vector<int>{4}));
             CommonErrorPopup::Confirm();
             EXPECT_EQ(failures, (std::vector<int>{4, 104}));
             EXPECT_FALSE(CommonErrorPopup::IsOpen());
         },
         {{10101, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inventory in memory goes before the folder on disk, so a case starts with neither
        // amounts nor a kept cart from the case before it.
        ItemInventory::Instance().Dispose();
        Engine::Testing::RemoveDataFolder(folder.path / "data");
        failures.clear();
        successes = 0;
        // An ASSERT that fails inside a case returns from its lambda alone, so the restart checks
        // below and the remaining cases still run.
        c.run();
        // The first restart delivers what was kept, and the second must find nothing: a delivered
        // cart has to leave the file as well as the memory, or it would be granted at each login.
        EXPECT_EQ(RestartAndLogIn(), c.loginCarries);
        EXPECT_EQ(RestartAndLogIn(), std::vector<ItemData>{});  // delivered once, never again
    }
}

TEST_F(ItemsBackendTest, TheInventoryLoadsTheCatalogueValuesThenTheItems) {
    Answer("getInventoryConfig",
           {{"material",
             {{"type", 3}, {"items", Json::array({{{"id", 10201}, {"canBuyByCash", true}, {"buyCash", 40}, {"buyDiamond", 2}}})}}}});
    Answer("getAllItems", Json::array({{{"itemId", 10201}, {"amount", 12}}}));
    int done = 0;
    // The callback must come once, after both the catalogue and the items have been answered.
    Inventory().LoadData([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    // The diamond price comes first and the cash price second, so buyDiamond 2 and buyCash 40 read
    // as {10102, 2} and {10101, 40}. The comparison depends on that order.
    EXPECT_EQ(dynamic_cast<MaterialConfig*>(ItemDatabase::TryGetItem(10201))->BuyPrices(),
              (std::vector<ItemData>{{10102, 2}, {10101, 40}}));
    EXPECT_EQ(Inventory().GetItem(10201).a, 12);
}

TEST_F(ItemsBackendTest, ACarGrantAsksForBuyType3AndHoldsTheCarOnceGranted) {
    // The grant is answered with the whole car, its level, xp and customisation, from which the
    // garage entry is filled.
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
    // Claim reports the car as given straight away, but the inventory holds it only after the
    // backend has answered, so calling code must not take the returned list as ownership.
    EXPECT_EQ(ItemData(21, 1).Claim(false, "box"), (std::vector<ItemData>{{21, 1}}));
    EXPECT_FALSE(Inventory().Holds(21));
    ASSERT_TRUE(Run([&] { return Inventory().Holds(21); }));
    EXPECT_EQ(Sent("buyCar"), R"(["buyCar",{"userId":"u1","carId":21,"buyType":3}])");
    // One answer has to reach the inventory, the garage and the saved car data alike; a car known
    // to just one of them would count as owned on some screens and not on others.
    EXPECT_TRUE(UserDataManager::Instance().CarGarage().IsOwnedCar(21));
    EXPECT_EQ(CarsSaveData::Instance().GetCarDatabyID(21).OwnedStatus, Vexor::Drivora::EOwnedStatus::Owned);

    // Car 22 is a second kind, so the grant above cannot satisfy the last check. Its refusal opens
    // the common notice, and confirming that notice must not grant the car.
    Refuse("buyCar", 100);
    items.Add(std::make_unique<CarConfig>(22));
    ItemData(22, 1).Claim(false, "box");
    ASSERT_TRUE(Run([&] { return CommonErrorPopup::IsOpen(); }));
    CommonErrorPopup::Confirm();
    EXPECT_FALSE(Inventory().Holds(22));
}
