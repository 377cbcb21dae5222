/*
 * Moves control geometry between three places: the live rectangle, a slot's current values and the
 * slot's file copies. SetCurrent and then AppliedCurrentValue carry an edited object towards the
 * file; SetValueSerialize and then Load carry a file's layout back onto the object. The
 * whole-layout methods run the same step over the slots in order. Entry ids are resolved to
 * control modes here too.
 */
#include "race_ui/LayoutSetting.h"

#include <charconv>

#include "core/base/EnumNames.h"

namespace Vexor::Drivora2 {

void LayoutSetting::Slot::Load() {
    Engine::RectTransform* target = rect.Get();
    if (!target) return;
    Engine::GameObject& object = target->GetGameObject();
    object.SetActive(active);
    object.SetLocalScale(localScale);
    object.SetLocalEulerAngles(localRotate);
    // Pivot and anchors go in ahead of position and size, which are measured against them: with
    // both anchors at 0.5, sizeDelta is the full size.
    target->SetPivot(pivot);
    target->SetAnchorMax(anchorMax);
    target->SetAnchorMin(anchorMin);
    target->SetAnchoredPosition(anchoredPosition);
    target->SetSizeDelta(sizeDelta);
}

// Leaves the file copies as they were, so AppliedCurrentValue must follow before the layout is
// written.
void LayoutSetting::Slot::SetCurrent() {
    Engine::RectTransform* target = rect.Get();
    if (!target) return;
    Engine::GameObject& object = target->GetGameObject();
    localRotate = object.LocalEulerAngles();
    localScale = object.LocalScale();
    anchorMax = target->AnchorMax();
    anchorMin = target->AnchorMin();
    pivot = target->Pivot();
    anchoredPosition = target->AnchoredPosition();
    active = object.ActiveSelf();
    sizeDelta = target->SizeDelta();
}

// Needed after reading a file, since Fields fills the copies and active but none of the other
// current values. active has no copy, so it is not handled here.
void LayoutSetting::Slot::SetValueSerialize() {
    if (_anchoredPosition) anchoredPosition = _anchoredPosition->ToVector2();
    if (_sizeDelta) sizeDelta = _sizeDelta->ToVector2();
    if (_anchorMax) anchorMax = _anchorMax->ToVector2();
    if (_anchorMin) anchorMin = _anchorMin->ToVector2();
    if (_pivot) pivot = _pivot->ToVector2();
    if (_localScale) localScale = _localScale->ToVector3();
    if (_localRotate) localRotate = _localRotate->ToVector3();
}

void LayoutSetting::Slot::AppliedCurrentValue() {
    _anchoredPosition = Vector2Serializable(anchoredPosition);
    _sizeDelta = Vector2Serializable(sizeDelta);
    _anchorMax = Vector2Serializable(anchorMax);
    _anchorMin = Vector2Serializable(anchorMin);
    _pivot = Vector2Serializable(pivot);
    _localScale = Vector3Serializable(localScale);
    _localRotate = Vector3Serializable(localRotate);
}

// The anchored position comes from the other slot's current values, so that slot must have them
// filled first. For the rest the copy wins: with sizeDelta (200, 100) and _sizeDelta (160, 80),
// this slot takes (160, 80). Its own rect and file copies stay unchanged.
void LayoutSetting::Slot::SetValueTransformmLayout(const Slot& other) {
    anchoredPosition = other.anchoredPosition;
    sizeDelta = other._sizeDelta ? other._sizeDelta->ToVector2() : other.sizeDelta;
    anchorMax = other._anchorMax ? other._anchorMax->ToVector2() : other.anchorMax;
    anchorMin = other._anchorMin ? other._anchorMin->ToVector2() : other.anchorMin;
    pivot = other._pivot ? other._pivot->ToVector2() : other.pivot;
    localScale = other._localScale ? other._localScale->ToVector3() : other.localScale;
    localRotate = other._localRotate ? other._localRotate->ToVector3() : other.localRotate;
    active = other.active;
}

bool LayoutSetting::Slot::HasAllFileCopies() const {
    return _anchoredPosition && _sizeDelta && _anchorMax && _anchorMin && _pivot && _localScale && _localRotate;
}

void LayoutSetting::Load() {
    for (Slot& slot : ObjectDatas) slot.Load();
}

void LayoutSetting::SetCurrentForAll() {
    for (Slot& slot : ObjectDatas) slot.SetCurrent();
}

void LayoutSetting::SetAllValueSerialize() {
    for (Slot& slot : ObjectDatas) slot.SetValueSerialize();
}

void LayoutSetting::AppliedAllCurrentValue() {
    for (Slot& slot : ObjectDatas) slot.AppliedCurrentValue();
}

void LayoutSetting::SetAllTransformValue(const std::vector<Slot>& slots) {
    // With six slots here and four given, the last two keep their values.
    for (std::size_t i = 0; i < ObjectDatas.size() && i < slots.size(); ++i) ObjectDatas[i].SetValueTransformmLayout(slots[i]);
}

LayoutSetting::Slot& LayoutSetting::Add(Engine::RectTransform& rect) {
    // The returned reference lasts until the list grows again, as a vector may move its elements.
    Slot& slot = ObjectDatas.emplace_back();
    slot.rect = rect;
    slot.SetCurrent();
    slot.AppliedCurrentValue();
    return slot;
}

int ControlModeOfId(std::string_view id) {
    // Without a "_", find gives npos and the whole id is the head.
    const std::string_view head = id.substr(0, id.find('_'));
    if (const auto mode = Vexor::Utilities::EnumFromName<SettingSaveData::ControlMode>(head)) return static_cast<int>(*mode);
    int number = 0;
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), number);
    // The whole head must be digits with an optional minus: "2_Manual" gives 2 and "7_Manual"
    // gives 7, while "2x_Manual" or an overflowing number falls through to CustomGas. Check the
    // range before treating the result as a mode.
    if (error == std::errc() && end == head.data() + head.size() && !head.empty()) return number;
    return static_cast<int>(SettingSaveData::ControlMode::CustomGas);
}

std::string ControlModeName(SettingSaveData::ControlMode mode) { return std::string(Vexor::Utilities::EnumName(mode)); }

}  // namespace Vexor::Drivora2
