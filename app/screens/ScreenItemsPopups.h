#pragma once
// The item code's popups on the popup layer.
#include "items/ports/Popups.h"

namespace Vexor::Drivora2 {

/// The waiting popup and the download retry question of the popup layer; with no popup layer
/// the question answers as a cancel.
class ScreenItemsPopups final : public IItemsPopups {
public:
    void HideWaitingPopup() override;
    void AskRetryDownload(Action onConfirm, Action onCancel) override;
};

}  // namespace Vexor::Drivora2
