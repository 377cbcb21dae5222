// A client's race end: the server's result rows, the ranking points, the reward and trophy hooks,
// and the fallback result when the server's result does not come.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/ui/MultiConfig.h"
#include "netformat/NWArray.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;
using TQNetwork::NWObject;
using TQNetwork::Entities::Data::NWArray;

namespace {

/// The race as a client test drives it: cinematics and the end countdown complete at once, and
/// what the handlers show is kept.
class RecordingRace final : public IRaceClient {
public:
    // Calling back at once makes the whole race end run inside OnHandleDataPacket, so the tests
    // can check the outcome on the next line without running frames.
    void CountDownEndGame(std::function<void()> onEndCount) override { onEndCount(); }
    // The popup counts as open once a result has been kept, and emptying the list closes it again.
    bool IsResultPopupActive() override { return !shown.empty(); }
    std::vector<RaceResultEntry> FillAllCarIntoResult() override { return localResults; }
    void ShowResultPopup(const std::vector<RaceResultEntry>& results, EGameResult result) override { shown.emplace_back(results, result); }
    void EndRace() override { ended = true; }
    // Id 7 plays the client that has no car in the race, although it is in the room and in the
    // result rows.
    bool HasPlayer(std::uint64_t id) override { return id != 7; }
    std::optional<std::uint64_t> FollowedPlayerId() override { return followed; }
    void OnHandleSyncInput(std::uint64_t id, float rawSteer, float steer, float accel, bool drift, bool useNitro) override {
        inputs.push_back({id, rawSteer, steer, accel, drift, useNitro});
    }
    std::optional<MultiChapterReward> ChapterRewards(int chapterIndex) override {
        // The index counts from 0 and the chapterID from 1, so index 0 answers with chapter 1. Any
        // other index has no rewards.
        if (chapterIndex != 0) return std::nullopt;
        MultiChapterReward chapter;
        chapter.chapterID = 1;
        // The amounts differ for each place (300, 200, 100, and 10 for losing), so a single number
        // tells which reward was chosen.
        chapter.ArrWinRewards = {MultiTopReward{{{10101, 300}}, 30}, MultiTopReward{{{10101, 200}}, 20},
                                 MultiTopReward{{{10101, 100}}, 10}};
        chapter.ArrLoseRewards = MultiTopReward{{{10101, 10}}, 1};
        return chapter;
    }

    struct Input {
        std::uint64_t id;
        float rawSteer, steer, accel;
        bool drift, useNitro;
    };
    std::vector<Input> inputs;
    std::vector<RaceResultEntry> localResults;
    std::vector<std::pair<std::vector<RaceResultEntry>, EGameResult>> shown;
    std::optional<std::uint64_t> followed = 0;
    bool ended = false;
};

// Sets up a client's session with four racers, 0, 5, 6 and 7, each starting at 100 ranking points,
// and puts the recording race behind the static IRaceClient. The tests then act as the server:
// they hand packets to OnHandleDataPacket and read the portal's tables, its hooks and what the
// race has kept.
class RaceClientTest : public EngineTest {
protected:
    RaceClientTest() : portal(Engine::GameObject::Create("NetworkManager").AddComponent<GameNetPortal>()) {
        Engine::Log::SetTerminalOutput(false);
        IRaceClient::Install(race);
        portal.typeScene = TypeScene::Game;
        // The local client has id 0 without a connection.
        for (const std::uint64_t id : {0, 5, 6, 7}) {
            DataGameNetwork record;
            record.MMR = 100;
            portal.dicUserClient.Set(id, record);
        }
        // This has to follow the loop, as the snapshot is taken from the clients that are in the
        // room at that moment.
        portal.CacheUser();
    }
    ~RaceClientTest() override {
        IRaceClient::Install(nullptr);
        // The hook is static and would outlive this portal. The spectator test expects it to be
        // empty, so a hook left by an earlier test would make it fail.
        GameNetPortal::actionClientEndGame = nullptr;
        Engine::Log::SetTerminalOutput(true);
    }
    // Builds the server's result message from pairs of id and result. The place is not sent: it
    // follows from the order of the rows.
    static std::shared_ptr<NWObject> EndGame(const std::vector<std::pair<std::uint64_t, int>>& rows) {
        auto list = NWArray::NewInstance();
        float time = 60;
        for (const auto& [uid, result] : rows) {
            auto row = NWObject::NewInstance();
            row->PutULong("uid", uid);
            // The first winner gets 60 and the next one 61, while a row with another result gets
            // -1. The time moves on only for winners.
            row->PutFloat("time", result == 1 ? time++ : -1.0f);
            row->PutInt("result", result);
            row->PutInt("score", 0);
            list->AddNWObject(row);
        }
        auto message = NWObject::NewInstance();
        message->PutNWArray("lst", list);
        return message;
    }

    std::shared_ptr<RecordingRace> race = std::make_shared<RecordingRace>();
    GameNetPortal& portal;
};

}  // namespace

TEST_F(RaceClientTest, PlaceTwoBehindOneWinnerTakesTheSecondWinnerReward) {
    // The local client 0 is the second row and has result 1, so it wins in place 2. Client 5 is
    // ahead of it, and 6 and 7 lose.
    portal.OnHandleDataPacket(0, "EndGame", EndGame({{5, 1}, {0, 1}, {6, 2}, {7, 2}}));
    EXPECT_TRUE(race->ended);
    ASSERT_EQ(portal.lstResultDataBase.size(), 4u);
    EXPECT_EQ(portal.lstResultDataBase[1].playerId, 0u);
    EXPECT_EQ(portal.lstResultDataBase[1].Position, 2);
    // The race knows no player 7, yet its row is kept.
    EXPECT_FALSE(portal.lstResultDataBase[3].hasPlayer);
    EXPECT_EQ(portal.dicCache.Find(5)->positionEndGame, 1);
    EXPECT_FLOAT_EQ(portal.dicCache.Find(5)->timeEndGame, 60.0f);
    // Ranking points by place among 4: +3 +2 +1 -2.
    EXPECT_EQ(portal.dicUserClient.Find(5)->MMR, 103);
    EXPECT_EQ(portal.dicUserClient.Find(0)->MMR, 102);
    // Fourth of four loses 2 points, 100 - 2 = 98, even though client 7 has no player in the race.
    EXPECT_EQ(portal.dicUserClient.Find(7)->MMR, 98);
    ASSERT_TRUE(GameNetPortal::actionClientEndGame);
    const auto [result, reward] = GameNetPortal::actionClientEndGame();
    EXPECT_EQ(result, EGameResult::Win);
    ASSERT_TRUE(reward);
    // Place 2 takes the second of the winner rewards, 200, and not the first winner's 300.
    EXPECT_EQ(reward->ArrayRewards[0].a, 200);
    // The room's port is asked after the hook has already been called above and must still give
    // the reward, so reading it does not use it up.
    EXPECT_EQ(RoomSessionPort().ClientEndGame()->ArrayRewards[0].a, 200);
    ASSERT_TRUE(portal.actionTrophyEndGame);
    EXPECT_EQ(portal.actionTrophyEndGame(), (std::pair<EGameResult, std::int32_t>(EGameResult::Win, 2)));
    ASSERT_EQ(race->shown.size(), 1u);
    EXPECT_EQ(race->shown[0].second, EGameResult::Win);
}

TEST_F(RaceClientTest, ASpectatorSeesTheWatchedPlayersResult) {
    portal.dicUserClient.Find(0)->isSpectator = true;
    // Client 0 is not in the rows below. The result shown must come from the row of the followed
    // player 6, whose result 2 means Lose.
    race->followed = 6;
    portal.OnHandleDataPacket(0, "EndGame", EndGame({{5, 1}, {6, 2}}));
    ASSERT_EQ(race->shown.size(), 1u);
    EXPECT_EQ(race->shown[0].second, EGameResult::Lose);
    // A spectator has no result of its own, so no reward hook is set.
    EXPECT_FALSE(GameNetPortal::actionClientEndGame);
}

TEST_F(RaceClientTest, WithoutTheServersResultAWinnerByTheServersRuleWins) {
    // Another player finished; no "EndGame" came: the local list ranks this client second of four.
    race->localResults = {{5, true, 60, 1}, {0, true, 61, 2}, {6, true, -1, 3}, {7, true, -1, 4}};
    auto finish = NWObject::NewInstance();
    finish->PutULong("uid", 5);
    finish->PutFloat("time", 60);
    // The end countdown completes inside this call, so the fallback result is already shown when
    // it returns.
    portal.OnHandleDataPacket(0, "PlayerFinish", finish);
    ASSERT_EQ(race->shown.size(), 1u);
    EXPECT_EQ(race->shown[0].first.size(), 4u);
    EXPECT_EQ(race->shown[0].second, EGameResult::Win);
    // Its own finish starts nothing.
    race->shown.clear();
    // The list was emptied first, so no popup is open now. That nothing is shown must therefore
    // come from the id being the client's own.
    finish->PutULong("uid", 0);
    portal.OnHandleDataPacket(0, "PlayerFinish", finish);
    EXPECT_TRUE(race->shown.empty());
}

TEST_F(RaceClientTest, TheRaceSnapshotAndTheResultRowsHoldOnlyTheRaceBeingSetUp) {
    DataGameNetwork earlier;
    portal.dicCache.Set(9, earlier);                    // a user of an earlier race
    portal.lstResultDataBase = {{9, false, 50.0f, 1}};  // that race's result rows
    // The session starts from the lobby so that the message is a real change of scene, which is
    // what sets up the new race.
    portal.typeScene = TypeScene::Lobby;
    auto scene = NWObject::NewInstance();
    scene->PutInt("scene", 1);
    portal.OnHandleDataPacket(0, "ChangeScene", scene);
    EXPECT_FALSE(portal.dicCache.Contains(9));
    // Id 9 was only in the snapshot and not among the room's clients, so taking the snapshot anew
    // leaves the four from the fixture.
    EXPECT_EQ(portal.dicCache.Size(), 4u);
    EXPECT_TRUE(portal.lstResultDataBase.empty());
}

TEST(MultiConfig, TheBuiltInRewardsHoldThreeWinnerRewardsPerChapterInChapterOrder) {
    const std::unique_ptr<MultiConfigContainer> config = MultiConfigContainer::LoadBuiltIn();
    ASSERT_TRUE(config->ConfigReward);
    const auto& chapters = config->ConfigReward->ArrayChapterRewards;
    ASSERT_FALSE(chapters.empty());
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        // Looking chapters up by index works only while the entry at index i has chapterID i + 1.
        // A reordered or missing chapter fails here.
        EXPECT_EQ(chapters[i].chapterID, static_cast<int>(i) + 1);
        EXPECT_GE(chapters[i].ArrWinRewards.size(), 3u);
        EXPECT_FALSE(chapters[i].ArrLoseRewards.ArrayRewards.empty());
    }
    EXPECT_EQ(config->ConfigReward->GetChapterRewards(0)->chapterID, 1);
    // The first index past the end gives an empty result, not an error.
    EXPECT_FALSE(config->ConfigReward->GetChapterRewards(static_cast<int>(chapters.size())));
    // A value of the wrong type is refused when the rewards are loaded, not read as a default.
    EXPECT_THROW(ConfigMultiRewardSO::FromJson(Engine::Json::parse(R"({"ArrayChapterRewards":[{"chapterID":"one"}]})")), std::exception);
}

TEST_F(RaceClientTest, ARaceWithoutItsTrackFileIsRankedAsClaimedWithOneWarning) {
    portal.isServer = true;
    // The fixture fills only the client's table. The server side works from its own, so it gets
    // the same four users here.
    portal.dicUserServer = portal.dicUserClient;
    Engine::LogCapture log;
    portal.trackData.chapterIndex = 41;  // no such track file
    portal.BeginRaceSetUp();
    EXPECT_FALSE(portal.referee.HasTrack());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "No track for race 41-0"), 1);
    // The missing track does not stop the set-up: the snapshot is still taken with all four users.
    EXPECT_EQ(portal.dicCache.Size(), 4u);
    portal.trackData.chapterIndex = 0;
    portal.BeginRaceSetUp();
    EXPECT_TRUE(portal.referee.HasTrack());
    // The capture spans both set-ups and the text is matched more loosely here, so a count of 1
    // means that the second one added no such warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "No track"), 1);
}

TEST_F(RaceClientTest, ARelayedInputReadsItsFlagsTrueOnlyForOneAndDropsAShortOne) {
    // Builds the relayed packet: 8 bytes of id, three floats of 4 bytes and two flag bytes, 22 in
    // all. The size then cuts it from the end.
    const auto input = [](std::uint8_t drift, std::uint8_t nitro, int size) {
        TQNetwork::ByteArray data;
        data.WriteULong(6);
        data.WriteFloat(-0.5f);
        data.WriteFloat(0.25f);
        data.WriteFloat(1.0f);
        data.WriteByte(drift);
        data.WriteByte(nitro);
        std::vector<std::uint8_t> bytes = data.Bytes();
        bytes.resize(static_cast<std::size_t>(size));
        data.SetBytes(bytes);
        return data;
    };
    // Only the value 1 reads as true. The pairs swap roles, so each flag is tried once with 1 and
    // once with another non-zero value, 2 or 255.
    for (auto [drift, nitro] : {std::pair<std::uint8_t, std::uint8_t>{2, 1}, {1, 255}}) {
        TQNetwork::ByteArray data = input(drift, nitro, 22);
        portal.OnHandleDataPacket(0, "SyncInput", data);
    }
    // With 21 bytes only the last flag is missing. The whole input must still be dropped, so the
    // list below holds two entries and not three.
    TQNetwork::ByteArray cut = input(1, 1, 21);
    portal.OnHandleDataPacket(0, "SyncInput", cut);
    ASSERT_EQ(race->inputs.size(), 2u);
    EXPECT_EQ(race->inputs[0].id, 6u);
    EXPECT_FLOAT_EQ(race->inputs[0].rawSteer, -0.5f);
    EXPECT_FLOAT_EQ(race->inputs[0].steer, 0.25f);
    EXPECT_FLOAT_EQ(race->inputs[0].accel, 1.0f);
    EXPECT_FALSE(race->inputs[0].drift);
    EXPECT_TRUE(race->inputs[0].useNitro);
    EXPECT_TRUE(race->inputs[1].drift);
    EXPECT_FALSE(race->inputs[1].useNitro);
}
