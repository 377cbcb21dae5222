/*
 * Runs the guided first race as a chain of steps: welcome text, controls panel, start gas, nitro,
 * drift, then the HUD buttons come back and the lesson is reported as ended. Awake builds the
 * chain, and a step receives its successor as a callback to run when it is done. The first two
 * steps wait for signals from the map introduction and the countdown; nitro and drift wait in
 * `watch` for a track node, and button presses are awaited in `hold`. Update polls both, so the
 * object has to stay active. The shared `timeScale` slot is 0 during the controls panel and the
 * holds, and 1 in between.
 */
#include "race_ui/TurtorialInGame.h"

#include <utility>

#include "app/account/GameManager.h"
#include "app/account/SaveDataManager.h"
#include "app/tracking/VexorTracking.h"
#include "core/sound/AnimationEvent.h"
#include "core/text/Localization.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/Resources.h"
#include "engine/objects/Instantiate.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "race/CarNavCalculate.h"
#include "race/IngameController.h"
#include "race/IntroduceMapController.h"
#include "race/MapController.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/ports/StoryRaces.h"
#include "race/track/NodeInfor.h"
#include "race/track/TrackInfor.h"
#include "race_ui/InGameUI.h"
#include "race_ui/InputButtons.h"
#include "race_ui/PauseScreens.h"
#include "race_ui/StartGUI.h"
#include "race_ui/ports/ResultServices.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;

namespace {

constexpr const char* kTag = "[TurtorialInGame]";
/// The highlighted button's draw order above the overlay.
constexpr int kHighlightOrder = 9999;

// An empty reference is ignored, so callers can pass panels that were not wired without checking
// them first.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Switches the whole object that carries the component, not just the component.
template <typename C>
void SetShown(const Engine::Ref<C>& component, bool shown) {
    if (C* c = component.Get()) c->GetGameObject().SetActive(shown);
}

// Looks on the object itself, not on its children; nullptr when the object or its animator is
// missing.
Engine::Animator* AnimatorOf(const Engine::Ref<Engine::GameObject>& object) {
    Engine::GameObject* o = object.Get();
    return o ? o->GetComponent<Engine::Animator>() : nullptr;
}

// `path` is relative to the panel, with '/' between levels, and has to match the path given to
// PanelButton when the panel is built.
Engine::Button* ButtonAt(const Engine::Ref<Engine::GameObject>& panel, const char* path) {
    Engine::GameObject* o = panel.Get();
    Engine::GameObject* found = o ? o->Find(path) : nullptr;
    return found ? found->GetComponent<Engine::Button>() : nullptr;
}

// Looked up anew at each use instead of being stored, since the callbacks run long after the step
// was set up; callers handle nullptr.
InGameUI* Hud() { return Engine::FindObjectOfType<InGameUI>(); }

/// The local car's tracker, or nullptr.
CarNavCalculate* LocalTracker() {
    IngameController* controller = IngameController::Instance();
    PlayerBehaviour* player = controller ? controller->MyPlayer.Get() : nullptr;
    CarBehaviour* car = player ? player->Car.Get() : nullptr;
    return car ? car->GetGameObject().GetComponent<CarNavCalculate>() : nullptr;
}

void Report(const char* step) { VexorTracking::Instance().LogInGameTut(step, Engine::Time::UnscaledDeltaTime()); }

}  // namespace

bool TurtorialInGame::ProgressTurtorial() { return IRaceTutorial::Current().IsShowingTutorial(IRaceTutorial::kTutorialRace); }

// The lesson needs four things together: the tutorial is still in progress, the scene's map has a
// current track, that track is the tutorial track, and the mode is not multiplayer. A missing map,
// track or GameManager counts as no.
bool TurtorialInGame::IsCanShow() {
    if (!ProgressTurtorial()) return false;
    const MapController* map = Engine::FindObjectOfType<MapController>();
    const TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
    const GameManager* game = GameManager::Instance();
    return track && track->ID == kTutorialTrack && game && game->ModePlay != EModePlay::Multiplay;
}

// The slot has to exist before CheckTutorial, because the steps write to it without a null check.
// The panels are hidden first too, so that nothing shows until a step asks for it.
void TurtorialInGame::Awake() {
    Singleton::Awake();
    if (TimeScaleController* controller = TimeScaleController::Instance()) {
        timeScale = controller->CreatSlot(*this);
        controller->AddSlot(timeScale);
    } else {
        // Without a controller the lesson still gets a slot of its own, so later writes have a
        // target, but it is not registered anywhere.
        timeScale = std::make_shared<TimeScaleController::SlotTimeScale>(Engine::Ref<Engine::Component>(*this), 1.0f);
    }
    SetShown(canvasTut, false);
    SetShown(blackBG, false);
    SetShown(step1, false);
    SetShown(stepShowControlPanel, false);
    CheckTutorial();
}

// Takes back the signal subscriptions and the pointer tracking, then removes the slot, which may
// still hold 0 if the object goes away in the middle of a step.
void TurtorialInGame::OnDestroy() {
    for (auto& undo : unsubscribe) undo();
    unsubscribe.clear();
    EndHold();
    if (TimeScaleController* controller = TimeScaleController::Instance(); controller && timeScale) controller->RemoveSlot(timeScale);
}

// Builds the chain from its last step to its first, because a step's callback captures its
// successor by value and the successor must therefore exist already. Running order: CheckStep0,
// CheckStepShowControllPanel, CheckStep1_1, CheckStep1_5, CheckStep1_7, End.
void TurtorialInGame::CheckTutorial() {
    if (!IsCanShow()) {
        GetGameObject().SetActive(false);
        return;
    }
    // Set after the IsCanShow test, so a race without the lesson leaves the player's control mode
    // as it is.
    SaveDataManager::Instance().settingSaveData.SetControlMode(SettingSaveData::ControlMode::CustomGas, true);
    const Engine::Ref<TurtorialInGame> self(*this);
    // Wraps a step method and its successor into a callback. It holds the lesson by reference and
    // does nothing once the lesson is gone, so a late signal cannot reach a destroyed object.
    auto step = [self](void (TurtorialInGame::*run)(Done), Done next) {
        return [self, run, next] {
            if (TurtorialInGame* t = self.Get()) (t->*run)(next);
        };
    };
    Done end = [self] {
        if (TurtorialInGame* t = self.Get()) t->End();
    };
    Done drift = step(&TurtorialInGame::CheckStep1_7, end);
    Done nitro = step(&TurtorialInGame::CheckStep1_5, drift);
    Done gas = step(&TurtorialInGame::CheckStep1_1, nitro);
    Done panel = step(&TurtorialInGame::CheckStepShowControllPanel, gas);
    CheckStep0(panel);
}

// Prepares the welcome text at once but shows it when the map introduction starts. The chain moves
// on when the introduction ends, whether or not Skip was pressed.
void TurtorialInGame::CheckStep0(Done next) {
    SetShown(step0, false);
    std::string welcome = Localization::GetContentOfKey("key_turtorial_ingame_welcome", true);
    const MapController* map = Engine::FindObjectOfType<MapController>();
    const std::string mapName = map ? Localization::GetContentOfKey(map->KeyOfMapName, true) : std::string();
    // 10 is the length of "{map_name}". Just the first occurrence is replaced; with no map in the
    // scene it becomes an empty text.
    if (const auto at = welcome.find("{map_name}"); at != std::string::npos) welcome.replace(at, 10, mapName);
    if (Engine::Text* text = txtMessage.Get()) text->SetText(welcome);
    IntroduceMapController* intro = &IntroduceMapController::Ins();
    const Engine::Ref<TurtorialInGame> self(*this);
    const Engine::Ref<IntroduceMapController> introRef(*intro);
    const Engine::SignalKey started = intro->OnStartShow.Add([self] {
        TurtorialInGame* t = self.Get();
        if (!t) return;
        // Drift and nitro stay hidden until their own steps switch them on again; End shows them
        // in any case.
        if (InGameUI* hud = Hud()) {
            SetShown(hud->BtnDrift, false);
            SetShown(hud->BtnNitro, false);
        }
        SetShown(t->canvasTut, true);
        SetShown(t->step0, true);
        if (Engine::Animator* anim = AnimatorOf(t->step0)) anim->SetBool("IsShowing", true);
        if (Engine::Button* skip = ButtonAt(t->step0, "bg text/btn Skip"))
            skip->OnClick().AddListener([self] {
                if (TurtorialInGame* again = self.Get())
                    if (Engine::Animator* anim = AnimatorOf(again->step0)) anim->SetBool("IsShowing", false);
            });
    });
    // Shared by the copies of the callback, so a second OnEndShow does not start the rest of the
    // chain again.
    auto ended = std::make_shared<bool>(false);
    const Engine::SignalKey finished = intro->OnEndShow.Add([self, next, ended] {
        TurtorialInGame* t = self.Get();
        if (!t || *ended) return;
        *ended = true;
        SetShown(t->step0, false);
        if (next) next();
    });
    // The introduction may be gone before the lesson is, hence the reference that is tested before
    // the two keys are removed.
    unsubscribe.push_back([introRef, started, finished] {
        if (IntroduceMapController* i = introRef.Get()) {
            i->OnStartShow.Remove(started);
            i->OnEndShow.Remove(finished);
        }
    });
}

// Stops the race at the start of the count and shows the controls until OK is pressed. It
// subscribes when the introduction has ended, so the count has to start after that for the panel
// to appear. With no countdown in the scene the chain goes straight on to the gas step.
void TurtorialInGame::CheckStepShowControllPanel(Done next) {
    StartGUI* countdown = Engine::FindObjectOfType<StartGUI>();
    if (!countdown) {
        Engine::Log::Warning("{0} the scene has no countdown: the controls panel is skipped", kTag);
        if (next) next();
        return;
    }
    const Engine::Ref<TurtorialInGame> self(*this);
    const Engine::Ref<StartGUI> countdownRef(*countdown);
    // Guards against a second OnStartCount, which would freeze the race and load the picture
    // again.
    auto started = std::make_shared<bool>(false);
    const Engine::SignalKey key = countdown->OnStartCount.Add([self, next, started] {
        TurtorialInGame* t = self.Get();
        if (!t || *started) return;
        *started = true;
        t->timeScale->timeScale = 0.0f;
        SettingIngame::RegisterSpriteReader();
        t->resourcesTutorial = Engine::Resources::Load<Engine::Sprite>(kControlsPicture);
        if (Engine::Image* image = t->controlImage.Get(); image && t->resourcesTutorial) image->SetSprite(*t->resourcesTutorial);
        SetShown(t->stepShowControlPanel, true);
        if (Engine::Animator* anim = AnimatorOf(t->stepShowControlPanel)) anim->SetBool("IsShow", true);
        Engine::Button* ok = ButtonAt(t->stepShowControlPanel, "Content/Bg/btn Ok");
        if (!ok) {
            Engine::Log::Error("{0} the controls panel has no OK button", kTag);
            return;
        }
        // The listener stays on the button, so this flag makes further clicks during the closing
        // animation do nothing.
        auto clicked = std::make_shared<bool>(false);
        ok->OnClick().AddListener([self, next, clicked] {
            TurtorialInGame* t = self.Get();
            if (!t || *clicked) return;
            *clicked = true;
            Report("control");
            if (Engine::Animator* anim = AnimatorOf(t->stepShowControlPanel)) anim->SetBool("IsShow", false);
            Engine::GameObject* panel = t->stepShowControlPanel.Get();
            AnimationEvent* events = panel ? panel->GetComponent<AnimationEvent>() : nullptr;
            // After OK the panel stays up until the animation raises this event, and the race
            // stays frozen meanwhile. If the event does not exist, `close` runs at once instead.
            Engine::Event<>* shown = events ? events->GetEvent("StartShow") : nullptr;
            auto closed = std::make_shared<bool>(false);
            auto close = [self, next, closed] {
                TurtorialInGame* t = self.Get();
                if (!t || *closed) return;
                *closed = true;
                // Released before `next`, because the gas step sets the slot back to 0 in
                // StartHold; the other way round this line would undo that freeze.
                t->timeScale->timeScale = 1.0f;
                SetShown(t->stepShowControlPanel, false);
                // The image lets go of the sprite before the sprite and its texture are unloaded.
                if (Engine::Image* image = t->controlImage.Get()) image->SetSprite(std::nullopt);
                if (t->resourcesTutorial) {
                    Engine::Resources::UnloadAsset(t->resourcesTutorial->texture);
                    Engine::Resources::UnloadAsset(t->resourcesTutorial);
                }
                t->resourcesTutorial.reset();
                if (next) next();
            };
            if (shown)
                shown->AddListener(close);
            else
                close();
        });
    });
    unsubscribe.push_back([countdownRef, key] {
        if (StartGUI* c = countdownRef.Get()) c->OnStartCount.Remove(key);
    });
}

// Asks for the start-gas button to be held for 0.75 s of real time. Without the button the step is
// logged and the chain continues.
void TurtorialInGame::CheckStep1_1(Done next) {
    InGameUI* hud = Hud();
    Engine::Button* gas = hud ? hud->BtnStartGAS.Get() : nullptr;
    if (!gas) {
        Engine::Log::Error("{0} the HUD has no start-gas button", kTag);
        if (next) next();
        return;
    }
    CheckClickButton(*gas, "Step1_1", Localization::GetContentOfKey("key_turtorial_ingame_StartGas", true), 0.75f, std::move(next), true);
}

// Waits at least 4 s of game time after the gas step, then for a suitable node, and asks for a
// nitro press. The duration of 0 means the first update that finds the button down is enough.
void TurtorialInGame::CheckStep1_5(Done next) {
    watch = std::make_unique<NodeWatch>();
    watch->startsAt = gameTime + 4.0f;
    watch->until = [](const NodeInfor& node) {
        const int index = node.GetGameObject().SiblingIndex();
        // Past node 330 the step starts whatever the car is doing, so a slow or badly aligned car
        // cannot hold up the chain for good.
        if (index > 330) return true;
        IngameController* controller = IngameController::Instance();
        PlayerBehaviour* player = controller ? controller->MyPlayer.Get() : nullptr;
        CarBehaviour* car = player ? player->Car.Get() : nullptr;
        if (!car) return false;
        // The car must be heading along the track, moving fast enough and past node 10. With unit
        // vectors 0.8 allows about 37 degrees off the track. Node 11 at speed 25 and a dot of 0.9
        // passes; node 10 with the same values does not.
        return Engine::Vector3::Dot(car->GetGameObject().Forward(), node.Direction) > 0.8f && car->speed > 20.0f && index > 10;
    };
    const Engine::Ref<TurtorialInGame> self(*this);
    watch->then = [self, next](const NodeInfor&) {
        TurtorialInGame* t = self.Get();
        InGameUI* hud = Hud();
        Engine::Button* nitro = hud ? hud->BtnNitro.Get() : nullptr;
        if (!t || !nitro) {
            if (next) next();
            return;
        }
        t->CheckClickButton(*nitro, "Step1_5", Localization::GetContentOfKey("key_turtorial_ingame_btnNitro", true), 0.0f, next, true);
    };
}

// Waits 1 s of game time and for a node with an index above 230, then asks for drift together with
// the turn button of that node. If the HUD or one of the three buttons is missing, the step is
// skipped.
void TurtorialInGame::CheckStep1_7(Done next) {
    watch = std::make_unique<NodeWatch>();
    watch->startsAt = gameTime + 1.0f;
    watch->until = [](const NodeInfor& node) { return node.GetGameObject().SiblingIndex() > 230; };
    const Engine::Ref<TurtorialInGame> self(*this);
    watch->then = [self, next](const NodeInfor& node) {
        TurtorialInGame* t = self.Get();
        InGameUI* hud = Hud();
        if (!t || !hud || !hud->BtnDrift || !hud->BtnLeft || !hud->BtnRight) {
            if (next) next();
            return;
        }
        Engine::Button& drift = *hud->BtnDrift;
        // A positive value picks the right button; zero and negative values pick the left.
        Engine::Button& turn = node.TurnLeftRight > 0.0f ? *hud->BtnRight : *hud->BtnLeft;
        SetShown(t->step1, true);
        if (Engine::Animator* anim = AnimatorOf(t->step1)) anim->Play("Step1_7");
        if (Engine::Text* text = t->txtMessageStep1.Get())
            text->SetText(Localization::GetContentOfKey("key_turtorial_ingame_btnDirft", true));
        drift.GetGameObject().SetActive(true);
        turn.GetGameObject().SetActive(true);
        t->HightLight(drift);
        t->HightLight(turn);
        // The drift button alone is enough where two fingers are awkward: the editor and desktop Windows.
        const bool firstAlone = Engine::Application::Platform() == Engine::RuntimePlatform::WindowsPlayer;
        const Engine::Ref<Engine::Button> driftRef(drift), turnRef(turn);
        // Drift has to come first in the list, because `firstAlone` accepts the button at index 0.
        t->StartHold({&drift, &turn}, 0.0f, firstAlone, [self, next, driftRef, turnRef] {
            TurtorialInGame* t = self.Get();
            if (!t) return;
            Report("drift");
            if (driftRef) t->UnHightLight(*driftRef);
            if (turnRef) t->UnHightLight(*turnRef);
            SetShown(t->step1, false);
            if (next) next();
        });
    };
}

// Brings back the driving buttons, including those hidden by the welcome step, and then reports
// the lesson as ended.
void TurtorialInGame::End() {
    if (InGameUI* hud = Hud())
        for (const Engine::Ref<Engine::Button>* button :
             {&hud->BtnLeft, &hud->BtnRight, &hud->BtnBrake, &hud->BtnDrift, &hud->BtnGAS, &hud->BtnNitro})
            SetShown(*button, true);
    IResultLobby::Current().EndCurrentStep(IResultLobby::kTutorialRace);
}

// Highlights one button, shows its message and freezes the race until the button has been held for
// `timeDurationClick` seconds. With `isAutoUnHighLight` false the button stays highlighted and the
// dark backdrop stays up, so the caller has to call UnHightLight.
void TurtorialInGame::CheckClickButton(Engine::Button& button, const std::string& animName, const std::string& messageText,
                                       float timeDurationClick, Done onComplete, bool isAutoUnHighLight) {
    SetShown(blackBG, false);
    SetShown(step1, false);
    button.GetGameObject().SetActive(true);
    HightLight(button);
    SetShown(step1, true);
    if (Engine::Animator* anim = AnimatorOf(step1)) anim->Play(animName, 0, 0.0f);
    if (Engine::Text* text = txtMessageStep1.Get()) text->SetText(messageText);
    const Engine::Ref<TurtorialInGame> self(*this);
    const Engine::Ref<Engine::Button> pressed(button);
    StartHold({&button}, timeDurationClick, false, [self, pressed, onComplete, isAutoUnHighLight] {
        TurtorialInGame* t = self.Get();
        if (!t) return;
        InGameUI* hud = Hud();
        if (hud && pressed.Get() == hud->BtnStartGAS.Get())
            Report("startgas");
        else if (hud && pressed.Get() == hud->BtnNitro.Get())
            Report("nitro");
        SetShown(t->step1, false);
        if (isAutoUnHighLight && pressed) t->UnHightLight(*pressed);
        if (onComplete) onComplete();
    });
}

// Replaces any running hold and freezes the race. The pointers in `buttons` must not be null, as
// they are dereferenced right away; after that the hold keeps references. Press and release merely
// record state here, while UpdateHold decides when the hold is complete.
void TurtorialInGame::StartHold(std::vector<Engine::Button*> buttons, float duration, bool firstAlone, Done onHeld) {
    EndHold();
    hold = std::make_unique<Hold>();
    hold->duration = duration;
    hold->firstAlone = firstAlone;
    hold->onHeld = std::move(onHeld);
    hold->held.assign(buttons.size(), false);
    timeScale->timeScale = 0.0f;
    const Engine::Ref<TurtorialInGame> self(*this);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        hold->buttons.emplace_back(*buttons[i]);
        Engine::PointerStreams& streams = Engine::PointerStreams::Of(buttons[i]->GetGameObject());
        // The index stays valid because EndHold disposes these subscriptions together with the
        // `held` list they write to.
        hold->tracking.push_back(streams.OnPointerDownAsObservable().Subscribe([self, i](const Engine::PointerEventData&) {
            TurtorialInGame* t = self.Get();
            if (!t || !t->hold) return;
            t->hold->held[i] = true;
            // A single button restarts its timer on every press.
            if (t->hold->buttons.size() == 1) t->hold->firesAt = Engine::Time::RealtimeSinceStartup() + t->hold->duration;
        }));
        hold->tracking.push_back(streams.OnPointerUpAsObservable().Subscribe([self, i](const Engine::PointerEventData&) {
            TurtorialInGame* t = self.Get();
            if (t && t->hold) t->hold->held[i] = false;
        }));
    }
}

// Leaves the time slot as it is; whoever ends a hold decides whether the race runs again.
void TurtorialInGame::EndHold() {
    if (!hold) return;
    for (const Engine::Disposable& d : hold->tracking) d.Dispose();
    hold.reset();
}

void TurtorialInGame::UpdateHold() {
    if (!hold) return;
    // Written every frame, so the race stays frozen for as long as the hold lasts.
    timeScale->timeScale = 0.0f;
    const bool single = hold->buttons.size() == 1;
    bool all = true;
    for (bool h : hold->held) all = all && h;
    // With two buttons both must be down, unless `firstAlone` is set: then {true, false} counts as
    // held and {false, true} does not.
    const bool held = single ? hold->held[0] : (all || (hold->firstAlone && hold->held[0]));
    if (!single) {
        // The two-button hold: a timer starts once both are held and is dropped when a frame finds them not.
        if (!held)
            hold->firesAt = -1.0;
        else if (hold->firesAt < 0.0)
            hold->firesAt = Engine::Time::RealtimeSinceStartup() + hold->duration;
    } else if (!held) {
        hold->firesAt = -1.0;
    }
    // A negative `firesAt` means that no timer runs. The clock is real time, since game time
    // stands still during a hold.
    if (!held || hold->firesAt < 0.0 || Engine::Time::RealtimeSinceStartup() < hold->firesAt) return;
    // The callback is taken out and the hold closed before it runs, because it continues the chain
    // and may set up a new hold, which must not be cleared afterwards. The slot goes back to 1
    // first for the same reason.
    Done onHeld = std::move(hold->onHeld);
    EndHold();
    timeScale->timeScale = 1.0f;
    if (onHeld) onHeld();
}

// Polls the node nearest to the local car once the start time is reached. A missing car, tracker
// or node just means another try on the next frame.
void TurtorialInGame::UpdateWatch() {
    if (!watch || gameTime < watch->startsAt) return;
    CarNavCalculate* tracker = LocalTracker();
    const NodeInfor* node = tracker ? tracker->NearestNodeInfor.Get() : nullptr;
    if (!node || !watch->until(*node)) return;
    // Moved out before the call, because `then` can lead directly into the next step, which
    // assigns a new `watch`; otherwise that would destroy the function while it runs.
    std::unique_ptr<NodeWatch> done = std::move(watch);
    done->then(*node);
}

void TurtorialInGame::Update() {
    // Scaled time, so the delays in `startsAt` do not run down while the race is frozen.
    gameTime += Engine::Time::DeltaTime();
    // Canvases added by HightLight get their draw order here, on the next update. One that has
    // been destroyed in the meantime is skipped through its empty reference.
    for (const Engine::Ref<Engine::Canvas>& canvas : pendingSort)
        if (Engine::Canvas* c = canvas.Get()) {
            c->SetOverrideSorting(true);
            c->SetSortingOrder(kHighlightOrder);
        }
    pendingSort.clear();
    UpdateHold();
    UpdateWatch();
    // During the tutorial the volume follows the time scale, so sound is silent while the race is
    // frozen; afterwards it is back at 1.
    Engine::AudioListener::SetVolume(ProgressTurtorial() ? Engine::Time::TimeScale() : 1.0f);
}

// Gives the button a canvas of its own, to be drawn above the dark backdrop, and a raycaster so
// that it still receives presses there. It clears an earlier highlight first, so repeated calls do
// not stack; as that also hides the backdrop, the backdrop is shown after it.
void TurtorialInGame::HightLight(Engine::Button& button) {
    SetShown(canvasTut, true);
    UnHightLight(button);
    SetShown(blackBG, true);
    Engine::GameObject& object = button.GetGameObject();
    pendingSort.emplace_back(GetOrAddComponent<Engine::Canvas>(object));
    GetOrAddComponent<Engine::GraphicRaycaster>(object);
    if (IHightlightUI* highlight = object.GetComponentInChildren<IHightlightUI>(true)) highlight->HightLight();
}

// Also works on a button that is not highlighted. It hides the shared backdrop, even if another
// button is still highlighted. The raycaster and canvas are removed at once, in the reverse of the
// order in which HightLight added them, so a following HightLight starts with fresh ones.
void TurtorialInGame::UnHightLight(Engine::Button& button) {
    Engine::GameObject& object = button.GetGameObject();
    if (IHightlightUI* highlight = object.GetComponentInChildren<IHightlightUI>(true)) highlight->UnHightLight();
    SetShown(blackBG, false);
    if (auto* raycaster = object.GetComponent<Engine::GraphicRaycaster>()) Engine::DestroyNow(*raycaster);
    if (auto* canvas = object.GetComponent<Engine::Canvas>()) Engine::DestroyNow(*canvas);
}

namespace {

Engine::GameObject& Panel(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject& panel = parent.CreateChild(name);
    panel.AddComponent<Engine::RectTransform>().SetSizeDelta({1920.0f, 1080.0f});
    panel.AddComponent<Engine::Animator>();
    return panel;
}

// Creates one child per part of the path and puts the button on the last. "Content/Bg/btn Ok"
// gives Content, then Bg inside it, then "btn Ok" with the image and button.
Engine::Button& PanelButton(Engine::GameObject& panel, const std::string& path) {
    Engine::GameObject* at = &panel;
    std::string rest = path;
    for (std::size_t slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
        at = &at->CreateChild(rest.substr(0, slash));
        rest = rest.substr(slash + 1);
    }
    Engine::GameObject& object = at->CreateChild(rest);
    object.AddComponent<Engine::RectTransform>().SetSizeDelta({200.0f, 80.0f});
    object.AddComponent<Engine::Image>();
    return object.AddComponent<Engine::Button>();
}

}  // namespace

TurtorialInGame& BuildTurtorialInGame() {
    Engine::GameObject& root = Engine::GameObject::Create("TurtorialInGame");
    // Kept inactive while it is built, so that Awake runs with the panels, texts and images
    // already wired.
    root.SetActive(false);
    auto& lesson = root.AddComponent<TurtorialInGame>();
    Engine::GameObject& canvasObject = root.CreateChild("CanvasTut");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    // Below kHighlightOrder, so a highlighted button is drawn above the backdrop and the panels.
    canvas.SetSortingOrder(100);
    lesson.canvasTut = Engine::Ref<Engine::Canvas>(canvas);
    Engine::GameObject& backdrop = canvasObject.CreateChild("BlackBG");
    backdrop.AddComponent<Engine::RectTransform>().SetSizeDelta({4000.0f, 4000.0f});
    auto& black = backdrop.AddComponent<Engine::Image>();
    black.SetColor({0.0f, 0.0f, 0.0f, 0.7f});
    lesson.blackBG = Engine::Ref<Engine::Image>(black);
    Engine::GameObject& welcome = Panel(canvasObject, "Step0");
    lesson.txtMessage = Engine::Ref<Engine::Text>(welcome.CreateChild("Message").AddComponent<Engine::Text>());
    PanelButton(welcome, "bg text/btn Skip");
    lesson.step0 = Engine::Ref<Engine::GameObject>(welcome);
    Engine::GameObject& buttons = Panel(canvasObject, "Step1");
    lesson.txtMessageStep1 = Engine::Ref<Engine::Text>(buttons.CreateChild("Message").AddComponent<Engine::Text>());
    lesson.step1 = Engine::Ref<Engine::GameObject>(buttons);
    Engine::GameObject& controls = Panel(canvasObject, "StepShowControlPanel");
    // The name must match the one CheckStepShowControllPanel asks for, or the panel closes without
    // waiting for its animation.
    controls.AddComponent<AnimationEvent>().Events.push_back({"StartShow", {}});
    PanelButton(controls, "Content/Bg/btn Ok");
    // "Content" exists because PanelButton has just created it, so this has to come after that
    // call.
    Engine::GameObject& picture = controls.Find("Content")->CreateChild("ControlImage");
    picture.AddComponent<Engine::RectTransform>().SetSizeDelta({1200.0f, 600.0f});
    lesson.controlImage = Engine::Ref<Engine::Image>(picture.AddComponent<Engine::Image>());
    lesson.stepShowControlPanel = Engine::Ref<Engine::GameObject>(controls);
    // Awake starts the lesson here, or switches the object off again when the lesson does not
    // apply; the caller gets the component in both cases.
    root.SetActive(true);
    return lesson;
}

}  // namespace Vexor::Drivora2
