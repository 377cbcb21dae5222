/*
 * Plays a short presentation of one car: the object holding this component is placed at the car,
 * and a timeline sends named signals that move it to a wheel, back to the car and then to the end.
 * ShowIntroduce sets up a run; both the end signal and the skip button lead to CompletionStep,
 * which either replays the timeline or hands over to ForceComplete. ForceComplete clears the state
 * of the run before it calls the caller's callback. Delayed and subscribed callbacks hold a Ref
 * and test it, so they do nothing once the component is gone.
 */
#include "race/IntroduceCarControl.h"

#include "app/account/GameManager.h"
#include "core/sound/RacingSoundManager.h"
#include "engine/platform/Log.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/render/VirtualCamera.h"
#include "engine/timeline/Timeline.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "race/IngameController.h"
#include "race/PlaymodeFreeRoam.h"
#include "race/car/CarBehaviour.h"

namespace Vexor::Drivora2 {

namespace {

// Without a GameManager this is false, so the skip button is offered as in any mode other than
// Multiplay.
bool Multiplay() {
    const Vexor::Drivora::GameManager* game = Vexor::Drivora::GameManager::Instance();
    return game && game->ModePlay == Vexor::Drivora::EModePlay::Multiplay;
}

void PlaceAt(Engine::GameObject& rig, const Engine::GameObject& target) {
    rig.SetPositionAndRotation(target.Position(), target.Rotation());
}

/// Seconds of the authored presentation: the wheel shot and the return, then the end.
constexpr double kWheelShotAt = 2.0;
// Each shot gets 2 s: the car from 0 to 2, the wheel from 2 to 4, the car again from 4 to 6.
constexpr double kWheelReturnAt = 4.0;
constexpr double kPresentationEnd = 6.0;

}  // namespace

// A bare instance has no timeline, so ShowIntroduce on it goes straight to CompletionStep.
IntroduceCarControl& IntroduceCarControl::Ins() {
    if (!ins) ins = Engine::Ref<IntroduceCarControl>(Engine::FindObjectOfType<IntroduceCarControl>(true));
    if (!ins) ins = Engine::Ref<IntroduceCarControl>(Engine::GameObject::Create("IntroduceCarControl").AddComponent<IntroduceCarControl>());
    return *ins;
}

IntroduceCarControl& IntroduceCarControl::Create() {
    Engine::GameObject& rig = Engine::GameObject::Create("IntroduceCarControl");
    // The rig is built inactive so that Awake, which stops the timeline, finds the references
    // filled. Awake hides the rig again, and it stays hidden until ShowIntroduce activates it.
    rig.SetActive(false);
    IntroduceCarControl& control = rig.AddComponent<IntroduceCarControl>();
    Engine::GameObject& cameraObject = rig.CreateChild("CM IntroduceCar");
    // The offset is in the rig's space, so the camera follows each move of the rig. With the rig
    // unrotated at (10, 0, 20) the camera stands at (13, 1.4, 25).
    cameraObject.SetLocalPosition({3.0f, 1.4f, 5.0f});
    Engine::VirtualCamera& camera = cameraObject.AddComponent<Engine::VirtualCamera>();
    camera.Priority = 20;
    camera.LookAt = Engine::Ref<Engine::GameObject>(rig);
    control.virtualCamera = Engine::Ref<Engine::VirtualCamera>(camera);
    control.btnSkip = Engine::Ref<Engine::Button>(rig.CreateChild("btnSkip").AddComponent<Engine::Button>());
    Engine::SignalReceiver& receiver = rig.AddComponent<Engine::SignalReceiver>();
    // These names must match the strings in the timeline's signal list below; the name is the only
    // link between a signal and its handler.
    receiver.Register("onShowWheel(true)", control, [&control] { control.onShowWheel(true); });
    receiver.Register("onShowWheel(false)", control, [&control] { control.onShowWheel(false); });
    receiver.Register("onCompleteShow", control, [&control] { control.onCompleteShow(); });
    Engine::Timeline& timeline = rig.AddComponent<Engine::Timeline>();
    const Engine::Ref<Engine::GameObject> target(rig);
    timeline.asset.duration = kPresentationEnd;
    timeline.asset.signals = {{kWheelShotAt, target, "onShowWheel(true)"},
                              {kWheelReturnAt, target, "onShowWheel(false)"},
                              {kPresentationEnd, target, "onCompleteShow"}};
    control.timeline = Engine::Ref<Engine::Timeline>(timeline);
    rig.SetActive(true);
    return control;
}

void IntroduceCarControl::Awake() {
    if (!ins) ins = Engine::Ref<IntroduceCarControl>(*this);
    // A second instance removes its whole object and leaves before touching anything else, so the
    // first one stays in charge.
    if (ins.Id() != Id()) {
        Engine::Destroy(GetGameObject());
        return;
    }
    if (Engine::Timeline* t = timeline.Get()) t->Stop();
    GetGameObject().SetActive(false);
}

void IntroduceCarControl::OnDestroy() {
    // The id test matters for a duplicate removed by Awake: its destruction must not clear the
    // reference to the surviving instance.
    if (ins.Id() == Id()) ins.Reset();
    tweenSkip.Kill();
}

void IntroduceCarControl::ShowIntroduce(Engine::GameObject* car, std::function<void()> onComplete, bool isLoop) {
    if (onEntry) onEntry("IntroduceCarControl.ShowIntroduce");
    if (car) PlaceAt(GetGameObject(), *car);
    IngameController* race = IngameController::Instance();
    // Free roam skips the presentation, but the callback still runs so that the caller's sequence
    // goes on.
    if (race && dynamic_cast<const PlaymodeFreeRoam*>(race->CurrentPlayMode.Get())) {
        CompletionStep(onComplete, isLoop);
        return;
    }
    Engine::Timeline* player = timeline.Get();
    if (!player) {
        // A scene without the authored presentation has nothing to play.
        Engine::Log::Warning("[IntroduceCarControl] no presentation timeline: the presentation completes at once");
        CompletionStep(onComplete, isLoop);
        return;
    }
    GetGameObject().SetActive(true);
    Engine::Log::Info("Introduce car");
    carLooking = Engine::Ref<Engine::GameObject>(car);
    if (Engine::Button* skip = btnSkip.Get()) skip->GetGameObject().SetActive(false);
    const Engine::Ref<IntroduceCarControl> self(*this);
    // Cancelling the reveal left from an earlier call keeps it from showing the button too early:
    // after calls at 0 s and 0.6 s the button appears at 1.6 s, not at 1 s.
    tweenSkip.Kill();
    tweenSkip = Engine::Tweens::DelayedCall(
                    1.0f,
                    [self] {
                        IntroduceCarControl* c = self.Get();
                        Engine::Button* skip = c ? c->btnSkip.Get() : nullptr;
                        // The mode is read when the delay ends, not when the presentation starts.
                        // In multiplayer the button stays hidden.
                        if (skip && !Multiplay()) skip->GetGameObject().SetActive(true);
                    },
                    true)
                    .SetLink(*this);
    player->Play();
    // One completion per call: a later presentation replaces the earlier one's.
    if (completeKey) OnCompleteShow.Remove(completeKey);
    completeKey = OnCompleteShow.Add([self, onComplete, isLoop] {
        if (IntroduceCarControl* c = self.Get()) c->CompletionStep(onComplete, isLoop);
    });
    skipAction = [self, onComplete, isLoop] {
        if (IntroduceCarControl* c = self.Get()) c->CompletionStep(onComplete, isLoop);
    };
    // The press handler is subscribed once and looks up skipAction at press time. A later
    // presentation only replaces skipAction; subscribing again would run the action twice per
    // press.
    if (Engine::Button* skip = btnSkip.Get(); skip && !skipSubscribed) {
        skipSubscribed = true;
        Engine::PointerStreams::Of(skip->GetGameObject())
            .OnPointerDownAsObservable()
            .TakeUntilDestroy(*this)
            .Subscribe([self](const Engine::PointerEventData&) {
                IntroduceCarControl* c = self.Get();
                if (c && c->skipAction) {
                    // The action is copied because running it can reach ForceComplete, which sets
                    // skipAction to null and would destroy the callable while it is still
                    // executing.
                    auto action = c->skipAction;
                    action();
                }
            });
    }
}

void IntroduceCarControl::CompletionStep(const std::function<void()>& onComplete, bool isLoop) {
    if (!isLoop) {
        ForceComplete(onComplete);
        return;
    }
    // The replay starts before the callback, so a callback that calls ForceComplete really ends
    // the loop. In the opposite order Play would restart the timeline just stopped.
    if (Engine::Timeline* player = timeline.Get()) player->Play();
    if (onComplete) onComplete();
}

// The callback is taken by value because the caller's reference may point into the listener or the
// skip action, both of which are dropped here before it is called.
void IntroduceCarControl::ForceComplete(std::function<void()> onComplete) {
    Vexor::Drivora::RacingSoundManager::StopBGMSound(true, 1.0f);
    tweenSkip.Kill();
    if (completeKey) OnCompleteShow.Remove(completeKey);
    completeKey = 0;
    skipAction = nullptr;
    if (Engine::Button* skip = btnSkip.Get()) skip->GetGameObject().SetActive(false);
    if (Engine::Timeline* player = timeline.Get()) player->Stop();
    GetGameObject().SetActive(false);
    // Runs last, when the run's state is already cleared, so the callback may start another
    // presentation without having it undone here.
    if (onComplete) onComplete();
}

void IntroduceCarControl::onCompleteShow() { OnCompleteShow.Raise(); }

void IntroduceCarControl::onShowWheel(bool isStart) {
    Engine::GameObject* car = carLooking.Get();
    if (!car) return;
    if (isStart) {
        // The lookup covers the car's children, and a missing component or wheel leaves the rig at
        // its current pose.
        const CarBehaviour* behaviour = car->GetComponentInChildren<CarBehaviour>();
        const Engine::GameObject* wheel = behaviour ? behaviour->carWheels.wheels.frontRight.Get() : nullptr;
        if (!wheel) {
            Engine::Log::Warning("[IntroduceCarControl] the presented car has no front-right wheel; the rig stays at the car");
            return;
        }
        PlaceAt(GetGameObject(), *wheel);
        return;
    }
    if (Engine::VirtualCamera* camera = virtualCamera.Get()) camera->LookAt.Reset();
    PlaceAt(GetGameObject(), *car);
}

}  // namespace Vexor::Drivora2
