/*
 * Introduces a track by flying a camera along some of its paths while texts show the track's name,
 * length and mode. Awake collects the track's paths and draws a random selection; ShowIntro fills
 * the texts and starts FlyPath, which chains one delayed call per path until the selection is
 * through. The end of the flight and the skip button both arrive at complete, where the iscomplete
 * flag lets only the first of them act. A plain run uses up pathsSelected, while a looping run
 * keeps it and steps loopIndex. The separate CameraTrack component moves its object from point to
 * point along the main track.
 */
#include "race/IntroduceMapController.h"

#include <cmath>

#include "app/account/GameManager.h"
#include "core/text/Localization.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/render/Animator.h"
#include "engine/render/VirtualCamera.h"
#include "engine/spline/SmoothPath.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/IngameController.h"
#include "race/MapController.h"
#include "race/PlaymodeFreeRoam.h"
#include "race/ports/RaceScreens.h"
#include "race/track/LevelTrackData.h"
#include "race/track/TMath.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

namespace {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;

bool Multiplay() {
    const GameManager* game = GameManager::Instance();
    return game && game->ModePlay == EModePlay::Multiplay;
}

// Null when there is no MapController or it has no current track; callers have to test it.
TrackInfor* CurrentTrack() {
    MapController* map = MapController::Instance();
    return map ? map->CurentTrack.Get() : nullptr;
}

// The result becomes the end of a localization key, so a changed spelling here would miss the
// texts. Any mode not listed falls back to "Normal".
const char* ModeName(RacingTrackMode mode) {
    switch (mode) {
        case RacingTrackMode::Checkpoint: return "Checkpoint";
        case RacingTrackMode::Knockout: return "Knockout";
        case RacingTrackMode::WinEnemy: return "WinEnemy";
        case RacingTrackMode::Boss: return "Boss";
        default: return "Normal";
    }
}

/// The current track's mode: its story record's, else its asset's.
RacingTrackMode CurrentMode() {
    const TrackInfor* track = CurrentTrack();
    // Every missing link, be it the track, its record, its asset or the asset's data, ends in
    // Normal, so the texts have a key to look up.
    if (!track) return RacingTrackMode::Normal;
    if (track->TrackModeConfig) return static_cast<RacingTrackMode>(track->TrackModeConfig->TrackData.Mode);
    const LevelTrackData* data = track->TrackData.Get();
    return data && data->Data ? data->Data->GetMode() : RacingTrackMode::Normal;
}

}  // namespace

// A bare instance has no camera, so its ShowIntro completes at once instead of flying.
IntroduceMapController& IntroduceMapController::Ins() {
    if (!ins) ins = Engine::Ref<IntroduceMapController>(Engine::FindObjectOfType<IntroduceMapController>());
    if (!ins)
        ins = Engine::Ref<IntroduceMapController>(
            Engine::GameObject::Create("IntroduceMapController").AddComponent<IntroduceMapController>());
    return *ins;
}

IntroduceMapController& IntroduceMapController::Create() {
    Engine::GameObject& object = Engine::GameObject::Create("IntroduceMapController");
    // Inactive while it is being built, because Awake needs virtualCamera to attach the dolly and
    // btnSkip to hide it; both must be set before the object is activated.
    object.SetActive(false);
    IntroduceMapController& intro = object.AddComponent<IntroduceMapController>();
    auto text = [&](const char* name) { return Engine::Ref<Engine::Text>(object.CreateChild(name).AddComponent<Engine::Text>()); };
    intro.txtNameMap = text("txtNameMap");
    intro.txtLength = text("txtLength");
    intro.txtTarget = text("txtTarget");
    intro.txtMission = text("txtMission");
    Engine::VirtualCamera& camera = object.CreateChild("CM FlyThrough").AddComponent<Engine::VirtualCamera>();
    camera.Priority = 20;
    intro.virtualCamera = Engine::Ref<Engine::VirtualCamera>(camera);
    intro.btnSkip = Engine::Ref<Engine::Button>(object.CreateChild("btnSkip").AddComponent<Engine::Button>());
    intro.txtWaitPlayer = Engine::Ref<Engine::GameObject>(object.CreateChild("txtWaitPlayer"));
    object.SetActive(true);
    return intro;
}

// The current track has to be in place by now, since its paths are gathered here and ShowIntro
// does not look for them again. Without a track the selection stays empty.
void IntroduceMapController::Awake() {
    if (!ins) ins = Engine::Ref<IntroduceMapController>(*this);
    anim = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
    paths.clear();
    if (TrackInfor* track = CurrentTrack())
        for (Engine::SmoothPath* path : track->GetGameObject().GetComponentsInChildren<Engine::SmoothPath>()) paths.emplace_back(path);
    if (Engine::VirtualCamera* camera = virtualCamera.Get())
        dolly = Engine::Ref<Engine::CameraDolly>(camera->GetGameObject().GetOrAddComponent<Engine::CameraDolly>());
    SelectedPath();
    // Parks the dolly at the start of the first path, so the camera already has its opening
    // position when ShowIntro activates it.
    if (Engine::CameraDolly* d = dolly.Get(); d && !pathsSelected.empty()) {
        d->Path = pathsSelected[0];
        d->PathPosition = 0.0f;
    }
    if (Engine::Button* skip = btnSkip.Get()) skip->GetGameObject().SetActive(false);
    if (Engine::VirtualCamera* camera = virtualCamera.Get()) camera->GetGameObject().SetActive(false);
}

void IntroduceMapController::OnDestroy() {
    // Only the registered instance clears the shared reference, so destroying another one leaves
    // it intact.
    if (ins.Id() == Id()) ins.Reset();
    tweenPath.Kill();
    tween1.Kill();
}

// Draws up to NumberTrack paths without repetition, working on a copy so that paths keeps the full
// set for another draw. Paths that no longer exist are left out first.
void IntroduceMapController::SelectedPath() {
    pathsSelected.clear();
    std::vector<Engine::Ref<Engine::SmoothPath>> work;
    for (const auto& p : paths)
        if (p) work.push_back(p);
    // A track with fewer paths than a show asks for flies each of its paths once.
    if (static_cast<int>(work.size()) < NumberTrack)
        Engine::Log::Warning("[IntroduceMapController] track has {0} camera paths, a show asks for {1}", work.size(), NumberTrack);
    for (int i = 0; i < NumberTrack && !work.empty(); ++i) {
        // The upper bound is exclusive, so pick is a valid index. Erasing the pick prevents
        // repeats: from A, B, C a pick of 1 takes B, and the next draw is between A and C.
        const int pick = Engine::Random::Range(0, static_cast<int>(work.size()));
        pathsSelected.push_back(work[static_cast<std::size_t>(pick)]);
        work.erase(work.begin() + pick);
    }
}

// For a checkpoint race the key is "keyMode_Checkpoint"; GetMissionName builds
// "keyModeDescription_Checkpoint" in the same way.
std::string IntroduceMapController::GetTargetName() const {
    return ::Localization::GetContentOfKey(std::string("keyMode_") + ModeName(CurrentMode()), true);
}

std::string IntroduceMapController::GetMissionName() const {
    return ::Localization::GetContentOfKey(std::string("keyModeDescription_") + ModeName(CurrentMode()), true);
}

void IntroduceMapController::ShowIntro(std::function<void()> onComplete, bool isLoop) {
    if (onEntry) onEntry("IntroduceMapController.ShowIntro");
    if (Engine::VirtualCamera* camera = virtualCamera.Get()) camera->GetGameObject().SetActive(true);
    if (Engine::GameObject* wait = txtWaitPlayer.Get()) wait->SetActive(Multiplay());
    // Stops the delayed reveal of an earlier show, which could otherwise bring up the skip button
    // too soon in this one.
    tween1.Kill();
    // Must be cleared before the early exits below, because complete returns without running the
    // callback while the flag is set.
    iscomplete = false;
    IngameController* race = IngameController::Instance();
    if (race && dynamic_cast<const PlaymodeFreeRoam*>(race->CurrentPlayMode.Get())) {
        // Free roam passes false whatever isLoop says, so the intro closes instead of staying
        // open.
        complete(std::move(onComplete), false);
        return;
    }
    if (pathsSelected.empty() || !virtualCamera) {
        // A track without camera paths, or a scene without the fly-through's camera, has nothing to show.
        Engine::Log::Warning("[IntroduceMapController] no camera path or no camera: the fly-through completes at once");
        complete(std::move(onComplete), isLoop);
        return;
    }
    if (Engine::Animator* a = anim.Get()) a->Play("Show", 0, 1.0f);
    if (TrackInfor* track = CurrentTrack()) {
        if (Engine::Text* t = txtNameMap.Get()) t->SetText(track->TrackModeConfig ? track->TrackModeConfig->RaceName : std::string());
        // The cast drops the fraction: a length of 1234.8 is shown as "1234m".
        if (Engine::Text* t = txtLength.Get()) t->SetText(std::to_string(static_cast<int>(track->Length())) + "m");
    }
    if (Engine::Text* t = txtTarget.Get()) t->SetText(GetTargetName());
    if (Engine::Text* t = txtMission.Get()) t->SetText(GetMissionName());
    // Neither complete nor ForceComplete shows the UI again; that is left to whatever follows the
    // intro.
    IInGameUI::Current().ShowHideAllUI(false);
    GetGameObject().SetActive(true);

    Engine::Ref<IntroduceMapController> self(*this);
    StartFlight(isLoop, [self, onComplete, isLoop] {
        if (IntroduceMapController* c = self.Get()) c->complete(onComplete, isLoop);
    });
    if (Engine::Button* skip = btnSkip.Get()) skip->GetGameObject().SetActive(false);
    // A skip passes false even in a looping show, so complete takes its closing branch, hiding the
    // object and raising OnEndShow, unless iscomplete is already set.
    skipAction = [self, onComplete] {
        if (IntroduceMapController* c = self.Get()) c->complete(onComplete, false);
    };
    tween1 = Engine::Tweens::DelayedCall(
                 1.0f,
                 [self] {
                     IntroduceMapController* c = self.Get();
                     Engine::Button* skip = c ? c->btnSkip.Get() : nullptr;
                     if (!skip) return;
                     if (!Multiplay()) skip->GetGameObject().SetActive(true);
                     // The handler is added only once and reads skipAction at the moment of the
                     // press, so later shows just replace the action. It is added in multiplayer
                     // too, where the button stays hidden.
                     if (!c->subscribed) {
                         c->subscribed = true;
                         Engine::PointerStreams::Of(skip->GetGameObject())
                             .OnPointerDownAsObservable()
                             .TakeUntilDestroy(*c)
                             .Subscribe([self](const Engine::PointerEventData&) {
                                 if (IntroduceMapController* d = self.Get(); d && d->skipAction) d->skipAction();
                             });
                     }
                 },
                 true)
                 .SetLink(*this);
    // Raised only when a flight has started. The early completions return before this point, so a
    // listener can get OnEndShow without an OnStartShow before it.
    OnStartShow.Raise();
}

// Reads the first element unchecked, so pathsSelected must not be empty; ShowIntro tests that
// before calling.
void IntroduceMapController::StartFlight(bool isLoop, std::function<void()> onCycle) {
    loopIndex = 0;
    FlyPath(pathsSelected[0].Get(), isLoop, std::move(onCycle));
}

// Flies one path for duration seconds, then calls itself for the next. In a plain run with A, B, C
// selected, A is removed as it starts, then B, then C; when C ends the list is empty and onCycle
// runs, after three durations in all.
void IntroduceMapController::FlyPath(Engine::SmoothPath* path, bool isLoop, std::function<void()> onCycle) {
    Engine::CameraDolly* d = dolly.Get();
    Engine::VirtualCamera* camera = virtualCamera.Get();
    // Sets the opening orientation right away, so the camera does not keep the previous path's
    // last direction until the first update.
    if (path && camera) camera->GetGameObject().SetRotation(path->EvaluateOrientation(path->PositionAtFraction(0.0f)));
    if (d) {
        d->PathPosition = 0.0f;
        d->Path = Engine::Ref<Engine::SmoothPath>(path);
    }
    // The path leaves the list when its flight starts, so an empty list at the end of a flight
    // means it was the last. The list then stays empty until SelectedPath refills it, and
    // ShowIntro meanwhile has nothing to fly.
    if (!isLoop && !pathsSelected.empty()) pathsSelected.erase(pathsSelected.begin());
    tweenPath.Kill();
    Engine::Ref<IntroduceMapController> self(*this);
    Engine::Ref<Engine::SmoothPath> flown(path);
    auto tick = [self, flown] {
        IntroduceMapController* c = self.Get();
        if (!c) return;
        // Turns elapsed time into a fraction of the path: 1 s of a 4 s flight gives 0.25. A
        // duration of zero or less gives 1, the path's end, and avoids dividing by zero.
        const float t = c->duration > 0.0f ? std::clamp(c->tweenPath.Elapsed() / c->duration, 0.0f, 1.0f) : 1.0f;
        if (Engine::CameraDolly* dd = c->dolly.Get()) dd->PathPosition = t;
        Engine::SmoothPath* p = flown.Get();
        // The orientation lookup needs a path position, so the fraction is converted first; the
        // dolly above takes the fraction as it is.
        if (Engine::VirtualCamera* cam = c->virtualCamera.Get(); cam && p)
            cam->GetGameObject().SetRotation(p->EvaluateOrientation(p->PositionAtFraction(t)));
    };
    tweenPath = Engine::Tweens::DelayedCall(
                    duration,
                    [self, isLoop, onCycle] {
                        IntroduceMapController* c = self.Get();
                        if (!c) return;
                        if (isLoop) {
                            // With three paths loopIndex goes 0, 1, 2; after the last one it
                            // returns to 0 and onCycle runs before the first path starts again.
                            if (c->loopIndex + 1 < static_cast<int>(c->pathsSelected.size())) {
                                ++c->loopIndex;
                            } else {
                                c->loopIndex = 0;
                                if (onCycle) onCycle();
                                // The callback may have destroyed this component or emptied the
                                // selection, so both are tested again before the list is indexed.
                                c = self.Get();
                                if (!c || c->pathsSelected.empty()) return;
                            }
                            c->FlyPath(c->pathsSelected[static_cast<std::size_t>(c->loopIndex)].Get(), true, onCycle);
                        } else if (c->pathsSelected.empty()) {
                            if (onCycle) onCycle();
                        } else {
                            c->FlyPath(c->pathsSelected[0].Get(), false, onCycle);
                        }
                    },
                    false)
                    .OnUpdate(tick)
                    .SetLink(*this);
}

void IntroduceMapController::complete(std::function<void()> onComplete, bool isLoop) {
    // The flight's end and a skip can both arrive for the same show; the second one stops here, so
    // onComplete does not run twice.
    if (iscomplete) return;
    iscomplete = true;
    if (!isLoop) {
        tween1.Kill();
        GetGameObject().SetActive(false);
        // The object is already hidden when the callback runs, so a callback that shows it again
        // is not undone. Listeners of OnEndShow hear about the end after that.
        if (onComplete) onComplete();
        OnEndShow.Raise();
        return;
    }
    if (onComplete) onComplete();
}

// Ends the show silently: neither onComplete nor OnEndShow runs. Setting the flag also makes a
// flight end or skip that arrives later do nothing.
void IntroduceMapController::ForceComplete() {
    iscomplete = true;
    tween1.Kill();
    GetGameObject().SetActive(false);
}

// Puts the object at its starting point and aims for the one after it. Without track points it
// returns early, and started stays false so that Update does nothing.
void CameraTrack::Start() {
    const LevelTrackData* data = TrackData.Get();
    if (!data || !data->Data || !data->Data->MainTrack) return;
    const auto& points = data->Data->MainTrack->Points;
    if (points.empty()) return;
    const int count = static_cast<int>(points.size());
    // Wraps any starting index into the list, negative ones included: with 5 points, 7 becomes 2
    // and -1 becomes 4. A single % would leave -1 negative.
    index = ((index % count) + count) % count;
    const TrackPoint& first = points[static_cast<std::size_t>(index)];
    Engine::GameObject& self = GetGameObject();
    self.SetPosition(first.Position + Engine::Vector3::up * HeightOffset);
    // A direction of almost zero length gives no usable heading, so the object keeps its present
    // rotation.
    if (first.Direction.sqrMagnitude() > 1e-10f) self.SetRotation(Engine::Quaternion::LookRotation(first.Direction));
    index = (index + 1) % count;
    targetPoint = points[static_cast<std::size_t>(index)];
    started = true;
}

void CameraTrack::Update() {
    if (!started) return;
    const LevelTrackData* data = TrackData.Get();
    // The data is tested again each frame, because the track reference may have gone or its points
    // been emptied since Start.
    if (!data || !data->Data || !data->Data->MainTrack || data->Data->MainTrack->Points.empty()) return;
    const auto& points = data->Data->MainTrack->Points;
    Engine::GameObject& self = GetGameObject();
    const Engine::Vector3 goal = targetPoint.Position + Engine::Vector3::up * HeightOffset;
    // The step depends on frame time and stops at the goal: at a speed of 20 and a 0.02 s frame it
    // is at most 0.4 units. Distance left over in a frame is not carried on to the next point.
    self.SetPosition(Engine::Vector3::MoveTowards(self.Position(), goal, Speed * Engine::Time::DeltaTime()));
    const Engine::Vector3 forward =
        Engine::Vector3::Slerp(self.Rotation() * Engine::Vector3::forward, targetPoint.Direction, LookSpeed * Engine::Time::DeltaTime());
    if (forward.sqrMagnitude() > 1e-10f) self.SetRotation(Engine::Quaternion::LookRotation(forward));
    // A small tolerance avoids comparing positions for exact equality. After the last point the
    // index wraps to 0, so the object keeps circling the track.
    if (Engine::Vector3::Distance(self.Position(), goal) < 0.1f) {
        index = (index + 1) % static_cast<int>(points.size());
        targetPoint = points[static_cast<std::size_t>(index)];
    }
}

}  // namespace Vexor::Drivora2
