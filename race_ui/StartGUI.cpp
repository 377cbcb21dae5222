/*
 * Runs the race's start countdown with its rev gauge, shaking camera and perfect-start bonus, and
 * the countdown that closes a race. Show drives the start with its own timers, while
 * OnCountdownMessage is driven by counts passed in from outside; both finish in Complete, which
 * judges the revs and reports the end. Update keeps gasValue current while the gauge is visible,
 * and Complete relies on its last value. StartGUIPort passes the race's calls to the StartGUI in
 * the scene and, when there is none, lets the race go on without a countdown.
 */
#include "race_ui/StartGUI.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "app/account/GameManager.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reactive/PointerStreams.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "race/IngameController.h"
#include "race/PlaymodeBase.h"
#include "race/car/CarBehaviour.h"
#include "race/car/PlayerBehaviour.h"
#include "race/car/SkillRewards.h"
#include "race/ports/RaceSession.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

namespace {

using Vexor::Drivora::EModePlay;
using Vexor::Drivora::GameManager;

/// Engine speed at the top of the gauge (rpm).
constexpr float kGaugeRpm = 5000.0f;
/// Steps of the single-player countdown (s of game time from its start).
constexpr float kSecondNumber = 1.5f, kThirdNumber = 3.0f, kComplete = 4.5f, kHideGo = 6.0f;
/// The perfect start's acceleration factor and how long it lasts (s of game time).
constexpr float kPerfectFactor = 1.1f, kPerfectSeconds = 3.0f;

// Gives null when the controller, the player or the car is not there yet, so callers must check
// it.
CarBehaviour* LocalCar() {
    const IngameController* controller = IngameController::Instance();
    const PlayerBehaviour* me = controller ? controller->MyPlayer.Get() : nullptr;
    return me ? me->Car.Get() : nullptr;
}

// An index outside the list gives null, so the number methods skip images that were not set up.
Engine::Image* At(const std::vector<Engine::Ref<Engine::Image>>& images, int id) {
    return id >= 0 && id < static_cast<int>(images.size()) ? images[static_cast<std::size_t>(id)].Get() : nullptr;
}

void SetMaterialFloat(Engine::Image* image, const char* property, float value) {
    if (!image) return;
    Engine::Material material = image->GetMaterial();
    material.SetFloat(property, value);
    image->SetMaterial(std::move(material));
}

/// Keeps the car's acceleration for the bonus time, then writes the kept value back.
Engine::Routine HoldAcceleration(Engine::Ref<CarBehaviour> car, float kept) {
    co_await Engine::WaitSeconds(kPerfectSeconds);
    // The kept value overwrites whatever acceleration the car has by then. A car destroyed during
    // the wait is skipped.
    if (CarBehaviour* c = car.Get()) c->StatsSetting.Acceleration = kept;
}

/// Runs one step of the countdown's end; a failing step is logged and the next ones still run.
void Guarded(const char* step, const std::function<void()>& action) {
    // An empty action is skipped, so Complete can be called without a callback.
    try {
        if (action) action();
    } catch (const std::exception& e) {
        Engine::Log::Error("[StartGUI] Complete: {0} failed: {1}", step, e.what());
    } catch (...) {
        Engine::Log::Error("[StartGUI] Complete: {0} failed", step);
    }
}

}  // namespace

void StartGUI::Awake() {
    isShowing = false;
    Singleton::Awake();
    // Leaving here keeps the second copy from subscribing to the gas button.
    if (Instance() != this) return;  // a second copy: its object goes at the end of the frame
    if (GasUI) GasUI->SetActive(false);
    if (cmCamCount) {
        cmCamCount->GetGameObject().SetActive(false);
        noiseCam = Engine::Ref<Engine::CameraNoise>(cmCamCount->Noise());
    }
    if (btnGas) {
        animGas = Engine::Ref<Engine::Animator>(btnGas->GetComponent<Engine::Animator>());
        Engine::PointerStreams& streams = Engine::PointerStreams::Of(btnGas->GetGameObject());
        // The handlers capture this bare, so the subscriptions must end with this component.
        streams.OnPointerDownAsObservable().TakeUntilDestroy(*this).Subscribe([this](const Engine::PointerEventData&) {
            IsGas = true;
            if (Engine::Animator* anim = animGas.Get()) anim->SetTrigger("Gas");
        });
        streams.OnPointerUpAsObservable().TakeUntilDestroy(*this).Subscribe([this](const Engine::PointerEventData&) { IsGas = false; });
    }
    Engine::Input::SetSimulateMouseWithTouches(true);
    positionSmall.clear();
    positionLarge.clear();
    // Remembers where each number stands before any animation moves it; CountDownEndGame puts the
    // numbers back there. A missing image still adds an entry, which keeps both position lists in
    // step with numberSmall.
    for (std::size_t i = 0; i < numberSmall.size(); ++i) {
        const Engine::Image* small = numberSmall[i].Get();
        const Engine::Image* large = i < numberLarge.size() ? numberLarge[i].Get() : nullptr;
        positionSmall.push_back(small ? small->GetGameObject().Position() : Engine::Vector3::zero);
        positionLarge.push_back(large ? large->GetGameObject().Position() : Engine::Vector3::zero);
    }
}

void StartGUI::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (IsGas && Engine::Input::GetMouseButtonUp(0)) IsGas = false;  // a release anywhere on the screen
    if (!GasUI || !GasUI->ActiveSelf()) {
        // With the gauge hidden the value drains by 0.5 per second, so 0.8 reaches zero after 1.6
        // seconds.
        gasValue = std::max(0.0f, gasValue - 0.5f * dt);
        return;
    }
    const CarBehaviour* car = LocalCar();
    if (!car) return;
    // Maps engine speed to a fraction of the gauge: 2500 rpm gives 0.5. The bounds in
    // rpmPerfectRange are compared on this same scale.
    gasValue = TMath::Remap(car->motorRPM, 0.0f, kGaugeRpm, 0.0f, 1.0f);
    SetMaterialFloat(imgProgressGas.Get(), "_FillValue", gasValue);
    // The lower bound goes to "_FillValue2" and the upper one to "_Fillvalue1". The two names
    // differ in capitals, so they cannot be built from one pattern.
    SetMaterialFloat(imgPerfectRangeGas.Get(), "_FillValue2", car->StatsSetting.rpmPerfectRange.x);
    SetMaterialFloat(imgPerfectRangeGas.Get(), "_Fillvalue1", car->StatsSetting.rpmPerfectRange.y);
    if (Engine::RectTransform* gauge = GasProgress.Get()) {
        // Picks a new random target each frame, with a reach that grows with the revs, so the
        // gauge trembles harder near the top.
        const Engine::Vector2 target(Engine::Random::Value() * gasValue * 20.0f, Engine::Random::Value() * gasValue * 20.0f);
        const Engine::Vector2 at = gauge->AnchoredPosition();
        // Covers part of the way per frame, about 0.37 at 60 frames per second. The clamp keeps a
        // long frame from overshooting the target.
        gauge->SetAnchoredPosition(at + (target - at) * Engine::Mathf::Clamp01(dt * 22.0f));
    }
    if (Engine::CameraNoise* noise = noiseCam.Get()) {
        // The camera shakes more strongly and faster with the revs: at half gauge the amplitude is
        // 0.1 and the frequency 20.
        noise->AmplitudeGain = gasValue * 0.2f;
        noise->FrequencyGain = TMath::Remap(gasValue, 0.0f, 1.0f, 10.0f, 30.0f);
    }
}

// Only a spectator in multiplayer goes without the gauge. A missing game manager or local client
// counts as a driver.
bool StartGUI::ShowsGauge() const {
    const GameManager* game = GameManager::Instance();
    if (!game || game->ModePlay != EModePlay::Multiplay) return true;
    const auto client = IGameNetPortal::Current().LocalClient();
    return !(client && client->isSpectator);
}

bool StartGUI::IsFreeRoam() const {
    const IngameController* controller = IngameController::Instance();
    return controller && dynamic_cast<const PlaymodeFreeRoam*>(controller->CurrentPlayMode.Get()) != nullptr;
}

// Switches the camera on even when there is no car or view to copy; it then stays where it was.
void StartGUI::PlaceCountCamera() {
    Engine::VirtualCamera* camera = cmCamCount.Get();
    if (!camera) return;
    camera->GetGameObject().SetActive(true);
    const CarBehaviour* car = LocalCar();
    if (!car || car->cameraView.cameraSwitchView.empty()) return;
    if (const Engine::GameObject* view = car->cameraView.cameraSwitchView.front().Get())
        camera->GetGameObject().SetPositionAndRotation(view->Position(), view->Rotation());
}

void StartGUI::After(float seconds, std::function<void()> call, bool realTime) {
    // The callbacks capture this bare, so each delayed call is linked to this component and does
    // not outlive it.
    Engine::Tweens::DelayedCall(seconds, std::move(call), realTime).SetLink(*this);
}

void StartGUI::Show(std::function<void()> onComplete) {
    if (GasUI && ShowsGauge()) GasUI->SetActive(true);
    PlaceCountCamera();
    isShowing = true;
    if (IsFreeRoam()) {
        // Free roam has no count: the numbers are hidden, Complete runs at once, and OnStartCount
        // is not raised although OnEndCount is.
        for (int id = 0; id < 3; ++id) HideNumber(id);
        Complete(std::move(onComplete));
        HideGO();
        return;
    }
    ShowNumber(0);
    OnStartCount.Raise();
    // All steps are scheduled now and measured from this moment: the second number at 1.5 s, the
    // third at 3 s, Complete at 4.5 s and the end of GO at 6 s. The third number has no timer of
    // its own because Complete hides it.
    After(kSecondNumber, [this] {
        HideNumber(0);
        ShowNumber(1);
    });
    After(kThirdNumber, [this] {
        HideNumber(1);
        ShowNumber(2);
    });
    After(kComplete, [this, onComplete = std::move(onComplete)] { Complete(onComplete); });
    After(kHideGo, [this] { HideGO(); });
}

// Opens the countdown without starting timers; the numbers then follow from later calls of
// OnCountdownMessage.
void StartGUI::PrepareShow() {
    if (GasUI && ShowsGauge()) GasUI->SetActive(true);
    if (IsFreeRoam()) {
        for (int id = 0; id < 3; ++id) HideNumber(id);
        Complete(nullptr);
        HideGO();
        return;
    }
    PlaceCountCamera();
    isShowing = true;
    OnStartCount.Raise();
}

void StartGUI::ShowNumber(int id) {
    for (Engine::Image* image : {At(numberSmall, id), At(numberLarge, id)}) {
        if (!image) continue;
        Engine::GameObject& object = image->GetGameObject();
        // The present position is taken as the resting place, so a number that HideNumber has
        // pushed aside must be put back before it is shown again.
        const Engine::Vector3 home = object.Position();
        Engine::Color colour = image->GetColor();
        // Full opacity is set as the goal explicitly, because HideNumber leaves the image at alpha
        // zero.
        colour.a = 1.0f;
        Engine::Color clear = colour;
        clear.a = 0.0f;
        image->SetColor(clear);
        const float offset = image == At(numberSmall, id) ? offsetSmall : offsetLarge;
        // Starts to the left of the resting place, and movingTime brings the number in while it
        // fades up.
        object.SetPosition({home.x - offset, home.y, 0.0f});
        Engine::Tweens::Move(object, home, movingTime);
        Engine::UiTweens::ToColor(*image, colour, movingTime);
        object.SetActive(true);
    }
}

void StartGUI::HideNumber(int id) {
    for (Engine::Image* image : {At(numberSmall, id), At(numberLarge, id)}) {
        if (!image) continue;
        Engine::GameObject& object = image->GetGameObject();
        const Engine::Vector3 at = object.Position();
        // Moves both sizes to the right by offsetSmall from wherever they are now. This shift also
        // happens to images that were never shown.
        Engine::Tweens::Move(object, {at.x + offsetSmall, at.y, at.z}, movingTime).SetEase(Engine::Ease::OutCubic);
        Engine::UiTweens::ToAlpha(*image, 0.0f, movingTime)
            .SetEase(Engine::Ease::OutCubic)
            .OnComplete([ref = Engine::Ref<Engine::Image>(image)] {
                // The object is switched off only after the fade, and the image may be gone by
                // then, hence the Ref.
                if (Engine::Image* live = ref.Get()) live->GetGameObject().SetActive(false);
            });
    }
}

void StartGUI::Complete(std::function<void()> onComplete) {
    // Each step is guarded on its own, so a failing display step cannot keep onComplete from
    // running.
    Guarded("hiding the count camera and the gauge", [this] {
        if (cmCamCount) cmCamCount->GetGameObject().SetActive(false);
        if (GasUI) GasUI->SetActive(false);
    });
    Guarded("HideNumber", [this] { HideNumber(2); });
    // The gauge is already hidden here, but no Update has run since, so gasValue still holds the
    // revs of the last frame.
    Guarded("CheckPerfectSkillreward", [this] { CheckPerfectSkillreward(); });
    Guarded("ShowGO", [this] { ShowGO(); });
    Guarded("onComplete", onComplete);
    Guarded("OnEndCount", [this] { OnEndCount.Raise(); });
    // Cleared last, so callbacks and OnEndCount listeners still see the countdown as showing.
    isShowing = false;
}

void StartGUI::CheckPerfectSkillreward() {
    CarBehaviour* car = LocalCar();
    if (!car) return;
    const Engine::Vector2 range = car->StatsSetting.rpmPerfectRange;
    SkillRewards* skills = car->GetGameObject().GetComponent<SkillRewards>();
    // Both bounds count as perfect. With a range of 0.6 to 0.8, engine speeds from 3000 to 4000
    // rpm earn the bonus. A car without SkillRewards gets neither the reward nor the extra
    // acceleration.
    if (gasValue < range.x || gasValue > range.y || !skills) return;
    Engine::Log::Info("PrefectGas reward!");
    skills->TriggerPrefectGas();
    const float kept = car->StatsSetting.Acceleration;
    // An acceleration of 10 becomes 11 for three seconds. The old value is handed to the routine
    // rather than divided out later, so it returns exactly.
    car->StatsSetting.Acceleration = kept * kPerfectFactor;
    StartRoutine(HoldAcceleration(Engine::Ref<CarBehaviour>(car), kept));
}

void StartGUI::ShowGO() {
    Engine::Image* image = go.Get();
    if (!image) return;
    // The image's own colour and scale are the goal; it starts transparent and at double size and
    // shrinks into place.
    const Engine::Color colour = image->GetColor();
    Engine::Color clear = colour;
    clear.a = 0.0f;
    image->SetColor(clear);
    Engine::UiTweens::ToColor(*image, colour, movingTime);
    Engine::GameObject& object = image->GetGameObject();
    const Engine::Vector3 scale = object.LocalScale();
    object.SetLocalScale(scale * 2.0f);
    Engine::Tweens::Scale(object, scale, movingTime);
    object.SetActive(true);
}

// Fades the image out but leaves its object active.
void StartGUI::HideGO() {
    if (Engine::Image* image = go.Get()) Engine::UiTweens::ToAlpha(*image, 0.0f, movingTime);
}

void StartGUI::CountDownEndGame() {
    // The start countdown has pushed the numbers aside, so they return to the positions kept by
    // Awake. Those lists have one entry for each small number.
    for (std::size_t i = 0; i < positionSmall.size(); ++i) {
        if (Engine::Image* small = numberSmall[i].Get()) small->GetGameObject().SetPosition(positionSmall[i]);
        if (Engine::Image* large = i < numberLarge.size() ? numberLarge[i].Get() : nullptr)
            large->GetGameObject().SetPosition(positionLarge[i]);
    }
    const auto ended = [] {
        const IngameController* controller = IngameController::Instance();
        return controller && controller->StateGame == IngameController::stateGame::End;
    };
    After(
        1.0f,
        [this, ended] {
            ShowNumber(0);
            After(kSecondNumber, [this, ended] {
                HideNumber(0);
                // A race that has ended in the meantime shows no further number, yet OnEndCount is
                // still raised, so listeners are not left waiting.
                if (!ended()) ShowNumber(1);
            });
            After(kThirdNumber, [this, ended] {
                HideNumber(1);
                if (!ended()) ShowNumber(2);
            });
            After(kComplete, [this] { HideNumber(2); });
            After(kHideGo, [this] { OnEndCount.Raise(); });
        },
        true);
}

// Switches the images off at once, without a fade. Steps already scheduled keep running.
void StartGUI::HideAllNumber() {
    for (const auto* images : {&numberSmall, &numberLarge})
        for (const Engine::Ref<Engine::Image>& image : *images)
            if (Engine::Image* live = image.Get()) live->GetGameObject().SetActive(false);
}

void StartGUI::OnCountdownMessage(int count, const std::function<void()>& raceStart) {
    // A count of 4 or more opens the display. 3 shows the first number, 2 shows the second and
    // hides the first, and 1 shows the third and hides the second. Zero or less completes the
    // countdown, which hides the third.
    if (count >= 4) {
        PrepareShow();
    } else if (count >= 1) {
        ShowNumber(3 - count);
        if (count <= 2) HideNumber(2 - count);
    } else {
        Complete(nullptr);
        After(kSecondNumber, [this] { HideGO(); });
        // The race starts after Complete, so the bonus has been judged on the revs before the
        // start.
        if (raceStart) raceStart();
    }
}

namespace {

// Anchors are set before size and position because both are measured against them; at is the
// offset from the parent's centre.
Engine::RectTransform& Rect(Engine::GameObject& parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size) {
    Engine::RectTransform& rect = parent.CreateChild(name).AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

Engine::Image& Picture(Engine::GameObject& parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size, bool shown = true) {
    Engine::GameObject& object = Rect(parent, name, at, size).GetGameObject();
    object.SetActive(shown);
    return object.AddComponent<Engine::Image>();
}

}  // namespace

StartGUI& StartGUI::Build(Engine::GameObject& canvas) {
    Engine::GameObject& object = canvas.CreateChild("StartGUI");
    object.AddComponent<Engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The object stays inactive until every reference is filled in, because Awake reads the gas
    // button, the camera and the number positions.
    object.SetActive(false);
    StartGUI& gui = object.AddComponent<StartGUI>();

    Engine::GameObject& gas = Rect(object, "GasUI", {0.0f, -120.0f}, {600.0f, 260.0f}).GetGameObject();
    gui.GasUI = Engine::Ref<Engine::GameObject>(gas);
    Engine::RectTransform& gauge = Rect(gas, "GasProgress", {0.0f, 60.0f}, {500.0f, 60.0f});
    gui.GasProgress = Engine::Ref<Engine::RectTransform>(gauge);
    Engine::Image& fill = Picture(gauge.GetGameObject(), "imgProgressGas", {0.0f, 0.0f}, {500.0f, 60.0f});
    fill.SetMaterial(Engine::Material("UI/GaugeFill"));
    gui.imgProgressGas = Engine::Ref<Engine::Image>(fill);
    Engine::Image& band = Picture(gauge.GetGameObject(), "imgPerfectRangeGas", {0.0f, 0.0f}, {500.0f, 60.0f});
    band.SetMaterial(Engine::Material("UI/GaugeRange"));
    gui.imgPerfectRangeGas = Engine::Ref<Engine::Image>(band);
    Engine::Image& button = Picture(gas, "btnGas", {0.0f, -50.0f}, {220.0f, 100.0f});
    button.GetGameObject().AddComponent<Engine::Animator>();
    gui.btnGas = Engine::Ref<Engine::Button>(button.GetGameObject().AddComponent<Engine::Button>());

    for (int i = 0; i < 3; ++i) {
        // Index 0 is the number 3 and index 2 the number 1, the order ShowNumber and
        // OnCountdownMessage count in.
        const std::string number = std::to_string(3 - i);
        gui.numberSmall.emplace_back(&Picture(object, "Small " + number, {0.0f, 220.0f}, {120.0f, 120.0f}, false));
        gui.numberLarge.emplace_back(&Picture(object, "Large " + number, {0.0f, 60.0f}, {260.0f, 260.0f}, false));
    }
    gui.go = Engine::Ref<Engine::Image>(Picture(object, "GO", {0.0f, 60.0f}, {400.0f, 260.0f}, false));

    // The count camera sits at the car's switch view while counting; the revs shake it.
    Engine::GameObject& camera = Engine::GameObject::Create("CM CountCamera");
    // The camera is an object of its own outside the canvas, so it can take the car's view; Awake
    // switches it off until a countdown begins.
    gui.cmCamCount = Engine::Ref<Engine::VirtualCamera>(camera.AddComponent<Engine::VirtualCamera>());
    Engine::CameraNoise& noise = camera.AddComponent<Engine::CameraNoise>();
    noise.profile.PositionNoise = {{{0.5f, 0.01f}, {0.6f, 0.01f}, {}}};
    noise.profile.OrientationNoise = {{{0.4f, 0.1f}, {0.5f, 0.1f}, {0.3f, 0.2f}}};

    object.SetActive(true);
    return gui;
}

void StartGUIPort::Show(std::function<void()> onComplete) {
    // The display is looked up on each call and not kept, so the port holds no reference to one
    // from an earlier scene.
    if (StartGUI* gui = Engine::FindObjectOfType<StartGUI>()) {
        gui->Show(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();  // no countdown in this scene: the race starts at once
}

void StartGUIPort::OnCountdownMessage(int count, std::function<void()> raceStart) {
    if (StartGUI* gui = Engine::FindObjectOfType<StartGUI>()) {
        gui->OnCountdownMessage(count, raceStart);
        return;
    }
    if (count == 0 && raceStart) raceStart();  // no countdown in this scene: the race starts at 0
}

// Without a display the gas counts as released, and gasValue reads as zero.
bool StartGUIPort::IsGas() const {
    const StartGUI* gui = Engine::FindObjectOfType<StartGUI>();
    return gui && gui->IsGas;
}

float StartGUIPort::gasValue() const {
    const StartGUI* gui = Engine::FindObjectOfType<StartGUI>();
    return gui ? gui->gasValue : 0.0f;
}

// OnEndCount is raised by the start countdown as well, so the callback is added only now, just
// before the closing count begins.
void StartGUIPort::CountDownEndGame(std::function<void()> onEndCount) {
    if (StartGUI* gui = Engine::FindObjectOfType<StartGUI>()) {
        // Each call listens again; the listeners go with the race scene's display.
        gui->OnEndCount.Add(std::move(onEndCount));
        gui->CountDownEndGame();
        return;
    }
    if (onEndCount) onEndCount();  // no countdown in this scene: the race ends at once
}

void StartGUIPort::HideAllNumber() {
    if (StartGUI* gui = Engine::FindObjectOfType<StartGUI>()) gui->HideAllNumber();
}

}  // namespace Vexor::Drivora2
