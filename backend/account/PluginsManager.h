#pragma once
// The game's façade over the maker's account SDK: each operation goes to the platform handler
// installed by the run object, or to a default handler that does nothing.
#include <functional>
#include <optional>
#include <string>

#include "backend/account/HandlerManager.h"
#include "backend/account/QIDUser.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Json.h"

namespace Vexor::QID {

using UserCallback = std::function<void(const QIDUser&)>;
using FailCallback = std::function<void(const std::string&)>;
using CancelCallback = std::function<void()>;
using LogoutCallback = std::function<void(bool)>;

/// What a platform handler does for the façade.
class IPluginHandler {
public:
    virtual ~IPluginHandler() = default;
    virtual void Init() = 0;
    virtual void Login(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) = 0;
    /// Delivers queued answers (once per frame).
    virtual void Update() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Destroy() = 0;
    virtual void Logout(LogoutCallback onSuccess, FailCallback onFail, CancelCallback onCancel) = 0;
    virtual void HandleAutoLogin(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) = 0;
    virtual void LinkAccount(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) = 0;
    virtual void ReceiveMessage(const std::string& message) = 0;
    virtual void SetPlayerInfo() = 0;
    virtual void SetPlayerInfo(const std::string& gameServer, const std::string& nickName) = 0;
    virtual void SetLanguage(const std::string& lan) = 0;
    virtual void SendLogTutorialCompleted() = 0;
    virtual void SendLogLevelUp(const std::string& level) = 0;
    virtual void SendLogTracking(const std::string& eventName, const std::optional<Engine::Json>& ext) = 0;
};

/// The handler of a platform without the SDK: answers nothing.
class DefaultPluginHandler : public IPluginHandler {
public:
    /// Logs "No concrete handler exist".
    void Init() override;
    void Login(UserCallback, FailCallback, CancelCallback) override {}
    void Update() override {}
    void Pause() override {}
    void Resume() override {}
    void Destroy() override {}
    void Logout(LogoutCallback, FailCallback, CancelCallback) override {}
    void HandleAutoLogin(UserCallback, FailCallback, CancelCallback) override {}
    void LinkAccount(UserCallback, FailCallback, CancelCallback) override {}
    void ReceiveMessage(const std::string&) override {}
    void SetPlayerInfo() override {}
    void SetPlayerInfo(const std::string&, const std::string&) override {}
    void SetLanguage(const std::string&) override {}
    void SendLogTutorialCompleted() override {}
    void SendLogLevelUp(const std::string&) override {}
    void SendLogTracking(const std::string&, const std::optional<Engine::Json>&) override {}
};

/// The account SDK's façade; every operation asks the current handler afresh.
class PluginsManager : public Base::HandlerManager<PluginsManager, IPluginHandler, DefaultPluginHandler> {
public:
    /// The signed-in account, set by the sign-in provider; none at first.
    static inline std::optional<QIDUser> curUser;

    static void Init() { CurrentHandler()->Init(); }
    static void Update() { CurrentHandler()->Update(); }
    static void Login(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel);
    /// The SDK's current account (a silent sign-in).
    static void AutoLogin(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel);
    static void Logout(LogoutCallback onSuccess, FailCallback onFail, CancelCallback onCancel);
    /// Links the guest account to a full one.
    static void LinkAccount(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel);
    static void Pause() { CurrentHandler()->Pause(); }
    static void Resume() { CurrentHandler()->Resume(); }
    static void Destroy() { CurrentHandler()->Destroy(); }
    static void ReceiveMessage(const std::string& message) { CurrentHandler()->ReceiveMessage(message); }
    static void SetPlayerInfo() { CurrentHandler()->SetPlayerInfo(); }
    static void SetPlayerInfo(const std::string& gameServer, const std::string& nickName) {
        CurrentHandler()->SetPlayerInfo(gameServer, nickName);
    }
    /// The interface language code ("vn", "en"...).
    static void SetLanguage(const std::string& lan) { CurrentHandler()->SetLanguage(lan); }
    static void SendLogTutorialCompleted() { CurrentHandler()->SendLogTutorialCompleted(); }
    static void SendLogLevelUp(const std::string& level) { CurrentHandler()->SendLogLevelUp(level); }
    /// A tracking event with an optional JSON object of extras.
    static void SendLogTracking(const std::string& eventName, const std::optional<Engine::Json>& ext = std::nullopt) {
        CurrentHandler()->SendLogTracking(eventName, ext);
    }
    /// The current account's guest flag; true without a current account.
    static bool IsGuestAccount() { return curUser ? curUser->IsGuestAccount() : true; }
    /// The current account's linked flag; false without a current account.
    static bool IsLinkedAccount() { return curUser ? curUser->IsLinkedAccount() : false; }
    /// Back to no handler and no current account (tests).
    static void ResetForTests();
};

/// The scene component that installs the SDK's handler and delivers one queued answer per frame.
class QIDRunObject : public Engine::Component {
public:
    /// The run object that serves.
    static inline Engine::Ref<QIDRunObject> instance;

    void Awake() override;
    void LateUpdate() override { PluginsManager::Update(); }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override { PluginsManager::Destroy(); }
    /// A text message from the Android side.
    void GetMessageFromNative(const std::string& message) { PluginsManager::ReceiveMessage(message); }
};

}  // namespace Vexor::QID
