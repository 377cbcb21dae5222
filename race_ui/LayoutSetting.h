#pragma once
// Control layouts: one slot per control object of the HUD or of the layout editor, each holding
// the geometry of the object's rectangle, and the named layouts of the layout file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/account/SettingSaveData.h"
#include "app/common/Vector2Serializable.h"
#include "app/common/Vector3Serializable.h"
#include "engine/math/Math.h"
#include "engine/objects/Object.h"
#include "engine/ui/RectTransform.h"

namespace Vexor::Drivora2 {

/// An ordered list of slots over control objects; layouts of one control mode are matched slot by
/// slot by index.
class LayoutSetting {
public:
    /// The geometry of one control object: current values, and the file's copies of them.
    class Slot {
    public:
        /// The control object this slot drives (never written to the file).
        Engine::Ref<Engine::RectTransform> rect;
        bool active = true;
        Engine::Vector2 anchoredPosition, sizeDelta, anchorMax{0.5f, 0.5f}, anchorMin{0.5f, 0.5f}, pivot{0.5f, 0.5f};
        /// Local scale, and local Euler angles in degrees.
        Engine::Vector3 localScale{1.0f, 1.0f, 1.0f}, localRotate;
        /// The file's copies; none when a file's slot lacked the member.
        std::optional<Vector2Serializable> _anchoredPosition, _sizeDelta, _anchorMax, _anchorMin, _pivot;
        std::optional<Vector3Serializable> _localScale, _localRotate;

        /// Applies the current values to the object: active state, scale, rotation, pivot, anchors,
        /// anchored position, size.
        void Load();
        /// Reads the object's present state into the current values.
        void SetCurrent();
        /// Current values = the file copies (a missing copy leaves its value).
        void SetValueSerialize();
        /// File copies = the current values.
        void AppliedCurrentValue();
        /// Current values = the other slot's anchored position and its file copies of the rest.
        void SetValueTransformmLayout(const Slot& other);
        /// True when every file copy is present.
        bool HasAllFileCopies() const;

        static void Fields(auto& self, auto&& field) {
            field("active", self.active);
            field("_anchoredPosition", self._anchoredPosition);
            field("_sizeDelta", self._sizeDelta);
            field("_anchorMax", self._anchorMax);
            field("_anchorMin", self._anchorMin);
            field("_pivot", self._pivot);
            field("_localScale", self._localScale);
            field("_localRotate", self._localRotate);
        }
    };

    std::vector<Slot> ObjectDatas;

    /// `Slot::Load` on every slot, in order.
    void Load();
    /// `Slot::SetCurrent` on every slot.
    void SetCurrentForAll();
    /// `Slot::SetValueSerialize` on every slot.
    void SetAllValueSerialize();
    /// `Slot::AppliedCurrentValue` on every slot.
    void AppliedAllCurrentValue();
    /// Slot i takes `slots[i]`'s geometry for every index both lists have.
    void SetAllTransformValue(const std::vector<Slot>& slots);
    /// Appends a slot over `rect` holding its present state.
    Slot& Add(Engine::RectTransform& rect);

    static void Fields(auto& self, auto&& field) { field("ObjectDatas", self.ObjectDatas); }
};

/// One named layout of the layout file: a control-mode name followed by "_Default" or "_Manual".
struct M_ControlSettings {
    std::string IDGroupControl;
    LayoutSetting ControlTypeManual;

    static void Fields(auto& self, auto&& field) {
        field("IDGroupControl", self.IDGroupControl);
        field("ControlTypeManual", self.ControlTypeManual);
    }
};

/// The control mode an entry id names: its text before the first "_" as a mode name or number
/// (another text counts as CustomGas); the value may lie outside the four modes.
int ControlModeOfId(std::string_view id);
/// The layout of a mode among an owner's four fields `LayoutCustomGas`, `LayoutAutoGas`,
/// `LayoutAutoGasDritfLR` and `LayoutAccerometer`.
template <typename Owner>
LayoutSetting& LayoutOfMode(Owner& owner, SettingSaveData::ControlMode mode) {
    switch (mode) {
        case SettingSaveData::ControlMode::AutoGas: return owner.LayoutAutoGas;
        case SettingSaveData::ControlMode::AutoGasDritfLR: return owner.LayoutAutoGasDritfLR;
        case SettingSaveData::ControlMode::Accerometer: return owner.LayoutAccerometer;
        case SettingSaveData::ControlMode::CustomGas: break;
    }
    return owner.LayoutCustomGas;
}
/// The mode's name ("AutoGasDritfLR").
std::string ControlModeName(SettingSaveData::ControlMode mode);

}  // namespace Vexor::Drivora2
