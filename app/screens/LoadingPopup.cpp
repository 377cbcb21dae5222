/*
 * Shows load progress that callers push in as a fraction, and builds the popup's template. The
 * template's builder fills the bar reference, and each use checks it first, so without a bar
 * updates do nothing and the reading is 0.
 */
#include "app/screens/LoadingPopup.h"

#include <utility>

#include "core/ui/PopupTemplates.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

void LoadingPopup::UpdatePercentage(float value, const std::string&) {
    if (Engine::Slider* bar = slider.Get()) bar->SetValue(value);
}

float LoadingPopup::Percentage() const { return slider ? slider->Value() : 0.0f; }

void LoadingPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    // A popup shown again would otherwise start at the value its last load left.
    if (Engine::Slider* bar = slider.Get()) bar->SetValue(0.0f);
    Engine::Log::Info("Show Loading Popup");
}

void LoadingPopup::Update() {
    Engine::Slider* bar = slider.Get();
    if (bar && bar->Value() >= 1.0f) bar->SetValue(1.0f);
}

void LoadingPopup::RegisterTemplate() {
    Engine::Templates::Register("LoadingPopup", [](Engine::GameObject& root) {
        auto& popup = root.AddComponent<LoadingPopup>();
        Engine::GameObject& box = Vexor::Lib::UI::PopupBuilder::BuildBase(root, popup, {700.0f, 200.0f});
        auto& slider = Vexor::Lib::UI::PopupBuilder::AddProgressBar(box, {0.0f, -50.0f}, {600.0f, 30.0f});
        popup.slider = Engine::Ref<Engine::Slider>(slider);
        // A loading popup is closed by the loader, never by the player.
        popup.closeTap.Reset();
        // The button's object is reached through this reference, so it is switched off before the
        // reference is reset.
        popup.closeButton->GetGameObject().SetActive(false);
        popup.closeButton.Reset();
    });
}

}  // namespace Vexor::Drivora2
