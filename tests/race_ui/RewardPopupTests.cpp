// The reward popup: the listed rewards, the experience bar with its level-up, the boss rewards,
// the one-time rating offer, the rating section and Continue's routing.
#include <gtest/gtest.h>

#include "app/account/SaveDataManager.h"
#include "engine/platform/Log.h"
#include "items/CurrencyConfig.h"
#include "items/ui/LevelUpPopups.h"
#include "tests/race_ui/PodiumFixture.h"

using namespace PodiumRig;

namespace {

// The experience, the boss reward ids and the trophies have to be set before Open(), because the
// tests read the bar, the texts and the list straight after it.
class RewardPopupTest : public PodiumTest {
protected:
    RewardPopupTest() {
        Item<CurrencyConfig>(10101);
        Item<CurrencyConfig>(10102);
        Inventory().StartUseCart();
    }

    /// The player's level and experience before and after the race.
    void Experience(std::int64_t preLevel, std::int64_t preExp, std::int64_t level, std::int64_t exp) {
        UserProfile& profile = Profile();
        profile.PreLevel = preLevel;
        profile.PreExp = preExp;
        profile.level = level;
        profile.exp = exp;
        // Derived from the two pairs: (2, 150) to (2, 150) leaves it false, while a change of
        // either the level or the experience sets it.
        profile.IsExpChanged = preLevel != level || preExp != exp;
    }
    EndGameRewardPopup& Open() {
        EndGameRewardPopup* popup = popups->Show<EndGameRewardPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Reads the image that moves over time, so a test sees where the bar stands at this moment,
    // from 0 for empty to 1 for full, and not where it is heading.
    static float Bar(EndGameRewardPopup& popup) { return popup.expProgressBar->Fraction(*popup.expProgressBar->imgCurrentValueLerp); }
    static std::string Xp(EndGameRewardPopup& popup) { return popup.txtXP->GetText(); }
    std::vector<std::pair<std::int32_t, std::int64_t>> Listed(EndGameRewardPopup& popup) {
        std::vector<std::pair<std::int32_t, std::int64_t>> listed;
        for (const ItemData& item : *popup.rewardCollector->Items) listed.emplace_back(item.Id(), item.Amount());
        return listed;
    }
    BossRewardPopup* BossRewards() { return popups->GetActiveFrame<BossRewardPopup>(); }
};

}  // namespace

TEST_F(RewardPopupTest, TheListShowsTheMergedCartOrTheTutorialsSingleCash) {
    Inventory().AddCart(10101, 300);
    Inventory().AddCart(10213, 2);
    Inventory().AddCart(10101, 200);
    EndGameRewardPopup& popup = Open();
    // The two adds of 10101 merge to 300 + 200 = 500 and keep the place of the first one, ahead of
    // 10213.
    EXPECT_EQ(Listed(popup), (std::vector<std::pair<std::int32_t, std::int64_t>>{{10101, 500}, {10213, 2}}));
    EXPECT_FALSE(Inventory().IsUsingCart()) << "the cart is closed";
    EXPECT_FALSE(popup.multiplayerContainer->ActiveSelf());
    EXPECT_FALSE(popup.btnContinue->GetGameObject().ActiveSelf());
    Engine::Loop::AdvanceSeconds(1.1);
    EXPECT_TRUE(popup.btnContinue->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup.btnContinue->Interactable());

    // The tutorial replaces the two cart entries by one of 10000. Switching to multiplayer brings
    // both back while the tutorial flag is still set, so the mode wins over the flag.
    raceTutorial->showing = true;
    EXPECT_EQ(EndGameRewardPopup::RaceRewards().size(), 1u);
    EXPECT_EQ(EndGameRewardPopup::RaceRewards()[0].Id(), 10101);
    EXPECT_EQ(EndGameRewardPopup::RaceRewards()[0].Amount(), 10000);
    game->ModePlay = EModePlay::Multiplay;
    EXPECT_EQ(EndGameRewardPopup::RaceRewards().size(), 2u) << "never the tutorial's cash in multiplayer";
}

TEST_F(RewardPopupTest, TheBarFillsWithinALevel) {
    // The expected texts put level 2 between 100 and 300 experience: 150 is 50 of 200, a bar of
    // 0.25, and 250 is 150 of 200, a bar of 0.75.
    Experience(2, 150, 2, 250);
    game->rewardWingId = 501;
    EndGameRewardPopup& popup = Open();
    EXPECT_NEAR(Bar(popup), 0.25f, 1e-4f);
    EXPECT_EQ(Xp(popup), "50/200");
    Engine::Loop::AdvanceSeconds(0.5);
    Engine::Loop::AdvanceSeconds(0.3);
    EXPECT_GT(Bar(popup), 0.25f);
    Engine::Loop::AdvanceSeconds(2.0);
    EXPECT_NEAR(Bar(popup), 0.75f, 1e-4f);
    EXPECT_EQ(Xp(popup), "150/200");
    ASSERT_NE(BossRewards(), nullptr) << "the boss rewards follow the bar";
}

TEST_F(RewardPopupTest, ALevelGainedFillsTheBarThenRefillsItThenOpensTheLevelUpBeforeTheBossRewards) {
    // The gain crosses from level 2 into level 3. Level 2 ends at 300, so 250 stands at 150 of
    // 200; level 3 starts there and spans 500, so 400 ends at 100 of 500, a bar of 0.2.
    Experience(2, 250, 3, 400);
    game->rewardWingId = 501;
    // A pattern id of 0 counts as no reward, like -1: the boss list below holds just the wing and
    // the car.
    game->rewardPatternId = 0;
    game->rewardCarId = 77;
    EndGameRewardPopup& popup = Open();
    EXPECT_NEAR(Bar(popup), 0.75f, 1e-4f);
    EXPECT_EQ(Xp(popup), "150/200");
    // The first fill ends full; the count reaches the band.
    std::vector<std::string> texts;
    // One frame at a time, for at most 240 frames, so that the texts the count passes through are
    // seen; a single long advance would leave only the last one to read.
    for (int i = 0; i < 240 && !popups->GetActiveFrame<PlayerLevelUpPopup>(); ++i) {
        Engine::Loop::Advance(1);
        if (texts.empty() || texts.back() != Xp(popup)) texts.push_back(Xp(popup));
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "200/200"), texts.end());
    auto* levelUp = popups->GetActiveFrame<PlayerLevelUpPopup>();
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(Xp(popup), "100/500");
    EXPECT_NEAR(Bar(popup), 0.2f, 1e-4f);
    EXPECT_EQ(BossRewards(), nullptr) << "not before the level-up closes";
    levelUp->Close();
    Engine::Loop::AdvanceSeconds(0.5);
    BossRewardPopup* boss = BossRewards();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->List_BonusRewards.size(), 2u);
    EXPECT_EQ(boss->List_BonusRewards[0].Id(), 501) << "wing first";
    EXPECT_EQ(boss->List_BonusRewards[1].Id(), 77);
    EXPECT_EQ(game->rewardWingId, -1);
    EXPECT_EQ(game->rewardCarId, -1);
}

TEST_F(RewardPopupTest, BossRewardsNeverCarryIntoALaterRaceWhenNoExperienceChanged) {
    Experience(2, 150, 2, 150);
    game->rewardWingId = 501;
    game->rewardPatternId = 502;
    game->rewardCarId = 77;
    EndGameRewardPopup& popup = Open();
    Engine::Loop::AdvanceSeconds(3.0);
    EXPECT_EQ(BossRewards(), nullptr) << "without an experience change no boss rewards show";
    EXPECT_EQ(Xp(popup), "50/200");
    popup.Close();
    Engine::Loop::AdvanceSeconds(0.5);
    // The boss popup never took these ids, yet after the close they must be back at -1, the value
    // for none, which makes BossRewards() empty.
    EXPECT_EQ(game->rewardWingId, -1);
    EXPECT_EQ(game->rewardPatternId, -1);
    EXPECT_EQ(game->rewardCarId, -1);
    EXPECT_TRUE(EndGameRewardPopup::BossRewards().empty());
}

TEST_F(RewardPopupTest, TheRatingOfferIsMadeOncePerAccountAndAcceptingPaysTwentyDiamonds) {
    for (bool accept : {false, true}) {
        // Showing the offer sets isRated and the boss popup uses up the wing id, so each pass has
        // to set both anew.
        SaveDataManager::Instance().userData.isRated = false;
        backend->adds.clear();
        Experience(2, 150, 2, 250);
        game->rewardWingId = 501;
        EndGameRewardPopup& popup = Open();
        Engine::Loop::AdvanceSeconds(3.0);
        BossRewardPopup* boss = BossRewards();
        ASSERT_NE(boss, nullptr);
        boss->TapToContinue();
        Engine::Loop::AdvanceSeconds(0.5);
        auto* offer = popups->GetActiveFrame<ConfirmPopupReward>();
        ASSERT_NE(offer, nullptr) << accept;
        EXPECT_EQ(offer->messageText->GetText(), "Rate us");
        EXPECT_EQ(offer->txtAmount->GetText(), "20");
        EXPECT_TRUE(SaveDataManager::Instance().userData.isRated) << "the offer is used up when shown";
        Engine::LogCapture log;
        if (accept)
            offer->OnConfirmButtonClicked();
        else
            offer->OnCancelButtonClicked();
        // Accepting claims 20 diamonds at "trophy_reward" and sends them with "addItem".
        ASSERT_EQ(backend->adds.size(), accept ? 1u : 0u);
        if (accept) {
            ASSERT_EQ(backend->adds[0].items.size(), 1u);
            EXPECT_EQ(backend->adds[0].items[0].Id(), 10102);
            EXPECT_EQ(backend->adds[0].items[0].Amount(), 20);
            EXPECT_EQ(VexorTracking::Instance().Recorded().back().name, "earn_virtual_currency");
        }
        // The two advances bracket the delay: no store warning at 0.4 s, one by 0.6 s after
        // accepting, and none at all after declining.
        Engine::Loop::AdvanceSeconds(0.4);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "store"), 0);
        Engine::Loop::AdvanceSeconds(0.2);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "store") > 0, accept) << "the store page 0.5 s later";
        popup.Close();
        Engine::Loop::AdvanceSeconds(0.5);
    }
    // Used up: the next race makes no offer.
    Experience(2, 150, 2, 250);
    // isRated is still true from the last pass, so the same path of bar, boss popup and tap now
    // ends without an offer.
    game->rewardWingId = 501;
    Open();
    Engine::Loop::AdvanceSeconds(3.0);
    BossRewards()->TapToContinue();
    Engine::Loop::AdvanceSeconds(0.5);
    EXPECT_EQ(popups->GetActiveFrame<ConfirmPopupReward>(), nullptr);
}

TEST_F(RewardPopupTest, TheRatingSectionShowsTheChangeAndTheTrophyProgress) {
    // A trophy count of 80 lies below the first score of 100, so the bar ends at 80/100 = 0.8, and
    // a win of 5 starts it from 75, or 0.75. In both losing cases the bar starts where it ends.
    trophies->scores = {100, 300, 600};
    struct Case {
        std::int64_t trophy;
        EndGameResult result;
        std::int32_t change;
        const char* mmr;
        float start, end;
    } cases[] = {{350, EndGameResult::Win, 5, "+5", 0.1667f, 0.5833f},
                 {80, EndGameResult::Win, 5, "+5", 0.75f, 0.8f},
                 {80, EndGameResult::Lose, 0, "+0", 0.8f, 0.8f},
                 {350, EndGameResult::Lose, -2, "-2", 0.1667f, 0.1667f}};
    for (const Case& c : cases) {
        Profile().trophy = c.trophy;
        EndGameRewardPopup& popup = Open();
        // Open() alone leaves the rating section hidden; this call shows it and places the bar at
        // its start value before any frame runs, so the start can be read at once and the end 0.7
        // s later.
        popup.ShowMultiplayer(c.result, c.change);
        EXPECT_TRUE(popup.multiplayerContainer->ActiveSelf());
        EXPECT_EQ(popup.txtMMR->GetText(), c.mmr);
        EXPECT_NEAR(popup.trophyProcessBar->FillAmount(), c.start, 1e-3f) << c.trophy;
        Engine::Loop::AdvanceSeconds(0.7);
        EXPECT_NEAR(popup.trophyProcessBar->FillAmount(), c.end, 1e-3f) << c.trophy;
        EXPECT_EQ(popup.txtTrophyProcess->GetText().back(), '%');
        popup.Close();
        Engine::Loop::AdvanceSeconds(0.5);
    }
}

TEST_F(RewardPopupTest, ContinueGoesToTheGameModeScreenOnlyWithTheTutorialsDoneAndNoCondition) {
    // By the table, complete must be set, ccc rules the screen out, and cew rules it out unless
    // extraDone is set too.
    struct Case {
        bool complete, cew, extraDone, ccc, gameMode;
    } cases[] = {{true, false, false, false, true},
                 {false, false, false, false, false},
                 {true, true, false, false, false},
                 {true, true, true, false, true},
                 {true, false, false, true, false}};
    for (const Case& c : cases) {
        lobby->complete = c.complete;
        lobby->cew = c.cew;
        lobby->extraComplete = c.extraDone;
        lobby->ccc = c.ccc;
        EXPECT_EQ(EndGameRewardPopup::ContinueToGameMode(), c.gameMode) << c.complete << c.cew << c.extraDone << c.ccc;
    }
    EndGameRewardPopup& popup = Open();
    popup.OnContinueButtonClicked();
    EXPECT_EQ(lobby->ended, std::vector<int>{IResultLobby::kTutorialRace});
}
