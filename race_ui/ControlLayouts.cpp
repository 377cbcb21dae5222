/*
 * Holds one table of touch controls and derives from it both the control objects and the layouts
 * of the modes. MakeControls creates the objects in table order, and AuthoredLayout pairs the i-th
 * object with the i-th row, so that order is the link between them. AuthoredActive decides which
 * controls a mode shows.
 */
#include "race_ui/ControlLayouts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vexor::Drivora2 {

namespace {
using Type = GamePlayButtonType::GameBtnType;
using Mode = SettingSaveData::ControlMode;
// Anchors are fractions of the parent, x to the right and y upwards. Offsets from a right or top
// corner are therefore negative to point inwards.
constexpr Engine::Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Engine::Vector2 kBottomRight{1.0f, 0.0f};
constexpr Engine::Vector2 kTopRight{1.0f, 1.0f};
}  // namespace

const std::vector<AuthoredControl>& AuthoredControls() {
    // A row's position is its slot index, so moving a row moves the slot of that control in each
    // layout. In the 1280-wide reference canvas, BtnBrake sits at x = 1280 - 330 = 950.
    static const std::vector<AuthoredControl> controls = {
        {Type::Left, "BtnLeft", kBottomLeft, {130.0f, 130.0f}, {170.0f, 170.0f}},
        {Type::Right, "BtnRight", kBottomLeft, {330.0f, 130.0f}, {170.0f, 170.0f}},
        {Type::Brake, "BtnBrake", kBottomRight, {-330.0f, 110.0f}, {150.0f, 150.0f}},
        {Type::Drift, "BtnDrift", kBottomRight, {-500.0f, 110.0f}, {150.0f, 150.0f}},
        {Type::Nitros, "BtnNitro", kBottomRight, {-160.0f, 300.0f}, {170.0f, 170.0f}},
        {Type::DriftRight, "BtnDriftRight", kBottomRight, {-160.0f, 500.0f}, {140.0f, 140.0f}},
        {Type::DriftLeft, "BtnDriftLeft", kBottomLeft, {160.0f, 500.0f}, {140.0f, 140.0f}},
        {Type::Reset, "BtnReset", kTopRight, {-200.0f, -90.0f}, {100.0f, 100.0f}},
        {Type::Gas, "BtnGasArea", kBottomRight, {-140.0f, 110.0f}, {170.0f, 200.0f}},
    };
    return controls;
}

bool AuthoredActive(Mode mode, Type type) {
    switch (type) {
        case Type::Left:
        // Steering by tilting the device replaces the two arrow buttons.
        case Type::Right: return mode != Mode::Accerometer;
        case Type::Brake:
        case Type::Nitros:
        case Type::Reset: return true;
        // Opposite of the condition for DriftRight and DriftLeft below, so a mode shows either the
        // single drift button or the pair.
        case Type::Drift: return mode != Mode::AutoGasDritfLR;
        case Type::DriftRight:
        case Type::DriftLeft: return mode == Mode::AutoGasDritfLR;
        case Type::Gas: return mode == Mode::CustomGas;
    }
    // Reached just for a value outside the listed types, which counts as shown.
    return true;
}

ControlObjects MakeControls(Engine::GameObject& parent, bool editor) {
    ControlObjects made;
    for (const AuthoredControl& control : AuthoredControls()) {
        Engine::GameObject& object = parent.CreateChild(control.name);
        Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
        // Both anchors are the same corner, so the control keeps its size and moves with that
        // corner instead of stretching with the screen.
        rect.SetAnchors(control.anchor, control.anchor);
        rect.SetSizeDelta(control.size);
        rect.SetAnchoredPosition(control.anchoredPosition);
        // BtnRight mirrors BtnLeft, and BtnDriftLeft mirrors BtnDriftRight, so each pair can share
        // one image.
        const bool mirrored = control.type == Type::Right || control.type == Type::DriftLeft;
        object.SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
        object.AddComponent<Engine::Image>();
        if (editor) {
            object.AddComponent<GamePlayButtonType>().type = control.type;
        } else {
            object.AddComponent<Engine::Button>();
        }
        made.rects.emplace_back(rect);
    }
    return made;
}

// Expects the controls as MakeControls returns them: in table order, no more than the table has
// rows, and with their objects still alive, since each reference is dereferenced.
LayoutSetting AuthoredLayout(Mode mode, const ControlObjects& controls) {
    LayoutSetting layout;
    for (std::size_t i = 0; i < controls.rects.size(); ++i) {
        LayoutSetting::Slot& slot = layout.Add(*controls.rects[i]);
        // Set before AppliedCurrentValue is called on the slot.
        slot.active = AuthoredActive(mode, AuthoredControls()[i].type);
        slot.AppliedCurrentValue();
    }
    return layout;
}

LayoutSetting SpectatorLayout(const ControlObjects& controls) {
    LayoutSetting layout;
    // Needs no table lookup, because hiding does not depend on the type of the control.
    for (const auto& rect : controls.rects) {
        LayoutSetting::Slot& slot = layout.Add(*rect);
        slot.active = false;
    }
    return layout;
}

}  // namespace Vexor::Drivora2
