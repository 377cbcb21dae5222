#pragma once
// The notice shown when a backend request fails, behind one call the screens use.
#include <functional>
#include <string>

namespace Vexor::Drivora2 {

/// Shows a notice with one confirm button. The screen framework installs its notice popup as
/// the presenter; until then a stand-in logs the notice and holds its confirm button.
class CommonErrorPopup {
public:
    /// Shows a notice: the message's and the button's text keys, and what the button does.
    using Presenter = std::function<void(const std::string& messageKey, const std::string& confirmKey, std::function<void()> onConfirm)>;

    /// Installs the real popup (an empty presenter brings the stand-in back).
    static void SetPresenter(Presenter presenter);
    /// Shows a notice through the presenter.
    static void Show(const std::string& messageKey, const std::string& confirmKey, std::function<void()> onConfirm);

    /// Stand-in: true while its notice waits for the button.
    static bool IsOpen();
    /// Stand-in: presses the button of the open notice (nothing when none is open).
    static void Confirm();
    /// Stand-in: closes the open notice without pressing the button.
    static void Dismiss();
};

}  // namespace Vexor::Drivora2
