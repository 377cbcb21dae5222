/*
 * Exercises the stack of open frames that a HUD layer keeps, mostly through the two layers used
 * here as popups and panels. A test gets a frame by class or pointer, drives it with show, pause,
 * resume and hide calls, then reads back the active list, the frame's own flags, the hook log and
 * the captured warnings. The hook log gathers entries from different frames in call order, so
 * tests clear it just before the call they examine. Later tests cover the manager that orders the
 * enabled layers and holds the input block.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/ScreenFixture.h"

using Engine::LogCapture;
using Engine::LogLevel;
using Vexor::Drivora2::PanelHUD;
using Vexor::Drivora2::PopupHUD;
using Vexor::Lib::UI::Frame;
using Vexor::Lib::UI::HUDManager;

namespace {
// Turns frames into object names so that a whole stack can be compared in one check. The order is
// kept, and since GetActiveFrames runs from bottom to top, the last name is the top frame.
std::vector<std::string> Names(const std::vector<Frame*>& frames) {
    std::vector<std::string> out;
    for (Frame* f : frames) out.push_back(f->GetGameObject().Name());
    return out;
}
}  // namespace

TEST_F(ScreenTest, FramesAreMadeFromTemplatesOnceAndStartHiddenAndInactive) {
    FrameA* a = popups->GetFrame<FrameA>();
    ASSERT_NE(a, nullptr);
    // A second request must give back the same pointer: the layer keeps the instance it made,
    // which is why the loaded list still has one entry below.
    EXPECT_EQ(popups->GetFrame<FrameA>(), a);
    EXPECT_TRUE(a->Initialized());
    // Getting a frame creates and initializes it but does not open it, so callers can attach
    // listeners before the first show.
    EXPECT_FALSE(a->Showed());
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(a->Hud(), popups);
    EXPECT_EQ(a->GetGameObject().Parent(), &popups->GetGameObject());
    EXPECT_EQ(popups->GetLoadedFrames().size(), 1u);
}

TEST_F(ScreenTest, ReShowingTheTopFrameRunsNoHookAndNoCallback) {
    FrameA* a = popups->Show<FrameA>();
    ASSERT_NE(a, nullptr);
    // The first Show has already logged a hook; without this clear the emptiness check would fail.
    Hooks().clear();
    bool called = false;
    // The callback is dropped, not postponed, so a caller cannot rely on it when the frame is
    // already on top.
    EXPECT_EQ(popups->Show(a, [&] { called = true; }), a);
    EXPECT_TRUE(Hooks().empty());
    EXPECT_FALSE(called);
    EXPECT_EQ(popups->GetActiveFrameCount(), 1);
}

TEST_F(ScreenTest, ShowingALowerFrameMovesItToTheTopWithAWarning) {
    FrameA* a = popups->Show<FrameA>();
    FrameB* b = popups->Show<FrameB>();
    std::vector<std::string> events;
    // Listeners are attached after the first Show, so the events hold just what the second one
    // raises.
    a->OnShowed().AddListener([&](Frame&) { events.push_back("showed"); });
    a->OnResumed().AddListener([&](Frame&) { events.push_back("resumed"); });
    LogCapture log;
    Hooks().clear();
    EXPECT_EQ(popups->Show(a), a);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[HUD] The trying to open a frame FrameA(Clone) has been opened before."));
    // Only the show hook of the moved frame runs. FrameB loses the top without a hide or pause
    // hook and stays showed.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"FrameA(Clone):show"}));
    EXPECT_EQ(events, (std::vector<std::string>{"showed", "resumed"}));
    EXPECT_EQ(Names(popups->GetActiveFrames()), (std::vector<std::string>{"FrameB(Clone)", "FrameA(Clone)"}));
    EXPECT_TRUE(b->Showed());
    // The object must also become the last child of the layer, so that the hierarchy order agrees
    // with the stack order.
    EXPECT_EQ(a->GetGameObject().SiblingIndex(), popups->GetGameObject().ChildCount() - 1);
}

// The events are not symmetric: opening raises a showed and resumed pair, but closing raises no
// paused event before hidden. Cleanup tied to paused alone would not run on a plain hide.
TEST_F(ScreenTest, HideRaisesOnlyHiddenAndShowRaisesShowedThenResumed) {
    FrameA* a = popups->GetFrame<FrameA>();
    std::vector<std::string> events;
    a->OnShowed().AddListener([&](Frame&) { events.push_back("showed"); });
    a->OnHidden().AddListener([&](Frame&) { events.push_back("hidden"); });
    a->OnPaused().AddListener([&](Frame&) { events.push_back("paused"); });
    a->OnResumed().AddListener([&](Frame&) { events.push_back("resumed"); });
    popups->Show(a);
    popups->Hide(a);
    EXPECT_EQ(events, (std::vector<std::string>{"showed", "resumed", "hidden"}));
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
}

TEST_F(ScreenTest, HideAllClosesEveryFrameTopFirstAndReportsTheCount) {
    // An empty layer is a valid input and simply reports zero.
    EXPECT_EQ(popups->HideAll(), 0);
    popups->Show<FrameA>();
    popups->Show<FrameB>();
    popups->Show<FrameC>();
    Hooks().clear();
    EXPECT_EQ(popups->HideAll(), 3);
    EXPECT_EQ(popups->GetActiveFrameCount(), 0);
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"FrameC(Clone):hide", "FrameB(Clone):hide", "FrameA(Clone):hide"}));
}

TEST_F(ScreenTest, HidingAFrameThatIsNotOpenWarnsAndReturnsNone) {
    LogCapture log;
    // FrameB was never requested before, yet the warning names its clone: the call by class loads
    // the frame first and only then finds that it is not open.
    EXPECT_EQ(popups->Hide<FrameB>(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[HUD] The frame FrameB(Clone) has not been opened before."));
    FrameB* b = popups->GetFrame<FrameB>();
    EXPECT_TRUE(b->Initialized());
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    // Clearing drops the warning from Hide, so the count of two below stands for one from Pause
    // and one from Resume.
    log.Clear();
    EXPECT_EQ(popups->Pause(b), nullptr);
    EXPECT_EQ(popups->Resume(b), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "has not been opened before"), 2);
}

TEST_F(ScreenTest, AFrameThatClosesItselfLeavesTheStackAsIfTheLayerHadClosedIt) {
    FrameA* a = popups->Show<FrameA>();
    FrameB* b = popups->GetFrame<FrameB>();
    popups->PauseAndShow(b);
    EXPECT_TRUE(a->Paused());
    // The frame is asked to close itself rather than the layer. The request must still reach the
    // layer, or its stack would keep a closed frame and the one beneath would stay paused.
    b->Back();
    EXPECT_EQ(popups->GetActiveFrameCount(), 1);
    EXPECT_EQ(popups->GetFrameOnTop(), a);
    EXPECT_FALSE(a->Paused());  // the frame beneath the closed top is resumed
    a->Hide();
    EXPECT_EQ(popups->GetActiveFrameCount(), 0);
}

TEST_F(ScreenTest, HidingAMiddleFrameResumesNothing) {
    FrameA* a = popups->Show<FrameA>();
    popups->PauseAndShow(popups->GetFrame<FrameB>());
    // FrameB is already open here; GetFrame only returns the existing instance so that its state
    // can be read.
    FrameB* b = popups->GetFrame<FrameB>();
    popups->PauseAndShow(popups->GetFrame<FrameC>());
    EXPECT_TRUE(a->Paused());
    EXPECT_TRUE(b->Paused());
    // The stack goes from A, B, C to A, C. The top has not changed, so A stays paused beneath C; a
    // resume happens when the frame leaving was the top one.
    popups->Hide(b);
    EXPECT_TRUE(a->Paused());
    EXPECT_EQ(Names(popups->GetActiveFrames()), (std::vector<std::string>{"FrameA(Clone)", "FrameC(Clone)"}));
}

TEST_F(ScreenTest, HideCurrentReplacesTheTopAndBackDoesNotReturnToIt) {
    FrameA* a = popups->Show<FrameA>();
    FrameB* b = popups->Show<FrameB>({}, false, false, true);  // pauses a
    // Both of the last two flags are set, for hiding and for pausing the current frame, and hiding
    // takes precedence. The stack goes A, B, then A, then A, C.
    FrameC* c = popups->Show<FrameC>({}, false, true, true);   // hideCurrent wins: b is hidden
    EXPECT_FALSE(b->Showed());
    EXPECT_TRUE(c->Showed());
    EXPECT_FALSE(a->Paused());  // resumed for a moment when b left the top, then left open beneath c
    EXPECT_EQ(Names(popups->GetActiveFrames()), (std::vector<std::string>{"FrameA(Clone)", "FrameC(Clone)"}));
    // Closing C uncovers A, not B, because a replaced frame has left the stack and nothing
    // remembers it.
    popups->Back();
    EXPECT_EQ(popups->GetFrameOnTop(), a);
}

TEST_F(ScreenTest, PauseAndResumeActOnlyOnAChangeOfState) {
    FrameA* a = popups->Show<FrameA>();
    int calls = 0;
    popups->Pause(a, [&] { ++calls; });
    // Repeating a state the frame already has is silent. The counter goes 1, 1 for the two pauses
    // and then 2, 2 for the two resumes.
    popups->Pause(a, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    popups->Resume(a, [&] { ++calls; });
    popups->Resume(a, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(ScreenTest, AFrameOfAnotherLayerIsRefused) {
    FrameA* a = popups->GetFrame<FrameA>();
    LogCapture log;
    // The frame was made by popups, so panels must refuse it: the result is null and the frame
    // itself is left untouched.
    EXPECT_EQ(panels->Show(a), nullptr);
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "[HUD] The trying to open a frame FrameA(Clone) is not within the scope of the current hud PanelHUD."));
    EXPECT_FALSE(a->Showed());
}

TEST_F(ScreenTest, FramesAreFoundByExactClassButQueriedWithDerivedClasses) {
    RegisterFrame<FrameADerived>("FrameADerived");
    Vexor::Lib::UI::HUD& layer = *panels;
    // Only the derived class is offered as a template. Creating a FrameA must then fail, even
    // though a FrameADerived could stand in for one.
    layer.templateFrames = {"FrameADerived"};
    LogCapture log;
    EXPECT_EQ(layer.Show<FrameA>(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "[Frame] FrameA can't load"));
    FrameADerived* derived = layer.Show<FrameADerived>();
    ASSERT_NE(derived, nullptr);
    // Queries over open frames follow inheritance instead, so asking for the base class finds the
    // derived frame.
    EXPECT_EQ(layer.GetActiveFrame<FrameA>(), derived);
    EXPECT_TRUE(layer.ContainsActiveFrame<FrameA>());
    EXPECT_TRUE(layer.ContainsFrame<FrameA>());
    EXPECT_EQ(layer.GetFrameOnTop<FrameA>(), derived);
    EXPECT_EQ(layer.GetFrameOnTop<FrameB>(), nullptr);
}

TEST_F(ScreenTest, HideToClosesTheFramesAboveAndResumesTheMatch) {
    FrameA* a = popups->Show<FrameA>();
    popups->PauseAndShow(popups->GetFrame<FrameB>());
    popups->Show<FrameC>();
    // The stack is A paused, B, C. C and B are closed, and A, now on top, is resumed and returned.
    EXPECT_EQ(popups->HideTo<FrameA>(), a);
    EXPECT_FALSE(a->Paused());
    EXPECT_EQ(Names(popups->GetActiveFrames()), (std::vector<std::string>{"FrameA(Clone)"}));
    // With no FrameB open, everything closes and FrameB opens.
    EXPECT_NE(popups->HideTo<FrameB>(), nullptr);
    EXPECT_EQ(Names(popups->GetActiveFrames()), (std::vector<std::string>{"FrameB(Clone)"}));
}

TEST_F(ScreenTest, EachLayerKeepsItsOwnStack) {
    panels->Show<FrameA>();
    panels->Show<FrameB>();
    popups->Show<FrameC>();
    panels->Back();
    EXPECT_EQ(panels->GetActiveFrameCount(), 1);
    EXPECT_EQ(popups->GetActiveFrameCount(), 1);
}

// A frame added by hand, rather than made by the layer, is still shown, but the count stays at
// zero, so stack operations such as Back will not find it. This differs from a frame owned by
// another layer, which is refused.
TEST_F(ScreenTest, AFrameOutsideTheLayerIsShownWithoutEnteringTheStack) {
    Engine::GameObject& loose = popups->GetGameObject().CreateChild("Loose");
    auto& frame = loose.AddComponent<FrameB>();
    EXPECT_EQ(popups->Show(&frame), &frame);
    EXPECT_TRUE(frame.Showed());
    EXPECT_EQ(popups->GetActiveFrameCount(), 0);
}

TEST_F(ScreenTest, TheBackKeyClosesTheTopFrameOfALayer) {
    // The result tells whether the layer acted on the back key: false with nothing open or
    // pressed, true once the key closes a frame.
    EXPECT_FALSE(popups->OnUpdate());
    popups->Show<FrameA>();
    Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape);
    EXPECT_TRUE(popups->OnUpdate());
    EXPECT_EQ(popups->GetActiveFrameCount(), 0);
}

TEST_F(ScreenTest, SceneFramesAndTheDefaultFrameAreTakenWhenTheLayerStarts) {
    Engine::GameObject& root = MakeCanvas("Header").GetGameObject();
    // The root is inactive while the component is added and its fields are filled, so that the
    // layer's startup, run on activation, already sees the scene frames and the default frame.
    root.SetActive(false);
    auto& header = root.AddComponent<Vexor::Drivora2::HeaderHUD>();
    Engine::GameObject& placed = root.CreateChild("Bar");
    auto& bar = placed.AddComponent<FrameA>();
    header.onSceneFrames = {Engine::Ref<Frame>(bar)};
    header.defaulFrame = Engine::Ref<Frame>(bar);
    root.SetActive(true);
    EXPECT_TRUE(bar.Initialized());
    // Scene frames are initialized by the activation itself, while the default frame is checked
    // after one frame has run.
    Frames(1);
    EXPECT_EQ(header.GetFrameOnTop(), &bar);
    EXPECT_EQ(Vexor::Drivora2::HeaderHUD::Instance(), &header);
}

TEST_F(ScreenTest, ASecondLayerOfOneClassWarnsAndGoes) {
    LogCapture log;
    auto& second = MakeLayer<PopupHUD>("PopupHUD2", 20);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[SINGLETON] Class Vexor.Drivora2.PopupHUD is initialized multiple times!"));
    // The reference is taken while the duplicate still exists and reads as none once it is
    // destroyed. The plain C++ reference must not be used after the next frame.
    const Engine::Ref<PopupHUD> ref(second);
    Frames(1);
    EXPECT_TRUE(ref.IsNone());
    EXPECT_EQ(PopupHUD::Instance(), popups);
}

TEST_F(ScreenTest, TheManagerListsEnabledLayersByOrder) {
    EXPECT_EQ(HUDManager::GetHudCount(), 2);
    EXPECT_EQ(HUDManager::GetHuds().front(), panels);
    panels->order = 50;
    // The layer is taken out and added again after its order changes, so that it is placed by the
    // new value. The repeated Add must not list it twice.
    HUDManager::Remove(panels);
    HUDManager::Add(panels);
    HUDManager::Add(panels);
    EXPECT_EQ(HUDManager::GetHuds(), (std::vector<Vexor::Lib::UI::HUD*>{popups, panels}));
    // Disabling a layer's object takes it off the list by itself, which is why the explicit Remove
    // below finds nothing and returns false.
    popups->GetGameObject().SetActive(false);
    EXPECT_EQ(HUDManager::GetHudCount(), 1);
    EXPECT_FALSE(HUDManager::Remove(popups));
}

TEST_F(ScreenTest, IgnoringUserInputHoldsOneBlockBesideOtherOwners) {
    // A block held by another owner. The count goes from 1 to 2 for both ignore calls together,
    // then back to 1 on the single release, so input stays blocked until this owner lets go as
    // well.
    const Engine::InputBlockId other = Engine::EventSystem::Block();
    HUDManager::IgnoreUserInput(true);
    HUDManager::IgnoreUserInput(true);
    EXPECT_EQ(Engine::EventSystem::BlockCount(), 2);
    HUDManager::IgnoreUserInput(false);
    EXPECT_EQ(Engine::EventSystem::BlockCount(), 1);
    EXPECT_TRUE(Engine::EventSystem::IsInputBlocked());
    Engine::EventSystem::Release(other);
    EXPECT_FALSE(Engine::EventSystem::IsInputBlocked());
}

TEST_F(ScreenTest, AManagerDestroyedWhileIgnoringInputLiftsItsBlock) {
    HUDManager::IgnoreUserInput(true);
    // If the block outlived the manager, input would stay blocked with its holder gone.
    Engine::DestroyNow(HUDManager::Instance()->GetGameObject());
    EXPECT_FALSE(Engine::EventSystem::IsInputBlocked());
}

TEST(FrameNames, PreviousNameReadsNullUntilSet) {
    // This test does not use the screen fixture, so it resets the loop itself, before and after,
    // to keep its object away from other tests.
    Engine::Loop::Reset();
    auto& frame = Engine::GameObject::Create("F").AddComponent<Frame>();
    EXPECT_EQ(frame.GetPreviousNameFrame(), "null");
    // The setter returns the frame, which allows the chained read.
    EXPECT_EQ(frame.SetPreviousNameFrame("Lobby").GetPreviousNameFrame(), "Lobby");
    EXPECT_EQ(frame.GetCurrentNameFrame(), "Frame-Class");
    Engine::Loop::Reset();
}
