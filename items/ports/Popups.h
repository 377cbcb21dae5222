#pragma once
// The popups the item code opens and closes, which it must not link (it stays free of UI so
// that the servers may use it). Until the screens install theirs, the stand-in opens nothing.
#include <functional>
#include <memory>
#include <utility>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The waiting and question popups as the item code drives them.
class IItemsPopups {
public:
    using Action = std::function<void()>;

    virtual ~IItemsPopups() = default;
    /// Hides the waiting popup. Stand-in: nothing.
    virtual void HideWaitingPopup() {}
    /// Asks whether to retry a failed download (message "key_212", confirm "key_56", cancel
    /// "key_30") and runs the answer's action. Stand-in: the cancel.
    virtual void AskRetryDownload(Action onConfirm, Action onCancel) {
        if (onCancel) onCancel();
    }

    /// Installs the popups (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IItemsPopups> popups) { InstalledSlot<IItemsPopups>::Install(std::move(popups)); }
    /// The installed popups, else the stand-in.
    static IItemsPopups& Current() { return InstalledSlot<IItemsPopups>::Current(); }
};

}  // namespace Vexor::Drivora2
