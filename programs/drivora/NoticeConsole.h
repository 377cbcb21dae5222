#pragma once
// The terminal side of the notices of a headless run.
#include <string>

#include "engine/objects/Component.h"

/// Prints each notice shown on the popup layer (message, then confirm label). At a terminal,
/// Enter confirms the open notice; otherwise the run ends at the first notice with exit code 2.
/// While no notice is open it lists the login screen's shown buttons, numbered: at a terminal
/// the player presses one by its number; otherwise the run presses Play Now.
class NoticeConsole final : public Engine::Component {
public:
    /// Exit code of a run stopped by a notice.
    static constexpr int kNoticeExitCode = 2;
    void Update() override;

private:
    /// The login screen's step: list its buttons when they change, then press one.
    void LoginButtons();

    std::string printed;  // the notice last printed, while it stays open
    std::string listed;   // the login buttons last listed, while they stay shown
};
