/*
 * Runs the account façades, WSSignIn and WSUser, against a scripted socket.io peer and checks what
 * each reply changes in the connection, the profile, the save records and the kept saves. A test
 * scripts the reply first, then makes the call, then runs frames until a callback or a log entry
 * shows that the reply was handled. Sign-in takes two steps: SignInServer obtains the session, and
 * LoadUserProfile supplies the user id that completes it. Saves that fail are held back and go out
 * again with the next load. Location lookups use a loopback HTTP server in place of the public
 * services.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/account/AvatarSO.h"
#include "backend/facades/WSSignIn.h"
#include "backend/facades/WSUser.h"
#include "tests/backend/FacadeFixture.h"

using namespace Vexor::Drivora2;
using Engine::LogLevel;

namespace {

/// Points the location lookup at the loopback server for one test.
class LocationTest : public FacadeTest {
protected:
    // The lookup addresses come from environment variables, which belong to the whole process, so
    // the destructor removes them again. The address reply carries a leading space and a newline
    // on purpose: the geolocation route matches only if the lookup trims them.
    LocationTest() {
        ::setenv("DRIVORA_IP_LOOKUP_URL", http.Url("/ip").c_str(), 1);
        ::setenv("DRIVORA_GEO_LOOKUP_URL", http.Url("/geo").c_str(), 1);
        http.Route("/ip", 200, " 5.6.7.8\n");
        http.Route("/geo/json/5.6.7.8", 200, R"({"status":"success","country":"Vietnam"})");
    }
    ~LocationTest() override {
        ::unsetenv("DRIVORA_IP_LOOKUP_URL");
        ::unsetenv("DRIVORA_GEO_LOOKUP_URL");
    }
    // Counts the requests for exactly this path, so that tests can tell repeated lookups from a
    // single one.
    int Asked(const std::string& path) {
        int n = 0;
        for (const std::string& p : http.Asked()) n += p == path;
        return n;
    }
    LoopbackHttpServer http;
};

// A well-formed reply that tests alter one key at a time. It has no status and no save records,
// and its known location keeps a profile load from starting a lookup.
Engine::Json FullProfile() {
    return {{"username", "Ann"},   {"level", 4},          {"exp", 120},        {"mmr", 1500},
            {"cash", 900},         {"diamond", 30},       {"selectCarId", 12}, {"selectGender", "Male"},
            {"trophy", 70},        {"highestTrophy", 90}, {"selectAvatar", 3}, {"location", "France"},
            {"olderQID", "legacy"}};
}

}  // namespace

TEST_F(FacadeTest, SignInStoresTheAnsweredSessionAndPassesRefusalsOn) {
    // Emptied first, so that the session found later can have come from the reply alone.
    conn->SetSession("");
    Answer("signin", {{"session", "tok-2"}, {"server", "S1"}});
    Json answered;
    ASSERT_TRUE(WSSignIn::SignInServer("q7", "Ann", "S1", [&](const JObject& r) { answered = r.value; }, {}));
    // The id and server name are set by the call itself, before any reply has been handled.
    EXPECT_EQ(conn->QID(), "q7");
    EXPECT_EQ(conn->ServerName().value_or(""), "S1");
    ASSERT_TRUE(Run([&] { return !answered.is_null(); }));
    EXPECT_EQ(conn->Session(), "tok-2");
    EXPECT_EQ(answered["server"], "S1");
    // A session alone does not count as signed in; that takes the user id from LoadUserProfile.
    EXPECT_FALSE(conn->IsSignIn());
    // The session token must not reach the log, whatever the level of the entry.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("tok-2"), std::string::npos) << entry.text;

    // A refusal hands its code to the failure callback and leaves the earlier session in place.
    Refuse("signin", 3);
    std::vector<int> failures;
    WSSignIn::SignInServer("q7", "Ann", "S1", {}, [&](int code) { failures.push_back(code); });
    ASSERT_TRUE(Run([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<int>{3});
    EXPECT_EQ(conn->Session(), "tok-2");
}

TEST_F(FacadeTest, LoadUserProfileTakesANumericIdAsTextAndSignsIn) {
    // The id is a JSON number here, while the callback and the connection hold it as text, so 42
    // has to become "42".
    Answer("loadUserProfile", {{"id", 42}, {"name", "Ann"}});
    std::string userId;
    ASSERT_TRUE(WSUser::LoadUserProfile("ignored", "ignored", "Ann", "ann", "555", [&](const std::string& id) { userId = id; }, {}));
    EXPECT_EQ(conn->UserName(), "Ann");
    EXPECT_EQ(conn->QIDPhone(), "555");
    ASSERT_TRUE(Run([&] { return !userId.empty(); }));
    EXPECT_EQ(userId, "42");
    EXPECT_EQ(conn->UserID().value_or(""), "42");
    EXPECT_TRUE(conn->IsSignIn());
    EXPECT_TRUE(log.Has(LogLevel::Log, R"(LoadUserProfile {"id":42,"name":"Ann"})"));
}

TEST_F(FacadeTest, AccountCheckGivesTheIdOnlyForResultOne) {
    struct Case {
        Json reply;
        int result;
        const char* id;
    };
    // The second case sends an id along with result 2, which shows that the result decides and not
    // the presence of an id.
    for (const Case& c : {Case{{{"result", 1}, {"id", "u-old"}}, 1, "u-old"}, Case{{{"result", 2}, {"id", "u-old"}}, 2, ""},
                          Case{{{"result", 0}}, 0, ""}}) {
        Answer("checkAccountExist", c.reply);
        // Neither starting value can come from a reply in the table, so an empty id at the end was
        // really passed by the callback.
        int result = -1;
        std::string id = "?";
        WSUser::CheckAccountExist("q1", [&](int r, const std::string& i) { result = r, id = i; }, {});
        ASSERT_TRUE(Run([&] { return result != -1; }));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(id, c.id);
    }
}

TEST_F(FacadeTest, ProfileFieldsFollowTheReplyAndMissingKeysTakeTheEmptyModelsValue) {
    // These values differ from what the reply gives, which separates the two rules for a missing
    // key: status keeps its 4, while olderQID is overwritten with an empty string.
    Profile().status = 4;
    Profile().olderQID = "kept";
    SaveDataManager& save = SaveDataManager::Instance();
    save.userTutorial.Load(R"({"ttk":["OpenBox"],"ict":true})");
    save.offerData.Load("offers");
    Json reply = FullProfile();
    reply.erase("olderQID");
    // The four records arrive in different shapes: an empty string clears the tutorial, an object
    // is stored as its JSON text, a string is stored as it is, and null leaves the record alone.
    reply["tutorial"] = "";
    reply["battlepass"] = {{"level", 3}, {"bought", true}};
    reply["dailyReward"] = R"({"day":2})";
    reply["offerData"] = nullptr;
    Answer("getUserProfile", reply);
    int successes = 0;
    ASSERT_TRUE(WSUser::GetUserProfile([&] { ++successes; }, {}));
    ASSERT_TRUE(Run([&] { return successes > 0; }));
    const UserProfile& p = Profile();
    EXPECT_EQ(p.name, "Ann");
    EXPECT_EQ(p.level, 4);
    EXPECT_EQ(p.exp, 120);
    EXPECT_EQ(p.mmr, 1500);
    EXPECT_EQ(p.cash, 900);
    EXPECT_EQ(p.diamond, 30);
    EXPECT_EQ(p.selectCarId, 12);
    EXPECT_EQ(p.selectGender, "Male");
    EXPECT_EQ(p.trophy, 70);
    EXPECT_EQ(p.highestTrophy, 90);
    EXPECT_EQ(p.selectAvatar, 3);
    EXPECT_EQ(p.location, "France");
    EXPECT_EQ(p.status, 4);     // no "status": kept
    EXPECT_EQ(p.olderQID, "");  // no "olderQID": the empty model's value, with a warning
    EXPECT_TRUE(log.Has(LogLevel::Warning, "getUserProfile has no \"olderQID\""));
    EXPECT_TRUE(save.userTutorial.TutorialKeys().empty());
    EXPECT_FALSE(save.userTutorial.IsCompleteTutorial());
    EXPECT_EQ(save.battlePassData.Text(), R"({"level":3,"bought":true})");
    EXPECT_EQ(save.dailyRewardData.Text(), R"({"day":2})");
    EXPECT_EQ(save.offerData.Text(), "offers");  // null: the default, which leaves the offers as they are
    EXPECT_EQ(successes, 1);

    // The valid status of 9 travels with a bad level. Status must still be 4 afterwards, so one
    // bad field rejects the whole reply.
    reply = FullProfile();
    reply["status"] = 9;
    reply["level"] = "four";  // a value of the wrong kind is a malformed reply
    Answer("getUserProfile", reply);
    WSUser::GetUserProfile([&] { ++successes; }, {});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Profile().status, 4);
    EXPECT_TRUE(log.Has(LogLevel::Error, "WS exception: "));
}

// A profile reply is applied as a whole or not at all. Each case spoils one field of an otherwise
// valid reply and compares a snapshot of the profile and two records from before and after.
TEST_F(FacadeTest, AMalformedProfileReplyLeavesTheProfileAndTheRecordsAsTheyWere) {
    const auto state = [&] {
        const UserProfile& p = Profile();
        const SaveDataManager& save = SaveDataManager::Instance();
        return Engine::Format("{0} {1} {2} {3} {4} {5} {6} {7} {8} {9} {10} {11} {12} {13} | {14} {15}", p.name, p.level, p.exp, p.mmr,
                              p.cash, p.diamond, p.selectCarId, p.selectGender, p.trophy, p.highestTrophy, p.selectAvatar, p.location,
                              p.olderQID, p.status, save.battlePassData.Text(), save.dailyRewardData.Text());
    };
    struct Case {
        const char* key;
        Json value;
    };
    // Besides text in place of numbers, the cases cover a fraction, a boolean, and
    // 9223372036854775808, which is 2^63 and so one more than a signed 64-bit integer can hold.
    const Case cases[] = {
        {"cash", "lots"}, {"status", "x"}, {"selectAvatar", 1.5}, {"highestTrophy", true}, {"level", 9223372036854775808u},
    };
    for (const Case& c : cases) {
        // The seeds differ from the reply, for example level 2 against 4 and cash 5 against 900,
        // so a partly applied reply would change the snapshot.
        Profile().name = "Before";
        Profile().level = 2;
        Profile().cash = 5;
        Profile().status = 1;
        SaveDataManager::Instance().battlePassData.Load(R"({"level":1})");
        const std::string before = state();
        Json reply = FullProfile();
        reply["status"] = 9;
        reply["battlepass"] = R"({"level":8})";
        // Set last, so that the bad value also replaces the valid status of 9 in the status case.
        reply[c.key] = c.value;
        Answer("getUserProfile", reply);
        int successes = 0;
        // Without this, the error logged by the previous case would satisfy the check at the end.
        log.Clear();
        // Both callbacks raise the same counter: a malformed reply is expected to call neither of
        // them.
        WSUser::GetUserProfile([&] { ++successes; }, [&](int) { ++successes; });
        ASSERT_TRUE(Settle()) << c.key;
        EXPECT_EQ(successes, 0) << c.key;
        EXPECT_EQ(state(), before) << c.key;
        EXPECT_TRUE(log.Has(LogLevel::Error, "WS exception: ")) << c.key;
    }
}

TEST_F(FacadeTest, SetUserNameRenamesProfileAndLocalRecordAndTellsTheBus) {
    int changes = 0;
    auto& bus = Vexor::Lib::Common::EventDispatcher::Instance();
    // The dispatcher is shared and outlives the test, while the callback refers to a local
    // counter. Removal needs the same key, made from this and 2.
    bus.AddListener<Vexor::Lib::Common::EventKey::OnProfileUserChanged>(Vexor::Lib::Common::ListenerKey::Of(this, 2), [&] { ++changes; });
    // The answered name differs from the requested "Bob", which proves that the reply's version is
    // the one stored.
    Answer("setUsername", {{"userId", "u1"}, {"username", "Bob (checked)"}});
    int done = 0;
    WSUser::SetUserName("Bob", [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done > 0; }));
    bus.RemoveListener<Vexor::Lib::Common::EventKey::OnProfileUserChanged>(Vexor::Lib::Common::ListenerKey::Of(this, 2));
    EXPECT_EQ(Profile().name, "Bob (checked)");
    const UserProfileSaveData& local = SaveDataManager::Instance().userProfile;
    EXPECT_EQ(local.UserName(), "Bob (checked)");
    EXPECT_TRUE(local.IsDirty());
    EXPECT_EQ(local.SaveRevision(), 0);  // changed, not written
    EXPECT_EQ(changes, 2);               // once by the local record, once by the façade
}

TEST_F(FacadeTest, ExperienceAndAvatarsComeFromWhatWasSentOrAnswered) {
    // None of the calls below is handed this object, yet the answered list ends up in it, so it
    // has to exist before they run. Its starting id 9 must be replaced, not added to.
    AvatarSO avatars;
    avatars.avatarIDs = {9};
    // Each reply disagrees with what is sent, so the checks can tell which side was used: level 7
    // against 1, avatar 6 against 5.
    Answer("updateUserXP", {{"level", 1}, {"xp", 1}});
    Answer("getAvatars", {{"avatars", {4, 5, 6}}});
    Answer("setAvatar", {{"avatar", 5}});
    int done = 0;
    WSUser::UpdateUserXP(7, 4200, [&] { ++done; }, {});
    WSUser::GetListAvailableAvatars([&] { ++done; }, {});
    WSUser::SetUserAvatar(6, [&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 3; }));
    EXPECT_EQ(Profile().level, 7);  // the values sent, whatever the reply holds
    EXPECT_EQ(Profile().exp, 4200);
    EXPECT_EQ(avatars.avatarIDs, (std::vector<std::int64_t>{4, 5, 6}));
    EXPECT_EQ(Profile().selectAvatar, 5);  // the reply's, not the request's
}

TEST_F(FacadeTest, FailedAccountSavesAreKeptNewestFirstAndSentAgainAtTheNextLoad) {
    Refuse("saveTutorial", 500);
    Refuse("saveOfferData", 500);
    // Both tutorial saves fail, but one entry is kept per kind of save, with the latest text: t2
    // replaces t1. The offer save fails after them and therefore comes first in the list.
    WSUser::SaveTutorial("t1");
    WSUser::SaveTutorial("t2");
    WSUser::SaveOfferData("o1");
    WSUser::SaveDailyReward("d1");  // echoed: a success, nothing kept
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WSUser::KeptSaves(), (std::vector<std::pair<std::string, std::string>>{{"saveOfferData", "o1"}, {"saveTutorial", "t2"}}));

    // From here on the peer accepts both saves, so the resend triggered by the load can succeed
    // and empty the list.
    server.Reply("saveTutorial", {{"mode", "binary"}, {"text", "{}"}});
    server.Reply("saveOfferData", {{"mode", "binary"}, {"text", "{}"}});
    Answer("loadUserProfile", {{"id", "u9"}});
    WSUser::LoadUserProfile("", "", "Ann", "", "", {}, {});
    // Two refused sends plus one resend make three; t1 is not sent again.
    ASSERT_TRUE(Run([&] { return server.EventsNamed("saveTutorial").size() == 3; }));
    ASSERT_TRUE(Settle());
    // The resend carries u9, the id answered by the new load, so a kept save is stored without its
    // user id.
    EXPECT_EQ(Sent("saveTutorial"), R"(["saveTutorial",{"userId":"u9","tutorial":"t2"}])");
    EXPECT_EQ(Sent("saveOfferData"), R"(["saveOfferData",{"userId":"u9","offerData":"o1"}])");
    EXPECT_EQ(server.EventsNamed("saveDailyReward").size(), 1u);
    EXPECT_TRUE(WSUser::KeptSaves().empty());
}

// A kept save goes out under whichever user loads next, so signing out has to drop it, or it would
// land in another account.
TEST_F(FacadeTest, SignOutDropsTheKeptSavesAndClearsTheIdentity) {
    Refuse("saveDailyReward", 4);
    WSUser::SaveDailyReward("d1");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(WSUser::KeptSaves().size(), 1u);
    WSSignIn::SignOut();
    EXPECT_TRUE(WSUser::KeptSaves().empty());
    EXPECT_EQ(conn->QID(), "0");
    EXPECT_EQ(conn->Session(), "");
    EXPECT_FALSE(conn->IsSignIn());
}

TEST_F(LocationTest, UnknownLocationLooksUpOncePerReplyAndStoresTheCountry) {
    Json reply = FullProfile();
    reply["location"] = "unknown";
    Answer("getUserProfile", reply);
    Answer("setLocation", {{"userId", "u1"}, {"location", "Vietnam"}});
    int done = 0;
    WSUser::GetUserProfile([&] { ++done; }, {});
    // The second call starts before the first is answered. Each reply begins its own lookup, with
    // no sharing between them, hence the counts of two below.
    WSUser::GetUserProfile([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return server.EventsNamed("setLocation").size() == 2; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Asked("/ip"), 2);
    EXPECT_EQ(Asked("/geo/json/5.6.7.8"), 2);
    EXPECT_EQ(Sent("setLocation"), R"(["setLocation",{"userId":"u1","location":"Vietnam"}])");
    EXPECT_EQ(Profile().location, "Vietnam");

    Answer("getUserProfile", FullProfile());  // a known location: no lookup
    WSUser::GetUserProfile([&] { ++done; }, {});
    ASSERT_TRUE(Run([&] { return done == 3; }));
    // A lookup starts after the reply, so these frames give an unwanted one time to reach the
    // server before the count is checked.
    Frames(30);
    EXPECT_EQ(Asked("/ip"), 2);
}

TEST_F(LocationTest, AnAnswerThatIsNoAddressEndsTheLookup) {
    struct Case {
        int status;
        const char* body;
        const char* logged;
    };
    // The first body merely begins like an address. The answer becomes part of the geolocation
    // path, so the whole body has to be an address. In the last case the body is a valid address,
    // but the HTTP status rules it out.
    const Case cases[] = {
        {200, "1.2.3.4/../x", "answered no IP address"},
        {200, "", "answered no IP address"},
        {503, "5.6.7.8", "the public address lookup failed: HTTP 503"},
    };
    for (const Case& c : cases) {
        http.Route("/ip", c.status, c.body);
        bool called = false;
        const int before = static_cast<int>(http.Asked().size());
        WSUser::CreateOrUpdateLocation([&](const std::string&) { called = true; });
        ASSERT_TRUE(Run([&] { return log.Has(LogLevel::Warning, c.logged); })) << c.body;
        // Leaves time for a geolocation request or a late callback to appear before both are ruled
        // out.
        Frames(10);
        EXPECT_FALSE(called) << c.body;
        EXPECT_EQ(http.Asked().size(), static_cast<std::size_t>(before + 1)) << c.body;  // no geolocation request
        // The first two cases expect the same message, so an old entry would end the second wait
        // too early.
        log.Clear();
    }
    // An IPv6 address is accepted and reaches the geolocation path. That reply has HTTP status 200
    // but says "fail" in its body, and the body decides, so the callback stays uncalled.
    http.Route("/ip", 200, "2001:db8::1");
    http.Route("/geo/json/2001:db8::1", 200, R"({"status":"fail","message":"reserved range"})");
    bool called = false;
    WSUser::CreateOrUpdateLocation([&](const std::string&) { called = true; });
    ASSERT_TRUE(
        Run([&] { return Asked("/geo/json/2001:db8::1") == 1 && log.Has(LogLevel::Warning, "the geolocation lookup did not succeed"); }));
    EXPECT_FALSE(called);
}
