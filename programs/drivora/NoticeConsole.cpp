#include "programs/drivora/NoticeConsole.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "core/ui/CommandPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

namespace {

/// True when a whole line was waiting on standard input (the line is consumed).
bool LineWaiting() {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, 0) <= 0 || !(in.revents & (POLLIN | POLLHUP))) return false;
    std::string line;
    return static_cast<bool>(std::getline(std::cin, line));
}

}  // namespace

void NoticeConsole::Update() {
    auto* popups = Vexor::Drivora2::PopupHUD::HasInstance() ? Vexor::Drivora2::PopupHUD::Instance() : nullptr;
    Vexor::Drivora2::CommandPopup* notice = popups ? popups->GetActiveFrame<Vexor::Drivora2::CommandPopup>() : nullptr;
    if (!notice) {
        printed.clear();
        return;
    }
    const std::string message = notice->messageText ? notice->messageText->GetText() : std::string();
    const std::string confirm = notice->txtConfirm ? notice->txtConfirm->GetText() : std::string();
    const std::string shown = message + "\n[" + confirm + "]";
    if (shown != printed) {
        printed = shown;
        std::cout << "NOTICE: " << message << "\n[" << confirm << "]" << std::endl;
        if (!::isatty(STDIN_FILENO)) {
            Engine::Application::Quit(kNoticeExitCode);
            return;
        }
        std::cout << "(press Enter to confirm)" << std::endl;
    }
    if (::isatty(STDIN_FILENO) && LineWaiting()) {
        printed.clear();
        notice->OnConfirmButtonClicked();
    }
}
