#pragma once
// A demonstration of the account SDK bridge: a status label, a check label and three buttons.
#include <optional>

#include "backend/account/PluginsManager.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Event.h"
#include "engine/ui/Text.h"

namespace Vexor::QID::Demo {

/// Signs in silently when it starts; its buttons sign in, sign out and show the account's flags.
class LoginDemo : public Engine::Component {
public:
    Engine::Ref<Engine::Text> messageText;
    Engine::Ref<Engine::Text> propCheck;
    Engine::Event<> OnAutoLoginFail;
    Engine::Event<> OnLoggedIn;
    Engine::Event<> OnLoggedOut;
    /// The account after a successful sign-in.
    std::optional<QIDUser> user;

    /// The silent sign-in.
    void Start() override;
    /// The sign-in button.
    void OnLogin();
    /// The sign-out button.
    void Logout();
    /// The check button: the account's guest and linked flags, or "Please login first".
    void CheckGuestAndLinked();

private:
    /// Runs a sign-in call with the demo's three answers, each dropped once the demo is gone.
    void SignIn(void (*sign)(UserCallback, FailCallback, CancelCallback));
    void OnSuccess(const QIDUser& signedIn);
    void OnFail(const std::string& error);
    void OnCancel();
    void OnLogout(bool done);
    void Show(const Engine::Ref<Engine::Text>& label, std::string text);
};

}  // namespace Vexor::QID::Demo
