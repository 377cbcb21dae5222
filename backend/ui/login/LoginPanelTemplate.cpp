// The login screen's template: the sign-in buttons, the server and language drop-downs and the
// texts of the server step, built in code.
#include "backend/ui/login/LoginPanel.h"
#include "core/ui/PopupTemplates.h"
#include "engine/objects/Templates.h"
#include "engine/ui/Ui.h"

namespace Vexor::Drivora2 {
namespace {

using Vexor::Lib::UI::PopupBuilder;

// Makes a button of one size for this screen and returns it as the Ref that the panel's fields
// hold. The label is written only if the builder gave the button a text.
Engine::Ref<Engine::Button> Button(Engine::GameObject& parent, const char* name, const char* label, Engine::Vector2 pos) {
    Engine::Button& button = PopupBuilder::AddButton(parent, name, pos, {260.0f, 70.0f});
    if (Engine::Text* text = PopupBuilder::ButtonLabel(button)) text->SetText(label);
    return Engine::Ref<Engine::Button>(button);
}

// Assembles a drop-down from parts: a rect and image for the closed box, a caption label for the
// chosen row, and a child 200 units lower as the template of the open list. It returns the
// component itself, so the caller can still add options before wrapping it in a Ref.
Engine::Dropdown& Dropdown(Engine::GameObject& parent, const char* name, Engine::Vector2 pos) {
    Engine::GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({520.0f, 60.0f});
    rect.SetAnchoredPosition(pos);
    object.AddComponent<Engine::Image>();
    auto& dropdown = object.AddComponent<Engine::Dropdown>();
    dropdown.SetCaptionText(&PopupBuilder::AddLabel(object, "Caption", {0.0f, 0.0f}, {500.0f, 60.0f}));
    Engine::GameObject& list = object.CreateChild("Template");
    list.AddComponent<Engine::RectTransform>().SetAnchoredPosition({0.0f, -200.0f});
    dropdown.SetTemplate(&list);
    return dropdown;
}

}  // namespace

// Registering only stores the builder; the controls come into being when it runs on a root object.
// It fills the panel's control fields, which the server step later switches on and writes to.
void LoginPanel::RegisterTemplate() {
    Engine::Templates::Register("LoginPanel", [](Engine::GameObject& root) {
        auto& rect = root.GetOrAddComponent<Engine::RectTransform>();
        // Corner anchors with a zero size delta stretch the root over its whole parent, whatever
        // the resolution.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        root.GetOrAddComponent<Engine::CanvasGroup>();
        auto& panel = root.AddComponent<LoginPanel>();
        panel.btnPlayNow = Button(root, "PlayNow", "Play Now", {0.0f, 60.0f});
        panel.btnSignIn = Button(root, "SignIn", "Sign In", {0.0f, -40.0f});
        panel.btnBack = Button(root, "Back", "Back", {-500.0f, 300.0f});
        // Takes the same place as Play Now, as Legacy Account does with Sign In. The two sets of
        // buttons are alternatives, so code that shows one set has to hide the other.
        panel.btnGooglePlayGame = Button(root, "GooglePlayGame", "Play Games", {0.0f, 60.0f});
        panel.btnQID = Button(root, "QID", "Legacy Account", {0.0f, -40.0f});
        panel.btnGameCenter = Button(root, "GameCenter", "Game Center", {0.0f, -140.0f});
        panel.btnFacebook = Button(root, "Facebook", "Facebook", {0.0f, -240.0f});
        panel.btnGuest = Button(root, "Guest", "Guest", {0.0f, -340.0f});
        panel.btnEnter = Button(root, "Enter", "Enter", {0.0f, -160.0f});
        panel.qidWarningText = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(root, "QIDWarning", {0.0f, -120.0f}, {700.0f, 50.0f}));
        panel.qidWarningText->SetText("Legacy accounts are converted to the new sign-in.");
        panel.listServer = Engine::Ref<Engine::Dropdown>(Dropdown(root, "ListServer", {0.0f, -60.0f}));
        Engine::GameObject& language = root.CreateChild("Language");
        language.AddComponent<Engine::RectTransform>().SetAnchoredPosition({450.0f, 300.0f});
        // The panel keeps the wrapper object, so switching it on or off takes the language
        // drop-down inside along with it.
        panel.goLanguage = Engine::Ref<Engine::GameObject>(language);
        Engine::Dropdown& languages = Dropdown(language, "DropLanguage", {0.0f, 0.0f});
        // Rows keep the order of the language list, so a row index is also an index into that
        // list.
        languages.AddOptions(Localization::GetLanguageList());
        panel.dropLanguage = Engine::Ref<Engine::Dropdown>(languages);
        panel.accountId = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(root, "AccountId", {0.0f, 300.0f}, {700.0f, 40.0f}));
        panel.version = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(root, "Version", {500.0f, -320.0f}, {200.0f, 40.0f}));
        panel.enterText = Engine::Ref<Engine::Text>(PopupBuilder::AddLabel(root, "EnterText", {0.0f, -230.0f}, {500.0f, 40.0f}));
        // This field holds the label's object, not its text, because the server step only switches
        // it on. The caption is therefore set through GetComponent further down.
        panel.chooseServerText =
            Engine::Ref<Engine::GameObject>(PopupBuilder::AddLabel(root, "ChooseServer", {0.0f, 10.0f}, {500.0f, 40.0f}).GetGameObject());
        // Until the server step the screen shows its first choice only.
        for (const auto* button : {&panel.btnBack, &panel.btnGooglePlayGame, &panel.btnQID, &panel.btnGameCenter, &panel.btnFacebook,
                                   &panel.btnGuest, &panel.btnEnter})
            (*button)->GetGameObject().SetActive(false);
        // Play Now, Sign In, the account ID and the version stay visible. The loops dereference
        // the fields without a check, so a control added to them must be assigned above.
        // OnServerList later shows the list, the language, Enter and the choose text, while
        // AutoEnter shows the countdown.
        for (Engine::GameObject* hidden : {&panel.qidWarningText->GetGameObject(), &panel.listServer->GetGameObject(), &language,
                                           &panel.enterText->GetGameObject(), panel.chooseServerText.Get()})
            hidden->SetActive(false);
        panel.chooseServerText->GetComponent<Engine::Text>()->SetText("Choose a server");
    });
}

}  // namespace Vexor::Drivora2
