// A headless game client for the multiplayer roads: the game as its program wires it, signed in
// to the backend with a user id of its own, playing one role through the screens as a player's
// presses would (creating or browsing for a room, the room's settings, ready and race buttons, the
// race driven through the race input, the return to the room) and telling each step on standard
// output as a "CLIENT ..." line for the test that started it.
//
//   drivora-test-client --user ID --role owner|joiner --room NAME [--size N] [--races M] [--leave-after K]
//
// The owner opens the create dialog, types the name, sets the size and confirms; a joiner opens
// the browser, waits for the named room's row and presses its join. The owner presses race once
// every other player is ready (lowering the room to those present when some left); joiners press
// ready. After each race's results the client goes back to the room; after race K it leaves the
// room, as the home button does. It runs until it is signalled.
#include <signal.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "backend/connection/WSFacade.h"
#include "backend/ui/login/ports/LobbyEntry.h"
#include "core/base/GameIdentity.h"
#include "core/text/Localization.h"
#include "core/ui/HUDManager.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/RaceReferee.h"
#include "multiplayer/ui/RoomBrowser.h"
#include "multiplayer/ui/RoomStory.h"
#include "multiplayer/ui/TrackSettingWaitRoom.h"
#include "multiplayer/ui/WaitRoomPanel.h"
#include "programs/drivora/Wiring.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceInput.h"
#include "race/ports/StoryRaces.h"
#include "race/track/NodeInfor.h"
#include "race/track/TrackRun.h"

namespace {

using namespace Vexor::Drivora2;

volatile sig_atomic_t stopSignal = 0;
void OnSignal(int signal) { stopSignal = signal; }

/// One progress line for the test.
void Say(const std::string& line) {
    std::printf("CLIENT %s\n", line.c_str());
    std::fflush(stdout);
}

struct Options {
    std::string user, role, room;
    int size = 2;
    int races = 1;
    int leaveAfter = 0;  // 0: stays in the room
};

bool ReadOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--user")
            options.user = value;
        else if (key == "--role")
            options.role = value;
        else if (key == "--room")
            options.room = value;
        else if (key == "--size")
            options.size = std::atoi(value.c_str());
        else if (key == "--races")
            options.races = std::atoi(value.c_str());
        else if (key == "--leave-after")
            options.leaveAfter = std::atoi(value.c_str());
        else
            return false;
    }
    return !options.user.empty() && (options.role == "owner" || options.role == "joiner") && !options.room.empty();
}

/// The story chapter the room's settings and the race offer until the story exists: the built-in
/// races of chapter 0, with the lap lengths of their track files.
class BuiltInStory final : public IRoomStory, public IStoryRaces {
public:
    std::optional<TrackModeConfig> ConfiguredTrackMode(int chapterIndex, int trackIndex) override {
        if (chapterIndex != 0 || trackIndex < 0) return std::nullopt;
        if (trackIndex >= static_cast<int>(chapter.races.size())) return std::nullopt;
        return TrackModeConfig{};
    }
    BuiltInStory() {
        for (int race = 0;; ++race) {
            try {
                const TrackRun& run = KeptTrackRun(0, race);
                chapter.races.push_back({"0-" + std::to_string(race), run.length, run.isLoop});
            } catch (const std::exception&) {
                break;
            }
        }
    }
    std::vector<RoomStoryChapter> Chapters() override { return {chapter}; }

private:
    RoomStoryChapter chapter{1, {}};
};

/// The player's hands on the race input: the gas held, the steering pointed at a node a little
/// ahead of the car's nearest one, as the bot driver points its car.
class DrivingInput final : public IRaceInput {
public:
    static constexpr int kNodesAhead = 6;

    float Horizontal() const override { return Steer(); }
    float HorizontalSmooth() const override { return Steer(); }
    bool IsGas() const override { return true; }

private:
    static float Steer() {
        IngameController* race = IngameController::Instance();
        PlayerBehaviour* me = race ? race->MyPlayer.Get() : nullptr;
        const CarNavCalculate* nav = me ? me->nav.Get() : nullptr;
        NodeInfor* node = nav ? nav->NearestNodeInfor.Get() : nullptr;
        if (!me || !me->Car || !node) return 0.0f;
        for (int i = 0; i < kNodesAhead; ++i) {
            const auto& next = node->NextNodesList();
            if (next.empty() || !next.front()) break;
            node = next.front().Get();
        }
        return me->CalculateSteerAngle(node->GetGameObject().Position());
    }
};

/// The entry into the game shows no tutorial and hands over to the role script.
class ScriptedLobbyEntry final : public ILobbyEntry {
public:
    explicit ScriptedLobbyEntry(std::function<void()> onEntered) : onEntered(std::move(onEntered)) {}
    bool CanShowTutorial(std::int32_t) override { return false; }
    void SceneEntered(const std::string&) override {
        if (onEntered) std::exchange(onEntered, {})();
    }

private:
    std::function<void()> onEntered;
};

/// The role, one step a frame.
class RoleScript {
public:
    explicit RoleScript(Options options) : options(std::move(options)) {}

    void Begin() {
        Say("signed-in " + WSFacade::UserID().value_or(""));
        if (options.role == "owner") {
            CreateRoomPopup* popup = Popups() ? Popups()->Show<CreateRoomPopup>() : nullptr;
            if (!popup) return Fail("no create dialog");
            state = State::Creating;
        } else {
            if (!Panels() || !Panels()->Show<ListRoomPanel>()) return Fail("no room browser");
            state = State::Browsing;
        }
    }

    void Step() {
        switch (state) {
            case State::Idle: return;
            case State::Creating: return Create();
            case State::Browsing: return Browse();
            case State::Room: return InRoom();
            case State::Race: return InRace();
            case State::Left: return;
        }
    }

private:
    enum class State { Idle, Creating, Browsing, Room, Race, Left };

    static PanelHUD* Panels() { return PanelHUD::HasInstance() ? PanelHUD::Instance() : nullptr; }
    static PopupHUD* Popups() { return PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr; }
    static GameNetPortal* Portal() { return GameNetPortal::Instance(); }

    void Fail(const std::string& why) {
        Say("failed " + why);
        state = State::Idle;
    }

    /// The dialog is up: the name typed, the size stepped to the one asked, confirmed.
    void Create() {
        CreateRoomPopup* popup = Popups()->GetActiveFrame<CreateRoomPopup>();
        if (!popup || !popup->ipRoomName || !popup->btnConfirm || ++frames < 20) return;
        popup->ipRoomName->SetText(options.room);
        for (int i = 0; i < 8 && popup->txtMode && popup->txtMode->GetText() != std::to_string(options.size); ++i) popup->btnNext->Press();
        Say("create " + popup->ipRoomName->GetText() + " size " + (popup->txtMode ? popup->txtMode->GetText() : "?"));
        popup->btnConfirm->Press();
        EnterRoom();
    }

    /// The browser is up: once the named room's row shows the server's count, its join is pressed.
    void Browse() {
        ListRoomPanel* browser = Panels()->GetActiveFrame<ListRoomPanel>();
        RoomItemCollector* rows = browser ? browser->roomItemCollector.Get() : nullptr;
        if (!rows) return;
        for (int i = 0; i < rows->DisplayerCount(); ++i) {
            RoomItemDisplayer* row = rows->GetDisplayer(i);
            if (!row || !row->GetGameObject().ActiveInHierarchy() || !row->txtName || row->txtName->GetText() != options.room) continue;
            const std::string mode = row->txtMode ? row->txtMode->GetText() : "";
            if (mode.empty() || mode[0] == '0') return;  // listed before the room server's first report
            Say("row " + options.room + "|" + mode + "|" + LabelKey(row));
            row->btnJoin->Press();
            EnterRoom();
            return;
        }
    }

    static std::string LabelKey(RoomItemDisplayer* row) {
        const Engine::Text* label = row->JoinLabel();
        const std::string text = label ? label->GetText() : "";
        for (const char* key : {"key_50", "key_Spectator", "key_122"})
            if (text == Localization::GetContentOfKey(key) || text == key) return key;
        return text;
    }

    void EnterRoom() {
        state = State::Room;
        inRoomSaid = false;
        pressed = false;
        pressableFrames = 0;
        frames = 0;
    }

    static WaitRoomPanel* RoomScreen() {
        PanelHUD* panels = Panels();
        return panels ? panels->GetActiveFrame<WaitRoomPanel>() : nullptr;
    }

    /// In the room: the step of the role, until the server changes the scene.
    void InRoom() {
        GameNetPortal* portal = Portal();
        WaitRoomPanel* room = RoomScreen();
        if (!portal) return;
        if (portal->typeScene == TypeScene::Game) {
            Say("race-scene " + std::to_string(race + 1));
            state = State::Race;
            raceStartSaid = endSaid = quitAsked = false;
            frames = 0;
            return;
        }
        const std::uint64_t self = portal->LocalClientId();
        const DataGameNetwork* me = portal->dicUserClient.Find(self);
        // The room is in once the own slot has its car: the screen has then applied the room's rule
        // to its buttons.
        const PlayerWaitRoom* slot = room ? room->FindSlot(self) : nullptr;
        if (!me || !slot || !slot->currModel) return;
        if (!inRoomSaid) {
            inRoomSaid = true;
            std::string ready;
            for (const auto& [id, record] : portal->dicUserClient) ready += record.isReadyJoinGame ? '1' : '0';
            Say("in-room " + std::to_string(race) + " id " + std::to_string(self) + " host " + (me->isHost ? "1" : "0") + " users " +
                std::to_string(portal->dicUserClient.Size()) + " ready " + ready);
        }
        if (race > 0 && options.leaveAfter == race) {
            Panels()->Hide<WaitRoomPanel>();
            Say("left-room " + std::to_string(race));
            state = State::Left;
            return;
        }
        if (race >= options.races || pressed || !room->buttonReady) return;
        if (!me->isHost) {
            if (++frames < 30 || !room->buttonReady->Interactable()) return;
            room->buttonReady->Press();
            pressed = true;
            Say("ready-pressed " + std::to_string(race + 1));
            return;
        }
        OwnerStep(*portal, *room);
    }

    /// The owner: once its settings are in and everyone present is ready, the room is lowered to
    /// those present when some left, then the race button is pressed once it turns pressable.
    void OwnerStep(GameNetPortal& portal, WaitRoomPanel& room) {
        if (!settingsSaid) {
            settingsSaid = true;
            const TrackDataNetwork& t = portal.trackData;
            Say("settings " + std::to_string(t.chapterIndex) + "-" + std::to_string(t.raceIndex) + " laps " + std::to_string(t.loopCount) +
                " size " + std::to_string(t.totalPlayer));
        }
        // A player's press comes a moment after the button turns pressable.
        pressableFrames = room.buttonReady->Interactable() ? pressableFrames + 1 : 0;
        if (pressableFrames >= 30) {
            room.buttonReady->Press();
            pressed = true;
            settingsSaid = false;
            Say("race-pressed " + std::to_string(race + 1));
            return;
        }
        bool othersReady = true;
        for (const auto& [id, record] : portal.dicUserClient)
            if (id != portal.LocalClientId() && !record.isSpectator && !record.isReadyJoinGame) othersReady = false;
        const int present = portal.dicUserClient.Players();
        TrackSettingWaitRoom* settings = room.TrackSettings();
        if (!othersReady || race == 0 || present < 2 || present >= portal.trackData.totalPlayer || !settings || !settings->settingTrackData)
            return;
        for (int i = 0; i < 8 && settings->settingTrackData->totalPlayer != present; ++i) settings->btnPrevPlayers->Press();
        settings->btnOke->Press();
        Say("size-lowered " + std::to_string(present));
    }

    /// In the race: the start and the server's rows told; after the result the way back.
    void InRace() {
        GameNetPortal* portal = Portal();
        IngameController* controller = IngameController::Instance();
        if (!portal) return;
        if (++statusFrames % 300 == 0)
            Say("status scale " + std::to_string(Engine::Time::TimeScale()) + " controller " + (controller ? "1" : "0") + " cars " +
                (controller ? std::to_string(controller->countSpawn) + "/" + std::to_string(controller->expectedCars) + " listed " +
                                  std::to_string(controller->PlayerList.size())
                            : ""));
        if (controller && !raceStartSaid && controller->StateGame == IngameController::stateGame::Running) {
            raceStartSaid = true;
            Say("race-started " + std::to_string(race + 1));
        }
        if (!endSaid && controller && controller->StateGame == IngameController::stateGame::End && !portal->lstResultDataBase.empty()) {
            endSaid = true;
            std::string rows;
            for (const RaceResultEntry& row : portal->lstResultDataBase)
                rows += (rows.empty() ? "" : ",") + std::to_string(row.playerId) + ":" + std::to_string(row.Time);
            Say("endgame " + std::to_string(race + 1) + " " + rows);
            frames = 0;
        }
        if (endSaid && !quitAsked && ++frames > 120) {
            quitAsked = true;
            Say("quit-to-room " + std::to_string(race + 1));
            IngameController::QuitToGameMode();
        }
        if (quitAsked && portal->typeScene == TypeScene::Lobby && RoomScreen()) {
            ++race;
            EnterRoom();
        }
    }

    Options options;
    State state = State::Idle;
    int frames = 0;
    int race = 0;  // races run
    int pressableFrames = 0, statusFrames = 0;
    bool inRoomSaid = false, pressed = false, settingsSaid = false;
    bool raceStartSaid = false, endSaid = false, quitAsked = false;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: drivora-test-client --user ID --role owner|joiner --room NAME [--size N] [--races M] [--leave-after K]\n");
        return 2;
    }
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);
    Engine::Identity::Set(Vexor::Drivora::GameIdentity());
    Drivora::Game::Wire();
    // This device's anonymous account is the user's own.
    Engine::Preferences::SetString("engine_auth_player_id", options.user);
    Engine::Preferences::SetString("engine_auth_session_token", "token-" + options.user);
    auto script = std::make_shared<RoleScript>(options);
    ILobbyEntry::Install(std::make_shared<ScriptedLobbyEntry>([script] { script->Begin(); }));
    const auto story = std::make_shared<BuiltInStory>();
    IRoomStory::Install(story);
    IStoryRaces::Install(story);
    IRaceInput::Install(std::make_shared<DrivingInput>());
    Engine::Scenes::Register(Vexor::Drivora::GameScenes::kGarage, [](Engine::Scene&) {
        Engine::GameObject& object = Engine::GameObject::Create("PanelHUD");
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Canvas>();
        object.AddComponent<PanelHUD>().AddTemplate("WaitRoomPanel").AddTemplate("ListRoomPanel").AddTemplate("FindMatchRankingPanel");
    });
    if (!Engine::Scenes::Load("Boot")) return 1;
    // Until the lobby exists, its scene stands in with a panel layer holding the room screens;
    // the boot's popup layer stays across the loads.
    for (Engine::Component* kept : {static_cast<Engine::Component*>(Engine::FindObjectOfType<PopupHUD>()),
                                    static_cast<Engine::Component*>(Engine::FindObjectOfType<Vexor::Lib::UI::HUDManager>()),
                                    static_cast<Engine::Component*>(Engine::FindObjectOfType<Localization>())})
        if (kept) Engine::Scenes::KeepAcrossLoads(kept->GetGameObject());
    Engine::Loop::AddFrameHook([script, last = std::chrono::steady_clock::now()]() mutable {
        if (stopSignal != 0) Engine::Application::Quit(0);
        const auto now = std::chrono::steady_clock::now();
        const double frame = std::chrono::duration<double>(now - last).count();
        last = now;
        if (frame > 1.0) Say("long-frame " + std::to_string(frame));
        script->Step();
    });
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    return Engine::Loop::Run(clock);
}
