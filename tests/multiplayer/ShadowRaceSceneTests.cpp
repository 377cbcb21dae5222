// A ghost race on "0-0" with the game's recorder and championship ports: the runs of the last
// race map spawn as ghosts (a damaged one is skipped), and a ghost replays its run on the
// recorded path at every rendered frame and stays where its run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "multiplayer/GameRecords.h"
#include "multiplayer/ui/RecordReplayManager.h"
#include "multiplayer/ui/WS_ShadowRace.h"
#include "tests/multiplayer/PlainCar.h"
#include "tests/race/scene/SpawnRig.h"

using namespace RaceRig;
using Engine::LogLevel;

namespace {

constexpr int kEntries = 90;

class ShadowRaceSceneTest : public SpawnTest {
protected:
    ShadowRaceSceneTest() {
        IRecordReplayManager::Install(std::make_shared<RecordReplayPort>());
        IWS_ShadowRace::Install(std::make_shared<ShadowRacePort>());
        WS_ShadowRace::Reset();
        RecordReplayManager::Instance()->Reset();
    }
    ~ShadowRaceSceneTest() override { WS_ShadowRace::Reset(); }

    /// A run of `kEntries` steps from `start`, 0.3 m a step along the road (m).
    static std::vector<std::uint8_t> Run(const Engine::Vector3& start) {
        M_GameRecord record;
        record.dataPlayer.uid = "ghost";
        record.dataPlayer.userName = "Gi";
        record.dataPlayer.carID = 2;
        for (int i = 0; i < kEntries; ++i) {
            M_PlayerRecord& entry = record.frameData.dic[i];
            entry.Position = start + Engine::Vector3(0.05f * std::sin(0.1f * static_cast<float>(i)), 0.0f, 0.3f * static_cast<float>(i));
        }
        return ExtensionRecordReplay::Zip(record.toJson());
    }
};

}  // namespace

TEST_F(ShadowRaceSceneTest, TheRaceMapsRunsSpawnAsGhostsThatReplayOnTheirPathAndStopAtItsEnd) {
    Game(EModePlay::Shadow).CarId = 1;
    Engine::LogCapture log;
    WS_ShadowRace::curChampionshiopData = ChampionShipRaceData{{{"ghost", Run({0.0f, 0.5f, 10.0f})}, {"junk", {1, 2, 3}}}};
    WS_ShadowRace::curChapterIndex = 0;
    Build();
    RecordReplayManager& manager = *RecordReplayManager::Instance();
    ASSERT_TRUE(StepsUntil([&] { return Driver("Gi") != nullptr && manager.isRecording; }));
    EXPECT_TRUE(log.Has(LogLevel::Error, "'junk'"));
    EXPECT_EQ(scene.controller->PlayerList.size(), 2u);
    PlayerBehaviour& ghost = *Driver("Gi");
    EXPECT_TRUE(ghost.isReplay);
    ASSERT_EQ(manager.dicUserReplay.size(), 1u);
    const auto& frames = manager.dicUserReplay.at("ghost")->frameData.dic;
    ASSERT_LT(manager.currentFrame, 5) << "recording started late";

    const float step = Engine::Time::FixedDeltaTime();
    const double frameTimes[] = {1.0 / 60.0, 1.0 / 45.0, 1.0 / 30.0};
    int frame = 0;
    while (frame < 1000) {
        Engine::Loop::Frame(frameTimes[frame++ % 3]);
        const auto a = frames.find(manager.currentFrame);
        if (a == frames.end()) break;  // the run has ended
        const auto b = frames.find(static_cast<std::int32_t>(std::ceil(manager.smoothTime / step)));
        const Engine::Vector3 to = b == frames.end() ? a->second.Position : b->second.Position;
        EXPECT_LE(SegmentDistance(ghost.Car->GetGameObject().Position(), a->second.Position, to), 1e-4f) << "frame " << frame;
    }
    EXPECT_GE(frame, 60);  // the whole run was watched
    for (int i = 0; i < 60; ++i) Engine::Loop::Frame(1.0 / 60.0);
    EXPECT_LE(Engine::Vector3::Distance(ghost.Car->GetGameObject().Position(), frames.at(kEntries - 1).Position), 1e-4f);
    EXPECT_TRUE(log.Has(LogLevel::Log, "End Game"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}
