/*
 * Drives one local scale from two sources: each frame the spring writes first, then a present
 * tweener overwrites it. Pointer events swap the tweeners, swelling on press or re-entry and
 * settling on release or exit.
 */
#include "core/ui/SpringButton.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"

namespace Morlen {

void SpringButton::Active() { spring.Pull(pullForce, stiffness, dampening); }

void SpringButton::UpdateScale(float value) { GetGameObject().SetLocalScale(originScale * value); }

void SpringButton::Awake() { spring = Spring(1.0f, 100.0f, 10.0f); }

void SpringButton::Update() {
    spring.Update();
    // A finished tweener keeps writing its finish value, which is what holds the button at 1.1
    // while it stays pressed.
    UpdateScale(spring.GetValue());
    // A running tweener decides the scale of this frame.
    if (down_tweener) down_tweener->Update();
    if (up_tweener) up_tweener->Update();
}

void SpringButton::OnDisable() {
    down_tweener.reset();
    up_tweener.reset();
    spring.ResetValue();
    GetGameObject().SetLocalScale(Engine::Vector3::one);
}

void SpringButton::OnPointerDown(Engine::PointerEventData&) {
    if (Blocked()) return;
    up_tweener.reset();
    down_tweener = Swell();
    isInteracting = true;
}

void SpringButton::OnPointerUp(Engine::PointerEventData&) {
    if (Blocked()) return;
    down_tweener.reset();
    // Leaving the object during the press may already have started the settling; keeping that
    // tweener avoids a jump back to 1.1.
    if (!up_tweener) up_tweener = Settle();
    isInteracting = false;
}

void SpringButton::OnPointerExit(Engine::PointerEventData&) {
    // The flag stays set on exit, so coming back during the same press swells again.
    if (!isInteracting) return;
    down_tweener.reset();
    up_tweener = Settle();
}

void SpringButton::OnPointerEnter(Engine::PointerEventData&) {
    if (!isInteracting) return;
    up_tweener.reset();
    down_tweener = Swell();
}

bool SpringButton::Blocked() const {
    const Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    // An object without a Button is not blocked.
    return button && !button->Interactable();
}

SimpleTweener SpringButton::Swell() {
    // The callback captures this object, so the tweener must not be copied to another one.
    return SimpleTween::Create(
        1.0f, 1.1f, 0.2f, [this](float v) { UpdateScale(v); }, EaseType::OutBack);
}

SimpleTweener SpringButton::Settle() {
    return SimpleTween::Create(
        1.1f, 1.0f, 0.5f, [this](float v) { UpdateScale(v); }, EaseType::OutBack);
}

}  // namespace Morlen
