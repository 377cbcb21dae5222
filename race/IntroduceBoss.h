#pragma once
// The boss presentations: a dialogue of the boss's avatar and typed lines, and the boss race's
// cinematic in which the boss car revs at its chapter's staging place, then rolls in from behind
// and brakes to its grid place under a shaking camera.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/GameManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Signal.h"
#include "engine/reactive/Disposable.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Event.h"
#include "race/IntroSteps.h"
#include "race/TimeScaleController.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Rigidbody;
class Text;
class Timeline;
class VirtualCamera;
}  // namespace Engine

namespace Vexor::Drivora2 {

class BossData;
class CarBehaviour;

/// Runs the boss dialogue and the boss cinematic.
class IntroduceBoss final : public IntroStep {
public:
    Engine::Ref<Engine::Image> imgIconNPC;
    Engine::Ref<Engine::Text> txtMessage;
    /// The dialogue panel's animator; the panel is its object.
    Engine::Ref<Engine::Animator> anim;
    /// The advance button; its child text reads "OK" on the last line.
    Engine::Ref<Engine::Button> btnSkip;
    /// The cinematic rig (with an animator of its own).
    Engine::Ref<Engine::GameObject> cinematicBoss;
    Engine::Ref<Engine::Timeline> playableCinematicBoss;
    /// Full-screen black image with a transparency group.
    Engine::Ref<Engine::Image> imgBlackScreen;
    Engine::Ref<Engine::VirtualCamera> cmCinematicBoss;
    /// Shake amplitude over a shake's normalised time.
    Engine::AnimationCurve noiseWhenCinematicBrake;
    /// Speed cap (m/s) of the boss car over its run-in progress (0 to 1).
    Engine::AnimationCurve curverBrake;
    /// Field of view (degrees) over the boss car's distance from its place / 30.
    Engine::AnimationCurve curverFOVByDistance;
    Engine::Tween tweenText;
    /// The current track's boss, taken on the first frame.
    std::shared_ptr<const BossData> bossData;
    TimeScaleController::Slot timeScale;
    Engine::Signal<> OnStartShow, OnStartHide, OnEndShow, OnEndHide, OnEndCinematicBoss, OnBossComming, OnStartShowCinematicBoss2;

    /// The scene's boss intro; a bare one is made when the scene has none.
    static IntroduceBoss& Ins();
    /// The scene's boss intro when one exists (none is made), else nullptr.
    static IntroduceBoss* Current() { return ins.Get(); }
    /// Makes a boss intro with its dialogue panel, cinematic rig, camera, curves and authored timeline.
    static IntroduceBoss& Create();

    /// True while the dialogue panel is active.
    bool IsShowing() const;
    /// Plays the dialogue of `messageKeys`; `onComplete` runs after the last line.
    void Show(const std::vector<std::string>& messageKeys, std::function<void()> onComplete);
    /// Closes the dialogue; `onComplete` (when given) runs once it is closed.
    void Hide(std::function<void()> onComplete);
    /// Runs the boss cinematic on the boss car `boss`; `onComplete` runs at its very end.
    void ShowCinematicBoss(Engine::GameObject* boss, std::function<void()> onComplete);
    /// The track boss's win dialogue after a win, its lose dialogue after any other result, then `onComplete`.
    void ShowWinLoseBossDialog(Vexor::Drivora::EndGameResult eGameResult, std::function<void()> onComplete);
    /// Timeline signals.
    void CallStartShowCinematicBoss2();
    void CallBossComming();
    void CallEndCinematicBoss();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Cinematic;

    const BossData* Boss();
    void PlayMessage(std::vector<std::string> keys, std::size_t index, std::function<void()> final, unsigned dialogue);
    void Advance(const std::vector<std::string>& keys, std::size_t index, const std::function<void()>& final, unsigned dialogue);
    void CloseHidden(const std::function<void()>& onComplete);
    void Opening(const std::shared_ptr<Cinematic>& run);
    void Rev(const std::shared_ptr<Cinematic>& run, float duration);
    void Shake(const std::shared_ptr<Cinematic>& run, float duration, float strength, float frequency);
    void Arrival(const std::shared_ptr<Cinematic>& run);
    void RunIn(const std::shared_ptr<Cinematic>& run);
    void DriveStep(const std::shared_ptr<Cinematic>& run);
    void EndCinematic(const std::shared_ptr<Cinematic>& run);
    void ShowRig(bool show);

    Engine::ListenerId streamBtnKip = 0;
    Engine::Disposable streamHide;
    bool bossTaken = false;
    /// Counts dialogues, so the lines of a replaced dialogue go no further.
    unsigned dialogueRun = 0;
    std::shared_ptr<Cinematic> cinematic;
    static inline Engine::Ref<IntroduceBoss> ins;
};

}  // namespace Vexor::Drivora2
