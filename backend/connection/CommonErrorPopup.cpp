#include "backend/connection/CommonErrorPopup.h"

#include <deque>
#include <utility>

#include "backend/connection/ports/NoticePopup.h"

namespace Vexor::Drivora2 {
namespace {

/// One notice with the button's own action.
struct Notice {
    std::string messageKey;
    std::string confirmKey;
    std::function<void()> onConfirm;
};

/// The notices not yet confirmed, oldest first; only the oldest is shown.
struct PopupState {
    std::deque<Notice> open;
    bool frontShown = false;
};

PopupState& State() {
    static PopupState state;
    return state;
}

/// Shows the oldest notice when it is not shown yet.
void ShowFront() {
    PopupState& s = State();
    if (s.open.empty() || s.frontShown) return;
    s.frontShown = true;
    const Notice& notice = s.open.front();
    INoticePopup::Current().Show(notice.messageKey, notice.confirmKey, [] { CommonErrorPopup::Confirm(); });
}

/// Closes the oldest notice and shows the next; the closed notice's action is returned.
std::function<void()> CloseFront() {
    PopupState& s = State();
    if (s.open.empty()) return {};
    std::function<void()> action = std::move(s.open.front().onConfirm);
    s.open.pop_front();
    s.frontShown = false;
    return action;
}

}  // namespace

void CommonErrorPopup::Show(const std::string& messageKey, const std::string& confirmKey, std::function<void()> onConfirm) {
    State().open.push_back({messageKey, confirmKey, std::move(onConfirm)});
    ShowFront();
}

bool CommonErrorPopup::IsOpen() { return !State().open.empty(); }

std::size_t CommonErrorPopup::OpenCount() { return State().open.size(); }

void CommonErrorPopup::Confirm() {
    if (const std::function<void()> action = CloseFront()) action();
    ShowFront();
}

void CommonErrorPopup::Dismiss() {
    CloseFront();
    ShowFront();
}

}  // namespace Vexor::Drivora2
