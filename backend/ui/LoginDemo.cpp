/*
 * Drives a small sign-in screen: Start and OnLogin pass different bridge calls through SignIn,
 * whose three answers end in OnSuccess, OnFail or OnCancel. These update the status label and
 * raise the component's events, while user holds the account from a success until the next
 * sign-out.
 */
#include "backend/ui/LoginDemo.h"

#include "engine/platform/Format.h"
#include "engine/platform/Log.h"

namespace Vexor::QID::Demo {

void LoginDemo::SignIn(void (*sign)(UserCallback, FailCallback, CancelCallback)) {
    // The answers can arrive after the component is destroyed, so they go through a Ref that then
    // yields null, not through this.
    const Engine::Ref<LoginDemo> self(this);
    sign(
        [self](const QIDUser& u) {
            if (LoginDemo* demo = self.Get()) demo->OnSuccess(u);
        },
        [self](const std::string& e) {
            if (LoginDemo* demo = self.Get()) demo->OnFail(e);
        },
        [self] {
            if (LoginDemo* demo = self.Get()) demo->OnCancel();
        });
}

void LoginDemo::Start() { SignIn(PluginsManager::AutoLogin); }

void LoginDemo::OnLogin() { SignIn(PluginsManager::Login); }

void LoginDemo::Logout() {
    PluginsManager::Logout(
        [this, self = Engine::Ref<LoginDemo>(this)](bool done) {
            // The captured this is used only after self shows that the component still exists.
            if (self) OnLogout(done);
        },
        {}, {});
}

void LoginDemo::CheckGuestAndLinked() {
    if (!user) {
        Show(propCheck, "Please login first");
        return;
    }
    Show(propCheck, Engine::Format("isGuest: {0}\nisLinked: {1}", user->IsGuestAccount() ? "True" : "False",
                                   user->IsLinkedAccount() ? "True" : "False"));
}

void LoginDemo::OnSuccess(const QIDUser& signedIn) {
    user = signedIn;
    const std::string welcome = "Welcome: " + signedIn.Profile.Name;
    Show(messageText, welcome);
    OnLoggedIn.Invoke();
    Engine::Log::Info("{0}", welcome);
}

void LoginDemo::OnFail(const std::string& error) {
    Show(messageText, "Fail: " + error);
    OnAutoLoginFail.Invoke();
}

void LoginDemo::OnCancel() {
    Show(messageText, "Cancel");
    // A cancelled sign-in raises the same event as a failed one, whether it was silent or came
    // from the button.
    OnAutoLoginFail.Invoke();
}

void LoginDemo::OnLogout(bool) {
    user.reset();
    Show(messageText, "Logged out");
    OnLoggedOut.Invoke();
}

void LoginDemo::Show(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace Vexor::QID::Demo
