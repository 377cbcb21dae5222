/*
 * Copies the player's graphics switches onto the layers of one volume's profile. Awake finds the
 * layers and applies the settings once, and while the component is enabled a callback in the save
 * data applies them again after a change.
 */
#include "race/CameraPostProcess.h"

#include "app/account/SaveDataManager.h"
#include "app/content/DataManager.h"
#include "race/IngameController.h"

namespace Vexor::Drivora {

using Vexor::Drivora2::SaveDataManager;

void CameraPostProcess::Awake() {
    profile = Volume ? Volume->profile : nullptr;
    LayerBloom = profile ? profile->TryGet<Engine::Bloom>() : nullptr;
    LayerVignette = profile ? profile->TryGet<Engine::Vignette>() : nullptr;
    LayerDOF = profile ? profile->TryGet<Engine::DepthOfField>() : nullptr;
    OnChangeGraphic();
}

void CameraPostProcess::OnChangeGraphic() {
    if (!DataManager::Instance()) return;
    const auto& graphic = SaveDataManager::Instance().settingSaveData.SettingGraphic;
    const bool inRace = Vexor::Drivora2::IngameController::Instance() != nullptr;
    const bool bloom = inRace ? graphic.useBloomInGame : graphic.useBloom;
    if (LayerBloom) LayerBloom->active = bloom;
    if (LayerVignette) LayerVignette->active = graphic.useVignette;
    if (LayerDOF) LayerDOF->active = graphic.useDOF;
}

void CameraPostProcess::OnEnable() {
    if (!SaveDataManager::Initialized()) return;
    // The callback holds a reference that it tests before use, because the save data may still
    // hold it once this component is gone.
    SaveDataManager::Instance().settingSaveData.OnChangeGraphic = [self = Engine::Ref<CameraPostProcess>(*this)] {
        if (self) self->OnChangeGraphic();
    };
    listening = true;
}

void CameraPostProcess::OnDisable() {
    // Only the component that registered clears the callback, so one that never did leaves it
    // alone.
    if (!SaveDataManager::Initialized() || !listening) return;
    SaveDataManager::Instance().settingSaveData.OnChangeGraphic = nullptr;
    listening = false;
}

}  // namespace Vexor::Drivora
