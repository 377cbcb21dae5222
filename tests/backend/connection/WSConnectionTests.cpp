/*
 * Drives a WSConnection component against a server on this machine and checks what each request
 * ends in: one success, one failure code, or just a log line. A request goes out through
 * AddRequest with a WSBaseRequest, is answered by an acknowledgement and is parsed into the type
 * its success callback takes. Two clocks are at work: the server answers in real time, while
 * time-outs and the heartbeat count the game time that frames move on, so tests can pass ten
 * seconds of waiting in an instant. The rest covers signing in and out, reconnecting, the exact
 * text of request bodies, the error notice and the choice of address. The connection must have its
 * server type and address before its first frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/connection/CommonErrorPopup.h"
#include "backend/connection/WSConnection.h"
#include "backend/connection/ports/NoticePopup.h"
#include "engine/time/Time.h"
#include "engine/web/WebPump.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/web/SocketIOTestServer.h"

using namespace Vexor::Drivora2;
using Engine::Json;
using Engine::LogLevel;

namespace {

/// A typed record as façades read them.
struct TestProfile {
    std::string name;
    int level = 0;
};
// The JSON library finds this function by the type of its argument. Since at() throws on a missing
// key, an incomplete record becomes a parse error instead of a half-filled profile.
void from_json(const Json& j, TestProfile& p) {
    j.at("name").get_to(p.name);
    j.at("level").get_to(p.level);
}

/// What happened to one request.
struct Outcome {
    int successes = 0;
    std::vector<int> failures;
    Json value;
    // True on a failure as well, so a wait ends at the first outcome of either kind and the checks
    // after it say which one it was.
    bool Any() const { return successes > 0 || !failures.empty(); }
};

std::shared_ptr<WSBaseRequest> Request(const std::string& event) { return std::make_shared<WSBaseRequest>(event); }

}  // namespace

class WSConnectionTest : public EngineTest {
protected:
    WSConnectionTest() {
        Engine::GameObject& go = Engine::GameObject::Create("Backend");
        conn = &go.AddComponent<WSConnection>();
        // The address is set between adding the component and the first frame, since the
        // connection is opened from that frame on. The constructor then waits until it is up, so
        // the tests start connected.
        conn->serverType = ServerType::Dev;
        conn->DevURL = server.Url();
        Frames(1);
        EXPECT_TRUE(Run([&] { return conn->IsConnected(); }));
    }

    /// Runs frames of 1/60 s until `done` holds or `seconds` of real time pass.
    bool Run(const std::function<bool()>& done, double seconds = 5.0) {
        return server.WaitFor(done, seconds, [] { Engine::Loop::Frame(1.0 / 60.0); });
    }

    // The callbacks keep a reference to the outcome, so it must outlive the request: a test
    // declares it before sending and keeps it until the request has ended.
    template <typename T>
    bool Send(const std::shared_ptr<WSBaseRequest>& req, std::optional<Json> body, Outcome& out) {
        return conn->AddRequest<T>(
            req, std::move(body),
            [&out](const T& v) {
                ++out.successes;
                // The tree types wrap their JSON in a member while plain Json is its own value.
                // For a record type neither branch is compiled in, so just the count of successes
                // is kept.
                if constexpr (std::is_same_v<T, JObject> || std::is_same_v<T, JArray>)
                    out.value = v.value;
                else if constexpr (std::is_same_v<T, Json>)
                    out.value = v;
            },
            [&out](int code) { out.failures.push_back(code); });
    }

    // Declared ahead of the server and filled before the constructor's body runs, so the lines
    // logged during the handshake are captured as well.
    Engine::LogCapture log;
    SocketIOTestServer server;
    Engine::Ref<WSConnection> conn;
};

TEST_F(WSConnectionTest, ConnectsAndLogsItsHandshakeSessionId) {
    ASSERT_FALSE(conn->Manager()->SessionId().empty());
    EXPECT_TRUE(log.Has(LogLevel::Log, "WSConnection: " + conn->Manager()->SessionId()));
    EXPECT_EQ(WSConnection::Instance(), conn.Get());
}

TEST_F(WSConnectionTest, AcknowledgedBinaryDataParsesIntoATreeAndARecord) {
    server.Reply("getUserProfile", {{"mode", "binary"}, {"text", R"({"name":"Ann","level":3})"}});
    Outcome tree;
    TestProfile profile;
    ASSERT_TRUE(Send<JObject>(Request("getUserProfile"), UserIdBody{"u1"}.ToJson(), tree));
    // The same event is sent again with another result type while the first request is still open.
    // The reply is the same, so the type asked for by each caller decides how it is parsed.
    ASSERT_TRUE(conn->AddRequest<TestProfile>(Request("getUserProfile"), UserIdBody{"u1"}.ToJson(),
                                              [&](const TestProfile& p) { profile = p; }, {}));
    EXPECT_EQ(conn->Requests().size(), 2u);
    // The profile's level starts at 0 and the reply sets it to 3, so a level other than 0 shows
    // that the record has arrived.
    ASSERT_TRUE(Run([&] { return tree.Any() && profile.level != 0; }));
    EXPECT_EQ(tree.successes, 1);
    EXPECT_EQ(tree.value["name"], "Ann");
    EXPECT_EQ(profile.name, "Ann");
    EXPECT_EQ(profile.level, 3);
    EXPECT_TRUE(log.Has(LogLevel::Log, "<b><color=green>WS request:</color></b> getUserProfile"));
    EXPECT_TRUE(log.Has(LogLevel::Log, "<b><color=yellow>WS Callback:</color></b> getUserProfile"));
    EXPECT_TRUE(log.Has(LogLevel::Log, "WSBaseResponse parse to <JObject>"));
    // A finished request leaves the list on a following frame, not within its callback.
    Frames(1);
    EXPECT_TRUE(conn->Requests().empty());
}

TEST_F(WSConnectionTest, DataAsBytesBase64OrPlainJsonReadsTheSame) {
    // The same data reaches the client as raw bytes, as base64 text or as a JSON value in the
    // envelope, and the caller must see no difference.
    for (const char* mode : {"binary", "base64", "json"}) {
        server.Reply("getConfigs", {{"mode", mode}, {"text", R"({"gc":[1,2]})"}});
        Outcome out;
        ASSERT_TRUE(Send<JObject>(Request("getConfigs"), std::nullopt, out));
        ASSERT_TRUE(Run([&] { return out.Any(); })) << mode;
        EXPECT_EQ(out.value, Json::parse(R"({"gc":[1,2]})")) << mode;
    }
}

TEST_F(WSConnectionTest, RequestWhileDisconnectedFailsWith7BeforeReturningFalse) {
    // One connection per process: a second copy would be removed as a duplicate.
    Engine::DestroyNow(conn->GetGameObject());
    Engine::GameObject& go = Engine::GameObject::Create("Offline");
    WSConnection& offline = go.AddComponent<WSConnection>();
    // Nothing is expected to listen on this port, so the connection stays down while its component
    // runs as usual.
    offline.DevURL = "http://127.0.0.1:1";
    Frames(1);
    std::vector<int> failures;
    const auto req = Request("selectCar");
    const bool sent = offline.AddRequest<JObject>(req, SelectCarBody{"u1", 5}.ToJson(), {}, [&](int code) { failures.push_back(code); });
    EXPECT_FALSE(sent);
    // No frame has run since AddRequest, so the failure callback was called from inside it, before
    // it returned false. A caller must be ready for that callback while still setting up its own
    // state.
    EXPECT_EQ(failures, std::vector<int>{7});
    // The request object is free again at once, so the same object can be sent after the
    // connection is up.
    EXPECT_TRUE(req->IsReady());
    EXPECT_TRUE(offline.Requests().empty());
    EXPECT_TRUE(server.EventsNamed("selectCar").empty());
}

TEST_F(WSConnectionTest, RequestObjectSentTwiceFailsWith8AndCanBeSentAgainOnceDone) {
    // A request object stands for one send at a time, since it carries that send's state. A second
    // send while it waits is turned down with code 8 and leaves the first one untouched.
    const auto req = Request("selectCar");
    Outcome first, second;
    ASSERT_TRUE(Send<JObject>(req, SelectCarBody{"u1", 5}.ToJson(), first));
    EXPECT_FALSE(Send<JObject>(req, SelectCarBody{"u1", 5}.ToJson(), second));
    EXPECT_EQ(second.failures, std::vector<int>{8});
    ASSERT_TRUE(Run([&] { return first.Any(); }));
    EXPECT_EQ(first.successes, 1);
    // The object becomes ready on the frame after its answer, which is why a frame is run before
    // it is sent again.
    Frames(1);
    EXPECT_TRUE(req->IsReady());
    Outcome third;
    ASSERT_TRUE(Send<JObject>(req, SelectCarBody{"u1", 6}.ToJson(), third));
    ASSERT_TRUE(Run([&] { return third.Any(); }));
    EXPECT_EQ(third.successes, 1);
    // Two events for three attempts: the one turned down with 8 never left the client.
    EXPECT_EQ(server.EventsNamed("selectCar").size(), 2u);
}

// Runs the time-out once at normal speed and once with the game paused, since a time scale of 0
// must not keep a request waiting for good.
class WSConnectionTimeScaleTest : public WSConnectionTest, public ::testing::WithParamInterface<float> {};

TEST_P(WSConnectionTimeScaleTest, LateAcknowledgementGivesExactlyOneTimeOut) {
    Engine::Time::SetTimeScale(GetParam());
    server.Reply("slow", {{"mode", "binary"}, {"text", "{}"}, {"delayMs", 400}});
    const auto req = Request("slow");
    Outcome out;
    ASSERT_TRUE(Send<JObject>(req, UserIdBody{"u1"}.ToJson(), out));
    Engine::Loop::AdvanceSeconds(9.9);  // unscaled frame time, far quicker than the real 400 ms
    EXPECT_FALSE(out.Any());
    // 9.9 + 0.2 seconds make 10.1, just past the limit of ten, so the time-out is pinned to that
    // narrow gap.
    Engine::Loop::AdvanceSeconds(0.2);
    EXPECT_EQ(out.failures, std::vector<int>{4});
    // The connection forgets the request at its time-out, but the socket still awaits the
    // acknowledgement; that is why PendingAcks below reaches 0 only later.
    EXPECT_TRUE(conn->Requests().empty());
    EXPECT_TRUE(req->IsReady());

    ASSERT_TRUE(Run([&] { return conn->Manager()->PendingAcks() == 0; }));  // the late answer came in and was dropped
    Frames(10);
    EXPECT_EQ(out.failures, std::vector<int>{4});
    EXPECT_EQ(out.successes, 0);
    // The late answer is dropped before the line that announces a callback is logged.
    EXPECT_FALSE(log.Has(LogLevel::Log, "WS Callback:</color></b> slow"));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, WSConnectionTimeScaleTest, ::testing::Values(1.0f, 0.0f));

TEST_F(WSConnectionTest, ReusedObjectIgnoresTheLateAnswerOfItsEarlierSend) {
    server.Reply("slow", {{"mode", "binary"}, {"text", R"({"n":1})"}, {"delayMs", 300}});
    const auto req = Request("slow");
    Outcome first, second;
    ASSERT_TRUE(Send<JObject>(req, std::nullopt, first));
    Engine::Loop::AdvanceSeconds(10.2);
    ASSERT_EQ(first.failures, std::vector<int>{4});
    // The second send is never answered, so of the two acknowledgements then pending only the
    // first can still arrive. The count falling from 2 to 1 is therefore the late answer coming
    // in.
    server.Reply("slow", {{"mode", "never"}});
    ASSERT_TRUE(Send<JObject>(req, std::nullopt, second));
    ASSERT_TRUE(Run([&] { return conn->Manager()->PendingAcks() == 1; }));  // the first send's answer arrived
    Frames(5);
    EXPECT_FALSE(second.Any());
    // The object is the same for both sends, so the answer has to be matched to the send and not
    // just to the object; otherwise the old answer would complete the new request.
    EXPECT_EQ(req->State(), WSBaseRequest::RequestState::Waiting);
}

TEST_F(WSConnectionTest, RefusedRequestCallsOnlyTheFailureCallbackWithTheServerCode) {
    server.Reply("buyCar", {{"mode", "fail"}, {"errorCode", 222}, {"text", "invalid buy"}});
    Outcome out;
    ASSERT_TRUE(Send<JObject>(Request("buyCar"), BuyCarBody{"u1", 7, 1}.ToJson(), out));
    ASSERT_TRUE(Run([&] { return out.Any(); }));
    // Further frames are run so that a second callback, if there were one, would have time to
    // show.
    Frames(2);
    EXPECT_EQ(out.successes, 0);
    // The server's own code is passed on unchanged. The codes 4, 7 and 8 seen in other tests are
    // set by the client for a time-out, a missing connection and an object already in use.
    EXPECT_EQ(out.failures, std::vector<int>{222});
    EXPECT_TRUE(log.Has(LogLevel::Error, "WS failed: buyCar - Error 222: invalid buy"));
}

TEST_F(WSConnectionTest, MalformedRepliesCallNeitherCallbackAndAreLogged) {
    // A reply that cannot be read ends its request with a log line and no callback, so callers
    // that must not wait for ever need a guard of their own. The flags choose the type asked for
    // and whether the request has a body, as a request without one is logged in another wording.
    struct Case {
        const char* name;
        Json reply;
        bool asArray;
        bool withBody;
        const char* logged;
    };
    // The cases break the reply at different depths: text that is no JSON, an array for an object
    // and the reverse, an argument that is no envelope, and an envelope whose result is a number
    // instead of true or false.
    const Case cases[] = {
        {"notJson", {{"mode", "binary"}, {"text", "not json {"}}, false, true, "WS exception: "},
        {"arrayAsObject", {{"mode", "binary"}, {"text", "[]"}}, false, true, "WS exception: "},
        {"noEnvelope", {{"mode", "args"}, {"args", {"just text"}}}, false, true, "WS exception: "},
        {"resultNotBool", {{"mode", "args"}, {"args", {{{"result", 1}, {"data", "e30="}}}}}, false, true, "WS exception: "},
        {"noBodyNotJson", {{"mode", "binary"}, {"text", "{"}}, false, false, "WS exception - noBodyNotJson"},
        {"objectAsArray", {{"mode", "binary"}, {"text", "{}"}}, true, true, "WS exception: "},
    };
    for (const Case& c : cases) {
        // Each case's name doubles as its event, so its reply is not mixed up with that of another
        // case.
        server.Reply(c.name, c.reply);
        Outcome out;
        const std::optional<Json> body = c.withBody ? std::optional<Json>(UserIdBody{"u1"}.ToJson()) : std::nullopt;
        ASSERT_TRUE(c.asArray ? Send<JArray>(Request(c.name), body, out) : Send<JObject>(Request(c.name), body, out));
        // Neither callback will come, so the acknowledgement being used up is the sign that the
        // reply was handled.
        ASSERT_TRUE(Run([&] { return conn->Manager()->PendingAcks() == 0; })) << c.name;
        Engine::Loop::AdvanceSeconds(11);  // nor a time-out later
        EXPECT_FALSE(out.Any()) << c.name;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.logged)) << c.name;
        EXPECT_TRUE(conn->Requests().empty()) << c.name;
    }
    EXPECT_TRUE(log.Has(LogLevel::Error, "WS exception detail:"));
}

TEST_F(WSConnectionTest, EmptyArrayParsesAsArrayTree) {
    server.Reply("getTopLB", {{"mode", "binary"}, {"text", "[]"}});
    Outcome out;
    ASSERT_TRUE(Send<JArray>(Request("getTopLB"), std::nullopt, out));
    ASSERT_TRUE(Run([&] { return out.Any(); }));
    EXPECT_EQ(out.successes, 1);
    // The outcome's value starts as null, so being equal to an empty array shows that the array
    // itself was handed over.
    EXPECT_EQ(out.value, Json::array());
}

TEST_F(WSConnectionTest, ThrowingCallbackIsLoggedAndEndsTheRequest) {
    server.Reply("getAllItems", {{"mode", "binary"}, {"text", "{}"}});
    std::vector<int> failures;
    // An exception from the caller's callback is caught and logged instead of leaving the frame
    // loop. The request counts as ended: the failure callback is not called, neither now nor by a
    // time-out eleven seconds later.
    ASSERT_TRUE(conn->AddRequest<JObject>(
        Request("getAllItems"), UserIdBody{"u1"}.ToJson(), [](const JObject&) { throw std::runtime_error("boom"); },
        [&](int code) { failures.push_back(code); }));
    ASSERT_TRUE(Run([&] { return log.Has(LogLevel::Error, "WS exception: boom"); }));
    Engine::Loop::AdvanceSeconds(11);
    EXPECT_TRUE(failures.empty());
}

TEST_F(WSConnectionTest, TwoRequestsOfOneEventInFlightEachGetTheirOwnReply) {
    Outcome a, b;
    // No reply has been set for this event, so the server sends the request back. The xp values of
    // 10 and 20 then show which answer went to which caller.
    ASSERT_TRUE(Send<JObject>(Request("updateCarXP"), UpdateCarXPBody{"u1", 1, 2, 10}.ToJson(), a));
    ASSERT_TRUE(conn->AddRequest<JObject>(
        Request("updateCarXP"), UpdateCarXPBody{"u1", 1, 2, 20}.ToJson(),
        [&](const JObject& v) {
            ++b.successes;
            b.value = v.value;
        },
        {}, true));
    ASSERT_TRUE(Run([&] { return a.Any() && b.Any(); }));
    EXPECT_EQ(a.value["body"]["xp"], 10);
    EXPECT_EQ(b.value["body"]["xp"], 20);
    EXPECT_EQ(server.EventsNamed("updateCarXP").size(), 2u);
}

TEST_F(WSConnectionTest, FirstAliveComes30SecondsAfterSignInAndNeverShowsTheSession) {
    conn->SetQID("q1");
    conn->SetSession("s-secret-token");
    conn->SetIsSignIn(true);
    // Forty seconds are more than the heartbeat's thirty, so it is the missing user id that keeps
    // it silent here and the missing sign-in further down. Neither wait counts towards the thirty
    // seconds that start at the later sign-in.
    Engine::Loop::AdvanceSeconds(40);  // no user id yet: no heartbeat
    conn->SetUserID("u1");
    conn->SetIsSignIn(false);
    Engine::Loop::AdvanceSeconds(40);  // not signed in: none either
    conn->SetIsSignIn(true);
    Engine::Loop::AdvanceSeconds(29.5);
    server.WaitFor([] { return false; }, 0.1, [] { Engine::WebPump::Pump(); });  // the network only: no game time passes
    EXPECT_TRUE(server.EventsNamed("alive").empty());

    // 29.5 + 0.6 seconds make 30.1, just past the interval. The wait that follows pumps the
    // network alone, so game time cannot bring on a second heartbeat meanwhile.
    Engine::Loop::AdvanceSeconds(0.6);
    ASSERT_TRUE(server.WaitFor([&] { return server.EventsNamed("alive").size() == 1; }, 5.0, [] { Engine::WebPump::Pump(); }));
    const Json alive = server.EventsNamed("alive")[0];
    // There is no number between the packet's type digit and its bracket: the heartbeat asks for
    // no acknowledgement, so it cannot time out.
    EXPECT_EQ(alive["raw"], R"(2["alive",{"qid":"q1","userId":"u1","session":"s-secret-token"}])");
    EXPECT_FALSE(alive["ack"].get<bool>());
    EXPECT_TRUE(log.Has(LogLevel::Log, "Update Alive"));

    Engine::Time::SetTimeScale(0.0f);  // the heartbeat counts real time
    Engine::Loop::AdvanceSeconds(30.1);
    ASSERT_TRUE(server.WaitFor([&] { return server.EventsNamed("alive").size() == 2; }, 5.0, [] { Engine::WebPump::Pump(); }));
    // The session has to be in the packet but must appear in no log entry of any level, so every
    // captured line is searched.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("s-secret-token"), std::string::npos) << entry.text;
}

TEST_F(WSConnectionTest, ReconnectsByItselfAfterTheServerRestartsAndSignsOutMeanwhile) {
    conn->SetIsSignIn(true);
    // The start is taken in game time, the clock by which the warnings are spaced, so the bound
    // below does not depend on how fast the machine is.
    const double start = Engine::Time::TimeSinceStart();
    server.Restart(200);
    ASSERT_TRUE(Run([&] { return !conn->IsConnected(); }));
    // The sign-in flag is cleared by the component on a frame, not by the socket when the loss is
    // noticed.
    Frames(1);
    EXPECT_FALSE(conn->IsSignIn());
    EXPECT_TRUE(log.Has(LogLevel::Log, "WSConnection: disconnect"));
    ASSERT_TRUE(Run([&] { return conn->IsConnected(); }, 8.0));
    const double downSeconds = Engine::Time::TimeSinceStart() - start;
    const int warnings = log.Count(LogLevel::Warning, "WS lost disconnected!");
    EXPECT_GE(warnings, 1);
    // A loss of 3 seconds allows up to 5 warnings: one for each second, plus room for the first
    // one and for the edges of the measured span.
    EXPECT_LE(warnings, downSeconds + 2);  // once a second of game time at most
    EXPECT_FALSE(conn->IsSignIn());        // signing in again is the screens' work
    Outcome out;
    // A request on the new connection shows that it carries traffic again and is not merely marked
    // as connected.
    ASSERT_TRUE(Send<JObject>(Request("getServer"), std::nullopt, out));
    ASSERT_TRUE(Run([&] { return out.Any(); }));
    EXPECT_EQ(out.successes, 1);
}

TEST_F(WSConnectionTest, RestartClearsTheIdentityAndOpensANewConnection) {
    conn->SetQID("q1");
    conn->SetUserID("u1");
    conn->SetUserName("Ann");
    conn->SetServerName("s1");
    conn->SetSession("token");
    conn->SetQIDUserName("ann");
    conn->SetQIDPhone("123");
    conn->SetIsSignIn(true);
    Engine::SocketIOClient* before = conn->Manager();
    // The id is copied into a string before Restart, since the client it was read from is
    // replaced. The comparison at the end then proves a new handshake.
    const std::string session = before->SessionId();
    conn->Restart();
    // Not all fields go back to an empty text: the qid returns to "0" and the user name to "No
    // Name".
    EXPECT_EQ(conn->QID(), "0");
    EXPECT_EQ(conn->UserName(), "No Name");
    // The user id may be either absent or empty after a restart, but the server name must be
    // present and empty, as an absent one would read as "?" in the next check.
    EXPECT_EQ(conn->UserID().value_or(""), "");
    EXPECT_EQ(conn->ServerName().value_or("?"), "");
    EXPECT_EQ(conn->Session(), "");
    EXPECT_EQ(conn->QIDUserName(), "");
    EXPECT_EQ(conn->QIDPhone(), "");
    EXPECT_FALSE(conn->IsSignIn());
    ASSERT_TRUE(Run([&] { return conn->IsConnected(); }));
    EXPECT_NE(conn->Manager()->SessionId(), session);
}

TEST_F(WSConnectionTest, RequestBodiesMatchTheProtocolByteForByte) {
    // The text is compared whole, so the order and the spelling of the keys count. The user's id
    // is sent as userId, userID, uid or id depending on the event, and a tidy-up of these names
    // would break the protocol.
    struct Case {
        const char* event;
        Json body;
        const char* text;
    };
    const Text u = "u1";
    // Some values are chosen for their edges. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so ids must stay integers. An absent user id is sent as null and not left out. The
    // score 12.3f must print as 12.3, without the digits that widening to a double would add. A
    // decal is a JSON text inside a string, so its quotes are escaped.
    const Case cases[] = {
        {"getCarsOwned", UserIdBody{u}.ToJson(), R"({"userId":"u1"})"},
        {"getUserProfile", UserIdBody{}.ToJson(), R"({"userId":null})"},
        {"selectCar", SelectCarBody{u, 9007199254740993}.ToJson(), R"({"userId":"u1","carId":9007199254740993})"},
        {"buyCar", BuyCarBody{u, 12, 2}.ToJson(), R"({"userId":"u1","carId":12,"buyType":2})"},
        {"customizeFree", CustomizeFreeBody{u, 1, 2, 3, 4, 5, 6, -1}.ToJson(),
         R"({"userId":"u1","carId":1,"paintId":2,"paintHoodId":3,"paintRoofId":4,"rimId":5,"rimColorId":6,"wingId":-1})"},
        {"tempPatternTutorial", CustomizePatternBody{u, 1, 7}.ToJson(), R"({"userId":"u1","carId":1,"patternId":7})"},
        {"customizeDecal", CustomizeDecalBody{u, 1, 8}.ToJson(), R"({"userId":"u1","carId":1,"decalId":8})"},
        {"saveCarDecal", SaveCarDecalBody{u, 1, R"([{"id":1}])"}.ToJson(), R"({"userId":"u1","carId":1,"decal":"[{\"id\":1}]"})"},
        {"updateCarXP", UpdateCarXPBody{u, 1, 3, 250}.ToJson(), R"({"userId":"u1","carId":1,"level":3,"xp":250})"},
        {"charGetPacks", CharGenderBody{u, "Male"}.ToJson(), R"({"userId":"u1","gender":"Male"})"},
        {"charSetGender", CharSetGenderBody{u, "Female", 2, 3}.ToJson(), R"({"userId":"u1","gender":"Female","faceId":2,"skinId":3})"},
        {"charSetPose", CharSetPoseBody{u, "Female", 4}.ToJson(), R"({"userId":"u1","gender":"Female","poseId":4})"},
        {"charBuyPack", CharBuyPackBody{u, "Male", 5, 1}.ToJson(), R"({"userId":"u1","gender":"Male","packId":5,"buyType":1})"},
        {"charBuyModel", CharBuyModelBody{u, "Male", 6, 0}.ToJson(), R"({"userId":"u1","gender":"Male","modelId":6,"buyType":0})"},
        {"charBuyEventPack", CharPackBody{u, "Male", 7}.ToJson(), R"({"userId":"u1","gender":"Male","packId":7})"},
        {"charSetModel", CharModelBody{u, "Male", 8}.ToJson(), R"({"userId":"u1","gender":"Male","modelId":8})"},
        {"getEventCarItems", UserIDBody{u}.ToJson(), R"({"userID":"u1"})"},
        {"workDailyQuest", WorkDailyQuestBody{u, "race3", 1}.ToJson(), R"({"userID":"u1","nameQuest":"race3","amount":1})"},
        {"claimedDailyQuest", ClaimedDailyQuestBody{u, "race3"}.ToJson(), R"({"userID":"u1","nameQuest":"race3"})"},
        {"updateCheckpointLB", CheckpointLBBody{u, "Ann", "VN"}.ToJson(), R"({"uid":"u1","name":"Ann","location":"VN"})"},
        {"addItem", ItemsBody{u, {{10101, 1, 500}, {10102, 2, -5}}}.ToJson(),
         R"({"userId":"u1","items":[{"itemId":10101,"type":1,"amount":500},{"itemId":10102,"type":2,"amount":-5}]})"},
        {"useGC", UseGCBody{u, "GIFT"}.ToJson(), R"({"userId":"u1","code":"GIFT"})"},
        {"updateGameLevel", UpdateGameLevelBody{u, 1, 2, 3}.ToJson(), R"({"userId":"u1","chapter":1,"level":2,"result":3})"},
        {"startGameLevel", StartGameLevelBody{u, 1, 2}.ToJson(), R"({"userId":"u1","chapter":1,"level":2})"},
        {"sellItem", SellItemBody{u, 10201, 4}.ToJson(), R"({"userId":"u1","itemId":10201,"amount":4})"},
        {"reduceNow", ItemIdBody{u, 3001}.ToJson(), R"({"userId":"u1","itemId":3001})"},
        {"claimBuildItem", ClaimBuildItemBody{u, 3001, true}.ToJson(), R"({"userId":"u1","itemId":3001,"isTutorial":true})"},
        {"getMail", IdBody{u}.ToJson(), R"({"id":"u1"})"},
        {"getListWeekly", LocationBody{"VN"}.ToJson(), R"({"location":"VN"})"},
        {"updateWeekly", WeeklyScoreBody{u, "Ann", "VN", 3, 12.3f, "w1"}.ToJson(),
         R"({"uid":"u1","name":"Ann","location":"VN","avatar":3,"score":12.3,"id":"w1"})"},
        {"updateMail", UpdateMailBody{u, 1, {"m1", "m2"}}.ToJson(), R"({"id":"u1","status":1,"mailId":["m1","m2"]})"},
        {"customerSupport", CustomerSupportBody{u, "q1", "a@b.c", "T", "M"}.ToJson(),
         R"({"userId":"u1","qid":"q1","email":"a@b.c","title":"T","message":"M"})"},
        {"createRoom", CreateRoomBody{"Room", "pw", "s1", 4}.ToJson(), R"({"name":"Room","password":"pw","server":"s1","totalPlayer":4})"},
        {"getListRoom", ServerBody{"s1"}.ToJson(), R"({"server":"s1"})"},
        {"beginFindMatch", BeginFindMatchBody{"s1", "q1", u, 2, 1200}.ToJson(),
         R"({"server":"s1","qid":"q1","userId":"u1","map":2,"mmr":1200})"},
        {"updateAcceptMatch", ServerUserBody{"s1", u}.ToJson(), R"({"server":"s1","userId":"u1"})"},
        {"signin", SignInBody{"q1", "s1", ""}.ToJson(), R"({"user":"q1","room":"s1","session":""})"},
        {"loadUserProfile", LoadUserProfileBody{"q1", "tok", "Ann", "ann", "123"}.ToJson(),
         R"({"qid":"q1","session":"tok","username":"Ann","qidUserName":"ann","qidPhone":"123"})"},
        {"checkAccountExist", QidBody{"q1"}.ToJson(), R"({"qid":"q1"})"},
        {"convertOldAccount", ConvertOldAccountBody{"q1", u, "u2"}.ToJson(), R"({"qid":"q1","userId":"u1","newUserId":"u2"})"},
        {"setUsername", SetUsernameBody{u, "Ann"}.ToJson(), R"({"userId":"u1","username":"Ann"})"},
        {"updateUserXP", UpdateUserXPBody{u, 5, 900}.ToJson(), R"({"userId":"u1","level":5,"xp":900})"},
        {"deleteAccount", DeleteAccountBody{"q1", "tok", u}.ToJson(), R"({"qid":"q1","session":"tok","userId":"u1"})"},
        {"setLocation", SetLocationBody{u, "VN"}.ToJson(), R"({"userId":"u1","location":"VN"})"},
        {"saveTutorial", SaveTutorialBody{u, "{}"}.ToJson(), R"({"userId":"u1","tutorial":"{}"})"},
        {"saveBattlepass", SaveBattlepassBody{u, "bp"}.ToJson(), R"({"userId":"u1","battlepass":"bp"})"},
        {"saveDailyReward", SaveDailyRewardBody{u, "dr"}.ToJson(), R"({"userId":"u1","dailyReward":"dr"})"},
        {"saveOfferData", SaveOfferDataBody{u, "of"}.ToJson(), R"({"userId":"u1","offerData":"of"})"},
        {"unlockAvatars", UnlockAvatarsBody{u, {1, 2}}.ToJson(), R"({"userId":"u1","avatars":[1,2]})"},
        {"setAvatar", SetAvatarBody{u, 2}.ToJson(), R"({"userId":"u1","avatar":2})"},
        {"championship_getInfo", UidBody{u}.ToJson(), R"({"uid":"u1"})"},
        {"championship_raceMap", ChampionshipRaceMapBody{u, 1, 2}.ToJson(), R"({"uid":"u1","chapterIndex":1,"trackIndex":2})"},
        {"writeLog", WriteLogBody{"q1", "t", 1, 2}.ToJson(), R"({"qid":"q1","text":"t","cash":1,"diamond":2})"},
        {"writeLogChat", WriteLogChatBody{"q1", "t"}.ToJson(), R"({"qid":"q1","text":"t"})"},
    };
    // The vector gets its full size at once because the callbacks keep references to its elements,
    // which growing it would leave dangling. The extra last element is for the request without a
    // body.
    std::vector<Outcome> outcomes(std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) ASSERT_TRUE(Send<JObject>(Request(cases[i].event), cases[i].body, outcomes[i]));
    ASSERT_TRUE(Send<JObject>(Request("getConfigs"), std::nullopt, outcomes.back()));
    // All requests are in flight together, and the wait ends when each has an outcome, whatever it
    // is.
    ASSERT_TRUE(Run([&] {
        for (const auto& o : outcomes)
            if (!o.Any()) return false;
        return true;
    }));
    // The packet text after its type digit and acknowledgement id.
    const auto payload = [](const Json& echo) {
        // The packet starts with digits that differ between sends, so the text is cut at its first
        // bracket. If there were none, substr would throw and fail the test.
        const std::string raw = echo["raw"].get<std::string>();
        return raw.substr(raw.find('['));
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(payload(outcomes[i].value), "[\"" + std::string(cases[i].event) + "\"," + cases[i].text + "]") << cases[i].event;
    // A request without a body is sent as an array holding just the event's name, with neither
    // null nor an empty object after it.
    EXPECT_EQ(payload(outcomes.back().value), R"(["getConfigs"])");
}

TEST_F(WSConnectionTest, CommonErrorConfirmHandsTheCodeOn) {
    std::vector<int> confirmed;
    // With no popup installed the notice stays open until Confirm is called, which hands the code
    // on and closes it.
    WSConnection::ShowCommonError(101, [&](int code) { confirmed.push_back(code); });
    EXPECT_TRUE(CommonErrorPopup::IsOpen());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "key_serverEvent_error"));
    CommonErrorPopup::Confirm();
    EXPECT_EQ(confirmed, std::vector<int>{101});
    EXPECT_FALSE(CommonErrorPopup::IsOpen());
    WSConnection::ShowCommonError(5, {});
    CommonErrorPopup::Confirm();  // no callback: nothing to hand on

    /// A popup whose button is pressed as soon as it shows.
    struct PressingPopup : INoticePopup {
        // The confirm comes from inside Show, before ShowCommonError has returned. The notice must
        // therefore have its code and callback in place before it asks a popup to show.
        void Show(const std::string& message, const std::string& button, std::function<void()> onConfirm) override {
            shownMessage = message;
            shownButton = button;
            onConfirm();
        }
        std::string shownMessage, shownButton;
    };
    // The test keeps its own share of the popup, so the recorded texts can still be read after it
    // has been uninstalled.
    const auto popup = std::make_shared<PressingPopup>();
    INoticePopup::Install(popup);
    WSConnection::ShowCommonError(3, [&](int code) { confirmed.push_back(code); });
    // The installed popup is shared by the process, so it is taken out before the checks;
    // otherwise it would go on pressing the button in later tests.
    INoticePopup::Install({});
    EXPECT_EQ(popup->shownMessage, "key_serverEvent_error");
    EXPECT_EQ(popup->shownButton, "key_116");
    EXPECT_EQ(confirmed, (std::vector<int>{101, 3}));
}

// This test has no fixture, so it resets the engine loop itself at both ends, leaving no object of
// an earlier test in its way and none of its own behind.
TEST(WSConnectionAddress, ChoosesTheAddressByServerType) {
    Engine::Loop::Reset();
    Engine::GameObject& go = Engine::GameObject::Create("Backend");
    WSConnection& c = go.AddComponent<WSConnection>();
    c.URL = "https://live";
    c.DevURL = "https://dev";
    struct Case {
        ServerType type;
        const char* url;
        bool dev;
    };
    // LocalHost has a fixed address and ignores both fields, yet counts as a development server
    // like Dev does. The same component is used for all three, so the address follows the server
    // type as it stands at each call.
    for (const Case& k : {Case{ServerType::LocalHost, "http://localhost:8080", true}, Case{ServerType::Live, "https://live", false},
                          Case{ServerType::Dev, "https://dev", true}}) {
        c.serverType = k.type;
        EXPECT_EQ(c.getURL(), k.url);
        EXPECT_EQ(c.IsDevServer(), k.dev);
    }
    Engine::Loop::Reset();
}

using WSConnectionHostileTest = EngineTest;

TEST_F(WSConnectionHostileTest, ASecondHandshakeOnALiveConnectionIsLostAndLoggedLikeAnyOtherLoss) {
    // Another server script is started here, which sends a second handshake on a connection that
    // is already open. The test builds its own connection, as its fixture supplies neither a
    // server nor a component.
    SocketIOTestServer server({"second-open"}, "hostile-server.js");
    Engine::LogCapture log;
    WSConnection& conn = Engine::GameObject::Create("Backend").AddComponent<WSConnection>();
    conn.serverType = ServerType::Dev;
    conn.DevURL = server.Url();
    const auto frame = [] { Engine::Loop::Frame(1.0 / 60.0); };
    // The client itself has to give up the connection. Keeping it would leave open which of the
    // two session ids holds, so the breach is treated as a loss, with its cause logged as a
    // warning.
    ASSERT_TRUE(server.WaitFor([&] { return log.Has(LogLevel::Log, "WSConnection: disconnect"); }, 5.0, frame));
    EXPECT_TRUE(log.Has(LogLevel::Log, "WSConnection: hostile1"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[SocketIO] connection dropped: the server sent a second handshake"));
    // Then it connects again, as after any loss.
    EXPECT_TRUE(server.WaitFor([&] { return log.Has(LogLevel::Log, "WSConnection: hostile2"); }, 5.0, frame));
}
