/*
 * Shows loading progress on a slider that the player cannot move. The registered template builds
 * the object tree and stores the slider reference; each show then empties the bar, and percentage
 * updates fill it. The slider is fetched through its reference on each use, so a popup without one
 * ignores updates and reports 0.
 */
#include "app/LoadingPopup.h"

#include <utility>

#include "core/ui/PopupTemplates.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vexor::Drivora2 {

void LoadingPopup::UpdatePercentage(float value, const std::string&) {
    if (Engine::Slider* bar = slider.Get()) bar->SetValue(value);
}

float LoadingPopup::Percentage() const { return slider ? slider->Value() : 0.0f; }

void LoadingPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    // Emptied on each show, so a reused popup does not open at its last value.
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
        Engine::GameObject& bar = box.CreateChild("Progress");
        auto& rect = bar.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta({600.0f, 30.0f});
        rect.SetAnchoredPosition({0.0f, -50.0f});
        bar.AddComponent<Engine::Image>();
        Engine::GameObject& fill = bar.CreateChild("Fill");
        auto& fillRect = fill.AddComponent<Engine::RectTransform>();
        // Both x anchors sit at 0 and the size delta is zero, so the fill starts with no width.
        fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        fillRect.SetSizeDelta({0.0f, 0.0f});
        fill.AddComponent<Engine::Image>().SetRaycastTarget(false);
        auto& slider = bar.AddComponent<Engine::Slider>();
        slider.SetInteractable(false);
        slider.SetFillRect(&fillRect);
        popup.slider = Engine::Ref<Engine::Slider>(slider);
        // A loading popup is closed by the loader, never by the player.
        popup.closeTap.Reset();
        // The button's object has to be switched off while closeButton still refers to it, so the
        // Reset comes last.
        popup.closeButton->GetGameObject().SetActive(false);
        popup.closeButton.Reset();
    });
}

}  // namespace Vexor::Drivora2
