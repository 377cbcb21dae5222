#pragma once
// Canvas groups: alpha and input switches for a whole UI subtree.
#include "engine/objects/Objects.h"

namespace Engine {

/// Fades its subtree and turns its interaction and pointer hits on or off.
class CanvasGroup : public Component {
public:
    /// Multiplies the alpha of every graphic below; clamped to 0..1.
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    /// When false, no selectable below reacts.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// When false, no graphic below can be hit by the pointer (hits pass through to what lies beneath).
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    /// Groups above this one have no effect below it.
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    /// Product of the alphas of the enabled groups on the object and above it.
    static float EffectiveAlpha(const GameObject& object);
    /// No enabled group on the object or above it switches interaction off.
    static bool AllowsInteraction(const GameObject& object);
    /// No enabled group on the object or above it switches pointer hits off.
    static bool AllowsRaycasts(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifySelectables();

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
