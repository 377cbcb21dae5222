/*
 * Turns presses and keys into clicks, and switches highlights and panels on and off. The raycast
 * and shortcut components poll input in Update and invoke the click event of the Button on their
 * own object, so its listeners need no separate path. The panel toggle waits for the interface's
 * pointer event instead. A missing reference skips the step that needs it.
 */
#include "race_ui/InputButtons.h"

#include "core/base/UiSounds.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Vexor::Drivora2 {

void RaycastButton::Awake() { button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>()); }

void RaycastButton::Update() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    using Engine::Input;
    const bool touched = Input::TouchCount() > 0;
    // The pointer: the first finger on a touch screen, else the mouse.
    const Engine::Vector3 pointer = touched ? Engine::Vector3(Input::GetTouch(0).position) : Input::MousePosition();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit)) return;
    Engine::Collider* collider = hit.collider.Get();
    // The hit must be on this very object; a collider on a child or on another object does not
    // count.
    if (!collider || &collider->GetGameObject() != &GetGameObject()) return;
    const bool pressed = (touched && Input::GetTouch(0).phase == Engine::TouchPhase::Began) || Input::GetMouseButtonDown(0);
    if (!pressed) return;
    if (Engine::Button* b = button.Get()) b->OnClick().Invoke();
}

void HightLightButton::HightLight() {
    Engine::Animator* animator = anim.Get();
    if (!animator) return;
    animator->GetGameObject().SetActive(true);
    animator->SetTrigger("Show");
}

void HightLightButton::UnHightLight() {
    Engine::Animator* animator = anim.Get();
    if (!animator) return;
    animator->SetTrigger("Hide");
    animator->GetGameObject().SetActive(false);
}

void ButtonHiddenUI::OnEnable() {
    if (Engine::Image* image = imgButton.Get()) image->SetSprite(spriteView);
}

// Pairs with OnEnable, which paints spriteView without looking at the panel: bringing the panel
// back here keeps that image right the next time.
void ButtonHiddenUI::OnDisable() {
    if (Engine::GameObject* panel = HiddenPanel.Get()) panel->SetActive(true);
}

void ButtonHiddenUI::OnPointerClick(Engine::PointerEventData&) {
    Vexor::Lib::UI::UiSounds::Play(Vexor::Lib::UI::UiSound::ClickButton);
    Engine::GameObject* panel = HiddenPanel.Get();
    if (!panel) return;
    panel->SetActive(!panel->ActiveInHierarchy());
    // Visibility is read again after the switch, so a panel under an inactive parent still gets
    // spriteHidden.
    if (Engine::Image* image = imgButton.Get()) image->SetSprite(panel->ActiveInHierarchy() ? spriteView : spriteHidden);
}

void RunButton::Update() {
    if (!Engine::Input::GetKeyDown(keyPress)) return;
    if (Engine::Button* b = GetComponent<Engine::Button>()) b->OnClick().Invoke();
}

}  // namespace Vexor::Drivora2
