#pragma once
// The notice shown when a backend request fails, behind one call the screens use.
#include <cstddef>
#include <functional>
#include <string>

namespace Vexor::Drivora2 {

/// Shows a notice with one confirm button. Notices that come while one is open wait their turn,
/// each with its own button action. They are shown through the notice popup port (INoticePopup),
/// whose popup calls the given confirm when its notice closes.
class CommonErrorPopup {
public:
    /// Shows a notice through the presenter, or queues it behind the open one.
    static void Show(const std::string& messageKey, const std::string& confirmKey, std::function<void()> onConfirm);

    /// True while a notice waits for its button.
    static bool IsOpen();
    /// How many notices wait for their button, the shown one included.
    static std::size_t OpenCount();
    /// Presses the button of the shown notice, then shows the next (nothing when none is open).
    static void Confirm();
    /// Closes the shown notice without pressing its button, then shows the next.
    static void Dismiss();
};

}  // namespace Vexor::Drivora2
