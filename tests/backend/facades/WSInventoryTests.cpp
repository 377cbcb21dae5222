/*
 * Scripts replies for the inventory requests and checks what the façade sends, stores, logs and
 * calls back. A test sets a reply with Answer or Refuse, makes the call, then waits with Run until
 * a callback has moved a counter; where no callback may come, it waits with Settle and checks that
 * nothing moved. Results are read from state shared by the calls: the item configurations, the
 * inventory, the profile, the log and inventoryNotifications. That state carries over between the
 * steps of a test, so later checks often rest on amounts that an earlier reply left behind.
 */
#include <gtest/gtest.h>

#include "app/time/GlobalTime.h"
#include "backend/facades/WSInventory.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using namespace OtherModules::Inventory;
using Engine::LogLevel;

namespace {

// The cast gives null for an item that is not an ItemConfig, and the tests use the result without
// a check, so pass only ids that have such a configuration.
ItemConfig* Config(std::int32_t id) { return dynamic_cast<ItemConfig*>(ItemDatabase::TryGetItem(id)); }

// Build timers in the replies are placed around this clock, in whole Unix seconds. A test reads it
// once and reuses the value, so that the times sent and the times expected cannot drift apart.
std::int64_t Now() { return GlobalTime::GetTime().UnixSeconds(); }

// Only the item and its three times vary. The other fields are fixed so that each build can be
// checked against the same results: 500 cash, 20 of item 10102, 3 of item 20002 and one use of the
// reduction.
Engine::Json BuildReply(std::int32_t itemId, std::int64_t startTime, std::int64_t claimTime, std::int64_t skipTime) {
    return {{"itemId", itemId},
            {"startTime", startTime},
            {"claimTime", claimTime},
            {"skipTime", skipTime},
            {"countUseReduce", 1},
            {"cashSpent", 0},
            {"cash", 500},
            {"diamondSpent", 0},
            {"diamond", 20},
            {"costMats", Engine::Json::array({{{"id", 20002}, {"amount", 3}}})}};
}

}  // namespace

// The type stands on the category and is handed down to its items, while names and prices come
// from the items themselves. Item 555 carries nothing but an id and a name, and still neither it
// nor the empty "shop" stops "wing" from loading.
TEST_F(FacadeTest, CatalogueValuesFillTheConfigurationsOfTheCategoriesPresent) {
    Answer("getInventoryConfig",
           {{"wing",
             {{"type", 6},
              {"items", Json::array({{{"id", 40001}, {"nameDisplay", "Fin"}, {"keyLocalize", "k_fin"}, {"sellCash", 0}, {"sellDiamond", 4}},
                                     {{"id", 555}, {"nameDisplay", "?"}}})}}},
            {"shop", {{"type", 9}, {"items", Json::array()}}}});
    int done = 0;
    WSInventory::GetAllInventoryConfigs([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    // Exactly one line, although the reply names two categories: "shop" is not reported as loaded.
    EXPECT_EQ(log.Count(LogLevel::Log, "[WS-Inventory]:"), 1);
    EXPECT_TRUE(log.Has(LogLevel::Log, "[WS-Inventory]: wing loaded"));
    EXPECT_EQ(Config(40001)->GetItemType(), 6);
    EXPECT_EQ(Config(40001)->Name(), "Fin");
    // With "sellCash" 0 the price is taken from "sellDiamond": 4 of item 10102.
    EXPECT_EQ(Config(40001)->SellPrice(), ItemData(10102, 4));

    // Cleared so that the count of 0 below speaks for the empty reply alone. An empty catalogue is
    // still a success and calls back.
    log.Clear();
    Answer("getInventoryConfig", Json::object());
    WSInventory::GetAllInventoryConfigs([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_EQ(log.Count(LogLevel::Log, "[WS-Inventory]:"), 0);

    Answer("getInventoryConfig",
           {{"decal", {{"type", 3}}},
            {"pattern", nullptr},
            {"wingBlueprint",
             {{"items",
               Json::array({{{"id", 20001}, {"nameDisplay", "Plan"}, {"keyLocalize", "k"}, {"sellCash", 8}, {"sellDiamond", 1}}})}}}});
    WSInventory::GetAllInventoryConfigs([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 3; }));
    EXPECT_TRUE(log.Has(LogLevel::Log, "[WS-Inventory]: decal loaded"));  // no "items": an empty category
    // A category that is null counts as absent, unlike "decal", which is an object without items.
    EXPECT_FALSE(log.Has(LogLevel::Log, "[WS-Inventory]: pattern loaded"));
    EXPECT_EQ(Config(20001)->GetItemType(), 0);  // no "type": 0
    // Both prices are set here, 8 cash and 1 diamond, and the cash wins: 8 of item 10101.
    EXPECT_EQ(Config(20001)->SellPrice(), ItemData(10101, 8));
}

// The façade looks up the type of each item for the request and hands the reply's amounts to the
// callback. It leaves the inventory and the profile alone, so a caller that ignores the callback
// sees no change.
TEST_F(FacadeTest, AddedItemsGoOutTypedAndTheReplysTotalsComeBackUnapplied) {
    // Gives item 20001 the type 3 that the request below must carry. Item 98765 is left without a
    // configuration to reach the fallback to type 0.
    Config(20001)->GetConfig({{"id", 20001}, {"nameDisplay", "n"}, {"keyLocalize", "k"}, {"sellCash", 0}, {"sellDiamond", 0}}, 3);
    Answer("addItem", Json::array({{{"itemId", 10101}, {"type", 1}, {"amount", 700}},
                                   {{"itemId", 20001}, {"type", 3}, {"amount", 12}},
                                   {{"itemId", 10102}, {"type", 1}, {"amount", 9}}}));
    std::vector<std::vector<ItemData>> replies;
    const auto collect = [&](const std::vector<ItemData>& totals) { replies.push_back(totals); };
    WSInventory::SendItems({{20001, 2}, {98765, -1}}, collect, {});
    ASSERT_TRUE(Run([&] { return replies.size() == 1; }));
    // Compared as text, so the order of the keys counts as well as the values. The negative amount
    // goes out unchanged.
    EXPECT_EQ(Sent("addItem"),
              R"(["addItem",{"userId":"u1","items":[{"itemId":20001,"type":3,"amount":2},{"itemId":98765,"type":0,"amount":-1}]}])");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "item 98765 has no configuration; it is sent with type 0"));
    // The totals keep the order of the reply and include items that were not sent; "type" is
    // dropped.
    EXPECT_EQ(replies[0], (std::vector<ItemData>{{10101, 700}, {20001, 12}, {10102, 9}}));
    EXPECT_EQ(Profile().cash, 0);  // the inventory applies the totals, not the façade
    EXPECT_EQ(inventoryNotifications, 0);

    // The text "lots" stands where an amount belongs. No callback will come, so the wait is
    // Settle, and the list keeps the one entry of the first call.
    Answer("addItem", Json::array({{{"itemId", 10101}, {"type", 1}, {"amount", "lots"}}}));
    WSInventory::SendItems({{20001, 1}}, collect, {});
    Settle();
    EXPECT_EQ(replies.size(), 1u);  // a malformed reply reaches no callback

    Refuse("addItem", 101);
    std::vector<int> failures;
    WSInventory::SendItems({{20001, 1}}, {}, [&](int code) { failures.push_back(code); });
    ASSERT_TRUE(Run([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<int>{101});
    EXPECT_FALSE(CommonErrorPopup::IsOpen());  // the notice is the inventory's to show
}

// The "amount" in the reply is the total held after the sale, not the number sold: 2 are sold and
// 2147483647, the largest 32-bit value, is stored. The cash lands both in the profile and as item
// 10101. Three amounts change, yet there is one notification.
TEST_F(FacadeTest, SellingTakesA32BitAmountAndMirrorsTheBalances) {
    Answer("sellItem", {{"itemId", 20001}, {"amount", 2147483647}, {"cash", 8000}, {"diamond", 3}});
    int done = 0;
    WSInventory::SellItems(20001, 2, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(Sent("sellItem"), R"(["sellItem",{"userId":"u1","itemId":20001,"amount":2}])");
    EXPECT_EQ(Inventory().GetItem(20001).a, 2147483647);
    EXPECT_EQ(Profile().cash, 8000);
    EXPECT_EQ(Inventory().GetItem(10101).a, 8000);
    EXPECT_EQ(Inventory().GetItem(10102).a, 3);
    EXPECT_EQ(inventoryNotifications, 1);

    // One past the 32-bit range cannot be applied: a malformed reply, nothing changes.
    for (const std::int64_t amount : {2147483648LL, 5000000000LL, -2147483649LL}) {
        // Cash and diamond are valid here and differ from the stored 8000 and 3, so a reply
        // applied up to the bad amount would show in the checks below.
        Answer("sellItem", {{"itemId", 20001}, {"amount", amount}, {"cash", 1}, {"diamond", 1}});
        // Both callbacks raise the same counter, so done staying at 1 shows that neither ran.
        WSInventory::SellItems(
            20001, 2, [&] { ++done; }, [&](int) { ++done; });
        ASSERT_TRUE(Settle()) << amount;
        EXPECT_EQ(done, 1) << amount;
        EXPECT_EQ(Inventory().GetItem(20001).a, 2147483647) << amount;
        EXPECT_EQ(Profile().cash, 8000) << amount;
        EXPECT_EQ(inventoryNotifications, 1) << amount;
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "\"amount\" does not fit 32 bits"), 3);
}

// Checks how the start, claim and skip times of a reply turn into the two flags of the build
// record, and that costs and balances are applied whatever the state of the timer.
TEST_F(FacadeTest, BuildRepliesFollowTheBuildTimer) {
    struct Case {
        const char* name;
        std::int64_t start, claim, skip;
        bool building, completed;
    };
    const std::int64_t now = Now();
    // A start of -1 means finished and 0 means stopped; a real start time means building. A
    // running build is also completed once the claim time less the skipped time has passed: now +
    // 3600 - 3700 is now - 100, so the last case has both flags set, while the third still has
    // 3600 seconds to go.
    const Case cases[] = {
        {"finished", -1, 0, 0, false, true},
        {"stopped", 0, 0, 0, false, false},
        {"running", now - 60, now + 3600, 0, true, false},
        {"skippedToTheEnd", now - 60, now + 3600, 3700, true, true},
    };
    for (const Case& c : cases) {
        // Drops what the case before left, so that the single record and the single notification
        // belong to this reply.
        ResetRecords();
        inventoryNotifications = 0;
        Answer("buildItem", BuildReply(20001, c.start, c.claim, c.skip));
        int done = 0;
        WSInventory::BuildItem(20001, [&](const JObject&) { ++done; }, {});
        ASSERT_TRUE(Run([&] { return done == 1; })) << c.name;
        const auto& list = Inventory().BlueprintBuildData().ListBlueprintProgress;
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list[0].Id, 20001) << c.name;
        EXPECT_EQ(list[0].IsBuilding, c.building) << c.name;
        EXPECT_EQ(list[0].IsCompleted, c.completed) << c.name;
        EXPECT_EQ(Profile().cash, 500) << c.name;
        EXPECT_EQ(Inventory().GetItem(10102).a, 20) << c.name;
        EXPECT_EQ(Inventory().GetItem(20002).a, 3) << c.name;
        EXPECT_EQ(inventoryNotifications, 1) << c.name;
    }
    // The list still holds the record of the last case, "skippedToTheEnd", so the numbers expected
    // here are that row's: claim at now + 3600 and 3700 seconds skipped.
    const BlueprintProgress& last = Inventory().BlueprintBuildData().ListBlueprintProgress[0];
    EXPECT_EQ(last.ClaimTime.UnixSeconds(), now + 3600);
    EXPECT_EQ(last.SkipTime.TotalSeconds(), 3700);
    EXPECT_EQ(last.UseReduceTimes, 1);

    Answer("buildItem", BuildReply(20001, -1, 0, 0));  // a second build of the same item reuses its record
    int done = 0;
    WSInventory::BuildItem(20001, [&](const JObject&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(Inventory().BlueprintBuildData().ListBlueprintProgress.size(), 1u);
}

// Pins an order that listeners can observe: the new diamond total is announced while the build
// record still has its old flags. A listener that reads the record during the notification sees
// the state before the reply.
TEST_F(FacadeTest, FinishingABuildNotifiesThroughTheDiamondsBeforeTheRecordChanges) {
    BlueprintProgress& record = Inventory().BlueprintBuildData().ListBlueprintProgress.emplace_back();
    record.Id = 20001;
    record.IsCompleted = true;
    // Starts as true, the opposite of what is expected, so a listener that is never called fails
    // the check too.
    bool buildingWhenNotified = true;
    auto& bus = Vexor::Lib::Common::EventDispatcher::Instance();
    bus.AddListener<Vexor::Lib::Common::EventKey::OnItemInventoryChanged>(Vexor::Lib::Common::ListenerKey::Of(this, 3), [&] {
        buildingWhenNotified = Inventory().BlueprintBuildData().ListBlueprintProgress[0].IsBuilding;
    });
    Answer("reduceNow", {{"itemId", 20001}, {"diamondSpent", 5}, {"skipTime", 90}, {"diamond", 15}});
    int done = 0;
    WSInventory::ReduceNow(20001, [&](const JObject&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    // Removal needs the same key, this object with number 3, that registered the listener. The
    // listener writes to a local of this test, so it is removed before that local goes away.
    bus.RemoveListener<Vexor::Lib::Common::EventKey::OnItemInventoryChanged>(Vexor::Lib::Common::ListenerKey::Of(this, 3));
    EXPECT_FALSE(buildingWhenNotified);
    EXPECT_EQ(inventoryNotifications, 1);
    EXPECT_EQ(Profile().diamond, 15);
    const BlueprintProgress& after = Inventory().BlueprintBuildData().ListBlueprintProgress[0];
    // The record began completed and not building; the reply turns both flags round.
    EXPECT_TRUE(after.IsBuilding);
    EXPECT_FALSE(after.IsCompleted);
    EXPECT_EQ(after.SkipTime.TotalSeconds(), 90);
}

// Both replies change the build record, and the claim also changes the amount held, but neither
// raises a notification. A screen that waits for one will not refresh after these calls and has to
// use the callback.
TEST_F(FacadeTest, ClaimAndAdvertReductionChangeTheRecordQuietly) {
    BlueprintProgress& record = Inventory().BlueprintBuildData().ListBlueprintProgress.emplace_back();
    record.Id = 20001;
    record.IsBuilding = true;
    const std::int64_t now = Now();
    Answer("reduceByAds", {{"itemId", 20001}, {"startTime", now - 10}, {"claimTime", now + 100}, {"skipTime", 30}, {"countUseReduce", 2}});
    Answer("claimBuildItem", {{"itemId", 20001}, {"amountSpent", 1}, {"amount", 2}});
    int done = 0;
    WSInventory::ReduceByAds(20001, [&](const JObject&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(Inventory().BlueprintBuildData().ListBlueprintProgress[0].UseReduceTimes, 2);
    EXPECT_TRUE(log.Has(LogLevel::Log, "ReduceByAds: 30"));
    WSInventory::ClaimBuildItem(20001, true, [&](const JObject&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_EQ(Sent("claimBuildItem"), R"(["claimBuildItem",{"userId":"u1","itemId":20001,"isTutorial":true}])");
    const BlueprintProgress& after = Inventory().BlueprintBuildData().ListBlueprintProgress[0];
    EXPECT_FALSE(after.IsBuilding);
    EXPECT_TRUE(after.IsCompleted);
    // The reply's "amount" 2 is what is held afterwards; "amountSpent" 1 is not taken off it.
    EXPECT_EQ(Inventory().GetItem(20001).a, 2);
    EXPECT_EQ(inventoryNotifications, 0);
}

// Only the change to the record is skipped, with one error logged for each reply. The amounts are
// still applied, 1 of item 20002 and 15 diamonds, and the success callbacks still run.
TEST_F(FacadeTest, RepliesForAnItemWithoutABuildRecordMakeNone) {
    Answer("claimBuildItem", {{"itemId", 20002}, {"amountSpent", 1}, {"amount", 1}});
    Answer("reduceNow", {{"itemId", 20002}, {"diamondSpent", 5}, {"skipTime", 90}, {"diamond", 15}});
    int done = 0;
    WSInventory::ClaimBuildItem(20002, false, [&](const JObject&) { ++done; }, {});
    WSInventory::ReduceNow(20002, [&](const JObject&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_TRUE(Inventory().BlueprintBuildData().ListBlueprintProgress.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "has no build record; none is made"), 2);
    EXPECT_EQ(Inventory().GetItem(20002).a, 1);
    EXPECT_EQ(Profile().diamond, 15);
}

TEST_F(FacadeTest, OwnedItemsSetTheInventoryWithoutNotifying) {
    // Seeds a held amount of 1 so that setting (4) can be told from adding (5). It is seeded
    // without notifying, or the count of 0 at the end would not hold.
    Inventory().SetAmount(20001, 1, NotifyType::Nothing);
    const std::int64_t now = Now();
    Answer(
        "getAllItems",
        Json::array(
            {{{"itemId", 20001}, {"amount", 4}},
             {{"itemId", 99999}, {"amount", 5}},
             {{"itemId", 20002}, {"amount", 1}, {"startTime", now - 5}, {"claimTime", now - 1}, {"skipTime", 0}, {"countUseReduce", 0}}}));
    int done = 0;
    WSInventory::GetAllItemsData([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(Inventory().GetItem(20001).a, 4);  // the reply's amount, not added to the held 1
    // The row for 99999 is left out without spoiling the rows around it.
    EXPECT_FALSE(Inventory().Holds(99999));
    // Only the row with times makes a build record; 20001 has none and gets none. The claim time,
    // now - 1, has already passed with nothing skipped, so the build counts as completed.
    ASSERT_EQ(Inventory().BlueprintBuildData().ListBlueprintProgress.size(), 1u);
    EXPECT_TRUE(Inventory().BlueprintBuildData().ListBlueprintProgress[0].IsCompleted);
    EXPECT_EQ(inventoryNotifications, 0);

    // The first row is valid and would set 9. The second lacks its amount, and 20001 staying at 4
    // shows that the reply is checked as a whole before any row is applied.
    Answer("getAllItems", Json::array({{{"itemId", 20001}, {"amount", 9}}, {{"itemId", 20002}}}));  // malformed: nothing changes
    WSInventory::GetAllItemsData([&] { ++done; }, {});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Inventory().GetItem(20001).a, 4);
}
