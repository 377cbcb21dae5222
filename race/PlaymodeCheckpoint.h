#pragma once
// The checkpoint race: a race against the clock through a chain of gates.
#include <functional>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "race/PlaymodeBase.h"

namespace Engine {
class Camera;
class Collider;
class Rigidbody;
class Text;
}  // namespace Engine

namespace Vexor::Drivora2 {

class CarNavCalculate;
class CheckPointTime;

/// Story races of track mode Checkpoint: the clock starts with the first gate's time; each gate
/// passed in order adds the time of the gate that becomes the target; the finish line wins once
/// the last gate is the target, and the clock running out loses. Only the local car passes gates.
class PlaymodeCheckpoint final : public PlaymodeBase {
public:
    /// Descendants of the display's checkpoint banner that show the bonus and the time left.
    static constexpr const char* kBannerBonusText = "Label1 (7)/Label1/Label3";
    static constexpr const char* kBannerTimeText = "Label1 (3)/Label1/Text (3)";
    /// The banner's animator state.
    static constexpr const char* kBannerShowState = "Checkpoint_show";

    /// Seconds left on the clock.
    float timeRemaining = 0.0f;
    /// The race is decided.
    bool isEnd = false;
    /// The cars of the race when it started.
    std::vector<Engine::Ref<CarBehaviour>> listCar;
    /// The 3D marker at the next gate and its text canvas.
    Engine::Ref<Engine::GameObject> checkPoint;
    Engine::Ref<Engine::GameObject> checkPointCanvas;
    /// The marker's distance text.
    Engine::Ref<Engine::Text> txtDistance;
    /// The gates in order.
    std::vector<Engine::Ref<CheckPointTime>> checkpointList;
    /// The local car's track position.
    Engine::Ref<CarNavCalculate> carNav;
    Engine::Ref<Engine::Camera> cam;
    /// The gate that is the current target.
    Engine::Ref<CheckPointTime> currentCheckPointTime;

    /// Restarts the clock: `duration` seconds of game time, then `OnComplete`.
    void CountTime(float duration, std::function<void()> OnComplete);
    /// Calls `onChangeNext_i(prev, next)` each time the body enters the collider expected next;
    /// other colliders are ignored, so the gates count only in order.
    void CheckCollider(Engine::Rigidbody& colliderSource, std::vector<Engine::Ref<Engine::Collider>> collidersList,
                       std::function<void(int, int)> onChangeNext_i);

    /// Registers, then hides the display's checkpoint banner.
    void Awake() override;
    void Start() override;
    /// The race start, the clock and the marker.
    void Update() override;
    /// The common end; the race is decided (its state is left as it is).
    void CallFinishGame() override;
    void OnDestroy() override;

private:
    void StartRace();
    void OnGatePassed(int prev, int next);
    void OnFinishCrossed(CarBehaviour* car);
    void OnTimeOut();
    void ShowBanner();
    void PlaceMarker();

    bool waiting = false;
    bool finishArmed = false;
    bool counting = false;
    float clockDuration = 0.0f;
    float clockElapsed = 0.0f;
    std::function<void()> clockDone;
    Engine::Disposable gateListener;
};

}  // namespace Vexor::Drivora2
