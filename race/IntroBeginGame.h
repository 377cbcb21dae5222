#pragma once
// The first race's opening cinematic: a timeline during which a copy of the player's car drives in
// along a curve, carried by a timeline-controlled container, before the usual opening steps.
#include <cstdint>
#include <functional>
#include <string>

#include "app/account/UserCarCustomize.h"
#include "engine/platform/Signal.h"
#include "engine/reactive/Disposable.h"
#include "engine/timeline/Timeline.h"
#include "engine/tween/AnimationCurve.h"
#include "race/IntroSteps.h"
#include "race/TimeScaleController.h"

namespace Engine {
class BezierSpline;
class Button;
class Rigidbody;
}  // namespace Engine

namespace Vexor::Drivora2 {

class CarBehaviour;
class CarGarageCustomize;
class CarModelDefine;

/// An opening cinematic with one registered instance in the scene.
class IntroGameBase : public IntroStep {
public:
    /// The registered cinematic, else the scene's one (hidden or not), else a bare first-race one.
    static IntroGameBase& Ins();
    /// Plays the cinematic; `onComplete` runs at its end.
    virtual void Show(std::function<void()> onComplete) = 0;
    /// Registers the first instance; a later one destroys its own object.
    void Awake() override;
    void OnDestroy() override;

protected:
    /// False when this object was a duplicate and is going.
    bool Registered() const { return ins.Id() == Id(); }

private:
    static inline Engine::Ref<IntroGameBase> ins;
};

/// The first race's cinematic: plays its timeline, loads its own copy of the race's car and dresses it.
class IntroBeginGame final : public IntroGameBase {
public:
    /// Key of the car model to load, set at Show to the race car's in-race model.
    std::string carAsset;
    Engine::Ref<Engine::Button> btnSkip;
    /// The loaded show car, none until loaded.
    Engine::Ref<CarBehaviour> carBehaviour;
    /// The cinematic's timeline player; the object's own when none is set.
    Engine::Ref<Engine::Timeline> timeline;
    /// Raised by the timeline's end signal.
    Engine::Signal<> onCompleteShow;

    /// Makes the cinematic with its skip button, its drive-in container and its authored timeline.
    static IntroBeginGame& Create();

    void Show(std::function<void()> onComplete) override;
    /// Loads the show car when there is none, strips it for the show and chooses its look (applied
    /// on the next frame); then `onComplete` with the car.
    void GetCar(std::function<void(CarBehaviour&)> onComplete);
    CarBehaviour* GetCarBehaviour() const;
    /// Removes the show car's object.
    void DestroyCar();
    /// A look record's paints, pattern, rims and wing through `applier`, then its decals.
    static void ApplyNetworkCarCustomize(CarGarageCustomize* applier, const UserCarCustomize& look, const CarModelDefine& define);
    /// Timeline signal: the cinematic reached its end.
    void CallCompleteShow();

    void Awake() override;
    void Update() override;

private:
    void EndStep(const std::function<void()>& onComplete);

    Engine::SignalKey streamOnCOmplete = 0;
    Engine::Disposable streamClickSkip;
    std::function<void()> loadCar;
    std::int64_t loadCarFrame = 0;
    /// Counts shows, so an end step runs once per show.
    unsigned showRun = 0;
};

namespace IntroBegin {

/// Carries the show car along the drive-in curve while the timeline's control clip runs.
class CarContainerPhase2 final : public Engine::Component, public Engine::ITimeControl {
public:
    Engine::Ref<Engine::BezierSpline> beziers;
    /// Authored, not read.
    Engine::Ref<Engine::Timeline> director;
    /// What the car heads for in each physics step.
    Engine::Ref<Engine::GameObject> forwardPoint;
    /// The travel value at the curve's end.
    float durationCarComming = 10.0f;
    /// Clip time (s) to travel value (0 to durationCarComming).
    Engine::AnimationCurve curverVeclocityCar;
    /// The carried car.
    Engine::Ref<CarBehaviour> carBehaviour;
    /// The input given to the carried car every physics step.
    float Accel = 0.0f;
    bool Brake = false;
    bool Dritf = false;
    float Steer = 0.0f;
    std::int32_t RawSteer = 0;
    Engine::Ref<Engine::Rigidbody> carRigibody;
    TimeScaleController::Slot timeScale;

    /// The cinematic above this container, found on first use.
    IntroBeginGame* IntroBegin();

    void OnControlTimeStart() override;
    void SetTime(double time) override;
    void OnControlTimeStop() override;

    void Awake() override;
    void FixedUpdate() override;

private:
    void DeleteChildren();
    Engine::Ref<IntroBeginGame> introBegin;
};

}  // namespace IntroBegin

}  // namespace Vexor::Drivora2
