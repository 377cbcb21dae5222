#pragma once
// The popup with a progress bar shown while the app loads.
#include <string>

#include "core/ui/BasePopup.h"
#include "engine/ui/Slider.h"

namespace Vexor::Drivora2 {

/// A progress bar from 0 to 1, back at 0 on every show.
class LoadingPopup : public Vexor::Lib::UI::ChainedPopup<LoadingPopup> {
public:
    Engine::Ref<Engine::Slider> slider;

    /// Sets the bar; `mes` is not shown.
    void UpdatePercentage(float value, const std::string& mes = {});
    /// The bar's value, or 0 without a bar.
    float Percentage() const;

    /// The popup show, then the bar at 0.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// A bar at 1 or beyond shows exactly full.
    void Update() override;

    /// Registers the template "LoadingPopup".
    static void RegisterTemplate();
};

}  // namespace Vexor::Drivora2
