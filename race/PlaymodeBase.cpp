/*
 * Turns physics triggers, checkpoint distances and race state changes into laps, a stopwatch and
 * finishing records for the concrete race modes. Start hooks the state event and the two track
 * triggers; after that Update picks up cars from the controller's list and steps one counter per
 * car. A lap runs from the finish trigger through that counter's callback into the car's CarData
 * and on to the signals. Finishes go through SetPlayerFinish into ResultDatasList, which
 * CallFinishGame completes outside multiplayer. Track and controller are looked up again at each
 * use and may be absent.
 */
#include "race/PlaymodeBase.h"

#include <algorithm>

#include "app/account/GameManager.h"
#include "core/ui/GUIManager.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/reactive/TriggerStreams.h"
#include "engine/time/Time.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/LevelTrack.h"
#include "race/track/LevelTrackData.h"
#include "race/track/NodeInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

namespace {

/// The result screen of the older registry.
constexpr int kEndGamePopupGUI = 16;

// Null when there is no map or the map has no track, so callers must test the result.
TrackInfor* CurrentTrack() {
    MapController* map = MapController::Instance();
    return map ? map->CurentTrack.Get() : nullptr;
}

}  // namespace

// Searches the scenes when nothing is registered or the registered mode is gone, and keeps what it
// finds. A call made before any Awake therefore already settles which mode is the registered one.
PlaymodeBase* PlaymodeBase::Instance() {
    if (PlaymodeBase* live = instance.Get()) return live;
    instance = Engine::Ref<PlaymodeBase>(Engine::FindObjectOfType<PlaymodeBase>());
    return instance.Get();
}

PlaymodeBase::~PlaymodeBase() = default;

void PlaymodeBase::Awake() {
    // The ids are compared because Instance() may have registered this very object before it woke,
    // and it must not destroy itself then.
    if (instance && instance.Id() != Id()) {
        Engine::Destroy(GetGameObject());
        return;
    }
    instance = Engine::Ref<PlaymodeBase>(*this);
}

// The handlers capture `this`, so they are detached before the object goes. A key of 0 stands for
// no state subscription. The key belongs to the controller in stateSource, which need not be the
// one Instance() returns by now.
void PlaymodeBase::OnDestroy() {
    for (Engine::Disposable& subscription : subscriptions) subscription.Dispose();
    subscriptions.clear();
    if (IngameController* controller = stateSource.Get(); controller && stateKey != 0) controller->OnControlStateChange.Remove(stateKey);
    stateKey = 0;
    // A duplicate turned away by Awake must leave the registered mode in place.
    if (instance.Id() == Id()) instance.Reset();
}

// The gates start switched off; a mode that races through them has to switch them on after calling
// this.
void PlaymodeBase::Start() {
    Engine::Log::Info("Start Playmode Base");
    IInGameUI::Current().HideTimeCount();
    SetActiveCheckPointObject(false);
    StopwatchHandler();
    ColliderCarVsStartAndFinishHandler();
    CollectCarData();
}

void PlaymodeBase::SetActiveCheckPointObject(bool isActive) {
    TrackInfor* track = CurrentTrack();
    Engine::GameObject* gates = track ? track->CheckPointTimeContainer.Get() : nullptr;
    if (gates) gates->SetActive(isActive);
}

void PlaymodeBase::StopwatchHandler() {
    IngameController* controller = IngameController::Instance();
    if (!controller) return;
    stateSource = Engine::Ref<IngameController>(*controller);
    stateKey = controller->OnControlStateChange.Add([this](IngameController::stateGame state) {
        if (state == IngameController::stateGame::Running) {
            Engine::Log::Info("Start stopwatch!!");
            // Each change to Running counts from zero again.
            CurrentTime = 0.0f;
            stopwatchRunning = true;
        } else if (state == IngameController::stateGame::End) {
            stopwatchRunning = false;
        }
    });
}

void PlaymodeBase::ColliderCarVsStartAndFinishHandler() {
    TrackInfor* track = CurrentTrack();
    if (!track) return;
    if (Engine::Collider* start = track->StartCollider.Get()) {
        // The collider may sit below the car's root, hence the search through its parents.
        // Listeners must cope with repeats when a car has several colliders.
        subscriptions.push_back(Engine::TriggerStreams::Of(start->GetGameObject())
                                    .OnTriggerEnterAsObservable()
                                    .Subscribe([this](Engine::Ref<Engine::Component> other) {
                                        if (!other) return;
                                        if (CarBehaviour* car = other->GetGameObject().GetComponentInParent<CarBehaviour>(true))
                                            OnCarColliderWithStart.Raise(car);
                                    }));
    }
    if (Engine::Collider* finish = track->FinishCollider.Get()) {
        subscriptions.push_back(Engine::TriggerStreams::Of(finish->GetGameObject())
                                    .OnTriggerEnterAsObservable()
                                    .Subscribe([this](Engine::Ref<Engine::Component> other) {
                                        if (!other) return;
                                        if (CarBehaviour* car = other->GetGameObject().GetComponentInParent<CarBehaviour>(true))
                                            OnCarColliderWithFinish.Raise(car);
                                        // Runs after the signal, so listeners of
                                        // OnCarColliderWithFinish still see the lap count from
                                        // before this crossing.
                                        OnFinishEntered(*other);
                                    }));
    }
}

// Both lists are cleared together because the counter callbacks hold raw pointers to the CarData
// records. A sampledCount of -1 equals no list size, so the next Update makes a registration pass
// in any case.
void PlaymodeBase::CollectCarData() {
    CarDataList.clear();
    counters.clear();
    collecting = true;
    sampledCount = -1;
}

void PlaymodeBase::RegisterNewCars() {
    IngameController* controller = IngameController::Instance();
    if (!controller) return;
    for (const Engine::Ref<PlayerBehaviour>& driverRef : controller->PlayerList) {
        PlayerBehaviour* driver = driverRef.Get();
        CarBehaviour* car = driver ? driver->Car.Get() : nullptr;
        if (!car || FindCarData(car)) continue;
        auto data = std::make_unique<CarData>();
        data->Car = Engine::Ref<CarBehaviour>(*car);
        // The record lives on the heap, so this pointer stays valid when CarDataList grows and
        // moves its elements.
        CarData* record = data.get();
        CountCircuit(car->GetGameObject(), [this, record](int laps, int) {
            // Stored before the signals are raised, so that listeners calling ProgressOf get the
            // new lap.
            record->Circuit = laps;
            record->OnCompleteOnCircuit.Raise(laps);
            OnCarFinishOneCircuit.Raise(record->Car.Get(), laps);
        });
        CarDataList.push_back(std::move(data));
    }
}

const PlaymodeBase::CarData* PlaymodeBase::FindCarData(const CarBehaviour* car) const {
    // A live car's handle is the one with its id, so only the lookup of no car resolves handles.
    for (const auto& data : CarDataList)
        if (car ? data->Car.Id() == car->Id() : !data->Car) return data.get();
    return nullptr;
}

void PlaymodeBase::CountCircuit(Engine::GameObject& obj, std::function<void(int, int)> callback) {
    counters.push_back({Engine::Ref<Engine::GameObject>(obj), std::move(callback)});
}

void PlaymodeBase::Update() {
    if (collecting) {
        const IngameController* controller = IngameController::Instance();
        const int count = controller ? static_cast<int>(controller->PlayerList.size()) : 0;
        if (count != sampledCount) {
            sampledCount = count;
            RegisterNewCars();
        }
    }
    StepCounters();
    if (stopwatchRunning) {
        const IngameController* controller = IngameController::Instance();
        // The state is tested as well as the flag, so time stands still in any state other than
        // Running, not just after End.
        if (controller && controller->StateGame == IngameController::stateGame::Running) CurrentTime += Engine::Time::DeltaTime();
    }
}

// A car takes at most one checkpoint per call, and only the one it expects next, so passing others
// out of order has no effect.
void PlaymodeBase::StepCounters() {
    const TrackInfor* track = CurrentTrack();
    if (!track) return;
    const auto& checkPoints = track->CheckPoints();
    const int n = static_cast<int>(checkPoints.size());
    if (n == 0) return;
    for (CircuitCounter& counter : counters) {
        const Engine::GameObject* car = counter.obj.Get();
        if (!car) continue;
        // The current track may have fewer checkpoints than the stored target allows for; going
        // back to 0 keeps the index in range.
        if (counter.target >= n) counter.target = 0;
        const NodeInfor* checkPoint = checkPoints[static_cast<std::size_t>(counter.target)].Get();
        if (!checkPoint) continue;
        // Squared values save the square root: farther than 40 m means a result above 1600.
        if ((car->Position() - checkPoint->Position).sqrMagnitude() > kCheckPointRadius * kCheckPointRadius) continue;
        ++counter.target;
        // The lap is armed as soon as the last checkpoint is the target, before it is taken. With
        // four checkpoints, taking index 2 makes the target 3 and arms the car; taking 3 wraps the
        // target to 0 and leaves it armed.
        if (counter.target == n - 1) counter.armed = true;
        Engine::Log::Info("{0} hoan thanh 1 Check Point!!", car->Name());
        if (counter.target > n - 1) counter.target = 0;
    }
}

void PlaymodeBase::OnFinishEntered(Engine::Component& collider) {
    const Engine::GameObject& entered = collider.GetGameObject();
    // Index-based: a callback may register further cars.
    for (std::size_t i = 0; i < counters.size(); ++i) {
        CircuitCounter& counter = counters[i];
        const Engine::GameObject* car = counter.obj.Get();
        if (!counter.armed || !car || !entered.IsChildOf(*car)) continue;
        Engine::Log::Info("{0} hoan thanh 1 vong!!", car->Name());
        // Disarming at the first collider keeps the car's other colliders from counting the same
        // crossing again.
        counter.armed = false;
        ++counter.laps;
        // A callback that registers cars can reallocate `counters` and destroy the function while
        // it runs, so a copy is called. `counter` must not be used after the call.
        const auto callback = counter.callback;
        callback(counter.laps, counter.target);
    }
}

TrackInfor* PlaymodeBase::Track() { return CurrentTrack(); }

CarBehaviour* PlaymodeBase::LocalPlayerCar() {
    const IngameController* controller = IngameController::Instance();
    const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
    return me ? me->Car.Get() : nullptr;
}

bool PlaymodeBase::IsRaceRunning() {
    const IngameController* controller = IngameController::Instance();
    return controller && controller->StateGame == IngameController::stateGame::Running;
}

// On a 1000 m track with 300 m to go and 2 laps done, 1000 - 300 + 2000 gives 2700. A car without
// navigation counts as 0 m from the end, and one without a lap record as having no laps.
float PlaymodeBase::ProgressOf(const CarBehaviour& car) const {
    const TrackInfor* track = CurrentTrack();
    if (!track) return 0.0f;
    const CarNavCalculate* nav = car.GetGameObject().GetComponentInChildren<CarNavCalculate>(true);
    const CarData* data = FindCarData(&car);
    const float length = track->Length();
    return length - (nav ? nav->LengthToEndPos : 0.0f) + length * static_cast<float>(data ? data->Circuit : 0);
}

PlayerBehaviour* PlaymodeBase::DriverOf(const CarBehaviour* car) {
    IngameController* controller = IngameController::Instance();
    if (!controller || !car) return nullptr;
    for (const Engine::Ref<PlayerBehaviour>& driver : controller->PlayerList)
        if (driver && driver->Car.Get() == car) return driver.Get();
    return nullptr;
}

// Drivers are matched by id and their first record stands. Listeners receive the record passed in,
// even when the list keeps an earlier one.
void PlaymodeBase::SetPlayerFinish(ResultDataBase resultDataBases) {
    const bool known = std::any_of(ResultDatasList.begin(), ResultDatasList.end(),
                                   [&](const ResultDataBase& r) { return r.Player.Id() == resultDataBases.Player.Id(); });
    if (!known) ResultDatasList.push_back(resultDataBases);
    OnPlayerFinish.Raise(resultDataBases);
}

// True means the record was handed on, not that it was added: a second finish of the same driver
// also returns true.
bool PlaymodeBase::EnterFinish(const ResultDataBase& record) {
    if (!record.Player) {
        Engine::Log::Warning("[PlaymodeBase] a car without a driver finished; it is left out of the results");
        return false;
    }
    SetPlayerFinish(record);
    return true;
}

// Places follow on from the list: with two records present, the next cars get 3 and 4. Listeners
// of OnPlayerFinish run inside this loop, so they must not add to CarDataList.
void PlaymodeBase::FillAllCarIntoResult() {
    Engine::Log::Info("Fill All Car Into Result!!");
    for (const auto& data : CarDataList) {
        const CarBehaviour* car = data->Car.Get();
        const bool recorded = std::any_of(ResultDatasList.begin(), ResultDatasList.end(), [&](const ResultDataBase& r) {
            const PlayerBehaviour* player = r.Player.Get();
            return player && player->Car.Id() == data->Car.Id();
        });
        if (recorded) continue;
        PlayerBehaviour* driver = DriverOf(car);
        if (!driver) {
            Engine::Log::Warning("[PlaymodeBase] a car without a driver is left out of the results");
            continue;
        }
        SetPlayerFinish({static_cast<int>(ResultDatasList.size()) + 1, Engine::Ref<PlayerBehaviour>(*driver), -1.0f});
    }
}

void PlaymodeBase::CallFinishGame() {
    Engine::Log::Info("Finish Game!!!!!!");
    const Vexor::Drivora::GameManager* game = Vexor::Drivora::GameManager::Instance();
    // A missing GameManager counts as not multiplayer. The records are filled in first, so the
    // list is complete when the result screen opens.
    if (!game || game->ModePlay != Vexor::Drivora::EModePlay::Multiplay) {
        FillAllCarIntoResult();
        Vexor::Utilities::GUIManager::ShowGUI(kEndGamePopupGUI);
    }
    IInGameUI::Current().ShowHideAllUI(false);
}

// A missing track, asset or data block gives 1 as well, so callers can compare lap counts without
// a special case.
int PlaymodeBase::RaceLaps() {
    const TrackInfor* track = CurrentTrack();
    const LevelTrackData* data = track ? track->TrackData.Get() : nullptr;
    const int loops = data && data->Data ? data->Data->LoopCount : 0;
    return loops >= 1 ? loops : 1;
}

}  // namespace Vexor::Drivora2
