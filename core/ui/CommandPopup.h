#pragma once
// The one-button notice with which every part of the game reports an error or a notice.
#include <functional>
#include <string>

#include "core/ui/BasePopup.h"
#include "engine/ui/Image.h"

namespace Vexor::Drivora2 {

/// A message with one confirm button; the confirm action runs before the popup starts to close.
class CommandPopup : public Vexor::Lib::UI::ChainedPopup<CommandPopup> {
public:
    Engine::Ref<Engine::Text> txtConfirm;
    Engine::Ref<Engine::Button> btnConfirm;
    /// An extra image, shown on every show.
    Engine::Ref<Engine::Image> imgVA;

    Engine::Button* BtnConfirm() const { return btnConfirm.Get(); }
    /// The confirm button's label.
    CommandPopup& SetTextConfirmText(const std::string& text);
    CommandPopup& SetOnConfirm(std::function<void()> action);
    /// Shows or hides the extra image.
    void ShowVA(bool show);
    /// Runs the confirm action, closes the popup and lays the canvases out at once.
    virtual void OnConfirmButtonClicked();

    /// The popup show, then an empty confirm label, no confirm action, the notice sound and the extra image.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void Start() override;

private:
    std::function<void()> onConfirm;
};

}  // namespace Vexor::Drivora2
