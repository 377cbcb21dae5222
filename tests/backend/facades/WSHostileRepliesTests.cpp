// Replies from the fake backend that try to crash or stall the client: data nested far too
// deep in each of the forms a reply carries it, and bodies too long for a log line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backend/facades/WSInventory.h"
#include "backend/facades/WSServer.h"
#include "backend/facades/WSUser.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::Json;
using Engine::LogLevel;

namespace {

/// One façade call; it counts its success and failure callbacks.
struct Facade {
    const char* event;
    std::function<void(int& successes, int& failures)> call;
};

const Facade facades[] = {
    {"getUserProfile", [](int& s, int& f) { WSUser::GetUserProfile([&s] { ++s; }, [&f](int) { ++f; }); }},
    {"getAllItems", [](int& s, int& f) { WSInventory::GetAllItemsData([&s] { ++s; }, [&f](int) { ++f; }); }},
    {"loadUserProfile",
     [](int& s, int& f) {
         WSUser::LoadUserProfile(
             "", "", "Ann", "", "", [&s](const std::string&) { ++s; }, [&f](int) { ++f; });
     }},
    {"getConfigs", [](int& s, int& f) { WSServer::GetConfigs([&s] { ++s; }, [&f] { ++f; }); }},
};

}  // namespace

TEST_F(FacadeTest, DataNestedTooDeepInAnyFormIsAMalformedReply) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const char* forms[] = {"binary", "base64", "rawjson"};  // an attachment, base64 text, JSON in the packet itself
    for (const Facade& facade : facades) {
        for (const char* form : forms) {
            const std::string name = std::string(facade.event) + " as " + form;
            server.Reply(facade.event, {{"mode", form}, {"text", deep}});
            log.Clear();
            int successes = 0, failures = 0;
            facade.call(successes, failures);
            ASSERT_TRUE(Settle()) << name;
            EXPECT_EQ(successes, 0) << name;
            EXPECT_EQ(failures, 0) << name;
            EXPECT_TRUE(log.Has(LogLevel::Error, "WS exception")) << name;
            EXPECT_TRUE(conn->IsConnected()) << name;
        }
    }
    // The connection still carries replies.
    Answer("getAllItems", Json::array());
    int successes = 0, failures = 0;
    facades[1].call(successes, failures);
    ASSERT_TRUE(Run([&] { return successes == 1; }));
}

TEST_F(FacadeTest, LogLinesShowABoundedPrefixOfLongRepliesAndErrors) {
    const std::string pad(300000, 'p');
    Answer("loadUserProfile", {{"id", "u9"}, {"pad", pad}});
    server.Reply("getAllItems", {{"mode", "fail"}, {"errorCode", 500}, {"text", pad}});
    int successes = 0, failures = 0;
    facades[2].call(successes, failures);
    facades[1].call(successes, failures);
    ASSERT_TRUE(Run([&] { return successes == 1 && failures == 1; }));
    EXPECT_TRUE(log.Has(LogLevel::Log, "LoadUserProfile {\"id\":\"u9\""));
    EXPECT_TRUE(log.Has(LogLevel::Error, "WS failed: getAllItems - Error 500: ppp"));
    for (const Engine::LogEntry& e : log.Entries()) EXPECT_LT(e.text.size(), Engine::Log::kExcerptBytes + 512) << e.text.substr(0, 80);
}
