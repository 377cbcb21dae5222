/*
 * Drives a popup from show to close. OnShow puts the common parts back to a known state, callers
 * then fill them through the chained setters, and both close controls lead to Close(). The
 * pre-close action runs before Hide and the close action right after Hide returns, without waiting
 * on a completion callback.
 */
#include "core/ui/BasePopup.h"

#include <utility>

namespace Vexor::Lib::UI {

namespace {
void SetLabel(const Engine::Ref<Engine::Text>& label, const std::string& text, bool show) {
    Engine::Text* l = label.Get();
    if (!l) return;
    l->GetGameObject().SetActive(show);
    // Hiding leaves the old text in place; the next call that shows the label rewrites it.
    if (show) l->SetText(text);
}

void SetButton(const Engine::Ref<Engine::Button>& button, bool interactable, bool show) {
    Engine::Button* b = button.Get();
    if (!b) return;
    b->GetGameObject().SetActive(show);
    if (show) b->SetInteractable(interactable);
}
}  // namespace

BasePopup& BasePopup::SetTitle(const std::string& title, bool show) {
    SetLabel(titleText, title, show);
    return *this;
}

BasePopup& BasePopup::SetMessage(const std::string& message, bool show) {
    SetLabel(messageText, message, show);
    return *this;
}

BasePopup& BasePopup::SetCloseContent(const std::string& content, bool show) {
    SetLabel(closeText, content, show);
    return *this;
}

BasePopup& BasePopup::SetTapState(bool interactable, bool show) {
    SetButton(closeTap, interactable, show);
    return *this;
}

BasePopup& BasePopup::SetCloseState(bool interactable, bool show) {
    SetButton(closeButton, interactable, show);
    return *this;
}

BasePopup& BasePopup::OnClose(std::function<void()> action) {
    closeAction = std::move(action);
    return *this;
}

BasePopup& BasePopup::OnPreClose(std::function<void()> action) {
    preCloseAction = std::move(action);
    return *this;
}

void BasePopup::Close() {
    // The tap area stays shown but stops reacting, so a second tap during the hide does nothing.
    SetTapState(false, true);
    if (const auto pre = preCloseAction) pre();
    Hide({}, false);
    // The local copy keeps the function alive while it runs: an action that shows this popup again
    // makes OnShow clear closeAction.
    if (const auto after = closeAction) after();
}

Frame& BasePopup::Back() {
    Close();
    return *this;
}

void BasePopup::OnShow(FrameCallback onCompleted, bool instant) {
    TwynFrame::OnShow(std::move(onCompleted), instant);
    // Undoes the tap block that Close() left behind.
    SetTapState(true, true);
    SetTitle({}, false);
    SetMessage({}, false);
    SetCloseContent({}, false);
    closeAction = {};
    SetCloseState(true, true);
}

void BasePopup::Start() {
    const Engine::Ref<BasePopup> self(this);
    // Going through the virtual OnCloseButtonClicked lets a subclass change what both controls do,
    // and the Ref is checked on each click.
    const auto clicked = [self] {
        if (BasePopup* popup = self.Get()) popup->OnCloseButtonClicked();
    };
    if (Engine::Button* b = closeButton.Get()) b->OnClick().AddListener(clicked);
    if (Engine::Button* b = closeTap.Get()) b->OnClick().AddListener(clicked);
}

}  // namespace Vexor::Lib::UI
