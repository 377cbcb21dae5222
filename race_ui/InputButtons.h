#pragma once
// Small button components of the race interface: a button on a 3D object, an animated highlight, a
// button that shows and hides a panel, and a keyboard shortcut for a button.
#include <optional>

#include "engine/input/KeyCode.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/render/Animator.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"

namespace Vexor::Drivora2 {

/// Clicks the button of its object when a press lands on the object's collider through the main camera.
class RaycastButton : public Engine::Component {
public:
    RaycastButton() = default;
    RaycastButton(const RaycastButton&) = default;

    /// The button on the same object.
    Engine::Ref<Engine::Button> button;

    /// Takes the button of the object.
    void Awake() override;
    /// Casts the pointer's ray and clicks on a fresh press over this object.
    void Update() override;
};

/// What the first-race tutorial highlights.
class IHightlightUI {
public:
    virtual ~IHightlightUI() = default;
    /// Shows the highlight.
    virtual void HightLight() = 0;
    /// Hides the highlight.
    virtual void UnHightLight() = 0;
};

/// A highlight played by an animator on its own object.
class HightLightButton : public Engine::Component, public IHightlightUI {
public:
    HightLightButton() = default;
    HightLightButton(const HightLightButton&) = default;

    Engine::Ref<Engine::Animator> anim;

    /// The animator's object comes on and the trigger "Show" is set.
    void HightLight() override;
    /// The trigger "Hide" is set and the animator's object goes off.
    void UnHightLight() override;
    /// Starts hidden.
    void Awake() override { UnHightLight(); }
};

/// A button that shows and hides a panel, its image telling which.
class ButtonHiddenUI : public Engine::Component, public Engine::IPointerClickHandler {
public:
    ButtonHiddenUI() = default;
    ButtonHiddenUI(const ButtonHiddenUI&) = default;

    Engine::Ref<Engine::Image> imgButton;
    /// Shown while the panel is visible.
    std::optional<Engine::Sprite> spriteView;
    /// Shown while the panel is hidden.
    std::optional<Engine::Sprite> spriteHidden;
    Engine::Ref<Engine::GameObject> HiddenPanel;

    /// The image shows the visible state.
    void OnEnable() override;
    /// The panel comes back.
    void OnDisable() override;
    /// Click sound, then the panel flips and the image follows it.
    void OnPointerClick(Engine::PointerEventData& e) override;
};

/// A keyboard shortcut: the key's press clicks the button of the object.
class RunButton : public Engine::Component {
public:
    RunButton() = default;
    RunButton(const RunButton&) = default;

    Engine::KeyCode keyPress = Engine::KeyCode::None;

    void Update() override;
};

}  // namespace Vexor::Drivora2
