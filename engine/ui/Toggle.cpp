/*
 * Runs on/off controls and the groups that tie them together. Clicks, submits and setters all end
 * in Toggle::Set, which may ask the group for leave, stores the state, has the group switch the
 * others off, and then updates the check mark and tells the listeners. The group switches toggles
 * through the same Set, so the two classes call each other and the order of steps there matters.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) g->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::SetGraphic(Graphic* value) {
    graphic = Ref<Graphic>(value);
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group.Get()) old->Unregister(*this);
    group = Ref<ToggleGroup>(value);
    // An inactive toggle is not registered here; OnEnable does that later.
    if (value && IsActiveAndEnabled()) {
        value->Register(*this);
        if (isOn) value->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* g = group.Get();
    const bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The last toggle on in a group that must keep one stays on.
    if (grouped && !value && isOn && !g->AllowSwitchOff() && g->ActiveToggles().size() == 1) return;
    if (isOn == value) return;
    isOn = value;
    // The new state must be stored first. With A on and B switched on, the group then counts two,
    // so A passes the check above and goes off; A's listeners hear of it before B's.
    if (grouped && isOn) g->NotifyToggleOn(*this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        Color tint = g->TintColor();
        // Only alpha is replaced, with 1 or 0; the graphic keeps its colour but not an alpha of
        // its own.
        tint.a = isOn ? 1.0f : 0.0f;
        g->SetTintColor(tint);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnSubmit() {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void ToggleGroup::Register(Toggle& toggle) {
    // Joining twice has no effect, so OnEnable and SetGroup may both register the same toggle.
    if (std::none_of(toggles.begin(), toggles.end(), [&](const Ref<Toggle>& r) { return r.Get() == &toggle; }))
        toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles, [&](const Ref<Toggle>& r) { return r.Get() == &toggle || r.IsNone(); });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles)
        if (Toggle* t = r.Get(); t && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // The others are switched off with notification even when the first toggle was set without it.
    for (Toggle* t : Toggles())
        if (t != &toggle && t->IsOn()) t->Set(false, true);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last toggle; the
    // group's own setting is put back afterwards.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->Set(false, notify);
    allowSwitchOff = allowed;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::EnsureValidState() {
    const auto all = Toggles();
    const auto on = ActiveToggles();
    if (!allowSwitchOff && on.empty() && !all.empty()) all.front()->SetIsOn(true);
    // The first toggle that was on stays on. Starting at 1 also skips the loop when none or one
    // was on.
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

void ToggleGroup::Start() { EnsureValidState(); }

}  // namespace Engine
