/*
 * Drives a two-button question popup that is reused from show to show. OnShow wipes the labels and
 * both actions, so callers set them after it has run. A click on either button hides the popup and
 * then runs the action stored for that button.
 */
#include "core/ui/ConfirmPopup.h"

#include <utility>

#include "core/base/UiSounds.h"

namespace Vexor::Drivora2 {

using Vexor::Lib::UI::UiSound;
using Vexor::Lib::UI::UiSounds;

namespace {
void SetLabel(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* l = label.Get()) l->SetText(text);
}
}  // namespace

ConfirmPopup& ConfirmPopup::SetTextConfirm(const std::string& text) {
    SetLabel(txtConfirm, text);
    return *this;
}

ConfirmPopup& ConfirmPopup::SetTextCancel(const std::string& text) {
    SetLabel(txtCancel, text);
    return *this;
}

ConfirmPopup& ConfirmPopup::SetOnConfirm(std::function<void()> action) {
    onConfirm = std::move(action);
    return *this;
}

ConfirmPopup& ConfirmPopup::SetOnCancel(std::function<void()> action) {
    onCancel = std::move(action);
    return *this;
}

void ConfirmPopup::OnConfirmButtonClicked() {
    const auto action = onConfirm;
    // Hiding comes before the action, so an action that shows this popup again for a next question
    // is not undone by this hide.
    Hide({}, false);
    if (action) action();
}

void ConfirmPopup::OnCancelButtonClicked() {
    const auto action = onCancel;
    Hide({}, false);
    if (action) action();
}

void ConfirmPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    // Without this reset a question that sets no cancel action would run the one left by the
    // question before.
    onCancel = {};
    onConfirm = {};
    SetTextConfirm("");
    SetTextCancel("");
    UiSounds::Play(UiSound::QuestionMessage);
}

void ConfirmPopup::Start() {
    ChainedPopup::Start();
    const Engine::Ref<ConfirmPopup> self(this);
    if (Engine::Button* b = btnConfirm.Get())
        b->OnClick().AddListener([self] {
            if (ConfirmPopup* popup = self.Get()) popup->OnConfirmButtonClicked();
        });
    // Each button is optional: a popup without one simply gets no listener for it.
    if (Engine::Button* b = btnCancel.Get())
        b->OnClick().AddListener([self] {
            if (ConfirmPopup* popup = self.Get()) popup->OnCancelButtonClicked();
        });
}

void ConfirmPopupReward::setReward(std::int64_t amount) {
    if (Engine::Text* label = txtAmount.Get()) label->SetText(std::to_string(amount));
}

}  // namespace Vexor::Drivora2
