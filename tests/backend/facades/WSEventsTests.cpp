/*
 * Checks the event shop and the daily quests: how replies fill the stored event and quest set,
 * which purchases and claims change the inventory, and when the quest set is fetched again. Quest
 * calls work on the set stored in SaveDataManager, so a test fetches or stores one before it
 * reports progress or claims. A malformed reply is dropped whole, without a success callback. The
 * refetch countdown starts when a fetch is answered and runs in game time, so the tests move or
 * freeze the clock to separate it from the socket's traffic.
 */
#include <gtest/gtest.h>

#include <limits>

#include "backend/bridges/WSDailyQuests.h"
#include "backend/facades/WSDailyQuest.h"
#include "backend/facades/WSEvents.h"
#include "engine/time/Time.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::Json;
using Engine::LogLevel;
using OtherModules::Inventory::NotifyType;

namespace {

/// The catalogue also knows the box keys and the event currency.
class WSLiveTest : public FacadeTest {
protected:
    WSLiveTest() {
        for (std::int32_t id : {10103, 10104}) items.Add(std::make_unique<OtherModules::Inventory::ItemConfig>(id));
    }
    // The time scale is global, and a failed ASSERT leaves a test while it is still 0; without
    // this the next test would start with game time frozen.
    ~WSLiveTest() override { Engine::Time::SetTimeScale(1.0f); }

    SaveDataManager& Saves() { return SaveDataManager::Instance(); }
    /// Runs until `event` has been sent `count` times and its replies handled.
    bool SentTimes(const std::string& event, std::size_t count) {
        // Counting the sent events is not enough: a countdown starts only when the answer is
        // handled, so a test that moved the clock too early would miss it.
        return Run([&] { return server.EventsNamed(event).size() >= count; }) && Settle();
    }
};

// The type is Json so that a case can give it by name, by number or as an unknown word.
Json Event(Json type) {
    return {{"db_id", 7},
            {"name", "ev_title"},
            {"description", "ev_desc"},
            {"enable", true},
            {"itemId", 10104},
            {"infoURL", "https://x"},
            {"start", {{"_seconds", 100}, {"_nanoseconds", 0}}},
            {"end", {{"_seconds", 200}, {"_nanoseconds", 5}}},
            {"type", type}};
}

// Works on its own copy, so the event passed in keeps its "end".
Json WithoutEnd(Json event) {
    event.erase("end");
    return event;
}

Json Quest(const char* name, std::int32_t item = 10103, std::int32_t amount = 5) {
    return {{"id", 1},         {"id_name", name},  {"type", "Gameplay"}, {"count", 3},
            {"id_item", item}, {"amount", amount}, {"doneCount", 0},     {"claimed", false}};
}

// The quests keep fixed places, gameplay_nitro at 0 and shop_openbox at 1, which the tests use as
// indexes. The expiry is in milliseconds: 60000 is one minute.
Json QuestSet(const char* date, bool haveSeen = false, std::int64_t timeExpired = 60000) {
    return {{"quest", Json::array({Quest("gameplay_nitro"), Quest("shop_openbox")})},
            {"Date", date},
            {"timeExpired", timeExpired},
            {"haveSeen", haveSeen},
            {"claimedBox", false}};
}

}  // namespace

// All cases write to the same record and run in order, so what a row expects depends on the rows
// before it.
TEST_F(WSLiveTest, TheUpcomingEventFillsTheRecordOfTheCall) {
    struct Case {
        const char* name;
        Json reply;
        bool succeeds;
        bool hasEvent;
        std::optional<EEventType> type;  // of the record's event afterwards; nullopt: none
    };
    // Without an event only hasEvent is cleared and the Shopping event stays. The last three rows
    // are malformed and must change nothing: two of them carry type 2, which would replace
    // ClaimIngame if a reply were applied in part.
    const Case cases[] = {
        {"typeByName", {{"hasEvent", true}, {"event", Event("Shopping")}}, true, true, EEventType::Shopping},
        {"noEventKeepsTheLast", {{"hasEvent", false}}, true, false, EEventType::Shopping},
        {"typeByNumber", {{"hasEvent", true}, {"event", Event(1)}}, true, true, EEventType::ClaimIngame},
        {"noHasEvent", {{"event", Event(2)}}, false, true, EEventType::ClaimIngame},
        {"unknownType", {{"hasEvent", true}, {"event", Event("Raffle")}}, false, true, EEventType::ClaimIngame},
        {"eventWithoutEnd", {{"hasEvent", true}, {"event", WithoutEnd(Event(2))}}, false, true, EEventType::ClaimIngame},
    };
    for (const Case& c : cases) {
        Answer("getUpcomingEvent", c.reply);
        int done = 0;
        // True even in the rows that fail, because the result is returned before the reply is
        // known.
        EXPECT_TRUE(WSEvents::GetUpcomingEvent([&] { ++done; }, {})) << c.name;
        ASSERT_TRUE(Settle()) << c.name;
        EXPECT_EQ(done, c.succeeds ? 1 : 0) << c.name;
        const EventData& record = Saves().eventData;
        EXPECT_EQ(record.hasEvent, c.hasEvent) << c.name;
        ASSERT_TRUE(record.Event.has_value()) << c.name;
        EXPECT_EQ(record.Event->Type, *c.type) << c.name;
    }
    // These values come from the "typeByNumber" row, the last one accepted. The names shift on the
    // way: the number in "db_id" becomes Name as text, and "name" becomes Key.
    const EventInfo& event = *Saves().eventData.Event;
    EXPECT_EQ(event.Name, "7");
    EXPECT_EQ(event.Key, "ev_title");
    EXPECT_EQ(event.Description, "ev_desc");
    EXPECT_TRUE(event.Enable);
    EXPECT_EQ(event.Item, 10104);
    EXPECT_EQ(event.InfoUrl, "https://x");
    EXPECT_EQ(event.Start, (DTOTimestamp{100, 0}));
    EXPECT_EQ(event.End, (DTOTimestamp{200, 5}));

    Answer("getUpcomingEvent", {{"hasEvent", true}, {"event", Event(0)}});
    WSEvents::GetUpcomingEvent({}, {});
    SaveDataManager::Instance().Dispose();  // the reply goes to the record of the call's moment
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Saves().eventData.Event.has_value());
}

// The three codes have a meaning for the shop's callers, so all four calls must hand them on as
// they are, without a popup and without touching the inventory.
TEST_F(WSLiveTest, EventPurchaseFailuresReachTheCallerUnchanged) {
    for (const int code : {WSEvents::INVALID_BUY_ERROR, WSEvents::OWNED_ITEM_ERROR, WSEvents::NOT_ENOUGH_ITEM_ERROR}) {
        for (const char* event : {"buyEventItem", "charBuyEventPack", "charBuyEventModel", "getEventCarItems"}) Refuse(event, code);
        std::vector<int> failures;
        // Refers to the list of this turn of the loop, so all four answers must have arrived
        // before the turn ends; the wait for size 4 sees to that.
        const WSFail onFailed = [&](int c) { failures.push_back(c); };
        WSEvents::buyEventItem(
            {{20001, 1}}, [] { FAIL(); }, onFailed);
        WSEvents::CharBuyEventPack(
            5, [](const JObject&) { FAIL(); }, onFailed);
        WSEvents::CharBuyEventModel(
            6, [](const JObject&) { FAIL(); }, onFailed);
        WSEvents::GetAllItems_LunarNewYear([](const EventItemsData&) { FAIL(); }, onFailed);
        ASSERT_TRUE(Run([&] { return failures.size() == 4; })) << code;
        EXPECT_EQ(failures, std::vector<int>(4, code));
    }
    EXPECT_EQ(inventoryNotifications, 0);
    EXPECT_FALSE(CommonErrorPopup::IsOpen());
}

// Amounts in the replies are new totals. Two items are bought, but the counts that change are the
// three the reply names, and the cash among them also reaches the profile.
TEST_F(WSLiveTest, EventShopPurchasesApplyTheirReplies) {
    Answer("buyEventItem", Json::array({{{"itemId", 10101}, {"type", 1}, {"amount", 700}},
                                        {{"itemId", 20001}, {"type", 3}, {"amount", 2}},
                                        {{"itemId", 10104}, {"type", 1}, {"amount", 40}}}));
    int done = 0;
    WSEvents::buyEventItem({{20001, 1}, {20002, 1}}, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    EXPECT_EQ(Profile().cash, 700);
    EXPECT_EQ(Inventory().GetItem(10101).a, 700);
    EXPECT_EQ(Inventory().GetItem(20001).a, 2);
    EXPECT_EQ(Inventory().GetItem(10104).a, 40);
    // One notification for the whole reply, although three counts changed.
    EXPECT_EQ(inventoryNotifications, 1);

    // The amount is what is left of item 10104: it stood at 40, 30 were spent, so 10 remain.
    Answer("charBuyEventPack", {{"itemCostId", 10104}, {"itemSpent", 30}, {"itemAmount", 10}, {"packId", 5}});
    Answer("charBuyEventModel", {{"itemCostId", 10104}, {"itemAmount", 0}});  // no "itemSpent": malformed
    std::vector<Json> replies;
    WSEvents::CharBuyEventPack(5, [&](const JObject& reply) { replies.push_back(reply.value); }, {});
    WSEvents::CharBuyEventModel(6, [&](const JObject& reply) { replies.push_back(reply.value); }, {});
    // The malformed reply calls nobody back, so the test waits for quiet instead of for two
    // replies.
    ASSERT_TRUE(Settle());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["packId"], 5);
    // Applying the malformed reply would have made this 0.
    EXPECT_EQ(Inventory().GetItem(10104).a, 10);
    EXPECT_EQ(inventoryNotifications, 2);

    // The item under "items" has no "eventPrice" and must still be accepted, with a price of 0.
    Answer("getEventCarItems", {{"cars", Json::array({{{"itemId", 501}, {"typeInv", 2}, {"eventPrice", {{"id", 10104}, {"value", 30}}}}})},
                                {"items", Json::array({{{"itemId", 40001}}})}});
    std::optional<EventItemsData> shop;
    WSEvents::GetAllItems_LunarNewYear([&](const EventItemsData& data) { shop = data; }, {});
    ASSERT_TRUE(Run([&] { return shop.has_value(); }));
    ASSERT_EQ(shop->cars.size(), 1u);
    EXPECT_EQ(shop->cars[0].itemId, 501);
    EXPECT_EQ(shop->cars[0].typeInv, 2);
    EXPECT_EQ(shop->cars[0].eventPrice.id, 10104);
    EXPECT_EQ(shop->cars[0].eventPrice.value, 30);
    ASSERT_EQ(shop->items.size(), 1u);
    EXPECT_EQ(shop->items[0].eventPrice.value, 0);
}

// The local haveSeen wins over the backend's while the date is the same, in both directions, and a
// new date clears it. With no set stored there is nothing to compare, so the parsed value stays.
TEST_F(WSLiveTest, ANewQuestSetKeepsHaveSeenOnlyForTheSameDate) {
    struct Case {
        const char* name;
        std::optional<DailyQuestData> stored;
        Json reply;
        bool haveSeen;
    };
    // The stored set has no quests, so finding two afterwards shows that the list came from the
    // reply.
    const auto stored = [](const char* date, bool haveSeen) { return DailyQuestData{{}, date, 1000, haveSeen, false}; };
    const Case cases[] = {
        {"noneStoredKeepsTheParsed", std::nullopt, QuestSet("2024-05-01", true), true},
        {"sameDateKeepsTheStored", stored("2024-05-01", true), QuestSet("2024-05-01", false), true},
        {"sameDateKeepsTheStoredFalse", stored("2024-05-01", false), QuestSet("2024-05-01", true), false},
        {"otherDateClears", stored("2024-04-30", true), QuestSet("2024-05-01", true), false},
    };
    for (const Case& c : cases) {
        Saves().dailyQuest = c.stored;
        Answer("getDailyQuest", c.reply);
        std::optional<DailyQuestData> got;
        WSDailyQuest::getQuestDaily([&](const DailyQuestData& set) { got = set; });
        ASSERT_TRUE(Run([&] { return got.has_value(); })) << c.name;
        EXPECT_EQ(got->haveSeen, c.haveSeen) << c.name;
        ASSERT_TRUE(Saves().dailyQuest.has_value()) << c.name;
        // The callback's copy and the stored set must agree, so the flag has to be settled before
        // either is handed out.
        EXPECT_EQ(Saves().dailyQuest->haveSeen, c.haveSeen) << c.name;
        EXPECT_EQ(Saves().dailyQuest->Date, "2024-05-01") << c.name;
        ASSERT_EQ(Saves().dailyQuest->quest.size(), 2u) << c.name;
        EXPECT_EQ(Saves().dailyQuest->quest[1].id_name, "shop_openbox") << c.name;
    }
    // The malformed set must not replace the good one, so the date stays 2024-05-01 and nobody is
    // called.
    Answer("getDailyQuest", {{"quest", Json::array()}, {"Date", "2024-05-02"}});  // no "timeExpired": malformed
    int calls = 0;
    WSDailyQuest::getQuestDaily([&](const DailyQuestData&) { ++calls; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Saves().dailyQuest->Date, "2024-05-01");
}

// The set expires after 3000 ms of game time. At 2.9 s nothing may be sent, not even while frames
// go by with the clock frozen; the further 0.2 s make 3.1 and bring the second request.
TEST_F(WSLiveTest, TheQuestSetIsFetchedAgainWhenItExpiresInGameTime) {
    Answer("getDailyQuest", QuestSet("d1", false, 3000));
    int completes = 0;
    WSDailyQuest::getQuestDaily([&](const DailyQuestData&) { ++completes; });
    ASSERT_TRUE(SentTimes("getDailyQuest", 1));
    ASSERT_EQ(completes, 1);

    Engine::Loop::AdvanceSeconds(2.9);
    Engine::Time::SetTimeScale(0.0f);  // frames pump the socket, game time stands still
    EXPECT_FALSE(Run([&] { return server.EventsNamed("getDailyQuest").size() == 2; }, 0.5));
    Engine::Time::SetTimeScale(1.0f);
    Engine::Loop::AdvanceSeconds(0.2);
    ASSERT_TRUE(SentTimes("getDailyQuest", 2));
    EXPECT_EQ(completes, 1);  // the fetch of the countdown has no onComplete
    EXPECT_EQ(Sent("getDailyQuest"), R"(["getDailyQuest",{"userID":"u1"}])");

    Engine::Loop::AdvanceSeconds(3.1);  // its answer started the countdown again
    ASSERT_TRUE(SentTimes("getDailyQuest", 3));

    // The countdown belongs to an answered fetch: the fourth request still goes out, but its
    // refusal ends the chain.
    Refuse("getDailyQuest", 500);
    Engine::Loop::AdvanceSeconds(3.1);
    ASSERT_TRUE(SentTimes("getDailyQuest", 4));  // fails: no countdown follows
    Engine::Loop::AdvanceSeconds(10);
    EXPECT_FALSE(Run([&] { return server.EventsNamed("getDailyQuest").size() > 4; }, 0.3));
}

// Waiting for a time already past would end at once and ask again after each answer. The minimum
// wait of 60 s has to take its place.
TEST_F(WSLiveTest, AResetTimeNotInTheFutureIsAskedAgainAfterTheMinimumWaitNotEveryFrame) {
    std::size_t asked = 0;
    // Zero, a time in the past, and the smallest value of the type, which has no positive
    // counterpart and so tests the arithmetic at its limit.
    for (const std::int64_t expired : {std::int64_t{0}, std::int64_t{-5000}, std::numeric_limits<std::int64_t>::min()}) {
        Answer("getDailyQuest", QuestSet("d1", false, expired));
        WSDailyQuest::getQuestDaily({});
        ASSERT_TRUE(SentTimes("getDailyQuest", ++asked)) << expired;
        // Looks for a further request without using up the countdown, since the clock is frozen
        // while frames handle the socket. It reads asked by reference and so compares with the
        // current count.
        const auto askedAgain = [&] {
            Engine::Time::SetTimeScale(0.0f);  // frames pump the socket, game time stands still
            const bool again = Run([&] { return server.EventsNamed("getDailyQuest").size() > asked; }, 0.3);
            Engine::Time::SetTimeScale(1.0f);
            return again;
        };
        Frames(120);
        EXPECT_FALSE(askedAgain()) << expired << ": asked again within two seconds of frames";
        Engine::Loop::AdvanceSeconds(50);  // the minimum wait of the shipped settings is a minute
        EXPECT_FALSE(askedAgain()) << expired;
        // About 2 s of frames and 50 s have passed; these 10 s take the total beyond 60.
        Engine::Loop::AdvanceSeconds(10);
        ASSERT_TRUE(SentTimes("getDailyQuest", ++asked)) << expired;
        EXPECT_TRUE(log.Has(LogLevel::Warning, "is not in the future; asking again in 60 s")) << expired;
    }
}

// Two ways to have no countdown: a refused fetch starts none and stores no set, and at time scale
// zero a 3 s countdown does not advance however long the loop runs.
TEST_F(WSLiveTest, NoCountdownRunsAtTimeScaleZeroOrAfterAFailedFetch) {
    Refuse("getDailyQuest", 500);
    WSDailyQuest::getQuestDaily({});
    ASSERT_TRUE(SentTimes("getDailyQuest", 1));
    Engine::Loop::AdvanceSeconds(60);
    EXPECT_FALSE(Run([&] { return server.EventsNamed("getDailyQuest").size() > 1; }, 0.3));
    EXPECT_FALSE(Saves().dailyQuest.has_value());

    Answer("getDailyQuest", QuestSet("d1", false, 3000));
    // Frozen before the fetch, so not even the first part of the countdown can pass.
    Engine::Time::SetTimeScale(0.0f);
    WSDailyQuest::getQuestDaily({});
    ASSERT_TRUE(SentTimes("getDailyQuest", 2));
    Engine::Loop::AdvanceSeconds(60);
    EXPECT_FALSE(Run([&] { return server.EventsNamed("getDailyQuest").size() > 2; }, 0.5));
}

// Progress is looked up in the stored set first. With no set, or a quest that is not in it, the
// call ends before anything is logged or sent; otherwise the reply replaces the stored quest.
TEST_F(WSLiveTest, ProgressIsReportedOnlyForAQuestOfTheStoredSet) {
    WSDailyQuest::workQuestDaily("gameplay_nitro", 1, {});  // no set yet
    Saves().dailyQuest = QuestSet("d1").get<DailyQuestData>();
    WSDailyQuest::workQuestDaily("gameplay_drift", 1, {});  // not in the set
    WSDailyQuest::claimedQuestDaily("gameplay_drift", {}, {});
    // A request sent by mistake would be logged by now.
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Log, "DailyQuest:"), 0);
    EXPECT_EQ(log.Count(LogLevel::Log, "WS request:"), 0);

    Json done = Quest("gameplay_nitro");
    done["doneCount"] = 2;
    Answer("workDailyQuest", done);
    std::optional<DailyQuestItem> got;
    WSDailyQuest::workQuestDaily("gameplay_nitro", 2, [&](const DailyQuestItem& item) { got = item; });
    EXPECT_TRUE(log.Has(LogLevel::Log, "DailyQuest: Work Request gameplay_nitro - 2"));
    ASSERT_TRUE(Run([&] { return got.has_value(); }));
    EXPECT_EQ(got->doneCount, 2);
    EXPECT_EQ(Saves().dailyQuest->quest[0].doneCount, 2);
    EXPECT_EQ(Saves().dailyQuest->quest[1].doneCount, 0);
    EXPECT_EQ(Sent("workDailyQuest"), R"(["workDailyQuest",{"userID":"u1","nameQuest":"gameplay_nitro","amount":2}])");

    // One more unit is reported and the reply says 3. The stored count is taken from the reply and
    // not added up locally.
    done["doneCount"] = 3;  // the race's report goes the same way
    Answer("workDailyQuest", done);
    IDailyQuests::Install(std::make_shared<WSDailyQuests>());
    IDailyQuests::Current().workQuestDaily("gameplay_nitro", 1);
    ASSERT_TRUE(Run([&] { return Saves().dailyQuest->quest[0].doneCount == 3; }));
    EXPECT_EQ(Sent("workDailyQuest"), R"(["workDailyQuest",{"userID":"u1","nameQuest":"gameplay_nitro","amount":1}])");

    Refuse("workDailyQuest", 500);  // dropped: nothing changes
    // There is no failure callback here, so a refusal can be seen only by the count staying at 3.
    WSDailyQuest::workQuestDaily("gameplay_nitro", 1, [&](const DailyQuestItem&) { FAIL(); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Saves().dailyQuest->quest[0].doneCount, 3);
}

// The reply names the reward and its amount, and the client adds it to its own counts, unlike
// purchases, where the reply brings totals.
TEST_F(WSLiveTest, AClaimedRewardIsAddedLocallyWithOneNotification) {
    struct Case {
        const char* name;
        std::int32_t item;
        std::int64_t cash, diamond, keys, other;  // afterwards: profile cash and diamonds, counts of 10103 and 20001
    };
    // A reward of 5 takes keys from 2 to 7, cash from 100 to 105 and diamonds from 10 to 15. Any
    // other item, here 20001, is not added and stays at 1, yet the one notification is still sent.
    const Case cases[] = {
        {"keys", 10103, 100, 10, 7, 1},
        {"cash", 10101, 105, 10, 2, 1},
        {"diamonds", 10102, 100, 15, 2, 1},
        {"other", 20001, 100, 10, 2, 1},
    };
    for (const Case& c : cases) {
        // Comes before the balances and counts are set, so that each row starts from the same
        // numbers.
        ResetRecords();
        inventoryNotifications = 0;
        Profile().cash = 100;
        Profile().diamond = 10;
        Inventory().SetAmount(10103, 2, NotifyType::Nothing);
        Inventory().SetAmount(20001, 1, NotifyType::Nothing);
        Saves().dailyQuest = QuestSet("d1").get<DailyQuestData>();
        // The stored quest offers 10103 in every row, so the rows for other items show that the
        // reward is read from the reply.
        Json claimed = Quest("shop_openbox", c.item, 5);
        claimed["claimed"] = true;
        Answer("claimedDailyQuest", claimed);
        std::optional<DailyQuestItem> got;
        WSDailyQuest::claimedQuestDaily("shop_openbox", [&](const DailyQuestItem& item) { got = item; }, {});
        EXPECT_TRUE(log.Has(LogLevel::Log, "DailyQuest: Claimed Request shop_openbox")) << c.name;
        ASSERT_TRUE(Run([&] { return got.has_value(); })) << c.name;
        EXPECT_TRUE(Saves().dailyQuest->quest[1].claimed) << c.name;
        EXPECT_FALSE(Saves().dailyQuest->quest[0].claimed) << c.name;
        EXPECT_EQ(Profile().cash, c.cash) << c.name;
        EXPECT_EQ(Profile().diamond, c.diamond) << c.name;
        EXPECT_EQ(Inventory().GetItem(10101).a, c.cash) << c.name;
        EXPECT_EQ(Inventory().GetItem(10102).a, c.diamond) << c.name;
        EXPECT_EQ(Inventory().GetItem(10103).a, c.keys) << c.name;
        EXPECT_EQ(Inventory().GetItem(20001).a, c.other) << c.name;
        EXPECT_EQ(inventoryNotifications, 1) << c.name;
    }
    // Both a shop code and the time-out's code must reach the caller unchanged, for a single quest
    // and for the box.
    for (const int code : {WSEvents::INVALID_BUY_ERROR, 4}) {
        Refuse("claimedDailyQuest", code);
        Refuse("ClaimedBox", code);
        std::vector<int> failures;
        WSDailyQuest::claimedQuestDaily(
            "shop_openbox", [](const DailyQuestItem&) { FAIL(); }, [&](int c) { failures.push_back(c); });
        WSDailyQuest::claimedBoxDaily([](bool) { FAIL(); }, [&](int c) { failures.push_back(c); });
        ASSERT_TRUE(Run([&] { return failures.size() == 2; }));
        EXPECT_EQ(failures, std::vector<int>(2, code));
    }
}

// Adding 5 to the largest 64-bit value would overflow, which is undefined for signed integers, so
// the sum has to stop at the maximum.
TEST_F(WSLiveTest, AClaimOntoABalanceAtTheLargestAmountStaysThere) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // All three balances start at the maximum and only one gets the reward, so the checks also
    // cover the ones left alone.
    for (const std::int32_t item : {10101, 10102, 10103}) {
        ResetRecords();
        Profile().cash = kMax;
        Profile().diamond = kMax;
        Inventory().SetAmount(10103, kMax, NotifyType::Nothing);
        Saves().dailyQuest = QuestSet("d1").get<DailyQuestData>();
        Json claimed = Quest("shop_openbox", item, 5);
        claimed["claimed"] = true;
        Answer("claimedDailyQuest", claimed);
        bool got = false;
        WSDailyQuest::claimedQuestDaily("shop_openbox", [&](const DailyQuestItem&) { got = true; }, {});
        ASSERT_TRUE(Run([&] { return got; })) << item;
        EXPECT_EQ(Profile().cash, kMax) << item;
        EXPECT_EQ(Profile().diamond, kMax) << item;
        EXPECT_EQ(Inventory().GetItem(item).a, kMax) << item;
    }
}

// This reply is a bare JSON value and not an object, so the server is given the raw text to send.
TEST_F(WSLiveTest, TheBoxAnswerIsABool) {
    struct Case {
        const char* name;
        Json how;
        std::optional<bool> got;
    };
    // The text "{}" is valid JSON but no bool, so the callback is not called and the result stays
    // empty, which differs from an answer of false.
    const Case cases[] = {
        {"true", {{"mode", "binary"}, {"text", "true"}}, true},
        {"false", {{"mode", "binary"}, {"text", "false"}}, false},
        {"object", {{"mode", "binary"}, {"text", "{}"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        server.Reply("ClaimedBox", c.how);
        std::optional<bool> got;
        WSDailyQuest::claimedBoxDaily([&](bool claimed) { got = claimed; }, {});
        ASSERT_TRUE(Settle()) << c.name;
        EXPECT_EQ(got, c.got) << c.name;
    }
    // One per case: the request is logged when it is made, whatever the answer turns out to be.
    EXPECT_EQ(log.Count(LogLevel::Log, "DailyQuest: Box Request"), 3);
    EXPECT_EQ(Sent("ClaimedBox"), R"(["ClaimedBox",{"userID":"u1"}])");
}
