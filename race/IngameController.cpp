#include "race/IngameController.h"

#include <algorithm>
#include <optional>

#include "app/account/GameManager.h"
#include "app/account/SaveDataManager.h"
#include "app/content/DataManager.h"
#include "app/scenes/SceneManager.h"
#include "app/time/CoroutineController.h"
#include "app/tracking/VexorTracking.h"
#include "core/sound/RacingSoundManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/GUIID.h"
#include "core/ui/GUIManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/time/Time.h"
#include "race/BossData.h"
#include "race/CarNavCalculate.h"
#include "race/IntroSteps.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceScreens.h"
#include "race/ports/RaceSession.h"
#include "race/ports/StoryRaces.h"
#include "race/track/LevelTrack.h"
#include "race/track/RacingTrackMode.h"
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

/// Frame rate reported while the race runs, and the ads flag it sets.
constexpr int kLowFps = 20;
/// Seconds of game time before the display shows in the drift control mode.
constexpr float kDriftDisplayDelay = 1.5f;

}  // namespace

IngameController* IngameController::Instance() {
    if (!ins)
        if (IngameController* found = Engine::FindObjectOfType<IngameController>()) found->Register();
    return ins.Get();
}

IngameController* IngameController::Registered() { return ins.Get(); }

void IngameController::Register() {
    if (ins) {
        if (ins.Id() != Id()) Engine::Destroy(GetGameObject());
        return;
    }
    ins = Engine::Ref<IngameController>(*this);
    IRecordReplayManager::Current().Reset();
    Engine::AudioListener::SetVolume(0.0f);
    if (TimeScaleController* scale = TimeScaleController::Instance()) timeScale = scale->CreatSlot(*this);
    MuteIngameEffect(true);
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

void IngameController::LoadPlayMode() {
    for (const Engine::Ref<PlaymodeBase>* mode : {&playmodeNormal, &playmodeTargetEnemy, &playmodeKnockoutTime, &playmodeCheckPoint})
        if (PlaymodeBase* m = mode->Get()) m->GetGameObject().SetActive(false);
    const GameManager* game = GameManager::Instance();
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
    const auto* track = dynamic_cast<const LevelTrack*>(game->TrackData);
    const RacingTrackMode mode = track ? track->GetMode() : RacingTrackMode::Normal;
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

void IngameController::Update() {
    ObserveState();
    ObserveMyPlayer();
    StepListenerFade();
    if (StateGame != stateGame::Idle) MuteIngameEffect(Engine::Time::TimeScale() == 0.0f);
    SortPlayer();
}

void IngameController::ObserveState() {
    if (stateRaised && raisedState == StateGame) return;
    stateRaised = true;
    raisedState = StateGame;
    if (TrackInfor* track = CurrentTrack())
        if (AssistantController* assistant = track->AssistantController.Get())
            assistant->Show(StateGame == stateGame::Running && !IsFreeRoam());
    if (GameManager* game = GameManager::Instance()) game->isRacing = StateGame == stateGame::Running;
    OnControlStateChange.Raise(StateGame);
}

void IngameController::ObserveMyPlayer() {
    const Engine::ObjectId current = MyPlayer.Get() ? MyPlayer.Id() : Engine::ObjectId{};
    if (myPlayerRaised && raisedMyPlayer == current) return;
    myPlayerRaised = true;
    raisedMyPlayer = current;
    OnMyPlayerChange.Raise(MyPlayer.Get());
    if (introArmed || !MyPlayer) return;
    introArmed = true;
    Invoke(
        "StartIntro",
        [this] {
            if (Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance())
                if (LoadingPopup* popup = loader->PopupLoad.Get()) popup->Hide();
            if (ModePlay() != EModePlay::Multiplay) StartIntro();
        },
        1.0f);
}

void IngameController::SortPlayer() {
    const PlaymodeBase* mode = PlaymodeBase::Instance();
    const TrackInfor* track = CurrentTrack();
    if (!MyPlayer || !mode || mode->CarDataList.empty() || !track) return;
    struct Keyed {
        Engine::Ref<PlayerBehaviour> driver;
        std::optional<float> progress;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(PlayerList.size());
    for (const Engine::Ref<PlayerBehaviour>& driverRef : PlayerList) {
        const PlayerBehaviour* driver = driverRef.Get();
        keyed.push_back({driverRef, driver ? Progress(*driver) : std::nullopt});
    }
    // Drivers without a lap record go after all others; equals keep their order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (!a.progress || !b.progress) return a.progress.has_value() && !b.progress.has_value();
        return *a.progress > *b.progress;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) PlayerList[i] = keyed[i].driver;
}

std::optional<float> IngameController::Progress(const PlayerBehaviour& driver) const {
    const PlaymodeBase* mode = PlaymodeBase::Instance();
    const TrackInfor* track = CurrentTrack();
    const CarBehaviour* car = driver.Car.Get();
    const PlaymodeBase::CarData* data = mode && car ? mode->FindCarData(car) : nullptr;
    if (!data || !track) return std::nullopt;
    const CarNavCalculate* nav = driver.nav.Get();
    if (!nav) nav = car->GetGameObject().GetComponent<CarNavCalculate>();
    const float length = track->Length();
    return length - (nav ? nav->LengthToEndPos : 0.0f) + length * static_cast<float>(data->Circuit);
}

bool IngameController::IsFreeRoam() const { return dynamic_cast<const PlaymodeFreeRoam*>(CurrentPlayMode.Get()) != nullptr; }

bool IngameController::IsSpectator() const {
    const std::optional<UserClient> client = IGameNetPortal::Current().LocalClient();
    return client && client->isSpectator;
}

void IngameController::SetCarsActive(bool active, bool onlyGhosts) {
    if (!onlyGhosts) {
        for (const Engine::Ref<PlayerBehaviour>& driver : PlayerList)
            if (driver && driver->Car) driver->Car->GetGameObject().SetActive(active);
        return;
    }
    if (!active) {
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

void IngameController::StartIntro() {
    if (StateGame == stateGame::Running) return;
    CarBehaviour* carLookingPtr = ChooseCarLooking();
    const Engine::Ref<CarBehaviour> carLooking(carLookingPtr);
    EnableAudioListener();
    Vexor::Drivora::RacingSoundManager::PlayIntroMusic();
    MuteIngameEffect(false);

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
        const TrackInfor* track = CurrentTrack();
        if (track && track->BossData && !track->BossData->BeginMessageKeys.empty() && !controller->IsFreeRoam() && !shadow)
            IntroduceBoss::Ins().Show(track->BossData->BeginMessageKeys, [] { IntroduceBoss::Ins().Hide([] {}); });
    };

    if (IsFirstChapterAndTrack()) {
        SetCarsActive(false, false);
        IntroGameBase::Ins().Show([self, afterOpening] {
            if (IngameController* c = self.Get()) c->SetCarsActive(true, false);
            afterOpening();
        });
        return;
    }
    afterOpening();
}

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
        if (!best || candidate.dot > bestDot) {
            best = car;
            bestDot = candidate.dot;
        }
    }
    return best;
}

void IngameController::EnableAudioListener() {
    fading = true;
    fadeT = 0.0f;
    fadeFromFrame = Engine::Time::FrameCount() + 1;
}

void IngameController::StepListenerFade() {
    if (!fading || Engine::Time::FrameCount() <= fadeFromFrame) return;
    if (fadeT < 1.0f) {
        Engine::AudioListener::SetVolume(fadeT);
        fadeT += Engine::Time::DeltaTime();
        return;
    }
    Engine::AudioListener::SetVolume(1.0f);
    fading = false;
}

bool IngameController::IsHaveBoss() const {
    const GameManager* game = GameManager::Instance();
    if (!game || game->ModePlay != EModePlay::Story) return false;
    const std::optional<TrackModeConfig> record = IStoryRaces::Current().StoryRecord(game->ChapterIndex, game->RaceTrackIndex);
    if (!record || record->TrackData.Mode != static_cast<std::int32_t>(RacingTrackMode::Boss) || record->BossRewards.empty()) return false;
    return !IsFreeRoam();
}

bool IngameController::IsFirstChapterAndTrack() const {
    if (ModePlay() != EModePlay::Story) return false;
    const TrackInfor* track = CurrentTrack();
    const auto indices = track ? track->TryGetChapterAndTrackIndex() : std::nullopt;
    return indices && indices->first == 0 && indices->second == 0;
}

void IngameController::CompleteIntro() {
    Vexor::Drivora::RacingSoundManager::PlayIngameBGM();
    if (ModePlay() == EModePlay::Multiplay && IsSpectator()) {
        IInGameUI::Current().ShowOnlyClock();
    } else if (SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode == SettingSaveData::ControlMode::AutoGasDritfLR) {
        Invoke(
            "ShowAllUI", [] { IInGameUI::Current().ShowHideAllUI(true); }, kDriftDisplayDelay);
    } else {
        IInGameUI::Current().ShowHideAllUI(true);
    }
    StateGame = stateGame::Running;
    if (ModePlay() == EModePlay::Shadow) IRecordReplayManager::Current().StartRecord();
    Invoke(
        "SampleFrameRate", [this] { SampleFrameRate(); }, kFpsSampleDelay);
}

void IngameController::SampleFrameRate() {
    const float frameTime = Engine::Time::DeltaTime();
    if (frameTime <= 0.0f) {
        Engine::Log::Warning("[IngameController] no frame time to sample the frame rate");
        return;
    }
    const int fps = static_cast<int>(1.0f / frameTime);
    VexorTracking::Instance().LogIngameFPS(fps);
    if (fps <= kLowFps) SaveDataManager::Instance().userData.AdsLobbyData.fsads = true;
}

void IngameController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || ModePlay() == EModePlay::Multiplay) return;
    if (const Vexor::Drivora::SceneManager* loader = Vexor::Drivora::SceneManager::Instance())
        if (const LoadingPopup* popup = loader->PopupLoad.Get(); popup && popup->GetGameObject().ActiveInHierarchy()) return;
    Vexor::Utilities::GUIManager::ShowGUI(static_cast<int>(GUIID::Pause));
}

void IngameController::OnDestroy() {
    if (ins.Id() == Id()) ins.Reset();
}

}  // namespace Vexor::Drivora2
