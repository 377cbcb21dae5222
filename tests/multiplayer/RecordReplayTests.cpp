// The ghost race's recorder and player on plain cars: per-step entries, the blend between two
// entries, the wheels, the end of a record, scoring and the single upload.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "multiplayer/LocalPlayer.h"
#include "multiplayer/ui/RecordReplayManager.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/PlayerBehaviour.h"
#include "tests/engine/EngineFixture.h"
#include "tests/multiplayer/PlainCar.h"

using namespace Vexor::Drivora2;

namespace {

// Stands in for the signed-in player. The id "me" is the key under which the tests find the record
// in dicUserRecord.
struct Me final : ILocalPlayer {
    std::string UserID() override { return "me"; }
    std::string ProfileName() override { return "Ann"; }
    std::int64_t SelectedCarId() override { return 12; }
};

// Keeps each uploaded run instead of sending it, so a test can count uploads and open their data.
struct Uploads final : IShadowRunUploader {
    std::vector<ShadowRunUpload> runs;
    void UploadAPI(const ShadowRunUpload& run) override { runs.push_back(run); }
};

class RecordReplayTest : public EngineTest {
protected:
    // The default initialisers of me and uploads run before this body, so both exist when they are
    // installed. The step of 0.02 s underlies the blend numbers below: entry 10 belongs to 0.2 s.
    RecordReplayTest() {
        ILocalPlayer::Install(me);
        IShadowRunUploader::Install(uploads);
        Engine::Time::SetFixedDeltaTime(0.02f);
        manager = RecordReplayManager::Instance();
    }
    ~RecordReplayTest() override {
        ILocalPlayer::Install(nullptr);
        IShadowRunUploader::Install(nullptr);
    }
    PlayerBehaviour& Car(const char* name) { return PlainCar(name); }
    /// A ghost "g" whose record holds `frames` entries, entry i at (i, 0, 0).
    PlayerBehaviour& Ghost(int frames, const char* uid = "g") {
        auto record = std::make_shared<M_GameRecord>();
        record->dataPlayer.uid = uid;
        // The index doubles as x, so a pose can be read as a place in the record: x = 10.25 is a
        // quarter of the way from entry 10 to entry 11.
        for (int i = 0; i < frames; ++i) record->frameData.dic[i].Position = {static_cast<float>(i), 0.0f, 0.0f};
        PlayerBehaviour& ghost = Car(uid);
        manager->PrepareDataReplay(record, ghost);
        return ghost;
    }
    static Engine::Vector3 Pose(PlayerBehaviour& driver) { return driver.GetGameObject().Position(); }

    std::shared_ptr<Me> me = std::make_shared<Me>();
    std::shared_ptr<Uploads> uploads = std::make_shared<Uploads>();
    RecordReplayManager* manager = nullptr;
};

}  // namespace

TEST_F(RecordReplayTest, ANitroFiredDuringAStepStaysInThatStepsEntry) {
    PlayerBehaviour& mine = Car("mine");
    manager->PrepareMyPlayerRecord(mine);
    EXPECT_FALSE(mine.isReplay);
    manager->StartRecord();
    CarBehaviour& car = *mine.Car.Get();
    car.InputEntry.Accel = 0.75f;
    car.InputEntry.Dritf = true;
    mine.GetGameObject().SetPosition({3.0f, 1.0f, 2.0f});
    // Comes before the first FixedUpdate, so the nitro belongs to entry 0. It must be gone again
    // in entry 1, which shows that writing an entry uses the mark up.
    manager->SaveUseNitro("me");
    manager->FixedUpdate();
    // Changed between the two steps, so only entry 1 may carry it.
    car.InputEntry.Steer = -0.5f;
    manager->FixedUpdate();

    const auto& dic = manager->dicUserRecord.at("me").frameData.dic;
    ASSERT_EQ(dic.size(), 2u);
    EXPECT_TRUE(dic.at(0).useNitro);
    EXPECT_EQ(dic.at(0).Accel, 0.75f);
    EXPECT_TRUE(dic.at(0).useDrift);
    EXPECT_EQ(dic.at(0).Position.x, 3.0f);
    EXPECT_FALSE(dic.at(1).useNitro);
    EXPECT_EQ(dic.at(1).Steer, -0.5f);
    // Name and car id come from the installed ILocalPlayer, not from the car object.
    EXPECT_EQ(manager->dicUserRecord.at("me").dataPlayer.userName, "Ann");
    EXPECT_EQ(manager->dicUserRecord.at("me").dataPlayer.carID, 12);
}

TEST_F(RecordReplayTest, OneRecordedPlayerAndThreeGhostsScoreByTheTableOfFour) {
    manager->PrepareMyPlayerRecord(Car("mine"));
    manager->PrepareMyPlayerRecord(Car("again"));  // one record per user id
    for (const char* uid : {"a", "b", "c"}) EXPECT_TRUE(Ghost(3, uid).isReplay);
    EXPECT_EQ(manager->playerCount(), 4);
    // The index is the place, counted from 1. Places 1 to 4 give 3, 2, 1 and -2; 0 and 5 lie
    // outside the table and cost the same as coming last.
    const int expected[] = {-2, 3, 2, 1, -2, -2};
    for (int place = 0; place < 6; ++place) EXPECT_EQ(manager->ScoreMMR(place), expected[place]) << place;
}

TEST_F(RecordReplayTest, AGhostBlendsBetweenItsEntryAndTheTargetStepClamped) {
    PlayerBehaviour& ghost = Ghost(20);
    manager->StartRecord();
    // Frame and time are set by hand and ReplayPlayer is called directly, so only the blend is
    // under test. 0.205 s is 0.005 s past entry 10, a quarter of a 0.02 s step.
    manager->currentFrame = 10;
    manager->smoothTime = 0.205f;  // k = 11, t = 0.25
    manager->ReplayPlayer("g", *manager->dicUserReplay.at("g"));
    EXPECT_NEAR(Pose(ghost).x, 10.25f, 1e-4f);

    // 0.15 s lies before entry 10's own 0.2 s. The ghost must hold entry 10 and not run backwards.
    manager->smoothTime = 0.15f;  // k = 8: no span, exactly A
    manager->ReplayPlayer("g", *manager->dicUserReplay.at("g"));
    EXPECT_EQ(Pose(ghost).x, 10.0f);

    // The target is now three entries ahead, a span of 0.06 s. 0.255 s is 0.055 s past entry 10,
    // so x = 10 + 3 * 0.9167 = 12.75.
    manager->smoothTime = 0.255f;  // k = 13: t = 0.0275 / 0.06
    manager->ReplayPlayer("g", *manager->dicUserReplay.at("g"));
    EXPECT_NEAR(Pose(ghost).x, 10.0f + 3.0f * (0.055f / 0.06f), 1e-3f);
}

TEST_F(RecordReplayTest, WheelsSpinByTheDistanceBetweenTheEntriesWrapped) {
    auto record = std::make_shared<M_GameRecord>();
    record->dataPlayer.uid = "g";
    record->frameData.dic[10].Position = {0.0f, 0.0f, 0.0f};
    record->frameData.dic[11].Position = {0.0f, 0.0f, 0.5f};
    PlayerBehaviour& ghost = Car("g");
    CarBehaviour& car = *ghost.Car.Get();
    car.wheels.resize(2);
    car.wheels[0].rotation = 350.0f;
    car.wheels[1].rotation2 = 100.0f;
    manager->PrepareDataReplay(record, ghost);
    manager->currentFrame = 10;
    manager->smoothTime = 0.205f;
    manager->ReplayPlayer("g", *record);
    // Both wheels turn by 159.15 degrees for the distance of 0.5. Here 350 + 159.15 = 509.15,
    // which wraps to 149.15; the other wheel starts from 0 and needs no wrap.
    EXPECT_NEAR(car.wheels[0].rotation, 149.15f, 0.01f);
    EXPECT_NEAR(car.wheels[1].rotation, 159.15f, 0.01f);
    // Started at 100, so this holds only if the replay brings rotation2 back into its smaller
    // range.
    EXPECT_LE(car.wheels[1].rotation2, 60.0f);
}

TEST_F(RecordReplayTest, AGhostWhoseRecordEndedStaysAtItsLastPoseAndTimeRunsOn) {
    PlayerBehaviour& ghost = Ghost(5);
    PlayerBehaviour& longer = Ghost(100, "h");
    manager->StartRecord();
    // Twenty steps run far past the five entries of the first ghost but stay well inside the
    // hundred of the second.
    for (int step = 0; step < 20; ++step) {
        manager->smoothTime += 0.02f;
        manager->ReplayGame();
        manager->FixedUpdate();
    }
    EXPECT_EQ(manager->currentFrame, 20);
    // Entry 4 is the last one. The second ghost, checked next, proves that one finished record
    // doesn't halt the others.
    EXPECT_NEAR(Pose(ghost).x, 4.0f, 1e-4f);
    EXPECT_GT(Pose(longer).x, 18.0f);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(manager->isRecording);
}

TEST_F(RecordReplayTest, StopRecordUploadsTheZippedRunOnce) {
    manager->PrepareMyPlayerRecord(Car("mine"));
    Ghost(3);
    manager->StopRecord(1, Vexor::Drivora::EndGameResult::Win);  // not recording: nothing
    EXPECT_TRUE(uploads->runs.empty());
    manager->StartRecord();
    manager->FixedUpdate();
    manager->StopRecord(2, Vexor::Drivora::EndGameResult::Lose);
    // The first stop ends the recording, so this repeat must add no second run.
    manager->StopRecord(2, Vexor::Drivora::EndGameResult::Lose);
    ASSERT_EQ(uploads->runs.size(), 1u);
    EXPECT_EQ(uploads->runs[0].order, 2);
    // With one ghost this is a race of two, where place 2 is the last and costs 2 points. In the
    // race of four above the same place earns 2.
    EXPECT_EQ(uploads->runs[0].score, -2);
    EXPECT_EQ(ExtensionRecordReplay::Unzip(uploads->runs[0].data), manager->dicUserRecord.at("me").toJson());

    manager->Reset();
    EXPECT_EQ(manager->playerCount(), 0);
    EXPECT_EQ(manager->currentFrame, 0);
    EXPECT_FALSE(manager->isRecording);
}

TEST_F(RecordReplayTest, ADownloadedRunThatIsNotAGzipRecordIsRefusedWithTheReason) {
    EXPECT_THROW(ReadGhostRecord({'n', 'o', 'p', 'e'}), GzipError);
    // Sound gzip around cut-off JSON: unpacking succeeds and the parser has to refuse it.
    EXPECT_THROW(ReadGhostRecord(ExtensionRecordReplay::Zip("[1, 2")), std::runtime_error);
    // 2000 spaces pack into very few bytes, so the limit of 1000 must apply to the unpacked size.
    EXPECT_THROW(ReadGhostRecord(ExtensionRecordReplay::Zip(std::string(2000, ' ')), 1000), GzipError);

    M_GameRecord record;
    record.dataPlayer.uid = "g";
    record.dataPlayer.userName = "Bo";
    record.frameData.dic[0].Accel = 1.0f;
    const GhostRecord ghost = ReadGhostRecord(ExtensionRecordReplay::Zip(record.toJson()));
    EXPECT_EQ(ghost.dataPlayer.uid, "g");
    EXPECT_EQ(ghost.dataPlayer.userName, "Bo");
    ASSERT_TRUE(ghost.replay);
    // replay is held through a more general pointer type. The static cast checks nothing at run
    // time and relies on ReadGhostRecord having stored an M_GameRecord.
    EXPECT_EQ(std::static_pointer_cast<const M_GameRecord>(ghost.replay)->frameData.dic.at(0).Accel, 1.0f);
}

TEST_F(RecordReplayTest, AGhostIsNeverRevivedOntoTheRoadWhileItsRecordDrivesIt) {
    PlayerBehaviour& ghost = PlainCar("ghost");
    // Added before PrepareDataReplay, which has to find the component to switch its IsAllowDead
    // off. The record has no entries, so the switch can't depend on frames.
    CarDead& dead = ghost.GetGameObject().AddComponent<CarDead>();
    auto record = std::make_shared<M_GameRecord>();
    record->dataPlayer.uid = "g";
    manager->PrepareDataReplay(record, ghost);
    EXPECT_TRUE(ghost.isReplay);
    EXPECT_FALSE(dead.IsAllowDead);
}
