// The ranked search screen and its chapter button against the fake backend.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "app/account/UserDataManager.h"
#include "app/screens/LoadingPopup.h"
#include "engine/time/Time.h"
#include "multiplayer/RaceClient.h"
#include "multiplayer/ui/RoomStory.h"
#include "race/track/TrackRun.h"
#include "tests/multiplayer/RoomBrowserFixture.h"
#include "tests/multiplayer/RoomServerFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;
using TQNetwork::NWObject;

namespace {

// Turns the zero-based chapter index into a one-based name, so index 2 reads "Chapter 3" and the
// tests can check a title without real story data.
class NamedChapters final : public IRoomStory {
public:
    std::string ChapterName(int chapterIndex) override { return "Chapter " + std::to_string(chapterIndex + 1); }
};

// Puts the search screen on top of the room browser fixture. WSMatch::State decides which poll
// goes out: Waiting asks "updateFindMatch", Ready asks "updateAcceptMatch", and None sends
// neither.
class FindMatchTest : public RoomBrowserTest {
protected:
    FindMatchTest() {
        // The story and the time scale are process-wide, so the destructor puts both back;
        // otherwise a scale of 0 left by one test would carry over into the next.
        IRoomStory::Install(std::make_shared<NamedChapters>());
        race = &Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
        // Index 2 is what makes the shown title "Chapter 3"; the chapter button test later
        // overwrites it with 1.
        race->ChapterIndex = 2;
    }
    ~FindMatchTest() override {
        Engine::Time::SetTimeScale(1.0f);
        IRoomStory::Install(nullptr);
    }
    /// Opens the screen as the chapter button does once "beginFindMatch" is answered.
    FindMatchRankingPanel& Open() {
        // The state is set before the screen is shown, so the first frame already finds Waiting
        // and sends its first "updateFindMatch" without a delay.
        WSMatch::State = FindMatchState::Waiting;
        FindMatchRankingPanel* panel = panels->Show<FindMatchRankingPanel>();
        return *panel;
    }
    /// Advances `seconds` of real frame time, then waits for the replies in flight.
    void Step(double seconds) {
        // Frames run first and replies are collected after, so a poll sent during the advance has
        // had its answer applied by the time a test reads the counts, the state or the icons.
        Engine::Loop::AdvanceSeconds(seconds);
        Pump([&] { return conn->Manager()->PendingAcks() == 0; });
    }
    // Counts the icons that carry the active sprite. Comparing with the panel's own sprite keeps
    // the count independent of which picture is used.
    static int Lit(const FindMatchRankingPanel& panel) {
        int lit = 0;
        for (const auto& icon : panel.listCar) lit += icon->GetSprite() == panel.activateCar;
        return lit;
    }
    // Gives one event a list of answers, the first for the first request and the second for the
    // next, so a test can script how a search develops from poll to poll.
    void AnswerInOrder(const std::string& event, const std::vector<Json>& data) {
        Json answers = Json::array();
        for (const Json& d : data) answers.push_back({{"mode", "binary"}, {"text", Engine::DumpJson(d)}});
        server.Reply(event, {{"answers", answers}});
    }

    // Plain pointer to a component that belongs to its game object. RankedRoadTest declares
    // another member of this name, which hides this one there.
    Vexor::Drivora::GameManager* race = nullptr;
};

}  // namespace

TEST_F(FindMatchTest, TheShowNamesChapterAndServerAndPredictLightsTheIcons) {
    // The first answer carries a "predict" of 3 and the second has none. One icon is lit before
    // any answer, three after the first, and the second must leave those three alone.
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
    // Searches go out two seconds apart, so 2.1 s is enough for exactly one more poll.
    Step(2.1);
    ASSERT_EQ(SentCount("updateFindMatch"), 2);
    EXPECT_EQ(Lit(panel), 3);  // no "predict": no change
}

TEST_F(FindMatchTest, PollsFollowTheStateInRealTime) {
    // Traced through: the first find answers true and moves the state to Ready. Two accepts that
    // are true but bring no usable room data keep it Ready, the third answers false and drops it
    // to Waiting, and the next find answers false and leaves it there.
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
    // Time is counted from the screen's opening, but the first frame's 1/60 s is not added to it.
    // The real position is thus about 0.017 s ahead, well inside the 0.1 s margin that the checks
    // keep around each expected poll.
    double now = 0.0;
    Step(1.0 / 60.0);
    for (const Check& c : checks) {
        SCOPED_TRACE(c.until);
        // Steps by the difference to the previous check, for example 0.2 s from 1.9 to 2.1. The
        // row at 0.0 needs no step, as the opening frame has already run.
        if (c.until > now) Step(c.until - now);
        now = std::max(now, c.until);
        EXPECT_EQ(SentCount("updateFindMatch"), c.finds);
        EXPECT_EQ(SentCount("updateAcceptMatch"), c.accepts);
        EXPECT_EQ(WSMatch::State, c.state);
    }
    EXPECT_FALSE(Connecting());  // an empty "roomData" joins nothing
    // The loading bar's value grows with scaled time, so it must still be 0 after seven seconds of
    // polling at scale 0.
    EXPECT_EQ(panel.t, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Match maching - Wait all ready!"), 3);
}

TEST_F(FindMatchTest, AMatchFoundFinishesOnceConnectsAndPollsNoMore) {
    Answer("updateFindMatch", {{"foundMatch", true}});
    // The join data leads to a connection that gets no answer, which keeps the attempt pending
    // long enough to check the wait popup and then the timeout.
    Answer("updateAcceptMatch", {{"foundMatch", true}, {"roomData", SilentJoinData()}});
    Answer("cancelFindMatch", Json::object());
    FindMatchRankingPanel& panel = Open();
    Step(1.0 / 60.0);
    // The first frame found the match and made the state Ready; these 2.1 s bring the single
    // accept poll. Its room data ends the search: state None, one cancel sent and the connection
    // begun.
    Step(2.1);
    ASSERT_EQ(SentCount("updateAcceptMatch"), 1);
    EXPECT_EQ(WSMatch::State, FindMatchState::None);
    EXPECT_EQ(SentCount("cancelFindMatch"), 1);
    EXPECT_TRUE(Connecting());
    EXPECT_TRUE(WaitPopupShown());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Match maching - 127.0.0.1"));
    // Ten seconds would hold several polls at either pace, so the unchanged counts below show that
    // a failed connection does not start the search again.
    Step(10.1);  // no connection: shut, the screen stays without polling
    EXPECT_FALSE(ClientStarted());
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_TRUE(panel.Showed());
    EXPECT_EQ(SentCount("updateFindMatch"), 1);
    EXPECT_EQ(SentCount("updateAcceptMatch"), 1);
    EXPECT_EQ(SentCount("cancelFindMatch"), 1);
}

TEST_F(FindMatchTest, BackStopsPollingAtOnceAndClosesWhenTheCancelIsAnswered) {
    // Both replies are late on purpose: the poll's answer arrives after the player has gone back,
    // and the cancel's answer later still, which separates the moment polling stops from the
    // moment the screen closes.
    server.Reply("updateFindMatch", {{"mode", "binary"}, {"text", R"({"foundMatch":true})"}, {"delayMs", 200}});
    server.Reply("cancelFindMatch", {{"mode", "binary"}, {"text", "{}"}, {"delayMs", 1500}});
    FindMatchRankingPanel& panel = Open();
    // A single frame sends the poll and leaves its reply in flight, so OnBack runs between the
    // request and the answer.
    Engine::Loop::Advance(1);
    panel.OnBack();
    EXPECT_EQ(WSMatch::State, FindMatchState::None);
    // Three seconds of frames would be enough for another search poll. The screen must still be
    // open here because the cancel has not been answered yet.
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
        // The server's record of events runs on through both passes of the loop, so the cancel is
        // checked as one more than the count taken here, not as a fixed number.
        const std::size_t cancels = server.EventsNamed("cancelFindMatch").size();
        FindMatchRankingPanel& panel = Open();
        // Open sets Waiting, so the second pass changes the state after opening and before the
        // first frame; that frame then sends "updateAcceptMatch", the event refused in this pass.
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
    // Chapter 1 must turn up in three places: the game manager's index, the "map" field of the
    // request, and the title, which reads "Chapter 2" as names count from one.
    item.chapterID = 1;
    item.imgChapter = Engine::Sprite::Create("chapter1", 256.0f, 128.0f);
    item.OnClick();
    EXPECT_EQ(race->ChapterIndex, 1);
    // The chapter is set at the click itself, while the search screen opens only after the reply
    // to "beginFindMatch", hence the wait.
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

    // The same button is pressed again with the request refused: it is sent a second time, but the
    // search screen must not open.
    Refuse("beginFindMatch", 500);
    item.OnClick();
    EXPECT_EQ(SentCount("beginFindMatch"), 2);
    EXPECT_FALSE(panels->ContainsActiveFrame<FindMatchRankingPanel>());
}

namespace {

using Clock = std::chrono::steady_clock;

/// The race of the local game as the ranked road needs it: the scene loads and both intros end at
/// once; what the session asks of it is kept.
class RankedRace final : public IRaceClient {
public:
    // Setting `loaded` is the cue for the test's frame loop to send this player's "ReadyToRace";
    // the rank flag is kept to be checked after the race.
    void OnRaceSceneLoaded(bool isRank, int, int) override {
        loaded = true;
        loadedRank = isRank;
    }
    void ShowIntroMap(std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    void StartCarIntro(std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    void CountDown(int step) override {
        steps.push_back(step);
        // Step 0 is the start signal, and this moment becomes the zero from which this player's
        // driver measures its time.
        if (step == 0) started = Clock::now();
    }
    void EndRace() override { ended = true; }

    bool loaded = false, loadedRank = false, ended = false;
    std::vector<int> steps;
    std::optional<Clock::time_point> started;
};

/// A car that covers `distance` (m) of `run` at `speed` (m/s) from the countdown's 0, reporting
/// its node ten times a second, and claims its finish once there.
struct RankedDriver {
    std::function<void(int)> report;
    std::function<void(float)> finish;
    double nextReport = 0;
    bool finished = false;

    // Meant to be called every frame; it returns early until a tenth of a second has passed since
    // the last report. At 800 m/s over 1500 m, 1.8 s gives 1440 m, while 1.9 s gives 1520 m, which
    // is cut to 1500. The last node is reported before the finish is claimed, so the claim follows
    // the position that supports it.
    void Drive(const TrackRun& run, float distance, float speed, Clock::time_point start) {
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (finished || t < nextReport) return;
        nextReport = t + 0.1;
        const float s = std::min(distance, speed * static_cast<float>(t));
        report(NodeAt(run, s));
        if (s < distance) return;
        finished = true;
        finish(static_cast<float>(t));
    }
    /// The node of `run` nearest to `s` m from the start, laps included.
    static int NodeAt(const TrackRun& run, float s) {
        // On a loop of 1000 m, 2300 m driven is 300 m into the third lap. An open run has no laps,
        // so the distance stops at its length.
        const float inLap = run.isLoop ? std::fmod(s, run.length) : std::min(s, run.length);
        int best = 0;
        float bestGap = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < run.along.size(); ++i) {
            const float a = run.along[i];
            // Nodes whose distance lies outside the run are skipped, as they mark no place on it.
            // If none fits, the result is node 0.
            if (a < 0 || a > run.length) continue;
            float gap = std::fabs(a - inLap);
            // The gap on a loop is also measured across the start line: with 1000 m, a node at 990
            // and a car at 5 are 15 m apart, not 985.
            if (run.isLoop) gap = std::min(gap, run.length - gap);
            if (gap < bestGap) {
                bestGap = gap;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
};

/// The ranked road with real processes: the fake backend's matchmaking answers, the room server
/// of a ranked room of two, this process's screens and session as one player and a scripted
/// second player speaking the room messages as a game would.
class RankedRoadTest : public FindMatchTest {
protected:
    RankedRoadTest() {
        WaitRoomPanel::RegisterTemplates();
        LoadingPopup::RegisterTemplate();
        panels->AddTemplate("WaitRoomPanel");
        popups->AddTemplate("LoadingPopup");
        IRaceClient::Install(race);
    }
    ~RankedRoadTest() override { IRaceClient::Install(nullptr); }

    // Created before the constructor's body runs, so it is ready to be installed there. The
    // session and the test share this one object, which is how the test reads what the session
    // asked of the race.
    std::shared_ptr<RankedRace> race = std::make_shared<RankedRace>();
};

}  // namespace

TEST_F(RankedRoadTest, TheSearchFinishesOnceTheRoomCountsDownTheRankedRaceIsReportedAndTheServerQuitsOnceLeft) {
    const int port = TransportTest::FreeUdpPort();
    // A fast speed bound keeps the race of up to three laps a few seconds long; ten checks of an
    // empty server stand for the thirty (they run from the start too, so they outlast the search).
    TransportTest::ServerProcess roomServer(
        {"--port", std::to_string(port), "--server", "s1", "--room_id", "r1", "--rank", "1", "--map_id", "0", "--total_user", "2"},
        {{"DRIVORA_HOST_API", server.HttpUrl()}, {"DRIVORA_RACE_MAX_SPEED", "2000"}, {"DRIVORA_AUTO_QUIT_TIME", "10"}});
    ASSERT_TRUE(roomServer.WaitForText("Server Started", 20)) << roomServer.Output();
    const std::string joinData = R"({"external_ip":"127.0.0.1","port":)" + std::to_string(port) + "}";
    Answer("beginFindMatch", Json::object());
    AnswerInOrder("updateFindMatch", {{{"foundMatch", false}, {"predict", 1}}, {{"foundMatch", true}}});
    Answer("updateAcceptMatch", {{"foundMatch", true}, {"roomData", joinData}});
    Answer("cancelFindMatch", Json::object());

    auto& item = Engine::GameObject::Create("MapSelectItem").AddComponent<MapSelectItem>();
    item.chapterID = 0;
    item.OnClick();
    // The room server is a separate process and the polls are paced in seconds, so from here the
    // test runs its frames on the real clock instead of advancing them by hand.
    ASSERT_TRUE(RunOnRealClock([&] { return WSMatch::State == FindMatchState::None && SentCount("updateAcceptMatch") == 1; }, 15));
    // Taken while the screen exists, to check later that joining the room has closed it.
    FindMatchRankingPanel* search = panels->GetFrame<FindMatchRankingPanel>();
    EXPECT_EQ(SentCount("updateFindMatch"), 2);
    EXPECT_EQ(SentCount("cancelFindMatch"), 1);

    RoomTest::RoomClient other("B");
    ASSERT_TRUE(other.Connect(port)) << roomServer.Output();
    ASSERT_TRUE(other.WaitFor("Prepare"));
    EXPECT_TRUE(other.Named("Prepare")[0]->GetBool("isRank"));
    // The scripted player answers the server's "Prepare" with its own data. It is the second of
    // two users, so the room is now full and can move on to its countdown.
    other.Send("Prepare", RoomTest::RoomClient::JoinRecord("B"));

    ASSERT_TRUE(RunOnRealClock([&] { return panels->ContainsActiveFrame<WaitRoomPanel>(); }, 20)) << roomServer.Output();
    WaitRoomPanel* room = panels->GetActiveFrame<WaitRoomPanel>();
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

    // The room counts 5 to 1 on its button, a second of game time apart, then starts; B's game
    // counts its own five seconds from the gathering.
    const TrackDataNetwork track = portal->trackData;
    const TrackRun run = TrackRun::ReadFile(TrackRun::FileOf(track.chapterIndex, track.raceIndex));
    // Stops 20 m short of the full distance, for example 2980 m for three laps of 1000. At exactly
    // 3000 the remainder within the lap would be 0 and the driver would report the start node in
    // place of one near the end. An open run is driven once, whatever the lap count.
    const float distance = run.length * static_cast<float>(run.isLoop ? track.loopCount : 1) - 20.0f;
    const auto gathered = Clock::now();
    std::vector<std::pair<std::string, double>> labels;  // each new label of the button, with the game time it showed
    Engine::Text* label = room->buttonReady->GetGameObject().GetComponentInChildren<Engine::Text>(true);
    ASSERT_NE(label, nullptr);
    int stage = 0;  // B: 0 counting, 1 scene asked, 2 loaded, 3 first intro, 4 second intro, 5 racing
    std::optional<Clock::time_point> otherStart;
    bool readySent = false;
    RankedDriver own{[&](int node) { portal->RequestSyncNodePos(node); }, [&](float time) { portal->RequestPlayerFinish(time); }};
    RankedDriver theirs{[&](int node) {
                            TQNetwork::ByteArray data;
                            data.WriteInt(node);
                            other.SendBytes("SyncNodePos", data);
                        },
                        [&](float time) {
                            auto m = NWObject::NewInstance();
                            m->PutFloat("time", time);
                            other.Send("PlayerFinish", m);
                        }};
    const auto introDone = [&] {
        // "SyncStartRace" carries both the intro phases and the countdown steps, so the key is
        // checked before its value is read, here and in countdownZero.
        for (const auto& m : other.Named("SyncStartRace"))
            if (m->ContainsKey("phaseIntroMap") && m->GetBool("phaseIntroMap")) return true;
        return false;
    };
    const auto countdownZero = [&] {
        for (const auto& m : other.Named("SyncStartRace"))
            if (m->ContainsKey("countdown") && m->GetInt("countdown") == 0) return true;
        return false;
    };
    // Runs once per frame and moves the scripted player on by one stage at most. The waits inside
    // have a timeout of 0, so they only look at what has arrived and never hold up this process's
    // own frames.
    const bool raced = RunOnRealClock(
        [&] {
            // Stores a label only when it differs from the last one, so a number shown for many
            // frames gives one entry with the time it first appeared.
            if (label && (labels.empty() || labels.back().first != label->GetText()))
                labels.emplace_back(label->GetText(), Engine::Time::TimeSinceStart());
            if (stage == 0 && Clock::now() - gathered >= std::chrono::seconds(5)) {
                other.Send("ChangeScene", RoomTest::Object("scene", 1));
                stage = 1;
            } else if (stage == 1 && other.WaitFor("StartGame", 1, 0)) {
                other.Send("ReadyToRace");
                stage = 2;
            } else if (stage == 2 && other.WaitFor("ReadyToRace", 1, 0)) {
                other.Send("SyncStartRace", RoomTest::Flag("phaseIntroMap", true));
                stage = 3;
            } else if (stage == 3 && introDone()) {
                other.Send("SyncStartRace", RoomTest::Flag("phaseIntroMap", false));
                stage = 4;
            } else if (stage == 4 && countdownZero()) {
                otherStart = Clock::now();
                stage = 5;
            }
            if (race->loaded && !readySent) {  // the race's cars are spawned
                portal->RequestReadyToRace();
                readySent = true;
            }
            if (race->started) own.Drive(run, distance, 800.0f, *race->started);
            if (otherStart) theirs.Drive(run, distance, 700.0f, *otherStart);
            // Both ends must have seen the finish: this process's race was ended by its session,
            // and the scripted player received "EndGame".
            return race->ended && other.WaitFor("EndGame", 1, 0);
        },
        60);
    ASSERT_TRUE(raced) << "B at stage " << stage << "\n" << roomServer.Output();

    std::vector<std::string> counted;
    std::vector<double> at;
    for (const auto& [text, time] : labels)
        if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') {
            // Other texts the button showed before or after the countdown are dropped, which
            // leaves the five digits and their times.
            counted.push_back(text);
            at.push_back(time);
        }
    EXPECT_EQ(counted, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // The digits are a second of game time apart; 0.99 leaves room for rounding in the times.
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.99) << counted[i];
    EXPECT_TRUE(race->loadedRank);
    EXPECT_EQ(race->steps, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_TRUE(own.finished && theirs.finished);

    // The server reports the ranked result with both racers.
    Json result;
    ASSERT_TRUE(RunOnRealClock(
        [&] {
            for (const Json& r : server.HttpRequests())
                if (r["method"] == "PUT" && r["path"] == "/lb/update") result = r["body"];
            return !result.is_null();
        },
        10))
        << roomServer.Output();
    EXPECT_EQ(result["isRank"], true) << result.dump();
    EXPECT_EQ(result["chapter"], 0) << result.dump();
    ASSERT_EQ(result["leaderboard"].size(), 2u) << result.dump();
    // Either place is accepted for B, as the two drivers start from their own countdown signals
    // and the order is not fixed.
    EXPECT_TRUE(result["leaderboard"][0]["uid"] == "uid-B" || result["leaderboard"][1]["uid"] == "uid-B") << result.dump();

    // Both leave after the results; the empty server deletes its room and quits at its last check.
    const std::size_t before = roomServer.Output().size();
    portal->RequestShutDown();
    other.Leave();
    const auto left = Clock::now();
    EXPECT_EQ(roomServer.WaitForExit(40), 0) << roomServer.Output();
    const std::string out = roomServer.Output();
    std::vector<std::string> checks, expected;
    for (std::size_t pos = out.find("Auto Quit In: ", before); pos != std::string::npos; pos = out.find("Auto Quit In: ", pos + 1))
        checks.push_back(out.substr(pos, out.find('\n', pos) - pos));
    // A quit time of 10 gives ten lines, from 9 down to 0; a missing, repeated or restarted count
    // would make the lists differ.
    for (int n = 9; n >= 0; --n) expected.push_back("Auto Quit In: " + std::to_string(n));
    EXPECT_EQ(checks, expected) << out;
    std::size_t deletes = 0;
    // Adds 1 for each DELETE on the path built from the server name and room id that the process
    // was started with.
    for (const Json& r : server.HttpRequests()) deletes += r["method"] == "DELETE" && r["path"] == "/room/s1/r1";
    EXPECT_GE(deletes, 1u) << out;
    // Ten checks a second apart span nine intervals, so the process must outlive the leaving by
    // more than nine seconds.
    EXPECT_GT(std::chrono::duration<double>(roomServer.Ended() - left).count(), 9.0);
}
