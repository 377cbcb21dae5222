// The final standings of a multiplayer or shadow race: its rows, the local row's colour, the
// shadow race's numbering by time, and Done's routing.
#include <gtest/gtest.h>

#include "app/account/ports/BackendProfile.h"
#include "race/GameHelperUtilities.h"
#include "race/ports/RaceSession.h"
#include "tests/race_ui/PodiumFixture.h"

using namespace PodiumRig;

namespace {

/// The session's records and the room's clients.
struct FakeSession final : IResultSession, IGameNetPortal, IWS_ShadowRace, IBackendProfile {
    // Client id and record, in the order the test gives; the popup has to do the sorting.
    std::vector<std::pair<std::uint64_t, StandingRecord>> cache;
    std::vector<StandingRecord> ghosts, own;
    std::vector<ShadowLeaderBoardEntry> board;
    std::optional<std::pair<EndGameResult, std::int32_t>> trophy;
    std::uint64_t localId = 2;
    std::optional<UserClient> local;
    bool ranked = false;
    std::string userId = "u-me";

    std::vector<std::pair<std::uint64_t, StandingRecord>> RaceCache() override { return cache; }
    std::vector<StandingRecord> ReplayRecords() override { return ghosts; }
    std::vector<StandingRecord> OwnRecords() override { return own; }
    std::optional<std::pair<EndGameResult, std::int32_t>> TrophyEndGame() override { return trophy; }
    std::uint64_t LocalClientId() override { return localId; }
    // Answers for the local id alone, and with nothing even there while local is unset, as in the
    // shadow race test.
    std::optional<UserClient> UserClientOf(std::uint64_t id) override { return id == localId ? local : std::nullopt; }
    bool isRank() override { return ranked; }
    std::vector<ShadowLeaderBoardEntry> leaderBoard(int) override { return board; }
    std::string BackendUserId() override { return userId; }
};

// A time or nitro of 0 is shown as dashes, so a record made without a nitro argument lists "--".
StandingRecord Record(const std::string& name, const std::string& uid, int place, float time, std::int16_t nitro = 0) {
    StandingRecord record;
    record.userName = name;
    record.uid = uid;
    record.positionEndGame = place;
    record.timeEndGame = time;
    record.nitroTime = nitro;
    return record;
}

class StandingsTest : public PodiumTest {
protected:
    StandingsTest() {
        // One object answers all four ports, so a test steers everything through the fields of
        // session. It is declared further down but has an initializer, so it exists before this
        // constructor body runs.
        ports.Use<IResultSession, IGameNetPortal, IWS_ShadowRace, IBackendProfile>(session);
        game->ModePlay = EModePlay::Multiplay;
        game->List_TopPlayerData = {Racer("me")};
    }
    GameResultLeaderBoardPopup& Standings() {
        // Set the session and game fields before this call: the rows are read from the finished
        // scene one frame later. objects is kept so that a test can tear the scene down.
        objects = BuildPodiumScene();
        Engine::Loop::Advance(1);
        return *objects.standings;
    }
    static std::vector<std::string> Names(const GameResultLeaderBoardPopup& standings) {
        std::vector<std::string> names;
        for (const auto& row : standings.Rows()) names.push_back(row->txtNamePlayer->GetText());
        return names;
    }
    static bool Highlighted(const PlayerLeaderBoardEndGame& row) { return row.txtNamePlayer->GetColor() == row.colorFirst; }

    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
};

}  // namespace

TEST_F(StandingsTest, AMultiplayerRaceListsItsRacersByFinalPlaceWithoutSpectators) {
    StandingRecord watcher = Record("watcher", "u-w", 0, 0.0f);
    watcher.isSpectator = true;
    // The places come as 4, 2, 0, 1, 3, so neither client id nor cache order gives the expected
    // list. The watcher's place 0 would sort first; its absence shows that spectators are dropped,
    // not just moved last.
    session->cache = {{1, Record("c", "u-c", 4, 0.0f)},
                      {2, Record("me", "u-me", 2, 65.5f, 3)},
                      {3, watcher},
                      {4, Record("a", "u-a", 1, 61.0f, 1)},
                      {5, Record("b", "u-b", 3, 70.0f)}};
    // localId defaults to 2, the id of the "me" record above, so this client, that record and the
    // highlighted row belong together.
    session->local = UserClient{false, "me", 0, "u-me"};
    GameResultLeaderBoardPopup& standings = Standings();
    EXPECT_FALSE(standings.popup->ActiveSelf()) << "hidden until the podium's result step";
    ASSERT_EQ(Names(standings), (std::vector<std::string>{"a", "me", "b", "c"}));
    const auto& rows = standings.Rows();
    EXPECT_EQ(rows[1]->txtNitro->GetText(), "3");
    EXPECT_EQ(rows[1]->txtTime->GetText(), GameHelperUtilities::FormatTime(65.5f));
    EXPECT_EQ(rows[3]->txtNitro->GetText(), "--");
    EXPECT_EQ(rows[3]->txtTime->GetText(), "--:--:--");
    EXPECT_TRUE(Highlighted(*rows[1]));
    EXPECT_FALSE(Highlighted(*rows[0]));
    EXPECT_TRUE(rows[0]->MVPGameObject->ActiveSelf());
    EXPECT_FALSE(rows[1]->MVPGameObject->ActiveSelf());
    EXPECT_FALSE(rows[0]->btnAddFriend->GetGameObject().ActiveSelf());
    // Place 4 and below: the second background and no outline on the place.
    EXPECT_EQ(rows[2]->imgBackground->GetSprite()->name, "leaderboard_row_top");
    EXPECT_EQ(rows[3]->imgBackground->GetSprite()->name, "leaderboard_row");
    EXPECT_TRUE(rows[2]->rankOutline->Enabled());
    EXPECT_FALSE(rows[3]->rankOutline->Enabled());
    EXPECT_EQ(rows[3]->txtRank->GetText(), "4");
}

TEST_F(StandingsTest, AShadowRaceNumbersThePlayerByTimeAmongTheGhostsOnTheBoard) {
    game->ModePlay = EModePlay::Shadow;
    // The player's time comes from here, not from the own record, whose time is 0. 62 falls
    // between the board's 60 and 64, which makes the rank 2.
    game->endGameTime = 62.0f;
    session->ghosts = {Record("ghost a", "u-a", 0, 0.0f), Record("old me", "u-me", 0, 0.0f), Record("ghost gone", "u-x", 0, 0.0f)};
    // The ghost records carry no time of their own; the board supplies it by uid, and u-x has no
    // entry, so that ghost is dropped.
    session->board = {{"u-a", 60.0f}, {"u-me", 64.0f}};
    session->own = {Record("me", "u-me", 0, 0.0f)};
    GameResultLeaderBoardPopup& standings = Standings();
    ASSERT_EQ(Names(standings), (std::vector<std::string>{"ghost a", "me", "old me"})) << "a ghost missing from the board is left out";
    const auto& rows = standings.Rows();
    EXPECT_EQ(rows[1]->txtRank->GetText(), "2");
    EXPECT_TRUE(Highlighted(*rows[1]));
    // Both rows have the uid u-me, so the account id alone can't decide the colour.
    EXPECT_FALSE(Highlighted(*rows[2])) << "a ghost of the player's own account";
    EXPECT_EQ(rows[2]->txtTime->GetText(), GameHelperUtilities::FormatTime(64.0f));
}

TEST_F(StandingsTest, DoneOpensTheRewardsWithTheRatingSectionOnlyForRankedRoomsAndNeverForASpectator) {
    // The trophy result is present in all three cases, so only the two flags make the difference:
    // an unranked room still opens the rewards but without the rating, and a spectator gets no
    // popup even in a ranked room.
    session->trophy = std::make_pair(EndGameResult::Win, 3);
    trophies->scores = {100};
    struct Case {
        bool spectator, ranked, rewards, rating;
    } cases[] = {{false, false, true, false}, {false, true, true, true}, {true, true, false, false}};
    for (const Case& c : cases) {
        session->local = UserClient{c.spectator, "me", 0, "u-me"};
        session->ranked = c.ranked;
        GameResultLeaderBoardPopup& standings = Standings();
        standings.Show();
        EXPECT_TRUE(standings.popup->ActiveSelf());
        standings.btnDone->Press();
        EndGameRewardPopup* rewards = RewardPopup();
        ASSERT_EQ(rewards != nullptr, c.rewards) << c.spectator << c.ranked;
        if (rewards) {
            EXPECT_EQ(rewards->multiplayerContainer->ActiveSelf(), c.rating) << c.ranked;
            if (c.rating) EXPECT_EQ(rewards->txtMMR->GetText(), "+3");
            rewards->Close();
            Engine::Loop::AdvanceSeconds(0.5);
        }
        // Each case builds its own scene, so the old cinematic and standings go first, with a
        // frame for the removal; otherwise two sets would be alive at once.
        Engine::Destroy(objects.cinematic->GetGameObject());
        Engine::Destroy(standings.GetGameObject());
        Engine::Loop::Advance(1);
    }
}

TEST_F(StandingsTest, SharingBringsTheHiddenPartsBackAndReportsTheTarget) {
    share->target = "feed";
    GameResultLeaderBoardPopup& standings = Standings();
    standings.Show();
    standings.btnShare->Press();
    EXPECT_EQ(share->shares, 1);
    // No frame runs after the press, so both buttons have to be active again by the time Press()
    // returns.
    EXPECT_TRUE(standings.btnShare->GetGameObject().ActiveSelf());
    EXPECT_TRUE(standings.btnDone->GetGameObject().ActiveSelf());
    EXPECT_EQ(EventNames().back(), "share");
}
