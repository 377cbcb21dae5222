#pragma once
// The account SDK's handler on Android: calls on the SDK's Java account object, and callback
// proxies whose answers, arriving on the SDK's thread, are queued and run on the main thread.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "backend/account/PluginsManager.h"
#include "engine/platform/AndroidJava.h"

namespace Vexor::QID::Android {

/// The SDK's Java classes.
inline constexpr std::string_view kAccountClass = "vexor.qid.QID";
inline constexpr std::string_view kLanguageClass = "vexor.qid.LANGUAGE";
/// The Java interface of the SDK's callbacks.
inline constexpr std::string_view kCallbackInterface = "vexor.qid.QIDCallBack";

/// Answers waiting for the main thread, oldest first; written from any thread.
class AnswerQueue {
public:
    /// Appends an answer (an empty one takes its turn and does nothing).
    void Push(std::function<void()> action);
    /// Takes the oldest answer; false when there is none.
    bool Take(std::function<void()>& action);

private:
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

/// The handler that reaches the SDK through the bridge to Android code.
class AndroidPluginHandler : public IPluginHandler {
public:
    /// Finds the SDK's account object ("Plugin QIDInstance error" when it is missing).
    AndroidPluginHandler();

    void Init() override {}
    void Login(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) override;
    /// Runs the oldest queued answer, if any.
    void Update() override;
    void Pause() override {}
    void Resume() override {}
    void Destroy() override {}
    void Logout(LogoutCallback onSuccess, FailCallback onFail, CancelCallback onCancel) override;
    void HandleAutoLogin(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) override;
    void LinkAccount(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) override;
    void ReceiveMessage(const std::string& message) override;
    void SetPlayerInfo() override;
    void SetPlayerInfo(const std::string& gameServer, const std::string& nickName) override;
    void SetLanguage(const std::string& lan) override;
    void SendLogTutorialCompleted() override;
    void SendLogLevelUp(const std::string& level) override;
    void SendLogTracking(const std::string& eventName, const std::optional<Engine::Json>& ext) override;

    /// Appends an answer to the queue.
    void PushCallback(std::function<void()> action) { m_queue->Push(std::move(action)); }

private:
    /// Calls a method on the account object; nothing without one.
    void CallSdk(std::string_view method, std::vector<Engine::JavaValue> args = {});
    /// Calls an answering method; without the account object a failure is queued instead.
    void CallWithAnswer(std::string_view method, const std::shared_ptr<Engine::JavaProxy>& callback, const FailCallback& onFail);

    std::shared_ptr<AnswerQueue> m_queue = std::make_shared<AnswerQueue>();
    std::shared_ptr<Engine::JavaObject> QIDInstance;
    Engine::JavaValue activity;
};

/// The proxy base: queues cancels and failures for the handler's main-thread pump.
class QIDCallBack : public Engine::JavaProxy, public std::enable_shared_from_this<QIDCallBack> {
public:
    QIDCallBack(std::weak_ptr<AnswerQueue> handler, CancelCallback cancel, FailCallback fail);
    /// "onCancel", "onFail" (a text or a Java error object) and "onSuccess" from the SDK's thread.
    void Invoke(std::string_view method, const std::vector<Engine::JavaValue>& args) override;

protected:
    /// Queues the answer to "onSuccess".
    virtual void onSuccess(const Engine::JavaValue& value) = 0;
    void Push(std::function<void()> action);

    std::weak_ptr<AnswerQueue> handler;
    CancelCallback cancel;
    FailCallback fail;
};

/// A proxy whose success carries a TResult converted from the SDK's value on the main thread.
template <typename TResult>
class QIDCallBackOf : public QIDCallBack {
public:
    using Success = std::function<void(const TResult&)>;
    QIDCallBackOf(std::weak_ptr<AnswerQueue> handler, Success success, CancelCallback cancel, FailCallback fail)
        : QIDCallBack(std::move(handler), std::move(cancel), std::move(fail)), success(std::move(success)) {}

protected:
    /// The SDK's value as the game-side result.
    virtual TResult GetSuccessCallback(const Engine::JavaValue& value) = 0;
    void onSuccess(const Engine::JavaValue& value) override {
        // The conversion reads the Java object: it runs with the answer, on the main thread.
        Push([self = std::static_pointer_cast<QIDCallBackOf>(shared_from_this()), value] {
            if (self->success) self->success(self->GetSuccessCallback(value));
        });
    }

    Success success;
};

/// The proxy of "login", "getCurrentAccount" and "connectAccount": answers a Java user object.
class QIDLoginCallback : public QIDCallBackOf<QIDUser> {
public:
    using QIDCallBackOf::QIDCallBackOf;

protected:
    QIDUser GetSuccessCallback(const Engine::JavaValue& value) override { return QIDUser(Engine::AsObject(value)); }
};

/// The proxy of "logout": answers a flag.
class QIDLogoutCallback : public QIDCallBackOf<bool> {
public:
    using QIDCallBackOf::QIDCallBackOf;

protected:
    bool GetSuccessCallback(const Engine::JavaValue& value) override { return Engine::AsBool(value); }
};

}  // namespace Vexor::QID::Android
