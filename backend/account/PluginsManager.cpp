/*
 * Passes account requests to whichever handler is installed and lets a scene component install and
 * drive it. Until QIDRunObject wakes, requests reach the default handler, which drops them without
 * calling a callback. Answers then depend on that component's LateUpdate.
 */
#include "backend/account/PluginsManager.h"

#include "backend/account/AndroidPluginHandler.h"
#include "engine/platform/Log.h"

namespace Vexor::QID {

void DefaultPluginHandler::Init() { Engine::Log::Info("No concrete handler exist"); }

void PluginsManager::Login(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) {
    CurrentHandler()->Login(std::move(onSuccess), std::move(onFail), std::move(onCancel));
}

void PluginsManager::AutoLogin(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) {
    CurrentHandler()->HandleAutoLogin(std::move(onSuccess), std::move(onFail), std::move(onCancel));
}

void PluginsManager::Logout(LogoutCallback onSuccess, FailCallback onFail, CancelCallback onCancel) {
    CurrentHandler()->Logout(std::move(onSuccess), std::move(onFail), std::move(onCancel));
}

void PluginsManager::LinkAccount(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) {
    CurrentHandler()->LinkAccount(std::move(onSuccess), std::move(onFail), std::move(onCancel));
}

void PluginsManager::ResetForTests() {
    SetHandler(nullptr);
    curUser.reset();
    QIDRunObject::instance.Reset();
}

void QIDRunObject::Awake() {
    // A second copy destroys its whole game object and returns before SetHandler, so the working
    // handler and its queued answers stay in place.
    if (instance && instance.Get() != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    instance = Engine::Ref<QIDRunObject>(this);
    GetGameObject().SetName("QIDRunObject");
    // Installed before Init, which asks for the current handler and would otherwise reach the
    // default one.
    PluginsManager::SetHandler(std::make_shared<Android::AndroidPluginHandler>());
    PluginsManager::Init();
}

void QIDRunObject::OnApplicationPause(bool paused) {
    if (paused)
        PluginsManager::Pause();
    else
        PluginsManager::Resume();
}

}  // namespace Vexor::QID
