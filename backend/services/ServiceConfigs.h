#pragma once
// The service components' configuration assets, the user-info holder, the production log filter
// and a dictionary carried through serialisation as two lists.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/ui/Assets.h"

namespace Services::HTTP {

/// The HTTP configuration asset ("resources/HTTPConfig.json": {"domain", "serviceRoutes": {key: route}}).
class HTTPConfig {
public:
    std::string domain;
    std::map<std::string, std::string> serviceRoutes;

    /// The asset, loaded on first use (empty when missing or unreadable, logged).
    static const HTTPConfig& Instance();
    static const std::string& Domain() { return Instance().domain; }
    /// The route stored under key; "" (logged) when there is none.
    static std::string GetRoute(const std::string& key);
    /// Reads the asset from its JSON form; nullopt when it is not an object.
    static std::optional<HTTPConfig> FromJson(const Engine::Json& json);
    /// Loads the asset again on next use (tests).
    static void ReloadForTests();
};

/// Service addresses: the domain followed by a route.
class ServiceRoute {
public:
    /// The domain of the HTTP configuration, copied on first use.
    static const std::string& DOMAIN();
    static std::string GetRoute(const std::string& key) { return DOMAIN() + HTTPConfig::GetRoute(key); }
};

}  // namespace Services::HTTP

namespace Services::General {

enum class Environments { DEVELOP = 0, PRODUCTION = 1 };

/// The service configuration asset ("resources/ServiceConfig.json": {"environments": 0 or 1}).
class ServiceConfig {
public:
    Environments environments = Environments::DEVELOP;

    static const ServiceConfig& Instance();
    static Environments GetEnvironments() { return Instance().environments; }
    /// Loads the asset again on next use (tests).
    static void ReloadForTests();
};

/// While it lives, the log passes only errors in PRODUCTION and everything in DEVELOP.
class LogHandler {
public:
    LogHandler();
    ~LogHandler();
    LogHandler(const LogHandler&) = delete;
    LogHandler& operator=(const LogHandler&) = delete;

    /// Filters one entry and hands what passes to the kept handler.
    void LogFormat(Engine::LogLevel level, const std::string& text) const;

private:
    Engine::Log::Handler m_DefaultLogHandler;
};

/// A dictionary carried through serialisation as a key list and a value list.
template <typename TKey, typename TValue>
class SerializeDictionary : public std::map<TKey, TValue> {
public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    /// Fills both lists from the dictionary, in its order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }
    /// Refills the dictionary from the lists, up to the shorter one; a repeated key takes the later value.
    void OnAfterDeserialize() {
        this->clear();
        const std::size_t count = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < count; ++i) (*this)[keyData[i]] = valueData[i];
    }
};

}  // namespace Services::General

namespace Services {

enum class LoginType { Guest = 0, Facebook = 1, Google = 2, Apple = 3, None = 4 };

/// Who the player is, for the service components.
class UserInfo {
public:
    static constexpr const char* LAST_LOGIN_TYPE_PREF = "user_last_login_type";

    static inline std::string UserID;
    static inline std::string UserName;
    static inline std::string AccessToken;
    static inline LoginType loginType = LoginType::None;
    static inline std::optional<Engine::Sprite> userAvatar;
    static inline std::function<void(const std::string&)> onUserNameUpdate;
    static inline std::function<void(const Engine::Sprite&)> onUserAvatarUpdate;

    /// Records the sign-in (the type also in the preferences) and downloads the avatar.
    static void Setup(LoginType type, const std::string& uid, const std::string& uName, const std::string& uAvatar);
    /// The type stored by the last Setup; None (4) when there is none.
    static int GetLastLoginType();
    static void UpdateName(const std::string& value);
    static void UpdateAvatar(const Engine::Sprite& image);
    /// Hooks without work: they call none of their callbacks.
    static void AutoLogin(std::function<void()> onSuccess, std::function<void()> onFail, std::function<void()> onDisconnect);
    static void Login(std::function<void()> onSuccess, std::function<void()> onFail, std::function<void()> onDisconnect) {}
    static void Disconnect(std::function<void()> onSuccess, std::function<void()> onFail, std::function<void()> onDisconnect) {}
};

}  // namespace Services
