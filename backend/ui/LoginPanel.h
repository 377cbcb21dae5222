#pragma once
// The login screen on the popup layer. Signing in is not offered yet: opening it ends the start-up.
#include "backend/bridges/WSBackendServices.h"
#include "core/ui/BasePopup.h"

namespace Vexor::Drivora2 {

/// The login screen.
class LoginPanel : public Vexor::Lib::UI::BasePopup {
public:
    /// Sets the first login state and shows it; for now only logs that the screen opened.
    void FirstLogin();
    /// Registers the template "LoginPanel".
    static void RegisterTemplate();
};

/// The backend of the game with its login screen: OpenLogin shows LoginPanel and calls FirstLogin.
class LoginBackendServices : public WSBackendServices {
public:
    void OpenLogin() override;
};

}  // namespace Vexor::Drivora2
