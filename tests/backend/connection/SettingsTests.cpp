/*
 * Checks how a setting is looked up: an environment variable wins over the settings file, and the
 * caller's default is used when neither gives a readable value within range. The tests write small
 * files into a temporary folder, change the process's environment and watch both the returned
 * value and the log. Two more tests read the file shipped with the game, so that its entries stay
 * in step with the values expected here. The last one follows the settings into WSConnection,
 * which picks its backend from them. Since the environment is shared by the whole process, the
 * fixture clears the variables after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backend/connection/WSConnection.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/TempDataFolder.h"

using Engine::LogLevel;
using Engine::Settings;

namespace {

/// A settings file of its own in a temporary folder; restores the default search afterwards.
class SettingsTest : public EngineTest {
protected:
    ~SettingsTest() override {
        // A variable left set would override the files of later tests in the same process, so all
        // the names these tests use are removed, whether or not this test set them.
        for (const char* name : {"DRIVORA_HOST_API", "DRIVORA_RETRIES", "DRIVORA_VERBOSE"}) ::unsetenv(name);
    }
    void Write(const std::string& text) { settings.Write(text); }
    Engine::Testing::TempSettingsFile settings;
};

}  // namespace

TEST_F(SettingsTest, EnvironmentOverridesTheFile) {
    Write(R"({"host_api":"https://file","retries":3,"verbose":true,"ratio":0.5})");
    EXPECT_EQ(Settings::GetString("host_api"), "https://file");
    EXPECT_EQ(Settings::GetInt("retries"), 3);
    EXPECT_TRUE(Settings::GetBool("verbose"));
    EXPECT_DOUBLE_EQ(Settings::GetDouble("ratio"), 0.5);
    EXPECT_EQ(Settings::GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(Settings::Has("missing"));

    ::setenv("DRIVORA_HOST_API", "https://env", 1);
    ::setenv("DRIVORA_RETRIES", "7", 1);
    ::setenv("DRIVORA_VERBOSE", "0", 1);
    // The file has not been written again, yet the new values are seen: the environment is
    // consulted at each lookup. The texts "7" and "0" are read as the number 7 and as false.
    EXPECT_EQ(Settings::GetString("host_api"), "https://env");
    EXPECT_EQ(Settings::GetInt("retries"), 7);
    EXPECT_FALSE(Settings::GetBool("verbose"));
    // The name is the prefix DRIVORA_ and the entry in capitals, with the dash and the dot turned
    // into underscores, as neither is usual in a variable's name.
    EXPECT_EQ(Settings::EnvironmentName("host_api-dev.2"), "DRIVORA_HOST_API_DEV_2");
}

TEST_F(SettingsTest, UnreadableValuesAndFilesFallBackWithALog) {
    Engine::LogCapture log;
    Write(R"({"retries":"three"})");
    EXPECT_EQ(Settings::GetInt("retries", 2), 2);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "retries is not an integer"));
    ::setenv("DRIVORA_VERBOSE", "yes", 1);
    EXPECT_TRUE(Settings::GetBool("verbose", true));
    ::setenv("DRIVORA_RETRIES", "-4", 1);
    // A value outside the range gives the default, not the nearest bound: -4 with a range of 0 to
    // 10 reads as 2, not as 0.
    EXPECT_EQ(Settings::GetInt("retries", 2, 0, 10), 2);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "retries is -4, outside 0 to 10; using 2"));
    ::setenv("DRIVORA_RETRIES", "10", 1);
    // The bounds themselves are allowed, so 10 is taken as it stands.
    EXPECT_EQ(Settings::GetInt("retries", 2, 0, 10), 10);

    Write("{ not json");
    EXPECT_EQ(Settings::GetString("host_api", "x"), "x");
    EXPECT_TRUE(log.Has(LogLevel::Error, "not valid JSON"));
    // This is valid JSON but not an object, so there are no entries to find and the default is
    // used, just as for a broken or an absent file.
    Write("[1,2]");
    EXPECT_EQ(Settings::GetString("host_api", "x"), "x");
    Settings::SetFile(settings.folder.path / "absent.json");
    EXPECT_EQ(Settings::GetString("host_api", "x"), "x");
}

TEST_F(SettingsTest, ShippedFileNamesTheBackends) {
    Settings::SetFile(std::filesystem::path(DRIVORA_CONTENT_DIR) / "settings/settings.json");
    for (const char* entry : {"backend_server", "host_api", "host_api_dev", "host_api_local"}) EXPECT_TRUE(Settings::Has(entry)) << entry;
    EXPECT_EQ(Settings::GetString("host_api_local"), "http://localhost:8080");
}

TEST_F(SettingsTest, ShippedFileHoldsTheBoundsOnPeersAtTheirDefaults) {
    Settings::SetFile(std::filesystem::path(DRIVORA_CONTENT_DIR) / "settings/settings.json");
    // The sums are written out as in the bounds they mirror: 1024 * 1024 + 9 + 64 * 1024 is
    // 1114121, 4 << 20 is 4194304 and 8 << 20 is 8388608. A bound changed in the shipped file has
    // to be changed here as well.
    const std::pair<const char*, long long> bounds[] = {
        {"room_peer_margin", 4},          {"net_max_connections_per_address", 4}, {"net_max_waiting_data", 1024 * 1024 + 9 + 64 * 1024},
        {"net_receive_buffer", 4 << 20},  {"net_max_inflated_frame", 256 * 1024}, {"socketio_max_depth", 64},
        {"socketio_max_attachments", 32}, {"socketio_max_packet_bytes", 8 << 20}, {"socketio_max_ping_ms", 300000},
        {"http_max_body_bytes", 8 << 20}, {"daily_quest_min_wait_seconds", 60},
    };
    // The default of -1 is none of the expected values, so a missing entry cannot pass for a
    // correct one.
    for (const auto& [entry, value] : bounds) EXPECT_EQ(Settings::GetInt(entry, -1), value) << entry;
}

TEST_F(SettingsTest, ConnectionTakesItsBackendFromTheSettings) {
    Write(R"({"backend_server":"live","host_api":"https://file-live","host_api_dev":"https://file-dev"})");
    ::setenv("DRIVORA_HOST_API", "https://env-live", 1);
    Engine::GameObject& go = Engine::GameObject::Create("Backend");
    // The component reads its settings as it is added, so the file and the environment must be in
    // place before this line; no frame is run before the checks.
    auto& conn = go.AddComponent<Vexor::Drivora2::WSConnection>();
    EXPECT_EQ(conn.serverType, Vexor::Drivora2::ServerType::Live);
    EXPECT_EQ(conn.getURL(), "https://env-live");
    EXPECT_FALSE(conn.IsDevServer());
    // Only host_api is overridden, so the development address still comes from the file.
    EXPECT_EQ(conn.DevURL, "https://file-dev");
}
