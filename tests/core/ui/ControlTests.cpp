/*
 * Drives timers, progress bars, buttons, sound relays and toggles on a test canvas, moving the
 * engine loop by fixed amounts instead of waiting. Each test builds its widgets, advances time or
 * sends pointer events, and then reads back what the widget shows or which callbacks ran.
 * ControlTest supplies one shared canvas per test, and BarTest adds a wired progress bar to it.
 * Callbacks capture locals by reference, so those locals have to outlive the callbacks' last use.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/UiSounds.h"
#include "core/ui/BaseProgressBar.h"
#include "core/ui/ButtonBase.h"
#include "core/ui/Timer.h"
#include "core/ui/UiWidgets.h"
#include "engine/time/Time.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Vexor::Lib::UI;
using Engine::TimeSpan;
using Engine::Vector3;

namespace {
class ControlTest : public UiTest {
protected:
    // Creates the canvas on first use and returns the same object afterwards, so that all the
    // widgets of a test sit under one root and switching it off reaches them together.
    Engine::GameObject& Canvas() {
        if (!canvas) canvas = Engine::Ref<Engine::GameObject>(MakeCanvas().GetGameObject());
        return *canvas;
    }
    Engine::Ref<Engine::GameObject> canvas;
};
}  // namespace

TEST_F(ControlTest, ACountdownOf90Point7SecondsTicks90DownTo0AndCompletesOnce) {
    auto& timer = Canvas().AddComponent<Timer>();
    std::vector<int> seconds;
    int completes = 0;
    // The cast to int cuts the fraction, so the first report of a 90.7 second countdown is 90. The
    // final argument selects real time, which is why the countdown still moves with the time scale
    // at 0.
    timer.Countdown(
        TimeSpan::FromSeconds(90.7), [&](TimeSpan left) { seconds.push_back(static_cast<int>(left.TotalSeconds())); }, [&] { ++completes; },
        true);
    Engine::Time::SetTimeScale(0.0f);  // screen countdowns run on real time
    // 92 seconds in steps of 0.25 makes 368 steps and runs past the end, so a second completion
    // would be noticed.
    Engine::Loop::AdvanceSeconds(92.0, 0.25);
    ASSERT_FALSE(seconds.empty());
    EXPECT_EQ(seconds.front(), 90);
    EXPECT_EQ(seconds.back(), 0);
    // Walking backwards the values must not fall, meaning that they never rise in the order
    // reported. Equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(seconds.rbegin(), seconds.rend()));
    EXPECT_EQ(completes, 1);
}

TEST_F(ControlTest, AStoppedOrReplacedCountdownNeverCompletes) {
    auto& timer = Canvas().AddComponent<Timer>();
    int completes = 0;
    float lastSeconds = -1.0f;
    timer.Countdown(
        1.0f, [](float) {}, [&] { ++completes; }, false);
    Engine::Loop::AdvanceSeconds(0.5);
    // Replaces the first countdown halfway through its single second. Only that first one has a
    // completion callback, so completes stays 0 if replacing really drops it.
    timer.Countdown(
        2.0f, [&](float s) { lastSeconds = s; }, {}, false);
    Engine::Loop::AdvanceSeconds(0.5);
    timer.Stop();
    // Longer than either countdown had left. The last value stays near 2.0 - 0.5 = 1.5, which
    // shows that Stop ended the reports too.
    Engine::Loop::AdvanceSeconds(3.0);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(lastSeconds, 1.5f, 0.05f);
}

TEST_F(ControlTest, ATickCountsTheElapsedSecondsAndADisabledTimerStopsWhenAsked) {
    auto& timer = Canvas().AddComponent<Timer>();
    timer.stopOnDisable = true;
    float elapsed = 0.0f;
    int whole = 0;
    timer.TickSeconds([&](float s) { elapsed = s; }, false);
    Engine::Loop::AdvanceSeconds(2.5, 0.05);
    EXPECT_NEAR(elapsed, 2.5f, 0.06f);
    // Starting a new tick replaces the old one and counts from zero: after 1.5 seconds the whole
    // part is 1, whereas a continued count would be near 4.
    timer.Tick([&](TimeSpan s) { whole = static_cast<int>(s.TotalSeconds()); }, false);
    Engine::Loop::AdvanceSeconds(1.5, 0.05);
    EXPECT_EQ(whole, 1);
    // With stopOnDisable set, switching the object off ends the tick and switching it on does not
    // resume it. A tick that went on would reach about 3.5 after the next two seconds.
    Canvas().SetActive(false);
    Canvas().SetActive(true);
    Engine::Loop::AdvanceSeconds(2.0, 0.05);
    EXPECT_EQ(whole, 1);
}

namespace {
class BarTest : public ControlTest {
protected:
    // Wires two images of width 200 to a bar and runs one frame before the test body. GoogleTest
    // runs the constructor ahead of SetUp.
    BarTest() {
        auto& real = MakeWidget<Engine::Image>(Canvas(), "Real", {0, 0}, {200, 20});
        auto& lerp = MakeWidget<Engine::Image>(Canvas(), "Lerp", {0, 0}, {200, 20});
        bar = &Canvas().AddComponent<BaseProgressBar>();
        bar->imgCurrentValueReal = Engine::Ref<Engine::Image>(real);
        bar->imgCurrentValueLerp = Engine::Ref<Engine::Image>(lerp);
        // The speeds for a distance of 0 and of 1; distances in between are interpolated.
        bar->updateSecondSpeedRange = {0.5f, 2.5f};
        Frames(1);
    }
    float Real() { return bar->imgCurrentValueReal->FillAmount(); }
    float Lerp() { return bar->imgCurrentValueLerp->FillAmount(); }
    BaseProgressBar* bar = nullptr;
};
}  // namespace

TEST_F(BarTest, TheRealBarJumpsAndTheCatchUpBarReachesItsTargetInFixedSteps) {
    int completes = 0;
    bar->AddOnComplete([&] { ++completes; });
    bar->FillBar(0.2f, 0.8f);
    EXPECT_FLOAT_EQ(Real(), 0.8f);
    EXPECT_FLOAT_EQ(Lerp(), 0.2f);
    // Distance 0.6 picks 0.5 + 0.6 × 2 = 1.7 per second: about 0.35 s to cover it.
    Engine::Loop::AdvanceSeconds(0.2);
    // At 1.7 per second the bar stands near 0.2 + 0.34 = 0.54 after 0.2 seconds. The bounds leave
    // room for the size of the loop's steps.
    EXPECT_GT(Lerp(), 0.35f);
    EXPECT_LT(Lerp(), 0.7f);
    EXPECT_EQ(completes, 0);
    Engine::Loop::AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(Lerp(), 0.8f);
    EXPECT_TRUE(bar->IsCompleted());
    EXPECT_EQ(completes, 1);
    // Going from 0.8 to 0.3 is a distance of 0.5, so the speed is 1.5 and the target is reached in
    // about a third of a second.
    bar->StartFillBar(0.3f);
    Engine::Loop::AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(Lerp(), 0.3f);
    EXPECT_EQ(completes, 1);  // the listener was called after the first catch-up only
}

TEST_F(BarTest, ANewCatchUpStartsWhereTheBarStands) {
    bar->FillBar(0.0f, 1.0f);
    Engine::Loop::AdvanceSeconds(0.1);
    const float midway = Lerp();
    bar->StartFillBar(0.0f);
    // Starting a new catch-up must not move the lagging layer by itself. FillBar sets its start
    // value explicitly, while StartFillBar takes over wherever it stands, here about a quarter of
    // the way.
    EXPECT_FLOAT_EQ(Lerp(), midway);
    Engine::Loop::AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(Lerp(), 0.0f);
}

TEST_F(BarTest, AnInactiveBarChangesNeitherLayer) {
    bar->ForceFillBar(0.5f);
    Canvas().SetActive(false);
    // Ignored as a whole while the object is inactive: the real layer does not jump to 0.9 either,
    // so the two layers stay in agreement.
    bar->StartFillBar(0.9f);
    EXPECT_FLOAT_EQ(Real(), 0.5f);
    EXPECT_FLOAT_EQ(Lerp(), 0.5f);
}

TEST_F(BarTest, ASpeedRangeOfZeroJumpsInsteadOfNeverArriving) {
    // At speed 0 the catch-up would cover no distance in any number of steps, so the bar goes
    // straight to its target.
    bar->updateSecondSpeedRange = {0.0f, 0.0f};
    bar->FillBar(0.0f, 0.6f);
    Engine::Loop::AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(Lerp(), 0.6f);
}

TEST_F(BarTest, WidthModeShowsTheFractionByTheWidth) {
    bar->useSetWidth = true;
    bar->imgCurrentValueLerp.Reset();
    // Called after the mode is changed and the catch-up image is dropped, so that it sees both.
    // The full width is remembered as 200, and a quarter of it gives 50; MaxWidth must not shrink
    // along with the image.
    bar->Initialize();
    bar->StartFillBar(0.25f);
    EXPECT_FLOAT_EQ(bar->imgCurrentValueReal->GetRectTransform().Size().x, 50.0f);
    EXPECT_FLOAT_EQ(bar->MaxWidth(), 200.0f);
}

TEST_F(ControlTest, APressShrinksOnlyAnInteractableButtonAndAReleaseRestoresItsScale) {
    auto& button = MakeWidget<ButtonBase>(Canvas(), "Press");
    // The object that shrinks is set separately from the button; here it is the button's own
    // object.
    button.tfScale = Engine::Ref<Engine::GameObject>(button.GetGameObject());
    Frames(1);
    const Engine::Vector2 at = Center();
    Engine::EventSystem::PointerDown(at);
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_NEAR(button.GetGameObject().LocalScale().x, 0.95f, 1e-4f);
    Engine::EventSystem::PointerUp(at);
    // No time passes between the release and this check, so the scale is restored at once and not
    // animated back.
    EXPECT_EQ(button.GetGameObject().LocalScale(), Vector3::one);
    EXPECT_TRUE(button.Invoked());
    button.SetInteractable(false);
    Engine::EventSystem::PointerDown(at);
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_EQ(button.GetGameObject().LocalScale(), Vector3::one);
    Engine::EventSystem::PointerUp(at);
}

TEST_F(ControlTest, AKeyedListenerAddedTwiceIsRegisteredOnce) {
    auto& button = MakeWidget<ButtonBase>(Canvas(), "B");
    int calls = 0, other = 0;
    // A key combines an owner with a number, so the same button can hold several distinct
    // listeners, as with 1 and 2 here.
    const auto key = Vexor::Lib::Common::ListenerKey::Of(&button, 1);
    button.AddListener(
        key, [&] { ++calls; }, false);
    button.AddListener(
        key, [&] { ++calls; }, false);
    button.AddListener(
        Vexor::Lib::Common::ListenerKey::Of(&button, 2), [&] { ++other; }, false);
    button.Press();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 1);
    // The last argument true clears the existing listeners first. The next press therefore raises
    // calls from 1 to 2 and leaves other at 1.
    button.AddListener(
        key, [&] { ++calls; }, true);
    button.Press();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(other, 1);
}

TEST_F(ControlTest, AnExplorerButtonShowsItsDisabledStateTheAuthoredWay) {
    auto& button = MakeWidget<ButtonExplorer>(Canvas(), "E");
    button.mainBg = Engine::Ref<Engine::Image>(button.GetComponent<Engine::Image>());
    // Keeps the button's built-in transition out of the way, so that the colours read below come
    // from disableType.
    button.SetTransition(Engine::Transition::None);
    button.disableType = ButtonExplorer::DisableType::COLOR;
    button.SetInteractable(false);
    EXPECT_EQ(button.mainBg->GetColor(), (Engine::Color{0, 0, 0, 1}));
    button.SetInteractable(true);
    EXPECT_EQ(button.mainBg->GetColor(), Engine::Color::white);
    Engine::GameObject& mask = button.GetGameObject().CreateChild("Mask");
    button.disableMask = Engine::Ref<Engine::GameObject>(mask);
    button.disableType = ButtonExplorer::DisableType::MASK;
    button.SetInteractable(false);
    EXPECT_TRUE(mask.ActiveSelf());
    button.SetInteractable(true);
    EXPECT_FALSE(mask.ActiveSelf());
    button.disableType = ButtonExplorer::DisableType::MATERIAL;
    button.disableMat = {"Grey"};
    button.SetInteractable(false);
    EXPECT_EQ(button.mainBg->GetMaterial().name, "Grey");
}

/// Records the interface sounds asked for.
struct RecordingUiSounds : Vexor::Lib::UI::IUiSoundPlayer {
    explicit RecordingUiSounds(std::vector<UiSound>& played) : played(played) {}
    void Play(UiSound sound) override { played.push_back(sound); }
    // Held by reference, so the vector must live for as long as this player is installed.
    std::vector<UiSound>& played;
};

TEST_F(ControlTest, TheSoundRelayPlaysTheSoundOfItsKind) {
    std::vector<UiSound> played;
    Vexor::Lib::UI::IUiSoundPlayer::Install(std::make_shared<RecordingUiSounds>(played));
    using Vexor::Drivora::GUI::ExtendButton;
    const ExtendButton::ButtonSound kinds[] = {ExtendButton::ButtonSound::Click, ExtendButton::ButtonSound::Back,
                                               ExtendButton::ButtonSound::Option};
    for (ExtendButton::ButtonSound kind : kinds) {
        Engine::GameObject& object = Engine::GameObject::Create("B");
        // Components are added while the object is inactive, so the relay already has its image,
        // button and sound kind when it is activated.
        object.SetActive(false);
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        object.AddComponent<ExtendButton>().buttonSound = kind;
        object.SetActive(true);
        button.Press();
    }
    // The installed player is shared by all the widgets and refers to a local vector, so it is
    // removed before the test ends.
    Vexor::Lib::UI::IUiSoundPlayer::Install({});
    EXPECT_EQ(played, (std::vector<UiSound>{UiSound::ClickButton, UiSound::BackButton, UiSound::OptionButton}));
}

TEST_F(ControlTest, TheToggleFlipsBothObjectsAndReportsTheOnState) {
    auto& toggle = Canvas().AddComponent<CustomToggle>();
    Engine::GameObject& on = Canvas().CreateChild("On");
    Engine::GameObject& off = Canvas().CreateChild("Off");
    toggle.On = Engine::Ref<Engine::GameObject>(on);
    toggle.Off = Engine::Ref<Engine::GameObject>(off);
    std::vector<bool> reported;
    toggle.OnToggle = [&](bool isOn) { reported.push_back(isOn); };
    // Sets the state without calling OnToggle, although the callback is already assigned: the list
    // checked at the end holds just the two _Toggle results.
    toggle.Active(false);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    toggle._Toggle();
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    toggle._Toggle();
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}
