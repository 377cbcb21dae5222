/*
 * Checks the static state behind Application: its defaults, the recorded quit request, the
 * language taken from a locale name and the data folder taken from the environment. That state
 * outlives a test, so the fixture resets it on both sides of each one. A test that depends on
 * environment variables sets them through ScopedEnv first and then resets again, because the
 * defaults are worked out from what the environment holds by then.
 */
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Identity.h"
#include "tests/support/TempDataFolder.h"

namespace Engine {
namespace {

// Sets or clears an environment variable for one test and restores it after.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive this object, as string
    // literals do. The old value is copied into a string before the change, since setenv may
    // invalidate what getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = getenv(name)) previous = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind with an empty value.
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::ResetForTests(); }
    void TearDown() override { Application::ResetForTests(); }
};

// Each value set here differs from its default, so a field that the reset forgets shows up. The
// language is not compared, because its default depends on the environment.
TEST_F(ApplicationTest, ResetRestoresDefaults) {
    Application::SetVersion("2.3.4");
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetBatchMode(true);
    Application::SetTargetFrameRate(30);
    Application::SetSystemLanguage(Engine::SystemLanguage::Thai);
    Application::Quit(3);

    Application::ResetForTests();

    EXPECT_EQ(Application::Version(), "1.0.0");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(Application::IsBatchMode());
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 0);
}

TEST_F(ApplicationTest, QuitOnlyRecordsTheRequest) {
    Application::Quit(2);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 2);
}

TEST_F(ApplicationTest, LanguageComesFromTheLocaleName) {
    using L = Engine::SystemLanguage;
    struct Case {
        const char* locale;
        L expected;
    };
    // Only Chinese needs the region to choose its language: zh_CN is simplified, zh_TW
    // traditional. An encoding after the dot or a modifier after @ changes nothing, and an unknown
    // name such as xx_YY falls back to English.
    const Case cases[] = {
        {"fr_FR.UTF-8", L::French},
        {"de_DE", L::German},
        {"pt_BR.UTF-8", L::Portuguese},
        {"es", L::Spanish},
        {"vi_VN.UTF-8", L::Vietnamese},
        {"th_TH", L::Thai},
        {"ja_JP.UTF-8", L::Japanese},
        {"ko_KR", L::Korean},
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional},
        {"ru_RU.KOI8-R", L::Russian},
        {"it_IT@euro", L::Italian},
        {"en_GB.UTF-8", L::English},
        {"C", L::English},
        {"", L::English},
        {"xx_YY", L::English},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST_F(ApplicationTest, DefaultLanguageReadsLang) {
    ScopedEnv lang("LANG", "ko_KR.UTF-8");
    // SetUp already reset once under the outer LANG, so a second reset is needed for the new value
    // to count.
    Application::ResetForTests();
    EXPECT_EQ(Application::SystemLanguage(), Engine::SystemLanguage::Korean);
}

TEST_F(ApplicationTest, DefaultDataPathFollowsIdentityAndEnvironmentAndIsCreated) {
    const Identity neutral = Identity::Current();
    Identity::Set({.productName = "Game", .dataFolderName = "game", .userAgent = "Game", .environmentPrefix = "GAME_"});
    Testing::TempFolder root;
    // With an empty root, base + "/own" would become "/own" at the top of the file system.
    ASSERT_FALSE(root.path.empty());
    const std::string base = root.path.string();
    struct Case {
        std::optional<std::string> dataDir, xdg, home;
        std::filesystem::path expected;
    };
    // The rows go down the order of precedence. GAME_DATA_DIR is taken as it stands, while
    // XDG_DATA_HOME gets the identity's folder name added, and HOME gets .local/share before that
    // name.
    const Case cases[] = {
        {base + "/own", base + "/xdg", base + "/home", root.path / "own"},
        {std::nullopt, base + "/xdg", base + "/home", root.path / "xdg" / "game"},
        {"", "", base + "/home", root.path / "home" / ".local" / "share" / "game"},
    };
    for (const Case& c : cases) {
        ScopedEnv dataDir("GAME_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        Application::ResetForTests();
        EXPECT_EQ(Application::PersistentDataPath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    }
    Identity::Set(neutral);
}

TEST_F(ApplicationTest, SetDataPathIsUsedAndCreated) {
    Testing::TempFolder root;
    const auto folder = root.path / "a" / "b";
    Application::SetPersistentDataPath(folder);
    EXPECT_EQ(Application::PersistentDataPath(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace Engine
