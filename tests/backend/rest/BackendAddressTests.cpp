// Which backend the game talks to and at what address, from its settings.
#include <gtest/gtest.h>

#include <string>

#include "backend/connection/WSConnection.h"
#include "backend/rest/BackendAddress.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/TempDataFolder.h"

using Engine::LogLevel;
using Engine::Settings;
using Vexor::Drivora2::BackendAddress;
using Vexor::Drivora2::ServerType;
using Vexor::Drivora2::ServerTypeNamed;
using Vexor::Drivora2::WSConnection;

namespace {

/// Every address set, and none but the development one.
constexpr const char* kAllAddresses =
    R"("host_api":"https://live.test","host_api_dev":"https://dev.test","host_api_local":"http://127.0.0.1:9")";
// Like the list above, this is a run of JSON members without braces; the test adds those when it
// writes the settings file.
constexpr const char* kDevAddressOnly = R"("host_api_dev":"https://dev.test")";

struct Case {
    const char* addresses;
    const char* name;  // "backend_server" of the game, "--env" of the room server
    ServerType type;   // with Dev as the fallback
    const char* address;
    bool warns;
};

const Case kCases[] = {
    {kAllAddresses, "live", ServerType::Live, "https://live.test", false},
    {kAllAddresses, "dev", ServerType::Dev, "https://dev.test", false},
    {kAllAddresses, "localhost", ServerType::LocalHost, "http://127.0.0.1:9", false},
    {kAllAddresses, "", ServerType::Dev, "https://dev.test", false},
    {kAllAddresses, "staging", ServerType::Dev, "https://dev.test", true},
    {kAllAddresses, "Live", ServerType::Dev, "https://dev.test", true},
    {kDevAddressOnly, "live", ServerType::Live, "http://localhost:8080", false},
    {kDevAddressOnly, "localhost", ServerType::LocalHost, "http://localhost:8080", false},
    {"", "dev", ServerType::Dev, "http://localhost:8080", false},
};

class BackendAddressTest : public EngineTest {
protected:
    Engine::Testing::TempSettingsFile settings;
};

}  // namespace

TEST_F(BackendAddressTest, TheNameChoosesTheBackendAndAMissingAddressIsTheLocalOne) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.addresses) + " / \"" + c.name + "\"");
        // The comma is written only after a non-empty list; with no addresses the file is
        // {"backend_server":"dev"}, which a leading comma would make invalid.
        settings.Write(std::string("{") + c.addresses + (*c.addresses ? "," : "") + R"("backend_server":")" + c.name + "\"}");
        // A new capture for each row keeps an earlier row's warning from counting for this one.
        Engine::LogCapture log;
        EXPECT_EQ(ServerTypeNamed(c.name, ServerType::Dev, "backend_server"), c.type);
        EXPECT_EQ(BackendAddress(c.type), c.address);
        EXPECT_EQ(log.Has(LogLevel::Warning, "unknown backend_server"), c.warns);
        // The game's connection reads the same rule from its settings.
        Engine::GameObject& go = Engine::GameObject::Create("Backend");
        const WSConnection& conn = go.AddComponent<WSConnection>();
        EXPECT_EQ(conn.serverType, c.type);
        EXPECT_EQ(conn.getURL(), c.address);
        Engine::Loop::Reset();
    }
}

TEST(BackendAddress, AnUnknownNameFallsBackToTheBackendTheCallerGives) {
    Engine::LogCapture log;
    // The fallback here is Live, where the table uses Dev, so a fixed default could not pass both
    // tests.
    EXPECT_EQ(ServerTypeNamed("", ServerType::Live, "--env"), ServerType::Live);
    EXPECT_FALSE(log.Has(LogLevel::Warning, "unknown"));
    EXPECT_EQ(ServerTypeNamed("qa", ServerType::Live, "--env"), ServerType::Live);
    // The third argument is the label that the warning quotes, next to the unknown name and the
    // fallback taken.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "unknown --env \"qa\"; using live"));
}
