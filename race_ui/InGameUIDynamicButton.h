#pragma once
// The race scene's applier of the layout file: the manual layout of the saved control mode on the
// HUD's controls.
#include "core/base/DrivoraSingleton.h"
#include "engine/objects/Objects.h"
#include "race_ui/LayoutSetting.h"

namespace Vexor::Drivora2 {

/// Applies the player's manual layout to the HUD whenever it is enabled.
class InGameUIDynamicButton : public Vexor::Drivora::Singleton<InGameUIDynamicButton> {
public:
    /// The free-standing gas button of the CustomGas layout.
    Engine::Ref<Engine::GameObject> btnGas;

    /// The registered object, or nullptr.
    static InGameUIDynamicButton* Existing() { return Instance(); }
    /// Applies the file's manual layout of the saved control mode to the HUD; without a file or an
    /// entry the HUD keeps its layouts.
    void UpdateUI();
    /// Applies one entry of the file to the HUD layout of its mode.
    void UpdateUI(const M_ControlSettings& entry);

    void OnEnable() override;
};

}  // namespace Vexor::Drivora2
