#pragma once
// The countdown before the start with its rev gauge and perfect start, and the end-of-race
// countdown of a multiplayer race.
#include <functional>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Signal.h"
#include "engine/render/Animator.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "race/ports/RaceScreens.h"

namespace Vexor::Drivora2 {

/// Counts "3", "2", "1" down to "GO" and starts the race, showing the start gauge that follows the
/// local car's revs; revs inside the car's perfect range at the end give the perfect start. In
/// multiplayer the session's countdown messages drive the same steps one by one.
class StartGUI : public Singleton<StartGUI> {
public:
    /// The count camera, live only during the countdown.
    Engine::Ref<Engine::VirtualCamera> cmCamCount;
    /// The start gauge with its gas button.
    Engine::Ref<Engine::GameObject> GasUI;
    /// The gauge, shaken by the revs.
    Engine::Ref<Engine::RectTransform> GasProgress;
    Engine::Ref<Engine::Button> btnGas;
    /// The gauge's fill (material float "_FillValue") and the perfect band ("_FillValue2", "_Fillvalue1").
    Engine::Ref<Engine::Image> imgProgressGas, imgPerfectRangeGas;
    /// The numbers, 0 = "3", 1 = "2", 2 = "1"; a small and a large image each.
    std::vector<Engine::Ref<Engine::Image>> numberSmall, numberLarge;
    Engine::Ref<Engine::Image> go;
    /// Slide distances of the small and large numbers (world units).
    float offsetSmall = 100.0f;
    float offsetLarge = 200.0f;
    /// Length of every slide and fade (s).
    float movingTime = 1.0f;
    /// The start gas button is held.
    bool IsGas = false;
    Engine::Ref<Engine::Animator> animGas;
    Engine::Ref<Engine::CameraNoise> noiseCam;
    /// The gauge: 0..1 for 0..5000 rpm (beyond 1 above 5000).
    float gasValue = 0.0f;
    Engine::Signal<> OnStartCount, OnEndCount;
    /// The numbers' world positions at creation.
    std::vector<Engine::Vector3> positionSmall, positionLarge;

    /// The whole single-player countdown; onComplete runs at 4.5 s of game time.
    void Show(std::function<void()> onComplete);
    /// The multiplayer set-up of the countdown, without timers.
    void PrepareShow();
    /// Number `id` slides in and fades in.
    void ShowNumber(int id);
    /// Number `id` slides on and fades out.
    void HideNumber(int id);
    /// Ends the countdown: the count camera and gauge hide, the last number goes, the perfect start
    /// is judged, "GO" shows, then onComplete and OnEndCount. A step that fails is logged and the
    /// others still run.
    void Complete(std::function<void()> onComplete);
    void ShowGO();
    void HideGO();
    /// The multiplayer end-of-race countdown: "3", "2", "1" from 1 s of real time on (no "2" or
    /// "1" once the race has ended), OnEndCount 6 s of game time after the "3".
    void CountDownEndGame();
    void HideAllNumber();
    /// The perfect start: with the gauge inside the local car's perfect range (bounds included) and
    /// a skill component on the car, its feat fires and the car's acceleration is 1.1 times for 3 s.
    void CheckPerfectSkillreward();
    /// One countdown message of a multiplayer race: 4 prepares, 3, 2 and 1 move the numbers on, 0
    /// completes (then `raceStart`) and hides "GO" 1.5 s later.
    void OnCountdownMessage(int count, const std::function<void()>& raceStart = {});

    float GasValue() const { return gasValue; }
    bool IsShowing() const { return isShowing; }

    /// Makes the countdown's images, gauge and count camera under `canvas`, wired to a new StartGUI.
    static StartGUI& Build(Engine::GameObject& canvas);

    void Awake() override;
    void Update() override;

private:
    bool ShowsGauge() const;
    bool IsFreeRoam() const;
    void PlaceCountCamera();
    void After(float seconds, std::function<void()> call, bool realTime = false);

    bool isShowing = false;
};

/// The race's countdown seam answered by the race scene's StartGUI when there is one, else at once.
class StartGUIPort : public IStartGUI {
public:
    void Show(std::function<void()> onComplete) override;
    void OnCountdownMessage(int count, std::function<void()> raceStart) override;
    bool IsGas() const override;
    float gasValue() const override;
    /// Runs the scene's end countdown with `onEndCount` listening to its OnEndCount; without a
    /// start display, `onEndCount` at once.
    void CountDownEndGame(std::function<void()> onEndCount) override;
    void HideAllNumber() override;
};

}  // namespace Vexor::Drivora2
