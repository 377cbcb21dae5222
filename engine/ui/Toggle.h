#pragma once
// Toggles and groups of toggles.
#include <vector>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

/// An on/off control; a click flips it. Its graphic (the check mark) is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Whether it is on.
    bool IsOn() const { return isOn; }
    /// Sets the state; listeners hear of a change (and the group keeps one toggle on).
    void SetIsOn(bool value);
    /// Sets the state without telling the listeners.
    void SetIsOnWithoutNotify(bool value);
    /// Listeners of changes, with the new state.
    Event<bool>& OnValueChanged() { return onValueChanged; }
    /// The check mark, shown (enabled) while on; may be none.
    Graphic* GetGraphic() const { return graphic.Get(); }
    void SetGraphic(Graphic* value);
    /// The group it belongs to, or nullptr.
    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn = false;
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
};

/// Keeps at most one of its toggles on (and, unless switching off is allowed, exactly one).
class ToggleGroup : public Component {
public:
    /// Whether the toggle that is on may be switched off by a click, leaving none on (default false).
    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }
    /// Turns every other toggle of the group off (with notification).
    void NotifyToggleOn(Toggle& toggle);
    /// Turns every toggle off (allowed even without AllowSwitchOff).
    void SetAllTogglesOff(bool notify = true);
    /// Whether some toggle of the group is on.
    bool AnyTogglesOn() const;
    /// Toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// Every active toggle of the group, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    /// Keeps exactly one toggle on (unless switching off is allowed, then at most one).
    void EnsureValidState();

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

    bool allowSwitchOff = false;
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace Engine
