/*
 * Scripts leaderboard replies and compares the rows, bodies and log lines that result. The global
 * and the location board are given the same reply, so any difference between their rows comes from
 * the call itself. The own rank and the weekly score also draw on the shared profile and the use
 * cart, which a test fills before it calls. Refused and malformed board replies call nothing back,
 * so those callbacks fail the test if they run, and Settle does the waiting.
 */
#include <gtest/gtest.h>

#include "backend/facades/WSLeaderBoard.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::Json;
using Engine::LogLevel;
using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;

namespace {

using Rows = std::vector<LeaderBoardItem>;

// Leaves the last field, the time, at 0, as the board and rank replies carry none; rows with a
// time are written out in full. The score is text, since replies give it as a number or as text.
LeaderBoardItem Row(std::int32_t position, const char* uid, const char* name, const char* location, const char* score,
                    std::int32_t avatar) {
    return {position, uid, name, location, score, avatar, 0.0f};
}

}  // namespace

// Each board reads its own position field and drops a row that lacks it, so one element may appear
// on one board and not on the other.
TEST_F(FacadeTest, BoardRowsTakeTheirDefaultsAndDropRowsWithoutPosition) {
    struct Case {
        const char* name;
        Json element;
        std::optional<LeaderBoardItem> global, local;  // the row on "getTopLB" and on "getTopLBLocation"; nullopt: dropped
    };
    // "noAvatar" has a global position 4 but no local one, so only the global board shows it, with
    // avatar 0. A missing score becomes "-1", and the number 5 as uid becomes "5". A missing
    // location shows "--" on both boards, but the text "unknown" shows as empty on the global
    // board and as "--" on the local one.
    const Case cases[] = {
        {"full",
         {{"username", "Ann"},
          {"uid", "a"},
          {"score", 90},
          {"positionGlobal", 1},
          {"positionLocation", 2},
          {"location", "VN"},
          {"Avatar", 4}},
         Row(1, "a", "Ann", "VN", "90", 4),
         Row(2, "a", "Ann", "VN", "90", 4)},
        {"noPosition", {{"username", "Bob"}, {"uid", "b"}, {"score", "80"}, {"location", "VN"}}, std::nullopt, std::nullopt},
        {"noScore",
         {{"username", "Cy"}, {"uid", "c"}, {"positionGlobal", 3}, {"positionLocation", 3}, {"location", "FR"}, {"Avatar", 1}},
         Row(3, "c", "Cy", "FR", "-1", 1),
         Row(3, "c", "Cy", "FR", "-1", 1)},
        {"noAvatar",
         {{"username", "Di"}, {"uid", "d"}, {"score", 7}, {"positionGlobal", 4}, {"location", "FR"}},
         Row(4, "d", "Di", "FR", "7", 0),
         std::nullopt},
        {"noLocation",
         {{"username", "Ed"}, {"uid", 5}, {"score", 6}, {"positionGlobal", 5}, {"positionLocation", 1}},
         Row(5, "5", "Ed", "--", "6", 0),
         Row(1, "5", "Ed", "--", "6", 0)},
        {"unknownLocation",
         {{"username", "Fay"}, {"uid", "f"}, {"score", 5}, {"positionGlobal", 6}, {"positionLocation", 4}, {"location", "unknown"}},
         Row(6, "f", "Fay", "", "5", 0),
         Row(4, "f", "Fay", "--", "5", 0)},
    };
    // All elements travel in one reply, so the check also covers that a dropped row neither stops
    // the rows after it nor changes their order.
    Json reply = Json::array();
    Rows global, local;
    for (const Case& c : cases) {
        reply.push_back(c.element);
        if (c.global) global.push_back(*c.global);
        if (c.local) local.push_back(*c.local);
    }
    Answer("getTopLB", reply);
    Answer("getTopLBLocation", reply);
    std::optional<Rows> gotGlobal, gotLocal;
    WSLeaderBoard::getTopLB([&](const Rows& rows) { gotGlobal = rows; });
    WSLeaderBoard::getTopLBLocation([&](const Rows& rows) { gotLocal = rows; });
    ASSERT_TRUE(Run([&] { return gotGlobal && gotLocal; }));
    EXPECT_EQ(*gotGlobal, global);
    EXPECT_EQ(*gotLocal, local);

    Answer("getTopLB", Json::array({{{"uid", "x"}, {"positionGlobal", 1}}}));  // no "username": malformed
    WSLeaderBoard::getTopLB([&](const Rows&) { FAIL(); });
    ASSERT_TRUE(Settle());
}

// The first three calls log their code as a line of its own, next to the general "WS failed" line.
// For getRankById there is no such line, which is why 506 is not in the expected list.
TEST_F(FacadeTest, BoardFailuresLogTheCodeAloneAndCallNothing) {
    Refuse("getTopLB", 503);
    Refuse("getTopLBLocation", 504);
    Refuse("getTimeResetLB", 505);
    Refuse("getRankById", 506);
    WSLeaderBoard::getTopLB([](const Rows&) { FAIL(); });
    WSLeaderBoard::getTopLBLocation([](const Rows&) { FAIL(); });
    WSLeaderBoard::getTimeResetLB([](std::int32_t) { FAIL(); });
    WSLeaderBoard::getRankById([](const LeaderBoardItem&) { FAIL(); });
    ASSERT_TRUE(Settle());
    std::vector<std::string> alone;
    // Sets the general failure lines aside and keeps the text of the other errors in the order
    // they were logged.
    for (const Engine::LogEntry& entry : log.Entries())
        if (entry.level == LogLevel::Error && entry.text.find("WS failed") == std::string::npos) alone.push_back(entry.text);
    EXPECT_EQ(alone, (std::vector<std::string>{"503", "504", "505"}));
}

// The reply has neither location nor avatar, so both come from the profile. A profile location of
// "unknown" is shown as empty, as on the global board.
TEST_F(FacadeTest, TheOwnRankTakesLocationAndAvatarFromTheProfile) {
    Profile().location = "unknown";
    Profile().selectAvatar = 7;
    Answer("getRankById", {{"username", "Ann"}, {"uid", "u1"}, {"score", 1200}, {"positionGlobal", 3}});
    Answer("getTimeResetLB", {{"time", 86400000}});
    std::optional<LeaderBoardItem> got;
    std::optional<std::int32_t> reset;
    WSLeaderBoard::getRankById([&](const LeaderBoardItem& row) { got = row; });
    WSLeaderBoard::getTimeResetLB([&](std::int32_t ms) { reset = ms; });
    ASSERT_TRUE(Run([&] { return got && reset; }));
    EXPECT_EQ(*got, Row(3, "u1", "Ann", "", "1200", 7));
    EXPECT_EQ(*reset, 86400000);

    // The scripted reply is unchanged, so the new location shows that the profile is read afresh
    // for each call.
    Profile().location = "VN";
    // Emptied so that the wait below ends with the second reply and not at once on the first.
    got.reset();
    WSLeaderBoard::getRankById([&](const LeaderBoardItem& row) { got = row; });
    ASSERT_TRUE(Run([&] { return got.has_value(); }));
    EXPECT_EQ(got->location, "VN");

    Answer("getRankById", {{"username", "Ann"}, {"uid", "u1"}, {"score", 1200}});  // no "positionGlobal": malformed
    WSLeaderBoard::getRankById([](const LeaderBoardItem&) { FAIL(); });
    ASSERT_TRUE(Settle());
}

// Unlike the boards above, the weekly lists keep a row without a position. Bob's row has only
// three fields and becomes position 0, an empty score, avatar 0 and time 0.
TEST_F(FacadeTest, WeeklyRowsKeepEveryRowAndLogTheirCalls) {
    const Json rows = Json::array(
        {{{"position", 1}, {"uid", "a"}, {"name", "Ann"}, {"location", "unknown"}, {"score", "12.5"}, {"avatar", 2}, {"time", 12.5}},
         {{"uid", "b"}, {"name", "Bob"}, {"location", "VN"}}});
    Answer("getListWeekly", rows);
    Answer("getListWeeklyMission", rows);
    Answer("updateWeeklyMission", true);
    std::optional<Rows> weekly, mission;
    std::optional<bool> accepted;
    WSLeaderBoard::getListWeekly("VN", [&](const Rows& r) { weekly = r; });
    WSLeaderBoard::getListWeeklyMission("0_3", [&](const Rows& r) { mission = r; });
    WSLeaderBoard::updateWeeklyMission("0_3", 61.25f, [&](bool ok) { accepted = ok; });
    ASSERT_TRUE(Run([&] { return weekly && mission && accepted; }));
    const LeaderBoardItem first{1, "a", "Ann", "unknown", "12.5", 2, 12.5f}, second{0, "b", "Bob", "VN", "", 0, 0.0f};
    EXPECT_EQ(*mission, (Rows{first, second}));
    LeaderBoardItem firstShown = first;
    // The one difference between the two lists: getListWeekly shows "unknown" as "--", while
    // getListWeeklyMission passes it on as it came.
    firstShown.location = "--";
    EXPECT_EQ(*weekly, (Rows{firstShown, second}));
    EXPECT_TRUE(*accepted);
    for (const char* line : {"Get List Weekly VN", "getListWeeklyMission 0_3", "updateWeeklyMission 0_3"})
        EXPECT_TRUE(log.Has(LogLevel::Log, line)) << line;
    // 61.25 has an exact float form, so it equals the double read back from the body.
    EXPECT_EQ(server.EventsNamed("updateWeeklyMission")[0]["body"]["score"], 61.25);
}

// The expected scores are half of the cash divided by the time: 20 + 5 is 25 cash, over a time of
// 5 gives 5, halved 2.5, rounded to the even 2; 70 over 10 gives 3.5, rounded to 4. Only item
// 10101 counts as cash. A time of zero, below zero or NaN, or a quotient too large, sends 0 with a
// warning, while a cart without cash is a plain 0 without one.
TEST_F(FacadeTest, TheWeeklyScoreIsTheCashOverTheTimeRoundedHalfToEven) {
    struct Case {
        const char* name;
        std::vector<ItemData> cart;
        float time;
        double score;
        bool warns;
    };
    const Case cases[] = {
        {"stackedCash", {{10101, 20}, {10102, 3}, {10101, 5}}, 5.0f, 2.0, false},  // 2.5 gives 2
        {"halfUp", {{10101, 70}}, 10.0f, 4.0, false},                              // 3.5 gives 4
        {"noCash", {{10102, 9}}, 8.0f, 0.0, false},
        {"timeZero", {{10101, 70}}, 0.0f, 0.0, true},
        {"timeNegative", {{10101, 70}}, -3.0f, 0.0, true},
        {"timeNaN", {{10101, 70}}, NAN, 0.0, true},
        {"overflow", {{10101, INT64_MAX}}, 1e-30f, 0.0, true},
    };
    Profile().name = "Ann";
    Profile().location = "VN";
    Profile().selectAvatar = 2;
    // The answer false is still a successful reply: it reaches the callback as its argument.
    Answer("updateWeekly", false);
    for (const Case& c : cases) {
        log.Clear();
        // Each case needs an empty cart. The 25 cash of the first case left in the second would
        // make 95, so 4.75 and a score of 5 instead of 4.
        Inventory().StartUseCart();
        for (const ItemData& entry : c.cart) Inventory().AddCart(entry.i, entry.a);
        std::optional<bool> accepted;
        WSLeaderBoard::updateWeekly("1_2", c.time, [&](bool ok) { accepted = ok; });
        ASSERT_TRUE(Run([&] { return accepted.has_value(); })) << c.name;
        EXPECT_FALSE(*accepted) << c.name;
        // The server keeps the requests of all cases, so the newest one belongs to this case.
        const Json body = server.EventsNamed("updateWeekly").back()["body"];
        EXPECT_EQ(body, Json({{"uid", "u1"}, {"name", "Ann"}, {"location", "VN"}, {"avatar", 2}, {"score", c.score}, {"id", "1_2"}}))
            << c.name;
        EXPECT_EQ(log.Has(LogLevel::Warning, "gives no weekly score; 0 is sent"), c.warns) << c.name;
        EXPECT_TRUE(log.Has(LogLevel::Log, "updateWeeklyy 1_2")) << c.name;
    }
}
