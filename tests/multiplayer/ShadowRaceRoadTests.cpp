// The championship race of chapter 0 from end to end against the fake backend: one client races
// "0-0" alone and its run is uploaded at the race's own end; a second client's race map then brings
// that run back, and its ghost replays it on the recorded path and stays where it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "backend/connection/WSConnection.h"
#include "engine/platform/Log.h"
#include "multiplayer/GameRecords.h"
#include "multiplayer/LocalPlayer.h"
#include "multiplayer/ui/RecordReplayManager.h"
#include "multiplayer/ui/WS_ShadowRace.h"
#include "race/CarNavCalculate.h"
#include "race/ports/RaceInput.h"
#include "race/track/NodeInfor.h"
#include "race_ui/EndGamePopup.h"
#include "tests/engine/web/SocketIOTestServer.h"
#include "tests/multiplayer/PlainCar.h"
#include "tests/race/scene/SpawnRig.h"
#include "tests/race_ui/EndGameFixture.h"

using namespace RaceRig;
using Engine::Json;
using Engine::LogLevel;

namespace {

struct Racer final : ILocalPlayer {
    Racer(std::string uid, std::string name) : uid(std::move(uid)), name(std::move(name)) {}
    std::string UserID() override { return uid; }
    std::string ProfileName() override { return name; }
    std::string uid, name;
};

/// The race input of a driver who holds the gas and steers towards the road four nodes ahead of
/// the local car.
struct RoadFollower final : IRaceInput {
    float Horizontal() const override {
        const float s = Steer();
        return s > 0.05f ? 1.0f : s < -0.05f ? -1.0f : 0.0f;
    }
    float HorizontalSmooth() const override { return Steer(); }
    bool IsGas() const override { return true; }
    /// -1..1 towards the lane target.
    static float Steer() {
        const IngameController* race = IngameController::Instance();
        const PlayerBehaviour* me = race ? race->MyPlayer.Get() : nullptr;
        const CarBehaviour* car = me ? me->Car.Get() : nullptr;
        const CarNavCalculate* nav = car ? car->GetGameObject().GetComponent<CarNavCalculate>() : nullptr;
        NodeInfor* node = nav ? nav->NearestNodeInfor.Get() : nullptr;
        if (!node) return 0.0f;
        for (int i = 0; i < 4; ++i) {
            const auto& next = node->NextNodesList();
            if (!next.empty() && next.front()) node = next.front().Get();
        }
        const Engine::Vector3 local = car->GetGameObject().InverseTransformPoint(node->Position);
        return std::clamp(std::atan2(local.x, std::max(local.z, 0.1f)) * 2.0f, -1.0f, 1.0f);
    }
};

class ShadowRaceRoadTest : public SpawnTest {
protected:
    ~ShadowRaceRoadTest() override {
        WS_ShadowRace::Reset();
        ILocalPlayer::Install(nullptr);
        IShadowRunUploader::Install(nullptr);
        IEndGamePopup::Install(nullptr);
        IRaceInput::Install(nullptr);
    }

    /// A fresh engine as client `uid` ("name"): signed in to the fake backend, with the game's
    /// recorder, championship and uploader, and a result list on the scene.
    void Client(const std::string& uid, const std::string& name) {
        ResetAll();
        WS_ShadowRace::Reset();
        IRecordReplayManager::Install(std::make_shared<RecordReplayPort>());
        IWS_ShadowRace::Install(std::make_shared<ShadowRacePort>());
        IShadowRunUploader::Install(std::make_shared<ShadowRunUploader>());
        IEndGamePopup::Install(std::make_shared<EndGamePopupPort>());
        ILocalPlayer::Install(std::make_shared<Racer>(uid, name));
        RecordReplayManager::Instance()->Reset();
        conn = &Engine::GameObject::Create("Backend").AddComponent<WSConnection>();
        conn->serverType = ServerType::Dev;
        conn->DevURL = server.Url();
        ASSERT_TRUE(Run([&] { return conn->IsConnected(); }));
        conn->SetUserID(uid);
        conn->SetSession("s1");
        conn->DevURL = server.HttpUrl();  // the upload goes to the connection's base address
        EndGameRig::MakeResultPopup();
    }
    /// Runs frames of 1/60 s until `done` holds or `seconds` of real time pass.
    bool Run(const std::function<bool()>& done, double seconds = 10.0) {
        return server.WaitFor(done, seconds, [] { Engine::Loop::Frame(1.0 / 60.0); });
    }
    /// The championship uploads the fake backend received.
    std::vector<Json> Uploads() {
        std::vector<Json> out;
        for (const Json& request : server.HttpRequests())
            if (request["method"] == "PUT" && request["path"] == "/championship/upload") out.push_back(request["body"]);
        return out;
    }

    SocketIOTestServer server;
    WSConnection* conn = nullptr;
};

}  // namespace

TEST_F(ShadowRaceRoadTest, ARunUploadedAtTheRacesEndComesBackAsTheNextClientsGhostOnItsPath) {
    // The first client races chapter 0's championship race alone, one lap, through the race input.
    Client("u1", "Ann");
    IRaceInput::Install(std::make_shared<RoadFollower>());
    Game(EModePlay::Shadow).CarId = 1;
    Build();
    RecordReplayManager& manager = *RecordReplayManager::Instance();
    const float step = Engine::Time::FixedDeltaTime();
    for (int i = 0; i < 60000 && scene.controller->StateGame != IngameController::stateGame::End; ++i) {
        Engine::Loop::Advance(1, step);
    }
    ASSERT_EQ(scene.controller->StateGame, IngameController::stateGame::End) << "the race never ended";
    EXPECT_FALSE(manager.isRecording);
    ASSERT_TRUE(Run([&] { return !Uploads().empty(); }));
    const Json run = Uploads()[0];
    EXPECT_EQ(run["uid"], "u1");
    EXPECT_EQ(run["chapterIndex"], 0);
    EXPECT_EQ(run["trackIndex"], 0);
    EXPECT_GT(run["time"].get<double>(), 0.0);
    const auto recorded = manager.dicUserRecord.find("u1");
    ASSERT_NE(recorded, manager.dicUserRecord.end());
    const std::size_t entries = recorded->second.frameData.dic.size();
    ASSERT_GT(entries, 100u) << "a lap's worth of steps";
    Run([] { return false; }, 0.5);
    EXPECT_EQ(Uploads().size(), 1u) << "uploaded once";

    // A second client, whose own car stays at the start, asks for the same race and gets that run
    // as its shadow.
    Client("u2", "Bea");
    server.Reply("championship_raceMap", {{"mode", "runs"}});
    bool answered = false;
    WS_ShadowRace::RaceMap(0, 0, [&](const ChampionShipRaceData&) { answered = true; }, {});
    ASSERT_TRUE(Run([&] { return answered; }));
    ASSERT_EQ(ShadowRacePort().listShadow().size(), 1u);

    Engine::LogCapture log;
    Game(EModePlay::Shadow).CarId = 1;
    Build();
    RecordReplayManager& second = *RecordReplayManager::Instance();
    ASSERT_TRUE(StepsUntil([&] { return Driver("Ann") != nullptr && second.isRecording; }));
    PlayerBehaviour& ghost = *Driver("Ann");
    EXPECT_TRUE(ghost.isReplay);
    ASSERT_EQ(second.dicUserReplay.size(), 1u);
    const auto& frames = second.dicUserReplay.at("u1")->frameData.dic;
    ASSERT_EQ(frames.size(), entries);
    ASSERT_LT(second.currentFrame, 5) << "recording started late";

    const double frameTimes[] = {1.0 / 60.0, 1.0 / 45.0, 1.0 / 30.0};
    int frame = 0;
    int off = 0;
    for (; frame < 100000; ++frame) {
        Engine::Loop::Frame(frameTimes[frame % 3]);
        const auto a = frames.find(second.currentFrame);
        if (a == frames.end()) break;  // the run has ended
        const auto b = frames.find(static_cast<std::int32_t>(std::ceil(second.smoothTime / step)));
        const Engine::Vector3 to = b == frames.end() ? a->second.Position : b->second.Position;
        const float distance = SegmentDistance(ghost.Car->GetGameObject().Position(), a->second.Position, to);
        // 1e-4 m, or two float steps where the coordinates are too large to hold that (past 512 m).
        const Engine::Vector3 p = a->second.Position;
        const float tolerance =
            std::max(1e-4f, 2.0f * std::numeric_limits<float>::epsilon() * std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}));
        if (distance > tolerance && ++off <= 5) ADD_FAILURE() << "frame " << frame << ": " << distance << " m off the path";
    }
    EXPECT_EQ(off, 0) << "frames off the recorded path";
    EXPECT_GT(static_cast<double>(frame), 0.8 * static_cast<double>(entries) * step / (1.0 / 40.0)) << "the whole run was watched";
    const Engine::Vector3 last = frames.rbegin()->second.Position;
    for (int i = 0; i < 60; ++i) Engine::Loop::Frame(1.0 / 60.0);
    EXPECT_LE(Engine::Vector3::Distance(ghost.Car->GetGameObject().Position(), last), 1e-4f);
    EXPECT_TRUE(log.Has(LogLevel::Log, "End Game"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}
