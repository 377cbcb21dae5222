#pragma once
// The first race's driving lesson: a welcome during the track fly-through, the controls picture
// when the countdown starts, then three frozen steps that highlight the buttons to use (start gas,
// nitro, drift with steering), and at the end every driving button back and the runner's race
// step ended. While a step waits the race stands still through the lesson's time-scale slot.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/graphics/Sprite.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/TimeScaleController.h"

namespace Vexor::Drivora2 {

class NodeInfor;

/// The first-race tutorial of the race scene.
class TurtorialInGame : public Singleton<TurtorialInGame> {
public:
    using Done = std::function<void()>;

    /// The track the lesson runs on.
    static constexpr const char* kTutorialTrack = "0-0";
    /// The controls picture among the built-in resources.
    static constexpr const char* kControlsPicture = "resources/TutorialImages/Control1.json";

    Engine::Ref<Engine::Text> txtMessage, txtMessageStep1;
    /// The welcome panel (animator bool "IsShowing", button "bg text/btn Skip").
    Engine::Ref<Engine::GameObject> step0;
    /// The button-step panel (animator states "Step1_1", "Step1_5", "Step1_7").
    Engine::Ref<Engine::GameObject> step1;
    /// The controls panel (animator bool "IsShow", event "StartShow", button "Content/Bg/btn Ok").
    Engine::Ref<Engine::GameObject> stepShowControlPanel;
    Engine::Ref<Engine::Canvas> canvasTut;
    Engine::Ref<Engine::Image> blackBG;
    Engine::Ref<Engine::Image> controlImage;
    /// The controls picture while it shows.
    std::shared_ptr<Engine::Sprite> resourcesTutorial;
    /// The lesson's time-scale slot.
    TimeScaleController::Slot timeScale;

    /// The race tutorial shows, the track is "0-0" and the race is not multiplayer.
    static bool IsCanShow();
    /// The runner shows the race tutorial.
    static bool ProgressTurtorial();

    /// Brings a HUD button above the overlay: its own canvas sorted at 9999 a frame later, and a
    /// raycaster so that it still takes touches.
    void HightLight(Engine::Button& button);
    /// Puts the button back under the overlay.
    void UnHightLight(Engine::Button& button);
    /// The generic step: `button` held for `timeDurationClick` s of real time while the race stands still.
    void CheckClickButton(Engine::Button& button, const std::string& animName, const std::string& messageText, float timeDurationClick,
                          Done onComplete, bool isAutoUnHighLight);
    /// The component of type T on `object`, added when it has none.
    template <typename T>
    static T& GetOrAddComponent(Engine::GameObject& object) {
        return object.GetOrAddComponent<T>();
    }

    void CheckStep0(Done next);
    void CheckStepShowControllPanel(Done next);
    void CheckStep1_1(Done next);
    void CheckStep1_5(Done next);
    void CheckStep1_7(Done next);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// One wait for held buttons: every listed button held (or the first alone when `firstAlone`).
    struct Hold {
        std::vector<Engine::Ref<Engine::Button>> buttons;
        std::vector<bool> held;
        float duration = 0.0f;
        bool firstAlone = false;
        /// Real time the pending hold timer fires; negative when none.
        double firesAt = -1.0;
        Done onHeld;
        std::vector<Engine::Disposable> tracking;
    };
    /// A per-frame watch of the local car's nearest node, from `startsAt` (s of game time).
    struct NodeWatch {
        float startsAt = 0.0f;
        std::function<bool(const NodeInfor&)> until;
        std::function<void(const NodeInfor&)> then;
    };

    void CheckTutorial();
    void StartHold(std::vector<Engine::Button*> buttons, float duration, bool firstAlone, Done onHeld);
    void EndHold();
    void UpdateHold();
    void UpdateWatch();
    void End();

    std::unique_ptr<Hold> hold;
    std::unique_ptr<NodeWatch> watch;
    float gameTime = 0.0f;
    /// Buttons whose own canvas takes its sorting on the next frame.
    std::vector<Engine::Ref<Engine::Canvas>> pendingSort;
    std::vector<std::function<void()>> unsubscribe;
};

/// Makes the lesson's overlay (its canvas, backdrop and three panels) in the scene being built; the
/// lesson switches itself off at once outside the first race.
TurtorialInGame& BuildTurtorialInGame();

}  // namespace Vexor::Drivora2
