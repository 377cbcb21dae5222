#pragma once
// The popups around the login screen: the local name input, the account deletion with its typed
// confirmation word, and the waiting-for-services status line.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/ui/BasePopup.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/ui/InputField.h"

namespace Vexor::Drivora2 {

/// Edits the player's local display name.
class InputNamePopup : public Vexor::Lib::UI::ChainedPopup<InputNamePopup> {
public:
    Engine::Ref<Engine::InputField> ipName;
    Engine::Ref<Engine::Text> txtNote;
    Engine::Ref<Engine::Button> btnConfirm;
    Engine::Ref<Engine::GameObject> bg;

    /// An empty input does nothing; any other text (blanks too) becomes the local profile name
    /// (changed, written with the next save), then the popup hides and the confirm action runs.
    void OnConfirmButtonClicked();
    /// The action run after a confirmed name (may be empty).
    void SetOnConfirm(std::function<void()> action) { onConfirm = std::move(action); }
    /// Shows or hides the background.
    void ShowBG(bool flag);

    /// The popup show, then the input filled with the user model's profile name.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void Start() override;

private:
    std::function<void()> onConfirm;
};

/// Makes the player type "ok" before the account is deleted; the opener sets the message.
class DeleteAccountPopup : public ConfirmPopup {
public:
    /// The word the player types (any case, blanks around it allowed).
    static constexpr const char* kConfirmWord = "ok";
    /// Music fade before the login scene (s).
    static constexpr float kMusicFadeSeconds = 1.0f;
    /// Run once the backend has deleted the account and "Login-Scene" is in: the login screen
    /// sets it to open itself on the popup layer and run its account deletion (unlink, device
    /// wipe, sign-outs). Unset, the deletion ends there with a logged error.
    static inline std::function<void()> openLoginAndDeleteAccount;

    Engine::Ref<Engine::InputField> confirmField;

    /// True when the typed text, trimmed and lower-cased, is the confirmation word.
    static bool IsConfirmWord(const std::string& typed);
    /// A wrong word plays the question sound and keeps the popup open. The right word shows the
    /// waiting popup, sends "deleteAccount", then hides the popup (running its confirm action).
    /// Its success hides the waiting popup, fades the music out, loads "Login-Scene" and hands
    /// over to openLoginAndDeleteAccount; its failure only hides the waiting popup.
    void OnConfirmButtonClicked() override;

    /// The confirm popup's show, then the input emptied.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
};

/// A popup with one status line while the player waits for the services.
class WaitServicesPopup : public Vexor::Lib::UI::ChainedPopup<WaitServicesPopup> {
public:
    Engine::Ref<Engine::Text> StatusText;

    /// Sets the status line.
    void SetTextStatus(const std::string& text);
};

/// Registers the templates "InputNamePopup", "DeleteAccountPopup", "WaitServicesPopup" and
/// "WaitingPopup".
void RegisterAccountPopupTemplates();
/// Lets the layer make those popups (the names it lacks are added).
void AddAccountPopupTemplates(PopupHUD& layer);

}  // namespace Vexor::Drivora2
