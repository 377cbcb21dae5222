/*
 * Adds press feedback, keyed listeners and a click record to the engine button. Pressing starts
 * Shrink on tfScale, and releasing stops it and restores the scale saved in Start. Every visual
 * transition is reduced to enabled or disabled and handed to SetState, which ButtonExplorer turns
 * into the look chosen by disableType.
 */
#include "core/ui/ButtonBase.h"

#include <algorithm>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Vexor::Lib::UI {

void ButtonBase::AddListener(const Vexor::Lib::Common::ListenerKey& key, std::function<void()> action, bool resetAll) {
    if (resetAll) {
        OnClick().RemoveAllListeners();
        // The ids held here went with the listeners, so the list is emptied along with them.
        keyed.clear();
    } else {
        const auto it = std::find_if(keyed.begin(), keyed.end(), [&](const auto& e) { return e.first == key; });
        if (it != keyed.end()) {
            OnClick().RemoveListener(it->second);
            keyed.erase(it);
        }
    }
    keyed.emplace_back(key, OnClick().AddListener(std::move(action)));
}

void ButtonBase::OnEnable() {
    Button::OnEnable();
    invoked = false;
}

void ButtonBase::Start() {
    // This is the resting scale that a release returns to, so a later resize of the target is
    // undone by the next press and release.
    if (Engine::GameObject* t = tfScale.Get()) originScale = t->LocalScale();
}

Engine::Routine ButtonBase::Shrink() {
    float t = 0.0f;
    while (t < ZoomOutTime) {
        // With clickScale 0.95, half of ZoomOutTime gives 0.975 of the resting scale; the clamp
        // stops a long frame from going past 0.95.
        t += Engine::Time::DeltaTime();
        if (Engine::GameObject* target = tfScale.Get())
            target->SetLocalScale(originScale + (originScale * clickScale - originScale) * Engine::Mathf::Clamp01(t / ZoomOutTime));
        co_await Engine::NextFrame{};
    }
}

void ButtonBase::OnPointerDown(Engine::PointerEventData& e) {
    Button::OnPointerDown(e);
    pointerDown = true;
    if (IsInteractable() && GetGameObject().ActiveInHierarchy()) {
        IStartClick.Stop();
        IStartClick = StartRoutine(Shrink());
    }
}

void ButtonBase::OnPointerUp(Engine::PointerEventData& e) {
    Button::OnPointerUp(e);
    if (!pointerDown) return;
    pointerDown = false;
    // Stopped first, or a shrink still running would overwrite the restored scale.
    IStartClick.Stop();
    if (Engine::GameObject* t = tfScale.Get()) t->SetLocalScale(originScale);
}

void ButtonBase::OnPointerClick(Engine::PointerEventData& e) {
    Button::OnPointerClick(e);
    if (!IsInteractable()) return;
    invoked = true;
    InvokeOnClick();
}

void ButtonBase::DoStateTransition(Engine::SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    SetState(state != Engine::SelectionState::Disabled);
}

// In COLOR mode this lasts until the next transition, which writes enableColor or disableColor.
void ButtonExplorer::SetColor(const Engine::Color& color) {
    if (Engine::Image* bg = mainBg.Get()) bg->SetColor(color);
}

void ButtonExplorer::SetState(bool enable) {
    Engine::Image* bg = mainBg.Get();
    switch (disableType) {
        case DisableType::NONE: break;
        case DisableType::COLOR:
            if (bg) bg->SetColor(enable ? enableColor : disableColor);
            break;
        case DisableType::MASK:
            if (Engine::GameObject* mask = disableMask.Get()) mask->SetActive(!enable);
            break;
        case DisableType::MATERIAL:
            if (bg) bg->SetMaterial(enable ? enableMat : disableMat);
            break;
        case DisableType::SPRITE:
            if (bg) bg->SetSprite(enable ? enableSprite : disableSprite);
            break;
    }
}

}  // namespace Vexor::Lib::UI
