#pragma once
// The one controller of a race scene: the play mode, the opening sequence, the race state and
// the drivers in race order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"
#include "engine/time/Routine.h"
#include "race/PlaymodeBase.h"
#include "race/TimeScaleController.h"

namespace Vexor::Drivora2 {

class CarBehaviour;
class PlayerBehaviour;

/// Registers as the scene's race controller when created, chooses the play mode, starts the
/// spawning, runs the opening sequence and switches the race to running; keeps PlayerList in race
/// order every frame. The first controller registers; a later one destroys its own object.
class IngameController final : public Engine::Component {
public:
    /// The race state.
    enum class stateGame : std::int32_t { Idle = 0, Running = 1, End = 2 };

    /// One candidate of the car presentation's choice.
    struct CarChooseData {
        CarChooseData(Engine::Ref<CarBehaviour> car, float dot) : Car(car), dot(dot) {}
        Engine::Ref<CarBehaviour> Car;
        float dot = 0.0f;
    };

    /// Seconds after the start at which the frame rate is sampled.
    static constexpr float kFpsSampleDelay = 5.0f;

    /// The registered controller; when none is, the first active one of the loaded scenes registers first.
    static IngameController* Instance();
    /// The registered controller without a search: nullptr until one has woken.
    static IngameController* Registered();

    stateGame StateGame = stateGame::Idle;
    /// The local player's driver (a spectator's watched driver); empty until spawned.
    Engine::Ref<PlayerBehaviour> MyPlayer;
    /// Every driver, in race order, leader first.
    std::vector<Engine::Ref<PlayerBehaviour>> PlayerList;
    /// Template name of the driver object, one copy per car.
    std::string playerPrefabs;
    Engine::Ref<PlaymodeBase> playmodeNormal, playmodeTargetEnemy, playmodeKnockoutTime, playmodeCheckPoint, playModeFreeRoam;
    /// The chosen play mode; empty until chosen.
    Engine::Ref<PlaymodeBase> CurrentPlayMode;
    /// Raised with the initial state and then on every change of StateGame (checked once per frame).
    Engine::Signal<stateGame> OnControlStateChange;
    /// Raised with the initial MyPlayer and then whenever it refers to another driver.
    Engine::Signal<PlayerBehaviour*> OnMyPlayerChange;
    /// The controller's own time-scale slot (factor 1).
    TimeScaleController::Slot timeScale;

    /// Chooses and activates the play mode.
    void LoadPlayMode();
    /// Race progress of a driver (m): track length - distance to the finish + track length x laps
    /// completed; none without a lap record or a current track.
    std::optional<float> Progress(const PlayerBehaviour& driver) const;
    /// Puts PlayerList in race order: by progress, largest first; drivers without a lap record last.
    void SortPlayer();
    /// The opening sequence of a single-player race.
    void StartIntro();
    /// The car the car presentation shows: the one furthest along the leader's forward direction.
    CarBehaviour* ChooseCarLooking() const;
    /// Fades the audio listener in over one second of game time.
    void EnableAudioListener();
    /// A story race whose story record is a boss race with boss rewards (outside free roam).
    bool IsHaveBoss() const;
    /// A story race on track "0-0".
    bool IsFirstChapterAndTrack() const;
    /// Starts the race.
    void CompleteIntro();

    // Leaving, restarting and the multiplayer hooks.
    /// Takes a car out of the race: its object is deactivated; its driver stays in PlayerList.
    void RemoveCar(CarBehaviour& car);
    /// Loads the race's scenes again (free roam's, or the story chapters the race needs); time
    /// scale 1 once loaded. Nothing while a scene loads.
    void Replay();
    /// Back to the garage: time scale 1, the music faded out, the session shut down, the recorder
    /// reset and, from the third chapter on, the checkpoint leaderboard entry updated. Nothing
    /// while a scene loads.
    void QuitToMenu();
    /// Back to the garage on the screen of the mode that was played. Nothing while a scene loads.
    void QuitToGameMode();
    /// A peer's disconnect: claims the race when the local car has driven half the track's nodes
    /// or more, else goes back to the multiplayer tab with a notice. Nothing for a spectator.
    void OnHandleCheckWinInstead(std::uint64_t id);
    /// A spectator follows the driver of the room's user `uid`; an unknown user changes nothing.
    void ChangeCamera(const std::string& uid);
    /// A peer's relayed input onto its car; a nitro use counts in the session's race snapshot when
    /// the snapshot holds the peer, with or without a car.
    void OnHandleSyncInput(std::uint64_t id, float rawSteer, float steer, float accel, bool dritf, bool useNitro);
    /// Starts the transform replication of every car.
    void StartSync();

    /// The spawning routines of the story, ghost and multiplayer races.
    static Engine::Routine SpawnStoryRoutine();
    static Engine::Routine SpawnShadowRoutine();
    static Engine::Routine SpawnNetworkRoutine();

    void Awake() override { Register(); }
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void Register();
    void ObserveState();
    void ObserveMyPlayer();
    void StepListenerFade();
    void SampleFrameRate();
    bool IsFreeRoam() const;
    bool IsSpectator() const;
    void SetCarsActive(bool active, bool onlyGhosts);

    stateGame raisedState = stateGame::Idle;
    bool stateRaised = false;
    Engine::ObjectId raisedMyPlayer;
    bool myPlayerRaised = false;
    bool introArmed = false;
    bool fading = false;
    std::int64_t fadeFromFrame = 0;
    float fadeT = 0.0f;
    /// The ghosts hidden during a shadow race's countdown.
    std::vector<Engine::Ref<CarBehaviour>> hiddenGhosts;
    static inline Engine::Ref<IngameController> ins;
};

}  // namespace Vexor::Drivora2
