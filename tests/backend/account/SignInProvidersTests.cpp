/*
 * Drives the login manager through its providers and compares the text lines their callbacks leave
 * behind. The fixture sets fixed device values, installs scripted platform SDKs and wires a
 * manager with five providers before waking it. A test then requests a sign-in by type, runs
 * frames so that delayed answers arrive, and reads the collected reports. The SDK hooks, device
 * values and plugin state are shared by the whole process, so the fixture clears them again when
 * it is destroyed.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "backend/account/LoginManager.h"
#include "backend/account/PluginsManager.h"
#include "engine/platform/SystemInfo.h"
#include "tests/backend/account/FakeAccountSdk.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;
using AccountSdkTesting::FakeAccountSdk;
using AccountSdkTesting::JavaUser;
using Engine::SignInStatus;

namespace {

/// The reports a request received, as "ok userId|idToken|accessToken|userName|phone" or "fail title|description".
struct Reports {
    std::vector<std::string> lines;
    // The returned callback holds a pointer to this object, so the object must outlive every
    // request it was passed to and must not be moved meanwhile.
    LoginSuccess Success() {
        return [this](const std::string& a, const std::string& b, const std::string& c, const std::string& d, const std::string& e) {
            // An empty value still keeps its separators, so its position shows which one is
            // absent: "ok fb1||tok||" means user id fb1, no id token, access token tok, and
            // neither name nor phone.
            lines.push_back("ok " + a + "|" + b + "|" + c + "|" + d + "|" + e);
        };
    }
    LoginFail Fail() {
        return [this](const std::string& title, const std::string& description) { lines.push_back("fail " + title + "|" + description); };
    }
};

class SignInProvidersTest : public EngineTest {
protected:
    SignInProvidersTest() {
        Engine::SystemInfo::SetDeviceUniqueIdentifier("dev-id");
        Engine::SystemInfo::SetDeviceName("Ann's phone");
        Engine::SystemInfo::SetDeviceModel("Phone 7");
        Engine::SystemInfo::SetGraphicsDeviceName("GPU 1");
        Engine::GamesPlatform::Install(games);
        Engine::SocialNetwork::Install(social);
        // The current user is static and would otherwise carry over from an earlier test, so it is
        // reset before the providers wake as well as on destruction.
        Vexor::QID::PluginsManager::ResetForTests();
        Engine::GameObject& go = Engine::GameObject::Create("Login");
        go.SetActive(false);  // wired before it wakes, as in the scene
        manager = &go.AddComponent<LoginManager>();
        manager->guestLogin = Engine::Ref<GuestLogin>(go.AddComponent<GuestLogin>());
        manager->facebookLogin = Engine::Ref<FacebookLogin>(go.AddComponent<FacebookLogin>());
        manager->qidLogin = Engine::Ref<QIDLogin>(go.AddComponent<QIDLogin>());
        manager->playGameLogin = Engine::Ref<PlayGameLogin>(go.AddComponent<PlayGameLogin>());
        manager->gameCenterLogin = Engine::Ref<GameCenterLogin>(go.AddComponent<GameCenterLogin>());
        go.SetActive(true);
    }
    ~SignInProvidersTest() override {
        Engine::GamesPlatform::Install(nullptr);
        Engine::SocialNetwork::Install(nullptr);
        Vexor::QID::PluginsManager::ResetForTests();
        Engine::SystemInfo::ResetForTests();
    }

    // The fixture shares ownership of the scripted SDKs with the engine, so a test can change
    // their state or read their recorded calls between requests.
    std::shared_ptr<Engine::ScriptedGamesPlatformClient> games = std::make_shared<Engine::ScriptedGamesPlatformClient>();
    std::shared_ptr<Engine::ScriptedSocialNetworkSdk> social = std::make_shared<Engine::ScriptedSocialNetworkSdk>();
    LoginManager* manager = nullptr;
    Reports reports;
};

TEST_F(SignInProvidersTest, TypesChooseTheirProviderAndTheRestGetTheGuest) {
    // Types without a provider of their own fall back to the guest instead of giving null; the
    // cast value 7 checks that a bare number does so too.
    for (const auto type : {ELoginType::None, ELoginType::Guest, ELoginType::AUTHORIZATION, static_cast<ELoginType>(7)})
        EXPECT_EQ(manager->GetLogin(type), manager->guestLogin.Get()) << static_cast<int>(type);
    EXPECT_EQ(manager->GetLogin(ELoginType::Facebook), manager->facebookLogin.Get());
    EXPECT_EQ(manager->GetLogin(ELoginType::Google), manager->playGameLogin.Get());
    EXPECT_EQ(manager->GetLogin(ELoginType::GameCenter), manager->gameCenterLogin.Get());
    EXPECT_EQ(manager->GetLogin(ELoginType::QID), manager->qidLogin.Get());
    // Initialize reached the social-network provider (the Apple field was left empty and skipped).
    EXPECT_EQ(social->graphApiVersion, "v13.0");
    EXPECT_EQ(social->activations, 1);
}

TEST_F(SignInProvidersTest, GuestAndGameCentreAnswerAtOnce) {
    // Only the silent guest login uses this value: it fills all three id fields with "abc" and
    // puts the graphics device name in the phone field. The manual login gives the device
    // identifier and the device model instead.
    manager->guestLogin->fakeQID = "abc";
    manager->SilentLogin(ELoginType::Guest, reports.Success(), reports.Fail());
    manager->ManualLogin(ELoginType::Guest, reports.Success(), reports.Fail());
    manager->SilentLogin(ELoginType::GameCenter, reports.Success(), reports.Fail());
    manager->ManualLogin(ELoginType::GameCenter, reports.Success(), reports.Fail());
    EXPECT_EQ(reports.lines,
              (std::vector<std::string>{"ok abc|abc|abc|Ann's phone|GPU 1", "ok dev-id|dev-id|dev-id|Ann's phone|Phone 7",
                                        "fail AppleGameCenter failed|Authenticate", "fail AppleGameCenter failed|Authenticate"}));
    // The manager remembers the type of the latest request, even though that request failed.
    EXPECT_EQ(manager->loginType, ELoginType::GameCenter);
}

TEST_F(SignInProvidersTest, PlatformGamesSignInsAskTheCodeAndReportCancels) {
    manager->ManualLogin(ELoginType::Google, reports.Success(), reports.Fail());
    // Checked before any frame runs: the server code is requested only after authentication has
    // answered, so it is not among the calls yet.
    EXPECT_EQ(games->calls, (std::vector<std::string>{"Activate", "ManuallyAuthenticate"}));
    Frames(2);
    // The code is reported as the access token, and the id token field stays empty.
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"ok g-1||code-1|Player|"}));

    games->calls.clear();
    manager->ManualLogin(ELoginType::Google, reports.Success(), reports.Fail());  // already authenticated
    // With a player already authenticated the provider skips authentication and goes straight to
    // requesting a new code.
    EXPECT_EQ(games->calls, (std::vector<std::string>{"Activate", "RequestServerSideAccess:false"}));
    EXPECT_TRUE(manager->IsSignIn(ELoginType::Google));
    // Gives the code request a frame to answer before the lines are cleared, so that its report
    // does not mix with the cancelled login's.
    Frames(1);

    // Without this the silent login would find an authenticated player and the cancelled status
    // would never be consulted.
    games->authenticated = false;
    games->status = SignInStatus::Canceled;
    reports.lines.clear();
    manager->SilentLogin(ELoginType::Google, reports.Success(), reports.Fail());
    Frames(3);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"fail Login Play Games Servies Failed|Failed to authenticate with Canceled"}));
}

TEST_F(SignInProvidersTest, ASecondRequestTakesTheFirstProvidersReport) {
    // Delays the first provider's answer so that the second request is made while it is still
    // pending.
    games->answerFrames = 2;
    Reports second;
    manager->ManualLogin(ELoginType::Google, reports.Success(), reports.Fail());
    manager->ManualLogin(ELoginType::QID, second.Success(), second.Fail());  // the default handler never answers
    Frames(5);
    EXPECT_TRUE(reports.lines.empty());
    // The callbacks belong to the manager, not to a request: the second call replaces the first
    // pair, so the Google result arrives at the callbacks given for QID.
    EXPECT_EQ(second.lines, (std::vector<std::string>{"ok g-1||code-1|Player|"}));
}

TEST_F(SignInProvidersTest, LogoutsReportAtOnceByDefault) {
    std::vector<bool> done;
    manager->Logout(ELoginType::Guest, [&](bool d) { done.push_back(d); }, {}, {});
    // The first callback is empty and the second would push false, so a lone true shows that only
    // the guest's success callback wrote to the list.
    manager->Logout(ELoginType::Google, {}, [&](const std::string&) { done.push_back(false); }, {});
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_FALSE(manager->IsSignIn(ELoginType::Guest));
}

TEST_F(SignInProvidersTest, TheAccountServiceSetsTheCurrentUserAndNamesItsFailures) {
    // Registers the Java classes the account provider looks up, so it must exist before the first
    // request. As a local it is destroyed, and the classes unregistered, before the fixture's own
    // clean-up.
    FakeAccountSdk sdk;
    Engine::GameObject::Create("Run").AddComponent<Vexor::QID::QIDRunObject>();
    manager->ManualLogin(ELoginType::QID, reports.Success(), reports.Fail());
    manager->SilentLogin(ELoginType::QID, reports.Success(), reports.Fail());
    manager->SilentLogin(ELoginType::QID, reports.Success(), reports.Fail());
    manager->ManualLogin(ELoginType::QID, reports.Success(), reports.Fail());
    auto profile = std::make_shared<AccountSdkTesting::FakeJavaObject>();
    // The reported user name comes from this getter: the line shows "ann", while JavaUser sets
    // "Ann" as the display name on the same profile.
    profile->Answer("getPreferredUsername", std::string("ann"));
    profile->Answer("getPhoneNumber", std::string("+84"));
    // Proxies are numbered in request order: 0 and 3 belong to manual logins, 1 and 2 to silent
    // ones, which is why two cancels give different titles. They are invoked off the main thread,
    // and the reports are read only after frames have run.
    FakeAccountSdk::OnSdkThread([&] {
        sdk.Proxy(0)->Invoke("onSuccess", {std::shared_ptr<Engine::JavaObject>(JavaUser("s1", "Ann", profile))});
        sdk.Proxy(1)->Invoke("onFail", {std::string("expired")});
        sdk.Proxy(2)->Invoke("onCancel", {});
        sdk.Proxy(3)->Invoke("onCancel", {});
    });
    Frames(4);
    ASSERT_TRUE(Vexor::QID::PluginsManager::curUser);
    EXPECT_EQ(Vexor::QID::PluginsManager::curUser->Profile.Sub, "s1");
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"ok s1|it-s1|at-s1|ann|+84", "fail AutoLogin QID Failed|expired",
                                                       "fail AutoLogin QID Canceled|AutoLogin QID Canceled",
                                                       "fail Login QID Canceled|Login QID Canceled"}));
}

TEST_F(SignInProvidersTest, SocialNetworkReportsFollowTheSdksState) {
    social->SetState(false, false, std::nullopt);
    manager->SilentLogin(ELoginType::Facebook, reports.Success(), reports.Fail());
    // Initialized and logged in but without an access token still counts as not logged in.
    social->SetState(true, true, std::nullopt);
    manager->SilentLogin(ELoginType::Facebook, reports.Success(), reports.Fail());
    social->SetState(true, true, Engine::SocialAccessToken{"fb1", "tok"});
    manager->SilentLogin(ELoginType::Facebook, reports.Success(), reports.Fail());
    // The token set above stays in place, yet the manual login asks the SDK again and so meets
    // this error. The silent logins ask for no permissions, so the two recorded below come from
    // this call alone.
    social->nextResult.error = "denied";
    manager->ManualLogin(ELoginType::Facebook, reports.Success(), reports.Fail());
    Frames(1);
    EXPECT_EQ(social->permissionsAsked, (std::vector<std::string>{"public_profile", "user_friends"}));
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"fail Login Facebook Failed|Facebook SDK not Initialized",
                                                       "fail Login Facebook Failed|Facebook is not Logged In", "ok fb1||tok||",
                                                       "fail Login Facebook Failed|Facebook failed with denied"}));
}

}  // namespace
