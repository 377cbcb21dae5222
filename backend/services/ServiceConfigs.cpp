/*
 * Loads the HTTP and service configurations from JSON assets on first use and keeps each in a
 * function-local optional, which the reload methods empty. The environment read there drives
 * LogHandler, which puts itself in front of the current log handler for as long as it lives.
 * UserInfo keeps the player's details in static fields, stores the login type in the preferences
 * and gets the avatar through ResourcesDownloader.
 */
#include "backend/services/ServiceConfigs.h"

#include "backend/services/ResourcesDownloader.h"
#include "engine/content/Resources.h"
#include "engine/platform/Preferences.h"

namespace Services::HTTP {
namespace {

std::optional<HTTPConfig>& LoadedHttp() {
    static std::optional<HTTPConfig> config;
    return config;
}

}  // namespace

// Members of the wrong type are skipped rather than failing the whole read: routes {"a": "/x",
// "b": 5} keep only "a", and a missing domain stays empty.
std::optional<HTTPConfig> HTTPConfig::FromJson(const Engine::Json& json) {
    if (!json.is_object()) return std::nullopt;
    HTTPConfig config;
    if (const auto domain = json.find("domain"); domain != json.end() && domain->is_string()) config.domain = domain->get<std::string>();
    if (const auto routes = json.find("serviceRoutes"); routes != json.end() && routes->is_object()) {
        for (auto it = routes->begin(); it != routes->end(); ++it)
            if (it.value().is_string()) config.serviceRoutes[it.key()] = it.value().get<std::string>();
    }
    return config;
}

const HTTPConfig& HTTPConfig::Instance() {
    auto& config = LoadedHttp();
    if (!config) {
        // The reader must be registered before the Load below, which needs it to turn the JSON
        // into an HTTPConfig.
        Engine::Resources::RegisterReader<HTTPConfig>("HTTPConfig", [](const Engine::Json& json) -> std::unique_ptr<HTTPConfig> {
            auto read = FromJson(json);
            return read ? std::make_unique<HTTPConfig>(std::move(*read)) : nullptr;
        });
        const auto asset = Engine::Resources::Load<HTTPConfig>("resources/HTTPConfig.json");
        // A failed load stores an empty configuration, so the optional is filled and the asset is
        // not tried again on each call.
        config = asset ? *asset : HTTPConfig{};
    }
    return *config;
}

std::string HTTPConfig::GetRoute(const std::string& key) {
    const auto& routes = Instance().serviceRoutes;
    if (const auto found = routes.find(key); found != routes.end()) return found->second;
    Engine::Log::Error("[HTTPConfig] no route named {0}", key);
    return {};
}

void HTTPConfig::ReloadForTests() { LoadedHttp().reset(); }

// This copy is separate from the loaded configuration, so ReloadForTests leaves it as it is, while
// routes are looked up anew on each call.
const std::string& ServiceRoute::DOMAIN() {
    static const std::string domain = HTTPConfig::Domain();
    return domain;
}

}  // namespace Services::HTTP

namespace Services::General {
namespace {

std::optional<ServiceConfig>& LoadedService() {
    static std::optional<ServiceConfig> config;
    return config;
}

}  // namespace

const ServiceConfig& ServiceConfig::Instance() {
    auto& config = LoadedService();
    if (!config) {
        Engine::Resources::RegisterReader<ServiceConfig>("ServiceConfig", [](const Engine::Json& json) -> std::unique_ptr<ServiceConfig> {
            if (!json.is_object()) return nullptr;
            auto read = std::make_unique<ServiceConfig>();
            const int environment = json.value("environments", 0);
            // Only 1 selects PRODUCTION; 0, a missing key or another number such as 2 gives
            // DEVELOP.
            read->environments = environment == 1 ? Environments::PRODUCTION : Environments::DEVELOP;
            return read;
        });
        const auto asset = Engine::Resources::Load<ServiceConfig>("resources/ServiceConfig.json");
        config = asset ? *asset : ServiceConfig{};
    }
    return *config;
}

void ServiceConfig::ReloadForTests() { LoadedService().reset(); }

// SetHandler returns the handler it replaces, so installing an empty one first fetches the
// previous handler. The lambda then captures this, which ties it to the object's address; copying
// is deleted for the class.
LogHandler::LogHandler() : m_DefaultLogHandler(Engine::Log::SetHandler({})) {
    Engine::Log::SetHandler([this](Engine::LogLevel level, const std::string& text) { LogFormat(level, text); });
}

// Puts the earlier handler back, which also drops the lambda that points to this object.
LogHandler::~LogHandler() { Engine::Log::SetHandler(std::move(m_DefaultLogHandler)); }

void LogHandler::LogFormat(Engine::LogLevel level, const std::string& text) const {
    // The level decides, not the wording: ServiceDebug::LogError writes at level Log, so its lines
    // are dropped in PRODUCTION.
    if (ServiceConfig::GetEnvironments() == Environments::PRODUCTION && level != Engine::LogLevel::Error) return;
    if (m_DefaultLogHandler)
        m_DefaultLogHandler(level, text);
    else
        Engine::Log::WriteDirect(level, text);
}

}  // namespace Services::General

namespace Services {

// The name is set without calling onUserNameUpdate. The avatar arrives later through UpdateAvatar;
// if its download fails, userAvatar keeps its earlier value.
void UserInfo::Setup(LoginType type, const std::string& uid, const std::string& uName, const std::string& uAvatar) {
    loginType = type;
    Engine::Preferences::SetInt(LAST_LOGIN_TYPE_PREF, static_cast<int>(type));
    UserID = uid;
    UserName = uName;
    HTTP::ResourcesDownloader::LoadImage(uAvatar, &UpdateAvatar);
}

int UserInfo::GetLastLoginType() { return Engine::Preferences::GetInt(LAST_LOGIN_TYPE_PREF, static_cast<int>(LoginType::None)); }

void UserInfo::UpdateName(const std::string& value) {
    UserName = value;
    if (onUserNameUpdate) onUserNameUpdate(value);
}

void UserInfo::UpdateAvatar(const Engine::Sprite& image) {
    userAvatar = image;
    if (onUserAvatarUpdate) onUserAvatarUpdate(image);
}

void UserInfo::AutoLogin(std::function<void()>, std::function<void()>, std::function<void()>) { (void)GetLastLoginType(); }

}  // namespace Services
