/*
 * Tests how level results are kept and sent again, and how story rows, log lines, tracking lines
 * and gift codes pass between client and server. Results that could not be delivered wait in the
 * static list WSGameLevel::pendingLevel. A flush sends them one at a time from the front, drops an
 * entry once it is accepted and stops at the first failure. Most tests script the server's replies
 * first, make the calls, then run until an expected effect shows; OfflineTest covers the case with
 * no server at all.
 */
#include <gtest/gtest.h>

#include "backend/connection/WSLog.h"
#include "backend/facades/WSGC.h"
#include "backend/facades/WSGameLevel.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;

namespace {

// A success reply whose text is an empty JSON object. The text has to parse: the same mode with
// "not json" does not count as delivered.
Engine::Json Ok() { return {{"mode", "binary"}, {"text", "{}"}}; }
// A refusal carrying the given error code.
Engine::Json Fail(int code) { return {{"mode", "fail"}, {"errorCode", code}, {"text", "no"}}; }

/// A failure-only connection: the backend address answers nothing.
class OfflineTest : public EngineTest {
protected:
    OfflineTest() {
        // The list is static and outlives a test, so entries left by another test would spoil the
        // size checks. It is cleared here and again in the destructor.
        WSGameLevel::pendingLevel.clear();
        offline = &Engine::GameObject::Create("Offline").AddComponent<WSConnection>();
        // The address is set before the first frame is run.
        offline->DevURL = "http://127.0.0.1:1";
        Frames(1);
    }
    ~OfflineTest() override { WSGameLevel::pendingLevel.clear(); }
    Engine::Ref<WSConnection> offline;
};

}  // namespace

TEST_F(OfflineTest, AResultSentWhileDisconnectedFailsWith7AndWaitsOnce) {
    std::vector<int> failures;
    WSGameLevel::UpdateLevel(2, 5, 1, {}, [&](int code) { failures.push_back(code); });
    // No frame runs between the call and this check, so the failure callback has to be called from
    // inside UpdateLevel.
    EXPECT_EQ(failures, std::vector<int>{7});
    EXPECT_EQ(WSGameLevel::pendingLevel, (std::vector<LevelData>{{2, 5, 1}}));
    WSGameLevel::FlushAllLevelUpdateRequest();  // still offline: fails at once, appends nothing
    EXPECT_EQ(WSGameLevel::pendingLevel.size(), 1u);
    // A flush that fails at once must also clear its running state, or every later flush would be
    // refused.
    EXPECT_FALSE(WSGameLevel::IsFlushing());
}

TEST_F(FacadeTest, PendingResultsFlushInOrderAndStopAtTheFirstFailure) {
    WSGameLevel::pendingLevel = {{1, 1, 1}, {1, 2, 3}, {2, 1, 2}};
    // One answer for each request in turn: {1,1,1} is accepted, {1,2,3} is refused with 500, and
    // the third answer is left for the next flush.
    server.Reply("updateGameLevel", {{"answers", {Ok(), Fail(500), Ok()}}});
    WSGameLevel::FlushAllLevelUpdateRequest();
    WSGameLevel::FlushAllLevelUpdateRequest();  // one chain at a time: nothing more is sent
    ASSERT_TRUE(Run([&] { return server.EventsNamed("updateGameLevel").size() == 2; }));
    ASSERT_TRUE(Settle());
    // The refused entry stays at the front, ahead of the one never tried. Had the chain gone on,
    // {2,1,2} would have received the Ok answer and left the list.
    EXPECT_EQ(WSGameLevel::pendingLevel, (std::vector<LevelData>{{1, 2, 3}, {2, 1, 2}}));
    EXPECT_TRUE(log.Has(LogLevel::Log, "FlushAllLevelUpdateRequest 1 1 1"));
    EXPECT_TRUE(log.Has(LogLevel::Log, "FlushAllLevelUpdateRequest pending 2"));
    const auto sent = server.EventsNamed("updateGameLevel");
    EXPECT_EQ(sent[0]["body"]["level"], 1);
    EXPECT_EQ(sent[1]["body"]["level"], 2);
    EXPECT_FALSE(WSGameLevel::IsFlushing());

    WSGameLevel::FlushAllLevelUpdateRequest();  // the answers now stay Ok
    ASSERT_TRUE(Run([&] { return WSGameLevel::pendingLevel.empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.EventsNamed("updateGameLevel").size(), 4u);  // each entry once more, in order
}

TEST_F(FacadeTest, TwoFlushCallsInOneFrameSendEachEntryOnce) {
    WSGameLevel::pendingLevel = {{1, 1, 1}, {1, 2, 1}};
    WSGameLevel::FlushAllLevelUpdateRequest();
    // The running state is set inside the first call, before any frame, and that is what makes the
    // second call in the same frame do nothing.
    EXPECT_TRUE(WSGameLevel::IsFlushing());
    WSGameLevel::FlushAllLevelUpdateRequest();
    ASSERT_TRUE(Run([&] { return WSGameLevel::pendingLevel.empty(); }));
    ASSERT_TRUE(Settle());
    const auto sent = server.EventsNamed("updateGameLevel");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["body"]["level"], 1);
    EXPECT_EQ(sent[1]["body"]["level"], 2);
}

// A reply that cannot be parsed counts as a failure: the entry is kept and the running state is
// cleared, so the queue can still be sent later.
TEST_F(FacadeTest, AMalformedFlushReplyEndsTheRunningChain) {
    WSGameLevel::pendingLevel = {{3, 1, 1}};
    server.Reply("updateGameLevel", {{"mode", "binary"}, {"text", "not json"}});
    WSGameLevel::FlushAllLevelUpdateRequest();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(WSGameLevel::IsFlushing());
    EXPECT_EQ(WSGameLevel::pendingLevel.size(), 1u);
    server.Reply("updateGameLevel", Ok());
    WSGameLevel::FlushAllLevelUpdateRequest();  // a later flush is not refused as running
    ASSERT_TRUE(Run([&] { return WSGameLevel::pendingLevel.empty(); }));
}

TEST_F(FacadeTest, AFailedResultIsKeptWhateverTheCode) {
    Refuse("updateGameLevel", 222);
    std::vector<int> failures;
    int done = 0;
    WSGameLevel::UpdateLevel(
        4, 2, 1, [&] { ++done; }, [&](int code) { failures.push_back(code); });
    ASSERT_TRUE(Run([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<int>{222});
    // The failed result is queued and its code, 222, still reaches the caller.
    EXPECT_EQ(WSGameLevel::pendingLevel, (std::vector<LevelData>{{4, 2, 1}}));

    server.Reply("updateGameLevel", Ok());
    WSGameLevel::UpdateLevel(4, 3, 1, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 1; }));
    // The one entry left is {4,2,1}. A later success for another level neither adds to the list
    // nor sends what is waiting.
    EXPECT_EQ(WSGameLevel::pendingLevel.size(), 1u);
}

TEST_F(FacadeTest, StoryRowsGoToTheStoryRecordAndTheStartAnswersTheCount) {
    // The second row has no count, and its record is expected to hold 0 for it.
    Answer("getUnlockGameLevel",
           Json::array({{{"chapter", 1}, {"level", 2}, {"result", 1}, {"count", 4}}, {{"chapter", 1}, {"level", 3}, {"result", 0}}}));
    Answer("startGameLevel", {{"count", 6}});
    int done = 0, count = 0;
    WSGameLevel::GetUnlockGameLevel([&] { ++done; }, {});
    WSGameLevel::StartGameLevel(1, 3, [&](std::int32_t c) { count = c; }, {});
    // Both counters start at 0, so the condition holds only after both replies, whichever comes
    // first.
    ASSERT_TRUE(Run([&] { return done == 1 && count != 0; }));
    EXPECT_EQ(SaveDataManager::Instance().storyModeData.Rows(), (std::vector<TrackRaceRow>{{1, 2, 1, 4}, {1, 3, 0, 0}}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "1 3 complete result 0"));
    EXPECT_EQ(count, 6);
}

TEST_F(FacadeTest, WriteLogEmitsWithoutAcknowledgementAndTheBalances) {
    Profile().cash = 1200;
    Profile().diamond = 7;
    WSLog::WriteLog("opened the shop");
    WSLog::WriteLogChat("gg");
    // The chat line is sent second, so once it has arrived the writeLog line can be read without a
    // wait of its own.
    ASSERT_TRUE(server.WaitFor([&] { return server.EventsNamed("writeLogChat").size() == 1; }, 5.0, [] { Engine::WebPump::Pump(); }));
    const Json line = server.EventsNamed("writeLog").at(0);
    // In a Socket.IO event packet an acknowledgement id would stand between the leading 2 and the
    // bracket; here there is none.
    EXPECT_EQ(line["raw"], R"(2["writeLog",{"qid":"q1","text":"opened the shop","cash":1200,"diamond":7}])");
    EXPECT_FALSE(line["ack"].get<bool>());
    EXPECT_EQ(Sent("writeLogChat"), R"(["writeLogChat",{"qid":"q1","text":"gg"}])");
}

TEST_F(FacadeTest, LogLinesWhileDisconnectedAreDroppedNotQueued) {
    server.Restart(300);
    // The lines below must be written after the client has noticed the loss, or they could still
    // go out on the old connection.
    ASSERT_TRUE(Run([&] { return !conn->IsConnected(); }));
    WSLog::WriteLog("lost");
    WSLog::WriteLogChat("lost too");
    VexorTracking::Instance().LogSpendVirtualCurrency(10101, 5, "car-1", "car_shop");
    ASSERT_TRUE(Run([&] { return conn->IsConnected(); }, 8.0));
    WSLog::WriteLog("after");
    ASSERT_TRUE(Run([&] { return server.EventsNamed("writeLog").size() == 1; }));
    Frames(10);
    // Had lines been queued, there would be three here: "lost", the tracking line and "after". The
    // extra frames give late ones time to show.
    EXPECT_EQ(server.EventsNamed("writeLog").size(), 1u);
    EXPECT_EQ(server.EventsNamed("writeLog")[0]["body"]["text"], "after");
    EXPECT_TRUE(server.EventsNamed("writeLogChat").empty());
}

TEST_F(FacadeTest, TrackingLinesGoToTheBackendsLog) {
    VexorTracking::Instance().LogSpendVirtualCurrency(10102, 40, "model-3", "wardrobe");
    ASSERT_TRUE(server.WaitFor([&] { return server.EventsNamed("writeLog").size() == 1; }, 5.0, [] { Engine::WebPump::Pump(); }));
    EXPECT_EQ(server.EventsNamed("writeLog")[0]["body"]["text"], "Spend virtual currency 10102:40 name: model-3 position: wardrobe");
    // The newest record is compared, so earlier ones do not matter. Numbers are stored as text, 40
    // as "40".
    EXPECT_EQ(VexorTracking::Instance().Recorded().back(),
              (TrackedEvent{"spend_virtual_currency",
                            {{"virtual_currency_name", "10102"}, {"value", "40"}, {"item_name", "model-3"}, {"position", "wardrobe"}}}));
}

TEST_F(FacadeTest, GiftCodesSucceedOrNameTheirRefusal) {
    Answer("useGC", {{"items", Json::array()}});
    int done = 0;
    EXPECT_TRUE(WSGC::UseGC("GIFT", [&] { ++done; }, {}));
    ASSERT_TRUE(Run([&] { return done == 1; }));
    Refuse("useGC", 1003);
    // Starts at 0, so any other value means that the failure callback has run.
    int code = 0;
    WSGC::UseGC("USED", {}, [&](int c) { code = c; });
    ASSERT_TRUE(Run([&] { return code != 0; }));
    EXPECT_EQ(code, 1003);
    struct Case {
        int code;
        const char* key;
    };
    // 1002 and 1003 share one text, and codes without a text of their own, such as 999 and 4, get
    // the general key_gc_fail.
    for (const Case& c :
         {Case{1000, "key_gc_fail_exists"}, Case{1001, "key_gc_fail_expired"}, Case{1002, "key_gc_fail_used"},
          Case{1003, "key_gc_fail_used"}, Case{1004, "key_gc_fail_pack_used"}, Case{999, "key_gc_fail"}, Case{4, "key_gc_fail"}})
        EXPECT_STREQ(WSGC::FailTextKey(c.code), c.key) << c.code;
}
