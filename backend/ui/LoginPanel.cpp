/*
 * Registers a bare login panel template on the common popup base and lets the backend open it; the
 * panel itself only logs that it was opened.
 */
#include "backend/ui/LoginPanel.h"

#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

void LoginPanel::FirstLogin() { Engine::Log::Info("[LoginPanel] FirstLogin: login screen opened"); }

void LoginPanel::RegisterTemplate() {
    Engine::Templates::Register("LoginPanel", [](Engine::GameObject& root) {
        auto& panel = root.AddComponent<LoginPanel>();
        Vexor::Lib::UI::PopupBuilder::BuildBase(root, panel, {900.0f, 600.0f});
        panel.closeTap.Reset();
        // Hidden before the reference is cleared, since the object is reached through it.
        panel.closeButton->GetGameObject().SetActive(false);
        panel.closeButton.Reset();
    });
}

void LoginBackendServices::OpenLogin() {
    PopupHUD* popups = PopupHUD::Instance();
    if (!popups) return;
    if (LoginPanel* panel = popups->Show<LoginPanel>()) panel->FirstLogin();
}

}  // namespace Vexor::Drivora2
