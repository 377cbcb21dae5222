/*
 * Plays the opening show of a race, in which a carrier object moves along a spline and takes the
 * player's car with it, and reports the end through one callback. Show starts the timeline; when
 * the carrier's clip begins, the carrier asks the show for the car, which is loaded on demand,
 * stripped of race behaviour and dressed on a later frame. A skip press and the timeline's end
 * signal lead to the same end step, and a run number lets that step happen once per show. The show
 * owns the car, while the carrier holds references to it and places it both per timeline tick and
 * per physics step.
 */
#include "race/IntroBeginGame.h"

#include "app/account/GameManager.h"
#include "app/account/UserDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/spline/BezierControlPoint.h"
#include "engine/spline/BezierSpline.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "items/CarConfigSO.h"
#include "items/ports/DownloadableContent.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/SetPositionCar.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/CarModelDefine.h"
#include "race/car/VehicleDamage.h"
#include "race/ports/CarLooks.h"
#include "race/ports/StoryRaces.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

namespace {

/// The drive-in's authored timing (s): the carrier's clip, then the end signal.
constexpr double kDriveInClip = 8.0;
// One second after the clip ends, so the carrier has already hidden the car when the end signal
// fires.
constexpr double kOpeningEnd = 9.0;

/// The hit of the ground query at `at` for `obj`; world up when nothing is hit.
Engine::Vector3 GroundAt(const Engine::Vector3& at, const Engine::GameObject& obj, Engine::Vector3& normal) {
    Engine::RaycastHit hit;
    hit.normal = Engine::Vector3::up;
    const Engine::Vector3 point = SetPositionCar::GetPostionAvaiable(at, obj, hit);
    // A normal shorter than 0.0001 counts as none, because the callers build rotations from it and
    // need a usable up direction.
    normal = hit.normal.sqrMagnitude() > 1e-8f ? hit.normal : Engine::Vector3::up;
    return point;
}

// Destroys the first T found on the car or its children at once, not at the end of the frame, so
// that the part is gone before the next statement. A car without a T is left as it is.
template <typename T>
void RemoveFrom(Engine::GameObject& car) {
    if (T* component = car.GetComponentInChildren<T>(true)) Engine::DestroyNow(*component);
}

}  // namespace

// Looks for the registered show, then for one in the loaded scenes, then makes a bare one. The
// bare object has neither timeline nor skip button, so its Show completes immediately.
IntroGameBase& IntroGameBase::Ins() {
    if (!ins) ins = Engine::Ref<IntroGameBase>(Engine::FindObjectOfType<IntroGameBase>(true));
    if (!ins) ins = Engine::Ref<IntroGameBase>(Engine::GameObject::Create("IntroBeginGame").AddComponent<IntroBeginGame>());
    return *ins;
}

// The first show to wake keeps the registration; a later one destroys its whole object.
void IntroGameBase::Awake() {
    if (!ins) ins = Engine::Ref<IntroGameBase>(*this);
    if (!Registered()) Engine::Destroy(GetGameObject());
}

void IntroGameBase::OnDestroy() {
    // A destroyed duplicate must not clear the registration that belongs to the first show.
    if (Registered()) ins.Reset();
}

// Builds the whole show in code: skip button, curve, carrier and timeline. Call it while no show
// is registered, since Awake destroys the object of a second one. The returned object is switched
// off until Show.
IntroBeginGame& IntroBeginGame::Create() {
    Engine::GameObject& root = Engine::GameObject::Create("IntroBeginGame");
    // Switched off while it is assembled, so that Awake runs on the complete object at the
    // SetActive(true) below.
    root.SetActive(false);
    IntroBeginGame& intro = root.AddComponent<IntroBeginGame>();
    intro.btnSkip = Engine::Ref<Engine::Button>(root.CreateChild("btnSkip").AddComponent<Engine::Button>());

    // The drive-in: a gentle curve of 40 m towards the grid, and the point the car heads for.
    Engine::GameObject& path = root.CreateChild("Bezier DriveIn");
    Engine::BezierSpline& spline = path.AddComponent<Engine::BezierSpline>();
    const Engine::Vector3 knots[] = {{0.0f, 0.0f, -40.0f}, {2.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 0.0f}};
    for (const Engine::Vector3& knot : knots) {
        Engine::GameObject& point = path.CreateChild("Point");
        point.SetLocalPosition(knot);
        Engine::BezierControlPoint& control = point.AddComponent<Engine::BezierControlPoint>();
        // The two handles lie opposite each other along z, so the curve passes each knot heading
        // straight forward and the two segments join without a kink.
        control.SetPrecedingHandle({0.0f, 0.0f, -6.0f});
        control.SetFollowingHandle({0.0f, 0.0f, 6.0f});
    }
    Engine::GameObject& ahead = root.CreateChild("ForwardPoint");
    // 30 m beyond the last knot, so the carrier never reaches it and FixedUpdate keeps a direction
    // to look in even at the end of the curve.
    ahead.SetLocalPosition({0.0f, 0.0f, 30.0f});

    Engine::GameObject& carrier = root.CreateChild("CarContainerPhase2");
    IntroBegin::CarContainerPhase2& container = carrier.AddComponent<IntroBegin::CarContainerPhase2>();
    container.beziers = Engine::Ref<Engine::BezierSpline>(spline);
    container.forwardPoint = Engine::Ref<Engine::GameObject>(ahead);
    // Maps clip time to travel. SetTime divides the result by the same durationCarComming, so
    // progress runs from 0 to 1 over the 8 s clip whatever that duration is; at 4 s the eased
    // curve is halfway, at 0.5.
    container.curverVeclocityCar =
        Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, static_cast<float>(kDriveInClip), container.durationCarComming);
    container.Accel = 0.3f;

    Engine::SignalReceiver& receiver = root.AddComponent<Engine::SignalReceiver>();
    // The name must equal the one in the timeline's signal list below, or the end signal finds no
    // handler here.
    receiver.Register("CallCompleteShow", intro, [&intro] { intro.CallCompleteShow(); });
    Engine::Timeline& timeline = root.AddComponent<Engine::Timeline>();
    timeline.asset.duration = kOpeningEnd;
    timeline.asset.clips = {{0.0, kDriveInClip, Engine::Ref<Engine::GameObject>(carrier)}};
    timeline.asset.signals = {{kOpeningEnd, Engine::Ref<Engine::GameObject>(root), "CallCompleteShow"}};
    intro.timeline = Engine::Ref<Engine::Timeline>(timeline);
    container.director = intro.timeline;
    root.SetActive(true);
    return intro;
}

void IntroBeginGame::Awake() {
    IntroGameBase::Awake();
    // Hidden until Show switches it on; a duplicate is already being destroyed and needs no
    // hiding.
    if (Registered()) GetGameObject().SetActive(false);
}

// Starts a show and calls onComplete once when it ends. Each call takes a new run number, and the
// end handler acts only while that number is current: if this show is run 1, EndStep raises the
// counter to 2 and a late signal carrying 1 does nothing.
void IntroBeginGame::Show(std::function<void()> onComplete) {
    if (onEntry) onEntry("IntroGameBase.Show");
    const unsigned run = ++showRun;
    const Engine::Ref<IntroBeginGame> self(*this);
    auto end = [self, run, onComplete] {
        IntroBeginGame* c = self.Get();
        if (c && c->showRun == run) c->EndStep(onComplete);
    };
    streamClickSkip.Dispose();
    if (Engine::Button* skip = btnSkip.Get())
        streamClickSkip = Engine::PointerStreams::Of(skip->GetGameObject())
                              .OnPointerDownAsObservable()
                              .TakeUntilDestroy(*this)
                              .Subscribe([end](const Engine::PointerEventData&) { end(); });
    const Vexor::Drivora::GameManager* game = Vexor::Drivora::GameManager::Instance();
    const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance();
    const Vexor::Drivora::SpecificCarSO* car = game && catalogue ? catalogue->GetCarByID(game->CarId) : nullptr;
    // An empty name marks a missing car. The show still plays, and GetCar then logs an error and
    // never calls back.
    carAsset = car ? car->CarsConfig.refCarIngame : std::string();
    if (!car) Engine::Log::Error("[IntroBeginGame] the catalogue has no entry for the race's car; the show has no car");
    if (!timeline) timeline = Engine::Ref<Engine::Timeline>(GetComponent<Engine::Timeline>());
    if (!timeline) {
        // A scene without the authored cinematic has nothing to play.
        Engine::Log::Warning("[IntroBeginGame] no opening timeline: the opening completes at once");
        // Ends through the normal step, so the skip subscription is released too; onComplete runs
        // before Show returns.
        end();
        return;
    }
    GetGameObject().SetActive(true);
    timeline->Play();
    // A handler left from an unfinished show is removed first, so that the signal holds one
    // handler at most; 0 means none.
    if (streamOnCOmplete) onCompleteShow.Remove(streamOnCOmplete);
    streamOnCOmplete = onCompleteShow.Add(end);
}

// The callback comes last, when the object is off and the car is released, so the code that
// continues the race finds the show already over.
void IntroBeginGame::EndStep(const std::function<void()>& onComplete) {
    ++showRun;  // the first end of a show counts; a later skip or signal does nothing
    streamClickSkip.Dispose();
    if (streamOnCOmplete) onCompleteShow.Remove(streamOnCOmplete);
    streamOnCOmplete = 0;
    if (Engine::Timeline* t = timeline.Get()) t->Stop();
    GetGameObject().SetActive(false);
    DestroyCar();
    if (onComplete) onComplete();
}

void IntroBeginGame::Update() {
    // The look waits for a frame after the one in which the car was prepared: stored at frame 120,
    // it is applied at 121 or later.
    if (!loadCar || Engine::Time::FrameCount() <= loadCarFrame) return;
    // Moved out and cleared before the call, so the look is applied once and a new one stored
    // during the call is kept.
    auto apply = std::move(loadCar);
    loadCar = nullptr;
    apply();
}

// Hands over the show car, reusing a living one or loading the model. The callback may run before
// this returns or later, and it does not run when loading fails, so callers must not count on it.
void IntroBeginGame::GetCar(std::function<void(CarBehaviour&)> onComplete) {
    const Engine::Ref<IntroBeginGame> self(*this);
    auto prepare = [self, onComplete](CarBehaviour& car) {
        IntroBeginGame* c = self.Get();
        if (!c) return;
        Engine::GameObject& model = car.GetGameObject();
        // The carrier moves this car, so its navigation, death and damage parts are removed before
        // the caller receives it.
        RemoveFrom<CarNavCalculate>(model);
        RemoveFrom<CarDead>(model);
        RemoveFrom<VehicleDamage>(model);
        CarModelDefine& define = model.GetOrAddComponent<CarModelDefine>();
        UserCarCustomize look;
        bool hasLook = true;
        // The look comes from the tutorial car during the race tutorial, else from the selected
        // garage car; with neither, the model keeps its own look. A tutorial without a story car
        // uses id 0, and one without a readable look record gets the default look for its id.
        if (IRaceTutorial::Current().IsShowingTutorial(IRaceTutorial::kTutorialRace)) {
            const std::optional<StoryCar> tutorial = IStoryRaces::Current().TutorialCar();
            define.carID = tutorial ? tutorial->carId : 0;
            define.SetInstanceID(0);
            std::optional<UserCarCustomize> record;
            if (tutorial && tutorial->lookText) record = IRaceLooks::Current().ConvertData(*tutorial->lookText);
            look = record ? *record : IngameController::TutorialDefaultLook(define.carID);
        } else if (const UserCar* selected = UserDataManager::Instance().CarGarage().GetSelectCarData()) {
            define.carID = selected->carId;
            define.SetInstanceID(0);
            look = selected->customize;
        } else {
            Engine::Log::Warning("[IntroBeginGame] the garage has no selected car; the show car keeps its own look");
            hasLook = false;
        }
        if (hasLook) {
            const Engine::Ref<CarGarageCustomize> applier(model.GetComponentInChildren<CarGarageCustomize>(true));
            const Engine::Ref<CarModelDefine> defineRef(define);
            // The look is captured by value and the components by reference handles, so the
            // delayed call copes with a model destroyed in the meantime.
            c->loadCar = [applier, look, defineRef] {
                if (const CarModelDefine* d = defineRef.Get()) ApplyNetworkCarCustomize(applier.Get(), look, *d);
            };
            c->loadCarFrame = Engine::Time::FrameCount();
        }
        // The caller gets the car before it is dressed, as the look is still waiting for Update.
        if (onComplete) onComplete(car);
    };
    if (CarBehaviour* car = carBehaviour.Get()) {
        prepare(*car);
        return;
    }
    if (carAsset.empty()) {
        Engine::Log::Error("[IntroBeginGame] no car model to load for the show");
        return;
    }
    ICarContent::Current().InstantiateAsset(
        carAsset,
        [self, prepare](Engine::GameObject& model) {
            IntroBeginGame* c = self.Get();
            CarBehaviour* car = model.GetComponentInChildren<CarBehaviour>();
            // The show may be gone by the time the model arrives; the model is then destroyed so
            // that it does not stay in the scene without an owner.
            if (!c || !car) {
                Engine::Log::Error("[IntroBeginGame] the show car's model has no car");
                Engine::Destroy(model);
                return;
            }
            c->carBehaviour = Engine::Ref<CarBehaviour>(*car);
            prepare(*car);
        },
        [key = carAsset] { Engine::Log::Error("[IntroBeginGame] the show car {0} could not be made", key); });
}

CarBehaviour* IntroBeginGame::GetCarBehaviour() const { return carBehaviour.Get(); }

void IntroBeginGame::DestroyCar() {
    if (CarBehaviour* car = carBehaviour.Get()) Engine::Destroy(car->GetGameObject());
    carBehaviour.Reset();
    // Drops a look that is still waiting, so that Update does not apply it after its car is gone.
    loadCar = nullptr;
}

void IntroBeginGame::ApplyNetworkCarCustomize(CarGarageCustomize* applier, const UserCarCustomize& look, const CarModelDefine& define) {
    if (applier) {
        applier->ForceChangeBody(look.paintId);
        // A negative patternId means no pattern, and the car's current one is left alone.
        if (look.patternId >= 0) applier->ForceChangePattern(look.patternId);
        applier->ForceChangeHood(look.paintHoodId);
        applier->ForceChangeRoof(look.paintRoofId);
        applier->ForceChangeRim(define.carID, look.rimId, look.rimColorId, nullptr);
        applier->ForceChangeWing(define.carID, look.wingId, nullptr);
    } else {
        Engine::Log::Warning("[IntroBeginGame] the show car has no look applier");
    }
    // Decals go by the instance id rather than through the applier, so they are applied even when
    // the car has none.
    IRaceLooks::Current().ApplyCustomizeDecal(look, define.instanceID, false);
}

void IntroBeginGame::CallCompleteShow() { onCompleteShow.Raise(); }

namespace IntroBegin {

// Searches the parents upwards for the show and keeps the result, so the walk is not repeated once
// it succeeds. Gives nullptr when no parent has one.
IntroBeginGame* CarContainerPhase2::IntroBegin() {
    if (!introBegin)
        for (Engine::GameObject* o = GetGameObject().Parent(); o && !introBegin; o = o->Parent())
            introBegin = Engine::Ref<IntroBeginGame>(o->GetComponent<IntroBeginGame>());
    return introBegin.Get();
}

void CarContainerPhase2::Awake() {
    if (TimeScaleController* scale = TimeScaleController::Instance()) timeScale = scale->CreatSlot(*this);
    DeleteChildren();
}

// Empties the carrier from the last child down. The immediate destroy is essential: with a
// deferred one the child count would not drop and the loop would never end.
void CarContainerPhase2::DeleteChildren() {
    Engine::GameObject& self = GetGameObject();
    while (self.ChildCount() > 0) Engine::DestroyNow(self.Child(self.ChildCount() - 1));
}

// Clears the previous car and moves the carrier to the curve's start before asking for a new one,
// because the callback reads the carrier's position and can run straight away.
void CarContainerPhase2::OnControlTimeStart() {
    DeleteChildren();
    carBehaviour.Reset();
    carRigibody.Reset();
    const Engine::BezierSpline* curve = beziers.Get();
    if (curve) GetGameObject().SetPosition(curve->GetPoint(0.0f));
    IntroBeginGame* intro = IntroBegin();
    if (!intro) {
        Engine::Log::Warning("[CarContainerPhase2] no opening cinematic above the carrier; nothing to carry");
        return;
    }
    const Engine::Ref<CarContainerPhase2> self(*this);
    intro->GetCar([self](CarBehaviour& car) {
        CarContainerPhase2* c = self.Get();
        if (!c) return;
        Engine::Log::Info("COmplete load ccar");
        c->carBehaviour = Engine::Ref<CarBehaviour>(car);
        Engine::GameObject& model = car.GetGameObject();
        model.SetActive(true);
        model.SetParent(&c->GetGameObject(), false);
        if (!c->carRigibody)
            c->carRigibody = car.myRigidbody ? car.myRigidbody : Engine::Ref<Engine::Rigidbody>(model.GetComponent<Engine::Rigidbody>());
        Engine::Vector3 normal;
        const Engine::Vector3 ground = GroundAt(c->GetGameObject().Position(), model, normal);
        const Engine::BezierSpline* spline = c->beziers.Get();
        const Engine::Vector3 tangent = spline ? spline->GetTangent(0.0f) : model.Forward();
        // Lifted 0.5 m along the ground normal and turned along the curve's start. This first
        // heading matters because SetTime derives later ones from the car's own right direction.
        model.SetPositionAndRotation(ground + normal * 0.5f, Engine::Quaternion::LookRotation(tangent, normal));
    });
}

// Moves the carrier to the point for this clip time, then brings the car along. A zero duration
// puts the carrier at the end of the curve instead of dividing by zero.
void CarContainerPhase2::SetTime(double time) {
    const float travel = curverVeclocityCar.Evaluate(static_cast<float>(time));
    const float p = durationCarComming != 0.0f ? travel / durationCarComming : 1.0f;
    if (const Engine::BezierSpline* curve = beziers.Get()) GetGameObject().SetPosition(curve->GetPoint(p));
    CarBehaviour* car = carBehaviour.Get();
    if (!car) return;
    // Happens once per car: the shift up is raised while the gearbox is still manual, and the flag
    // set afterwards stops it from repeating.
    if (!car->carSetting.automaticGear) {
        car->InputEntry.OnShiftUp.Raise();
        car->carSetting.automaticGear = true;
    }
    if (Engine::Rigidbody* body = carRigibody.Get()) body->SetIsKinematic(false);
    Engine::GameObject& model = car->GetGameObject();
    Engine::Vector3 normal;
    const Engine::Vector3 at = GetGameObject().Position();
    GroundAt(at, model, normal);
    // Only x and z follow the carrier. The height stays the car's own, so that the non-kinematic
    // body can settle on the ground through physics.
    const Engine::Vector3 position{at.x, model.Position().y, at.z};
    model.SetPosition(position);
    // Right crossed with the ground normal is the forward direction along the slope: on flat
    // ground (1,0,0) x (0,1,0) gives (0,0,1). If the two are parallel the result is zero and the
    // rotation is kept.
    const Engine::Vector3 heading = Engine::Vector3::Cross(model.Right(), normal).normalized();
    if (heading.sqrMagnitude() > 1e-8f) model.SetRotation(Engine::Quaternion::LookRotation(heading));
    // The car's sound fades out over the last 40% of the curve.
    const float hearing = TMath::RemapClamp(p, 1.0f, 0.6f, 0.0f, 500.0f);
    // The distance is 500 up to progress 0.6, 250 at 0.8 and 0 at the end of the curve.
    for (Engine::AudioSource* source : model.GetComponentsInChildren<Engine::AudioSource>()) {
        // A hearing distance never falls below the full-volume one, so that one shrinks with it.
        if (hearing < source->MinDistance()) source->SetMinDistance(hearing);
        source->SetMaxDistance(hearing);
    }
}

// Repeats the placement at the physics rate, so the body cannot drift from the carrier between
// timeline ticks. It turns the car towards the forward point, and SetTime keeps that heading while
// fitting it to the slope.
void CarContainerPhase2::FixedUpdate() {
    CarBehaviour* car = carBehaviour.Get();
    if (!car) return;
    Engine::GameObject& model = car->GetGameObject();
    if (!carRigibody) carRigibody = Engine::Ref<Engine::Rigidbody>(model.GetComponent<Engine::Rigidbody>());
    if (Engine::Rigidbody* body = carRigibody.Get()) body->SetIsKinematic(false);
    Engine::Vector3 normal;
    const Engine::Vector3 at = GetGameObject().Position();
    GroundAt(at, model, normal);
    const float height = model.Position().y;
    model.SetPosition({at.x, height, at.z});
    if (const Engine::GameObject* ahead = forwardPoint.Get()) {
        const Engine::Vector3 look{ahead->Position().x - at.x, height - at.y, ahead->Position().z - at.z};
        if (look.sqrMagnitude() > 1e-8f) model.SetRotation(Engine::Quaternion::LookRotation(look, normal));
    }
    // The inputs are written again on every physics step, so the carrier's values replace whatever
    // was set on the car before.
    car->InputEntry.Accel = Accel;
    car->InputEntry.Brake = Brake;
    car->InputEntry.Dritf = Dritf;
    car->InputEntry.Steer = Steer;
    car->InputEntry.RawSteer = static_cast<float>(RawSteer);
}

// Hides the car without destroying it; the show's end step, or the next clip start, removes it.
void CarContainerPhase2::OnControlTimeStop() {
    if (CarBehaviour* car = carBehaviour.Get()) car->GetGameObject().SetActive(false);
}

}  // namespace IntroBegin

}  // namespace Vexor::Drivora2
