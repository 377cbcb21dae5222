/*
 * Checks the mail calls and the checkpoint leaderboard calls against scripted replies. The mail
 * tests run with a fixed app version, because the version decides which mails are delivered. The
 * checkpoint tests follow a reply into the record held by SaveDataManager, which later replies
 * replace or leave alone. Throughout, a refused request calls the failure callback, while a
 * malformed reply calls neither callback, so tests of the latter wait with Settle.
 */
#include <gtest/gtest.h>

#include "backend/facades/WSCheckpointLeaderboard.h"
#include "backend/facades/WSMail.h"
#include "engine/platform/Application.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::Json;

namespace {

/// The app runs as version 1.4.2.
class WSMailTest : public FacadeTest {
protected:
    // The initialiser runs before the body, so the member holds the earlier version when the new
    // one is set.
    WSMailTest() : version(Engine::Application::Version()) { Engine::Application::SetVersion("1.4.2"); }
    // The version is shared by the whole process; without this, tests that run later would see
    // 1.4.2.
    ~WSMailTest() override { Engine::Application::SetVersion(version); }
    std::string version;
};

// A complete mail that has neither "version" nor "gifts", both of which may be missing. Tests add
// or erase single fields from here, so each case differs from a valid mail in one place.
Json Mail(const char* id, int status) {
    return {{"db_id", id},       {"refId", "r"},    {"from", "Team"},   {"title", "Hi"},
            {"message", "Text"}, {"detailUrl", ""}, {"status", status}, {"timestamp", {{"_seconds", 1700000000}, {"_nanoseconds", 0}}}};
}
// Works on its own copy of the mail, and replaces the key if it is already there.
Json With(Json mail, const char* key, Json value) {
    mail[key] = std::move(value);
    return mail;
}

// The end time does not fit 32 bits, so it also checks that times are kept in 64. The top rewards
// are the part that varies, which lets a test tell which reply a stored record came from.
Json Info(Json topReward) {
    return {{"haveEvent", true},
            {"event",
             {{"description", "cp_desc"},
              {"startTime", 100},
              {"endTime", 5000000000LL},
              {"checkPointType", 1},
              {"topReward", std::move(topReward)},
              {"normalReward", Json::array({{{"itemId", 10101}, {"amount", 500}}})}}}};
}

}  // namespace

// The version is compared only for some states. A mail with status 0 or -1 is left out when it
// names another version, and delivered when it names none. Mails with status 1 or 3 are delivered
// whatever their version, even one that is a number instead of text.
TEST_F(WSMailTest, NewMailsOfAnotherVersionAreLeftOut) {
    struct Case {
        const char* name;
        Json mail;
        bool delivered;
    };
    const Case cases[] = {
        {"newSameVersion", With(Mail("a", 0), "version", "1.4.2"), true},
        {"newOtherVersion", With(Mail("b", 0), "version", "1.4.1"), false},
        {"newWithoutVersion", Mail("c", 0), true},
        {"unreadOtherVersion", With(Mail("d", 1), "version", "1.4.1"), true},
        {"noneOtherVersion", With(Mail("e", -1), "version", "1.4"), false},
        {"claimedNumberVersion", With(Mail("f", 3), "version", 2), true},
    };
    Json reply = Json::array();
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        reply.push_back(c.mail);
        if (c.delivered) expected.push_back(c.mail["db_id"]);
    }
    Answer("getMail", reply);
    std::optional<std::vector<MailItem>> mails;
    WSMail::RequestGetMail([&](const std::vector<MailItem>& got) { mails = got; }, [] { FAIL(); });
    ASSERT_TRUE(Run([&] { return mails.has_value(); }));
    // Comparing the ids in order shows that leaving mails out does not reorder the rest.
    std::vector<std::string> hashes;
    for (const MailItem& mail : *mails) hashes.push_back(mail.hash);
    EXPECT_EQ(hashes, expected);
    // The first mail is "newSameVersion" and the last is "claimedNumberVersion", so the two status
    // checks cover 0 as New and 3 as Claimed.
    const MailItem& first = mails->front();
    EXPECT_EQ(first.refId, "r");
    EXPECT_EQ(first.from, "Team");
    EXPECT_EQ(first.title, "Hi");
    EXPECT_EQ(first.content, "Text");
    EXPECT_EQ(first.status, MailStatus::New);
    EXPECT_EQ(first.time, (DTOTimestamp{1700000000, 0}));
    // A mail without "gifts" has an empty list and is not malformed.
    EXPECT_TRUE(first.gifts.empty());
    EXPECT_EQ(mails->back().status, MailStatus::Claimed);
}

// Ids and counts may come as text or as numbers. A text has to be a number to its end: "1a" is
// refused and not read as 1. One bad gift spoils the whole reply.
TEST_F(WSMailTest, GiftsAreReadFromTheirTexts) {
    struct Case {
        const char* name;
        Json gifts;
        std::optional<std::vector<MailGift>> got;  // nullopt: a malformed reply
    };
    const Case cases[] = {
        {"texts", Json::array({{{"itemId", "10101"}, {"itemCount", "500"}}, {{"itemId", "20001"}, {"itemCount", "2"}}}),
         std::vector<MailGift>{{10101, 500}, {20001, 2}}},
        {"numbers", Json::array({{{"itemId", 10102}, {"itemCount", 5}}}), std::vector<MailGift>{{10102, 5}}},
        {"empty", Json::array(), std::vector<MailGift>{}},
        {"idNotANumber", Json::array({{{"itemId", "x"}, {"itemCount", "1"}}}), std::nullopt},
        {"countWithTail", Json::array({{{"itemId", "1"}, {"itemCount", "1a"}}}), std::nullopt},
        {"noCount", Json::array({{{"itemId", "1"}}}), std::nullopt},
        {"notAnArray", "10101", std::nullopt},
    };
    for (const Case& c : cases) {
        Answer("getMail", Json::array({With(Mail("m", 1), "gifts", c.gifts)}));
        // Stays empty if the callback never runs, so a single comparison covers both the gifts
        // delivered and the malformed cases.
        std::optional<std::vector<MailGift>> got;
        int errors = 0;
        WSMail::RequestGetMail([&](const std::vector<MailItem>& mails) { got = mails.at(0).gifts; }, [&] { ++errors; });
        ASSERT_TRUE(Settle()) << c.name;
        EXPECT_EQ(got, c.got) << c.name;
        EXPECT_EQ(errors, 0) << c.name;
    }
    // The mail before the broken one is valid, yet it is not delivered either.
    Json noTitle = Mail("b", 1);
    noTitle.erase("title");
    Answer("getMail", Json::array({Mail("a", 1), noTitle}));  // malformed: neither callback
    int calls = 0;
    WSMail::RequestGetMail([&](const std::vector<MailItem>&) { ++calls; }, [&] { ++calls; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 0);
}

TEST_F(WSMailTest, StatusChangesHandBackWhatWasSentAndFailuresCallOnError) {
    // The reply names another mail and another status on purpose. The callback must still get
    // "m1", "m2" and Claimed, which shows that these come from the request and not from the reply.
    Answer("updateMail", {{"mailId", Json::array({"zzz"})}, {"status", 4}});
    std::vector<std::string> ids;
    std::optional<MailStatus> status;
    WSMail::RequestChangeStatus(
        MailStatus::Claimed, {"m1", "m2"},
        [&](const std::vector<std::string>& i, MailStatus s) {
            ids = i;
            status = s;
        },
        [] { FAIL(); });
    ASSERT_TRUE(Run([&] { return status.has_value(); }));
    EXPECT_EQ(ids, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(*status, MailStatus::Claimed);
    EXPECT_EQ(server.EventsNamed("updateMail")[0]["body"]["status"], 3);

    for (const char* event : {"getMail", "updateMail", "customerSupport"}) Refuse(event, 222);
    int errors = 0;
    WSMail::RequestGetMail([](const std::vector<MailItem>&) { FAIL(); }, [&] { ++errors; });
    WSMail::RequestChangeStatus(
        MailStatus::Read, {"m1"}, [](const std::vector<std::string>&, MailStatus) { FAIL(); }, [&] { ++errors; });
    WSMail::RequestCustomerSupport(
        "a@b.c", "t", "d", [] { FAIL(); }, [&] { ++errors; });
    ASSERT_TRUE(Run([&] { return errors == 3; }));
    // No reply will come, so only the time-out can raise errors from 3 to 4. It has to lie within
    // the 10.5 seconds that the loop is advanced below.
    server.Reply("customerSupport", {{"mode", "never"}});  // the time-out too
    WSMail::RequestCustomerSupport(
        "a@b.c", "t", "d", [] { FAIL(); }, [&] { ++errors; });
    Frames(1);
    Engine::Loop::AdvanceSeconds(10.5);
    EXPECT_EQ(errors, 4);
}

// A good reply replaces the stored record as a whole, and a malformed one leaves it as it was.
TEST_F(FacadeTest, TheCheckpointInfoReplacesTheStoredRecord) {
    Answer("getCheckpointLBInfo", Info(Json::array({{{"itemId", 10102}, {"amount", 50}}, {{"itemId", 20001}, {"amount", 5000000000LL}}})));
    int done = 0;
    EXPECT_TRUE(WSCheckpointLeaderboard::GetEventCheckpointLBInfo([&] { ++done; }, {}));
    ASSERT_TRUE(Run([&] { return done == 1; }));
    // A reference to the stored record, not a copy, so the checks after later replies see what
    // those replies did to it.
    const std::optional<EventCheckpointLBData>& info = SaveDataManager::Instance().eventCheckpointLBData;
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->hasEvent);
    EXPECT_EQ(info->description, "cp_desc");
    EXPECT_EQ(info->startTime, 100);
    EXPECT_EQ(info->endTime, 5000000000LL);
    EXPECT_EQ(info->checkpointType, CheckpointLBType::CompleteChapterTwo);
    EXPECT_EQ(info->topRewards, (std::vector<CheckpointReward>{{10102, 50}, {20001, 5000000000LL}}));
    EXPECT_EQ(info->normalRewards, (std::vector<CheckpointReward>{{10101, 500}}));

    // An empty list has to clear the two rewards stored before; a merge would keep them.
    Answer("getCheckpointLBInfo", Info(Json::array()));
    EXPECT_TRUE(WSCheckpointLeaderboard::GetEventCheckpointLBInfo([&] { ++done; }, {}));
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_TRUE(info->topRewards.empty());

    struct Case {
        const char* name;
        Json reply;
    };
    // The malformed replies with an event carry a top reward, while the stored list is empty by
    // now. A record replaced in spite of the missing field would therefore show in the check on
    // topRewards.
    Json noHaveEvent = Info(Json::array({{{"itemId", 1}, {"amount", 1}}}));
    noHaveEvent.erase("haveEvent");
    Json noEndTime = Info(Json::array({{{"itemId", 1}, {"amount", 1}}}));
    noEndTime["event"].erase("endTime");
    // "noEvent" is malformed even though it says there is no event: the "event" object is required
    // either way. Had its false been stored, the check on hasEvent would catch it.
    const Case malformed[] = {{"noHaveEvent", noHaveEvent}, {"noEndTime", noEndTime}, {"noEvent", {{"haveEvent", false}}}};
    for (const Case& c : malformed) {
        Answer("getCheckpointLBInfo", c.reply);
        WSCheckpointLeaderboard::GetEventCheckpointLBInfo([] { FAIL(); }, [](int) { FAIL(); });
        ASSERT_TRUE(Settle()) << c.name;
        EXPECT_TRUE(info->topRewards.empty()) << c.name;  // the record stored before
        EXPECT_TRUE(info->hasEvent) << c.name;
    }
}

// The second row has no location and shows "--". The first row's time is beyond 32 bits and has to
// arrive whole.
TEST_F(FacadeTest, CheckpointRowsShowDashesWithoutLocationAndFailuresKeepTheirCode) {
    Answer("getListCheckpointLB", Json::array({{{"uid", "a"}, {"name", "Ann"}, {"position", 1}, {"time", 5000000000LL}, {"location", "VN"}},
                                               {{"uid", "b"}, {"name", "Bob"}, {"position", 2}, {"time", 61000}}}));
    Answer("getInfoMyRank", {{"position", 9}, {"time", 1}});
    std::optional<std::vector<PlayerCheckpointLB>> rows;
    std::optional<Json> mine;
    WSCheckpointLeaderboard::GetListLeaderBoard([&](const std::vector<PlayerCheckpointLB>& got) { rows = got; }, {});
    // This call hands over the reply as it came, without turning it into a row, so the caller
    // reads the fields itself.
    WSCheckpointLeaderboard::GetInfoMyRank([&](const JObject& reply) { mine = reply.value; }, {});
    ASSERT_TRUE(Run([&] { return rows && mine; }));
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].Location, "VN");
    EXPECT_EQ((*rows)[0].Time, 5000000000LL);
    EXPECT_EQ((*rows)[1].UserId, "b");
    EXPECT_EQ((*rows)[1].Name, "Bob");
    EXPECT_EQ((*rows)[1].Position, 2);
    EXPECT_EQ((*rows)[1].Location, "--");
    EXPECT_EQ(*mine, Json({{"position", 9}, {"time", 1}}));

    for (const char* event : {"getCheckpointLBInfo", "getListCheckpointLB", "getInfoMyRank", "updateCheckpointLB"}) Refuse(event, 101);
    std::vector<int> failures;
    // One callback serves all four calls, so the list has to reach four entries before the wait
    // ends.
    const WSFail onFailed = [&](int code) { failures.push_back(code); };
    WSCheckpointLeaderboard::GetEventCheckpointLBInfo([] { FAIL(); }, onFailed);
    WSCheckpointLeaderboard::GetListLeaderBoard([](const std::vector<PlayerCheckpointLB>&) { FAIL(); }, onFailed);
    WSCheckpointLeaderboard::GetInfoMyRank([](const JObject&) { FAIL(); }, onFailed);
    WSCheckpointLeaderboard::UpdateCheckPoint([] { FAIL(); }, onFailed);
    ASSERT_TRUE(Run([&] { return failures.size() == 4; }));
    // The round brackets make four elements of 101; braces would make the two elements 4 and 101.
    EXPECT_EQ(failures, std::vector<int>(4, 101));
    // The refused info request stores no record. This relies on the test starting without one,
    // since the record lives in a shared instance.
    EXPECT_FALSE(SaveDataManager::Instance().eventCheckpointLBData.has_value());
}
