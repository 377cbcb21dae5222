/*
 * Holds the application's facts in one static record that starts with defaults, and reads or
 * replaces them through static accessors. Two facts are worked out late: the data folder and the
 * language come from the environment when first asked for, unless set before, and are then kept.
 * Quit just records the request and its code, which the running loop has to poll for.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/platform/Identity.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

struct State {
    std::filesystem::path dataPath;
    // True once the folder at dataPath has been made or found; cleared whenever the path is set.
    bool dataPathReady = false;
    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::optional<Engine::SystemLanguage> language;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool batchMode = false;
    int targetFrameRate = 60;
    bool quitRequested = false;
    int exitCode = 0;
};

State& S() {
    static State state;
    return state;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The first non-empty source wins: the program's own variable, taken as the whole path, then
// XDG_DATA_HOME, then HOME, then the working directory. With only HOME=/home/u set and a folder
// name of Game, the result is /home/u/.local/share/Game. A variable set to empty text counts as
// unset.
std::filesystem::path DefaultDataPath() {
    const Identity& id = Identity::Current();
    if (std::string dir = EnvOrEmpty((id.environmentPrefix + "DATA_DIR").c_str()); !dir.empty()) return dir;
    if (std::string xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return std::filesystem::path(xdg) / id.dataFolderName;
    const std::string home = EnvOrEmpty("HOME");
    const std::filesystem::path base = home.empty() ? std::filesystem::current_path() : std::filesystem::path(home);
    return base / ".local" / "share" / id.dataFolderName;
}

}  // namespace

std::filesystem::path Application::PersistentDataPath() {
    State& s = S();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    if (!s.dataPathReady) {
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        // A failure leaves dataPathReady false, so the next call tries again; the caller gets the
        // path either way.
        if (ec)
            Log::Error("Could not create the data folder {0}: {1}", s.dataPath.string(), ec.message());
        else
            s.dataPathReady = true;
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
    S().dataPath = path;
    S().dataPathReady = false;
}

// The reference points into the shared record, so a later SetVersion or reset changes the text
// seen through it.
const std::string& Application::Version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }

RuntimePlatform Application::Platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().platform = platform; }

Engine::SystemLanguage Application::SystemLanguage() {
    if (!S().language) S().language = LanguageFromLocale(EnvOrEmpty("LANG"));
    return *S().language;
}

void Application::SetSystemLanguage(Engine::SystemLanguage language) { S().language = language; }

Engine::SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    using L = Engine::SystemLanguage;
    // pt_BR.UTF-8 gives pt; without a separator the search answers npos and the whole text is the
    // code.
    std::string code(locale.substr(0, locale.find_first_of("_.@-")));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    if (code == "zh") {
        // The region is looked for in the full locale, since code no longer has it, and case
        // matters: zh_TW gives traditional, zh_CN simplified.
        const bool traditional = locale.find("TW") != std::string_view::npos || locale.find("HK") != std::string_view::npos ||
                                 locale.find("Hant") != std::string_view::npos;
        return traditional ? L::ChineseTraditional : L::ChineseSimplified;
    }
    struct Pair {
        std::string_view code;
        L language;
    };
    static constexpr Pair pairs[] = {
        {"en", L::English}, {"fr", L::French},   {"de", L::German},     {"pt", L::Portuguese}, {"es", L::Spanish}, {"vi", L::Vietnamese},
        {"th", L::Thai},    {"ja", L::Japanese}, {"ko", L::Korean},     {"ru", L::Russian},    {"it", L::Italian}, {"nl", L::Dutch},
        {"pl", L::Polish},  {"tr", L::Turkish},  {"id", L::Indonesian}, {"ar", L::Arabic},
    };
    for (const Pair& p : pairs)
        if (p.code == code) return p.language;
    // An empty or plain C locale ends here too.
    return L::English;
}

NetworkReachability Application::InternetReachability() { return S().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }

bool Application::IsBatchMode() { return S().batchMode; }
void Application::SetBatchMode(bool batch) { S().batchMode = batch; }

int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }

void Application::Quit(int exitCode) {
    S().quitRequested = true;
    S().exitCode = exitCode;
}

bool Application::QuitRequested() { return S().quitRequested; }
int Application::ExitCode() { return S().exitCode; }

// Also drops the kept folder and language, so the next read consults the environment again.
void Application::ResetForTests() { S() = State(); }

}  // namespace Engine
