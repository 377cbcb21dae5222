// The reward popups: the claim popup a tap per reward, the experience card, and the player and
// car level-ups with their doubling for payers or by an ad, and the share.
#include <gtest/gtest.h>

#include "app/content/DataManager.h"
#include "app/content/UserDefaultSO.h"
#include "items/CarConfigSO.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/ui/ClaimItemPopup.h"
#include "items/ui/LevelUpPopups.h"
#include "items/ui/XPCardPopup.h"
#include "tests/items/RewardsFixture.h"

using namespace Vexor::Drivora2;
using OtherModules::Inventory::ItemData;

namespace {

/// Level 2 of the player rewards 10 diamonds; car 7's level 3 rewards 15 diamonds.
class RewardPopupTest : public RewardsTest {
protected:
    // The data manager gets a pointer to the defaults, which is why they are a member and not a
    // local. The car's rows carry no level number: level 3 is the row at index 2, worth 15
    // diamonds.
    RewardPopupTest() {
        Item<CurrencyConfig>(10102);
        Item<MaterialConfig>(10213).sprite = "item_xpcard";
        defaults.Array_LevelsXP = {{2, 100, {10102, 10}}, {3, 300, {10102, 30}}};
        Engine::GameObject::Create("DataManager").AddComponent<Vexor::Drivora::DataManager>().DefaultConfig = &defaults;
        car.XPConfig.Array_Levels = {{0, {10102, 0}}, {100, {10102, 5}}, {300, {10102, 15}}};
        // The level-up event reports this id as its character.
        Profile().selectCarId = 7;
    }
    // The flag lives in the shared save data, so a test that depends on it sets it before showing
    // the popup.
    void Paying(bool paying) { SaveDataManager::Instance().userProfile.SetIsPurchased(paying); }
    // This reads the button's own active flag, not whether its parents are active.
    static bool Shown(const Engine::Ref<Engine::Button>& button) { return button->GetGameObject().ActiveSelf(); }

    Vexor::Drivora::UserDefaultSO defaults;
    Vexor::Drivora::SpecificCarSO car{7};
};

}  // namespace

// The base reward is 10. A payer collects 20 at once and is offered no ad; the others collect 10,
// or 20 after the ad.
TEST_F(RewardPopupTest, ALevelUpRewardIsDoubledForAPayerAndByAnAdForOthers) {
    struct Case {
        bool paying;
        bool watch;
        std::int64_t claimed;
        bool adsButton;
    };
    for (const Case& c : {Case{true, false, 20, false}, Case{false, false, 10, true}, Case{false, true, 20, true}}) {
        Paying(c.paying);
        // Clearing the recorded requests makes index 0 this case's own request.
        backend->adds.clear();
        PlayerLevelUpPopup* popup = popups->Show<PlayerLevelUpPopup>();
        int closes = 0;
        popup->OnClose([&] { ++closes; });
        popup->ShowLevelUp(2);
        EXPECT_EQ(popup->txtLevel->GetText(), "2");
        EXPECT_EQ(Shown(popup->btnWatchAds), c.adsButton);
        Tap(c.watch ? popup->btnWatchAds.Get() : popup->btnCollect.Get());
        ASSERT_EQ(backend->adds.size(), 1u) << c.paying << c.watch;
        EXPECT_EQ(backend->adds[0].items, (std::vector<ItemData>{{10102, c.claimed}}));
        // The popup has closed by now although the backend answers only further down, so closing
        // does not wait for the answer.
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(popup->haveWatchedAdsRewared, c.watch);
        backend->Succeed(0, {{10102, c.claimed}});
        // The hide animation must finish before the next case shows the same kind of popup.
        Settle();
    }
    // Three cases ran but one ad was shown: collecting must not start an ad.
    EXPECT_EQ(ads->placements, (std::vector<std::string>{"levelup_car"}));
    EXPECT_EQ(VexorTracking::Instance().Recorded().front(), (TrackedEvent{"level_up", {{"level", "2"}, {"character", "7"}}}));
}

TEST_F(RewardPopupTest, AFailedAdLeavesTheLevelUpRewardAndThePopupAsTheyWere) {
    Paying(false);
    // The ads double reports an early close through the failure callback, so the completion that
    // would double the reward doesn't run.
    ads->outcome = FakeAds::Outcome::CloseEarly;
    PlayerLevelUpPopup* popup = popups->Show<PlayerLevelUpPopup>();
    popup->ShowLevelUp(2);
    Tap(popup->btnWatchAds.Get());
    EXPECT_EQ(popup->Reward, ItemData(10102, 10));
    EXPECT_TRUE(popup->Showed());
    EXPECT_TRUE(backend->adds.empty());
}

TEST_F(RewardPopupTest, AShareHidesTheButtonsForTheShotAndShowsThemAsTheyWereBefore) {
    // Without a target the share sheet's double answers as a failed share.
    share->target = "facebook";
    // The payer's pass matters most: the ad button was hidden before the shot, so showing all
    // buttons again afterwards would be wrong.
    for (const bool paying : {true, false}) {
        Paying(paying);
        PlayerLevelUpPopup* popup = popups->Show<PlayerLevelUpPopup>();
        popup->ShowLevelUp(2);
        Tap(popup->btnShare.Get());
        EXPECT_TRUE(Shown(popup->btnShare));
        EXPECT_TRUE(Shown(popup->btnCollect));
        EXPECT_EQ(Shown(popup->btnWatchAds), !paying);
        popup->Close();
        Settle();
    }
    EXPECT_EQ(share->shares, 2);
    EXPECT_EQ(EventNames().back(), "share");
}

TEST_F(RewardPopupTest, ACarReachingLevelThreeShowsThreeStarsAndTheRewardOfRowTwo) {
    Paying(false);
    // The screen double writes "with record" when it is given a user car, so the car has to be
    // owned for the expected line.
    Own(7);
    CarLevelUpPopup* popup = popups->Show<CarLevelUpPopup>();
    popup->ShowLevelUp(car, 3);
    EXPECT_EQ(popup->Reward, ItemData(10102, 15));
    EXPECT_EQ(dynamic_cast<RecordingCell*>(popup->RewardCollector->GetView(0)->itemDisplayers[0].Get())->shown, ItemData(10102, 15));
    // The whole list is compared, so the order of the calls and the absence of others are checked
    // as well.
    EXPECT_EQ(screenDouble->calls,
              (std::vector<std::string>{"background levelup_background", "camera 4", "level-up pose", "car model with record", "stars 3"}));
    // This drops the opening calls, so the next comparison covers what collecting undoes.
    screenDouble->calls.clear();
    Tap(popup->btnCollect.Get());
    EXPECT_EQ(backend->adds.at(0).items, (std::vector<ItemData>{{10102, 15}}));
    EXPECT_EQ(screenDouble->calls, (std::vector<std::string>{"cameras off", "header", "background off", "garage panel", "stars off"}));
}

TEST_F(RewardPopupTest, NoExperienceCardShowsXZeroAndAUseButtonThatDoesNotReact) {
    XPCardPopup* popup = popups->Show<XPCardPopup>();
    EXPECT_EQ(popup->txtCountCard->GetText(), "x 0");
    EXPECT_FALSE(popup->BtnUse->Interactable());
    // The direct call bypasses the disabled button, so the popup itself must refuse to spend a
    // card it doesn't have.
    popup->Use();
    EXPECT_TRUE(Inventory().WSCart().empty());
}

TEST_F(RewardPopupTest, AUsedCardGivesItsExperienceOnlyOnceTheBackendTookIt) {
    Inventory().SetAmount(10213, 2, OtherModules::Common::NotifyType::Nothing);
    std::vector<std::int64_t> used;
    XPCardPopup* popup = popups->Show<XPCardPopup>();
    popup->SetOnUse([&](std::int64_t xp) { used.push_back(xp); });
    EXPECT_EQ(popup->txtCountCard->GetText(), "x 2");
    Tap(popup->BtnUse.Get());
    ASSERT_EQ(backend->adds.size(), 1u);
    // Spending is sent as a negative amount. Until the backend answers, the callback must not have
    // run.
    EXPECT_EQ(backend->adds[0].items, (std::vector<ItemData>{{10213, -1}}));
    EXPECT_TRUE(used.empty());
    // The answer's count of 1 agrees with the two cards held less the one spent, and the label
    // follows it.
    backend->Succeed(0, {{10213, 1}});
    EXPECT_EQ(used, (std::vector<std::int64_t>{20000}));
    EXPECT_EQ(popup->txtCountCard->GetText(), "x 1");
    Tap(popup->BtnUse.Get());
    // The first request is still recorded, so the second one has index 1.
    backend->FailAdd(1, 4);
    backend->ConfirmNotice();
    EXPECT_EQ(used.size(), 1u);
    EXPECT_FALSE(Inventory().HaveMissCart());  // a failed spend is dropped, no experience given
}

TEST_F(RewardPopupTest, BuyingMoreCardsOpensTheShopOnItsConsumables) {
    popups->Show<XPCardPopup>()->BuyMore();
    // The popup closes itself before the shop is of use, leaving no frame open. The shop panel
    // must come before its tab.
    EXPECT_EQ(popups->GetActiveFrameCount(), 0);
    EXPECT_EQ(screenDouble->calls, (std::vector<std::string>{"shop", "consumables tab"}));
}

TEST_F(RewardPopupTest, TheClaimPopupEndsOnTheThirdTapOfThreeRewards) {
    ClaimItemPopup* popup = popups->GetFrame<ClaimItemPopup>();
    // The rewards are set before the popup is shown, so the first one is in the cell at once. The
    // two rewards of 10102 stay separate and take a tap each.
    popup->SetBonusRewards({{10102, 1}, {10102, 2}, {10213, 3}});
    popups->Show(popup);
    int done = 0;
    popup->SetOnShowAllCompleted([&] { ++done; });
    // The cell is read anew on each call because its item changes with every tap.
    const auto shown = [&] { return dynamic_cast<RecordingCell*>(popup->itemDisplayers[0].Get())->shown; };
    EXPECT_EQ(shown(), ItemData(10102, 1));
    popup->TapToContinue();
    popup->TapToContinue();
    EXPECT_EQ(shown(), ItemData(10213, 3));
    // After two taps the last reward is on view but not yet dismissed, so completion must wait for
    // the third.
    EXPECT_EQ(done, 0);
    popup->TapToContinue();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(popup->Showed());
    EXPECT_TRUE(popup->List_BonusRewards.empty());
}
