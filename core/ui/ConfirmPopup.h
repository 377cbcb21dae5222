#pragma once
// The yes/no question of the game, and its variant that also shows an item amount.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/BasePopup.h"

namespace Vexor::Drivora2 {

/// A message with confirm and cancel buttons. Either button hides the popup and then runs its
/// action; the close button and the tap outside run the close actions and never the cancel.
class ConfirmPopup : public Vexor::Lib::UI::ChainedPopup<ConfirmPopup> {
public:
    Engine::Ref<Engine::Text> txtConfirm;
    Engine::Ref<Engine::Text> txtCancel;
    Engine::Ref<Engine::Button> btnConfirm;
    Engine::Ref<Engine::Button> btnCancel;

    /// The button labels.
    ConfirmPopup& SetTextConfirm(const std::string& text);
    ConfirmPopup& SetTextCancel(const std::string& text);
    ConfirmPopup& SetOnConfirm(std::function<void()> action);
    ConfirmPopup& SetOnCancel(std::function<void()> action);
    /// Hides the popup, then runs the confirm action.
    virtual void OnConfirmButtonClicked();
    /// Hides the popup, then runs the cancel action.
    virtual void OnCancelButtonClicked();

    /// The popup show, then no actions, empty labels and the question sound.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void Start() override;

private:
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
};

/// A confirmation that also shows an item amount.
class ConfirmPopupReward : public ConfirmPopup {
public:
    Engine::Ref<Engine::Text> txtAmount;
    /// Writes the item amount as plain decimal digits.
    void setReward(std::int64_t amount);
};

}  // namespace Vexor::Drivora2
