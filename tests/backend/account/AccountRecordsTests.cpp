/*
 * Parses JSON text into account records and checks the fields, the guest and linked flags, and the
 * printed forms. A user record is built from one JSON value plus two callbacks; it hands one part
 * of the JSON to its authentication record and the other to its profile record, and each of those
 * takes one callback for its flag. Bad input is reported through the engine log, which one test
 * captures to count the errors.
 */
#include <gtest/gtest.h>

#include "backend/account/QIDUser.h"
#include "engine/platform/Log.h"

using Engine::Json;
using Vexor::QID::QIDAuthentication;
using Vexor::QID::QIDProfile;
using Vexor::QID::QIDUser;

namespace {

TEST(AccountRecordsJsonTest, ProfileReadsItsKeysAndNothingElse) {
    const QIDProfile profile(Json::parse(R"({"email":"a@b","name":"Ann","phone_number":"+84","picture":"p.png",
        "preferred_username":"ann","sub":"s1","id":"x","user_id":"y","has_password":true})"),
                             {});
    EXPECT_FALSE(profile.EKYCVerified);
    EXPECT_EQ(profile.ID, "");
    EXPECT_FALSE(profile.HasPassword);
    EXPECT_EQ(profile.Email, "a@b");
    EXPECT_EQ(profile.Name, "Ann");
    EXPECT_EQ(profile.PhoneNumber, "+84");
    EXPECT_EQ(profile.Picture, "p.png");
    EXPECT_EQ(profile.PreferedUserName, "ann");
    EXPECT_EQ(profile.Sub, "s1");
    EXPECT_TRUE(QIDProfile(Json::parse(R"({"ekyc_verified":true})"), {}).EKYCVerified);
}

TEST(AccountRecordsJsonTest, FlagsAskTheirCallbacksAtEachQueryAndAreFalseWithout) {
    const QIDUser bare(Json::parse(R"({"authentication":{},"profile":{}})"), {}, {});
    EXPECT_FALSE(bare.IsGuestAccount());
    EXPECT_FALSE(bare.IsLinkedAccount());

    // The callbacks capture these locals by reference, so changing them after construction changes
    // what the const user answers; a flag copied at construction would fail the second pair of
    // checks.
    bool guest = true, linked = false;
    const QIDUser user(
        Json::parse(R"({"authentication":{"expires_in":3600},"profile":{"name":"Ann"}})"), [&] { return guest; }, [&] { return linked; });
    // The JSON holds the number 3600 but the field is text, so a number is converted; the last
    // test passes "60" as a string and that is accepted too.
    EXPECT_EQ(user.Authentication.ExpireIn, "3600");
    EXPECT_EQ(user.Profile.Name, "Ann");
    EXPECT_TRUE(user.IsGuestAccount());
    EXPECT_FALSE(user.IsLinkedAccount());
    guest = false;
    linked = true;
    EXPECT_FALSE(user.IsGuestAccount());
    EXPECT_TRUE(user.IsLinkedAccount());
}

TEST(AccountRecordsJsonTest, MissingOrOddPartsGiveEmptyRecordsWithALoggedError) {
    // The inputs are an object without either key, keys holding the wrong kind, and two roots that
    // are not objects. Each must log exactly two errors, one per record, and still leave usable
    // empty fields.
    for (const char* text : {R"({})", R"({"authentication":"x","profile":[1]})", R"([1,2])", R"(null)"}) {
        Engine::LogCapture capture;
        const QIDUser user(Json::parse(text), {}, {});
        EXPECT_EQ(user.Authentication.AccessToken, "") << text;
        EXPECT_EQ(user.Profile.Name, "") << text;
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2) << text;
    }
}

TEST(AccountRecordsJsonTest, TextFormsShowNoTokens) {
    const QIDUser user(Json::parse(R"({"authentication":{"access_token":"a1","id_token":"i1","refresh_token":"r1","expires_in":"60",
        "scope":"openid","token_type":"Bearer"},"profile":{"name":"Ann","sub":"s1"}})"),
                       [] { return true; }, {});
    const std::string text = user.Authentication.ToString();
    EXPECT_EQ(text, "ExpireIn: 60, Scope: openid, TokenType: Bearer, IsGuestAccount: True");
    for (const std::string& all : {text, user.ToString()}) {
        EXPECT_EQ(all.find("a1"), std::string::npos);
        EXPECT_EQ(all.find("i1"), std::string::npos);
        EXPECT_EQ(all.find("r1"), std::string::npos);
    }
    EXPECT_EQ(user.Profile.ToString(),
              "EKYCVerified: False, Email: , HasPassword: False, ID: , Name: Ann, PhoneNumber: , PreferedUserName: , Sub: s1, Picture: , "
              "IsLinkedAccount: False");
    // The user's text wraps both records in one colour tag, authentication first and profile last,
    // so checking its two ends is enough.
    EXPECT_TRUE(user.ToString().starts_with("<color=yellow>ExpireIn: 60"));
    EXPECT_TRUE(user.ToString().ends_with("IsLinkedAccount: False</color>"));
}

}  // namespace
