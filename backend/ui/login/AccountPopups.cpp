/*
 * Implements the name, account deletion and service status popups and registers their templates.
 * The deletion popup starts a chain: typed word, waiting popup, backend request and, on success, a
 * change to the login scene, where the static openLoginAndDeleteAccount hook takes over. The name
 * popup writes to the local save data and then runs its opener's action. The template builders
 * fill the Ref fields that the popup methods read, and AddAccountPopupTemplates lists the same
 * names on a popup layer.
 */
#include "backend/ui/login/AccountPopups.h"

#include <algorithm>
#include <string_view>

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/scenes/GameScenes.h"
#include "app/screens/ScreenItemsPopups.h"
#include "app/screens/WaitingPopup.h"
#include "backend/facades/WSUser.h"
#include "backend/ui/login/SceneChange.h"
#include "core/base/UiSounds.h"
#include "core/sound/RacingSoundManager.h"
#include "core/ui/PopupTemplates.h"
#include "engine/objects/Templates.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vexor::Drivora2 {
namespace {

using Vexor::Lib::UI::PopupBuilder;

PopupHUD* Popups() { return PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr; }

/// "deleteAccount" answered with success: back to the login scene, where the login screen
/// finishes the deletion on the device.
void OnAccountDeleted() {
    ScreenItemsPopups().HideWaitingPopup();
    Vexor::Drivora::RacingSoundManager::StopBGMSound(true, DeleteAccountPopup::kMusicFadeSeconds);
    // The hook is read inside the callback, once the login scene is in, so a login screen that
    // sets it while that scene starts is still found.
    LoadSceneWhenIdle(Vexor::Drivora::GameScenes::kLogin, [] {
        if (DeleteAccountPopup::openLoginAndDeleteAccount)
            DeleteAccountPopup::openLoginAndDeleteAccount();
        else
            Engine::Log::Error("[DeleteAccountPopup] no login screen is set to finish the account deletion");
    });
}

}  // namespace

void InputNamePopup::Start() {
    ChainedPopup::Start();
    // The button's listener may outlive the popup, so it holds a Ref and does nothing once the
    // popup is gone.
    const Engine::Ref<InputNamePopup> self(this);
    if (Engine::Button* button = btnConfirm.Get())
        button->OnClick().AddListener([self] {
            if (InputNamePopup* popup = self.Get()) popup->OnConfirmButtonClicked();
        });
}

void InputNamePopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    // Refilled on each show, so text typed earlier but not confirmed does not come back.
    if (Engine::InputField* field = ipName.Get()) field->SetText(UserDataManager::Instance().Profile().name);
}

void InputNamePopup::OnConfirmButtonClicked() {
    // A missing input field counts as empty text and ends in the return below, with the popup
    // still open.
    const std::string name = ipName ? ipName->GetText() : std::string();
    if (name.empty()) return;
    SaveDataManager::Instance().userProfile.SetUserName(name, false);
    // Copied before Hide, so the call below does not depend on the popup's member after the popup
    // has been closed. The name is already stored when the action runs.
    const auto action = onConfirm;
    Hide({}, false);
    if (action) action();
}

void InputNamePopup::ShowBG(bool flag) {
    if (Engine::GameObject* background = bg.Get()) background->SetActive(flag);
}

bool DeleteAccountPopup::IsConfirmWord(const std::string& typed) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::string_view text(typed);
    const std::size_t begin = text.find_first_not_of(kSpace);
    // Empty or all-blank text has no first character to start from; without this return, substr
    // would be given npos and throw.
    if (begin == std::string_view::npos) return false;
    // For "  OK " begin is 2 and the last non-blank is at 3, so 3 - 2 + 1 = 2 characters are kept,
    // and "OK" lower-cased equals the word.
    return Engine::Utf8::ToLower(text.substr(begin, text.find_last_not_of(kSpace) - begin + 1)) == kConfirmWord;
}

void DeleteAccountPopup::OnConfirmButtonClicked() {
    if (!IsConfirmWord(confirmField ? confirmField->GetText() : std::string())) {
        Vexor::Lib::UI::UiSounds::Play(Vexor::Lib::UI::UiSound::QuestionMessage);
        return;
    }
    // Shown before the request is sent, so an answer that comes back at once still finds a waiting
    // popup to hide.
    if (PopupHUD* popups = Popups()) popups->Show<WaitingPopup>();
    // Neither callback captures the popup, which the base call below closes while the request may
    // still be running.
    WSUser::DeleteAccount(OnAccountDeleted, [](int code) {
        Engine::Log::Warning("[DeleteAccountPopup] deleteAccount failed with {0}; the account stays", code);
        ScreenItemsPopups().HideWaitingPopup();
    });
    ConfirmPopup::OnConfirmButtonClicked();
}

void DeleteAccountPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ConfirmPopup::OnShow(std::move(onCompleted), instant);
    // Emptied on every show, so a word typed last time cannot confirm a new deletion.
    if (Engine::InputField* field = confirmField.Get()) field->SetText("");
}

void WaitServicesPopup::SetTextStatus(const std::string& text) {
    if (Engine::Text* status = StatusText.Get()) status->SetText(text);
}

void RegisterAccountPopupTemplates() {
    Engine::Templates::Register("InputNamePopup", [](Engine::GameObject& root) {
        auto& popup = root.AddComponent<InputNamePopup>();
        Engine::GameObject& box = PopupBuilder::BuildBase(root, popup, {640.0f, 400.0f});
        // ShowBG toggles this object. Find is dereferenced unchecked, so BuildBase must create a
        // child named "CloseTap".
        popup.bg = Engine::Ref<Engine::GameObject>(*root.Find("CloseTap"));
        popup.ipName = Engine::Ref<Engine::InputField>(PopupBuilder::AddInput(box, "Name", {0.0f, 40.0f}, {460.0f, 70.0f}));
        popup.txtNote = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(box, "Note", {0.0f, -40.0f}, {560.0f, 50.0f}));
        popup.btnConfirm = Engine::Ref<Engine::Button>(PopupBuilder::AddButton(box, "Confirm", {0.0f, -140.0f}));
    });
    Engine::Templates::Register("DeleteAccountPopup", [](Engine::GameObject& root) {
        auto& popup = root.AddComponent<DeleteAccountPopup>();
        Engine::GameObject& box = PopupBuilder::BuildBase(root, popup, {640.0f, 440.0f});
        // Moves the message to y = 90 to make room for the input, which is 60 high and centred at
        // y = -40. messageText must be set by the time BuildBase returns.
        popup.messageText->GetGameObject().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 90.0f});
        popup.confirmField = Engine::Ref<Engine::InputField>(PopupBuilder::AddInput(box, "ConfirmWord", {0.0f, -40.0f}, {300.0f, 60.0f}));
        Engine::Button& confirm = PopupBuilder::AddButton(box, "Confirm", {130.0f, -160.0f});
        Engine::Button& cancel = PopupBuilder::AddButton(box, "Cancel", {-130.0f, -160.0f});
        popup.btnConfirm = Engine::Ref<Engine::Button>(confirm);
        popup.txtConfirm = Engine::Ref<Engine::Text>(PopupBuilder::ButtonLabel(confirm));
        popup.btnCancel = Engine::Ref<Engine::Button>(cancel);
        popup.txtCancel = Engine::Ref<Engine::Text>(PopupBuilder::ButtonLabel(cancel));
    });
    Engine::Templates::Register("WaitServicesPopup", [](Engine::GameObject& root) {
        auto& popup = root.AddComponent<WaitServicesPopup>();
        Engine::GameObject& box = PopupBuilder::BuildBase(root, popup, {600.0f, 240.0f});
        popup.StatusText = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(box, "Status", {0.0f, 0.0f}, {540.0f, 120.0f}));
    });
    WaitingPopup::RegisterTemplates();
}

void AddAccountPopupTemplates(PopupHUD& layer) {
    for (const char* name : {"InputNamePopup", "DeleteAccountPopup", "WaitServicesPopup", "WaitingPopup"}) {
        // Fetched again on each pass, because AddTemplate may change the layer's list. A layer
        // that already has "WaitingPopup" gets only the names it lacks.
        const std::vector<std::string>& names = layer.GetFrames();
        if (std::find(names.begin(), names.end(), name) == names.end()) layer.AddTemplate(name);
    }
}

}  // namespace Vexor::Drivora2
