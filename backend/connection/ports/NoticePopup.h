#pragma once
// The screens' one-button notice as the backend connection shows it. Until the screens install
// theirs, the stand-in logs the notice and holds its button.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

/// Shows a notice with one confirm button.
class INoticePopup {
public:
    virtual ~INoticePopup() = default;
    /// Shows the notice of the message's and the button's text keys; `onConfirm` runs when its
    /// button is pressed. Stand-in: the notice logged as a warning, its button never pressed.
    virtual void Show(const std::string& messageKey, const std::string& confirmKey, std::function<void()> onConfirm) {
        Engine::Log::Warning("[CommandPopup] {0} [{1}]", messageKey, confirmKey);
    }

    /// Installs the notice popup (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<INoticePopup> popup) { InstalledSlot<INoticePopup>::Install(std::move(popup)); }
    /// The installed notice popup, else the stand-in.
    static INoticePopup& Current() { return InstalledSlot<INoticePopup>::Current(); }
};

}  // namespace Vexor::Drivora2
