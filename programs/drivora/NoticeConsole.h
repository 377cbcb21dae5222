#pragma once
// The terminal side of the notices of a headless run.
#include <string>

#include "engine/objects/Component.h"

/// Prints each notice shown on the popup layer (message, then confirm label). At a terminal,
/// Enter confirms the open notice; otherwise the run ends at the first notice with exit code 2.
class NoticeConsole final : public Engine::Component {
public:
    /// Exit code of a run stopped by a notice.
    static constexpr int kNoticeExitCode = 2;
    void Update() override;

private:
    std::string printed;  // the notice last printed, while it stays open
};
