/*
 * Runs a race against a countdown in which passing gates in order buys more time. Once the race
 * state is Running, Update calls StartRace, which collects the gates, starts the clock and listens
 * for triggers on the local car's body. CheckCollider lets through only the expected gate, and
 * OnGatePassed then moves the target and restarts the clock with the bonus added. The race is
 * decided in OnFinishCrossed or OnTimeOut, and isEnd lets only the first outcome count.
 */
#include "race/PlaymodeCheckpoint.h"

#include <cmath>
#include <utility>

#include "engine/objects/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/reactive/TriggerStreams.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "race/CarNavCalculate.h"
#include "race/CheckPointTime.h"
#include "race/GameHelperUtilities.h"
#include "race/IngameController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/RaceScreens.h"
#include "race/track/NodeInfor.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::EndGameResult;

namespace {

void SetTextAt(Engine::GameObject& root, const char* path, const std::string& text) {
    Engine::GameObject* object = root.Find(path);
    Engine::Text* label = object ? object->GetComponent<Engine::Text>() : nullptr;
    if (label)
        label->SetText(text);
    else
        Engine::Log::Warning("[PlaymodeCheckpoint] the checkpoint banner has no text at '{0}'", path);
}

}  // namespace

void PlaymodeCheckpoint::Awake() {
    PlaymodeBase::Awake();
    // The base may just have marked this object for destruction as a duplicate; it must then leave
    // the shared banner alone.
    if (GetGameObject().IsDestroying()) return;
    if (Engine::GameObject* banner = IInGameUI::Current().Checkpoint()) banner->SetActive(false);
}

void PlaymodeCheckpoint::Start() {
    PlaymodeBase::Start();
    cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    // Has to follow the base Start, which switches the gates off.
    SetActiveCheckPointObject(true);
    listCar.clear();
    if (const IngameController* controller = IngameController::Instance())
        for (const Engine::Ref<PlayerBehaviour>& driver : controller->PlayerList)
            if (driver && driver->Car) listCar.push_back(driver->Car);
    waiting = true;
}

// The clock callback and the gate listener capture `this`, so they are dropped before the base
// detaches the rest.
void PlaymodeCheckpoint::OnDestroy() {
    counting = false;
    clockDone = nullptr;
    gateListener.Dispose();
    PlaymodeBase::OnDestroy();
}

void PlaymodeCheckpoint::Update() {
    PlaymodeBase::Update();
    if (waiting && IsRaceRunning()) {
        waiting = false;
        StartRace();
    }
    if (counting) {
        // Capped at the duration, so the time left ends at 0 and does not go negative: 9.99 s
        // elapsed of 10 plus a 0.02 s frame stops at 10.
        clockElapsed = std::min(clockElapsed + Engine::Time::DeltaTime(), clockDuration);
        timeRemaining = clockDuration - clockElapsed;
        IInGameUI::Current().ShowTimeCount(GameHelperUtilities::FormatTime(timeRemaining));
        if (clockElapsed >= clockDuration) {
            // The flag is cleared and the callback moved out before the call, so a callback that
            // starts a new clock through CountTime keeps it.
            counting = false;
            if (std::function<void()> done = std::move(clockDone)) done();
        }
    }
    PlaceMarker();
}

// Gates count in the order GetComponentsInChildren returns them; the indices used later refer to
// that order.
void PlaymodeCheckpoint::StartRace() {
    checkpointList.clear();
    const TrackInfor* track = Track();
    if (Engine::GameObject* container = track ? track->CheckPointTimeContainer.Get() : nullptr)
        for (CheckPointTime* gate : container->GetComponentsInChildren<CheckPointTime>())
            checkpointList.push_back(Engine::Ref<CheckPointTime>(gate));
    if (checkpointList.empty()) {
        // Nothing to race through: no clock, and the race is not decided here.
        Engine::Log::Error("[PlaymodeCheckpoint] the track has no checkpoint gates; the clock does not start");
        return;
    }
    CarBehaviour* car = LocalPlayerCar();
    carNav = Engine::Ref<CarNavCalculate>(car ? car->GetGameObject().GetComponentInChildren<CarNavCalculate>(true) : nullptr);
    currentCheckPointTime = checkpointList.front();
    // Started before the body is checked: without a rigid body the clock still runs and the race
    // can be lost on time.
    CountTime(currentCheckPointTime->TimeToCheck, [this] { OnTimeOut(); });
    Engine::Rigidbody* body = car ? car->myRigidbody.Get() : nullptr;
    if (!body) {
        Engine::Log::Error("[PlaymodeCheckpoint] the local car has no rigid body; it passes no gate");
        return;
    }
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    // Must keep the order and length of checkpointList, because OnGatePassed applies the reported
    // indices to that list.
    for (const Engine::Ref<CheckPointTime>& gate : checkpointList) colliders.push_back(gate->Collider);
    CheckCollider(*body, std::move(colliders), [this](int prev, int next) { OnGatePassed(prev, next); });
}

// A negative duration counts as 0, and such a clock completes at its next step in Update rather
// than inside this call.
void PlaymodeCheckpoint::CountTime(float duration, std::function<void()> OnComplete) {
    counting = true;
    clockDuration = std::max(duration, 0.0f);
    clockElapsed = 0.0f;
    timeRemaining = clockDuration;
    clockDone = std::move(OnComplete);
}

void PlaymodeCheckpoint::CheckCollider(Engine::Rigidbody& colliderSource, std::vector<Engine::Ref<Engine::Collider>> collidersList,
                                       std::function<void(int, int)> onChangeNext_i) {
    // One listener at a time: a new list replaces the old one, and an empty list just stops
    // listening.
    gateListener.Dispose();
    if (collidersList.empty()) return;
    // The index outlives this call inside the subscription and moves on before the handler runs.
    // Three gates report (0, 1), (1, 2), (2, 0), after which the first gate is expected again.
    auto next = std::make_shared<int>(0);
    gateListener = Engine::TriggerStreams::Of(colliderSource.GetGameObject())
                       .OnTriggerEnterAsObservable()
                       .Subscribe([next, colliders = std::move(collidersList),
                                   handler = std::move(onChangeNext_i)](Engine::Ref<Engine::Component> other) {
                           const Engine::Ref<Engine::Collider>& expected = colliders[static_cast<std::size_t>(*next)];
                           if (!other || !expected || other.Id() != expected.Id()) return;
                           const int prev = *next;
                           *next = prev + 1 >= static_cast<int>(colliders.size()) ? 0 : prev + 1;
                           handler(prev, *next);
                       });
    gateListener.AddTo(*this);
}

void PlaymodeCheckpoint::OnGatePassed(int prev, int next) {
    currentCheckPointTime = checkpointList[static_cast<std::size_t>(next)];
    // With three gates, passing index 1 makes index 2 the target and arms the finish line.
    // finishArmed keeps further rounds from adding the handler again.
    if (next == static_cast<int>(checkpointList.size()) - 1 && !finishArmed) {
        finishArmed = true;
        OnCarColliderWithFinish.Add([this](CarBehaviour* car) { OnFinishCrossed(car); });
    }
    if (isEnd) return;
    // Shown before the clock restarts, so the banner has the time left without the bonus. With 12
    // s left and a 20 s gate it shows 12 s and a bonus of 20, and the clock then runs from 32 s.
    ShowBanner();
    const CheckPointTime* target = currentCheckPointTime.Get();
    CountTime(timeRemaining + (target ? target->TimeToCheck : 0.0f), [this] { OnTimeOut(); });
}

void PlaymodeCheckpoint::ShowBanner() {
    Engine::GameObject* banner = IInGameUI::Current().Checkpoint();
    if (!banner) return;
    banner->SetActive(true);
    if (Engine::Animator* animator = banner->GetComponent<Engine::Animator>()) animator->Play(kBannerShowState, 0, 0.0f);
    const CheckPointTime* target = currentCheckPointTime.Get();
    SetTextAt(*banner, kBannerBonusText, "+" + Engine::ToText(target ? target->TimeToCheck : 0.0f));
    SetTextAt(*banner, kBannerTimeText, GameHelperUtilities::FormatTime(timeRemaining));
}

void PlaymodeCheckpoint::OnFinishCrossed(CarBehaviour* car) {
    if (isEnd || !car || car != LocalPlayerCar()) return;
    Engine::Log::Info("Endgame win");
    isEnd = true;
    const IngameController* controller = IngameController::Instance();
    // The player's record goes in before CallFinishGame enters the remaining cars, so the player
    // takes the next place and is not listed as unfinished.
    EnterFinish(
        {static_cast<int>(ResultDatasList.size()) + 1, controller ? controller->MyPlayer : Engine::Ref<PlayerBehaviour>(), CurrentTime});
    CallFinishGame();
    IEndGamePopup::Current().ShowWinLose(EndGameResult::Win, ResultDatasList);
}

void PlaymodeCheckpoint::OnTimeOut() {
    // The clock can run out after the race is decided; such a call must not add a loss.
    if (isEnd) return;
    isEnd = true;
    Engine::Log::Info("Endgame lose");
    const IngameController* controller = IngameController::Instance();
    // The place is counted from the back: five cars and no records give place 5.
    EnterFinish({static_cast<int>(CarDataList.size()) - static_cast<int>(ResultDatasList.size()),
                 controller ? controller->MyPlayer : Engine::Ref<PlayerBehaviour>(), CurrentTime});
    CallFinishGame();
    IEndGamePopup::Current().ShowWinLose(EndGameResult::Lose, ResultDatasList);
}

void PlaymodeCheckpoint::CallFinishGame() {
    PlaymodeBase::CallFinishGame();
    // Covers a finish called from outside this class, so that neither the clock nor the finish
    // line decides the race afterwards.
    isEnd = true;
}

void PlaymodeCheckpoint::PlaceMarker() {
    const CheckPointTime* target = currentCheckPointTime.Get();
    const CarNavCalculate* nav = carNav.Get();
    // Nothing is placed until StartRace has found gates and the local car's navigation.
    if (checkpointList.empty() || !nav || !target) return;
    const NodeInfor* node = target->NearestNode.Get();
    if (!node) return;
    if (Engine::GameObject* marker = checkPoint.Get())
        marker->SetPositionAndRotation(node->Position, Engine::Quaternion::LookRotation(node->Direction, Engine::Vector3::up));
    // Turned along the camera's view direction, so the canvas stays parallel to the screen as the
    // camera moves.
    if (Engine::GameObject* canvas = checkPointCanvas.Get(); canvas && cam)
        canvas->SetRotation(Engine::Quaternion::LookRotation(cam->GetGameObject().Forward(), Engine::Vector3::up));
    const NodeInfor* carNode = nav->NearestNodeInfor.Get();
    Engine::Text* text = txtDistance.Get();
    // Once the car's node lies beyond the target's, the text keeps its last value: a target at 25
    // updates for a car at 10, but not for one at 26.
    if (!carNode || !text || node->PosInList < carNode->PosInList) return;
    // Straight-line distance between the two nodes, not from the car itself, cut to whole metres:
    // 87.9 shows as 87m.
    const int metres = static_cast<int>((node->Position - carNode->Position).magnitude());
    text->SetText(Engine::Format("{0}m", metres));
}

}  // namespace Vexor::Drivora2
