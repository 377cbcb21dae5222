/*
 * Lets a run without a window be followed and steered from standard input and output. Each Update
 * looks for an open notice first and turns to the login screen only when there is none. The texts
 * last printed are remembered, so a screen that stays up for many frames is printed once, and
 * clearing them makes it print again. Whether standard input is a terminal decides between waiting
 * for the player and acting alone.
 */
#include "programs/drivora/NoticeConsole.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "backend/ui/login/LoginPanel.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

namespace {

/// True when a whole line was waiting on standard input (the line is consumed into `line`).
bool LineWaiting(std::string* line = nullptr) {
    // The zero timeout keeps the frame from waiting. A terminal in its usual line mode reports
    // input only after Enter, so getline finds a whole line.
    pollfd in{STDIN_FILENO, POLLIN, 0};
    // A hang-up is let through as well; at the end of input getline then fails and the answer is
    // false.
    if (::poll(&in, 1, 0) <= 0 || !(in.revents & (POLLIN | POLLHUP))) return false;
    std::string read;
    if (!std::getline(std::cin, read)) return false;
    if (line) *line = read;
    return true;
}

/// The login screen's buttons that are shown and react, in screen order, with their labels.
std::vector<std::pair<Engine::Button*, std::string>> ShownLoginButtons(Vexor::Drivora2::LoginPanel& panel) {
    std::vector<std::pair<Engine::Button*, std::string>> shown;
    for (const auto* ref : {&panel.btnPlayNow, &panel.btnSignIn, &panel.btnGooglePlayGame, &panel.btnQID, &panel.btnGameCenter,
                            &panel.btnGuest, &panel.btnBack, &panel.btnEnter}) {
        Engine::Button* button = ref->Get();
        if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const Engine::GameObject* label = button->GetGameObject().Find("Label");
        const Engine::Text* text = label ? label->GetComponent<Engine::Text>() : nullptr;
        // A button without a label text is listed under its object's name.
        shown.emplace_back(button, text ? text->GetText() : button->GetGameObject().Name());
    }
    return shown;
}

}  // namespace

void NoticeConsole::Update() {
    auto* popups = Vexor::Drivora2::PopupHUD::HasInstance() ? Vexor::Drivora2::PopupHUD::Instance() : nullptr;
    Vexor::Drivora2::CommandPopup* notice = popups ? popups->GetActiveFrame<Vexor::Drivora2::CommandPopup>() : nullptr;
    if (!notice) {
        // Forgotten once closed, so the same notice prints again when it reopens.
        printed.clear();
        LoginButtons();
        return;
    }
    const std::string message = notice->messageText ? notice->messageText->GetText() : std::string();
    const std::string confirm = notice->txtConfirm ? notice->txtConfirm->GetText() : std::string();
    const std::string shown = message + "\n[" + confirm + "]";
    // Compares the text, not the popup, so an open notice whose message or label changes is
    // printed anew.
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
        // Cleared before confirming, so a following notice with the same text is still printed.
        printed.clear();
        notice->OnConfirmButtonClicked();
    }
}

void NoticeConsole::LoginButtons() {
    auto* popups = Vexor::Drivora2::PopupHUD::HasInstance() ? Vexor::Drivora2::PopupHUD::Instance() : nullptr;
    Vexor::Drivora2::LoginPanel* panel = popups ? popups->GetActiveFrame<Vexor::Drivora2::LoginPanel>() : nullptr;
    // A login panel covered by another frame counts as gone; its list prints again when it is back
    // on top.
    if (!panel || popups->GetFrameOnTop() != panel) {
        listed.clear();
        return;
    }
    const auto shown = ShownLoginButtons(*panel);
    std::string list;
    for (std::size_t i = 0; i < shown.size(); ++i) list += std::to_string(i + 1) + ") " + shown[i].second + "\n";
    if (list.empty()) {
        listed.clear();
        return;
    }
    // Runs once per distinct list. It returns after printing, so a number is read in a later
    // frame, against buttons already shown, and an unattended run does not press Play Now in each
    // frame.
    if (list != listed) {
        listed = list;
        std::cout << "LOGIN:\n" << list << std::flush;
        if (::isatty(STDIN_FILENO)) {
            std::cout << "(type a number and Enter)" << std::endl;
        } else if (panel->btnPlayNow && panel->btnPlayNow->IsActiveAndEnabled()) {
            std::cout << "Pressing Play Now" << std::endl;
            panel->btnPlayNow->Press();
        }
        return;
    }
    std::string line;
    if (::isatty(STDIN_FILENO) && LineWaiting(&line)) {
        // atoi gives 0 for text that is no number, which the range test drops. With three buttons,
        // "2" presses shown[1] and "4" does nothing.
        const int number = std::atoi(line.c_str());
        if (number >= 1 && static_cast<std::size_t>(number) <= shown.size()) {
            // Cleared before the press, so the list appears again if the login screen is still on
            // top afterwards.
            listed.clear();
            shown[static_cast<std::size_t>(number) - 1].first->Press();
        }
    }
}
