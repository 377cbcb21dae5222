#pragma once
// The backend connection's notices on the popup layer.
#include "backend/connection/ports/NoticePopup.h"

namespace Vexor::Drivora2 {

/// Shows each notice as the common notice popup (CommandPopup) of the popup layer, with its
/// message and confirm label localised; with no popup layer the notice is logged as by the
/// stand-in.
class CommandNoticePopup final : public INoticePopup {
public:
    void Show(const std::string& messageKey, const std::string& confirmKey, std::function<void()> onConfirm) override;
};

}  // namespace Vexor::Drivora2
