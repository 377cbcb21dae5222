/*
 * Turns pointer and selection events into one look for a control. The event callbacks set flags,
 * EvaluateAndTransition has CurrentSelectionState reduce them to a single state, and the virtual
 * DoStateTransition shows it as a tint or a swapped sprite. Enabling adds the control to the list
 * shared through the UI runtime and disabling removes it, so an override of either must still call
 * the base.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRuntime.h"

namespace Engine {

void Selectable::OnEnable() {
    detail::Ui().selectables.Add(*this);
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    detail::Ui().selectables.Remove(*this);
    // The flags are cleared before the deselection, so a re-evaluation set off by it no longer
    // sees a pressed or selected control.
    pointerInside = false;
    pointerDown = false;
    hasSelection = false;
    if (EventSystem::CurrentSelected() == &GetGameObject()) EventSystem::SetSelected(nullptr);
    // Called directly because EvaluateAndTransition returns early for a control that is not active
    // and enabled, which would leave the old look in place.
    DoStateTransition(SelectionState::Normal, true);
    shown = SelectionState::Normal;
}

std::vector<Selectable*> Selectable::AllSelectables() { return detail::Ui().selectables.Live(); }

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    if (!value && EventSystem::CurrentSelected() == &GetGameObject()) EventSystem::SetSelected(nullptr);
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject()); }

void Selectable::SetTransition(Transition value) {
    transition = value;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& value) {
    colors = value;
    EvaluateAndTransition(true);
}

void Selectable::SetSpriteState(const SpriteState& value) {
    spriteState = value;
    EvaluateAndTransition(true);
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    // Looked up on each call, so a graphic added to the object later is still found.
    return GetGameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic = Ref<Graphic>(graphic);
    // Makes the next sprite swap read the base sprite from the new graphic instead of showing the
    // one kept from the old.
    baseSpriteTaken = false;
    EvaluateAndTransition(true);
}

SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the priority: a selected control under the pointer shows Selected,
    // not Highlighted, and a press shows over both until the button is released, even if the
    // pointer has left.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) return;
    const SelectionState state = CurrentSelectionState();
    DoStateTransition(state, instant);
    shown = state;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (state) {
            case SelectionState::Normal: c = colors.normalColor; break;
            case SelectionState::Highlighted: c = colors.highlightedColor; break;
            case SelectionState::Pressed: c = colors.pressedColor; break;
            case SelectionState::Selected: c = colors.selectedColor; break;
            case SelectionState::Disabled: c = colors.disabledColor; break;
        }
        const float m = colors.colorMultiplier;
        // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of
        // 2 gives 1.0.
        graphic->SetTintColor(Color(c.r * m, c.g * m, c.b * m, c.a * m));
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (!image) return;
        // The image's own sprite must be read before the first swap, or a state sprite would be
        // taken for it. A separate flag records this because the stored optional may itself be
        // empty.
        if (!baseSpriteTaken) {
            baseSprite = image->GetSprite();
            baseSpriteTaken = true;
        }
        std::optional<Sprite> sprite;
        switch (state) {
            case SelectionState::Normal: break;
            case SelectionState::Highlighted: sprite = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: sprite = spriteState.pressedSprite; break;
            case SelectionState::Selected: sprite = spriteState.selectedSprite; break;
            case SelectionState::Disabled: sprite = spriteState.disabledSprite; break;
        }
        image->SetSprite(sprite ? sprite : baseSprite);
    }
}

void Selectable::Select() {
    // The hasSelection flag is left alone here; it changes in OnSelect and OnDeselect.
    if (IsActiveAndEnabled()) EventSystem::SetSelected(&GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Selecting comes before the pressed flag, so the evaluation below has the last word and shows
    // Pressed.
    if (IsInteractable()) Select();
    pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection = false;
    EvaluateAndTransition(false);
}

}  // namespace Engine
