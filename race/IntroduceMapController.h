#pragma once
// The track fly-through before a race: a virtual camera on a dolly flies the track's camera paths
// while an overlay names the race, its length, its goal and its mission.
#include <functional>
#include <vector>

#include "engine/platform/Signal.h"
#include "engine/tween/Tween.h"
#include "race/IntroSteps.h"
#include "race/track/TrackPoint.h"

namespace Engine {
class Animator;
class Button;
class CameraDolly;
class SmoothPath;
class Text;
class VirtualCamera;
}  // namespace Engine

namespace Vexor::Drivora2 {

class LevelTrackData;

/// Runs the fly-through: the first opening step in single-player races, and a loop while the
/// players of a multiplayer race wait for each other.
class IntroduceMapController final : public IntroStep {
public:
    /// Seconds of flight per path (game time).
    float duration = 10.0f;
    /// Paths flown per show.
    int NumberTrack = 2;
    Engine::Ref<Engine::Text> txtNameMap, txtLength, txtTarget, txtMission;
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
    Engine::Ref<Engine::Button> btnSkip;
    /// The camera paths under the current track, collected when created.
    std::vector<Engine::Ref<Engine::SmoothPath>> paths;
    Engine::Ref<Engine::GameObject> txtWaitPlayer;
    Engine::Tween tweenPath;
    Engine::Ref<Engine::CameraDolly> dolly;
    std::vector<Engine::Ref<Engine::SmoothPath>> pathsSelected;
    Engine::Ref<Engine::Animator> anim;
    Engine::Signal<> OnStartShow, OnEndShow;
    Engine::Tween tween1;
    bool iscomplete = false;

    /// The scene's fly-through; one is made when the scene has none.
    static IntroduceMapController& Ins();
    /// Makes a fly-through with its overlay texts, skip button, waiting text and camera, flying the
    /// current track's paths.
    static IntroduceMapController& Create();

    /// Starts a show; `onComplete` runs when it completes (a looping show: once, after its first cycle).
    void ShowIntro(std::function<void()> onComplete, bool isLoop);
    /// Ends the show at once without running its completion or raising OnEndShow.
    void ForceComplete();
    /// The completion step; only its first call after ShowIntro counts.
    void complete(std::function<void()> onComplete, bool isLoop);
    /// Draws the show's paths: NumberTrack different ones, or every path when there are fewer.
    void SelectedPath();
    /// Localised goal and mission of the current track's mode.
    std::string GetTargetName() const;
    std::string GetMissionName() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void FlyPath(Engine::SmoothPath* path, bool isLoop, std::function<void()> onCycle);
    void StartFlight(bool isLoop, std::function<void()> onCycle);

    int loopIndex = 0;
    bool subscribed = false;
    std::function<void()> skipAction;
    static inline Engine::Ref<IntroduceMapController> ins;
};

/// Moves a camera along the track's main line of points (only where a scene carries it).
class CameraTrack final : public Engine::Component {
public:
    Engine::Ref<LevelTrackData> TrackData;
    /// Height above each point (m).
    float HeightOffset = 3.0f;
    /// Speed along the points (m/s).
    float Speed = 12.0f;
    /// Turning rate factor (per s).
    float LookSpeed = 0.1f;
    int index = 0;
    TrackPoint targetPoint;

    void Start() override;
    void Update() override;

private:
    bool started = false;
};

}  // namespace Vexor::Drivora2
