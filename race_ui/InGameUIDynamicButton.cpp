/*
 * On enabling, finds the layout file's entry for the saved control mode, writes its transforms
 * into the HUD's layout of that mode and loads it. For CustomGas it also moves the separate gas
 * button to the layout's gas slot.
 */
#include "race_ui/InGameUIDynamicButton.h"

#include <algorithm>
#include <cctype>

#include "app/account/SaveDataManager.h"
#include "race_ui/InGameUI.h"
#include "race_ui/SettingControlGamePlay.h"

namespace Vexor::Drivora2 {

namespace {
using Mode = SettingSaveData::ControlMode;

// Ignores case, so "BtnGAS" matches. The unsigned char parameter keeps std::tolower defined for
// bytes above 127.
bool NameHasGas(const Engine::GameObject& object) {
    std::string name = object.Name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("gas") != std::string::npos;
}
}  // namespace

void InGameUIDynamicButton::OnEnable() { UpdateUI(); }

void InGameUIDynamicButton::UpdateUI() {
    InGameUI* hud = Engine::FindObjectOfType<InGameUI>();
    if (!hud) return;
    const auto list =
        SettingControlGamePlay::LoadConfig(hud->LayoutCustomGas, hud->LayoutAutoGas, hud->LayoutAutoGasDritfLR, hud->LayoutAccerometer);
    if (!list) return;
    const std::string id = ControlModeName(SaveDataManager::Instance().settingSaveData.SettingControl.ControlMode) + "_Manual";
    for (const M_ControlSettings& entry : *list)
        if (entry.IDGroupControl == id) return UpdateUI(entry);
}

void InGameUIDynamicButton::UpdateUI(const M_ControlSettings& entry) {
    InGameUI* hud = Engine::FindObjectOfType<InGameUI>();
    if (!hud) return;
    const int mode = ControlModeOfId(entry.IDGroupControl);
    // Keeps the cast below within the four modes.
    if (mode < 0 || mode > 3) return;
    LayoutSetting& layout = hud->LayoutOf(static_cast<Mode>(mode));
    layout.SetAllTransformValue(entry.ControlTypeManual.ObjectDatas);
    layout.Load();
    if (static_cast<Mode>(mode) != Mode::CustomGas) return;
    for (const LayoutSetting::Slot& slot : layout.ObjectDatas) {
        Engine::RectTransform* rect = slot.rect.Get();
        if (!rect || !NameHasGas(rect->GetGameObject())) continue;
        if (Engine::GameObject* gas = btnGas.Get()) {
            // The pivot becomes the bottom right corner before the move, because the position
            // places the pivot.
            if (Engine::RectTransform* gasRect = gas->GetComponent<Engine::RectTransform>()) gasRect->SetPivot({1.0f, 0.0f});
            gas->SetPosition(rect->GetGameObject().Position());
        }
        // The first slot with "gas" in its name decides.
        break;
    }
}

}  // namespace Vexor::Drivora2
