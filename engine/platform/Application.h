#pragma once
// Facts about the running program and the machine it runs on.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// The kind of build the program is running as.
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, LinuxServer };

/// The user's language as reported by the system.
enum class SystemLanguage {
    English,
    French,
    German,
    Portuguese,
    Spanish,
    Vietnamese,
    Thai,
    Japanese,
    Korean,
    ChineseSimplified,
    ChineseTraditional,
    Russian,
    Italian,
    Dutch,
    Polish,
    Turkish,
    Indonesian,
    Arabic,
    Unknown
};

/// How the machine reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// Process-wide application facts; every value can be set (tests, command line).
class Application {
public:
    /// The private data folder, created on first use.
    static std::filesystem::path PersistentDataPath();
    /// Moves the private data folder; an empty path goes back to the default.
    static void SetPersistentDataPath(const std::filesystem::path& path);

    /// The game version text ("1.0.0" by default).
    static const std::string& Version();
    /// Sets the game version text.
    static void SetVersion(std::string version);

    /// The platform the program runs as.
    static RuntimePlatform Platform();
    /// Sets the platform.
    static void SetPlatform(RuntimePlatform platform);

    /// The user's language (from $LANG unless set).
    static Engine::SystemLanguage SystemLanguage();
    /// Sets the user's language.
    static void SetSystemLanguage(Engine::SystemLanguage language);
    /// Maps a locale name such as "fr_FR.UTF-8" to a language; English when unknown.
    static Engine::SystemLanguage LanguageFromLocale(std::string_view locale);

    /// How the internet is reached.
    static NetworkReachability InternetReachability();
    /// Sets how the internet is reached.
    static void SetInternetReachability(NetworkReachability reachability);

    /// True when running without a window (servers, tools, tests).
    static bool IsBatchMode();
    /// Sets batch mode.
    static void SetBatchMode(bool batch);

    /// The frame rate the main loop aims for (60 by default).
    static int TargetFrameRate();
    /// Sets the frame rate the main loop aims for.
    static void SetTargetFrameRate(int framesPerSecond);

    /// Asks the main loop to stop; nothing else happens here.
    static void Quit(int exitCode = 0);
    /// True once Quit was called.
    static bool QuitRequested();
    /// The exit code given to Quit (0 before).
    static int ExitCode();

    /// Restores every default.
    static void ResetForTests();
};

}  // namespace Engine
