// The fake backend's own behaviour that the game's tests rely on: its placeholders and its
// plain HTTP address endpoint.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/web/HttpClient.h"
#include "engine/web/SocketIOClient.h"
#include "engine/web/WebPump.h"
#include "tests/engine/web/SocketIOTestServer.h"
#include "tests/support/TempDataFolder.h"

using Engine::Json;

namespace {

class FakeBackendTest : public ::testing::Test {
protected:
    // The arguments go to the server's command line; an empty list starts it without a scenario.
    explicit FakeBackendTest(std::vector<std::string> args = {}) : server(std::move(args)) {}

    bool PumpUntil(const std::function<bool()>& done) {
        // Only the web pump is driven here, with no engine loop or game time, so the client
        // classes are tested against the server by themselves. The limit is ten seconds.
        return server.WaitFor(done, 10.0, [] { Engine::WebPump::Pump(); });
    }

    std::unique_ptr<Engine::SocketIOClient> Connected() {
        auto client = std::make_unique<Engine::SocketIOClient>(server.Url());
        client->Open();
        EXPECT_TRUE(PumpUntil([&] { return client->IsConnected(); }));
        return client;
    }
    /// The first argument of the acknowledgement of `event` sent with `body`.
    Json Ask(Engine::SocketIOClient& client, const std::string& event, const Json& body) {
        // An optional tells "no answer yet" apart from an answer that is itself null.
        std::optional<Json> got;
        EXPECT_TRUE(client.Emit(event, Json::array({body}), [&](const Json& a) { got = a[0]; }));
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
        // Without an answer the caller gets a null value, so the test goes on and fails on its own
        // comparison too.
        return got.value_or(Json());
    }
    static std::string Bytes(const Json& binary) { return std::string(binary.get_binary().begin(), binary.get_binary().end()); }

    SocketIOTestServer server;
};

}  // namespace

TEST_F(FakeBackendTest, EachClientGetsTheKeysOfItsOwnBody) {
    // A placeholder inside a JSON string is filled in as text: n is sent as the number 5 and comes
    // back as the string "5". Lists are searched as well as objects.
    server.Reply("loadUserProfile",
                 {{"mode", "json"}, {"value", {{"userId", "u-{body.qid}"}, {"n", "{body.n}"}, {"list", {"{body.qid}"}}}}});
    // In a reply given as text the placeholder stands outside the quotes, so an object in the body
    // is inserted as JSON and {"k":1} comes back as an object, not as a string.
    server.Reply("signin", {{"mode", "binary"}, {"text", R"({"userId":"{body.qid}","obj":{body.o}})"}});
    server.Reply("raw", {{"mode", "rawjson"}, {"text", R"({"who":"{body.qid}"})"}});
    // In this mode the values are the acknowledgement's arguments themselves, with no envelope
    // around them. Ask therefore returns "A" directly and drops the 3 that follows it.
    server.Reply("args", {{"mode", "args"}, {"args", {"{body.qid}", 3}}});
    auto first = Connected();
    // Two clients ask in turn, so a server that kept the first body it saw, or one body for
    // everybody, would return the wrong qid.
    auto second = Connected();

    EXPECT_EQ(Ask(*first, "loadUserProfile", {{"qid", "A"}, {"n", 5}})["data"], Json({{"userId", "u-A"}, {"n", "5"}, {"list", {"A"}}}));
    EXPECT_EQ(Ask(*second, "loadUserProfile", {{"qid", "B"}, {"n", 6}})["data"]["userId"], "u-B");
    EXPECT_EQ(Json::parse(Bytes(Ask(*second, "signin", {{"qid", "B"}, {"o", {{"k", 1}}}})["data"])),
              Json({{"userId", "B"}, {"obj", {{"k", 1}}}}));
    EXPECT_EQ(Ask(*first, "raw", {{"qid", "A"}})["data"], Json({{"who", "A"}}));
    EXPECT_EQ(Ask(*first, "args", {{"qid", "A"}}), "A");
}

TEST_F(FakeBackendTest, APlaceholderWithoutItsKeyStaysAndThePortIsItsOwn) {
    // Three kinds of braces meet here: the port is the server's own value, a key absent from the
    // body leaves its text as it was, and so does a name that is no placeholder at all.
    server.Reply("e", {{"mode", "json"}, {"value", {{"ip", "127.0.0.1:{port}"}, {"gone", "{body.missing}"}, {"odd", "{other}"}}}});
    auto client = Connected();
    EXPECT_EQ(Ask(*client, "e", {{"qid", "A"}})["data"],
              Json({{"ip", "127.0.0.1:" + std::to_string(server.Port())}, {"gone", "{body.missing}"}, {"odd", "{other}"}}));
    // A body that is not an object has no keys to offer, so the text stays and the request is
    // still answered.
    EXPECT_EQ(Ask(*client, "e", "not an object")["data"]["gone"], "{body.missing}");
}

TEST_F(FakeBackendTest, ItsOwnRootAnswersTheLoopbackAddress) {
    const auto fetch = [&](const std::string& path) {
        std::optional<Engine::HttpResponse> got;
        Engine::HttpRequest request;
        request.method = "GET";
        request.url = server.Url() + path;
        auto transfer = Engine::HttpClient::Send(std::move(request), [&](const Engine::HttpResponse& r) { got = r; });
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
        return got.value_or(Engine::HttpResponse{});
    };
    const Engine::HttpResponse root = fetch("/");
    EXPECT_EQ(root.status, 200);
    EXPECT_EQ(Json::parse(root.body), Json({{"external_ip", "127.0.0.1"}}));
    // Only the root path is an address endpoint; a wrong path must fail instead of passing for an
    // address.
    EXPECT_EQ(fetch("/elsewhere").status, 404);
    EXPECT_NE(Connected(), nullptr);  // socket.io still takes its own path
}

namespace {

/// A scenario file with placeholders, written before the server starts.
struct ScenarioFile {
    ScenarioFile() {
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // on disk before the server is started.
        std::ofstream(folder.path / "scenario.json")
            << R"({"getServer":{"mode":"json","value":[{"name":"Dev","ip":"127.0.0.1:{port}","env":"dev"}]},)"
            << R"("loadUserProfile":{"answers":[{"mode":"json","value":{"userId":"user-{body.qid}"}}]}})";
    }
    std::string Path() const { return (folder.path / "scenario.json").string(); }
    // Members are built before the constructor's body runs, so the folder exists by the time the
    // scenario is written into it.
    Engine::Testing::TempFolder folder;
};

// The order of the bases matters: ScenarioFile is built first, so the file exists when
// FakeBackendTest starts the server with its path. Swapping them would start the server on a path
// that is not there yet.
class FakeBackendScenarioTest : public ScenarioFile, public FakeBackendTest {
protected:
    FakeBackendScenarioTest() : FakeBackendTest({"--scenario", Path()}) {}
};

}  // namespace

TEST_F(FakeBackendScenarioTest, ScenarioTextsHoldPlaceholdersToo) {
    auto client = Connected();
    EXPECT_EQ(Ask(*client, "getServer", Json::object())["data"][0]["ip"], "127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(Ask(*client, "loadUserProfile", {{"qid", "Q7"}})["data"]["userId"], "user-Q7");
    // The scenario holds a single answer, which is repeated once the list is used up. Its
    // placeholder is filled in anew each time, giving Q8 and not the earlier Q7.
    EXPECT_EQ(Ask(*client, "loadUserProfile", {{"qid", "Q8"}})["data"]["userId"], "user-Q8");  // the repeated last answer
}
