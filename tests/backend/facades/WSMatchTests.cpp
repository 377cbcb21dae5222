/*
 * Drives the matchmaking facade against a scripted backend and checks which callback runs, what is
 * sent and how WSMatch::State moves. A test scripts a reply with Answer, Refuse or server.Reply,
 * calls the facade, then runs frames until the reply has been handled. WSMatch::State belongs to
 * no fixture object and outlives a test, so the fixture puts it back to None before and after each
 * one. The last test has no fixture: it builds its own connection, which never gets through, and
 * resets the loop itself.
 */
#include <gtest/gtest.h>

#include "backend/facades/WSMatch.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;

namespace {

using State = FindMatchState;

/// Matchmaking starts from None in every test.
class WSMatchTest : public FacadeTest {
protected:
    // The server name set here comes back in the body of a cancel, which the Finish test compares
    // whole.
    WSMatchTest() {
        WSMatch::State = State::None;
        conn->SetServerName("S1");
    }
    ~WSMatchTest() override { WSMatch::State = State::None; }
};

}  // namespace

TEST_F(WSMatchTest, RepliesMoveTheStateAsTheyArrive) {
    // A row can expect neither callback: with no "refuse" in the answer and succeeds false, a
    // reply arrives, but both counters stay empty.
    struct Case {
        const char* name;
        State before;
        const char* event;
        Json answer;  // data of a success, or {"refuse": code}
        State after;
        bool succeeds;
    };
    // For findWithoutFoundMatch the reply {"predict": 3} arrives as a success, yet it lacks
    // foundMatch, so no callback runs and Waiting stays. For acceptFalse a well-formed false does
    // run the success callback and moves Ready back to Waiting.
    const Case cases[] = {
        {"beginAnswered", State::Ready, "beginFindMatch", Json::object(), State::Waiting, true},
        {"beginFailed", State::Ready, "beginFindMatch", {{"refuse", 500}}, State::None, false},
        {"cancelAnswered", State::Ready, "cancelFindMatch", Json::object(), State::None, true},
        {"foundTrue", State::Waiting, "updateFindMatch", {{"foundMatch", true}, {"predict", 3}}, State::Ready, true},
        {"foundFalse", State::Waiting, "updateFindMatch", {{"foundMatch", false}}, State::Waiting, true},
        {"findWithoutFoundMatch", State::Waiting, "updateFindMatch", {{"predict", 3}}, State::Waiting, false},
        {"findFailed", State::Waiting, "updateFindMatch", {{"refuse", 4}}, State::Waiting, false},
        {"acceptFalse", State::Ready, "updateAcceptMatch", {{"foundMatch", false}}, State::Waiting, true},
        {"acceptTrueWithoutRoom", State::Ready, "updateAcceptMatch", {{"foundMatch", true}}, State::Ready, true},
        {"acceptTrueEmptyRoom", State::Ready, "updateAcceptMatch", {{"foundMatch", true}, {"roomData", ""}}, State::Ready, true},
        {"acceptWithoutFoundMatch", State::Ready, "updateAcceptMatch", {{"roomData", "{}"}}, State::Ready, false},
        {"acceptFailed", State::Ready, "updateAcceptMatch", {{"refuse", 500}}, State::Ready, false},
    };
    for (const Case& c : cases) {
        // "refuse" is a marker of this table and is not sent as data; its value becomes the error
        // code that the failure callback must receive.
        if (c.answer.contains("refuse"))
            Refuse(c.event, c.answer["refuse"]);
        else
            Answer(c.event, c.answer);
        // Set for each row, because the row before leaves its own end state behind.
        WSMatch::State = c.before;
        int successes = 0;
        std::vector<int> failures;
        // The callbacks hold references to this iteration's locals, so the replies must be in
        // before the iteration ends; Settle below sees to that.
        const WSFail onFailed = [&](int code) { failures.push_back(code); };
        const std::string event = c.event;
        if (event == "beginFindMatch")
            WSMatch::BeginFindMatch(
                1, 1200, [&] { ++successes; }, onFailed);
        if (event == "cancelFindMatch") WSMatch::CancelFindMatch([&] { ++successes; }, onFailed);
        if (event == "updateFindMatch") WSMatch::UpdateFindMatch([&](const JObject&) { ++successes; }, onFailed);
        if (event == "updateAcceptMatch") WSMatch::AcceptMatch([&](const JObject&) { ++successes; }, onFailed);
        // Begin and cancel drop to None inside the call, before a frame has run. In beginAnswered
        // the state therefore goes Ready, None, Waiting, and in beginFailed the None is simply
        // left in place.
        if (event == "beginFindMatch" || event == "cancelFindMatch") {
            EXPECT_EQ(WSMatch::State, State::None) << c.name << ": None before sending";
        }
        ASSERT_TRUE(Settle()) << c.name;
        EXPECT_EQ(WSMatch::State, c.after) << c.name;
        EXPECT_EQ(successes, c.succeeds ? 1 : 0) << c.name;
        const bool refused = c.answer.contains("refuse");
        // Comparing the whole vector also catches a failure reported twice: a refusal with 500
        // must give exactly {500}.
        EXPECT_EQ(failures, refused ? std::vector<int>{c.answer["refuse"].get<int>()} : std::vector<int>{}) << c.name;
    }
}

TEST_F(WSMatchTest, ABeginAnsweredAfterTheCancelWentOutStillGivesWaiting) {
    // The 150 ms delay makes the replies arrive in the reverse order of the calls: the cancel is
    // answered first, the begin second.
    server.Reply("beginFindMatch", {{"mode", "binary"}, {"text", "{}"}, {"delayMs", 150}});
    Answer("cancelFindMatch", Json::object());
    int begun = 0, cancelled = 0;
    WSMatch::BeginFindMatch(0, 900, [&] { ++begun; }, {});
    WSMatch::CancelFindMatch([&] { ++cancelled; }, {});
    // The cancel must be awaited first. None can only be observed while the begin reply is still
    // on its way, since that reply then sets Waiting.
    ASSERT_TRUE(Run([&] { return cancelled == 1; }));
    EXPECT_EQ(WSMatch::State, State::None);
    ASSERT_TRUE(Run([&] { return begun == 1; }));
    EXPECT_EQ(WSMatch::State, State::Waiting);
}

TEST_F(WSMatchTest, RoomsAndCountsAreHandedOnUnchanged) {
    // The "data" member is itself JSON held as a string, and it must come through as that string,
    // not parsed into an object.
    const Json room = {{"roomId", "r1"},     {"name", "Mine"}, {"password", "hunter2"},
                       {"currentPlayer", 1}, {"maxPlayer", 4}, {"data", R"({"external_ip":"1.2.3.4","port":7777})"}};
    Answer("getListRoom", Json::array({room}));
    Answer("numPlayerFindMatch", Json::array({3, 0, 5}));
    Answer("createRoom", {{"data", R"({"external_ip":"1.2.3.4","port":7777})"}});
    std::vector<Json> got;
    WSMatch::GetListRoom([&](const JArray& rooms) { got.push_back(rooms.value); }, {});
    WSMatch::GetNumPlayerFindMatch([&](const JArray& counts) { got.push_back(counts.value); }, {});
    WSMatch::CreateRoom("Mine", "hunter2", 4, [&](const JObject& reply) { got.push_back(reply.value); }, {});
    // Results are stored in order of arrival but checked by order of call, so the indexes below
    // count on the replies coming back in call order.
    ASSERT_TRUE(Run([&] { return got.size() == 3; }));
    EXPECT_EQ(got[0], Json::array({room}));
    EXPECT_EQ(got[1], Json::array({3, 0, 5}));
    EXPECT_EQ(got[2]["data"], R"({"external_ip":"1.2.3.4","port":7777})");
    EXPECT_EQ(WSMatch::State, State::None);
}

TEST_F(WSMatchTest, NoLogLineHoldsARoomPassword) {
    Answer("createRoom", {{"data", "{}"}, {"password", "hunter2"}});
    Answer("getListRoom", Json::array({{{"roomId", "r1"}, {"password", "hunter2"}}}));
    int done = 0;
    WSMatch::CreateRoom("Mine", "hunter2", 2, [&](const JObject&) { ++done; }, {});
    WSMatch::GetListRoom([&](const JArray&) { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 2; }));
    // The raw text contains the password, so the error line about bad JSON must not quote it. No
    // success callback follows, which is why Settle is used here and done stays at 2.
    server.Reply("getListRoom", {{"mode", "binary"}, {"text", R"([{"roomId":"r1","password":"hunter2",)"}});  // cut: not JSON
    WSMatch::GetListRoom([&](const JArray&) { ++done; }, {});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "WS exception: the data is not JSON"));
    for (const Engine::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.text.find("hunter2"), std::string::npos) << entry.text;
}

TEST_F(WSMatchTest, FinishLeavesTheQueueAndItsOutcomeChangesNothing) {
    for (const bool answered : {true, false}) {
        if (answered)
            Answer("cancelFindMatch", Json::object());
        else
            Refuse("cancelFindMatch", 500);
        // Finish must leave Ready for None at once, without waiting for the reply.
        WSMatch::State = State::Ready;
        WSMatch::Finish();
        EXPECT_EQ(WSMatch::State, State::None);
        WSMatch::State = State::Waiting;  // a new search began before the answer came
        ASSERT_TRUE(Settle());
        EXPECT_EQ(WSMatch::State, State::Waiting);
        // An unchanged state alone would not show that the answer had arrived; the log line does,
        // at Warning level when the cancel was refused.
        EXPECT_TRUE(log.Has(answered ? LogLevel::Log : LogLevel::Warning, answered ? "Finish matching" : "Finish matching detect error"));
    }
    const auto sent = server.EventsNamed("cancelFindMatch");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["body"], Json({{"server", "S1"}, {"userId", "u1"}}));
}

TEST(WSMatchOffline, AListWhileDisconnectedFailsWith7BeforeReturningFalse) {
    Engine::Loop::Reset();
    Engine::LogCapture log;
    WSConnection& offline = Engine::GameObject::Create("Offline").AddComponent<WSConnection>();
    offline.DevURL = "http://127.0.0.1:1";
    Engine::Loop::Advance(1);
    std::vector<int> failures;
    int listed = 0;
    // No frame runs between this call and the next check, so the failure callback must have run
    // inside the call.
    EXPECT_FALSE(WSMatch::GetListRoom([&](const JArray&) { ++listed; }, [&](int code) { failures.push_back(code); }));
    EXPECT_EQ(failures, std::vector<int>{7});
    // Thirty more frames give a late list or a second failure time to show up.
    Engine::Loop::Advance(30);
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(failures.size(), 1u);
    Engine::Loop::Reset();
}
