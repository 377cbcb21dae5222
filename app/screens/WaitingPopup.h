#pragma once
// The modal popup with a message shown while the player waits for a backend request or a load.
#include <string>

#include "core/ui/BasePopup.h"

namespace Vexor::Drivora2 {

/// A message that is cleared whenever the popup hides; callers set it after each show.
class WaitingPopup : public Vexor::Lib::UI::ChainedPopup<WaitingPopup> {
public:
    Engine::Ref<Engine::Text> txtMessage;

    /// Sets the message.
    void setText(const std::string& msg);

    /// The popup show, then a warning with the caller's stack.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// The tweened hide, the message emptied, then a warning with the caller's stack.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;

    /// Registers the templates "WaitingPopup" and "InitWaitingPopup".
    static void RegisterTemplates();
};

/// A second waiting popup, so that one screen can keep its own open beside the common one.
class InitWaitingPopup : public WaitingPopup {};

}  // namespace Vexor::Drivora2
