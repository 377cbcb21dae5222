/*
 * Drives the account plugin bridge against a fake SDK, with no device needed. A call through
 * `PluginsManager` hands the SDK a proxy, the tests invoke that proxy from another thread, and the
 * answer waits in a queue that a woken `QIDRunObject` empties on the main thread, one entry per
 * frame. The tests therefore wake a run object first, then call, answer and run frames, in that
 * order. Proxies are numbered by the order of the calls that made them, which is how a test picks
 * the call it answers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "backend/account/AndroidPluginHandler.h"
#include "backend/account/PluginsManager.h"
#include "backend/ui/LoginDemo.h"
#include "engine/platform/Log.h"
#include "tests/backend/account/FakeAccountSdk.h"
#include "tests/engine/EngineFixture.h"

using AccountSdkTesting::FakeAccountSdk;
using AccountSdkTesting::FakeJavaObject;
using AccountSdkTesting::JavaUser;
using Engine::JavaValue;
using Vexor::QID::PluginsManager;
using Vexor::QID::QIDRunObject;
using Vexor::QID::QIDUser;

namespace {

class AccountBridgeTest : public EngineTest {
protected:
    // The manager's state is static and would carry over between tests. Both resets run while
    // `sdk` exists: a constructor's body follows its members, and a destructor's body precedes
    // their end.
    AccountBridgeTest() { PluginsManager::ResetForTests(); }
    ~AccountBridgeTest() override { PluginsManager::ResetForTests(); }

    // Waking takes effect inside this call, without a frame: tests log in on the next line and
    // already find a proxy.
    static QIDRunObject& Wake(const char* name = "Run") { return Engine::GameObject::Create(name).AddComponent<QIDRunObject>(); }

    /// Starts a login whose answers are written to `answers`.
    void Login() {
        PluginsManager::Login([this](const QIDUser& user) { answers.push_back("user " + user.Profile.Sub); },
                              [this](const std::string& error) { answers.push_back("fail " + error); },
                              [this] { answers.push_back("cancel"); });
    }

    FakeAccountSdk sdk;
    std::vector<std::string> answers;
};

TEST_F(AccountBridgeTest, AnswersFromTheSdkThreadRunOnePerFrameOldestFirst) {
    Wake();
    Login();
    Login();
    ASSERT_EQ(sdk.ProxyCount(), 2u);
    FakeAccountSdk::OnSdkThread([&] {
        // The second login is answered first, so "user s2" must come first: the queue follows the
        // order of answers, not of logins.
        sdk.Proxy(1)->Invoke("onSuccess", {std::shared_ptr<Engine::JavaObject>(JavaUser("s2", "Bo"))});
        // An empty value instead of an error still counts as a failure, with empty text: "fail ".
        sdk.Proxy(0)->Invoke("onFail", {JavaValue{}});
    });
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"user s2"}));
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"user s2", "fail "}));
    Frames(3);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(AccountBridgeTest, FailuresCarryTheirTextAndACancelWithoutCallbackTakesAFrame) {
    Wake();
    PluginsManager::Logout([this](bool done) { answers.push_back(done ? "out" : "not out"); },
                           [this](const std::string& e) { answers.push_back(e); }, {});
    Login();
    auto error = std::make_shared<FakeJavaObject>();
    error->Answer("toString", std::string("java.io.IOException: offline"));
    FakeAccountSdk::OnSdkThread([&] {
        // Logout was given no cancel callback, yet this answer still takes its place in the queue.
        // Four answers need 1 + 3 frames, and the first of them shows nothing.
        sdk.Proxy(0)->Invoke("onCancel", {});
        sdk.Proxy(1)->Invoke("onFail", {std::shared_ptr<Engine::JavaObject>(error)});
        sdk.Proxy(1)->Invoke("onFail", {std::string("no network")});
        // Proxy 0 has already reported a cancel, but it is not used up: this second answer is
        // delivered as well and gives "out".
        sdk.Proxy(0)->Invoke("onSuccess", {true});
    });
    Frames(1);
    EXPECT_TRUE(answers.empty());
    Frames(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"fail java.io.IOException: offline", "fail no network", "out"}));
}

TEST_F(AccountBridgeTest, NothingAnswersBeforeARunObjectWakes) {
    Login();
    PluginsManager::Init();
    Frames(5);
    // Without a run object the login makes no proxy and reports no failure either, unlike the
    // missing SDK further down, where each sign-in fails with a text.
    EXPECT_EQ(sdk.ProxyCount(), 0u);
    EXPECT_TRUE(sdk.instance->Calls().empty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(AccountBridgeTest, ASecondRunObjectLeavesAndALaterOneStartsAFreshQueue) {
    QIDRunObject& first = Wake("First");
    EXPECT_EQ(first.GetGameObject().Name(), "QIDRunObject");
    const auto handler = PluginsManager::CurrentHandler();
    const Engine::Ref<QIDRunObject> second(Wake("Second"));
    Frames(1);
    // The surplus object is gone within one frame, so the reference turns empty, while the first
    // keeps both its place as `instance` and its handler.
    EXPECT_FALSE(second);
    EXPECT_EQ(QIDRunObject::instance.Get(), &first);
    EXPECT_EQ(PluginsManager::CurrentHandler(), handler);

    Login();
    // No frame runs between this answer and the destruction below, so the answer is still queued
    // when its handler is replaced.
    FakeAccountSdk::OnSdkThread([&] { sdk.Proxy(0)->Invoke("onFail", {std::string("late")}); });
    Engine::DestroyNow(first.GetGameObject());
    Wake("Third");
    EXPECT_NE(PluginsManager::CurrentHandler(), handler);
    Frames(3);
    EXPECT_TRUE(answers.empty());  // the replaced handler's queue never runs
    Login();
    // Index 1, because the fake SDK goes on numbering across handlers: proxy 0 belongs to the
    // login made before the replacement.
    FakeAccountSdk::OnSdkThread([&] { sdk.Proxy(1)->Invoke("onFail", {std::string("fresh")}); });
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"fail fresh"}));
}

TEST_F(AccountBridgeTest, CallsReachTheSdkByNameWithTheirArguments) {
    Wake();
    PluginsManager::SetPlayerInfo();
    PluginsManager::SetPlayerInfo("s1", "Ann");
    PluginsManager::SendLogTutorialCompleted();
    PluginsManager::SendLogLevelUp("7");
    PluginsManager::SendLogTracking("x");
    PluginsManager::SendLogTracking("y", Engine::Json{{"a", 1}});
    PluginsManager::AutoLogin({}, {}, {});
    PluginsManager::LinkAccount({}, {}, {});
    for (const char* lan : {"vn", "VN", "en", "fr"}) PluginsManager::SetLanguage(lan);

    const auto calls = sdk.instance->Calls();
    // One call can become several: `SetPlayerInfo` with two arguments makes two, for server and
    // character. In all 1 + 2 + 1 + 1 + 2 + 1 + 1 + 4 = 13, which puts the language calls at
    // indices 9 to 12.
    ASSERT_EQ(calls.size(), 13u);
    EXPECT_EQ(sdk.instance->MethodsCalled(),
              (std::vector<std::string>{"setPlayerInfo", "sendLogSelectServer", "sendLogSelectCharacter", "sendLogTutorialCompleted",
                                        "sendLogLevelUp", "sendLogTracking", "sendLogTracking", "getCurrentAccount", "connectAccount",
                                        "configLanguage", "configLanguage", "configLanguage", "configLanguage"}));
    EXPECT_EQ(Engine::AsString(calls[1].args.at(0)), "s1");
    EXPECT_EQ(Engine::AsString(calls[2].args.at(0)), "Ann");
    EXPECT_EQ(Engine::AsString(calls[4].args.at(0)), "7");
    EXPECT_EQ(Engine::AsString(calls[5].args.at(0)), "x");
    // Tracking without parameters still passes a second argument, an empty JSON object.
    EXPECT_EQ(Engine::AsString(calls[5].args.at(1)), "{}");
    EXPECT_EQ(Engine::AsString(calls[6].args.at(1)), R"({"a":1})");
    // The match is exact: "vn" gives Vietnamese, while "VN" falls to English just as the unknown
    // "fr" does.
    const char* languages[] = {"VIETNAMESE", "ENGLISH", "ENGLISH", "ENGLISH"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Engine::AsObject(calls[9 + i].args.at(0))->ToString(), languages[i]);
}

TEST_F(AccountBridgeTest, AccountFlagsFollowTheSdkAtEachQuery) {
    // With no current user the account counts as a guest and as not linked.
    EXPECT_TRUE(PluginsManager::IsGuestAccount());
    EXPECT_FALSE(PluginsManager::IsLinkedAccount());

    auto profile = std::make_shared<FakeJavaObject>();
    bool linked = false;
    // Captures `linked` by reference and answers afresh at each call, so the flip below shows up
    // only if the manager asks the SDK again instead of keeping the value from when the user was
    // built.
    profile->On("isLinkedAccount", [&](const auto&) { return JavaValue{linked}; });
    profile->Answer("getEkycVerified", true);
    profile->Answer("getUserId", std::string("u-9"));
    const auto javaUser = JavaUser("s1", "Ann", profile);
    PluginsManager::curUser = QIDUser(std::shared_ptr<Engine::JavaObject>(javaUser));
    EXPECT_EQ(PluginsManager::curUser->Profile.Sub, "s1");
    EXPECT_EQ(PluginsManager::curUser->Profile.ID, "u-9");
    EXPECT_TRUE(PluginsManager::curUser->Profile.EKYCVerified);
    EXPECT_EQ(PluginsManager::curUser->Authentication.ExpireIn, "3600");
    EXPECT_EQ(PluginsManager::curUser->Authentication.AccessToken, "at-s1");
    EXPECT_FALSE(PluginsManager::IsGuestAccount());  // the SDK answers no guest flag
    EXPECT_FALSE(PluginsManager::IsLinkedAccount());
    linked = true;
    EXPECT_TRUE(PluginsManager::IsLinkedAccount());
}

// Stands outside the fixture because that always brings a working SDK; the loop and the manager
// are therefore reset by hand at both ends.
TEST(AccountBridgeSdkMissingTest, SignInsFailAFrameLaterInsteadOfWaitingForEver) {
    Engine::Loop::Reset();
    PluginsManager::ResetForTests();
    FakeAccountSdk sdk(false);
    std::vector<std::string> answers;
    {
        Engine::LogCapture capture;
        Engine::GameObject::Create("Run").AddComponent<QIDRunObject>();
        EXPECT_TRUE(capture.Has(Engine::LogLevel::Error, "Plugin QIDInstance error"));
    }
    const auto fail = [&](const std::string& error) { answers.push_back(error); };
    PluginsManager::Login({}, fail, {});
    PluginsManager::AutoLogin({}, fail, {});
    PluginsManager::LinkAccount({}, fail, {});
    PluginsManager::Logout({}, fail, {});
    PluginsManager::SetLanguage("vn");  // nothing to reach, nothing breaks
    EXPECT_TRUE(answers.empty());
    Engine::Loop::Advance(1);
    // These failures use the same queue as real answers: none inside the call, one after the first
    // frame, and all four after three more.
    EXPECT_EQ(answers.size(), 1u);
    Engine::Loop::Advance(3);
    EXPECT_EQ(answers, std::vector<std::string>(4, "account SDK missing"));
    PluginsManager::ResetForTests();
    Engine::Loop::Reset();
}

// Four SDK threads answer 2,500 times each while the main thread pumps: every answer arrives
// once, in order per thread. Run under ThreadSanitizer too.
TEST_F(AccountBridgeTest, ManyAnswersFromSeveralThreadsEachArriveOnceInOrder) {
    Wake();
    constexpr int kThreads = 4, kEach = 2500;
    std::vector<std::vector<int>> seen(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // Callbacks run on the main thread inside `Frame`, so `seen` needs no lock although four
        // threads produce the answers. List `t` belongs to proxy `t`, since the logins are made in
        // that order.
        PluginsManager::Login({}, [&seen, t](const std::string& text) { seen[t].push_back(std::stoi(text)); }, {});
    }
    std::atomic<int> finished = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop changes it while the thread is already
        // running.
        threads.emplace_back([&, t] {
            const auto proxy = sdk.Proxy(static_cast<std::size_t>(t));
            for (int i = 0; i < kEach; ++i) proxy->Invoke("onFail", {std::to_string(i)});
            ++finished;
        });
    }
    int frames = 0;
    const auto delivered = [&] {
        std::size_t total = 0;
        for (const auto& list : seen) total += list.size();
        return total;
    };
    // One answer per frame means at least 10,000 frames for 4 x 2,500 answers. The cap of 40,000
    // leaves room for frames that find the queue empty and ends the loop if an answer is lost.
    while (delivered() < kThreads * kEach && frames < 4 * kThreads * kEach) {
        Engine::Loop::Frame(1.0 / 60.0);
        ++frames;
        if (finished < kThreads && frames % 64 == 0) std::this_thread::yield();
    }
    // Joined before the first ASSERT, which returns on failure: destroying a thread that is still
    // joinable would end the whole process.
    for (auto& thread : threads) thread.join();
    // Spare frames give a duplicated answer the chance to arrive and spoil the sizes checked next.
    Frames(3);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach)) << t;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << t;
    }
}

}  // namespace

namespace {

using Vexor::QID::Demo::LoginDemo;

TEST_F(AccountBridgeTest, TheDemoSignsInShowsTheFlagsAndSignsOut) {
    Wake();
    Engine::GameObject& go = Engine::GameObject::Create("Demo");
    LoginDemo& demo = go.AddComponent<LoginDemo>();
    demo.messageText = Engine::Ref<Engine::Text>(go.AddComponent<Engine::Text>());
    demo.propCheck = Engine::Ref<Engine::Text>(Engine::GameObject::Create("Check").AddComponent<Engine::Text>());
    int loggedIn = 0, failed = 0, loggedOut = 0;
    demo.OnLoggedIn.AddListener([&] { ++loggedIn; });
    demo.OnAutoLoginFail.AddListener([&] { ++failed; });
    demo.OnLoggedOut.AddListener([&] { ++loggedOut; });
    demo.CheckGuestAndLinked();
    EXPECT_EQ(demo.propCheck->GetText(), "Please login first");
    Frames(1);  // Start: the silent sign-in
    ASSERT_EQ(sdk.MethodsCalledCount("getCurrentAccount"), 1);
    // The silent sign-in made in `Start` holds proxy 0, `OnLogin` then gets 1 and `Logout` 2. A
    // cancelled silent sign-in counts as an auto-login failure.
    FakeAccountSdk::OnSdkThread([&] { sdk.Proxy(0)->Invoke("onCancel", {}); });
    Frames(1);
    EXPECT_EQ(demo.messageText->GetText(), "Cancel");
    demo.OnLogin();
    FakeAccountSdk::OnSdkThread([&] { sdk.Proxy(1)->Invoke("onSuccess", {std::shared_ptr<Engine::JavaObject>(JavaUser("s1", "Ann"))}); });
    Frames(1);
    EXPECT_EQ(demo.messageText->GetText(), "Welcome: Ann");
    demo.CheckGuestAndLinked();
    EXPECT_EQ(demo.propCheck->GetText(), "isGuest: False\nisLinked: False");
    demo.Logout();
    FakeAccountSdk::OnSdkThread([&] { sdk.Proxy(2)->Invoke("onSuccess", {true}); });
    Frames(1);
    EXPECT_EQ(demo.messageText->GetText(), "Logged out");
    // Signing out also clears the demo's own user, not just the message.
    EXPECT_FALSE(demo.user);
    EXPECT_EQ(std::tuple(loggedIn, failed, loggedOut), std::tuple(1, 1, 1));
}

}  // namespace
