/*
 * Runs the boss's dialogue panel and the boss car's arrival cinematic. The cinematic drops the car
 * at a staging place, revs it there, then moves it behind its grid place and drives it in, braking
 * along a curve. After that the dialogue shows and hides, the car's saved settings and place are
 * put back, and the caller's action runs. Timeline signals and update streams move it from stage
 * to stage, and one shared run record carries the car and its saved values through them. Dialogue
 * lines advance by button or timer, with a run number that rejects late calls.
 */
#include "race/IntroduceBoss.h"

#include <algorithm>

#include "app/account/UserDataManager.h"
#include "core/sound/AnimationEvent.h"
#include "core/text/Localization.h"
#include "core/ui/ExtentionMethod.h"
#include "engine/content/Resources.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Animator.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"
#include "engine/timeline/Timeline.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/BossData.h"
#include "race/IntroduceMapController.h"
#include "race/MapController.h"
#include "race/SetPositionCar.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/track/TMath.h"
#include "race/track/TrackInfor.h"

namespace Vexor::Drivora2 {

namespace {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;

// Falls back to Story when there is no game manager, so the dialogue is not held back as it is in
// Multiplay.
EModePlay ModePlay() {
    const GameManager* game = GameManager::Instance();
    return game ? game->ModePlay : EModePlay::Story;
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again without end. `from` must not be empty, since an empty string is found at every
// position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

/// Settled: the body's vertical speed below 0.01 m/s.
bool Settled(const Engine::Rigidbody* body) { return !body || std::abs(body->Velocity().y) < 0.01f; }

/// Puts `car` on the ground near `at`, 1 above it, looking along `forward` with the ground's normal as up.
Engine::Vector3 PlaceOnGround(Engine::GameObject& car, const Engine::Vector3& at, const Engine::Vector3& forward) {
    Engine::RaycastHit hit;
    // Up is the starting normal in case the placement call leaves the hit unfilled. A normal of
    // almost no length is also swapped for up below, since it gives no direction to stand the car
    // on.
    hit.normal = Engine::Vector3::up;
    const Engine::Vector3 point = SetPositionCar::GetPostionAvaiable(at, car, hit) + Engine::Vector3{0.0f, 1.0f, 0.0f};
    const Engine::Vector3 up = hit.normal.sqrMagnitude() > 1e-8f ? hit.normal : Engine::Vector3::up;
    car.SetPositionAndRotation(point, Engine::Quaternion::LookRotation(forward, up));
    if (Engine::Rigidbody* body = car.GetComponent<Engine::Rigidbody>()) {
        // Speed from before the move would carry the car away from its new place, so both
        // velocities are cleared.
        body->SetVelocity(Engine::Vector3::zero);
        body->SetAngularVelocity(Engine::Vector3::zero);
    }
    // The returned point includes the lift of 1, so it is where the car was put and not where it
    // comes to rest.
    return point;
}

/// The cinematic's authored timing (s).
constexpr double kSecondShowAt = 2.5;
// The timeline is paused at this signal and resumed once the car has settled for its run-in, so
// the real time up to the end signal is longer than the difference between these values.
constexpr double kBossCommingAt = 4.5;
constexpr double kCinematicEnd = 12.0;
constexpr double kBlackScreenFade = 0.5;

/// Fades a transparency group from opaque to clear over its control clip.
class FadeClip final : public Engine::Component, public Engine::ITimeControl {
public:
    Engine::Ref<Engine::CanvasGroup> group;
    double duration = kBlackScreenFade;
    void OnControlTimeStart() override { SetTime(0.0); }
    // Alpha falls in a straight line and is clamped at both ends. With a duration of 0.5, time
    // 0.25 gives 0.5, and any time from 0.5 on gives 0. The duration must not be zero.
    void SetTime(double seconds) override {
        if (Engine::CanvasGroup* g = group.Get()) g->SetAlpha(1.0f - static_cast<float>(std::clamp(seconds / duration, 0.0, 1.0)));
    }
    void OnControlTimeStop() override {}
};

}  // namespace

/// One run of the cinematic: the boss car, what it was before, and the run's streams.
struct IntroduceBoss::Cinematic {
    // The car object, its behaviour and its body are held as references and looked up again in
    // each stage, because the car may be destroyed while the cinematic runs.
    Engine::Ref<Engine::GameObject> boss;
    Engine::Ref<CarBehaviour> car;
    Engine::Ref<Engine::Rigidbody> body;
    // The car's place and heading before it was moved: the run-in aims for this position, and the
    // end of the cinematic puts the car back on it exactly.
    Engine::Vector3 position, forward;
    Engine::Quaternion rotation;
    // Driving values saved at the start. DriveStep overwrites them in every physics step and
    // EndCinematic writes them back.
    float brakePower = 0.0f, power = 0.0f, acceleration = 0.0f, handling = 0.0f, maxSpeed = 0.0f;
    Engine::Vector3 posStartComming;
    /// Distance behind the grid place the run-in starts from (m).
    float distanceSpawn = 30.0f;
    Engine::Tween revTimer;
    Engine::Disposable shake, drive;
    Engine::CompositeDisposable subscriptions;
    // Keys of the two timeline signal listeners, kept so that each listener can remove itself when
    // it fires and EndCinematic can remove one that never did.
    Engine::SignalKey secondShowKey = 0, commingKey = 0;
    std::function<void()> onComplete;
};

// Looks for a registered instance, then for one in the scene, even a hidden one, and last makes a
// bare one. The bare one has no panel or rig, so its dialogue and cinematic complete at once and
// the race still goes on.
IntroduceBoss& IntroduceBoss::Ins() {
    if (!ins) ins = Engine::Ref<IntroduceBoss>(Engine::FindObjectOfType<IntroduceBoss>(true));
    if (!ins) ins = Engine::Ref<IntroduceBoss>(Engine::GameObject::Create("IntroduceBoss").AddComponent<IntroduceBoss>());
    return *ins;
}

IntroduceBoss& IntroduceBoss::Create() {
    Engine::GameObject& root = Engine::GameObject::Create("IntroduceBoss");
    // The root stays inactive while its parts are built and is switched on last, so that Awake
    // finds the panel, rig and black screen references already set and can hide them.
    root.SetActive(false);
    IntroduceBoss& boss = root.AddComponent<IntroduceBoss>();

    Engine::GameObject& panel = root.CreateChild("Dialog");
    Engine::Animator& animator = panel.AddComponent<Engine::Animator>();
    animator.unscaledTime = true;
    animator.AddState({"Hidden", 0.0f, {}});
    animator.AddState({"Show", 0.3f, {}});
    animator.AddState({"Hide", 0.3f, {"Start"}});
    animator.AddTransition({"Hidden", "Show", "IsShowing", true, ""});
    animator.AddTransition({"Hidden", "Hide", "IsShowing", false, ""});
    animator.AddTransition({"Show", "Hide", "IsShowing", false, ""});
    animator.AddTransition({"Hide", "Show", "IsShowing", true, ""});
    AnimationEvent& events = panel.AddComponent<AnimationEvent>();
    // Hide looks this event up by name, and the \"Hide\" state above names it too. The two must
    // match, because the panel is closed when the event fires.
    events.Events.push_back({"Start", {}});
    boss.anim = Engine::Ref<Engine::Animator>(animator);
    boss.imgIconNPC = Engine::Ref<Engine::Image>(panel.CreateChild("imgIconNPC").AddComponent<Engine::Image>());
    boss.txtMessage = Engine::Ref<Engine::Text>(panel.CreateChild("txtMessage").AddComponent<Engine::Text>());
    Engine::GameObject& button = panel.CreateChild("btnSkip");
    boss.btnSkip = Engine::Ref<Engine::Button>(button.AddComponent<Engine::Button>());
    button.CreateChild("Text").AddComponent<Engine::Text>();

    Engine::GameObject& rig = root.CreateChild("CinematicBoss");
    rig.AddComponent<Engine::Animator>();
    boss.cinematicBoss = Engine::Ref<Engine::GameObject>(rig);
    Engine::GameObject& cameraObject = rig.CreateChild("CM CinematicBoss");
    // Placed relative to the rig, which Opening moves onto the car: the camera then stands 8 ahead
    // of the car, 4 to one side and 1.5 up.
    cameraObject.SetLocalPosition({-4.0f, 1.5f, 8.0f});
    Engine::VirtualCamera& camera = cameraObject.AddComponent<Engine::VirtualCamera>();
    camera.Priority = 30;
    Engine::CameraNoise& noise = cameraObject.AddComponent<Engine::CameraNoise>();
    noise.profile.PositionNoise = {Engine::NoiseChannel{{0.3f, 1.0f}, {0.3f, 1.2f}, {0.1f, 0.8f}}};
    // No shake until Shake sets the gain.
    noise.AmplitudeGain = 0.0f;
    boss.cmCinematicBoss = Engine::Ref<Engine::VirtualCamera>(camera);

    Engine::GameObject& black = root.CreateChild("imgBlackScreen");
    boss.imgBlackScreen = Engine::Ref<Engine::Image>(black.AddComponent<Engine::Image>());
    Engine::CanvasGroup& group = black.AddComponent<Engine::CanvasGroup>();
    FadeClip& fade = black.AddComponent<FadeClip>();
    fade.group = Engine::Ref<Engine::CanvasGroup>(group);

    // Shake strength over the shake's normalised time, with its peak at one fifth: a 2 s shake is
    // strongest at 0.4 s and fades out by its end.
    boss.noiseWhenCinematicBrake = Engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 0.0f}});
    // Top speed allowed over run-in progress, from 20 at the start to 0 at the grid place. The
    // start value equals the speed RunIn gives the car.
    boss.curverBrake = Engine::AnimationCurve::Linear(0.0f, 20.0f, 1.0f, 0.0f);
    // Field of view over the distance left, as a share of the spawn distance: 60 when the car is
    // 30 away, 50 at 15 and 40 on arrival.
    boss.curverFOVByDistance = Engine::AnimationCurve::Linear(0.0f, 40.0f, 1.0f, 60.0f);

    Engine::SignalReceiver& receiver = rig.AddComponent<Engine::SignalReceiver>();
    // The receiver is matched by these names, so they must equal the signal names in the timeline
    // asset below.
    receiver.Register("CallStartShowCinematicBoss2", boss, [&boss] { boss.CallStartShowCinematicBoss2(); });
    receiver.Register("CallBossComming", boss, [&boss] { boss.CallBossComming(); });
    receiver.Register("CallEndCinematicBoss", boss, [&boss] { boss.CallEndCinematicBoss(); });
    Engine::Timeline& timeline = rig.AddComponent<Engine::Timeline>();
    const Engine::Ref<Engine::GameObject> target(rig);
    timeline.asset.duration = kCinematicEnd;
    timeline.asset.clips = {{0.0, kBlackScreenFade, Engine::Ref<Engine::GameObject>(black)}};
    timeline.asset.signals = {{kSecondShowAt, target, "CallStartShowCinematicBoss2"},
                              {kBossCommingAt, target, "CallBossComming"},
                              {kCinematicEnd, target, "CallEndCinematicBoss"}};
    boss.playableCinematicBoss = Engine::Ref<Engine::Timeline>(timeline);
    root.SetActive(true);
    return boss;
}

void IntroduceBoss::Awake() {
    // Ins may have registered this object already. Only an object with another id counts as a
    // duplicate; it destroys itself before it touches the panel or takes a time scale slot.
    if (!ins) ins = Engine::Ref<IntroduceBoss>(*this);
    if (ins.Id() != Id()) {
        Engine::Destroy(GetGameObject());
        return;
    }
    if (Engine::Animator* a = anim.Get()) a->GetGameObject().SetActive(false);
    if (Engine::GameObject* rig = cinematicBoss.Get()) rig->SetActive(false);
    if (Engine::Image* black = imgBlackScreen.Get()) black->GetGameObject().SetActive(false);
    if (TimeScaleController* scale = TimeScaleController::Instance()) timeScale = scale->CreatSlot(*this);
}

// Ties the dialogue to the track fly-through: when that ends, the panel is hidden. The listener
// removes itself on its first call, through a shared key that is filled in only after the listener
// is added. Without a boss nothing is hooked up.
void IntroduceBoss::Start() {
    if (!Boss()) return;
    const Engine::Ref<IntroduceBoss> self(*this);
    auto key = std::make_shared<Engine::SignalKey>(0);
    Engine::Ref<IntroduceMapController> flyThrough(IntroduceMapController::Ins());
    *key = flyThrough->OnEndShow.Add([self, key, flyThrough] {
        if (IntroduceMapController* f = flyThrough.Get()) f->OnEndShow.Remove(*key);
        if (IntroduceBoss* c = self.Get()) c->Hide(nullptr);
    });
}

void IntroduceBoss::OnDestroy() {
    // A duplicate being destroyed has another id and must leave the real registration alone.
    if (ins.Id() == Id()) ins.Reset();
    tweenText.Kill();
    streamHide.Dispose();
    if (cinematic) {
        cinematic->revTimer.Kill();
        cinematic->shake.Dispose();
        cinematic->drive.Dispose();
        cinematic->subscriptions.Dispose();
        cinematic.reset();
    }
}

// The track is asked only once and the first answer is kept, even when it is none. A first call
// made before the map has its current track therefore means no boss for this object's lifetime.
const BossData* IntroduceBoss::Boss() {
    if (!bossTaken) {
        bossTaken = true;
        const MapController* map = MapController::Instance();
        const TrackInfor* track = map ? map->CurentTrack.Get() : nullptr;
        bossData = track ? track->BossData : nullptr;
    }
    return bossData.get();
}

// Reads the panel object's active state, which stays true through the closing animation and turns
// false only in CloseHidden.
bool IntroduceBoss::IsShowing() const {
    const Engine::Animator* a = anim.Get();
    return a && a->GetGameObject().ActiveSelf();
}

// With no messages, in Multiplay or without a panel, the action runs at once and neither
// OnStartShow nor OnEndShow is raised. Otherwise the panel opens and the lines play in order;
// after the last one the action runs first and OnEndShow follows. The panel stays open until Hide
// is called.
void IntroduceBoss::Show(const std::vector<std::string>& messageKeys, std::function<void()> onComplete) {
    if (onEntry) onEntry("IntroduceBoss.Show");
    // Drops a hide that still waits for its closing event, so that it can't close the panel under
    // the new dialogue. The dropped hide's action is not run.
    streamHide.Dispose();
    if (messageKeys.empty() || ModePlay() == EModePlay::Multiplay) {
        if (onComplete) onComplete();
        return;
    }
    Engine::Animator* panel = anim.Get();
    if (!panel) {
        Engine::Log::Warning("[IntroduceBoss] no dialogue panel: the boss dialogue completes at once");
        if (onComplete) onComplete();
        return;
    }
    Engine::Log::Info("Showing boss");
    if (Engine::Image* icon = imgIconNPC.Get(); icon && Boss() && !bossData->AvatarBoss.empty()) {
        if (const std::shared_ptr<Engine::Sprite> avatar = Engine::Resources::Load<Engine::Sprite>(bossData->AvatarBoss))
            icon->SetSprite(*avatar);
        icon->SetNativeSize();
    }
    panel->GetGameObject().SetActive(true);
    panel->SetBool("IsShowing", true);
    const Engine::Ref<IntroduceBoss> self(*this);
    PlayMessage(
        messageKeys, 0,
        [self, onComplete] {
            if (onComplete) onComplete();
            // Looked up again here because the action may have destroyed this object.
            if (IntroduceBoss* c = self.Get()) c->OnEndShow.Raise();
        },
        ++dialogueRun);
    OnStartShow.Raise();
}

// Shows one line and sets up both ways to the next: a click on the button, or a wait of 2 s after
// the text has been typed out. Both call the same advance action. The texts are looked up by key,
// then the player and map names are filled in.
void IntroduceBoss::PlayMessage(std::vector<std::string> keys, std::size_t index, std::function<void()> final, unsigned dialogue) {
    const Engine::Ref<IntroduceBoss> self(*this);
    auto advance = [self, keys, index, final, dialogue] {
        if (IntroduceBoss* c = self.Get()) c->Advance(keys, index, final, dialogue);
    };
    Engine::Button* button = btnSkip.Get();
    if (button) {
        // The previous line's listener goes first, otherwise one click would also advance with the
        // old index.
        if (streamBtnKip) button->OnClick().RemoveListener(streamBtnKip);
        streamBtnKip = button->OnClick().AddListener(advance);
        if (Engine::Text* label = button->GetGameObject().GetComponentInChildren<Engine::Text>(true))
            label->SetText(index + 1 == keys.size() ? std::string("OK") : ::Localization::GetContentOfKey("key_next", true));
    }
    std::string text = ::Localization::GetContentOfKey(keys[index], true);
    ReplaceAll(text, "{player_name}", UserDataManager::Instance().Profile().name);
    const MapController* map = MapController::Instance();
    ReplaceAll(text, "{map_name}", map ? ::Localization::GetContentOfKey(map->KeyOfMapName, true) : std::string());
    tweenText.Kill();
    // 0.3 s for each character, counted as UTF-8 characters and not bytes, with a limit of 1 s:
    // two characters take 0.6 s, four or more take the full second.
    const float typing = std::min(static_cast<float>(Engine::Utf8::Length(text)) * 0.3f, 1.0f);
    auto wait = [self, advance] {
        IntroduceBoss* c = self.Get();
        if (!c) return;
        c->tweenText.Kill();
        c->tweenText = Engine::Tweens::DelayedCall(2.0f, advance, true).SetLink(*c);
    };
    if (Engine::Text* message = txtMessage.Get()) {
        tweenText = ::ExtentionMethod::DOAnimText(*message, text, typing);
        tweenText.OnComplete(wait).SetLink(*this);
    } else {
        // Without a text field the typing time is still waited out, so the dialogue keeps its pace
        // and goes on to its end.
        tweenText = Engine::Tweens::DelayedCall(typing, wait, true).SetLink(*this);
    }
}

// Moves on to the next line, or closes the dialogue's run after the last one. With three keys,
// indexes 0 and 1 play the next line and index 2 runs `final`.
void IntroduceBoss::Advance(const std::vector<std::string>& keys, std::size_t index, const std::function<void()>& final,
                            unsigned dialogue) {
    if (dialogue != dialogueRun) return;  // a later dialogue replaced this one
    if (index + 1 < keys.size()) {
        PlayMessage(keys, index + 1, final, dialogue);
        return;
    }
    ++dialogueRun;  // the last line advances once
    tweenText.Kill();
    if (Engine::Button* button = btnSkip.Get(); button && streamBtnKip) button->OnClick().RemoveListener(streamBtnKip);
    streamBtnKip = 0;
    if (final) final();
}

// Starts the closing animation and finishes in CloseHidden when the animation raises its \"Start\"
// event. If the panel is already hidden or has no such event, it finishes at once. OnStartHide is
// raised in either case.
void IntroduceBoss::Hide(std::function<void()> onComplete) {
    if (onEntry) onEntry("IntroduceBoss.Hide");
    OnStartHide.Raise();
    tweenText.Kill();
    Engine::Log::Info("Hide boss");
    if (!IsShowing()) {
        CloseHidden(onComplete);
        return;
    }
    anim->SetBool("IsShowing", false);
    // A second Hide during the closing animation replaces the first, whose action is then dropped.
    streamHide.Dispose();
    AnimationEvent* events = anim->GetGameObject().GetComponentInChildren<AnimationEvent>(true);
    Engine::Event<>* start = events ? events->GetEvent("Start") : nullptr;
    if (!start) {
        Engine::Log::Warning("[IntroduceBoss] the dialogue panel has no \"Start\" event: it closes at once");
        CloseHidden(onComplete);
        return;
    }
    const Engine::Ref<IntroduceBoss> self(*this);
    const Engine::Ref<AnimationEvent> owner(*events);
    auto id = std::make_shared<Engine::ListenerId>(0);
    // Shared by the listener and the disposer: whichever comes first clears it, so the hide either
    // completes once or is cancelled, never both.
    auto pending = std::make_shared<bool>(true);
    *id = start->AddListener([self, owner, id, pending, onComplete] {
        if (!*pending) return;
        *pending = false;
        if (AnimationEvent* e = owner.Get())
            if (Engine::Event<>* ev = e->GetEvent("Start")) ev->RemoveListener(*id);
        IntroduceBoss* c = self.Get();
        if (!c) return;
        c->streamHide = Engine::Disposable();
        Engine::Log::Info("Event start in end hide");
        c->CloseHidden(onComplete);
    });
    streamHide = Engine::Disposable([owner, id, pending] {
        *pending = false;
        if (AnimationEvent* e = owner.Get())
            if (Engine::Event<>* ev = e->GetEvent("Start")) ev->RemoveListener(*id);
    });
}

// The panel is switched off before the action runs, so an action that calls Show opens it again
// and it stays open. OnEndHide comes after the action.
void IntroduceBoss::CloseHidden(const std::function<void()>& onComplete) {
    if (Engine::Animator* a = anim.Get()) a->GetGameObject().SetActive(false);
    if (onComplete) onComplete();
    OnEndHide.Raise();
}

// Plays the boss's win lines for a win and the lose lines for any other result. In Shadow mode or
// without a boss the action runs at once.
void IntroduceBoss::ShowWinLoseBossDialog(Vexor::Drivora::EndGameResult eGameResult, std::function<void()> onComplete) {
    if (onEntry) onEntry("IntroduceBoss.ShowWinLoseBossDialog");
    if (ModePlay() == EModePlay::Shadow || !Boss()) {
        if (onComplete) onComplete();
        return;
    }
    const bool win = eGameResult == Vexor::Drivora::EndGameResult::Win;
    const std::vector<std::string> keys = win ? bossData->WinMessageKeys : bossData->LoseMessageKeys;
    const auto saved = onEntry;
    onEntry = nullptr;  // one entry for the whole call
    Show(keys, std::move(onComplete));
    onEntry = saved;
}

// These three are called by the rig's signal receiver and pass the timeline's signals on to
// whoever listens, so each stage can subscribe only while it needs them.
void IntroduceBoss::CallStartShowCinematicBoss2() { OnStartShowCinematicBoss2.Raise(); }
void IntroduceBoss::CallBossComming() { OnBossComming.Raise(); }
void IntroduceBoss::CallEndCinematicBoss() { OnEndCinematicBoss.Raise(); }

// The rig, its camera and the black screen are switched together. The black screen may stay active
// during the shot, since its fade clip has made it clear by then.
void IntroduceBoss::ShowRig(bool show) {
    if (Engine::GameObject* rig = cinematicBoss.Get()) rig->SetActive(show);
    if (Engine::VirtualCamera* camera = cmCinematicBoss.Get()) camera->GetGameObject().SetActive(show);
    if (Engine::Image* black = imgBlackScreen.Get()) black->GetGameObject().SetActive(show);
}

// First stage: saves the car's place and driving values, moves the car to the chapter's staging
// place and waits until it has settled before Opening starts the timeline. The values must be
// saved before the later stages change them.
void IntroduceBoss::ShowCinematicBoss(Engine::GameObject* boss, std::function<void()> onComplete) {
    if (onEntry) onEntry("IntroduceBoss.ShowCinematicBoss");
    CarBehaviour* car = boss ? boss->GetComponentInChildren<CarBehaviour>() : nullptr;
    const MapController* map = MapController::Instance();
    Engine::GameObject* location = map ? map->GetBossCinematicLocationCurrentChapter() : nullptr;
    Engine::Timeline* timeline = playableCinematicBoss.Get();
    if (!car || !location || !timeline || !cinematicBoss) {
        // Without a boss car, a staging place or the authored rig there is nothing to show: the
        // car stays as it is and the countdown follows.
        Engine::Log::Warning("[IntroduceBoss] no boss car, staging place or cinematic rig: the boss cinematic completes at once");
        if (onComplete) onComplete();
        return;
    }
    // DriveStep switches the timeline off at the end of a run, so a later run has to switch it on
    // again.
    timeline->SetEnabled(true);
    if (cinematic) {
        cinematic->revTimer.Kill();
        cinematic->shake.Dispose();
        cinematic->drive.Dispose();
        cinematic->subscriptions.Dispose();
    }
    auto run = std::make_shared<Cinematic>();
    cinematic = run;
    run->boss = Engine::Ref<Engine::GameObject>(*boss);
    run->car = Engine::Ref<CarBehaviour>(*car);
    run->onComplete = std::move(onComplete);
    run->position = boss->Position();
    run->rotation = boss->Rotation();
    run->forward = boss->Forward();
    run->brakePower = car->carSetting.brakePower;
    run->power = car->StatsSetting.Power;
    run->acceleration = car->StatsSetting.Acceleration;
    run->handling = car->StatsSetting.Handling;
    run->maxSpeed = car->StatsSetting.MaxSpeed;
    ShowRig(true);
    if (Engine::CanvasGroup* group = imgBlackScreen->GetGameObject().GetComponent<Engine::CanvasGroup>()) group->SetAlpha(1.0f);
    // Time runs at three times its speed while the car drops onto the ground, which shortens the
    // wait. Opening sets it back to 1.
    if (timeScale) timeScale->timeScale = 3.0f;
    PlaceOnGround(*boss, location->Position(), location->Forward());
    run->body = car->myRigidbody ? car->myRigidbody : Engine::Ref<Engine::Rigidbody>(boss->GetComponent<Engine::Rigidbody>());
    const Engine::Ref<IntroduceBoss> self(*this);
    // First lets the condition pass only once, so Opening runs a single time however long the car
    // stays settled.
    run->subscriptions.Add(Engine::Streams::EveryUpdate()
                               .Skip(1)
                               .Where([run](const std::int64_t&) { return Settled(run->body.Get()); })
                               .First()
                               .TakeUntilDestroy(*this)
                               .Subscribe([self, run](std::int64_t) {
                                   if (IntroduceBoss* c = self.Get()) c->Opening(run);
                               }));
}

// Second stage: normal time, the timeline from its start, and the rig moved to where the car came
// to rest. The car revs and the camera shakes now and again at the 2.5 s signal; the 4.5 s signal
// leads to Arrival.
void IntroduceBoss::Opening(const std::shared_ptr<Cinematic>& run) {
    if (timeScale) timeScale->timeScale = 1.0f;
    if (Engine::Timeline* timeline = playableCinematicBoss.Get()) timeline->Play();
    Engine::GameObject* boss = run->boss.Get();
    if (Engine::GameObject* rig = cinematicBoss.Get()) {
        if (boss) rig->SetPositionAndRotation(boss->Position(), boss->Rotation());
        rig->SetActive(true);
    }
    Rev(run, 1.0f);
    Shake(run, 2.0f, 0.6f, 0.18f);
    const Engine::Ref<IntroduceBoss> self(*this);
    run->secondShowKey = OnStartShowCinematicBoss2.Add([self, run] {
        IntroduceBoss* c = self.Get();
        if (!c) return;
        c->OnStartShowCinematicBoss2.Remove(run->secondShowKey);
        c->Rev(run, 1.0f);
        c->Shake(run, 2.0f, 0.6f, 0.18f);
    });
    run->commingKey = OnBossComming.Add([self, run] {
        IntroduceBoss* c = self.Get();
        if (!c) return;
        c->OnBossComming.Remove(run->commingKey);
        c->Arrival(run);
    });
}

// Gives full throttle with the brake held for `duration` seconds, then lets go of the throttle
// only. The brake stays on until DriveStep releases it.
void IntroduceBoss::Rev(const std::shared_ptr<Cinematic>& run, float duration) {
    CarBehaviour* car = run->car.Get();
    if (!car) return;
    car->carSetting.automaticGear = true;
    car->InputEntry.Accel = 1.0f;
    car->InputEntry.Brake = true;
    // An earlier timer would otherwise cut the new rev short.
    run->revTimer.Kill();
    const Engine::Ref<CarBehaviour> carRef(*car);
    run->revTimer = Engine::Tweens::DelayedCall(duration, [carRef] {
                        if (CarBehaviour* c = carRef.Get()) c->InputEntry.Accel = 0.0f;
                    }).SetLink(*this);
}

// Replaces the running shake with a new one. Each update maps the elapsed time to 0..1, reads the
// shake curve there and multiplies by `strength`; the stream ends once the elapsed time passes
// `duration`. A camera without noise is left alone.
void IntroduceBoss::Shake(const std::shared_ptr<Cinematic>& run, float duration, float strength, float frequency) {
    run->shake.Dispose();
    Engine::CameraNoise* noise = cmCinematicBoss ? cmCinematicBoss->Noise() : nullptr;
    if (!noise) return;
    const Engine::Ref<Engine::CameraNoise> noiseRef(*noise);
    const Engine::Ref<IntroduceBoss> self(*this);
    auto t = std::make_shared<float>(0.0f);
    auto step = [self, noiseRef, t, duration, strength, frequency] {
        IntroduceBoss* c = self.Get();
        Engine::CameraNoise* n = noiseRef.Get();
        if (!c || !n || *t > duration) return false;
        n->FrequencyGain = frequency;
        n->AmplitudeGain = c->noiseWhenCinematicBrake.Evaluate(TMath::RemapClamp(*t, 0.0f, duration, 0.0f, 1.0f)) * strength;
        *t += Engine::Time::DeltaTime();
        return true;
    };
    if (!step()) return;
    auto holder = std::make_shared<Engine::Disposable>();
    *holder = Engine::Streams::EveryUpdate().TakeUntilDestroy(*this).Subscribe([step, holder](std::int64_t) {
        if (!step()) holder->Dispose();
    });
    run->shake = *holder;
}

// Third stage: places the rig at the grid place, holds the timeline and sets the car down 30
// behind that place, facing it. Time is sped up again until the car has settled, then RunIn takes
// over.
void IntroduceBoss::Arrival(const std::shared_ptr<Cinematic>& run) {
    Engine::GameObject* boss = run->boss.Get();
    if (!boss) return;
    if (Engine::VirtualCamera* camera = cmCinematicBoss.Get()) {
        Engine::GameObject& cameraObject = camera->GetGameObject();
        const Engine::Vector3 look = boss->Position() - cameraObject.Position();
        if (look.sqrMagnitude() > 1e-8f) cameraObject.SetRotation(Engine::Quaternion::LookRotation(look));
        camera->LookAt = run->boss;
    }
    if (Engine::GameObject* rig = cinematicBoss.Get()) rig->SetPositionAndRotation(run->position, run->rotation);
    if (Engine::Timeline* timeline = playableCinematicBoss.Get()) timeline->Pause();
    if (timeScale) timeScale->timeScale = 3.0f;
    run->distanceSpawn = 30.0f;
    // The point returned is the real start of the run-in, which may differ from the one asked for.
    // DriveStep measures progress from it.
    run->posStartComming = PlaceOnGround(*boss, run->position - run->forward * run->distanceSpawn, run->forward);
    const Engine::Ref<IntroduceBoss> self(*this);
    // The car's velocity has just been set to zero, which already counts as settled, so the first
    // physics tick is passed over.
    run->subscriptions.Add(Engine::Streams::EveryFixedUpdate()
                               .Skip(1)
                               .Where([run](const std::int64_t&) { return Settled(run->body.Get()); })
                               .First()
                               .TakeUntilDestroy(*this)
                               .Subscribe([self, run](std::int64_t) {
                                   if (IntroduceBoss* c = self.Get()) c->RunIn(run);
                               }));
}

// Fourth stage: resumes the timeline at normal speed and launches the car. From here a late update
// stream narrows the view as the car comes closer, and a physics stream steers and brakes it
// through DriveStep.
void IntroduceBoss::RunIn(const std::shared_ptr<Cinematic>& run) {
    if (Engine::Timeline* timeline = playableCinematicBoss.Get()) timeline->Resume();
    if (timeScale) timeScale->timeScale = 1.0f;
    CarBehaviour* car = run->car.Get();
    if (!car) return;
    // Rev has already switched to automatic gears, so this matters only if something has switched
    // them off since.
    if (!car->carSetting.automaticGear) {
        car->InputEntry.OnShiftUp.Raise();
        car->carSetting.automaticGear = true;
    }
    if (Engine::Rigidbody* body = run->body.Get()) body->SetVelocity(car->GetGameObject().Forward() * 20.0f);
    const Engine::Ref<IntroduceBoss> self(*this);
    run->subscriptions.Add(Engine::Streams::EveryLateUpdate().TakeUntilDestroy(*this).Subscribe([self, run](std::int64_t) {
        IntroduceBoss* c = self.Get();
        const Engine::GameObject* boss = run->boss.Get();
        Engine::VirtualCamera* camera = c ? c->cmCinematicBoss.Get() : nullptr;
        if (!boss || !camera) return;
        camera->lens.FieldOfView =
            c->curverFOVByDistance.Evaluate(Engine::Vector3::Distance(boss->Position(), run->position) / run->distanceSpawn);
    }));
    run->drive = Engine::Streams::EveryFixedUpdate().TakeUntilDestroy(*this).Subscribe([self, run](std::int64_t) {
        if (IntroduceBoss* c = self.Get()) c->DriveStep(run);
    });
}

// One physics step of the run-in. In the far half the car rolls with light throttle; in the near
// half its speed is held under the brake curve; when it has arrived or stopped, the timeline is
// shut down and the dialogue is scheduled.
void IntroduceBoss::DriveStep(const std::shared_ptr<Cinematic>& run) {
    CarBehaviour* car = run->car.Get();
    Engine::GameObject* boss = run->boss.Get();
    Engine::Rigidbody* body = run->body.Get();
    if (!car || !boss || !body) {
        run->drive.Dispose();
        return;
    }
    ShowRig(true);
    const float d = Engine::Vector3::Distance(boss->Position(), run->position);
    car->carSetting.brakePower = 100.0f;
    car->StatsSetting.Power = car->StatsSetting.Acceleration = car->StatsSetting.Handling = car->StatsSetting.MaxSpeed = 1.0f;
    const Engine::Vector3 span = run->position - run->posStartComming;
    const float length = span.magnitude();
    const Engine::Vector3 u = length > 1e-6f ? span / length : run->forward;
    // Distance covered along the straight line from start to grid place, so drifting sideways adds
    // nothing. The line's direction falls back to the car's old heading when the two points
    // coincide.
    const float covered = Engine::Vector3::Dot(boss->Position() - run->posStartComming, u);
    // The added 0.01 makes progress reach 1 slightly early: on a 30 m line the car counts as
    // arrived after 29.7 m. Without it the falling speed limit would leave the last stretch to a
    // crawl.
    const float progress = std::clamp(TMath::RemapClamp(covered, 0.0f, length, 0.0f, 1.0f) + 0.01f, 0.0f, 1.0f);
    car->InputEntry.Steer = PlayerBehaviour::CalculateSteerAngle(*boss, run->position, 90.0f);
    // Half of 30, so braking begins within 15 of the grid place.
    if (d > run->distanceSpawn * 0.5f) {
        car->InputEntry.Accel = 0.1f;
        car->InputEntry.Brake = false;
        return;
    }
    if (progress < 1.0f && car->speed >= 0.02f) {
        car->InputEntry.Brake = true;
        // Halfway along, progress is 0.51 and the curve set in Create allows about 9.8. Only the
        // horizontal speed is limited; the vertical part is kept so the car still falls and
        // follows the ground.
        const float cap = curverBrake.Evaluate(progress);
        Engine::Vector3 velocity = body->Velocity();
        Engine::Vector3 flat{velocity.x, 0.0f, velocity.z};
        if (flat.magnitude() > cap) flat = flat.normalized() * cap;
        velocity = {flat.x, velocity.y, flat.z};
        body->SetVelocity(velocity);
        // The shake weakens with the car's speed: at 15 its strength is 1, and from 30 up it stays
        // at 2.
        Shake(run, 1.0f, 2.0f * TMath::RemapClamp(velocity.magnitude(), 0.0f, 30.0f, 0.0f, 1.0f), 2.5f);
        return;
    }
    car->InputEntry.Accel = 0.0f;
    if (Engine::Timeline* timeline = playableCinematicBoss.Get()) {
        timeline->Stop();
        timeline->SetEnabled(false);
    }
    if (Engine::GameObject* rig = cinematicBoss.Get())
        if (Engine::Animator* a = rig->GetComponent<Engine::Animator>()) a->SetEnabled(false);
    // Ends the physics stream before the dialogue is scheduled, so this final part runs once.
    run->drive.Dispose();
    const Engine::Ref<IntroduceBoss> self(*this);
    // One second after the stop the begin lines are shown, then the panel is hidden and the
    // cinematic ends. With no lines Show completes at once, and Hide does too if the panel is
    // closed, so EndCinematic is still reached.
    run->subscriptions.Add(Engine::Streams::Timer(1.0f).TakeUntilDestroy(*this).Subscribe([self, run](std::int64_t) {
        IntroduceBoss* c = self.Get();
        if (!c) return;
        std::vector<std::string> keys = c->Boss() ? c->bossData->BeginMessageKeys : std::vector<std::string>{};
        c->Show(keys, [self, run] {
            if (IntroduceBoss* d = self.Get())
                d->Hide([self, run] {
                    if (IntroduceBoss* e = self.Get()) e->EndCinematic(run);
                });
        });
    }));
}

// Last stage: gives the car back its saved driving values and its exact place, as the run-in may
// stop short of it, then hides the rig and ends the run's streams.
void IntroduceBoss::EndCinematic(const std::shared_ptr<Cinematic>& run) {
    Engine::Log::Info("end cine boss");
    if (CarBehaviour* car = run->car.Get()) {
        car->InputEntry.Accel = 0.0f;
        car->InputEntry.Brake = false;
        car->carSetting.brakePower = run->brakePower;
        car->StatsSetting.Power = run->power;
        car->StatsSetting.Acceleration = run->acceleration;
        car->StatsSetting.Handling = run->handling;
        car->StatsSetting.MaxSpeed = run->maxSpeed;
    }
    if (Engine::GameObject* boss = run->boss.Get()) boss->SetPositionAndRotation(run->position, run->rotation);
    if (Engine::GameObject* rig = cinematicBoss.Get()) rig->SetActive(false);
    if (Engine::Image* black = imgBlackScreen.Get()) black->GetGameObject().SetActive(false);
    run->revTimer.Kill();
    run->shake.Dispose();
    run->drive.Dispose();
    run->subscriptions.Dispose();
    // A listener that has fired is already gone; this removes one whose signal never came, so it
    // can't act on a finished run.
    OnStartShowCinematicBoss2.Remove(run->secondShowKey);
    OnBossComming.Remove(run->commingKey);
    // Clears the current run only if it is still this one, so a newer run is not lost.
    if (cinematic == run) cinematic.reset();
    // Called last, when the car and the streams are already in their final state, so the action
    // may start the next step or another cinematic.
    if (run->onComplete) run->onComplete();
}

}  // namespace Vexor::Drivora2
