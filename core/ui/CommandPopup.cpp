/*
 * Drives a one-button message popup that is reused from show to show. OnShow empties the label and
 * the action, so both are set after it has run; a click runs the stored action, closes the popup
 * and forces a canvas update.
 */
#include "core/ui/CommandPopup.h"

#include <utility>

#include "core/base/UiSounds.h"
#include "engine/ui/Canvas.h"

namespace Vexor::Drivora2 {

using Vexor::Lib::UI::UiSound;
using Vexor::Lib::UI::UiSounds;

CommandPopup& CommandPopup::SetTextConfirmText(const std::string& text) {
    if (Engine::Text* label = txtConfirm.Get()) label->SetText(text);
    return *this;
}

CommandPopup& CommandPopup::SetOnConfirm(std::function<void()> action) {
    onConfirm = std::move(action);
    return *this;
}

void CommandPopup::ShowVA(bool show) {
    if (Engine::Image* image = imgVA.Get()) image->GetGameObject().SetActive(show);
}

// Calls a copy of the action: if the action shows this popup again, OnShow empties onConfirm
// without destroying the function still running.
void CommandPopup::OnConfirmButtonClicked() {
    // Before the close, so that the action may open the next popup first.
    if (const auto action = onConfirm) action();
    Close();
    Engine::Canvas::ForceUpdateCanvases();
}

void CommandPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    SetTextConfirmText("");
    onConfirm = {};
    UiSounds::Play(UiSound::Message);
    ShowVA(true);
}

void CommandPopup::Start() {
    ChainedPopup::Start();
    // The listener holds a Ref, so a click after the popup is gone does nothing.
    const Engine::Ref<CommandPopup> self(this);
    if (Engine::Button* b = btnConfirm.Get())
        b->OnClick().AddListener([self] {
            if (CommandPopup* popup = self.Get()) popup->OnConfirmButtonClicked();
        });
}

}  // namespace Vexor::Drivora2
