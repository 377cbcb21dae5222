// The ranked search screen and its chapter button against the fake backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/UserDataManager.h"
#include "engine/time/Time.h"
#include "multiplayer/ui/RoomStory.h"
#include "tests/multiplayer/RoomBrowserFixture.h"
#include "tests/multiplayer/RoomServerFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;

namespace {

class NamedChapters final : public IRoomStory {
public:
    std::string ChapterName(int chapterIndex) override { return "Chapter " + std::to_string(chapterIndex + 1); }
};

class FindMatchTest : public RoomBrowserTest {
protected:
    FindMatchTest() {
        IRoomStory::Install(std::make_shared<NamedChapters>());
        race = &Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
        race->ChapterIndex = 2;
    }
    ~FindMatchTest() override {
        Engine::Time::SetTimeScale(1.0f);
        IRoomStory::Install(nullptr);
    }
    /// Opens the screen as the chapter button does once "beginFindMatch" is answered.
    FindMatchRankingPanel& Open() {
        WSMatch::State = FindMatchState::Waiting;
        FindMatchRankingPanel* panel = panels->Show<FindMatchRankingPanel>();
        return *panel;
    }
    /// Advances `seconds` of real frame time, then waits for the replies in flight.
    void Step(double seconds) {
        Engine::Loop::AdvanceSeconds(seconds);
        Pump([&] { return conn->Manager()->PendingAcks() == 0; });
    }
    static int Lit(const FindMatchRankingPanel& panel) {
        int lit = 0;
        for (const auto& icon : panel.listCar) lit += icon->GetSprite() == panel.activateCar;
        return lit;
    }
    void AnswerInOrder(const std::string& event, const std::vector<Json>& data) {
        Json answers = Json::array();
        for (const Json& d : data) answers.push_back({{"mode", "binary"}, {"text", Engine::DumpJson(d)}});
        server.Reply(event, {{"answers", answers}});
    }

    Vexor::Drivora::GameManager* race = nullptr;
};

}  // namespace

TEST_F(FindMatchTest, TheShowNamesChapterAndServerAndPredictLightsTheIcons) {
    AnswerInOrder("updateFindMatch", {{{"foundMatch", false}, {"predict", 3}}, {{"foundMatch", false}}});
    FindMatchRankingPanel& panel = Open();
    EXPECT_EQ(panel.txtChapter->GetText(), "Chapter 3");
    EXPECT_EQ(panel.txtServerName->GetText(), "Server: S1");
    EXPECT_EQ(Lit(panel), 1);
    Step(1.0 / 60.0);
    ASSERT_EQ(SentCount("updateFindMatch"), 1);
    EXPECT_EQ(Lit(panel), 3);
    EXPECT_EQ(panel.listCar[2]->GetSprite(), panel.activateCar);
    EXPECT_EQ(panel.listCar[3]->GetSprite(), panel.disableCar);
    Step(2.1);
    ASSERT_EQ(SentCount("updateFindMatch"), 2);
    EXPECT_EQ(Lit(panel), 3);  // no "predict": no change
}

TEST_F(FindMatchTest, PollsFollowTheStateInRealTime) {
    AnswerInOrder("updateFindMatch", {{{"foundMatch", true}}, {{"foundMatch", false}}});
    AnswerInOrder("updateAcceptMatch", {{{"foundMatch", true}}, {{"foundMatch", true}, {"roomData", ""}}, {{"foundMatch", false}}});
    FindMatchRankingPanel& panel = Open();
    Engine::Time::SetTimeScale(0.0f);  // the polls keep their pace; the loading bar stops
    struct Check {
        double until;  // s since the screen opened
        int finds;
        int accepts;
        FindMatchState state;
    };
    // find at 0, accept at 2, 3 and 4 (the third answers false), then find at 5 and 7.
    const Check checks[] = {
        {0.0, 1, 0, FindMatchState::Ready},   {1.9, 1, 0, FindMatchState::Ready},   {2.1, 1, 1, FindMatchState::Ready},
        {2.9, 1, 1, FindMatchState::Ready},   {3.1, 1, 2, FindMatchState::Ready},   {4.1, 1, 3, FindMatchState::Waiting},
        {4.9, 1, 3, FindMatchState::Waiting}, {5.1, 2, 3, FindMatchState::Waiting}, {6.9, 2, 3, FindMatchState::Waiting},
        {7.1, 3, 3, FindMatchState::Waiting},
    };
    double now = 0.0;
    Step(1.0 / 60.0);
    for (const Check& c : checks) {
        SCOPED_TRACE(c.until);
        if (c.until > now) Step(c.until - now);
        now = std::max(now, c.until);
        EXPECT_EQ(SentCount("updateFindMatch"), c.finds);
        EXPECT_EQ(SentCount("updateAcceptMatch"), c.accepts);
        EXPECT_EQ(WSMatch::State, c.state);
    }
    EXPECT_FALSE(Connecting());  // an empty "roomData" joins nothing
    EXPECT_EQ(panel.t, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Match maching - Wait all ready!"), 3);
}

TEST_F(FindMatchTest, AMatchFoundFinishesOnceConnectsAndPollsNoMore) {
    Answer("updateFindMatch", {{"foundMatch", true}});
    Answer("updateAcceptMatch", {{"foundMatch", true}, {"roomData", SilentJoinData()}});
    Answer("cancelFindMatch", Json::object());
    FindMatchRankingPanel& panel = Open();
    Step(1.0 / 60.0);
    Step(2.1);
    ASSERT_EQ(SentCount("updateAcceptMatch"), 1);
    EXPECT_EQ(WSMatch::State, FindMatchState::None);
    EXPECT_EQ(SentCount("cancelFindMatch"), 1);
    EXPECT_TRUE(Connecting());
    EXPECT_TRUE(WaitPopupShown());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Match maching - 127.0.0.1"));
    Step(10.1);  // no connection: shut, the screen stays without polling
    EXPECT_FALSE(ClientStarted());
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_TRUE(panel.Showed());
    EXPECT_EQ(SentCount("updateFindMatch"), 1);
    EXPECT_EQ(SentCount("updateAcceptMatch"), 1);
    EXPECT_EQ(SentCount("cancelFindMatch"), 1);
}

TEST_F(FindMatchTest, BackStopsPollingAtOnceAndClosesWhenTheCancelIsAnswered) {
    server.Reply("updateFindMatch", {{"mode", "binary"}, {"text", R"({"foundMatch":true})"}, {"delayMs", 200}});
    server.Reply("cancelFindMatch", {{"mode", "binary"}, {"text", "{}"}, {"delayMs", 1500}});
    FindMatchRankingPanel& panel = Open();
    Engine::Loop::Advance(1);
    panel.OnBack();
    EXPECT_EQ(WSMatch::State, FindMatchState::None);
    Engine::Loop::AdvanceSeconds(3.0);
    EXPECT_TRUE(panel.Showed());
    ASSERT_TRUE(Pump([&] { return !panel.Showed(); }));
    Step(3.0);  // the late "foundMatch" true restarts nothing
    EXPECT_EQ(SentCount("updateFindMatch"), 1);
    EXPECT_EQ(SentCount("updateAcceptMatch"), 0);
    EXPECT_EQ(SentCount("cancelFindMatch"), 1);
}

TEST_F(FindMatchTest, AFailedPollCancelsAndGoesBackAtOnce) {
    server.Reply("cancelFindMatch", {{"mode", "never"}});  // going back waits for no reply
    for (const char* event : {"updateFindMatch", "updateAcceptMatch"}) {
        SCOPED_TRACE(event);
        const bool ready = std::string(event) == "updateAcceptMatch";
        Refuse(event, 500);
        const std::size_t cancels = server.EventsNamed("cancelFindMatch").size();
        FindMatchRankingPanel& panel = Open();
        if (ready) WSMatch::State = FindMatchState::Ready;
        Engine::Loop::Advance(1);
        EXPECT_TRUE(Pump([&] { return !panel.Showed(); }));
        EXPECT_TRUE(Pump([&] { return server.EventsNamed("cancelFindMatch").size() == cancels + 1; }));
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("Match maching error! State ") + (ready ? "Ready" : "Waiting") + ": 500"));
    }
}

TEST_F(FindMatchTest, TheChapterButtonSetsTheChapterAndOpensTheSearchOnceAccepted) {
    UserDataManager::Instance().Profile().mmr = 1250;
    Answer("beginFindMatch", Json::object());
    Answer("updateFindMatch", {{"foundMatch", false}});
    auto& item = Engine::GameObject::Create("MapSelectItem").AddComponent<MapSelectItem>();
    item.chapterID = 1;
    item.imgChapter = Engine::Sprite::Create("chapter1", 256.0f, 128.0f);
    item.OnClick();
    EXPECT_EQ(race->ChapterIndex, 1);
    ASSERT_TRUE(Pump([&] { return panels->ContainsActiveFrame<FindMatchRankingPanel>(); }));
    const Json body = LastBody("beginFindMatch");
    EXPECT_EQ(body["map"], 1);
    EXPECT_EQ(body["mmr"], 1250);
    FindMatchRankingPanel* panel = panels->GetActiveFrame<FindMatchRankingPanel>();
    EXPECT_EQ(panel->BGLoadingChapter->GetSprite(), item.imgChapter);
    EXPECT_EQ(panel->txtChapter->GetText(), "Chapter 2");
    Step(1.0 / 60.0);
    EXPECT_EQ(SentCount("updateFindMatch"), 1);
    panels->Hide(panel, {}, true);
    EXPECT_EQ(panel->BGLoadingChapter->GetSprite(), std::nullopt);  // cleared by the hide

    Refuse("beginFindMatch", 500);
    item.OnClick();
    EXPECT_EQ(SentCount("beginFindMatch"), 2);
    EXPECT_FALSE(panels->ContainsActiveFrame<FindMatchRankingPanel>());
}

namespace {

/// The ranked road with real processes: the fake backend's matchmaking answers, the room server
/// of a ranked room of two, this process's screens as one player and a scripted second player.
class RankedRoadTest : public FindMatchTest {
protected:
    RankedRoadTest() {
        WaitRoomPanel::RegisterTemplates();
        panels->AddTemplate("WaitRoomPanel");
    }
};

}  // namespace

TEST_F(RankedRoadTest, TheSearchFinishesOnceJoinsTheRankedRoomAndTheGatheredRoomOpensItsScreen) {
    const int port = TransportTest::FreeUdpPort();
    TransportTest::ServerProcess roomServer(
        {"--port", std::to_string(port), "--server", "s1", "--room_id", "r1", "--rank", "1", "--map_id", "0", "--total_user", "2"},
        {{"DRIVORA_HOST_API", server.HttpUrl()}});
    ASSERT_TRUE(roomServer.WaitForText("Server Started", 20)) << roomServer.Output();
    const std::string joinData = R"({"external_ip":"127.0.0.1","port":)" + std::to_string(port) + "}";
    Answer("beginFindMatch", Json::object());
    AnswerInOrder("updateFindMatch", {{{"foundMatch", false}, {"predict", 1}}, {{"foundMatch", true}}});
    Answer("updateAcceptMatch", {{"foundMatch", true}, {"roomData", joinData}});
    Answer("cancelFindMatch", Json::object());

    auto& item = Engine::GameObject::Create("MapSelectItem").AddComponent<MapSelectItem>();
    item.chapterID = 0;
    item.OnClick();
    ASSERT_TRUE(RunOnRealClock([&] { return WSMatch::State == FindMatchState::None && SentCount("updateAcceptMatch") == 1; }, 15));
    FindMatchRankingPanel* search = panels->GetFrame<FindMatchRankingPanel>();
    EXPECT_EQ(SentCount("updateFindMatch"), 2);
    EXPECT_EQ(SentCount("cancelFindMatch"), 1);

    RoomTest::RoomClient other("B");
    ASSERT_TRUE(other.Connect(port));
    ASSERT_TRUE(other.WaitFor("Prepare"));
    EXPECT_TRUE(other.Named("Prepare")[0]->GetBool("isRank"));
    other.Send("Prepare", RoomTest::RoomClient::JoinRecord("B"));

    ASSERT_TRUE(RunOnRealClock([&] { return panels->ContainsActiveFrame<WaitRoomPanel>(); }, 20)) << roomServer.Output();
    EXPECT_FALSE(search->Showed());
    EXPECT_TRUE(portal->isRank);
    EXPECT_EQ(portal->dicUserClient.Size(), 2);
    EXPECT_EQ(portal->trackData.chapterIndex, 0);
    EXPECT_EQ(portal->trackData.trackMode, RacingTrackMode::Normal);
    EXPECT_GE(portal->trackData.loopCount, 1);
    EXPECT_LE(portal->trackData.loopCount, 3);
    EXPECT_FALSE(WaitPopupShown());
    ASSERT_TRUE(other.WaitFor("UpdateUserFindRank"));
    EXPECT_EQ(SentCount("updateAcceptMatch"), 1);  // no poll after the match was found
    EXPECT_EQ(SentCount("cancelFindMatch"), 1);
}
