/*
 * Plays the finish sequence: it clears the other cars away, puts the filmed car on the racing line
 * and switches between its end cameras in slow motion. Show starts at Shot1 for a win, which leads
 * through Shot2 to Shot3, and goes straight to Shot3 for other results. The shots share the camera
 * list, the time scale slot and the list of running tweens. The completion callback runs as Shot3
 * starts, before time is frozen. Update matches the physics step to the time scale during the
 * sequence, and OnDestroy restores it.
 */
#include "race_ui/EndGameCinematic.h"

#include <utility>

#include "core/sound/RacingSoundManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceInput.h"
#include "race/track/NodeInfor.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;

void EndGameCinematic::Awake() {
    Singleton::Awake();
    // A second instance stops here with `registered` still false, so its OnDestroy leaves the
    // physics step and the slots alone.
    if (Instance() != this) return;
    registered = true;
    if (TimeScaleController* controller = TimeScaleController::Instance()) {
        timeScale = controller->CreatSlot(*this);
    } else {
        // Without a controller the slot stands alone, so the shots can still write to it.
        timeScale = std::make_shared<TimeScaleController::SlotTimeScale>(Engine::Ref<Engine::Component>(this), 1.0f);
    }
    // The unslowed step, kept as the base for Update and as the value OnDestroy restores.
    initFixedTime = Engine::Time::FixedDeltaTime();
    if (Engine::GameObject* overlay = canvasCinematic.Get()) overlay->SetActive(false);
}

void EndGameCinematic::SetVolume(float vol) { Engine::AudioListener::SetVolume(vol); }

void EndGameCinematic::Show(Result result, CarBehaviour* car, std::function<void()> complete) {
    const GameManager* game = GameManager::Instance();
    // In multiplayer a repeated call during the sequence runs its callback and leaves the shots
    // untouched. In other modes the sequence starts over and the new callback replaces the stored
    // one.
    if (isShowing && game && game->ModePlay == EModePlay::Multiplay) {
        if (complete) complete();
        return;
    }
    // Comes first, so that a delayed call from an earlier sequence cannot switch cameras in the
    // new one.
    KillShots();
    onComplete = std::move(complete);
    isShowing = true;
    Vexor::Utilities::SoundManager::Instance()->SetMuteIngameEffect(true);
    Vexor::Drivora::RacingSoundManager::StopBGMSound(true, 1.0f);

    IngameController* controller = IngameController::Instance();
    if (result == Result::Win) {
        // The win effect belongs to the local player's car, which need not be the filmed `car`.
        PlayerBehaviour* mine = controller ? controller->MyPlayer.Get() : nullptr;
        followed = Engine::Ref<CarBehaviour>(mine ? mine->Car.Get() : nullptr);
        if (Engine::ParticleSystem* effect = winParticleFX.Get(); effect && followed) {
            effect->GetGameObject().SetPositionAndRotation(followed->GetGameObject().Position(),
                                                           Engine::Quaternion::LookRotation(followed->GetGameObject().Forward()));
            effect->Play(true);
        }
        Vexor::Drivora::RacingSoundManager::PlayFlyBox();
    }
    if (Engine::GameObject* overlay = canvasCinematic.Get()) overlay->SetActive(true);
    if (Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>()) animator->Play("Show", 0, 0.0f);

    // Without a car the list stays empty; SetPriority then logs a warning and the sequence still
    // runs to its callback.
    cameras.clear();
    if (car) cameras = car->cameraView.ListCameraEndGame;
    if (controller && car)
        for (const Engine::Ref<PlayerBehaviour>& driver : controller->PlayerList) {
            PlayerBehaviour* player = driver.Get();
            CarBehaviour* other = player ? player->Car.Get() : nullptr;
            if (!other) continue;
            // Other drivers' cars leave the race. The filmed one stays, silenced, and its driver
            // is marked as a bot.
            if (other != car) {
                controller->RemoveCar(*other);
                continue;
            }
            other->MuteAllAudio(true);
            player->isBot = true;
        }
    if (car) PutOnRacingLine(*car);
    // For a result other than a win, Shot3 runs the callback before Show returns.
    if (result == Result::Win)
        Shot1();
    else
        Shot3();
}

// Moves the car onto its nearest node and turns it along the track, clearing spin, input and drift
// so that nothing from the finish carries over.
void EndGameCinematic::PutOnRacingLine(CarBehaviour& car) {
    const CarNavCalculate* nav = car.GetGameObject().GetComponent<CarNavCalculate>();
    const NodeInfor* node = nav ? nav->NearestNodeInfor.Get() : nullptr;
    if (!node) {
        Engine::Log::Warning("[EndGameCinematic] the filmed car has no nearest track node; it stays where it is");
        return;
    }
    if (Engine::Rigidbody* body = car.myRigidbody.Get()) {
        // Speed is kept and just its direction changes: a car sliding sideways at 30 goes on at 30
        // along the node's direction.
        const float speed = body->Velocity().magnitude();
        body->SetAngularVelocity({});
        body->SetVelocity(node->Direction.normalized() * speed);
    }
    IRaceInput::Current().ResetAllInput();
    // The ground placement comes with the spawning; until then the car goes onto the node itself.
    Engine::GameObject& object = car.GetGameObject();
    object.SetPosition(node->Position);
    const Engine::Vector3 euler = object.EulerAngles();
    // Takes only the heading from the node; the car keeps its own pitch and roll.
    object.SetEulerAngles({euler.x, node->GetGameObject().EulerAngles().y, euler.z});
    car.InputEntry.Dritf = false;
    car.IsDrifting = false;
    car.dritfFactor = 0.0f;
    car.ResetWheel();
}

Engine::Tween EndGameCinematic::SlowDown(float from) {
    // Set before the tween is made, so that the getter reads `from` as the starting value.
    if (timeScale) timeScale->timeScale = from;
    // The tween's functions hold their own share of the slot and so do not depend on this object's
    // member.
    TimeScaleController::Slot slot = timeScale;
    Engine::Tween tween = Engine::Tweens::To<float>([slot] { return slot ? slot->timeScale : 1.0f; },
                                                    [slot](float value) {
                                                        if (slot) slot->timeScale = value;
                                                    },
                                                    kSlowScale, kSlowDuration)
                              .SetUpdate(true)
                              .SetLink(*this, Engine::LinkBehaviour::KillOnDisable);
    // An empty curve leaves the tween's default easing in place.
    if (!curverTimeScale.Keys().empty()) tween.SetEase(curverTimeScale);
    shots.push_back(tween);
    return tween;
}

// Raises a camera to film or lowers it with 0. A bad index is logged and skipped, so a car with
// few end cameras does not stop the sequence.
void EndGameCinematic::SetPriority(int index, int priority) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) {
        Engine::Log::Warning("[EndGameCinematic] the filmed car has no end camera {0}", index);
        return;
    }
    Engine::GameObject* camera = cameras[static_cast<std::size_t>(index)].Get();
    if (!camera) return;
    // Lowering the priority does not deactivate the camera object.
    if (priority > 0) camera->SetActive(true);
    if (Engine::VirtualCamera* rig = camera->GetComponent<Engine::VirtualCamera>()) rig->Priority = priority;
}

void EndGameCinematic::Shot1() {
    SetPriority(0, kFilmingPriority);
    SlowDown(1.0f);
    shots.push_back(Engine::Tweens::DelayedCall(
                        kShotSpacing, [this] { Shot2(); }, true)
                        .SetLink(*this, Engine::LinkBehaviour::KillOnDisable));
}

void EndGameCinematic::Shot2() {
    SetPriority(0, 0);
    SetPriority(1, kFilmingPriority);
    // Time jumps up to half speed at the cut and slows down again from there.
    SlowDown(0.5f);
    shots.push_back(Engine::Tweens::DelayedCall(
                        kShotSpacing, [this] { Shot3(); }, true)
                        .SetLink(*this, Engine::LinkBehaviour::KillOnDisable));
}

void EndGameCinematic::Shot3() {
    // Shot3 can be the first shot, for a car with a short camera list; the test avoids warnings
    // about cameras that were not used.
    if (cameras.size() > 1) {
        SetPriority(0, 0);
        SetPriority(1, 0);
    }
    SetPriority(3, kFilmingPriority);
    SlowDown(0.5f).OnComplete([this] {
        shots.push_back(Engine::Tweens::DelayedCall(
                            kFreezeDelay,
                            [this] {
                                // Time stops a delay after the slowdown ends. Clearing isShowing
                                // in the same call keeps Update from multiplying the physics step
                                // by a zero time scale.
                                if (timeScale) timeScale->timeScale = 0.0f;
                                isShowing = false;
                            },
                            true)
                            .SetLink(*this, Engine::LinkBehaviour::KillOnDisable));
    });
    // Moved to a local first, so a callback that calls Show again can set onComplete without
    // destroying the function that is running.
    if (std::function<void()> complete = std::move(onComplete)) complete();
}

void EndGameCinematic::KillShots() {
    // Finished tweens stay in the list too, since nothing else empties it.
    for (Engine::Tween& tween : shots)
        if (tween) tween.Kill();
    shots.clear();
}

void EndGameCinematic::Update() {
    // The win effect keeps following the car even after isShowing is cleared.
    if (CarBehaviour* car = followed.Get())
        if (Engine::ParticleSystem* effect = winParticleFX.Get())
            effect->GetGameObject().SetPositionAndRotation(car->GetGameObject().Position(),
                                                           Engine::Quaternion::LookRotation(car->GetGameObject().Forward()));
    // Physics keeps its steps per scaled second through the slow motion.
    if (isShowing) Engine::Time::SetFixedDeltaTime(initFixedTime * Engine::Time::TimeScale());
}

// The delayed calls capture this object, so none may stay pending once it is disabled.
void EndGameCinematic::OnDisable() { KillShots(); }

void EndGameCinematic::OnDestroy() {
    Singleton::OnDestroy();
    if (!registered) return;
    // The physics step is global and would otherwise stay slowed after this object is gone.
    Engine::Time::SetFixedDeltaTime(initFixedTime);
    if (TimeScaleController* controller = TimeScaleController::Instance(); controller && timeScale) controller->RemoveSlot(timeScale);
}

void EndGameCinematicPort::Show(Vexor::Drivora::EndGameResult result, CarBehaviour* car, std::function<void()> onComplete) {
    if (EndGameCinematic* cinematic = Engine::FindObjectOfType<EndGameCinematic>()) {
        cinematic->Show(result, car, std::move(onComplete));
        return;
    }
    Engine::Log::Error("[EndGameCinematic] the race scene has no finish cinematic");
    // The callback still runs without a cinematic, so a caller waiting for it can go on. It was
    // not moved from, because the branch above returns.
    if (onComplete) onComplete();
}

}  // namespace Vexor::Drivora2
