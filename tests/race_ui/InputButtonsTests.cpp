/*
 * Simulates mouse, touch and key input and checks how many clicks reach a button, then checks a
 * panel toggle and a highlight shown through an animator. The raycast tests share one scene with a
 * collider straight ahead of the main camera, so the screen point decides between a hit and a
 * miss. The input tests set the input first and run frames after it, because the click listeners
 * fire while frames run.
 */
#include "race_ui/InputButtons.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/base/UiSounds.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Vexor::Drivora2;
using Engine::Input;

namespace {

/// A main camera at the origin looking along +z at a 2 m cube 10 m away (the screen's centre)
/// that carries a button with a raycast button.
class RaycastButtonTest : public UiTest {
protected:
    RaycastButtonTest() {
        Engine::GameObject& eye = Engine::GameObject::Create("Camera");
        eye.SetTag(Engine::Camera::kMainCameraTag);
        eye.AddComponent<Engine::Camera>();
        Engine::GameObject& cube = Engine::GameObject::Create("Garage door");
        cube.SetPosition({0.0f, 0.0f, 10.0f});
        cube.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 2.0f, 2.0f});
        Engine::Button& button = cube.AddComponent<Engine::Button>();
        button.OnClick().AddListener([this] { ++clicks; });
        cube.AddComponent<RaycastButton>();
        // The cube was placed through its transform, so the physics side is synchronised here; the
        // raycast of the first frame has to find the box at z = 10.
        Engine::Physics::SyncTransforms();
    }
    int clicks = 0;
};

}  // namespace

TEST_F(RaycastButtonTest, AFreshPressOverTheObjectClicksItsButton) {
    struct Row {
        const char* name;
        Engine::Vector2 at;
        bool touch;
        int clicks;
    };
    const std::vector<Row> rows = {
        {"mouse over the cube", Center(), false, 1},
        {"finger over the cube", Center(), true, 1},
        {"mouse beside the cube", {50.0f, 50.0f}, false, 0},
        {"finger beside the cube", {950.0f, 450.0f}, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so the count restarts for each; without this the second row
        // would read 2 instead of 1.
        clicks = 0;
        if (row.touch) {
            Input::SimulateTouchBegin(1, row.at);
        } else {
            Input::SimulateMousePosition(row.at);
            Input::SimulateMouseButtonDown(0);
        }
        Frames(3);  // held on: only the press's frame counts
        EXPECT_EQ(clicks, row.clicks);
        if (row.touch) {
            Input::SimulateTouchEnd(1);
        } else {
            Input::SimulateMouseButtonUp(0);
        }
        // The release must add no click, and its frames run before the next row so that the next
        // press is a fresh one.
        Frames(2);
        EXPECT_EQ(clicks, row.clicks);
    }
}

TEST_F(RaycastButtonTest, APointerMovedOntoTheObjectWhileHeldDoesNotClick) {
    Input::SimulateMousePosition({50.0f, 50.0f});
    Input::SimulateMouseButtonDown(0);
    // This frame uses up the press while the pointer is still off the cube; without it the press
    // and the move would share a frame and look like a press on the cube.
    Frames(1);
    Input::SimulateMousePosition(Center());
    Frames(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, RunButtonClicksItsButtonOnTheKeysPress) {
    Engine::GameObject& object = Engine::GameObject::Create("Pause");
    int clicks = 0;
    object.AddComponent<Engine::Button>().OnClick().AddListener([&] { ++clicks; });
    object.AddComponent<RunButton>().keyPress = Engine::KeyCode::Escape;
    // Return goes down first and is never released, so the Escape press is also tested with
    // another key held.
    Input::SimulateKeyDown(Engine::KeyCode::Return);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    Input::SimulateKeyDown(Engine::KeyCode::Escape);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

namespace {

struct CountingSounds : Vexor::Lib::UI::IUiSoundPlayer {
    std::vector<Vexor::Lib::UI::UiSound> played;
    void Play(Vexor::Lib::UI::UiSound sound) override { played.push_back(sound); }
};

}  // namespace

TEST_F(UiTest, ButtonHiddenUIFlipsThePanelAndShowsItOnDisable) {
    auto sounds = std::make_shared<CountingSounds>();
    Vexor::Lib::UI::IUiSoundPlayer::Install(sounds);
    Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    Engine::Canvas& canvas = MakeCanvas();
    Engine::GameObject& panel = canvas.GetGameObject().CreateChild("Standings");
    Engine::Image& image = MakeWidget<Engine::Image>(canvas.GetGameObject(), "Eye");
    ButtonHiddenUI& toggle = image.GetGameObject().AddComponent<ButtonHiddenUI>();
    const Engine::Sprite view = Engine::Sprite::Create("eye open", 10, 10), hidden = Engine::Sprite::Create("eye shut", 10, 10);
    toggle.imgButton = Engine::Ref<Engine::Image>(image);
    toggle.spriteView = view;
    toggle.spriteHidden = hidden;
    toggle.HiddenPanel = Engine::Ref<Engine::GameObject>(panel);
    // The references were assigned after the component was added, so an off and on cycle runs the
    // enable step again with them in place.
    toggle.SetEnabled(false);
    toggle.SetEnabled(true);  // the enable shows the visible state
    EXPECT_EQ(image.GetSprite(), view);

    const auto click = [] {
        Engine::EventSystem::PointerDown(Center());
        Engine::EventSystem::PointerUp(Center());
    };
    click();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(image.GetSprite(), hidden);
    click();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(image.GetSprite(), view);
    EXPECT_EQ(sounds->played.size(), 2u);

    click();
    // The third click has hidden the panel again, so the disable is what brings it back: shown,
    // hidden, shown, hidden, shown.
    image.GetGameObject().SetActive(false);
    EXPECT_TRUE(panel.ActiveSelf());
    // The installed player is held outside the fixture, so it is taken out before the next test.
    Vexor::Lib::UI::IUiSoundPlayer::Install(nullptr);
}

TEST_F(UiTest, HightLightButtonStartsHiddenAndShowsThroughItsAnimator) {
    Engine::GameObject& button = Engine::GameObject::Create("Nitro");
    button.SetActive(false);  // authored before the creation hook runs
    Engine::Animator& animator = button.CreateChild("Glow").AddComponent<Engine::Animator>();
    // The object is still inactive, so anim can be assigned before activation runs the code that
    // hides the glow.
    HightLightButton& highlight = button.AddComponent<HightLightButton>();
    highlight.anim = Engine::Ref<Engine::Animator>(animator);
    button.SetActive(true);
    EXPECT_FALSE(animator.GetGameObject().ActiveSelf());
    EXPECT_TRUE(animator.IsTriggerSet("Hide"));
    // The trigger set at the start is cleared, so the last check can pass only if it is set again
    // later.
    animator.ResetTrigger("Hide");

    IHightlightUI& ui = highlight;
    ui.HightLight();
    EXPECT_TRUE(animator.GetGameObject().ActiveSelf());
    EXPECT_TRUE(animator.IsTriggerSet("Show"));
    ui.UnHightLight();
    EXPECT_FALSE(animator.GetGameObject().ActiveSelf());
    EXPECT_TRUE(animator.IsTriggerSet("Hide"));
}
