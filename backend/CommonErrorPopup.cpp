/*
 * Routes a failure notice to the installed presenter or, without one, logs it and holds its
 * confirm action until Confirm or Dismiss.
 */
#include "backend/CommonErrorPopup.h"

#include <optional>
#include <utility>

#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {
namespace {

struct PopupState {
    CommonErrorPopup::Presenter presenter;
    // An engaged optional holding an empty function is still an open notice, one whose button does
    // nothing.
    std::optional<std::function<void()>> pendingConfirm;  // the stand-in's open notice
};

PopupState& State() {
    static PopupState state;
    return state;
}

}  // namespace

void CommonErrorPopup::SetPresenter(Presenter presenter) { State().presenter = std::move(presenter); }

void CommonErrorPopup::Show(const std::string& messageKey, const std::string& confirmKey, std::function<void()> onConfirm) {
    PopupState& s = State();
    if (s.presenter) {
        // Calls a copy, so a presenter that replaces itself through SetPresenter is not destroyed
        // while running.
        const Presenter presenter = s.presenter;
        presenter(messageKey, confirmKey, std::move(onConfirm));
        return;
    }
    Engine::Log::Warning("[CommandPopup] {0} [{1}]", messageKey, confirmKey);
    s.pendingConfirm = std::move(onConfirm);
}

bool CommonErrorPopup::IsOpen() { return State().pendingConfirm.has_value(); }

void CommonErrorPopup::Confirm() {
    // Cleared before the call, so a notice shown by the action itself stays open.
    std::optional<std::function<void()>> confirm = std::exchange(State().pendingConfirm, std::nullopt);
    if (confirm && *confirm) (*confirm)();
}

void CommonErrorPopup::Dismiss() { State().pendingConfirm.reset(); }

}  // namespace Vexor::Drivora2
