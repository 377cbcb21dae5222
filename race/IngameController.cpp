/*
 * Runs a race from the registration of its controller to the load that leaves it. Registering
 * silences the sound, activates the play mode and starts a spawn routine; once MyPlayer is set,
 * the intro is armed, and its chain of callbacks ends in CompleteIntro, which sets StateGame to
 * Running. Update polls StateGame and MyPlayer and raises their events on a change, so code that
 * writes these fields need not announce it. It also keeps PlayerList sorted by driven distance,
 * which makes the list's order the ranking. Callbacks handed to the scene loader capture no
 * controller, since they run once another scene is in.
 */
#include "race/IngameController.h"

#include <algorithm>
#include <optional>

#include "app/account/GameManager.h"
#include "app/account/SaveDataManager.h"
#include "app/account/ports/BackendServices.h"
#include "app/content/DataManager.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/ports/StoryProgress.h"
#include "app/time/CoroutineController.h"
#include "app/tracking/VexorTracking.h"
#include "core/sound/RacingSoundManager.h"
#include "core/sound/SoundManager.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/GUIID.h"
#include "core/ui/GUIManager.h"
#include "core/ui/ScreenLayers.h"
#include "engine/audio/AudioListener.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/time/Time.h"
#include "items/ports/Garage.h"
#include "items/ports/Lobby.h"
#include "race/BossData.h"
#include "race/CameraController.h"
#include "race/CarNavCalculate.h"
#include "race/IntroSteps.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceInput.h"
#include "race/ports/RaceScreens.h"
#include "race/ports/RaceSession.h"
#include "race/ports/StoryRaces.h"
#include "race/ports/TransformReplication.h"
#include "race/track/LevelTrack.h"
#include "race/track/RacingTrackMode.h"
#include "race/track/SplineInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;

namespace {

EModePlay ModePlay() {
    const GameManager* game = GameManager::Instance();
    return game ? game->ModePlay : EModePlay::None;
}

TrackInfor* CurrentTrack() {
    MapController* map = MapController::Instance();
    return map ? map->CurentTrack.Get() : nullptr;
}

void MuteIngameEffect(bool mute) { Vexor::Utilities::SoundManager::Instance()->SetMuteIngameEffect(mute); }

/// The lap record of `car` in `mode`. The record at `hint` (where the last look-up for this driver
/// found one) is tried first, then the list is searched; `hint` is left at the record found. Each
/// record names a different car, so the one that names `car` is the first that does. The car is
/// told by its id, as the driver's handle holds it: the car itself is not read.
const PlaymodeBase::CarData* FindCarDataFrom(const PlaymodeBase& mode, Engine::ObjectId car, std::size_t& hint) {
    const auto& list = mode.CarDataList;
    // A hint can be out of date after a re-sort or a shorter list, so both its range and the car's
    // id are checked before it is used.
    if (hint < list.size() && list[hint]->Car.Id() == car) return list[hint].get();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->Car.Id() == car) {
            hint = i;
            return list[i].get();
        }
    return nullptr;
}

/// The driven distance of a driver's car in `mode` on `track` (m, laps included); none without a
/// lap record. `hint` is where to look for the record first (see FindCarDataFrom). Built into the
/// ranking, which asks it for every driver every frame.
[[gnu::always_inline]] inline std::optional<float> ProgressOn(const PlayerBehaviour& driver, const PlaymodeBase* mode, const TrackInfor* track,
                                                            std::size_t& hint) {
    const CarBehaviour* car = driver.Car.Get();
    // A handle resolves only to the object its id names, so the car's id is the handle's.
    const PlaymodeBase::CarData* data = mode && car ? FindCarDataFrom(*mode, driver.Car.Id(), hint) : nullptr;
    if (!data || !track) return std::nullopt;
    const CarNavCalculate* nav = driver.nav.Get();
    if (!nav) nav = car->GetGameObject().GetComponent<CarNavCalculate>();
    const float length = track->Length();
    // Laps are counted on top of the part of the current lap already driven: on a 1000 m track
    // with 300 m left and Circuit 1 this gives 1000 - 300 + 1000 = 1700 m. Without a navigator the
    // current lap counts as fully driven.
    return length - (nav ? nav->LengthToEndPos : 0.0f) + length * static_cast<float>(data->Circuit);
}

/// Frame rate reported while the race runs, and the ads flag it sets.
constexpr int kLowFps = 20;
/// Seconds of game time before the display shows in the drift control mode.
constexpr float kDriftDisplayDelay = 1.5f;

}  // namespace

// Searches the scene only while no live controller is registered, and registers what it finds,
// with all the start-up work of Register. The result is null when there is none.
IngameController* IngameController::Instance() {
    if (IngameController* live = ins.Get()) return live;
    if (IngameController* found = Engine::FindObjectOfType<IngameController>()) found->Register();
    return ins.Get();
}

// Unlike Instance, this neither searches nor registers, so it can be asked without starting a
// race; it may return null.
IngameController* IngameController::Registered() { return ins.Get(); }

// Does the start-up work once. A repeated call on the registered controller returns at once, while
// a second controller destroys its own game object and leaves the first in place.
void IngameController::Register() {
    if (ins) {
        if (ins.Id() != Id()) Engine::Destroy(GetGameObject());
        return;
    }
    // Set before the work below, so that a call to Instance made during it finds this controller
    // instead of registering again.
    ins = Engine::Ref<IngameController>(*this);
    IRecordReplayManager::Current().Reset();
    // Stays silent until StartIntro arms the fade that StepListenerFade carries out.
    Engine::AudioListener::SetVolume(0.0f);
    if (TimeScaleController* scale = TimeScaleController::Instance()) timeScale = scale->CreatSlot(*this);
    MuteIngameEffect(true);
    // Has to come before the switch: the spawn routines then start with the play mode active and
    // its NumberCar set.
    LoadPlayMode();
    switch (ModePlay()) {
        case EModePlay::Shadow: CoroutineController::Start(SpawnShadowRoutine()); break;
        case EModePlay::Multiplay:
            if (IsSpectator()) {
                IInGameUI::Current().ShowGameController(false);
                IInGameUI::Current().UpdateListPlayerPos();
            }
            CoroutineController::Start(SpawnNetworkRoutine());
            break;
        default:
            IInGameUI::Current().ShowGameController(true);
            CoroutineController::Start(SpawnStoryRoutine());
            break;
    }
}

// Switches the listed race modes off first, so that of these only the chosen one ends up active.
void IngameController::LoadPlayMode() {
    for (const Engine::Ref<PlaymodeBase>* mode : {&playmodeNormal, &playmodeTargetEnemy, &playmodeKnockoutTime, &playmodeCheckPoint})
        if (PlaymodeBase* m = mode->Get()) m->GetGameObject().SetActive(false);
    const GameManager* game = GameManager::Instance();
    // Returns an empty handle when the mode is not assigned, so CurrentPlayMode may be empty and
    // its readers must allow for that.
    auto activate = [](const Engine::Ref<PlaymodeBase>& mode, int numberCar) -> Engine::Ref<PlaymodeBase> {
        PlaymodeBase* m = mode.Get();
        if (!m) {
            Engine::Log::Error("[IngameController] the chosen play mode is not set");
            return {};
        }
        m->GetGameObject().SetActive(true);
        m->NumberCar = numberCar;
        return mode;
    };
    if (!game) {
        activate(playmodeNormal, 8);
        return;
    }
    if (game->ModePlay == EModePlay::FreeRoam) {
        CurrentPlayMode = activate(playModeFreeRoam, 1);
        return;
    }
    // The cast gives null for missing track data or another kind of it, and the race then falls
    // back to the normal mode.
    const auto* track = dynamic_cast<const LevelTrack*>(game->TrackData);
    const RacingTrackMode mode = track ? track->GetMode() : RacingTrackMode::Normal;
    // The bots plus one for the player: 7 bot configurations make 8 cars, none make 1.
    const int numberCar = static_cast<int>(game->BotCarConfigs ? game->BotCarConfigs->size() : 0) + 1;
    switch (mode) {
        case RacingTrackMode::WinEnemy:
        case RacingTrackMode::Boss: CurrentPlayMode = activate(playmodeTargetEnemy, numberCar); break;
        case RacingTrackMode::Checkpoint: CurrentPlayMode = activate(playmodeCheckPoint, numberCar); break;
        case RacingTrackMode::Knockout: CurrentPlayMode = activate(playmodeKnockoutTime, numberCar); break;
        default: CurrentPlayMode = activate(playmodeNormal, numberCar); break;
    }
}

void IngameController::Start() {
    Engine::GraphicsSettings::SetVSyncCount(0);
    int fps = 60;
    if (Vexor::Drivora::DataManager::Instance() && SaveDataManager::Instance().settingSaveData.SettingGraphic.useLimitFPS) fps = 30;
    Engine::Application::SetTargetFrameRate(fps);
    IInGameUI::Current().ShowHideAllUI(false);
}

// The state is observed before the player, so when both change within a frame OnControlStateChange
// is raised before OnMyPlayerChange.
void IngameController::Update() {
    ObserveState();
    ObserveMyPlayer();
    StepListenerFade();
    // Effects go quiet only at a time scale of exactly 0, so slow motion stays audible. While Idle
    // the line is skipped, which lets the mute from Register and the unmute from StartIntro stand.
    if (StateGame != stateGame::Idle) MuteIngameEffect(Engine::Time::TimeScale() == 0.0f);
    SortPlayer();
}

// Raises on the first call whatever the state is, because stateRaised starts the comparison; after
// that only on a change.
void IngameController::ObserveState() {
    if (stateRaised && raisedState == StateGame) return;
    stateRaised = true;
    // Remembered before the event goes out, so a handler that changes StateGame causes a new raise
    // in the next frame instead of being overlooked.
    raisedState = StateGame;
    if (TrackInfor* track = CurrentTrack())
        if (AssistantController* assistant = track->AssistantController.Get())
            assistant->Show(StateGame == stateGame::Running && !IsFreeRoam());
    if (GameManager* game = GameManager::Instance()) game->isRacing = StateGame == stateGame::Running;
    OnControlStateChange.Raise(StateGame);
}

void IngameController::ObserveMyPlayer() {
    // A handle whose player is gone counts as the empty id, so losing the player is also a change
    // and is raised with null.
    const Engine::ObjectId current = MyPlayer.Get() ? MyPlayer.Id() : Engine::ObjectId{};
    if (myPlayerRaised && raisedMyPlayer == current) return;
    myPlayerRaised = true;
    raisedMyPlayer = current;
    OnMyPlayerChange.Raise(MyPlayer.Get());
    // The steps below run once per controller, for the first player present. A later change of
    // MyPlayer, as from ChangeCamera, raises the event but does not start the intro again.
    if (introArmed || !MyPlayer) return;
    introArmed = true;
    if (CarBehaviour* car = MyPlayer->Car.Get())
        if (CarDead* dead = car->GetComponent<CarDead>())
            dead->OnRevival.Add([] {
                Engine::Log::Info("car revival");
                IRaceInput::Current().ResetAllInput();
            });
    Invoke(
        "StartIntro",
        [this] {
            if (Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance())
                if (LoadingPopup* popup = loader->PopupLoad.Get()) popup->Hide();
            // In multiplayer this delayed step only hides the loading popup; the intro is not
            // started from here.
            if (ModePlay() != EModePlay::Multiplay) StartIntro();
        },
        1.0f);
}

// Ranks the drivers in three steps: measure each one's progress, sort the measurements, then
// rewrite PlayerList if anything moved. The buffers are members and are cleared, not rebuilt,
// because this runs every frame.
void IngameController::SortPlayer() {
    const PlaymodeBase* mode = PlaymodeBase::Instance();
    const TrackInfor* track = CurrentTrack();
    if (!MyPlayer || !mode || mode->CarDataList.empty() || !track) return;
    ranked.clear();
    for (std::size_t i = 0; i < PlayerList.size(); ++i) {
        const PlayerBehaviour* driver = PlayerList[i].Get();
        // Hints belong to places in the list, not to drivers. After a re-sort a hint may miss
        // once, and the look-up then searches and corrects it.
        if (recordHints.size() <= i) recordHints.push_back(0);
        // An empty handle still gets an entry, without progress, so ranked stays as long as
        // PlayerList and the rewrite below loses nobody.
        ranked.push_back({i, driver ? ProgressOn(*driver, mode, track, recordHints[i]) : std::nullopt});
    }
    // Drivers without a lap record go after all others; equals keep their order. A stable insertion
    // sort: the list is a race's few cars, mostly in order from the frame before.
    const auto before = [](const RankedDriver& a, const RankedDriver& b) {
        // With one side missing, only the driver that has progress is ahead; with both missing
        // neither is, so they do not swap.
        if (!a.progress || !b.progress) return a.progress.has_value() && !b.progress.has_value();
        return *a.progress > *b.progress;
    };
    // A stable insertion sort swaps only a driver strictly ahead of the one before it, and the
    // order it leaves then differs from the list's: without a swap the order stays.
    bool moved = false;
    // Progress of 1200, 1500, none and 1300 becomes 1500, 1200, none, 1300 after the first pass
    // and 1500, 1300, 1200, none after the last.
    for (std::size_t i = 1; i < ranked.size(); ++i)
        for (std::size_t k = i; k > 0 && before(ranked[k], ranked[k - 1]); --k) {
            std::swap(ranked[k], ranked[k - 1]);
            moved = true;
        }
    // Most frames keep the order: the list is then left as it is.
    if (!moved) return;
    reordered.clear();
    // The indices refer to the order before sorting, so the handles are gathered in a second list
    // first; writing straight into PlayerList would overwrite entries still to be read.
    for (const RankedDriver& entry : ranked) reordered.push_back(PlayerList[entry.index]);
    for (std::size_t i = 0; i < ranked.size(); ++i) PlayerList[i] = reordered[i];
}

// A single query has no remembered place, so it starts at record 0 and the hint is dropped
// afterwards.
std::optional<float> IngameController::Progress(const PlayerBehaviour& driver) const {
    std::size_t hint = 0;
    return ProgressOn(driver, PlaymodeBase::Instance(), CurrentTrack(), hint);
}

bool IngameController::IsFreeRoam() const { return dynamic_cast<const PlaymodeFreeRoam*>(CurrentPlayMode.Get()) != nullptr; }

// Without a local client the answer is false, so a race outside a session counts as driven, not
// watched.
bool IngameController::IsSpectator() const {
    const std::optional<UserClient> client = IGameNetPortal::Current().LocalClient();
    return client && client->isSpectator;
}

// Shows or hides either all cars or only the ghosts, meaning the drivers without canControl.
// Ghosts are shown again from the list made when they were hidden, so each showing needs a hiding
// before it; without one it does nothing.
void IngameController::SetCarsActive(bool active, bool onlyGhosts) {
    if (!onlyGhosts) {
        for (const Engine::Ref<PlayerBehaviour>& driver : PlayerList)
            if (driver && driver->Car) driver->Car->GetGameObject().SetActive(active);
        return;
    }
    if (!active) {
        // Starts afresh, so the list holds just the cars of the latest hiding.
        hiddenGhosts.clear();
        for (const Engine::Ref<PlayerBehaviour>& driver : PlayerList)
            if (driver && !driver->canControl && driver->Car) {
                hiddenGhosts.push_back(driver->Car);
                driver->Car->GetGameObject().SetActive(false);
            }
        return;
    }
    for (const Engine::Ref<CarBehaviour>& car : hiddenGhosts)
        if (car) car->GetGameObject().SetActive(true);
    hiddenGhosts.clear();
}

// Builds the intro as nested callbacks, each step starting the next when it is done. The boss
// route goes from cinematic to start display; the other goes from map to car to start display.
// Both end in CompleteIntro.
void IngameController::StartIntro() {
    // Keeps a late call from playing the intro over a race that is already on.
    if (StateGame == stateGame::Running) return;
    CarBehaviour* carLookingPtr = ChooseCarLooking();
    // Held as a handle because the car is used several callbacks later and may be gone by then;
    // the car step then receives null.
    const Engine::Ref<CarBehaviour> carLooking(carLookingPtr);
    EnableAudioListener();
    Vexor::Drivora::RacingSoundManager::PlayIntroMusic();
    MuteIngameEffect(false);

    // The callbacks hold this handle instead of the bare pointer and check it on each use, so a
    // controller destroyed during the intro simply ends the chain.
    const Engine::Ref<IngameController> self(*this);
    auto afterOpening = [self, carLooking] {
        IngameController* controller = self.Get();
        if (!controller) return;
        const bool shadow = ModePlay() == EModePlay::Shadow;
        if (controller->IsHaveBoss()) {
            PlayerBehaviour* boss = nullptr;
            for (const Engine::Ref<PlayerBehaviour>& driver : controller->PlayerList)
                if (driver && driver->isBoss) {
                    boss = driver.Get();
                    break;
                }
            // Null when no driver is marked as boss or the boss has no car; the cinematic is
            // started all the same.
            Engine::GameObject* bossCar = boss && boss->Car ? &boss->Car->GetGameObject() : nullptr;
            IntroduceBoss::Ins().ShowCinematicBoss(bossCar, [self] {
                IStartGUI::Current().Show([self] {
                    IntroduceBoss::Ins().Hide(nullptr);
                    if (IngameController* c = self.Get()) c->CompleteIntro();
                });
            });
            return;
        }
        IntroduceMapController::Ins().ShowIntro(
            [self, carLooking, shadow] {
                Engine::GameObject* car = carLooking ? &carLooking->GetGameObject() : nullptr;
                IntroduceCarControl::Ins().ShowIntroduce(
                    car,
                    [self, shadow] {
                        // The ghosts are out of sight only while the start display runs, and
                        // return just before the race begins.
                        if (IngameController* c = self.Get(); c && shadow) c->SetCarsActive(false, true);
                        IStartGUI::Current().Show([self, shadow] {
                            IngameController* c = self.Get();
                            if (!c) return;
                            if (shadow) c->SetCarsActive(true, true);
                            c->CompleteIntro();
                        });
                    },
                    false);
            },
            false);
        // Reached as soon as ShowIntro returns, so the track's opening messages do not wait for
        // the map step's callback. Boss races have left above.
        const TrackInfor* track = CurrentTrack();
        if (track && track->BossData && !track->BossData->BeginMessageKeys.empty() && !controller->IsFreeRoam() && !shadow)
            IntroduceBoss::Ins().Show(track->BossData->BeginMessageKeys, [] { IntroduceBoss::Ins().Hide([] {}); });
    };

    // The very first story track plays an extra opening with all cars hidden; elsewhere the common
    // part starts at once.
    if (IsFirstChapterAndTrack()) {
        SetCarsActive(false, false);
        IntroGameBase::Ins().Show([self, afterOpening] {
            // The cars must be back before afterOpening, whose steps present them.
            if (IngameController* c = self.Get()) c->SetCarsActive(true, false);
            afterOpening();
        });
        return;
    }
    afterOpening();
}

// Picks the car farthest ahead along the forward direction of the first driver's car. With that
// car at the origin facing +z, a car at z = 5 scores 5 and one at z = -3 scores -3, so the first
// is chosen. Null when the first driver is missing or has no car.
CarBehaviour* IngameController::ChooseCarLooking() const {
    const PlayerBehaviour* first = PlayerList.empty() ? nullptr : PlayerList.front().Get();
    const CarBehaviour* leader = first ? first->Car.Get() : nullptr;
    if (!leader) return nullptr;
    const Engine::Vector3 p0 = leader->GetGameObject().Position();
    const Engine::Vector3 f0 = leader->GetGameObject().Forward();
    CarBehaviour* best = nullptr;
    float bestDot = 0.0f;
    for (const Engine::Ref<PlayerBehaviour>& driver : PlayerList) {
        CarBehaviour* car = driver ? driver->Car.Get() : nullptr;
        if (!car) continue;
        const CarChooseData candidate(Engine::Ref<CarBehaviour>(*car), Engine::Vector3::Dot(f0, car->GetGameObject().Position() - p0));
        // The first driver's own car scores 0 and is met first, so another car must be strictly
        // ahead to replace it, and ties keep the earlier one.
        if (!best || candidate.dot > bestDot) {
            best = car;
            bestDot = candidate.dot;
        }
    }
    return best;
}

// Only arms the fade; Update carries it out through StepListenerFade. Calling it again restarts
// the fade from silence.
void IngameController::EnableAudioListener() {
    fading = true;
    fadeT = 0.0f;
    fadeFromFrame = Engine::Time::FrameCount() + 1;
}

void IngameController::StepListenerFade() {
    // Armed in frame 100, the fade takes its first step in frame 102, since fadeFromFrame is 101
    // and must have passed.
    if (!fading || Engine::Time::FrameCount() <= fadeFromFrame) return;
    if (fadeT < 1.0f) {
        // The volume is set before the time is added, so steps of 0.25 s give 0, 0.25, 0.5 and
        // 0.75, and the next call sets the full volume.
        Engine::AudioListener::SetVolume(fadeT);
        fadeT += Engine::Time::DeltaTime();
        return;
    }
    Engine::AudioListener::SetVolume(1.0f);
    fading = false;
}

// True only in story mode, for a record in Boss mode that has rewards. StartIntro uses the answer
// to choose between the boss route and the map route.
bool IngameController::IsHaveBoss() const {
    const GameManager* game = GameManager::Instance();
    if (!game || game->ModePlay != EModePlay::Story) return false;
    const std::optional<TrackModeConfig> record = IStoryRaces::Current().StoryRecord(game->ChapterIndex, game->RaceTrackIndex);
    if (!record || record->TrackData.Mode != static_cast<std::int32_t>(RacingTrackMode::Boss) || record->BossRewards.empty()) return false;
    return !IsFreeRoam();
}

// Both indices count from 0, so the first track of the first chapter is the pair 0, 0. A track
// that yields no indices is not the first.
bool IngameController::IsFirstChapterAndTrack() const {
    if (ModePlay() != EModePlay::Story) return false;
    const TrackInfor* track = CurrentTrack();
    const auto indices = track ? track->TryGetChapterAndTrackIndex() : std::nullopt;
    return indices && indices->first == 0 && indices->second == 0;
}

// Ends the intro and opens the race: music, display, state, recording, then a delayed frame rate
// sample.
void IngameController::CompleteIntro() {
    Vexor::Drivora::RacingSoundManager::PlayIngameBGM();
    if (ModePlay() == EModePlay::Multiplay && IsSpectator()) {
        // A spectator has no car to drive, so only the clock is shown.
        IInGameUI::Current().ShowOnlyClock();
    } else if (SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode == SettingSaveData::ControlMode::AutoGasDritfLR) {
        Invoke(
            "ShowAllUI", [] { IInGameUI::Current().ShowHideAllUI(true); }, kDriftDisplayDelay);
    } else {
        IInGameUI::Current().ShowHideAllUI(true);
    }
    // Only the field is written here; ObserveState raises the event and sets isRacing in the next
    // Update.
    StateGame = stateGame::Running;
    if (ModePlay() == EModePlay::Shadow) IRecordReplayManager::Current().StartRecord();
    Invoke(
        "SampleFrameRate", [this] { SampleFrameRate(); }, kFpsSampleDelay);
}

// Takes a single frame as the sample, not an average.
void IngameController::SampleFrameRate() {
    const float frameTime = Engine::Time::DeltaTime();
    // Guards the division below, as a frame time of 0 has no rate.
    if (frameTime <= 0.0f) {
        Engine::Log::Warning("[IngameController] no frame time to sample the frame rate");
        return;
    }
    // The fraction is cut off: 0.048 s is 20.8 frames per second, is reported as 20 and so still
    // sets the flag. The flag is only ever set here, not cleared.
    const int fps = static_cast<int>(1.0f / frameTime);
    VexorTracking::Instance().LogIngameFPS(fps);
    if (fps <= kLowFps) SaveDataManager::Instance().userData.AdsLobbyData.fsads = true;
}

// Opens the pause screen when the application loses focus. Multiplayer is left out, and so is the
// time while the loading popup is visible.
void IngameController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || ModePlay() == EModePlay::Multiplay) return;
    if (const Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance())
        if (const LoadingPopup* popup = loader->PopupLoad.Get(); popup && popup->GetGameObject().ActiveInHierarchy()) return;
    Vexor::Utilities::GUIManager::ShowGUI(static_cast<int>(GUIID::Pause));
}

namespace {

/// The scene loader when it may start a load: none while one runs (or without a loader, logged).
Vexor::Drivora::SceneManager* IdleLoader() {
    Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance();
    if (!loader) Engine::Log::Error("[IngameController] there is no scene loader");
    // Callers treat null as "do nothing", so a second press during a load has no effect.
    return loader && !loader->isLoadingScene ? loader : nullptr;
}

/// Time scale 1 and the race music faded out over 1 s: the first steps of both quits.
void BeginQuit() {
    Engine::Time::SetTimeScale(1.0f);
    Vexor::Drivora::RacingSoundManager::StopBGMSound(true, 1.0f);
}

/// What both quits do once the garage load has started: the recorder forgotten and, from the
/// third story chapter on, the checkpoint leaderboard entry updated.
void AfterQuitLoadStarted() {
    IRecordReplayManager::Current().Reset();
    if (IStoryRaces::Current().GetCurrentChapterIndex() >= 2) IBackendServices::Current().UpdateCheckPoint();
}

/// The lobby's screen of the mode that was played, once the garage has loaded.
void ShowModeScreen(EModePlay mode) {
    ILobbyScreens& lobby = ILobbyScreens::Current();
    IGameNetPortal& session = IGameNetPortal::Current();
    switch (mode) {
        case EModePlay::Multiplay:
            // The scene request needs a live connection and therefore goes out before a ranked
            // session is shut down. An unranked session is kept and leads back to its waiting
            // room.
            if (session.IsConnect()) session.RequestChangeScene(0);
            if (session.isRank()) {
                session.RequestShutDown();
            } else {
                lobby.HideDailyRewardPopup();
                lobby.HideOfferPopup();
                IGarageModel::Current().EnableModel(false);
                session.ShowWaitRoom();
            }
            IBackendServices::Current().GetUserProfile({}, {});
            break;
        case EModePlay::Shadow:
            IWS_ShadowRace::Current().GetInfo(
                [] { ILobbyScreens::Current().ShowChampionshipPanel(IStoryRaces::Current().GetCurrentChapterIndex()); });
            break;
        default:
            // The tab is chosen inside the callback because it belongs to the panel being shown.
            // Modes other than the three named keep the panel's own choice of tab.
            lobby.ShowGameModePanel([mode] {
                ILobbyScreens& shown = ILobbyScreens::Current();
                if (mode == EModePlay::Story) shown.ShowStoryTab();
                if (mode == EModePlay::FreeRoam || mode == EModePlay::CarTrial) shown.ShowWorldmapTab();
                if (shown.IsOfferPopupOpen()) {
                    shown.ClearFirstTimeOpenOffer();
                    shown.HideOfferPopup();
                }
                shown.HideDailyRewardPopup();
            });
            break;
    }
}

/// Every popup and panel hidden, the multiplayer tab, and the notice of a lost race.
void ShowLostRoomNotice() {
    // Each layer is asked for only if it exists, so the notice does not depend on either being
    // present.
    if (PopupHUD::HasInstance()) PopupHUD::Instance()->HideAll();
    if (PanelHUD::HasInstance()) PanelHUD::Instance()->HideAll();
    ILobbyScreens::Current().ShowGameModePanel([] { ILobbyScreens::Current().ShowMultiplayerTab(); });
    CommandPopup* notice = PopupHUD::HasInstance() ? PopupHUD::Instance()->Show<CommandPopup>() : nullptr;
    if (!notice) {
        Engine::Log::Warning("[IngameController] no popup layer for the notice key_237");
        return;
    }
    notice->SetMessage(Localization::GetContentOfKey("key_237", true));
    notice->SetTextConfirmText(Localization::GetContentOfKey("key_116", true));
}

}  // namespace

// The car is switched off, not destroyed, so handles to it in PlayerList and in the lap records
// still resolve.
void IngameController::RemoveCar(CarBehaviour& car) { car.GetGameObject().SetActive(false); }

void IngameController::Replay() {
    Vexor::Drivora::SceneManager* loader = IdleLoader();
    if (!loader) return;
    // A replay can be chosen from a paused race, so the time scale is put back to 1 once the new
    // scene is in.
    auto loaded = [] { Engine::Time::SetTimeScale(1.0f); };
    if (ModePlay() == EModePlay::FreeRoam) {
        loader->LoadFreeRoam(false, loaded);
        return;
    }
    const GameManager* game = GameManager::Instance();
    // Without a game manager the replay falls back to chapter 0, track 0.
    const int chapter = game ? game->ChapterIndex : 0;
    const int track = game ? game->RaceTrackIndex : 0;
    loader->LoadStoryMode(IStoryProgress::Current().GetListChapterNeedToLoad(chapter, track), chapter > 0, false, loaded);
}

// Leaves for the garage and ends the network session, with no particular lobby screen to follow.
void IngameController::QuitToMenu() {
    Vexor::Drivora::SceneManager* loader = IdleLoader();
    if (!loader) return;
    BeginQuit();
    loader->LoadScene(Vexor::Drivora::GameScenes::kGarage, true, [] {
        Vexor::Drivora::RacingSoundManager::PlayLobbyBGM();
        Engine::Time::SetTimeScale(1.0f);
    });
    IGameNetPortal::Current().ShutDown();
    AfterQuitLoadStarted();
}

// Leaves for the garage and then opens the lobby screen of the mode just played. The session is
// not ended here, because ShowModeScreen decides whether it is shut down or kept for the waiting
// room.
void IngameController::QuitToGameMode() {
    Vexor::Drivora::SceneManager* loader = IdleLoader();
    if (!loader) return;
    BeginQuit();
    // Read before the load and captured by value, so the callback still knows the mode that was
    // played.
    const EModePlay mode = ModePlay();
    loader->LoadScene(Vexor::Drivora::GameScenes::kGarage, true, [mode] {
        Vexor::Drivora::RacingSoundManager::PlayLobbyBGM();
        Engine::Time::SetTimeScale(1.0f);
        ShowModeScreen(mode);
    });
    AfterQuitLoadStarted();
}

// Decides what happens to the local driver after a peer has left: from half of the route on, a win
// is requested; before that, the race is dropped and the garage loads with a notice. Spectators
// and a missing player are ignored.
void IngameController::OnHandleCheckWinInstead(std::uint64_t) {
    if (IsSpectator() || !MyPlayer) return;
    const TrackInfor* track = CurrentTrack();
    SplineInfor* graph = track ? track->splineInfor.Get() : nullptr;
    const CarBehaviour* car = MyPlayer->Car.Get();
    // The check for empty nodes also protects the division below.
    if (!graph || graph->NodePoints().empty() || !car) {
        Engine::Log::Warning("[IngameController] a peer left but the local car or the track's nodes are missing");
        return;
    }
    const NodeInfor& nearest = graph->GetNodeNearestPosition(car->GetGameObject().Position());
    // Progress is the nearest node's place in the list: node 60 of 100 gives 0.6 and requests the
    // win, node 30 gives 0.3 and does not. The casts keep this from being an integer division, and
    // laps play no part.
    const float progress = static_cast<float>(nearest.PosInList) / static_cast<float>(graph->NodePoints().size());
    Engine::Log::Info("Handle Check Win Instead: {0}", progress);
    if (progress >= 0.5f) {
        IGameNetPortal::Current().RequestCheckWinInstead();
        return;
    }
    if (Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance())
        loader->LoadScene(Vexor::Drivora::GameScenes::kGarage, true, ShowLostRoomNotice);
    else
        Engine::Log::Error("[IngameController] there is no scene loader");
}

// Follows another participant: the uid is matched to a client id, and that id to a driver. If
// either match fails, the view stays as it is.
void IngameController::ChangeCamera(const std::string& uid) {
    std::optional<std::uint64_t> clientId;
    for (const auto& [id, client] : IGameNetPortal::Current().UserClients())
        if (client.uid == uid) {
            clientId = id;
            break;
        }
    if (!clientId) return;
    for (const Engine::Ref<PlayerBehaviour>& driver : PlayerList)
        if (driver && driver->IDGameNetPortal == *clientId) {
            IInGameUI::Current().SetPlayerSelected(driver.Get());
            // Update notices the new player and raises OnMyPlayerChange; the intro is not armed a
            // second time.
            MyPlayer = driver;
            if (CameraController* camera = Engine::FindObjectOfType<CameraController>()) camera->ChangeCameraPlayer(*driver);
            return;
        }
}

// Copies a client's input onto its car. The nitro count is kept apart from this, so it is handled
// even when no driver or car matches the id.
void IngameController::OnHandleSyncInput(std::uint64_t id, float rawSteer, float steer, float accel, bool dritf, bool useNitro) {
    for (const Engine::Ref<PlayerBehaviour>& driver : PlayerList) {
        if (!driver || driver->IDGameNetPortal != id) continue;
        if (CarBehaviour* car = driver->Car.Get()) {
            car->InputEntry.RawSteer = rawSteer;
            car->InputEntry.Steer = steer;
            car->InputEntry.Accel = accel;
            car->InputEntry.Dritf = dritf;
        }
        // Ids name one driver each, so the search ends at the first match, with or without a car.
        break;
    }
    if (!useNitro) return;
    IGameNetPortal& session = IGameNetPortal::Current();
    // Asked first, because a count makes sense only for a client the snapshot holds.
    if (session.HasCache(id))
        session.CountNitro(id);
    else
        Engine::Log::Warning("[IngameController] a nitro use of client {0}, which the race snapshot does not hold: not counted", id);
}

void IngameController::StartSync() {
    // Drivers without a live car are passed over.
    for (const Engine::Ref<PlayerBehaviour>& driver : PlayerList)
        if (CarBehaviour* car = driver ? driver->Car.Get() : nullptr) ITransformReplication::Current().StartSync(car->GetGameObject());
}

void IngameController::OnDestroy() {
    // The check matters for a duplicate that Register has destroyed: it must not clear the
    // registration of the controller still in use.
    if (ins.Id() == Id()) ins.Reset();
}

}  // namespace Vexor::Drivora2
