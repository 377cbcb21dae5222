/*
 * Prepares the start of the game in two steps: registering the templates and scenes that are later
 * found by name, then building the boot scene's objects in code. The build order matters, because
 * the InitializeGame controller is enabled last, when the layers, data, connection and login
 * objects already exist. Objects whose components need references are kept inactive while these
 * are filled in. The returned structure holds plain pointers to some of the created components,
 * for the caller to use.
 */
#include "backend/ui/BootScene.h"

#include "app/account/AdsManager.h"
#include "app/account/GameManager.h"
#include "app/content/AddressableLoader.h"
#include "app/content/DataManager.h"
#include "app/content/DownloadingPopup.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/screens/LoadingPopup.h"
#include "app/screens/LogConsole.h"
#include "app/screens/WaitingPopup.h"
#include "app/startup/GPUConfig.h"
#include "app/startup/PivraAuthenticationServices.h"
#include "app/startup/RacingMobileNotificationManager.h"
#include "app/time/WorldTimeAPI.h"
#include "backend/account/LoginManager.h"
#include "backend/ui/login/AccountPopups.h"
#include "backend/ui/login/LoginPanel.h"
#include "backend/ui/login/ReloadGame.h"
#include "core/text/Localization.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "engine/objects/Templates.h"
#include "engine/ui/Ui.h"

namespace Vexor::Drivora2 {
namespace {

// Builds one interface layer and gives the same order to its canvas and to the layer component, so
// that the two agree. The scene uses 0 for panels, 5 for the header and 10 for popups, which
// places the header between the other two.
template <typename Layer>
Layer& MakeLayer(const char* name, int order) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Canvas>().SetSortingOrder(order);
    Layer& layer = object.AddComponent<Layer>();
    layer.order = order;
    return layer;
}

}  // namespace

// Has to run before BuildBootScene, which instantiates "LoadingPopup" by its template name while
// it builds the scene loader.
void RegisterBootTemplates() {
    Vexor::Lib::UI::RegisterCommonPopupTemplates();
    LoadingPopup::RegisterTemplate();
    DownloadingPopup::RegisterTemplate();
    LoginPanel::RegisterTemplate();
    RegisterAccountPopupTemplates();
    // The lambda captures nothing and looks up PopupHUD when it is called, so it can be set before
    // any layer exists. Without a PopupHUD, or when the login panel cannot be shown, it does
    // nothing.
    DeleteAccountPopup::openLoginAndDeleteAccount = [] {
        PopupHUD* popups = PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr;
        if (LoginPanel* panel = popups ? popups->Show<LoginPanel>() : nullptr) panel->DeleteAccount();
    };
    Vexor::Drivora::GameScenes::Register();
    ReloadGame::RegisterScene();
}

// The pointers in the result do not own anything: the components belong to their game objects, and
// a pointer must not be used once its object is destroyed.
BootSceneObjects BuildBootScene() {
    BootSceneObjects objects;
    // The texts serve every scene after this one, as the connection does.
    Localization::CreatePersistent("Localization");
    Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
    objects.panels = &MakeLayer<PanelHUD>("PanelHUD", 0);
    objects.popups = &MakeLayer<PopupHUD>("PopupHUD", 10);
    objects.popups->AddTemplate("LoadingPopup")
        .AddTemplate("CommandPopup")
        .AddTemplate("ConfirmPopup")
        .AddTemplate("DownloadingPopup")
        .AddTemplate("WaitingPopup")
        .AddTemplate("LoginPanel");
    AddAccountPopupTemplates(*objects.popups);
    MakeLayer<HeaderHUD>("HeaderHUD", 5);
    objects.data = &Engine::GameObject::Create("DataManager").AddComponent<Vexor::Drivora::DataManager>();
    objects.data->LoadBuiltInAssets();
    Engine::GameObject::Create("GPUConfig").AddComponent<GPUConfig>();
    objects.connection = &WSConnection::CreatePersistent("WSConnection");
    Engine::GameObject::Create("AddressableLoader").AddComponent<Vexor::Drivora::AddressableLoader>().IsPersistent = true;
    // The scene loader keeps its object, and the loading popup under it, across the scenes it loads.
    Engine::GameObject& loader = Engine::GameObject::Create("SceneManager");
    // Inactive until IsPersistent and PopupLoad are set, so that the component wakes with both in
    // place.
    loader.SetActive(false);
    loader.AddComponent<Engine::Canvas>();
    auto& scenes = loader.AddComponent<Vexor::Drivora::SceneManager>();
    scenes.IsPersistent = true;
    // The popup is created as a child of the loader and therefore stays with it. If the template
    // cannot be instantiated, PopupLoad is left empty and the build goes on.
    if (Engine::GameObject* popup = Engine::Templates::Instantiate("LoadingPopup", &loader))
        scenes.PopupLoad = Engine::Ref<LoadingPopup>(popup->GetComponent<LoadingPopup>());
    loader.SetActive(true);
    // The race parameters outlive the boot scene, as the connection does.
    Vexor::Drivora::GameManager::CreatePersistent("GameManager");
    Engine::GameObject::Create("RacingMobileNotificationManager").AddComponent<RacingMobileNotificationManager>();
    Engine::GameObject& login = Engine::GameObject::Create("LoginManager");
    login.SetActive(false);  // the providers are set before the selector wakes
    // The selector and its six providers share one object, so the single SetActive(true) below
    // wakes them together, after the last reference is assigned.
    auto& providers = login.AddComponent<LoginManager>();
    providers.guestLogin = Engine::Ref<GuestLogin>(login.AddComponent<GuestLogin>());
    providers.facebookLogin = Engine::Ref<FacebookLogin>(login.AddComponent<FacebookLogin>());
    providers.qidLogin = Engine::Ref<QIDLogin>(login.AddComponent<QIDLogin>());
    providers.appleLogin = Engine::Ref<AppleLogin>(login.AddComponent<AppleLogin>());
    providers.playGameLogin = Engine::Ref<PlayGameLogin>(login.AddComponent<PlayGameLogin>());
    providers.gameCenterLogin = Engine::Ref<GameCenterLogin>(login.AddComponent<GameCenterLogin>());
    login.SetActive(true);
    Engine::GameObject::Create("PivraAuthenticationServices").AddComponent<PivraAuthenticationServices>();
    Engine::GameObject::Create("WorldTimeAPI").AddComponent<WorldTimeAPI>();
    Engine::GameObject& console = Engine::GameObject::Create("LogConsole");
    auto& logConsole = console.AddComponent<LogConsole>();

    Engine::GameObject& logo = Engine::GameObject::Create("Logo");
    logo.AddComponent<Engine::RectTransform>();
    auto& clip = logo.AddComponent<Engine::LogoClip>();
    clip.length = 1.0f;
    // The clip lasts 1 second and its one event, "Logosound", falls at 0.1 seconds.
    clip.events = {{0.1f, "Logosound"}};
    Engine::GameObject& controllerObject = Engine::GameObject::Create("InitializeGame");
    controllerObject.SetActive(false);  // enabled once its references are set
    auto& controller = controllerObject.AddComponent<Vexor::Drivora::InitializeGame>();
    // The controller takes the logo clip and the log console as references, which is why both
    // objects are created before it.
    controller.skeleton = Engine::Ref<Engine::LogoClip>(clip);
    controller.logConsole = Engine::Ref<LogConsole>(logConsole);
    // Enabling the controller is the last step of the build; moved further up, it could wake
    // before the objects it works with are there.
    controllerObject.SetActive(true);
    objects.controller = &controller;
    return objects;
}

}  // namespace Vexor::Drivora2
