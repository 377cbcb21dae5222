#pragma once
// A stand-in for the account SDK's Java side: the classes "QID" (its INSTANCE records every call
// and keeps the callback proxies it is given) and "LANGUAGE", and Java objects answering getters.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/account/AndroidPluginHandler.h"
#include "engine/platform/AndroidJava.h"

namespace AccountSdkTesting {

/// A Java object answering its methods from a table; records every call.
class FakeJavaObject : public Engine::JavaObject {
public:
    using Method = std::function<Engine::JavaValue(const std::vector<Engine::JavaValue>&)>;
    struct Recorded {
        std::string method;
        std::vector<Engine::JavaValue> args;
    };

    Engine::JavaValue Call(std::string_view method, const std::vector<Engine::JavaValue>& args) override {
        Method answer;
        {
            std::lock_guard lock(mutex);
            calls.push_back({std::string(method), args});
            if (const auto found = methods.find(std::string(method)); found != methods.end()) answer = found->second;
        }
        return answer ? answer(args) : Engine::JavaValue{};
    }
    void Answer(const std::string& method, Engine::JavaValue value) {
        std::lock_guard lock(mutex);
        methods[method] = [value](const auto&) { return value; };
    }
    void On(const std::string& method, Method answer) {
        std::lock_guard lock(mutex);
        methods[method] = std::move(answer);
    }
    std::vector<Recorded> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
    /// The methods called, in order.
    std::vector<std::string> MethodsCalled() {
        std::vector<std::string> names;
        for (const auto& call : Calls()) names.push_back(call.method);
        return names;
    }

private:
    std::mutex mutex;
    std::map<std::string, Method> methods;
    std::vector<Recorded> calls;
};

/// A class with fixed static fields.
class FakeJavaClass : public Engine::JavaClass {
public:
    std::map<std::string, Engine::JavaValue> fields;
    Engine::JavaValue GetStatic(std::string_view field) override {
        const auto found = fields.find(std::string(field));
        return found == fields.end() ? Engine::JavaValue{} : found->second;
    }
};

/// The SDK's account object and enumeration, registered while it lives.
class FakeAccountSdk {
public:
    explicit FakeAccountSdk(bool withInstance = true) {
        auto account = std::make_shared<FakeJavaClass>();
        if (withInstance) account->fields["INSTANCE"] = std::shared_ptr<Engine::JavaObject>(instance);
        Engine::AndroidJava::RegisterClass(std::string(Vexor::QID::Android::kAccountClass), account);
        auto language = std::make_shared<FakeJavaClass>();
        for (const char* name : {"VIETNAMESE", "ENGLISH"}) {
            auto constant = std::make_shared<FakeJavaObject>();
            constant->Answer("toString", std::string(name));
            language->fields[name] = std::shared_ptr<Engine::JavaObject>(constant);
        }
        Engine::AndroidJava::RegisterClass(std::string(Vexor::QID::Android::kLanguageClass), language);
        // Every answering method keeps its proxy for the test to answer through.
        for (const char* method : {"login", "getCurrentAccount", "connectAccount", "logout"}) {
            instance->On(method, [this](const std::vector<Engine::JavaValue>& args) {
                std::lock_guard lock(mutex);
                if (!args.empty()) proxies.push_back(std::get<std::shared_ptr<Engine::JavaProxy>>(args.front()));
                return Engine::JavaValue{};
            });
        }
    }
    ~FakeAccountSdk() { Engine::AndroidJava::ResetForTests(); }

    /// The proxy of the n-th answering call.
    std::shared_ptr<Engine::JavaProxy> Proxy(std::size_t n) {
        std::lock_guard lock(mutex);
        return n < proxies.size() ? proxies[n] : nullptr;
    }
    /// How many times the account object's `method` was called.
    int MethodsCalledCount(const std::string& method) {
        int count = 0;
        for (const auto& name : instance->MethodsCalled()) count += name == method;
        return count;
    }
    std::size_t ProxyCount() {
        std::lock_guard lock(mutex);
        return proxies.size();
    }
    /// Calls `answer` on a thread of the SDK's own and waits for it to end.
    static void OnSdkThread(const std::function<void()>& answer) { std::thread(answer).join(); }

    std::shared_ptr<FakeJavaObject> instance = std::make_shared<FakeJavaObject>();

private:
    std::mutex mutex;
    std::vector<std::shared_ptr<Engine::JavaProxy>> proxies;
};

/// A Java user object whose authentication and profile answer the given getters.
inline std::shared_ptr<FakeJavaObject> JavaUser(const std::string& sub, const std::string& name,
                                                std::shared_ptr<FakeJavaObject> profile = {}) {
    auto authentication = std::make_shared<FakeJavaObject>();
    authentication->Answer("getAccessToken", std::string("at-" + sub));
    authentication->Answer("getIdToken", std::string("it-" + sub));
    authentication->Answer("getExpireIn", std::string("3600"));
    if (!profile) profile = std::make_shared<FakeJavaObject>();
    profile->Answer("getSub", sub);
    profile->Answer("getName", name);
    auto user = std::make_shared<FakeJavaObject>();
    user->Answer("getAuthentication", std::shared_ptr<Engine::JavaObject>(authentication));
    user->Answer("getProfile", std::shared_ptr<Engine::JavaObject>(profile));
    return user;
}

}  // namespace AccountSdkTesting
