// The inventory: amounts, the display cart, the server and miss carts, the device file, loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/time/GlobalTime.h"
#include "items/ItemConfig.h"
#include "tests/items/ItemsFixture.h"

using namespace OtherModules::Inventory;
using Engine::DataFiles;
using Engine::LogLevel;

namespace {

// Most tests follow one path: Claim and Spend queue changes in the server cart, a send hands them
// to the test backend as adds[n], and the test answers that entry with Succeed or FailAdd. Nothing
// answers by itself, so whatever runs between the send and its answer runs while the request is in
// flight.
class InventoryTest : public ItemsTest {
protected:
    InventoryTest() {
        // An id has to be registered here before the inventory will hold it. Tests use ids outside
        // this list, such as 55555 and 99999, to stand for items the catalogue does not know.
        for (std::int32_t id : {10101, 10102, 10201, 20001}) Item<ItemConfig>(id);
    }
    /// Claims `amount` of `id` through its configuration.
    static void Claim(std::int32_t id, std::int64_t amount) { ItemData(id, amount).Claim(false, "test"); }
    /// Spends `amount` of `id` through its configuration.
    static void Spend(std::int32_t id, std::int64_t amount) { ItemData(id, amount).Remove(false); }
    /// Sends the server cart with autoClaim and no notice, recording the outcome.
    void Send(bool autoClaim = true, bool showErrorPopup = false) {
        // The callbacks only record, so a test can check both that an outcome arrived and when.
        // Codes pile up in order of arrival until a test clears them.
        Inventory().SendWSCart([this] { ++successes; }, [this](int code) { failures.push_back(code); }, autoClaim, showErrorPopup);
    }
    int successes = 0;
    std::vector<int> failures;
};

}  // namespace

TEST_F(InventoryTest, OnlyCatalogueIdsAreHeldAndOnlyAskedChangesNotify) {
    Inventory().SetAmount(20001, 3, NotifyType::Nothing);
    // A notice is asked for here, yet an id outside the catalogue is neither stored nor announced.
    Inventory().SetAmount(55555, 3, NotifyType::InventoryChanged);
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(Inventory().Holds(55555));
    Inventory().SetAmount(20001, 4, NotifyType::InventoryChanged);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(Inventory().GetItem(20001), ItemData(20001, 4));
    EXPECT_TRUE(Inventory().IsDirty());

    Profile().cash = 70;
    Profile().diamond = 8;
    EXPECT_EQ(Inventory().GetItem(10101).a, 70);  // not held: the profile's balances
    EXPECT_EQ(Inventory().GetItem(10102).a, 8);
    EXPECT_EQ(Inventory().GetItem(55555).a, 0);
    // Once an entry is held it takes precedence over the profile: the answer is 5 although the
    // profile's cash is still 70.
    Inventory().SetAmount(10101, 5, NotifyType::Nothing);
    EXPECT_EQ(Inventory().GetItem(10101).a, 5);
    Inventory().Init();
    EXPECT_EQ(Inventory().GetItem(10101).a, 70);  // Init puts the profile's cash into the held entry
}

TEST_F(InventoryTest, LocalAddsAndRemovesRecordIntoTheDisplayCartOnlyWithoutNotice) {
    Inventory().StartUseCart();
    Inventory().Add(20001, 3, NotifyType::Nothing, false);
    // This change is announced at once, so it stays out of the display cart: the cart shows 3 for
    // the first add, not 5 for both.
    Inventory().Add(20001, 2, NotifyType::InventoryChanged, false);
    // Only 5 are held, so the amount stops at 0, but the cart records the full -10 that was asked
    // for.
    Inventory().Remove(20001, 10, NotifyType::Nothing, false);
    Inventory().Remove(10201, 1, NotifyType::Nothing, false);  // not held: nothing
    EXPECT_EQ(Inventory().GetItem(20001).a, 0);
    EXPECT_EQ(Inventory().GetCart(false), (std::vector<ItemData>{{20001, 3}, {20001, -10}}));
    EXPECT_EQ(notifications, 1);

    Inventory().Add(20001, 1, NotifyType::Nothing, false);
    // An infinite item reports the largest 32-bit signed value while its real amount stays
    // untouched underneath, so ending the infinite state brings the 1 back.
    Inventory().AddInfiniteItem(20001);
    Inventory().AddInfiniteItem(10201);  // not held: stays finite
    EXPECT_EQ(Inventory().GetItem(20001).a, 2147483647);
    EXPECT_FALSE(Inventory().IsInfinite(10201));
    Inventory().RemoveInfiniteItem(20001);
    EXPECT_EQ(Inventory().GetItem(20001).a, 1);
}

TEST_F(InventoryTest, TheStackedCartSumsByIdInOrderOfFirstAppearance) {
    struct Case {
        std::vector<ItemData> recorded;
        std::vector<ItemData> stacked;
    };
    const Case cases[] = {
        {{{10101, 50}, {10102, 5}, {10101, 30}}, {{10101, 80}, {10102, 5}}},
        {{{10101, -100}, {10101, 50}}, {{10101, -50}}},
    };
    for (const Case& c : cases) {
        // Starting again empties the cart even though the previous one was never ended; otherwise
        // the second case would still contain the first one's entries.
        Inventory().StartUseCart();
        Inventory().AddCart(c.recorded);
        EXPECT_EQ(Inventory().GetCart(true), c.stacked);
        EXPECT_EQ(Inventory().GetCart(false), c.recorded);
    }
}

TEST_F(InventoryTest, EndingAnEmptyCartKeepsRecordingUntilTheNextStart) {
    Inventory().StartUseCart();
    // With nothing recorded there is nothing to show, so the cart stays open and no notice goes
    // out.
    Inventory().EndUseCart(NotifyType::InventoryChanged);
    EXPECT_TRUE(Inventory().IsUsingCart());
    EXPECT_EQ(notifications, 0);
    // The claim lands in the cart that was left open, which gives the next end something to
    // announce.
    Claim(10101, 7);
    Inventory().EndUseCart(NotifyType::InventoryChanged);
    EXPECT_FALSE(Inventory().IsUsingCart());
    EXPECT_EQ(notifications, 1);
    // Ending stops the recording but keeps the entries readable, so a screen can show them until
    // the next start clears them.
    EXPECT_EQ(Inventory().GetCart(false), (std::vector<ItemData>{{10101, 7}}));
    Inventory().StartUseCart();
    EXPECT_TRUE(Inventory().GetCart(false).empty());
}

TEST_F(InventoryTest, AClaimChangesNothingUntilTheReplysTotalsReplaceTheAmountsOnce) {
    Inventory().SetAmount(10101, 40, NotifyType::Nothing);
    Claim(10101, 100);
    EXPECT_EQ(Inventory().GetItem(10101).a, 40);
    Send();
    ASSERT_EQ(backend->adds.size(), 1u);
    EXPECT_TRUE(Inventory().IsSendingCart());
    EXPECT_EQ(Inventory().GetItem(10101).a, 40);
    EXPECT_EQ(notifications, 0);
    // The reply carries totals, not increments: 40 is replaced by 140, where adding would give
    // 180. Diamonds follow the reply too, although this send did not ask for them.
    backend->Succeed(0, {{10101, 140}, {10102, 9}});
    EXPECT_EQ(Inventory().GetItem(10101).a, 140);
    EXPECT_EQ(Profile().cash, 140);
    EXPECT_EQ(Profile().diamond, 9);
    // Two totals changed, but the whole reply makes a single notice.
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(Inventory().IsSendingCart());
    EXPECT_EQ(screens->waitingHides, 1);
}

TEST_F(InventoryTest, ChangesOfOneIdTravelAsOneAndAClaimInFlightWaitsForTheNextSend) {
    Claim(10201, 5);
    Spend(10201, 5);
    Claim(10101, 2);
    Claim(10101, 3);
    Send();
    ASSERT_EQ(backend->adds.size(), 1u);
    // +5 and -5 cancel out, yet the id still travels with amount 0 and keeps its place in the
    // order. The two claims of 10101 arrive as one entry of 5.
    EXPECT_EQ(backend->adds[0].items, (std::vector<ItemData>{{10201, 0}, {10101, 5}}));

    Claim(10101, 9);  // made while the first send is in flight
    EXPECT_EQ(backend->adds[0].items.size(), 2u);
    // A reply without totals still completes the send; otherwise the next one would count as a
    // second send in flight.
    backend->Succeed(0, {});
    Send();
    ASSERT_EQ(backend->adds.size(), 2u);
    // Only the later claim of 9 is sent, since the 5 already delivered must not go out twice.
    EXPECT_EQ(backend->adds[1].items, (std::vector<ItemData>{{10101, 9}}));
}

TEST_F(InventoryTest, ASendWithNothingWaitingCallsNeitherCallback) {
    // A caller that waits for either callback would wait forever here, so it has to make sure that
    // something is queued before it sends.
    Send();
    EXPECT_TRUE(backend->adds.empty());
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(failures.empty());
}

TEST_F(InventoryTest, ASecondSendInFlightFailsWith8AndKeepsOnlyItsNewerChanges) {
    struct Case {
        const char* name;
        bool autoClaim;
        bool showErrorPopup;
        std::vector<ItemData> missCart;
    };
    const Case cases[] = {
        {"kept", true, false, {{10201, 4}}},
        {"dropped without autoClaim", false, false, {}},
        {"after the notice", true, true, {{10201, 4}}},
    };
    for (const Case& c : cases) {
        // Every case ends with a send still in flight, so the state has to be reset before the
        // next one, or its first send would already be refused.
        ResetRecords();
        backend->adds.clear();
        failures.clear();
        Claim(10101, 100);
        // This request is deliberately left unanswered so that the next send meets it in flight.
        Send();
        Claim(10201, 4);
        // The second send fails on the client with code 8 and never reaches the backend. autoClaim
        // decides whether its change moves to the miss cart for a retry or is lost.
        Send(c.autoClaim, c.showErrorPopup);
        // With the notice switched on, the failure callback is held back until the player confirms
        // it.
        if (c.showErrorPopup) {
            EXPECT_TRUE(failures.empty()) << c.name;
            EXPECT_EQ(backend->notices.back(), 8) << c.name;
            backend->ConfirmNotice();
        }
        EXPECT_EQ(failures, std::vector<int>{8}) << c.name;
        EXPECT_EQ(backend->adds.size(), 1u) << c.name;  // the request in flight is not touched
        EXPECT_EQ(Inventory().WSMissCart(), c.missCart) << c.name;
        // The waiting cart is emptied in all three cases, so a change that was not moved to the
        // miss cart is gone.
        EXPECT_TRUE(Inventory().WSCart().empty()) << c.name;
        EXPECT_TRUE(Inventory().IsSendingCart()) << c.name;
    }
}

TEST_F(InventoryTest, FailedRewardChangesFillTheMissCartWhichIsWrittenExactly) {
    Claim(10101, 500);
    Spend(10201, 3);
    Send();
    backend->FailAdd(0, 7);
    EXPECT_EQ(failures, std::vector<int>{7});
    EXPECT_FALSE(Inventory().IsSendingCart());
    EXPECT_EQ(screens->waitingHides, 1);
    // The file is written as soon as the failure arrives, with a spend stored as a negative
    // amount. The exact text matters because a later start reads it back.
    EXPECT_EQ(DataFiles::ReadText("/iteminventory.json"), R"({"wsMissCart":[{"i":10101,"a":500},{"i":10201,"a":-3}]})");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Add WS Item fail - Add to WS miss cart"));
    EXPECT_TRUE(log.Has(LogLevel::Log, "wsMissCart 1 - itemID: 10201 - amount: -3"));

    Claim(10101, 50);  // refused by the backend: kept for a retry too
    Send();
    backend->FailAdd(1, 101);
    EXPECT_EQ(failures, (std::vector<int>{7, 101}));
    // A new failure of an id already in the cart is added to its entry: 500 + 50 = 550, with the
    // order unchanged.
    EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10101, 550}, {10201, -3}}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Add WS Item fail - Error 101 - Add to WS miss cart"));

    for (int code : {4, 101}) {  // without autoClaim a failure drops the changes
        Claim(10101, 1);
        Send(false);
        // The last index is always the request just sent, whatever number of sends came before.
        backend->FailAdd(backend->adds.size() - 1, code);
        EXPECT_EQ(Inventory().WSMissCart().size(), 2u) << code;
        EXPECT_TRUE(log.Has(LogLevel::Error, "Add WS Item fail - Error " + std::to_string(code) + " - the changes are dropped")) << code;
    }
}

TEST_F(InventoryTest, AChangeRefusedThreeTimesIsDroppedWithAnErrorNamingIt) {
    Claim(10201, 2);
    Send();
    backend->FailAdd(0, 101);
    // The refusal above counts as the first, so two refused retries bring the count to three, the
    // point at which the change is given up.
    for (std::size_t retry = 1; retry <= 2; ++retry) {
        ASSERT_TRUE(Inventory().HaveMissCart()) << retry;
        Inventory().ReconnectWSCart({}, {});
        ASSERT_EQ(backend->adds.size(), retry + 1);
        EXPECT_EQ(backend->adds[retry].items, (std::vector<ItemData>{{10201, 2}}));
        backend->FailAdd(retry, 101);
    }
    EXPECT_FALSE(Inventory().HaveMissCart());
    EXPECT_TRUE(log.Has(LogLevel::Error, "itemID: 10201 - amount: 2 was refused 3 times; the change is dropped"));
    // Dropping the change also rewrites the file; otherwise a restart would load it and send it
    // again.
    EXPECT_EQ(DataFiles::ReadText("/iteminventory.json"), R"({"wsMissCart":[]})");

    Claim(10201, 1);  // a delivery clears the count: a later refusal starts again from one
    Send();
    // Requests 0 to 2 were the three refused ones, so this claim is number 3, its retry number 4
    // and the claim after that number 5.
    backend->FailAdd(3, 101);
    Inventory().ReconnectWSCart({}, {});
    backend->Succeed(4, {{10201, 1}});
    Claim(10201, 1);
    Send();
    backend->FailAdd(5, 101);
    EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10201, 1}}));
}

TEST_F(InventoryTest, AFailureIsKeptAtOnceAndOnlyOnFailWaitsForItsOwnNotice) {
    Claim(10101, 5);
    Send(true, true);
    Inventory().ReconnectWSCart({}, {});  // forgets the first send: a second one goes out
    Claim(10201, 1);
    // Adding 100 to the code tells this callback from the first one: a 7 arriving here is recorded
    // as 107.
    Inventory().SendWSCart(
        {}, [this](int code) { failures.push_back(100 + code); }, true, true);
    ASSERT_EQ(backend->adds.size(), 2u);
    // The first send was forgotten by the reconnection, but its late failure still saves its
    // change in the miss cart.
    backend->FailAdd(0, 4);
    backend->FailAdd(1, 7);
    EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10101, 5}, {10201, 1}}));  // before any confirm
    EXPECT_FALSE(Inventory().IsSendingCart());
    EXPECT_EQ(backend->notices, (std::vector<int>{4, 7}));
    EXPECT_TRUE(failures.empty());
    // Notices are confirmed in the order they appeared, and each confirmation releases only the
    // callback of its own send: first 4, then 107.
    backend->ConfirmNotice();
    EXPECT_EQ(failures, std::vector<int>{4});
    backend->ConfirmNotice();
    EXPECT_EQ(failures, (std::vector<int>{4, 107}));
}

TEST_F(InventoryTest, TheMissCartTravelsAloneWhenNothingWaits) {
    Claim(10101, 500);
    Send();
    backend->FailAdd(0, 4);
    Claim(10201, 2);
    // A send that has new changes takes only those and leaves the miss cart for a later
    // reconnection.
    Send();
    ASSERT_EQ(backend->adds.size(), 2u);
    EXPECT_EQ(backend->adds[1].items, (std::vector<ItemData>{{10201, 2}}));  // the new change only
    backend->FailAdd(1, 4);
    EXPECT_TRUE(Inventory().HaveMissCart());

    // Nothing new is waiting now, so the reconnection sends the miss cart itself, with both
    // failures in one request.
    Inventory().ReconnectWSCart([this] { ++successes; }, [this](int code) { failures.push_back(code); });
    ASSERT_EQ(backend->adds.size(), 3u);
    EXPECT_EQ(backend->adds[2].items, (std::vector<ItemData>{{10101, 500}, {10201, 2}}));
    // The miss cart in memory is emptied as soon as its request leaves, so the same changes cannot
    // be sent twice in one session; a failure puts them back.
    EXPECT_FALSE(Inventory().HaveMissCart());
    EXPECT_TRUE(log.Has(LogLevel::Log, "ReconnectWSCart"));

    backend->FailAdd(2, 7);  // a miss-cart send keeps its changes on a client failure
    EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10101, 500}, {10201, 2}}));
    Inventory().ReconnectWSCart({}, {});
    // In flight, the file still holds the changes: a crash now resends them at the next start.
    EXPECT_EQ(DataFiles::ReadText("/iteminventory.json"), R"({"wsMissCart":[{"i":10101,"a":500},{"i":10201,"a":2}]})");
    // Only the successful reply clears the file as well, which the fresh load below confirms.
    backend->Succeed(3, {{10101, 900}});
    EXPECT_FALSE(Inventory().HaveMissCart());
    EXPECT_FALSE(ItemInventory::Load().HaveMissCart());  // a restart finds nothing to send again
}

TEST_F(InventoryTest, ASendForgottenByAReconnectionDoesNotEndTheNextOne) {
    Claim(10101, 1);
    Send();
    Claim(10101, 2);
    // The reconnection gives up on the first request and at once sends the claim that was waiting,
    // so two requests are open but only the second one counts.
    Inventory().ReconnectWSCart({}, {});
    ASSERT_EQ(backend->adds.size(), 2u);
    // If this late reply ended the current send, a third could start while the second was still
    // unanswered.
    backend->Succeed(0, {{10101, 1}});
    EXPECT_TRUE(Inventory().IsSendingCart());  // the second send is still in flight
    backend->Succeed(1, {{10101, 3}});
    EXPECT_FALSE(Inventory().IsSendingCart());
}

TEST_F(InventoryTest, TheMissCartSurvivesARestartAndACorruptFileIsSetAside) {
    ASSERT_TRUE(DataFiles::WriteText("/iteminventory.json", R"({"wsMissCart":[{"i":10101,"a":500},{"i":77,"a":-3}]})"));
    // Id 77 is not in the catalogue, yet its change is loaded: the miss cart keeps what the file
    // holds without filtering it.
    EXPECT_EQ(ItemInventory::Load().WSMissCart(), (std::vector<ItemData>{{10101, 500}, {77, -3}}));
    EXPECT_TRUE(log.Has(LogLevel::Log, "ITEM_INVENTORY_FILE: "));

    const auto kept = [this] {
        std::vector<std::string> texts;
        // The folder does not exist until a first file is set aside, and iterating a missing
        // directory would throw.
        if (std::filesystem::exists(folder.path / "data" / "corrupt"))
            for (const auto& entry : std::filesystem::directory_iterator(folder.path / "data" / "corrupt"))
                texts.push_back(DataFiles::ReadFile(entry.path()).value_or(""));
        // Directory order is unspecified, so the texts are sorted before they are compared.
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    // Three kinds of damage: text cut off in the middle, valid JSON of the wrong shape, and the
    // right shape with a text where the id should be a number.
    std::vector<std::string> corrupts{"{\"wsMissCart\":[{\"i\":1", "[1,2]", "{\"wsMissCart\":[{\"i\":\"x\",\"a\":1}]}"};
    for (std::size_t n = 0; n < corrupts.size(); ++n) {
        const std::string& corrupt = corrupts[n];
        ASSERT_TRUE(DataFiles::WriteText("/iteminventory.json", corrupt));
        // Without clearing, messages left by the previous round would satisfy the checks of this
        // one.
        log.Clear();
        EXPECT_FALSE(ItemInventory::Load().HaveMissCart()) << corrupt;
        EXPECT_TRUE(log.Has(LogLevel::Error, "does not read as an inventory")) << corrupt;
        EXPECT_TRUE(log.Has(LogLevel::Error, "it is kept as corrupt/iteminventory.json.")) << corrupt;
        EXPECT_FALSE(DataFiles::Exists("/iteminventory.json")) << corrupt;
        // The count grows by one per round, so files set aside earlier are not overwritten by
        // later ones.
        EXPECT_EQ(kept().size(), n + 1) << corrupt;
    }
    std::sort(corrupts.begin(), corrupts.end());
    EXPECT_EQ(kept(), corrupts);
    EXPECT_FALSE(DataFiles::Exists("/iteminventory.json.corrupt"));
    EXPECT_FALSE(ItemInventory::Load().HaveMissCart());  // no file: empty, nothing more set aside
    EXPECT_EQ(kept().size(), corrupts.size());
}

TEST_F(InventoryTest, LoadingTheItemsSetsTheAmountsSoThatARetryGivesTheSame) {
    Inventory().SetAmount(20001, 1, NotifyType::Nothing);
    Inventory().SetAmount(10201, 6, NotifyType::Nothing);
    // The rows are built relative to the game's own clock, so the build times are judged against
    // the same time source.
    const std::int64_t now = Vexor::Drivora2::GlobalTime::GetTime().UnixSeconds();
    // The first row is a plain amount and the second an unknown id, which is skipped. The three
    // rows with time fields also become blueprint builds: a start of -1 means completed, 0 means
    // not started, and a real time means building.
    const Json reply = Json::array(
        {{{"itemId", 20001}, {"amount", 4}},
         {{"itemId", 99999}, {"amount", 5}},
         {{"itemId", 10101}, {"amount", 30}, {"startTime", -1}, {"claimTime", 0}, {"skipTime", 0}, {"countUseReduce", 0}},
         {{"itemId", 10102}, {"amount", 2}, {"startTime", 0}, {"claimTime", 0}, {"skipTime", 0}, {"countUseReduce", 0}},
         {{"itemId", 10201}, {"amount", 6}, {"startTime", now - 60}, {"claimTime", now + 60}, {"skipTime", 90}, {"countUseReduce", 1}}});
    Inventory().LoadData([this] { ++successes; }, [this](int code) { failures.push_back(code); });
    ASSERT_EQ(backend->configs.size(), 1u);
    EXPECT_TRUE(backend->itemLoads.empty());  // the catalogue values come first
    backend->configs[0].onSuccess();
    ASSERT_EQ(backend->itemLoads.size(), 1u);
    // Loading the same reply twice must set, not add: 20001 ends at 4 and there are three builds,
    // not six.
    for (int load = 0; load < 2; ++load) Inventory().InitData(reply);
    // The success callback takes no data, so the test passes the reply to InitData itself and then
    // reports the load as finished.
    backend->itemLoads[0].onSuccess();
    EXPECT_EQ(successes, 1);

    EXPECT_EQ(Inventory().GetItem(20001).a, 4);
    EXPECT_EQ(Inventory().GetItem(10101).a, 30);
    EXPECT_EQ(Inventory().GetItem(10201).a, 6);
    EXPECT_FALSE(Inventory().Holds(99999));
    const auto& builds = Inventory().BlueprintBuildData().ListBlueprintProgress;
    ASSERT_EQ(builds.size(), 3u);
    EXPECT_TRUE(builds[0].IsCompleted);
    EXPECT_FALSE(builds[0].IsBuilding);
    EXPECT_FALSE(builds[1].IsCompleted);
    EXPECT_FALSE(builds[1].IsBuilding);
    EXPECT_TRUE(builds[2].IsBuilding);
    // The skipped 90 seconds move the build to now + 90, past its end at now + 60. The 30 seconds
    // to spare keep the result independent of how long the test runs.
    EXPECT_TRUE(builds[2].IsCompleted);  // now + 90 s skipped is past the end
    EXPECT_EQ(notifications, 0);

    // The first row is valid and would set 9. All rows have to be read before any is applied, so
    // the bad second row leaves the 4 in place.
    EXPECT_THROW(Inventory().InitData(Json::array({{{"itemId", 20001}, {"amount", 9}}, {{"itemId", "x"}}})), std::exception);
    EXPECT_EQ(Inventory().GetItem(20001).a, 4);  // a malformed reply changes nothing

    Inventory().LoadData({}, [this](int code) { failures.push_back(code); });
    // When the catalogue values fail to load, their code goes straight to the caller and the items
    // are not requested, so the count stays at one.
    backend->configs[1].onFail(4);
    EXPECT_EQ(failures, std::vector<int>{4});
    EXPECT_EQ(backend->itemLoads.size(), 1u);
}
