// The ghost race's recorder: one step of recording per car, and the finished run's JSON and gzip
// beside zlib's gzip of the same JSON text alone.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Loop.h"
#include "multiplayer/LocalPlayer.h"
#include "multiplayer/ui/RecordReplayManager.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"

using namespace Vexor::Drivora2;

namespace {

/// A 3-minute run at the race's 0.02 s step.
constexpr int kSteps = 9000;

// Its id "me" is also the key under which the step benchmark looks up its recording, so the two
// strings must stay equal.
struct Me final : ILocalPlayer {
    std::string UserID() override { return "me"; }
};

// Builds a fresh world with one car and leaves the recorder running. The caller must install a
// null local player and reset the loop when it is done.
RecordReplayManager& RecordingManager() {
    Engine::Loop::Reset();
    ILocalPlayer::Install(std::make_shared<Me>());
    Engine::GameObject& body = Engine::GameObject::Create("car");
    CarBehaviour& car = body.AddComponent<CarBehaviour>();
    PlayerBehaviour& driver = body.AddComponent<PlayerBehaviour>();
    // The driver gets its car before the recorder is given the driver.
    driver.Car = Engine::Ref<CarBehaviour>(car);
    RecordReplayManager& manager = *RecordReplayManager::Instance();
    manager.PrepareMyPlayerRecord(driver);
    manager.StartRecord();
    return manager;
}

// Fills the record directly, without running the recorder: keys 0 to 8999, one entry per step, so
// 9000 × 0.02 s = 180 s.
M_GameRecord ThreeMinuteRecord() {
    M_GameRecord record;
    record.dataPlayer.uid = "me";
    record.dataPlayer.userName = "Ann";
    for (int i = 0; i < kSteps; ++i) {
        M_PlayerRecord& entry = record.frameData.dic[i];
        entry.Accel = 1.0f;
        // A sawtooth from -1 up to 0.99 every 200 steps; step 150 gives 1.5 - 1 = 0.5.
        entry.Steer = static_cast<float>(i % 200) / 100.0f - 1.0f;
        entry.Position = {static_cast<float>(i) * 0.731f, 0.02f * static_cast<float>(i % 50), -static_cast<float>(i) * 0.377f};
        entry.Rotate = {0.01f, 0.7071f, 0.002f, 0.7071f};
        // True on steps 0, 500 and so on up to 8500, which is 18 entries of the 9000.
        entry.useNitro = i % 500 == 0;
    }
    return record;
}

std::string ZlibGzip(const std::string& text) {
    z_stream stream{};
    // Window bits of 15 ask for the largest window, and the added 16 makes zlib write a gzip
    // header and trailer instead of its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the single Z_FINISH call below can write the
    // whole stream without a loop.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from its worst-case size down to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void BM_RecordOneStepOneCar(benchmark::State& state) {
    RecordReplayManager& manager = RecordingManager();
    for (auto _ : state) {
        manager.FixedUpdate();
        // A full run is thrown away with the clock stopped, so the record stays within the length
        // of one race however many iterations are asked for, and the clearing is not counted.
        if (manager.currentFrame == kSteps) {
            state.PauseTiming();
            manager.dicUserRecord.at("me").frameData.dic.clear();
            manager.currentFrame = 0;
            state.ResumeTiming();
        }
    }
    ILocalPlayer::Install(nullptr);
    Engine::Loop::Reset();
}
BENCHMARK(BM_RecordOneStepOneCar);

void BM_StopRecordJsonAndGzip(benchmark::State& state) {
    // Built once outside the loop; each iteration then pays for both the JSON text and its
    // compression.
    const M_GameRecord record = ThreeMinuteRecord();
    for (auto _ : state) benchmark::DoNotOptimize(ExtensionRecordReplay::Zip(record.toJson()));
}
BENCHMARK(BM_StopRecordJsonAndGzip)->Unit(benchmark::kMillisecond);

void BM_ZlibGzipOfTheSameJson(benchmark::State& state) {
    // The text is made before the loop, so this time leaves out toJson, which the benchmark above
    // includes.
    const std::string text = ThreeMinuteRecord().toJson();
    for (auto _ : state) benchmark::DoNotOptimize(ZlibGzip(text));
}
BENCHMARK(BM_ZlibGzipOfTheSameJson)->Unit(benchmark::kMillisecond);

}  // namespace
