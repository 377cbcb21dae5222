#pragma once
// Selectables: the base of every control that reacts to the pointer (buttons, toggles, sliders…).
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Assets.h"
#include "engine/ui/EventData.h"

namespace Engine {

class Graphic;

/// The look a selectable shows.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
/// How a selectable shows its state on its target graphic.
enum class Transition { None, ColorTint, SpriteSwap };

/// Tint colours per state, multiplied by `colorMultiplier`.
struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

/// Sprites per state for SpriteSwap; a missing one shows the image's own sprite.
struct SpriteState {
    std::optional<Sprite> highlightedSprite;
    std::optional<Sprite> pressedSprite;
    std::optional<Sprite> selectedSprite;
    std::optional<Sprite> disabledSprite;
};

/// A control with an interactable switch and pointer states. Without a target graphic of its own
/// it shows its states on the first graphic of its object.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    /// Own switch (default true).
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Own switch, enabled and active, and no canvas group above switches interaction off.
    bool IsInteractable() const;
    /// How states are shown (default colour tint).
    Transition GetTransition() const { return transition; }
    void SetTransition(Transition value);
    /// Tints per state.
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value);
    /// Sprites per state for sprite swaps.
    const SpriteState& GetSpriteState() const { return spriteState; }
    void SetSpriteState(const SpriteState& value);
    /// The graphic the transition acts on (default: the first graphic on the object).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    /// The state it shows now.
    SelectionState CurrentSelectionState() const;
    /// Whether a pointer is over it, and whether one is pressing it.
    bool IsPointerInside() const { return pointerInside; }
    bool IsPointerDown() const { return pointerDown; }
    /// Makes it the event system's selected object.
    void Select();
    /// Re-reads the state (a canvas group above changed).
    void OnCanvasGroupChanged() { EvaluateAndTransition(false); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnEnable() override;
    void OnDisable() override;

    /// Every enabled selectable that is active in the hierarchy.
    static std::vector<Selectable*> AllSelectables();

protected:
    /// Shows a state on the target graphic; derived controls may add their own look.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;
    std::optional<Sprite> baseSprite;
    bool baseSpriteTaken = false;
    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
    std::optional<SelectionState> shown;
};

}  // namespace Engine
