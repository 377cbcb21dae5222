// The ads box: the ladder's rungs unlocked by rewarded ads with a wait between them, claims sent
// in one change, the reset after its hours with the new chapter's ladder, and the lobby button.
#include <gtest/gtest.h>

#include "items/BoxAdsState.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/ui/BoxAdsPopup.h"
#include "tests/items/RewardsFixture.h"

using namespace Vexor::Drivora2;
using OtherModules::Inventory::ItemData;
using Vexor::Drivora::BoxAdsItemDisplayer;
using Vexor::Drivora::BoxAdsSaveData;
using Vexor::Drivora::BoxAdsState;

namespace {

/// Chapter 0's ladder of five rewards (300 cash first) and chapter 1's of three.
class AdsBoxTest : public RewardsTest {
protected:
    // The ladders are filled before LoadMiscRecord, because loading fits the saved rungs to
    // chapter 0's ladder: a fresh record ends up with five rungs.
    AdsBoxTest() {
        Item<CurrencyConfig>(10101);
        Item<CurrencyConfig>(10102);
        Item<MaterialConfig>(10201);
        config.ChapterAdsRewardConfigs.resize(2);
        for (const ItemData& reward :
             {ItemData(10101, 300), ItemData(10102, 10), ItemData(10201, 5), ItemData(10101, 600), ItemData(10102, 20)})
            Rung(0, reward);
        for (const ItemData& reward : {ItemData(10201, 1), ItemData(10201, 2), ItemData(10201, 3)}) Rung(1, reward);
        LoadMiscRecord();
    }
    // Appends to the chapter's ladder, so the order of the calls is the order of the rungs. The
    // chapter must be 0 or 1, since the constructor makes room for two and the index is not
    // checked.
    void Rung(int chapter, const ItemData& reward) {
        Vexor::Drivora::AdsRewardConfig& rung =
            config.ChapterAdsRewardConfigs[static_cast<std::size_t>(chapter)].AdsRewardConfigs.emplace_back();
        rung.Reward = reward;
    }
    static BoxAdsSaveData& State() { return BoxAdsState::Current(); }
    BoxAdsPopup& OpenPopup() {
        BoxAdsPopup* popup = popups->Show<BoxAdsPopup>();
        Frames(1);  // the cells wire their buttons
        return *popup;
    }
    // The view is dereferenced without a check, so the index must be that of a rung the popup has
    // laid out.
    BoxAdsItemDisplayer& Cell(BoxAdsPopup& popup, int index) { return *popup.boxAdsItemCollector->GetView(index); }
    static bool Shown(const Engine::Ref<Engine::Button>& button) { return button->GetGameObject().ActiveSelf(); }
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object->ActiveSelf(); }

    Vexor::Drivora::BoxAdsSO config;
};

}  // namespace

TEST_F(AdsBoxTest, ANewLadderCanBeWatchedAtOnceAndTheLobbyCountsDownEightHours) {
    // The text is read with no frame run after Show, so Show itself must write the countdown and
    // not leave it to the first tick.
    EXPECT_EQ(popups->Show<BoxAdsPopup>()->txtTime->GetText(), "Refresh in 08:00:00");
    BoxAdsPopup& popup = OpenPopup();
    BoxAdsItemDisplayer& first = Cell(popup, 0);
    EXPECT_TRUE(Shown(first.btnWatchAds));
    EXPECT_FALSE(Shown(first.goTime));
    EXPECT_FALSE(Shown(first.btnClaim));
    // With ri at 0 only the rung at index 0 offers an ad; the later ones wait for their turn.
    EXPECT_FALSE(Shown(Cell(popup, 1).btnWatchAds));
    Engine::GameObject& lobby = Engine::GameObject::Create("Lobby").AddComponent<Engine::Canvas>().GetGameObject();
    Vexor::Drivora::BoxAdsButtonGUI& button = BuildBoxAdsButton(lobby);
    button.Show();
    EXPECT_EQ(button.txtTime->GetText(), "08:00:00");
}

TEST_F(AdsBoxTest, AWatchedAdMakesItsRungClaimableAndTheNextWaitsTwoMinutes) {
    // An hour passes first so that Now() differs from the time of loading; a wait counted from the
    // load would fail the checks below.
    Pass(1);
    BoxAdsPopup& popup = OpenPopup();
    // The fake ad finishes inside the tap, so the state can be checked without running frames.
    Tap(Cell(popup, 0).btnWatchAds.Get());
    EXPECT_EQ(ads->placements, (std::vector<std::string>{"box_ads"}));
    // ri counts the ads watched. At 1, rung 0 (below ri) is claimable and rung 1 (equal to ri) is
    // the next to watch.
    EXPECT_EQ(State().ri, 1);
    EXPECT_EQ(State().wt, Now() + Engine::TimeSpan::FromSeconds(120));
    // The rewarded ad also moves irt, which lives in the lobby's ad data and not in the box's own
    // record.
    EXPECT_EQ(SaveDataManager::Instance().userData.AdsLobbyData.irt,
              Now() + Engine::TimeSpan::FromSeconds(AdsLobbyData::kInterstitialTimeRefreshSeconds));
    EXPECT_EQ(MiscFile()["BoxAdsSaveData"]["ri"], 1);
    BoxAdsItemDisplayer& first = Cell(popup, 0);
    BoxAdsItemDisplayer& second = Cell(popup, 1);
    EXPECT_TRUE(Shown(first.btnClaim));
    EXPECT_FALSE(Shown(first.btnWatchAds));
    EXPECT_FALSE(Shown(second.btnWatchAds));
    EXPECT_TRUE(Shown(second.goTime));
    EXPECT_EQ(second.txtTime->GetText(), "02:00");
    // One second more than the wait of 120, in quarter-second frames. The cell must swap its timer
    // for the button by itself, as nothing reloads the popup here.
    Engine::Loop::AdvanceSeconds(121.0, 0.25);
    EXPECT_TRUE(Shown(second.btnWatchAds));
    EXPECT_FALSE(Shown(second.goTime));
}

TEST_F(AdsBoxTest, WithoutNetworkOrAnAdOrWhenTheAdFailsNothingChanges) {
    BoxAdsPopup& popup = OpenPopup();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Tap(Cell(popup, 0).btnWatchAds.Get());
    EXPECT_EQ(NoticeText(), "No network");
    // The network comes back before the ad is taken away, so the second notice can only be about
    // the missing ad. Mobile data counts as a network.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ads->ready = false;
    Tap(Cell(popup, 0).btnWatchAds.Get());
    EXPECT_EQ(NoticeText(), "No ad ready");
    EXPECT_EQ(Notice()->txtConfirm->GetText(), "OK");
    ads->ready = true;
    // Both outcomes end without a reward, and each logs one failure, which gives the count of 2
    // below.
    for (const FakeAds::Outcome outcome : {FakeAds::Outcome::Fail, FakeAds::Outcome::CloseEarly}) {
        ads->outcome = outcome;
        Tap(Cell(popup, 0).btnWatchAds.Get());
    }
    EXPECT_EQ(State().ri, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Log, "Box Ads Fail"), 2);
}

TEST_F(AdsBoxTest, AClaimSendsOneChangeAndPresentsWhatItGave) {
    // Stands in for one watched ad. It is set before the popup opens, so the cells are laid out
    // with rung 0 already claimable.
    State().ri = 1;
    BoxAdsPopup& popup = OpenPopup();
    BoxAdsItemDisplayer& first = Cell(popup, 0);
    Tap(first.btnClaim.Get());
    ASSERT_EQ(backend->adds.size(), 1u);
    EXPECT_EQ(backend->adds[0].items, (std::vector<ItemData>{{10101, 300}}));
    // The cell holds its claim view through a base type; the cast reaches the test's recording
    // double and gives null if another view was built.
    auto* view = dynamic_cast<RecordingClaimView*>(first.bPClaimItem.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->presented, (std::vector<ItemData>{{10101, 300}}));
    EXPECT_TRUE(Shown(first.goReceived));
    EXPECT_FALSE(Shown(first.btnClaim));
    // The backend has not answered yet, so the claimed flag is saved at the tap and does not wait
    // for a success.
    EXPECT_EQ(MiscFile()["BoxAdsSaveData"]["ards"][0]["IsClaimed"], true);
    EXPECT_FALSE(Inventory().IsUsingCart());
    Tap(first.btnClaim.Get());  // a second tap on a received rung claims nothing
    EXPECT_EQ(backend->adds.size(), 1u);
    // The first argument is the index of the send, the second the error code. The failure raises a
    // notice, which is confirmed before the kept change is checked.
    backend->FailAdd(0, 4);  // a time-out keeps the change for the next sign-in
    backend->ConfirmNotice();
    EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10101, 300}}));
}

TEST_F(AdsBoxTest, EveryAdWatchedShowsTheAllUnlockedMarkWhileRungsAreStillClaimable) {
    // Five equals the number of rungs in chapter 0's ladder, so no ad is left, while rung 4 is
    // still unclaimed and keeps its claim button.
    State().ri = 5;
    BoxAdsPopup& popup = OpenPopup();
    EXPECT_TRUE(Shown(popup.goClaimedAll));
    EXPECT_TRUE(Shown(Cell(popup, 4).btnClaim));
    State().ri = 4;
    // LoadList lays the open popup out again from the changed state, without another Show.
    popup.LoadList();
    EXPECT_FALSE(Shown(popup.goClaimedAll));
}

TEST_F(AdsBoxTest, EightHoursOnTheLadderResetsToTheNewChaptersLadderAndIsSaved) {
    State().ri = 3;
    // A claimed flag and a raised ri are left behind on purpose, so that a reset that carried
    // either over would be caught.
    State().ards[0].IsClaimed = true;
    // The reset takes its ladder from the story's chapter at that moment, so the chapter changes
    // before the popup opens.
    story->chapter = 1;
    // Eight hours after loading is exactly the saved reset time, so reaching it is enough; it need
    // not be passed.
    Pass(8);
    BoxAdsPopup& popup = OpenPopup();
    EXPECT_EQ(State().ri, 0);
    EXPECT_EQ(State().cri, 1);
    ASSERT_EQ(State().ards.size(), 3u);
    // A fatal check, because the next line dereferences the pointer. Index 2 is the last rung of
    // the three-rung ladder.
    ASSERT_NE(BoxAdsState::RungConfig(State(), 2), nullptr);
    EXPECT_EQ(BoxAdsState::RungConfig(State(), 2)->Reward, ItemData(10201, 3));
    EXPECT_FALSE(State().ards[0].IsClaimed);
    EXPECT_EQ(State().rt, Now() + Engine::TimeSpan::FromHours(8));
    EXPECT_EQ(MiscFile()["BoxAdsSaveData"]["cri"], 1);
    EXPECT_EQ(MiscFile()["BoxAdsSaveData"]["ards"].size(), 3u);
    EXPECT_EQ(popup.boxAdsItemCollector->Capacity, 3);
    // The first rung has no wait after a reset, so it can be watched and claimed at once, and it
    // pays chapter 1's first reward and not the 300 cash.
    Tap(Cell(popup, 0).btnWatchAds.Get());
    Tap(Cell(popup, 0).btnClaim.Get());
    EXPECT_EQ(backend->adds.at(0).items, (std::vector<ItemData>{{10201, 1}}));
}

TEST_F(AdsBoxTest, SavedRungsAreMatchedToTheLadderByPositionAtLoad) {
    BoxAdsSaveData& saved = SaveDataManager::Instance().userData.BoxAdsSaveData;
    // A record shorter than the ladder of five, with its second rung claimed.
    saved.ards.resize(2);
    saved.ards[1].IsClaimed = true;
    BoxAdsState::Save();
    // Proves that the file really holds two rungs, so the five found after loading were filled in
    // by the load.
    ASSERT_EQ(MiscFile()["BoxAdsSaveData"]["ards"].size(), 2u);
    LoadMiscRecord();
    ASSERT_EQ(State().ards.size(), 5u);
    EXPECT_TRUE(State().ards[1].IsClaimed);
    EXPECT_FALSE(State().ards[4].IsClaimed);
    // A rung added by the load gets its position as its Index.
    EXPECT_EQ(State().ards[4].Index, 4);
}

TEST_F(AdsBoxTest, TheAdServiceIsAskedEveryFiveSecondsUntilAnAdIsReady) {
    ads->ready = false;
    OpenPopup();
    // Opening the popup may already ask the service, so the later counts are measured from here.
    const int atShow = ads->readyChecks;
    // Stops just short of the third check: 14.9 seconds cover those at 5 and 10 but not the one at
    // 15.
    Engine::Loop::AdvanceSeconds(14.9, 0.1);
    EXPECT_EQ(ads->readyChecks, atShow + 2);
    ads->ready = true;
    Engine::Loop::AdvanceSeconds(10.0, 0.1);
    // The check at 15 seconds finds the ad and is the last. Had the asking gone on, the one at 20
    // would make the count atShow + 4.
    EXPECT_EQ(ads->readyChecks, atShow + 3);
}

TEST_F(AdsBoxTest, AResetTimeOfNoHoursResetsOnceAndCountsNothing) {
    // Changed after loading, so the saved reset time is still eight hours ahead and falls due with
    // the Pass below. The next one is then now plus zero hours, which is not ahead, and the button
    // logs an error.
    config.ResetTime = 0.0f;
    Pass(8);
    Engine::GameObject& lobby = Engine::GameObject::Create("Lobby").AddComponent<Engine::Canvas>().GetGameObject();
    BuildBoxAdsButton(lobby).Show();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "next reset is not ahead"));
}
