#pragma once
// The common base of the race modes: the race stopwatch, lap counting on the track's lap
// checkpoints, the finishing records and the common end of a race.
#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"
#include "engine/reactive/Disposable.h"
#include "race/ports/RaceScreens.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

class CarBehaviour;
class IngameController;
class PlayerBehaviour;
class TrackInfor;

/// One race mode; the race scene holds one object per mode and activates exactly one. The first
/// mode to wake registers as the active one; a later one destroys its own object.
class PlaymodeBase : public Engine::Component {
public:
    using ResultDataBase = Vexor::Drivora2::ResultDataBase;

    /// Lap state of one car.
    struct CarData {
        Engine::Ref<CarBehaviour> Car;
        /// Laps completed.
        int Circuit = 0;
        /// Raised with the new lap count.
        Engine::Signal<int> OnCompleteOnCircuit;
    };

    /// The active mode; when none is registered, the first active mode of the loaded scenes.
    static PlaymodeBase* Instance();

    /// Distance (m) within which a car takes its next lap checkpoint.
    static constexpr float kCheckPointRadius = 40.0f;

    /// Number of cars the race expects.
    int NumberCar = 5;
    /// Race seconds of the stopwatch (game time).
    float CurrentTime = 0.0f;
    /// The finishing records, in order of entry.
    std::vector<ResultDataBase> ResultDatasList;
    /// Raised for every record passed to SetPlayerFinish.
    Engine::Signal<const ResultDataBase&> OnPlayerFinish;
    /// Raised whenever a car completes a lap: (car, laps).
    Engine::Signal<CarBehaviour*, int> OnCarFinishOneCircuit;
    /// Raised for every collider of a car that enters the track's start / finish trigger.
    Engine::Signal<CarBehaviour*> OnCarColliderWithStart;
    Engine::Signal<CarBehaviour*> OnCarColliderWithFinish;
    /// One lap state per car, in order of registration; never shrinks during a race.
    std::vector<std::unique_ptr<CarData>> CarDataList;

    PlaymodeBase(const PlaymodeBase&) = delete;
    ~PlaymodeBase() override;

    /// The lap state of a car, or nullptr.
    const CarData* FindCarData(const CarBehaviour* car) const;
    /// Activates or deactivates the current track's checkpoint-race gates.
    virtual void SetActiveCheckPointObject(bool isActive);
    /// Enters a finishing record unless its driver has one; raises OnPlayerFinish in every case.
    virtual void SetPlayerFinish(ResultDataBase resultDataBases);
    /// The common end of the race: outside multiplayer every car without a record is entered and
    /// the result screen opens; the in-race display is hidden in every mode.
    virtual void CallFinishGame();
    /// Enters every registered car without a record as not finished (time -1), behind the others.
    void FillAllCarIntoResult();
    /// Starts lap counting for the car whose root is `obj`; `callback` gets (laps, checkpoint index).
    void CountCircuit(Engine::GameObject& obj, std::function<void(int, int)> callback);
    /// The set-up steps of the first frame.
    void CollectCarData();
    void StopwatchHandler();
    void ColliderCarVsStartAndFinishHandler();

    /// The number of laps that ends a car's race: the track asset's LoopCount when 1 or more, else 1.
    static int RaceLaps();

    void Awake() override;
    /// First frame: the stopwatch, the trigger events and lap counting.
    void Start() override;
    /// Registration passes, the lap counters and the stopwatch.
    void Update() override;
    void OnDestroy() override;

protected:
    PlaymodeBase() = default;
    /// Passes a finish to SetPlayerFinish unless it has no driver (logged); false when left out.
    bool EnterFinish(const ResultDataBase& record);
    /// The driver in the race controller's list whose car is `car`, or nullptr.
    static PlayerBehaviour* DriverOf(const CarBehaviour* car);
    /// The current track, or nullptr.
    static TrackInfor* Track();
    /// The local player's car, or nullptr.
    static CarBehaviour* LocalPlayerCar();
    /// True while the race state is Running.
    static bool IsRaceRunning();
    /// Race progress of a car (m): track length - distance to the finish + track length x laps.
    float ProgressOf(const CarBehaviour& car) const;

private:
    /// The per-frame lap counter of one car.
    struct CircuitCounter {
        Engine::Ref<Engine::GameObject> obj;
        std::function<void(int, int)> callback;
        int laps = 0;
        int target = 0;
        bool armed = false;
    };
    void StepCounters();
    void OnFinishEntered(Engine::Component& collider);
    void RegisterNewCars();

    std::vector<CircuitCounter> counters;
    std::vector<Engine::Disposable> subscriptions;
    /// The controller whose state event the stopwatch listens to.
    Engine::Ref<IngameController> stateSource;
    Engine::SignalKey stateKey = 0;
    bool stopwatchRunning = false;
    bool collecting = false;
    int sampledCount = -1;
    static inline Engine::Ref<PlaymodeBase> instance;
};

}  // namespace Vexor::Drivora2

// The concrete modes, so that every user of the base can tell them apart.
#include "race/PlaymodeCheckpoint.h"
#include "race/PlaymodeFreeRoam.h"
#include "race/PlaymodeKnockoutTime.h"
