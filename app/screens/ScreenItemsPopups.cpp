/*
 * Answers the item code's popup requests through the popup layer, looked up anew on each call
 * because it may not exist.
 */
#include "app/screens/ScreenItemsPopups.h"

#include <utility>

#include "app/screens/WaitingPopup.h"
#include "core/text/Localization.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/ScreenLayers.h"

namespace Vexor::Drivora2 {
namespace {

PopupHUD* Popups() { return PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr; }

std::string Translate(const std::string& key) { return Localization::GetContentOfKey(key, true); }

}  // namespace

void ScreenItemsPopups::HideWaitingPopup() {
    PopupHUD* popups = Popups();
    // Hide is called only for a waiting popup that is currently active.
    if (popups && popups->GetActiveFrame<WaitingPopup>()) popups->Hide<WaitingPopup>();
}

void ScreenItemsPopups::AskRetryDownload(Action onConfirm, Action onCancel) {
    PopupHUD* popups = Popups();
    ConfirmPopup* question = popups ? popups->Show<ConfirmPopup>() : nullptr;
    // Covers both a missing layer and a show that returned no popup; the caller still gets its
    // answer, as a cancel, instead of waiting for one.
    if (!question) {
        if (onCancel) onCancel();
        return;
    }
    question->SetMessage(Translate("key_212"))
        .SetTextConfirm(Translate("key_56"))
        .SetTextCancel(Translate("key_30"))
        .SetOnConfirm(std::move(onConfirm))
        .SetOnCancel(std::move(onCancel));
}

}  // namespace Vexor::Drivora2
