/*
 * Turns a connection notice into a popup with localised texts, and hands the keys unchanged to the
 * base class when no popup can be had.
 */
#include "backend/ui/CommandNoticePopup.h"

#include <utility>

#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/ScreenLayers.h"

namespace Vexor::Drivora2 {

void CommandNoticePopup::Show(const std::string& messageKey, const std::string& confirmKey, std::function<void()> onConfirm) {
    PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr;
    CommandPopup* notice = popups ? popups->Show<CommandPopup>() : nullptr;
    // Also true when the layer exists but returns no popup; onConfirm has not been moved yet, so
    // the base class receives it intact.
    if (!notice) {
        INoticePopup::Show(messageKey, confirmKey, std::move(onConfirm));
        return;
    }
    notice->SetMessage(Localization::GetContentOfKey(messageKey, true));
    notice->SetTextConfirmText(Localization::GetContentOfKey(confirmKey, true));
    notice->SetOnConfirm(std::move(onConfirm));
}

}  // namespace Vexor::Drivora2
