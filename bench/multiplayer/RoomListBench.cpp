// The room browser's refresh: a "getListRoom" reply of 200 rooms read as JSON, turned into rooms
// and drawn as rows (the rows made by the first refresh are reused), beside reading the same
// reply with the engine's JSON alone. Compare the two with
//   --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <string>

#include "engine/objects/Loop.h"
#include "engine/objects/Objects.h"
#include "engine/objects/Templates.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "multiplayer/ui/RoomBrowser.h"

namespace {

using Vexor::Drivora2::ListRoomPanel;

constexpr int kRooms = 200;

/// The reply text: 200 rooms of up to 8 players, every fourth one locked.
std::string ReplyText() {
    Engine::Json rooms = Engine::Json::array();
    for (int i = 0; i < kRooms; ++i)
        rooms.push_back(
            {{"roomId", "room-" + std::to_string(i)},
             {"name", "Room number " + std::to_string(i)},
             {"password", i % 4 == 0 ? "secret" : ""},
             {"currentPlayer", 1 + i % 8},
             {"maxPlayer", 8},
             {"currentSpectator", i % 3},
             {"maxSpectator", 2},
             {"mode", i % 3},
             {"data", R"({"external_ip":"10.0.0.)" + std::to_string(i % 250) + R"(","port":)" + std::to_string(7000 + i) + "}"}});
    return Engine::DumpJson(rooms);
}

void BM_RoomListReplyToRows(benchmark::State& state) {
    Engine::Log::SetTerminalOutput(false);
    Engine::Loop::Reset();
    Vexor::Drivora2::RegisterRoomBrowserTemplates();
    Engine::GameObject* root = Engine::Templates::Instantiate("ListRoomPanel");
    ListRoomPanel& panel = *root->GetComponent<ListRoomPanel>();
    const std::string text = ReplyText();
    panel.ShowRooms({Engine::ReadJson(text)});  // the first refresh makes the rows
    for (auto _ : state) {
        panel.ShowRooms({Engine::ReadJson(text)});
        benchmark::DoNotOptimize(panel.roomItemCollector->GetDisplayer(kRooms - 1));
    }
    if (panel.roomItemCollector->DisplayerCount() != kRooms) state.SkipWithError("not every room got a row");
    Engine::Loop::Reset();
}
BENCHMARK(BM_RoomListReplyToRows)->Unit(benchmark::kMicrosecond);

void BM_RoomListReplyJsonOnly(benchmark::State& state) {
    const std::string text = ReplyText();
    for (auto _ : state) {
        Engine::Json rooms = Engine::ReadJson(text);
        benchmark::DoNotOptimize(rooms);
    }
}
BENCHMARK(BM_RoomListReplyJsonOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
