/*
 * Checks the values a browser sign-in is built from: a random verifier, the challenge derived from
 * it, the login and logout addresses, and the MD5 comparison helpers. The addresses take the
 * server, client id and callbacks from settings, which the fixture supplies through environment
 * variables. Constructing the client data runs the whole chain, from verifier to challenge to
 * address with a random state.
 */
#include <gtest/gtest.h>

#include <set>

#include "backend/account/RacingWebViewHelper.h"
#include "engine/platform/Settings.h"

using Vexor::Drivora2::MD5;
using Vexor::Drivora2::MD5HashControl;
using Vexor::Drivora2::RacingClientData;
using Vexor::Drivora2::RacingWebViewHelper;

namespace {

TEST(RacingWebViewHelperTest, ChallengeOfTheKnownVerifier) {
    EXPECT_EQ(RacingWebViewHelper::GenerateCodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(RacingWebViewHelperTest, VerifiersUseOnlyTheAlphabetAndChallengesAreUrlSafe) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string verifier = RacingWebViewHelper::GenerateCodeVerified(50);
        ASSERT_EQ(verifier.size(), 50u);
        ASSERT_EQ(verifier.find_first_not_of(RacingWebViewHelper::chars), std::string::npos) << verifier;
        const std::string challenge = RacingWebViewHelper::GenerateCodeChallenge(verifier);
        // SHA-256 gives 32 bytes, which base64 writes as 44 characters ending in one "="; without
        // that padding 43 remain, whatever the verifier's length.
        ASSERT_EQ(challenge.size(), 43u);
        ASSERT_EQ(challenge.find_first_of("+/="), std::string::npos) << challenge;
        seen.insert(verifier);
    }
    // The set drops duplicates, so a full count means that no verifier was repeated.
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(RacingWebViewHelper::GenerateCodeVerified(0), "");
}

class SignInAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv(Engine::Settings::EnvironmentName("account_server_address").c_str(), "https://id.example", 1);
        setenv(Engine::Settings::EnvironmentName("account_client_id").c_str(), "racing app", 1);
        setenv(Engine::Settings::EnvironmentName("account_login_callback").c_str(), "https://api.example/api/login", 1);
        setenv(Engine::Settings::EnvironmentName("account_logout_callback").c_str(), "https://api.example/api/logout", 1);
    }
    // Environment variables last for the whole process, so they are removed to keep later tests
    // from reading them.
    void TearDown() override {
        for (const char* entry : {"account_server_address", "account_client_id", "account_login_callback", "account_logout_callback"})
            unsetenv(Engine::Settings::EnvironmentName(entry).c_str());
    }
};

TEST_F(SignInAddressTest, AddressesCarryEncodedValuesAndAFreshStatePerSignIn) {
    // The space becomes %20 and the "&" in the state %26, so that it cannot start a new parameter;
    // "abc-_" has only unreserved characters and passes unchanged.
    EXPECT_EQ(RacingWebViewHelper::GetUrlLogin("abc-_", "s&t"),
              "https://id.example/connect/authorize?client_id=racing%20app&redirect_uri=https%3A%2F%2Fapi.example%2Fapi%2Flogin"
              "&response_type=code&scope=openid&code_challenge=abc-_&code_challenge_method=S256&response_mode=form_post&state=s%26t");
    EXPECT_EQ(
        RacingWebViewHelper::GetUrlLogout("a.b+c"),
        "https://id.example/connect/endsession?id_token_hint=a.b%2Bc&post_logout_redirect_uri=https%3A%2F%2Fapi.example%2Fapi%2Flogout");

    const RacingClientData first, second;
    EXPECT_EQ(first.code_verifier.size(), 50u);
    EXPECT_EQ(first.code_challenge, RacingWebViewHelper::GenerateCodeChallenge(first.code_verifier));
    EXPECT_EQ(first.state.size(), 32u);
    EXPECT_NE(first.state, second.state);
    // Rebuilding the address from the stored fields shows that it carries this object's own
    // challenge and state.
    EXPECT_EQ(first.url, RacingWebViewHelper::GetUrlLogin(first.code_challenge, first.state));
    EXPECT_EQ(first.url.find("random_value"), std::string::npos);
    EXPECT_TRUE(first.url.ends_with("&state=" + first.state));
}

TEST(MD5HashControlTest, DigestsAndComparisons) {
    const MD5 md5;
    EXPECT_EQ(MD5HashControl::GetMd5Hash(md5, "abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Hex digits are compared without regard to case, but the next check, one digit short, must
    // fail rather than match as a prefix.
    EXPECT_TRUE(MD5HashControl::VerifyMd5Hash(md5, "abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(MD5HashControl::VerifyMd5Hash(md5, "abc", "900150983cd24fb0d6963f7d28e17f7"));
    // Compares the two strings as they are, case included; neither argument is hashed.
    EXPECT_TRUE(MD5HashControl::IsVerifyMD5Hash("abc", "abc"));
    EXPECT_FALSE(MD5HashControl::IsVerifyMD5Hash("abc", "ABC"));
}

}  // namespace
