/*
 * Turns game requests into calls on one Java object and brings the replies back through a queue.
 * An answering request wraps its callbacks in a proxy that holds the queue weakly. Invoke sorts a
 * reply by its method name and pushes a closure, and Update later runs one closure per call. The
 * queue, guarded by its mutex, is where the SDK's thread and the main thread meet. When the Java
 * object is missing, answering requests queue a failure, while plain notifications do nothing.
 */
#include "backend/account/AndroidPluginHandler.h"

#include "engine/platform/Log.h"

namespace Vexor::QID::Android {
namespace {

/// What a sign-in answers when the SDK's account object is missing.
constexpr const char* kSdkMissing = "account SDK missing";

/// A success wrapper that hands the converted user to the caller's callback.
UserCallback PassUser(UserCallback onSuccess) {
    // The wrapper itself is not empty, so the proxy converts the Java user even when the caller
    // gave no callback.
    return [onSuccess = std::move(onSuccess)](const QIDUser& user) {
        if (onSuccess) onSuccess(user);
    };
}

}  // namespace

void AnswerQueue::Push(std::function<void()> action) {
    std::lock_guard lock(mutex);
    actions.push_back(std::move(action));
}

bool AnswerQueue::Take(std::function<void()>& action) {
    std::lock_guard lock(mutex);
    // action is left untouched when the queue is empty, so callers must test the result first.
    if (actions.empty()) return false;
    action = std::move(actions.front());
    actions.pop_front();
    return true;
}

AndroidPluginHandler::AndroidPluginHandler()
    : QIDInstance(Engine::AsObject(Engine::AndroidJava::GetStatic(kAccountClass, "INSTANCE"))),
      activity(Engine::AndroidJava::GetStatic(Engine::AndroidJava::kPlayerClass, "currentActivity")) {
    if (!QIDInstance) Engine::Log::Error("Plugin QIDInstance error");
}

void AndroidPluginHandler::Update() {
    std::function<void()> action;
    // An answer may start a request that pushes to this same queue, which would lock the mutex
    // twice on one thread if it were still held. The second test skips an empty function, which
    // would throw when called.
    if (m_queue->Take(action) && action) action();  // outside the lock
}

void AndroidPluginHandler::CallSdk(std::string_view method, std::vector<Engine::JavaValue> args) {
    if (QIDInstance) QIDInstance->Call(method, args);
}

void AndroidPluginHandler::CallWithAnswer(std::string_view method, const std::shared_ptr<Engine::JavaProxy>& callback,
                                          const FailCallback& onFail) {
    if (QIDInstance) {
        QIDInstance->Call(method, {callback});
        return;
    }
    Engine::Log::Error("[QID] \"{0}\" cannot reach the account SDK: its account object is missing", method);
    // Queued rather than called here, so the caller hears of the failure from a later Update and
    // not from inside its own request.
    PushCallback([onFail] {
        if (onFail) onFail(kSdkMissing);
    });
}

void AndroidPluginHandler::Login(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) {
    Engine::Log::Info("Calling login");
    // onFail is copied into the proxy, not moved, because CallWithAnswer still needs it when the
    // account object is missing.
    CallWithAnswer("login", std::make_shared<QIDLoginCallback>(m_queue, PassUser(std::move(onSuccess)), std::move(onCancel), onFail),
                   onFail);
}

void AndroidPluginHandler::HandleAutoLogin(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) {
    CallWithAnswer("getCurrentAccount",
                   std::make_shared<QIDLoginCallback>(m_queue, PassUser(std::move(onSuccess)), std::move(onCancel), onFail), onFail);
}

void AndroidPluginHandler::LinkAccount(UserCallback onSuccess, FailCallback onFail, CancelCallback onCancel) {
    Engine::Log::Info("Calling link");
    CallWithAnswer("connectAccount", std::make_shared<QIDLoginCallback>(m_queue, std::move(onSuccess), std::move(onCancel), onFail),
                   onFail);
}

void AndroidPluginHandler::Logout(LogoutCallback onSuccess, FailCallback onFail, CancelCallback onCancel) {
    CallWithAnswer("logout", std::make_shared<QIDLogoutCallback>(m_queue, std::move(onSuccess), std::move(onCancel), onFail), onFail);
}

void AndroidPluginHandler::ReceiveMessage(const std::string& message) { Engine::Log::Info("{0}", message); }

void AndroidPluginHandler::SetPlayerInfo() { CallSdk("setPlayerInfo"); }

void AndroidPluginHandler::SetPlayerInfo(const std::string& gameServer, const std::string& nickName) {
    CallSdk("sendLogSelectServer", {gameServer});
    CallSdk("sendLogSelectCharacter", {nickName});
}

void AndroidPluginHandler::SetLanguage(const std::string& lan) {
    // The match is exact: "vn" picks VIETNAMESE, while "en", "VN" or an empty string give ENGLISH.
    CallSdk("configLanguage", {Engine::AndroidJava::GetStatic(kLanguageClass, lan == "vn" ? "VIETNAMESE" : "ENGLISH")});
}

void AndroidPluginHandler::SendLogTutorialCompleted() { CallSdk("sendLogTutorialCompleted"); }

void AndroidPluginHandler::SendLogLevelUp(const std::string& level) { CallSdk("sendLogLevelUp", {level}); }

void AndroidPluginHandler::SendLogTracking(const std::string& eventName, const std::optional<Engine::Json>& ext) {
    // A missing value and a JSON null are both sent as the text "{}".
    const bool absent = !ext || ext->is_null();
    CallSdk("sendLogTracking", {eventName, absent ? std::string("{}") : Engine::DumpJson(*ext)});
}

QIDCallBack::QIDCallBack(std::weak_ptr<AnswerQueue> handler, CancelCallback cancel, FailCallback fail)
    : JavaProxy(std::string(kCallbackInterface)), handler(std::move(handler)), cancel(std::move(cancel)), fail(std::move(fail)) {}

void QIDCallBack::Push(std::function<void()> action) {
    // A replaced handler's queue is gone: its answers are dropped.
    if (const auto queue = handler.lock()) queue->Push(std::move(action));
}

void QIDCallBack::Invoke(std::string_view method, const std::vector<Engine::JavaValue>& args) {
    // value is a reference, so a reply without arguments needs a lasting object to bind to.
    static const Engine::JavaValue none;
    const Engine::JavaValue& value = args.empty() ? none : args.front();
    if (method == "onCancel") {
        Push(cancel);
    } else if (method == "onFail") {
        if (const auto* message = std::get_if<std::string>(&value)) {
            Push([fail = fail, text = *message] {
                if (fail) fail(text);
            });
        } else {
            // An error object's text is asked on the main thread, with the answer.
            Push([fail = fail, error = Engine::AsObject(value)] {
                if (fail) fail(error ? error->ToString() : std::string());
            });
        }
    } else if (method == "onSuccess") {
        // QIDCallBackOf queues a shared pointer to this proxy with the value, so a proxy must be
        // owned by a shared_ptr.
        onSuccess(value);
    }
}

}  // namespace Vexor::QID::Android
