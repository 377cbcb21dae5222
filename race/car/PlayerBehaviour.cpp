/*
 * Feeds a racing car's input record once a frame, according to the race state and who is driving.
 * Start caches the car's tracker, name, base stats and track numbers and subscribes to the nitro
 * button. Update then copies the race state into the car, handles the gearbox around the start,
 * and either hands over to DriveBot or copies the local controls. Nitro arrives outside that path,
 * through the input's signal into OnNitroEnter, which checks for itself whether this driver may
 * act. Subscriptions are held as keys where 0 means none, and OnDestroy releases them because the
 * handlers capture this.
 */
#include "race/car/PlayerBehaviour.h"

#include "app/account/GameManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/ports/DailyQuestProgress.h"
#include "app/startup/GPUConfig.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/VehicleDamage.h"
#include "race/ports/RaceInput.h"
#include "race/ports/RaceScreens.h"
#include "race/ports/RaceSession.h"
#include "race/track/NodeInfor.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::EModePlay;
using State = IngameController::stateGame;

namespace {

EModePlay ModePlay() {
    const Vexor::Drivora::GameManager* game = Vexor::Drivora::GameManager::Instance();
    return game ? game->ModePlay : EModePlay::None;
}

// Without a controller the race reads as Idle, which keeps Update in its before-the-start branch.
State RaceState() {
    const IngameController* controller = IngameController::Instance();
    return controller ? controller->StateGame : State::Idle;
}

// The cast also accepts modes derived from Mode; with no controller or no current mode the answer
// is false.
template <typename Mode>
bool PlayModeIs() {
    const IngameController* controller = IngameController::Instance();
    return controller && dynamic_cast<const Mode*>(controller->CurrentPlayMode.Get()) != nullptr;
}

TrackInfor* CurrentTrack() {
    MapController* map = MapController::Instance();
    return map ? map->CurentTrack.Get() : nullptr;
}

/// The saved steering sensitivity.
float SavedSensitivity() { return SaveDataManager::Instance().settingSaveData.Sensitivity; }

}  // namespace

// Members left out of the list take their defaults, so nitroKey and stateKey are 0 and the copy
// subscribes in its own Start. Copied keys would let the copy's OnDestroy remove handlers that
// belong to the original.
PlayerBehaviour::PlayerBehaviour(const PlayerBehaviour& other)
    : Component(other),
      isBot(other.isBot),
      isBoss(other.isBoss),
      isReplay(other.isReplay),
      canControl(other.canControl),
      Car(other.Car),
      nav(other.nav),
      sideRoad(other.sideRoad),
      UserData(other.UserData),
      Name(other.Name),
      IDGameNetPortal(other.IDGameNetPortal),
      uid(other.uid),
      LayerCar(other.LayerCar),
      CarConfig(other.CarConfig) {}

void PlayerBehaviour::Start() {
    CarBehaviour* car = Car.Get();
    // 1. The car's track progress.
    if (car)
        if (CarNavCalculate* found = car->GetComponent<CarNavCalculate>()) nav = Engine::Ref<CarNavCalculate>(*found);
    // 2. A multiplayer racer's name and rating from the session.
    if (ModePlay() == EModePlay::Multiplay)
        if (const std::optional<UserClient> client = IGameNetPortal::Current().UserClientOf(IDGameNetPortal)) {
            // Done before the object is named below, so a multiplayer racer's object carries the
            // session's name.
            UserData.userName = client->userName;
            Name = client->userName;
            UserData.MMR = client->MMR;
        }
    // 3.
    GetGameObject().SetName("-" + Name);
    // 4. The nitro button acts on the local player's car only; the handler checks.
    if (!isBot) ListenToNitro();
    // 5. A knockout race allows nitro 7 s after it first runs.
    if (PlayModeIs<PlaymodeKnockoutTime>()) {
        isAllowUseNitro = false;
        if (IngameController* controller = IngameController::Instance())
            stateKey = controller->OnControlStateChange.Add([this](State state) {
                // Works once: the first change to Running removes the handler and zeroes stateKey,
                // so a later change to Running does not start the 7 s again.
                if (state != State::Running || stateKey == 0) return;
                if (IngameController* c = IngameController::Instance()) c->OnControlStateChange.Remove(stateKey);
                stateKey = 0;
                Invoke(
                    "AllowNitro", [this] { isAllowUseNitro = true; }, 7.0f);
            });
    } else {
        isAllowUseNitro = true;
    }
    // 6. The stats the bot driver scales from.
    if (car) {
        // Kept as the base that ScaleStats multiplies, so repeated scaling does not compound: with
        // a base of 3.0, a factor of 1.2 applied twice gives 3.6 both times, not 4.32.
        initAcceleration = car->StatsSetting.Acceleration;
        initHandling = car->StatsSetting.Handling;
        initMaxSpeed = car->StatsSetting.MaxSpeed;
        initPower = car->StatsSetting.Power;
        initBrakeForce = car->carSetting.brakePower;
    }
    // 7. Chapter and track of the race.
    if (const TrackInfor* track = CurrentTrack())
        if (const auto index = track->TryGetChapterAndTrackIndex()) {
            // The index pair counts from 0: {0, 4} becomes chapter 1, track 5, and sets
            // isFirstChapter. Without a track or an index both numbers stay 0.
            currentChapter = index->first + 1;
            currentTrack = index->second + 1;
            isFirstChapter = index->first == 0;
        }
    // 8. Staggers the bots' probes.
    cacheFrameFindDirection = Engine::Random::Range(0, 3);
    // 9. Bots leave no dents.
    if (isBot && car)
        if (VehicleDamage* damage = car->GetComponent<VehicleDamage>()) damage->SetEnabled(false);
    // 10.
    DisableLOD0();
}

void PlayerBehaviour::ListenToNitro() {
    IRaceInput& current = IRaceInput::Current();
    const bool same = nitroOnStandIn ? !InstalledSlot<IRaceInput>::IsInstalled() : !nitroInput.expired();
    if (nitroKey != 0 && nitroSource == &current && same) return;
    // Must come before the fields below are overwritten, because it reads them to find the signal
    // that holds the old key.
    StopListeningToNitro();
    nitroInput = InstalledSlot<IRaceInput>::Installed();
    nitroOnStandIn = !InstalledSlot<IRaceInput>::IsInstalled();
    nitroSource = &current;
    nitroKey = current.OnNitroEnter.Add([this] { OnNitroEnter(); });
}

void PlayerBehaviour::StopListeningToNitro() {
    if (nitroKey == 0) return;
    // The input listened to: the installed one while it lives, else the stand-in, which never goes.
    if (nitroOnStandIn)
        nitroSource->OnNitroEnter.Remove(nitroKey);
    else if (const std::shared_ptr<IRaceInput> input = nitroInput.lock())
        input->OnNitroEnter.Remove(nitroKey);
    // Cleared even when the input has already gone, as its signal went with it; a second call then
    // returns at once.
    nitroKey = 0;
    nitroSource = nullptr;
}

void PlayerBehaviour::OnDestroy() {
    // The delayed nitro call captures this, so it may not outlive the driver.
    CancelInvoke();
    StopListeningToNitro();
    if (stateKey != 0)
        if (IngameController* controller = IngameController::Instance()) controller->OnControlStateChange.Remove(stateKey);
}

void PlayerBehaviour::DisableLOD0() {
    const GPUConfig* gpu = GPUConfig::Instance();
    // With no GPUConfig instance, the default tier of a fresh GPUConfig decides.
    const GPUConfig::GPUPerformance tier = gpu ? gpu->gpuPerformance : GPUConfig().gpuPerformance;
    if (tier == GPUConfig::GPUPerformance::High) return;
    const CarBehaviour* car = Car.Get();
    if (!car) return;
    Engine::GameObject& root = car->GetGameObject();
    Engine::LODGroup* group = root.GetComponentInChildren<Engine::LODGroup>(true);
    if (!group) return;
    std::vector<Engine::LOD> lods = group->GetLODs();
    if (lods.size() >= 2) {
        // The nearest level borrows the next level's renderers, so the car still has something to
        // draw up close once the LOD0 objects are switched off below.
        lods[0].renderers = lods[1].renderers;
        group->SetLODs(std::move(lods));
    }
    for (Engine::MeshRenderer* renderer : root.GetComponentsInChildren<Engine::MeshRenderer>()) {
        Engine::GameObject& o = renderer->GetGameObject();
        if (o.Name().find("LOD0") != std::string::npos || o.Name().find("cm_brake") != std::string::npos) o.SetActive(false);
    }
}

void PlayerBehaviour::Update() {
    CarBehaviour* car = Car.Get();
    const State state = RaceState();
    // 1. The car follows the race state (the same numbers).
    if (car) car->CarState = static_cast<CarBehaviour::State>(state);
    // The race input may be installed after the driver's first frame: listen to the one in place.
    if (!isBot && nitroKey != 0) ListenToNitro();
    // 2.
    if (!car || isReplay) return;
    CarBehaviour::Input& in = car->InputEntry;
    // 3. Before the start: bots take their automatic gearbox, the local car revs in neutral.
    if (state == State::Idle) {
        if (isBot) {
            // The shift is raised only while automaticGear is off, so a bot shifts up once here,
            // not once per frame.
            if (!car->carSetting.automaticGear) {
                in.OnShiftUp.Raise();
                car->carSetting.automaticGear = true;
            }
        } else if (canControl) {
            in.Accel = IStartGUI::Current().IsGas() ? 1.0f : 0.0f;
            // Holding the gearbox manual on each Idle frame leaves automaticGear false for the
            // first frame after the start, which is what makes the shift below fire.
            car->carSetting.automaticGear = false;
        }
        return;
    }
    // 4. The first frame after the start shifts out of neutral and turns the gearbox automatic.
    if (!car->carSetting.automaticGear) {
        in.OnShiftUp.Raise();
        car->carSetting.automaticGear = true;
    }
    // 5.
    if (isBot) return DriveBot(*car);
    // 6. The local controls drive the car while it runs.
    if (!canControl || car->CarState != CarBehaviour::State::Running) return;
    IRaceInput& input = IRaceInput::Current();
    // Ends the throttle held by OnNitroEnter once Shifting() turns false. It is tested before the
    // throttle is worked out, so the release counts in the same frame.
    if (isAutoGasOnNitro && !car->Shifting()) isAutoGasOnNitro = false;
    in.RawSteer = input.Horizontal();
    // Handed over on each driven frame, before the smoothed steering is read, so a changed setting
    // needs no notification.
    input.SetSensitivity(SavedSensitivity());
    in.Steer = input.HorizontalSmooth();
    const IStartGUI& start = IStartGUI::Current();
    // The brake beats every source of gas. Without it one source is enough for full throttle, as
    // || binds tighter than ?:, so a gasValue of 0.2 gives 1.0, not 0.2.
    if (input.IsBrake())
        in.Accel = 0.0f;
    else
        in.Accel = start.gasValue() > 0.0f || start.IsGas() || input.IsGas() || isAutoGasOnNitro ? 1.0f : 0.0f;
    in.Dritf = input.IsDritf();
    // Free roam replaces the 0 throttle set for braking above, so this has to come after it.
    if (PlayModeIs<PlaymodeFreeRoam>()) {
        if (input.IsBrake()) in.Accel = -1.0f;  // reverse; the handbrake is left alone
    } else {
        in.Brake = input.IsBrake();
    }
    ReportToSession();
}

// Relies on Update having tested the car for null. Only the driver whose id is the local client's
// reports; a spectator or an ended race sends nothing.
void PlayerBehaviour::ReportToSession() {
    IGameNetPortal& session = IGameNetPortal::Current();
    if (!session.IsConnect() || IDGameNetPortal != session.LocalClientId() || RaceState() == State::End) return;
    const std::optional<UserClient> me = session.UserClientOf(IDGameNetPortal);
    if (!me || me->isSpectator) return;
    const CarBehaviour* car = Car.Get();
    // The last argument is false for this frame-by-frame report and true when OnNitroEnter reports
    // a press.
    session.RequestSyncInput(IDGameNetPortal, car->InputEntry, false);
    TrackInfor* track = CurrentTrack();
    SplineInfor* graph = track ? track->splineInfor.Get() : nullptr;
    if (graph && !graph->NodePoints().empty())
        session.RequestSyncNodePos(graph->GetNodeNearestPosition(car->GetGameObject().Position()).PosInList);
}

void PlayerBehaviour::OnNitroEnter() {
    CarBehaviour* car = Car.Get();
    // Start subscribes drivers that are not bots, ghosts included, so the press is filtered here.
    // A press outside Running is dropped, not kept for later.
    if (!canControl || !car || isReplay || RaceState() != State::Running) return;
    // Any type but Gauge spends a stack and nothing more; Gauge also holds the throttle when the
    // input is not in auto-gas mode, and counts towards the daily quest.
    if (car->carSetting.TypeNitro != NitroType::Gauge) {
        car->UseNitroStack();
    } else {
        if (!IRaceInput::Current().IsAutoGasMode()) isAutoGasOnNitro = true;
        car->UseNitro();
        IDailyQuests::Current().workQuestDaily("gameplay_nitro", 1);
    }
    IGameNetPortal& session = IGameNetPortal::Current();
    if (session.IsConnect() && IDGameNetPortal == session.LocalClientId()) {
        session.CountNitro(IDGameNetPortal);
        session.RequestSyncInput(IDGameNetPortal, car->InputEntry, true);
    }
    if (ModePlay() == EModePlay::Shadow) {
        IRecordReplayManager& replay = IRecordReplayManager::Current();
        if (replay.Exists()) replay.SaveUseNitro(uid);
    }
}

}  // namespace Vexor::Drivora2
