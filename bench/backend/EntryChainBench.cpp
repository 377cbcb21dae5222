// The login screen's entry chain against the fake backend on loopback: from Enter to the next
// scene ("signin", "loadUserProfile", the user data, the preload, the event check and the
// garage's load), the frame loop stepped as fast as it goes; beside it the same events sent and
// awaited in the same order by WSConnection alone, in the same run. The fake backend answers
// faster for hundreds of rounds, so each benchmark first runs untimed rounds of its own, and a
// third takes the chain and the peer in turns, so that each pair meets the backend at one speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/account/GameManager.h"
#include "app/account/LocalDataManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/common/BackendCodes.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/WaitingPopup.h"
#include "app/time/CoroutineController.h"
#include "app/tracking/VexorTracking.h"
#include "backend/bridges/WSBackendServices.h"
#include "backend/bridges/WSItemsBackend.h"
#include "backend/connection/WSConnection.h"
#include "backend/ui/login/LoginPanel.h"
#include "backend/ui/login/ports/LobbyEntry.h"
#include "core/text/Localization.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Ui.h"
#include "engine/web/WebPump.h"
#include "items/CarsSaveData.h"
#include "items/ItemInventory.h"
#include "tests/engine/web/SocketIOTestServer.h"

using namespace Vexor::Drivora2;
using Clock = std::chrono::steady_clock;

namespace {

/// Game time of one frame (s): a frame of the game's 60 Hz loop, run back to back with no pacing.
/// Loop::Frame advances scaled and unscaled time alike, so game-time waits (the scene load's 1 s
/// pause) cost their 60 frames a second. An idle frame takes about a microsecond, though, so the
/// requests' 10 s time-out (600 frames) would run out inside a loopback answer: while a request
/// waits, the loop serves the sockets until work comes in or a frame of real time has passed.
constexpr double kGameFrame = 1.0 / 60.0;
/// A frame of 0.1 ms of game time, stepped with no wait at all: about what an idle frame takes in
/// real time, so the 1 s pause costs as many frames as a real-time clock would give.
constexpr double kTinyFrame = 1e-4;
/// Untimed rounds each benchmark runs before its timed ones, so that the fake backend serves the
/// timed ones warm whichever benchmark runs first.
constexpr int kWarmUpRounds = 100;

/// Runs one frame of `frame` s; with frames of a 60 Hz loop, then waits for the network while
/// one of `conn`'s requests waits for its answer.
void Step(const WSConnection& conn, double frame) {
    Engine::Loop::Frame(frame);
    if (frame < kGameFrame) return;
    for (const auto& request : conn.Requests())
        if (request->State() == WSBaseRequest::RequestState::Waiting) {
            Engine::WebPump::WaitForWork(frame);
            return;
        }
}

SocketIOTestServer& Server() {
    static SocketIOTestServer* server =
        new SocketIOTestServer({"--quiet", "--scenario", std::string(DRIVORA_NODE_PEERS_DIR) + "/scenarios/clean-boot.json"});
    return *server;
}

/// The lobby's entry: the tutorial is done, so the chain ends in the garage.
class GarageLobby : public ILobbyEntry {
public:
    bool entered = false;
    bool CanShowTutorial(std::int32_t) override { return false; }
    void SceneEntered(const std::string&) override { entered = true; }
};

std::filesystem::path DataFolder() {
    // One folder per run, so that runs side by side do not clear each other's files.
    static const std::filesystem::path path = std::filesystem::temp_directory_path() / ("drivora-entry-bench-" + std::to_string(::getpid()));
    return path;
}

/// A fresh engine, records and data folder, with a connection open to the fake backend.
WSConnection& FreshEngine(double frame) {
    Engine::Loop::Reset();
    Engine::DataFiles::FinishSaves();  // no save of the last run still being made in the folder
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    Engine::Application::SetPersistentDataPath(DataFolder());
    Engine::Preferences::ReloadForTests();
    UserDataManager::Instance().Dispose();
    SaveDataManager::Instance().Dispose();
    LocalDataManager::Instance().Dispose();
    OtherModules::Inventory::ItemInventory::Instance().Dispose();
    CarsSaveData::Instance().Dispose();
    VexorTracking::Instance().ClearRecorded();
    Engine::GameObject& object = Engine::GameObject::Create("WSConnection");
    object.SetActive(false);
    auto& conn = object.AddComponent<WSConnection>();
    conn.IsPersistent = true;
    conn.serverType = ServerType::Dev;
    conn.DevURL = Server().Url();
    object.SetActive(true);
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (!conn.IsConnected()) {
        if (Clock::now() > until) throw std::runtime_error("the benchmark connection did not open");
        Engine::Loop::Frame(frame);
    }
    return conn;
}

/// The login screen at its server step with one server chosen.
LoginPanel& ServerStep(std::shared_ptr<GarageLobby> lobby, double frame) {
    IBackendServices::Install(std::make_shared<WSBackendServices>());
    IItemsBackend::Install(std::make_shared<WSItemsBackend>());
    ILobbyEntry::Install(std::move(lobby));
    CoroutineController::InitializeType();
    Vexor::Lib::UI::RegisterCommonPopupTemplates();
    WaitingPopup::RegisterTemplates();
    LoginPanel::RegisterTemplate();
    Vexor::Drivora::GameScenes::Register();
    Localization::CreatePersistent("Localization");  // kept across loads, as the boot scene makes it
    Localization::LoadBuiltInTable();
    Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
    Engine::GameObject& layer = Engine::GameObject::Create("PopupHUD");
    layer.AddComponent<Engine::RectTransform>();
    layer.AddComponent<Engine::Canvas>();
    auto& popups = layer.AddComponent<PopupHUD>();
    popups.AddTemplate("CommandPopup").AddTemplate("WaitingPopup").AddTemplate("LoginPanel");
    Vexor::Drivora::SceneManager::CreatePersistent("SceneManager");
    Vexor::Drivora::GameManager::CreatePersistent("GameManager");
    LoginPanel* panel = popups.Show<LoginPanel>();
    if (!panel) throw std::runtime_error("no login screen");
    Engine::Loop::Frame(frame);
    panel->qid = "bench-player";
    panel->state = LoginState::SelectServer;
    panel->serverList = {{"Local-1", "low", 1, "", "dev", 1}};
    panel->listServer->AddOptions({LoginPanel::ServerRowText(panel->serverList[0])});
    // The screen has been up a while when Enter is pressed: what it saved on showing is on disk.
    Engine::DataFiles::FinishSaves();
    return *panel;
}

/// One entry from Enter to the next scene: its times and frames, to the decision and after it.
struct ChainRun {
    bool reached = false;  // the next scene was entered in time
    std::optional<Clock::time_point> decided;  // when the chain chose the next scene
    Clock::time_point start, end;
    int frames = 0, decidedAt = 0;
};

ChainRun RunChain(double frame) {
    const WSConnection& conn = FreshEngine(frame);
    auto lobby = std::make_shared<GarageLobby>();
    LoginPanel& panel = ServerStep(lobby, frame);
    ChainRun run;
    run.start = Clock::now();
    panel.OnEnterButtonClicked();
    const auto until = run.start + std::chrono::seconds(20);
    while (!lobby->entered) {
        // The guard reads the clock only every 256 frames: a read costs about as much as an idle frame.
        if (run.frames % 256 == 0 && Clock::now() > until) return run;
        Step(conn, frame);
        ++run.frames;
        if (!run.decided && !VexorTracking::Instance().Recorded().empty() &&
            VexorTracking::Instance().Recorded().back().name == "finish_scene_login") {
            run.decided = Clock::now();
            run.decidedAt = run.frames;
        }
    }
    run.end = Clock::now();
    run.reached = true;
    return run;
}

void BM_EntryChainLoginPanel(benchmark::State& state, double frame) {
    Engine::Log::SetTerminalOutput(std::getenv("ENTRY_BENCH_LOG") != nullptr);
    for (int round = 0; round < kWarmUpRounds; ++round)
        if (!RunChain(frame).reached) {
            state.SkipWithError("the entry chain did not reach the next scene");
            return;
        }
    double toDecision = 0.0, sceneLoad = 0.0, framesToDecision = 0.0, sceneLoadFrames = 0.0;
    int decidedCount = 0;
    for (auto _ : state) {
        const ChainRun run = RunChain(frame);
        if (!run.reached) {
            state.SkipWithError("the entry chain did not reach the next scene");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.end - run.start).count());
        if (run.decided) {
            toDecision += std::chrono::duration<double, std::milli>(*run.decided - run.start).count();
            sceneLoad += std::chrono::duration<double, std::milli>(run.end - *run.decided).count();
            framesToDecision += run.decidedAt;
            sceneLoadFrames += run.frames - run.decidedAt;
            ++decidedCount;
        }
    }
    if (decidedCount > 0) {
        state.counters["to_next_scene_ms"] = toDecision / decidedCount;
        state.counters["scene_load_ms"] = sceneLoad / decidedCount;
        state.counters["frames_to_next_scene"] = framesToDecision / decidedCount;
        state.counters["scene_load_frames"] = sceneLoadFrames / decidedCount;
        state.counters["frames"] = (framesToDecision + sceneLoadFrames) / decidedCount;
    }
    Engine::Loop::Reset();
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
}
BENCHMARK_CAPTURE(BM_EntryChainLoginPanel, frame_60hz, kGameFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EntryChainLoginPanel, frame_0_1ms, kTinyFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The peer's requests: counts the frames run and the requests that timed out.
struct PeerRun {
    int frames = 0;
    int timedOut = 0;
    double seconds = 0.0;
};

/// Sends one event and runs frames until it is answered.
void Ask(WSConnection& conn, const char* event, const Engine::Json& body, double frame, PeerRun& run) {
    bool answered = false;
    conn.AddRequest<Engine::Json>(
        std::make_shared<WSBaseRequest>(event), body, [&](const Engine::Json&) { answered = true; },
        [&](int code) {
            answered = true;
            if (code == BackendCode::kTimedOut) ++run.timedOut;
        });
    for (; !answered; ++run.frames) Step(conn, frame);
}

/// The chain's events, sent and awaited by WSConnection alone on a fresh connection.
PeerRun RunPeer(double frame) {
    WSConnection& conn = FreshEngine(frame);
    PeerRun run;
    const auto start = Clock::now();
    Ask(conn, "signin", {{"user", "bench-player"}, {"room", "Local-1"}, {"session", ""}}, frame, run);
    Ask(conn, "loadUserProfile",
        {{"qid", "bench-player"}, {"session", "s"}, {"username", "No Name"}, {"qidUserName", ""}, {"qidPhone", ""}}, frame, run);
    // The user data as the chain loads it: seven requests at once, and the items once the
    // inventory's configuration has come.
    int answered = 0;
    const Engine::Json user{{"userId", "user-bench-player"}};
    const auto send = [&](const char* event, std::optional<Engine::Json> body, std::function<void()> then) {
        conn.AddRequest<Engine::Json>(
            std::make_shared<WSBaseRequest>(event), std::move(body),
            [&answered, then](const Engine::Json&) {
                ++answered;
                if (then) then();
            },
            [&answered, &run, then](int code) {
                answered += then ? 2 : 1;  // what waits for this answer is not sent
                if (code == BackendCode::kTimedOut) ++run.timedOut;
            });
    };
    for (const char* event : {"getUserProfile", "getCurrentGender", "getCarsConfig", "getCarsOwned"}) send(event, user, nullptr);
    send("getInventoryConfig", std::nullopt, [&] { send("getAllItems", user, nullptr); });
    for (const char* event : {"getUnlockGameLevel", "getUpcomingEvent"}) send(event, user, nullptr);
    for (; answered < 8; ++run.frames) Step(conn, frame);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

void BM_EntryChainConnectionAlone(benchmark::State& state, double frame) {
    Engine::Log::SetTerminalOutput(false);
    for (int round = 0; round < kWarmUpRounds; ++round)
        if (RunPeer(frame).timedOut > 0) {
            state.SkipWithError("a request timed out: the frames run faster than the time-out allows");
            return;
        }
    double allFrames = 0.0;
    for (auto _ : state) {
        const PeerRun run = RunPeer(frame);
        state.SetIterationTime(run.seconds);
        if (run.timedOut > 0) {
            state.SkipWithError("a request timed out: the frames run faster than the time-out allows");
            break;
        }
        allFrames += run.frames;
    }
    state.counters["frames"] = allFrames / static_cast<double>(state.iterations());
    Engine::Loop::Reset();
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
}
BENCHMARK_CAPTURE(BM_EntryChainConnectionAlone, frame_60hz, kGameFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EntryChainConnectionAlone, frame_0_1ms, kTinyFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The chain and the peer taken in turns, an entry of each per iteration: the fake backend keeps
/// getting faster for hundreds of rounds, so two benchmarks run one after the other meet it at
/// different speeds, and these pairs meet it at the same one. Counters: the medians of each and of
/// their ratio per pair.
void BM_EntryChainBesidePeer(benchmark::State& state, double frame) {
    Engine::Log::SetTerminalOutput(false);
    std::vector<double> chain, peer, ratio;
    const auto pair = [&](bool timed) {
        const ChainRun run = RunChain(frame);
        const PeerRun alone = RunPeer(frame);
        if (!run.reached || alone.timedOut > 0) return false;
        const double chainSeconds = std::chrono::duration<double>(run.end - run.start).count();
        if (timed) {
            state.SetIterationTime(chainSeconds);
            chain.push_back(chainSeconds * 1e3);
            peer.push_back(alone.seconds * 1e3);
            ratio.push_back(chainSeconds / alone.seconds);
        }
        return true;
    };
    for (int round = 0; round < kWarmUpRounds; ++round)
        if (!pair(false)) {
            state.SkipWithError("an entry did not finish");
            return;
        }
    for (auto _ : state)
        if (!pair(true)) {
            state.SkipWithError("an entry did not finish");
            break;
        }
    const auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["chain_ms"] = median(chain);
    state.counters["peer_ms"] = median(peer);
    state.counters["chain_over_peer"] = median(ratio);
    Engine::Loop::Reset();
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
}
BENCHMARK_CAPTURE(BM_EntryChainBesidePeer, frame_60hz, kGameFrame)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EntryChainBesidePeer, frame_0_1ms, kTinyFrame)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
