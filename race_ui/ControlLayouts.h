#pragma once
// The authored touch-control layouts of the four control modes, built in code. The HUD and the
// layout editor make their controls from the same table, so the i-th slot of a mode's layout is
// the same control in both.
#include <array>
#include <string>
#include <vector>

#include "app/account/SettingSaveData.h"
#include "engine/math/Math.h"
#include "engine/objects/Objects.h"
#include "race_ui/LayoutSetting.h"
#include "race_ui/SettingControlGamePlay.h"

namespace Vexor::Drivora2 {

/// One authored control: its marker type, object name and geometry in a 1280 x 720 reference
/// canvas, anchored at a screen corner.
struct AuthoredControl {
    GamePlayButtonType::GameBtnType type;
    std::string name;
    Engine::Vector2 anchor;
    Engine::Vector2 anchoredPosition;
    Engine::Vector2 size;
};

/// The controls every layout lists, in slot order.
const std::vector<AuthoredControl>& AuthoredControls();
/// Whether a control is shown in a mode's authored layout.
bool AuthoredActive(SettingSaveData::ControlMode mode, GamePlayButtonType::GameBtnType type);

/// The control objects made under one parent, by slot index.
struct ControlObjects {
    std::vector<Engine::Ref<Engine::RectTransform>> rects;
};

/// Makes one object per authored control under `parent` (a rectangle, an image, a button for the
/// HUD and a marker for the editor), mirrored controls with a negative horizontal scale.
ControlObjects MakeControls(Engine::GameObject& parent, bool editor);
/// The authored layout of a mode over the given control objects.
LayoutSetting AuthoredLayout(SettingSaveData::ControlMode mode, const ControlObjects& controls);
/// The authored spectator layout: every driving control hidden.
LayoutSetting SpectatorLayout(const ControlObjects& controls);

}  // namespace Vexor::Drivora2
