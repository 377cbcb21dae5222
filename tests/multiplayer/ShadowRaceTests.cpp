// The championship façade against the fake backend: the period's answer, the ghost runs with
// their bytes, the race's view of both, and the upload of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/account/GameManager.h"
#include "app/screens/WaitingPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Base64.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "multiplayer/GameRecords.h"
#include "multiplayer/LocalPlayer.h"
#include "multiplayer/ui/WS_ShadowRace.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "tests/backend/FacadeFixture.h"
#include "tests/multiplayer/PlainCar.h"

using namespace Vexor::Drivora2;
using Engine::Json;
using Engine::LogLevel;

namespace {

// These tests drive WS_ShadowRace, its race-side port and its uploader against the fake backend,
// then check what was sent and which static state is left. An ask goes out over the socket, and
// its answer fills the period or the race map that ShadowRacePort later reads. Runs travel the
// other way, as an HTTP PUT that Uploads() picks out of the server's request list. The round trip
// test joins both ways with the recorder: a run is recorded, uploaded, fetched by a second user
// and replayed. Answers must be scripted before the ask, and the shared statics are reset around
// each test.
class ShadowRaceTest : public FacadeTest {
protected:
    ShadowRaceTest() { WS_ShadowRace::Reset(); }
    ~ShadowRaceTest() override { WS_ShadowRace::Reset(); }

    /// A period of two chapters; chapter 1's board holds ghost "g" at 61.25 s.
    static Json Period(std::int64_t remaining) {
        // The outer array is indexed by chapter: chapter 0 has an empty board and chapter 1 has
        // one entry. The explicit Json::array calls matter, because a brace list made only of
        // string-keyed pairs would become an object.
        return {
            {"remaningTime", remaining},
            {"day", 3},
            {"trackIndexArr", {2, 0}},
            {"leaderBoard", Json::array({Json::array(), Json::array({{{"position", 1}, {"uid", "g"}, {"name", "Gi"}, {"time", 61.25}}})})}};
    }
    /// The gzip of a record of player `uid`.
    static std::vector<std::uint8_t> Zipped(const char* uid) {
        M_GameRecord record;
        record.dataPlayer.uid = uid;
        // One frame at step 0 is enough here, since the tests using this helper compare bytes or
        // the uid and replay no path.
        record.frameData.dic[0].Position = {1.0f, 2.0f, 3.0f};
        return ExtensionRecordReplay::Zip(record.toJson());
    }
    /// The championship uploads the fake backend received.
    std::vector<Json> Uploads() {
        // The list is rebuilt from the server's requests at each call, so it can be polled inside
        // Run until an upload turns up.
        std::vector<Json> out;
        for (const Json& request : server.HttpRequests())
            if (request["method"] == "PUT" && request["path"] == "/championship/upload") out.push_back(request["body"]);
        return out;
    }
};

}  // namespace

TEST_F(ShadowRaceTest, GetInfoKeepsThePeriodAndTheRaceReadsItsBoards) {
    Answer("championship_getInfo", Period(7500));
    std::optional<ChampionshipData> got;
    WS_ShadowRace::GetInfo([&](const ChampionshipData& data) { got = data; }, [](int) { FAIL(); });
    ASSERT_TRUE(Run([&] { return got.has_value(); }));
    EXPECT_EQ(Sent("championship_getInfo"), R"(["championship_getInfo",{"uid":"u1"}])");
    EXPECT_EQ(got->remaningTime, 7500);
    EXPECT_EQ(got->day, 3);
    EXPECT_EQ(got->trackIndexArr, (std::vector<std::int32_t>{2, 0}));
    ASSERT_EQ(got->leaderBoard.size(), 2u);
    ASSERT_TRUE(WS_ShadowRace::championshiopData);

    // The port is created after the answer and given nothing, so the board it returns comes from
    // the state WS_ShadowRace kept.
    ShadowRacePort port;
    const std::vector<ShadowLeaderBoardEntry> board = port.leaderBoard(1);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].uid, "g");
    EXPECT_FLOAT_EQ(board[0].time, 61.25f);
    EXPECT_TRUE(port.leaderBoard(0).empty());
    // With two boards the valid chapters are 0 and 1, so 2 is just past the end and -1 just before
    // the start. Both must give an empty board and not an error.
    EXPECT_TRUE(port.leaderBoard(2).empty());
    EXPECT_TRUE(port.leaderBoard(-1).empty());
}

TEST_F(ShadowRaceTest, GetInfoFailuresAndBadAnswersKeepTheLastPeriod) {
    Answer("championship_getInfo", Period(100));
    bool first = false;
    WS_ShadowRace::GetInfo([&](const ChampionshipData&) { first = true; }, {});
    ASSERT_TRUE(Run([&] { return first; }));

    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool fails;  // reaches OnFail (else no callback at all)
    };
    // Only the refused ask reaches OnFail. The other answers arrive but can't be read as a period,
    // and they call neither callback. The last one carries a readable remaningTime of 5, so
    // finding 100 afterwards also shows that nothing was stored halfway.
    const Case cases[] = {
        {"refused", [&] { Refuse("championship_getInfo", 503); }, true},
        {"null", [&] { Answer("championship_getInfo", nullptr); }, false},
        {"noTime",
         [&] {
             Answer("championship_getInfo", {{"trackIndexArr", {0}}, {"leaderBoard", Json::array()}});
         },
         false},
        {"boardNotList",
         [&] {
             Answer("championship_getInfo", {{"remaningTime", 5}, {"trackIndexArr", {0}}, {"leaderBoard", {1}}});
         },
         false},
    };
    // State isn't reset between cases: each must leave the period of 100 in place for the next one
    // to find.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        int failed = 0;
        WS_ShadowRace::GetInfo([](const ChampionshipData&) { FAIL(); }, [&](int) { ++failed; });
        // Most cases call no callback, so there is no flag to wait for. The failure count means
        // something only once the ask has settled.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(failed, c.fails ? 1 : 0);
        ASSERT_TRUE(WS_ShadowRace::championshiopData);
        EXPECT_EQ(WS_ShadowRace::championshiopData->remaningTime, 100);
    }
}

TEST_F(ShadowRaceTest, RaceMapCarriesEachRunsBytesAndADamagedRunIsSkippedByItsReader) {
    const std::vector<std::uint8_t> good = Zipped("g");
    // Three runs that differ in how far they decode: "g" is Base64 of a real gzip, "plain" is
    // valid Base64 of bytes that aren't gzip, and "text" isn't Base64 at all.
    Answer("championship_raceMap", {{"listShadow",
                                     {{{"uid", "g"}, {"data", Engine::Base64::Encode(good)}},
                                      {{"uid", "plain"}, {"data", Engine::Base64::Encode({'n', 'o', 't', ' ', 'g', 'z'})}},
                                      {{"uid", "text"}, {"data", "%%%"}}}}});
    bool answered = false;
    WS_ShadowRace::RaceMap(1, 2, [&](const ChampionShipRaceData&) { answered = true; }, {});
    ASSERT_TRUE(Run([&] { return answered; }));
    EXPECT_EQ(Sent("championship_raceMap"), R"(["championship_raceMap",{"uid":"u1","chapterIndex":1,"trackIndex":2}])");
    EXPECT_EQ(WS_ShadowRace::curChapterIndex, 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "'text'"));

    ShadowRacePort port;
    const std::vector<ShadowData> shadows = port.listShadow();
    // The undecodable run keeps its place with empty data and a logged warning, so one bad entry
    // doesn't cost the others. Bad gzip shows up only later, when ReadShadow throws for that run.
    ASSERT_EQ(shadows.size(), 3u);
    EXPECT_EQ(shadows[0].data, good);
    EXPECT_TRUE(shadows[2].data.empty());
    const std::optional<GhostRecord> ghost = port.ReadShadow(shadows[0]);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->dataPlayer.uid, "g");
    EXPECT_TRUE(ghost->replay);
    EXPECT_THROW(port.ReadShadow(shadows[1]), GzipError);
    EXPECT_THROW(port.ReadShadow(shadows[2]), GzipError);
}

TEST_F(ShadowRaceTest, RaceMapFailureKeepsTheLastRace) {
    Refuse("championship_raceMap", 500);
    int code = 0;
    WS_ShadowRace::RaceMap(
        3, 1, [](const ChampionShipRaceData&) { FAIL(); }, [&](int c) { code = c; });
    ASSERT_TRUE(Run([&] { return code != 0; }));
    EXPECT_EQ(code, 500);
    // Chapter 3 was asked for, but the index is still the -1 that Reset leaves. A failed ask must
    // not pair a new chapter with runs that never came.
    EXPECT_EQ(WS_ShadowRace::curChapterIndex, -1);
    EXPECT_FALSE(WS_ShadowRace::curChampionshiopData);
    EXPECT_TRUE(ShadowRacePort().listShadow().empty());
}

TEST_F(ShadowRaceTest, UploadBodyKeepsItsKeyOrderAndTimeAsAFloatingPointNumber) {
    struct Case {
        float time;
        const char* text;
    };
    // The text is compared because parsing would hide both key order and number form. 60.0 must
    // keep its ".0", and 1.1f must not be widened plainly to double, which would print as
    // 1.100000023841858. The bytes 1, 2, 3 become "AQID" in Base64.
    for (const Case& c : {Case{63.5f, "63.5"}, Case{60.0f, "60.0"}, Case{1.1f, "1.1"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WS_ShadowRace::UploadBody(1, 2, c.time, 3, 2, 1, {1, 2, 3}).dump(),
                  std::string(R"({"uid":"u1","chapterIndex":1,"trackIndex":2,"time":)") + c.text +
                      R"(,"order":3,"score":2,"result":1,"data":"AQID"})");
    }
}

TEST_F(ShadowRaceTest, TheRecordersRunIsPutToTheBackend) {
    conn->DevURL = server.HttpUrl();  // the upload goes to the connection's base address
    const std::vector<std::uint8_t> run = Zipped("u1");
    ShadowRunUploader().UploadAPI({1, 2, 63.5f, 2, 1, Vexor::Drivora::EndGameResult::Lose, run});
    ASSERT_TRUE(Run([&] { return !Uploads().empty(); }));
    const Json body = Uploads()[0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"uid", "chapterIndex", "trackIndex", "time", "order", "score", "result", "data"}));
    EXPECT_EQ(body["time"], 63.5);
    EXPECT_EQ(body["result"], 2);
    EXPECT_EQ(Engine::Base64::Decode(body["data"].get<std::string>()), run);
    // Seeing the request on the server proves only that it arrived. This log line shows that the
    // client handled the reply too.
    ASSERT_TRUE(Run([&] { return log.Has(LogLevel::Log, "[WS_ShadowRace] upload: {}"); }));
}

TEST_F(ShadowRaceTest, AFailedUploadChangesNothing) {
    // A period is loaded first so that there is something the failed uploads could damage.
    Answer("championship_getInfo", Period(100));
    bool answered = false;
    WS_ShadowRace::GetInfo([&](const ChampionshipData&) { answered = true; }, {});
    ASSERT_TRUE(Run([&] { return answered; }));
    conn->DevURL = server.HttpUrl();
    server.Command({{"cmd", "http"}, {"path", "/championship/upload"}, {"status", 500}, {"body", "broken"}});
    WS_ShadowRace::UploadAPI(0, 2, 60.0f, 1, 2, 1, Zipped("u1"));
    ASSERT_TRUE(Run([&] { return log.Has(LogLevel::Error, "[WS_ShadowRace] upload failed"); }));

    conn->DevURL = "http://127.0.0.1:1";  // nobody listens
    WS_ShadowRace::UploadAPI(0, 2, 60.0f, 1, 2, 1, Zipped("u1"));
    // The first failure's line is still in the log, so the second is recognised by the count
    // reaching 2. The wait ends as soon as it does, 15 seconds at the latest.
    ASSERT_TRUE(Run([&] { return log.Count(LogLevel::Error, "[WS_ShadowRace] upload failed") == 2; }, 15.0));
    ASSERT_TRUE(WS_ShadowRace::championshiopData);
    EXPECT_EQ(WS_ShadowRace::championshiopData->remaningTime, 100);
    EXPECT_FALSE(WS_ShadowRace::curChampionshiopData);
    EXPECT_EQ(WS_ShadowRace::curChapterIndex, -1);
    // Changing DevURL redirects the uploads but leaves the open socket alone, so failed HTTP
    // requests must not drop the connection.
    EXPECT_TRUE(conn->IsConnected());
}

namespace {

// The local player the recorder sees. Its name "Ann" is written into the run and read back from
// the ghost record after the download.
struct Racer final : ILocalPlayer {
    std::string UserID() override { return "u1"; }
    std::string ProfileName() override { return "Ann"; }
};

// Adds the recorder, a local player and the real uploader to the fixture. The physics step is
// fixed at 0.02 s, so the 120 recorded steps last 2.4 s. GameManager's chapter 0 and track 2 are
// what the upload must carry, and what the second player asks for.
class ShadowRunRoundTripTest : public ShadowRaceTest {
protected:
    ShadowRunRoundTripTest() {
        ILocalPlayer::Install(std::make_shared<Racer>());
        IShadowRunUploader::Install(std::make_shared<ShadowRunUploader>());
        Engine::Time::SetFixedDeltaTime(0.02f);
        game = &Engine::GameObject::Create("GameManager").AddComponent<Vexor::Drivora::GameManager>();
        game->ChapterIndex = 0;
        game->RaceTrackIndex = 2;
        conn->DevURL = server.HttpUrl();
        manager = RecordReplayManager::Instance();
        manager->Reset();
    }
    // The installed ports are global and would outlive the test, so they are cleared here, before
    // the base destructor resets WS_ShadowRace.
    ~ShadowRunRoundTripTest() override {
        ILocalPlayer::Install(nullptr);
        IShadowRunUploader::Install(nullptr);
    }
    PlayerBehaviour& Car(const char* name) { return PlainCar(name); }
    /// Where the recorded car is at physics step i: a bend, 0.4 m a step (m).
    static Engine::Vector3 Path(int i) { return {0.4f * static_cast<float>(i), 0.0f, 3.0f * std::sin(0.05f * static_cast<float>(i))}; }

    // Neither pointer owns its object: this component belongs to its GameObject, and the manager
    // is the shared instance.
    Vexor::Drivora::GameManager* game = nullptr;
    RecordReplayManager* manager = nullptr;
};

}  // namespace

TEST_F(ShadowRunRoundTripTest, AnUploadedRunComesBackAsAnotherPlayersGhostAndIsReplayedOnItsPath) {
    constexpr int kSteps = 120;
    PlayerBehaviour& mine = Car("mine");
    manager->PrepareMyPlayerRecord(mine);
    manager->StartRecord();
    // The recorder is stepped by hand and no engine frame runs, so exactly one entry is made per
    // pass. The car is placed before FixedUpdate, which makes entry i hold Path(i).
    for (int i = 0; i < kSteps; ++i) {
        mine.GetGameObject().SetPosition(Path(i));
        manager->FixedUpdate();
    }
    // Stopping the record is what starts the upload; the test never calls the uploader itself.
    manager->StopRecord(1, Vexor::Drivora::EndGameResult::Win);
    ASSERT_TRUE(Run([&] { return !Uploads().empty(); }));
    EXPECT_EQ(Uploads()[0]["chapterIndex"], 0);
    EXPECT_EQ(Uploads()[0]["trackIndex"], 2);

    manager->Reset();
    mine.GetGameObject().SetActive(false);
    conn->SetUserID("u2");  // a second player asks for the same race
    // In this mode the fake backend answers with the runs it was sent, so the ghost below is built
    // from the uploaded bytes.
    server.Reply("championship_raceMap", {{"mode", "runs"}});
    bool answered = false;
    WS_ShadowRace::RaceMap(0, 2, [&](const ChampionShipRaceData&) { answered = true; }, {});
    ASSERT_TRUE(Run([&] { return answered; }));
    ShadowRacePort port;
    const std::vector<ShadowData> shadows = port.listShadow();
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows[0].uid, "u1");
    const std::optional<GhostRecord> ghostRecord = port.ReadShadow(shadows[0]);
    ASSERT_TRUE(ghostRecord);
    EXPECT_EQ(ghostRecord->dataPlayer.userName, "Ann");

    PlayerBehaviour& ghost = Car("ghost");
    // The ghost is prepared before StartRecord, just as the recorded car was, so that it is in
    // place when the replay clock starts.
    RecordReplayPort().PrepareDataReplay(*ghostRecord, ghost);
    EXPECT_TRUE(ghost.isReplay);
    // The reference points into the record owned by ghostRecord->replay. The pointer made by the
    // cast is gone after this statement, so ghostRecord must outlive the loop.
    const auto& frames = std::static_pointer_cast<const M_GameRecord>(ghostRecord->replay)->frameData.dic;
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kSteps));
    manager->StartRecord();
    const float step = Engine::Time::FixedDeltaTime();
    // None of these frame times is a multiple of the 0.02 s step, so rendered frames fall between
    // recorded entries and the replay has to interpolate.
    const double frameTimes[] = {1.0 / 60.0, 1.0 / 45.0, 1.0 / 30.0};
    int frame = 0;
    while (frame < 1000) {
        Engine::Loop::Frame(frameTimes[frame++ % 3]);
        const auto a = frames.find(manager->currentFrame);
        if (a == frames.end()) break;  // the run has ended
        // The ghost should lie between the current entry and the next one. At smoothTime 0.05 the
        // quotient is 2.5, so k is 3 and the segment runs from entry 2 to entry 3. After the last
        // entry, 119, there is no next one, and the segment shrinks to a point.
        const auto k = static_cast<std::int32_t>(std::ceil(manager->smoothTime / step));
        const auto b = frames.find(k);
        const Engine::Vector3 to = b == frames.end() ? a->second.Position : b->second.Position;
        EXPECT_LE(SegmentDistance(ghost.GetGameObject().Position(), a->second.Position, to), 1e-4f) << "frame " << frame;
    }
    // Three frames take about 0.072 s, so a 2.4 s run needs roughly 100 frames. The lower bound
    // catches a replay that breaks off early, which would otherwise pass with few checks.
    EXPECT_GE(frame, 80);                                          // the whole run was watched
    for (int i = 0; i < 30; ++i) Engine::Loop::Frame(1.0 / 60.0);  // past the record's end
    EXPECT_LE(Engine::Vector3::Distance(ghost.GetGameObject().Position(), Path(kSteps - 1)), 1e-4f);
    EXPECT_TRUE(log.Has(LogLevel::Log, "End Game"));
    // The end of the race must leave time running at normal speed, as the scale is global.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(ShadowRaceTest, TheWaitingPopupShowsWhileEachAskIsInFlightAndHidesWhateverItsOutcome) {
    WaitingPopup::RegisterTemplates();
    Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
    PopupHUD& popups = Engine::GameObject::Create("PopupHUD").AddComponent<Engine::Canvas>().GetGameObject().AddComponent<PopupHUD>();
    popups.AddTemplate("WaitingPopup");
    const auto shown = [&] { return popups.GetFrameOnTop<WaitingPopup>() != nullptr; };
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"answered", [&] { Answer("championship_getInfo", Period(5)); }},
        {"refused", [&] { Refuse("championship_getInfo", 503); }},
        {"notJson",
         [&] {
             server.Reply("championship_getInfo", {{"mode", "binary"}, {"text", "{not json"}});
         }},
        {"malformed",
         [&] {
             Answer("championship_getInfo", {{"day", 1}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // No callbacks are passed, so showing and hiding the popup can't depend on the caller
        // supplying them.
        WS_ShadowRace::GetInfo({}, {});
        // Checked before another frame runs: the popup must be up as soon as the ask is made.
        EXPECT_TRUE(shown());
        ASSERT_TRUE(Settle());
        Frames(60);
        EXPECT_FALSE(shown());
    }
    // The race map is a separate ask and must drive the popup in the same way. An empty list of
    // runs is still a valid answer.
    Answer("championship_raceMap", {{"listShadow", Json::array()}});
    WS_ShadowRace::RaceMap(0, 0, {}, {});
    EXPECT_TRUE(shown());
    ASSERT_TRUE(Settle());
    Frames(60);
    EXPECT_FALSE(shown());
}
