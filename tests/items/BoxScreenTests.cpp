// The box screens: the tab and its detail view, the open sequence with its payment and single
// backend change, the card reveal in groups, and the result popup with its re-open button.
#include <gtest/gtest.h>

#include "items/BoxSO.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/EquipmentConfigs.h"
#include "items/KeyBoxConfig.h"
#include "items/ui/BoxTabGUI.h"
#include "items/ui/OpenBoxPopup.h"
#include "items/ui/OpeningBoxPopup.h"
#include "tests/items/RewardsFixture.h"

using namespace Vexor::Drivora2;
using OtherModules::Inventory::ItemData;
using Vexor::Drivora::BoxTabGUI;
using Vexor::Drivora::DetailBoxPopup;

namespace {

// The item and its weight sit at the same position in two lists of one element each. A weight of
// 100 makes the entry certain, which lets the tests compare exact rewards.
KeyBoxConfig::ItemProbability Entry(std::int32_t id, std::int64_t amount, int weight) {
    KeyBoxConfig::ItemProbability entry;
    entry.Items = {ItemData(id, amount)};
    entry.probabilities = {weight};
    return entry;
}

/// A gold box costing 5 keys that yields one metal and three units of cash, and a free wooden
/// box without a key cost, in the shop's box tab.
class BoxScreenTest : public RewardsTest {
protected:
    // Both boxes are in the table before BuildBoxTab receives it, gold at index 0 and wood at
    // index 1.
    BoxScreenTest() {
        Item<CurrencyConfig>(10101).icon = "icon_cash";
        Item<KeyConfig>(10103).icon = "icon_key";
        for (std::int32_t id : {10201, 10212, 10213, 10214, 10215, 10216}) Item<MaterialConfig>(id);
        KeyBoxConfig& gold = AddBox(1, "key_box_gold");
        gold.NeedKeys = {ItemData(10103, 5)};
        gold.Rolls.emplace_back().ItemProbabilities = {Entry(10201, 1, 100)};
        KeyBoxConfig::RollConfig& cash = gold.Rolls.emplace_back();
        cash.UseItemData = true;
        cash.ItemProbabilities = {Entry(10101, 3, 100)};
        KeyBoxConfig& wood = AddBox(2, "key_box_wood");
        // The free time is in hours. With no NeedKeys set, this box cannot be opened by paying.
        wood.FreeTime = 24.0f;
        wood.Rolls.emplace_back().ItemProbabilities = {Entry(10212, 1, 100)};
        // During the tutorial these rewards take the place of the box's own rolls.
        table.TutorialOpenRewards = {ItemData(10213, 2)};
        LoadMiscRecord();
        Engine::GameObject& shop = Engine::GameObject::Create("Shop").AddComponent<Engine::Canvas>().GetGameObject();
        tab = &Vexor::Drivora2::BuildBoxTab(shop, table);
        Frames(1);
        tab->Show();
    }
    // The table holds its boxes through unique_ptr, so the returned reference stays valid when a
    // later call makes the vector grow.
    KeyBoxConfig& AddBox(int id, const std::string& name) {
        KeyBoxConfig& box = *table.KeyBoxConfigs.emplace_back(std::make_unique<KeyBoxConfig>());
        box.BoxId = id;
        box.BoxName = name;
        return box;
    }
    KeyBoxConfig& Gold() { return *table.KeyBoxConfigs[0]; }
    KeyBoxConfig& Wood() { return *table.KeyBoxConfigs[1]; }
    // Sets the amount outright and does not add to it, without a notification, so the tests that
    // count notifications are not disturbed.
    void HoldKeys(std::int64_t keys) { Inventory().SetAmount(10103, keys, OtherModules::Common::NotifyType::Nothing); }
    /// Taps a box cell, which opens the detail view on its box.
    DetailBoxPopup& Select(int index) {
        // The index is the box's place in the table, from 0, while the box ids start at 1.
        Tap(tab->boxCollector->GetDisplayer(index)->btnOpenBox.Get());
        return *tab->detailBoxPopup;
    }
    /// Taps the detail view's open button and lets the reveal run to its end.
    void OpenFromDetail(int index) {
        DetailBoxPopup& detail = Select(index);
        Frames(1);
        Tap(detail.btnOpen.Get());
        // Six seconds outlast the reveal of the one or two cards these boxes give, so the result
        // popup is up afterwards.
        Engine::Loop::AdvanceSeconds(6.0);
    }
    // Null when the result popup is not the active frame, so a test asserts on it before using it.
    OpenBoxPopup* Result() { return popups->GetActiveFrame<OpenBoxPopup>(); }

    Vexor::Drivora::BoxSO table;
    // Owned by the shop object that the constructor builds it under.
    BoxTabGUI* tab = nullptr;
};

}  // namespace

TEST_F(BoxScreenTest, OpeningPaysRollsSendsOneChangeRevealsAndEndsOnTheResult) {
    HoldKeys(12);
    OpenFromDetail(0);
    EXPECT_EQ(EventNames().front(), "buy_box");
    ASSERT_EQ(backend->adds.size(), 1u);
    // The cost comes first as a negative amount, then the rewards in the order of the rolls, all
    // in one send.
    EXPECT_EQ(backend->adds[0].items, (std::vector<ItemData>{{10103, -5}, {10201, 1}, {10101, 3}}));
    EXPECT_TRUE(screenDouble->Saw("box tab reloaded"));
    EXPECT_FALSE(tab->detailBoxPopup->GetGameObject().ActiveSelf());
    EXPECT_EQ(popups->GetActiveFrame<OpeningBoxPopup>(), nullptr);
    OpenBoxPopup* result = Result();
    ASSERT_NE(result, nullptr);
    // The player is shown only the gains; the spent keys are left out of this list.
    EXPECT_EQ(result->claimedItems, (std::vector<ItemData>{{10201, 1}, {10101, 3}}));
    EXPECT_EQ(result->txtHeader->GetText(), "GOLD BOX");
    EXPECT_EQ(backend->quests, (std::vector<std::string>{"shop_openbox 1"}));

    // The answer carries the new totals and not the differences: 12 keys less 5 leaves 7.
    backend->Succeed(0, {{10103, 7}, {10201, 1}, {10101, 3}});
    // Taken after the backend's answer, so the single notification counted below belongs to the
    // claim tap, which also closes the cart.
    const int before = notifications;
    tutorial->shownSteps.clear();
    Tap(result->btnClaim.Get());
    EXPECT_FALSE(Inventory().IsUsingCart());
    EXPECT_EQ(notifications, before + 1);
    EXPECT_EQ(tutorial->shownSteps, (std::vector<TutorialKey>{TutorialKey::OpenBox}));
    EXPECT_FALSE(result->Showed());
}

TEST_F(BoxScreenTest, DuringTheBoxTutorialABoxShowsFreeAndOpensWithoutPaying) {
    HoldKeys(0);
    // With the timer running and no keys held, the box can show as free only because of the
    // tutorial.
    Wood().ResetFreeClaim();  // its free timer runs
    tutorial->boxTutorialDone = false;
    DetailBoxPopup& detail = Select(1);
    EXPECT_TRUE(detail.goFree->ActiveSelf());
    EXPECT_FALSE(detail.goNeedKey->ActiveSelf());
    // Kept to show that a tutorial opening does not restart the free timer.
    const Engine::DateTime ready = Wood().ReadyTime();
    Frames(1);
    Tap(detail.btnOpen.Get());
    // Only the tutorial rewards are sent: no key entry, and none of the 10212 that the box's own
    // roll would give.
    EXPECT_EQ(backend->adds.at(0).items, (std::vector<ItemData>{{10213, 2}}));
    EXPECT_EQ(Wood().ReadyTime(), ready);
}

TEST_F(BoxScreenTest, ABoxFreeNowAndAffordableOpensFreeAndKeepsTheKeys) {
    HoldKeys(20);
    // Gives the free box a cost as well, so both ways of opening are possible and the free one has
    // to win.
    Wood().NeedKeys = {ItemData(10103, 5)};
    OpenFromDetail(1);
    // No entry for 10103, so none of the twenty keys was spent.
    EXPECT_EQ(backend->adds.at(0).items, (std::vector<ItemData>{{10212, 1}}));
    EXPECT_EQ(Wood().ReadyTime(), start + Engine::TimeSpan::FromHours(24));
    EXPECT_FALSE(Wood().HasOpenFree());
}

TEST_F(BoxScreenTest, TooFewKeysShowTheNoticeWhoseButtonLeadsToTheConsumables) {
    HoldKeys(3);
    DetailBoxPopup& detail = Select(0);
    EXPECT_FALSE(detail.goFree->ActiveSelf());
    // The label shows the cost of 5, not the 3 keys held.
    EXPECT_EQ(detail.txtNeedKey->GetText(), "5");
    Frames(1);
    Tap(detail.btnOpen.Get());
    EXPECT_TRUE(backend->adds.empty());
    EXPECT_EQ(NoticeText(), "Not enough keys");
    Settle();
    Tap(Notice()->BtnConfirm());
    EXPECT_TRUE(screenDouble->Saw("consumables tab"));
}

TEST_F(BoxScreenTest, QuickOpeningsCountTheKeySpendsTheBackendHasNotTakenYet) {
    // Seven keys pay for one opening and not for two.
    HoldKeys(7);
    OpenFromDetail(0);
    ASSERT_EQ(backend->adds.size(), 1u);  // unanswered: the five keys are still held
    // The held amount does not drop until the backend answers. What can be spent is 7 held less 5
    // pending, which is 2 and below the cost, so neither the re-open button nor a second opening
    // is allowed.
    EXPECT_EQ(Inventory().GetItem(10103).a, 7);
    EXPECT_FALSE(Result()->btnReopen->GetGameObject().ActiveSelf());
    OpenFromDetail(0);
    EXPECT_EQ(backend->adds.size(), 1u);
    EXPECT_EQ(NoticeText(), "Not enough keys");
}

TEST_F(BoxScreenTest, TheResultOffersAReopenWhileTheKeysLeftCoverTheCost) {
    // After paying 5, ten keys leave 5, just enough for another opening, and nine leave 4, which
    // is too few.
    for (const std::int64_t keys : {10, 9}) {
        HoldKeys(keys);
        OpenFromDetail(0);
        ASSERT_NE(Result(), nullptr);
        EXPECT_EQ(Result()->btnReopen->GetGameObject().ActiveSelf(), keys == 10) << keys;
        Tap(Result()->btnClaim.Get());
        Settle();
        // Answers the latest send with the remaining total. Left unanswered, the spend would stay
        // pending and be taken off the keys of the next round too.
        backend->Succeed(backend->adds.size() - 1, {{10103, keys - 5}});  // the spend is taken
    }
    HoldKeys(10);
    OpenFromDetail(0);
    ASSERT_TRUE(Result()->btnReopen->GetGameObject().ActiveSelf());
    EXPECT_EQ(Result()->txtNeedKey->GetText(), "5");
    // Re-opening pays, rolls and reveals again without going through the detail view.
    Tap(Result()->btnReopen.Get());
    Engine::Loop::AdvanceSeconds(6.0);
    ASSERT_NE(Result(), nullptr);
    // Two sends of 5 keys are pending against the 10 held, so nothing is left for a third opening.
    EXPECT_EQ(Inventory().PendingSpends(10103), 10);  // the first send is still unanswered
    EXPECT_FALSE(Result()->btnReopen->GetGameObject().ActiveSelf());
}

TEST_F(BoxScreenTest, ABoxWithoutAKeyCostOpensOnlyWhenFreeOrInTheTutorial) {
    HoldKeys(50);
    // An empty cost does not mean that the box costs nothing: with its timer running it is
    // refused, even though fifty keys are held.
    Wood().ResetFreeClaim();
    DetailBoxPopup& detail = Select(1);
    Frames(1);
    Tap(detail.btnOpen.Get());
    EXPECT_TRUE(backend->adds.empty());
    EXPECT_EQ(NoticeText(), "Not enough keys");
}

TEST_F(BoxScreenTest, EntryLinesShowTheirChanceBelowAHundredAndHideAtZero) {
    // Set before the box is selected, so the view is laid out from these weights. The rate shown
    // is the weight itself: 35 reads as "35%", although the three weights add up to 135.
    Gold().Rolls[0].ItemProbabilities = {Entry(10201, 1, 100), Entry(10212, 1, 35), Entry(10213, 1, 0)};
    DetailBoxPopup& detail = Select(0);
    Vexor::Drivora::RollDisplayer* roll = detail.rollCollector->GetView(0);
    ASSERT_NE(roll, nullptr);
    // The dividing line belongs to the rolls after the first, so the first hides its own and the
    // second shows it.
    EXPECT_FALSE(roll->imgLine->ActiveSelf());
    EXPECT_TRUE(detail.rollCollector->GetView(1)->imgLine->ActiveSelf());
    Vexor::Drivora::ItemProbabilityCollector& lines = *roll->itemProbabilityCollector;
    EXPECT_TRUE(lines.GetView(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(lines.GetView(0)->txtRate->GetGameObject().ActiveSelf());
    EXPECT_TRUE(lines.GetView(1)->txtRate->GetGameObject().ActiveSelf());
    EXPECT_EQ(lines.GetView(1)->txtRate->GetText(), "35%");
    // An entry with a weight of zero hides its whole line, not just the rate.
    EXPECT_FALSE(lines.GetView(2)->GetGameObject().ActiveSelf());
    EXPECT_EQ(dynamic_cast<RecordingCell*>(lines.GetView(1)->itemDisplayers[0].Get())->shown, ItemData(10212, 1));
}

TEST_F(BoxScreenTest, TheDetailCountsDownToTheNextFreeOpeningAndThenShowsFree) {
    Wood().ResetFreeClaim();
    // Pass counts in hours: 24 hours less 20 / 3600 of an hour leaves 20 seconds on the free
    // timer.
    Pass(24 - 20.0 / 3600);
    DetailBoxPopup& detail = Select(1);
    EXPECT_EQ(detail.txtFreeTime->GetText(), "Free in 00:00:20");
    EXPECT_FALSE(detail.goFree->ActiveSelf());
    Pass(20.0 / 3600);
    // Pass has already brought the clock to the ready time; these frames let the 20-second
    // countdown on screen run out, with a second to spare.
    Engine::Loop::AdvanceSeconds(21.0, 0.25);
    EXPECT_TRUE(detail.goFree->ActiveSelf());
}

TEST_F(BoxScreenTest, TheRevealShowsAdjacentEntriesOfOneKindInGroupsAndEndsOnce) {
    // The sets are the sizes of the groups in the order they appear, and they add up to the number
    // of ids.
    struct Case {
        std::vector<std::int32_t> ids;  // 10101 is a currency, the others materials
        std::vector<int> sets;
    };
    // No group is larger than three. In the first row, 2 + 3 puts the closing currency together
    // with the last two materials; in the third, the currency between materials gets a group of
    // its own.
    const Case cases[] = {
        {{10201, 10212, 10213, 10214, 10101}, {2, 3}},
        {{10201, 10212, 10213, 10214, 10215, 10216}, {3, 3}},
        {{10201, 10101, 10212, 10213, 10214}, {1, 1, 3}},
        {{10201, 10212}, {2}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<ItemData> claimed;
        for (std::int32_t id : c.ids) claimed.emplace_back(id, 1);
        // GetFrame hands out the popup without showing it, so the items and the box can be set
        // before Show starts the reveal.
        OpeningBoxPopup* reveal = popups->GetFrame<OpeningBoxPopup>();
        reveal->SetClaimItems(claimed).SetModel(&Gold());
        popups->Show(reveal);
        int completions = 0;
        reveal->SetOnShowAllCompleted([&] { ++completions; });
        std::vector<int> sets;
        int revealed = 0;
        // At most 600 steps of 0.05 seconds, or 30 seconds, so a reveal that never closes fails
        // the checks below and does not hang the test.
        for (int frame = 0; frame < 600 && reveal->Showed(); ++frame) {
            Engine::Loop::AdvanceSeconds(0.05);
            // currBonusID counts the cards revealed so far, so its jump between two samples is the
            // size of a group. The step has to stay shorter than the pause between groups, or two
            // of them would be read as one.
            if (reveal->currBonusID != revealed) sets.push_back(reveal->currBonusID - revealed);
            revealed = reveal->currBonusID;
        }
        EXPECT_EQ(sets, c.sets) << c.ids.size();
        // The empty list must complete as well, and also only once.
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(reveal->Showed());
        Settle();
    }
}

TEST_F(BoxScreenTest, EpicAndLegendaryCardsTurnWithTheirSpecialAnimationsAndOthersFlip) {
    EquipmentConfig& epic = Item<EquipmentConfig>(60001);
    epic.rarity = ERarity::Epic;
    EquipmentConfig& legendary = Item<EquipmentConfig>(60002);
    legendary.rarity = ERarity::Legendary;
    OpeningBoxPopup* reveal = popups->GetFrame<OpeningBoxPopup>();
    // The third item is a plain material, there to show the ordinary flip beside the two special
    // cards.
    reveal->SetClaimItems({{60001, 1}, {60002, 1}, {10201, 3}}).SetModel(&Gold());
    popups->Show(reveal);
    // The states are read at a single moment, 1.6 seconds in, so this test depends on the timing
    // of the reveal.
    Engine::Loop::AdvanceSeconds(1.0 + 0.25 + 0.35);
    const auto state = [&](std::size_t slot) { return reveal->itemDisplayers[slot]->aniOpenCardSpecial->CurrentState(); };
    EXPECT_EQ(state(0), "CardSpecial_Violet");
    EXPECT_EQ(state(1), "CardSpecial_Gold");
    // An ordinary flip does not use the special animator, which stays in its empty state.
    EXPECT_EQ(state(2), "Empty_State");
}
