#pragma once
// The one controller of a race scene: the play mode, the opening sequence, the race state and
// the drivers in race order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/platform/Signal.h"
#include "engine/time/Routine.h"
#include "race/PlaymodeBase.h"
#include "race/TimeScaleController.h"

namespace Vexor::Drivora {
class CarStaticConfig;
}

namespace Vexor::Drivora2 {

class BotConfig;
class CarBehaviour;
class CarGarageCustomize;
class CarModelDefine;
class PlayerBehaviour;
struct UserCarCustomize;
struct RoomPlayerRecord;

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
    static void QuitToMenu();
    /// Back to the garage on the screen of the mode that was played. Nothing while a scene loads.
    static void QuitToGameMode();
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

    /// The spawning routines of the story, ghost and multiplayer races (`IESpawnAllPlayerAndCar`,
    /// `IESpawnAllShadow`, `IESpawnNetworkPlayer`), each started once by the registration.
    static Engine::Routine SpawnStoryRoutine();
    static Engine::Routine SpawnShadowRoutine();
    static Engine::Routine SpawnNetworkRoutine();

    /// What a per-car set-up hands to its routine's placement step.
    using Placement = std::function<void(PlayerBehaviour& driver)>;
    /// Lift of a bot and of every other car above its ground point (m).
    static constexpr float kBotLift = 3.0f;
    static constexpr float kCarLift = 0.5f;
    /// Seconds of game time after the cars are placed before the decal objects are released.
    static constexpr float kDecalRelease = 5.0f;
    /// The fixed wing of the tutorial car.
    static constexpr std::int64_t kTutorialWingId = 12504;
    /// The tutorial car's look when the story configuration gives none: no paints, the first
    /// chapter's boss-reward pattern, the car's default rim and the fixed wing unless excepted.
    static UserCarCustomize TutorialDefaultLook(std::int64_t carId);

    /// Per-car set-up from a catalogue entry: loads the model, makes its driver, runs `OnSuccess`
    /// (the placement), then dresses the car and releases it. `onFail` runs when no model is made.
    void SpawnPlayerAndCar(Vexor::Drivora::CarStaticConfig& CarConfig, bool isUser, bool bossSultanC, Placement OnSuccess,
                           std::function<void()> onFail = nullptr);
    /// Per-car set-up from a room player record; an unknown car id spawns the catalogue's car 1.
    /// `OnSuccess` (the placement) runs last; `onFail` runs when no model is made.
    void SpawnNetworkCar(const RoomPlayerRecord& Data, Placement OnSuccess, std::function<void()> onFail = nullptr);
    /// Copies the driver template and the car template `carPrefabs` at a pose, links them and adds
    /// the driver to PlayerList when absent; nullptrs when the car template is unknown.
    std::pair<PlayerBehaviour*, CarBehaviour*> SpawnPlayerAndCar(const std::string& carPrefabs, const Engine::Vector3& pos,
                                                                 const Engine::Quaternion& quaternion);
    /// One frame after it starts, the car's rigid body stops being kinematic.
    static Engine::Routine IETurnOffKinematic(Engine::Ref<CarBehaviour> car);
    /// Puts a car on the ground below `point` lifted by `lift` (m), facing the point's forward
    /// direction with the ground's normal as up (world up when the ground ray hit nothing).
    static void PlaceOnPoint(CarBehaviour& car, const Engine::GameObject& point, float lift);
    /// Makes the cars of a ghost race pass through each other: trigger copies of their colliders
    /// keep the track's triggers seeing them, and every pair of the original colliders is ignored.
    static void IgnoreCarsCollision();

    /// Dresses a car with a look record, keyed by `CarDefine`.
    void ApplyNetworkCarCustomize(PlayerBehaviour& Player, CarGarageCustomize* CarCustomize, const UserCarCustomize& CarData,
                                  const CarModelDefine& CarDefine);
    /// The first chapter's boss look: `patternID` with the car's default rims.
    void ApplyCarBossSultaC(PlayerBehaviour& Player, CarGarageCustomize* CarCustomize, std::int64_t patternID,
                            const CarModelDefine& CarDefine);
    /// A random look: paint (or a pattern for the target), rims and a wing drawn from the catalogues.
    void ApplyRandomCustomize(PlayerBehaviour& Player, CarGarageCustomize* CarCustomize, bool isTarget);
    /// ApplyNetworkCarCustomize with an explicit car id, clearing all paint before the decals.
    void ApplyCarCustomizeData(PlayerBehaviour& Player, CarGarageCustomize* CarCustomize, std::int64_t carId,
                               const UserCarCustomize& Customize);
    /// Sets `define`'s car id and its instance id: how many drivers of PlayerList drive that car id.
    void SetCarIdWithInstance(CarModelDefine& define, std::int64_t carID) const;

    /// Cars placed by the running spawning routine.
    int countSpawn = 0;
    /// Cars the running routine still waits for (ghosts and room players that failed are taken off).
    int expectedCars = 0;
    /// The next ghost point of a ghost race.
    int nextGhostPoint = 1;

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
    /// The per-car set-up's common start: the driver, the names and the link to the car; nullptr
    /// (logged, the model destroyed) when the model has no car controller.
    PlayerBehaviour* MakeDriver(Engine::GameObject& model, const Vexor::Drivora::CarStaticConfig& entry);
    /// The per-car set-up's common end: into PlayerList, the paintable parts' mesh colliders gone, the
    /// kinematic release started.
    void FinishCar(PlayerBehaviour& driver, CarModelDefine& define);
    /// The look choice of the local player's car and of a bot.
    void ChoosePlayerLook(PlayerBehaviour& driver, CarGarageCustomize* look, CarModelDefine& define);
    void ChooseBotLook(PlayerBehaviour& driver, CarGarageCustomize* look, CarModelDefine& define, bool bossSultanC);
    /// The local player's fields of a story or ghost race's placement.
    void SetUpMyPlayer(PlayerBehaviour& driver, int pointIndex);
    /// Spawns one bot of the story routine on `pointIndex`.
    void SpawnBot(int pointIndex, const BotConfig* config, bool isTarget);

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
    /// A driver of PlayerList, by its index there, with its race progress (none without a lap
    /// record), for the sort.
    struct RankedDriver {
        std::size_t index = 0;
        std::optional<float> progress;
    };
    /// SortPlayer's lists, kept between frames so that the sort allocates nothing.
    std::vector<RankedDriver> ranked;
    std::vector<Engine::Ref<PlayerBehaviour>> reordered;
    /// By PlayerList slot: where in the play mode's lap records the driver's was last found.
    std::vector<std::size_t> recordHints;
    static inline Engine::Ref<IngameController> ins;
};

}  // namespace Vexor::Drivora2
