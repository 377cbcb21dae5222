/*
 * Exercises anonymous and platform sign-in, identity links and account removal against a
 * device-local service and a scripted one, and log-ins on two platform clients. A service call
 * hands back a task at once and the frame loop ends it, so a test advances the loop, checks the
 * task and then reads the player from the service. A session outlives the service object that
 * opened it until its token is cleared or the account deleted.
 */
#include <gtest/gtest.h>

#include "engine/objects/Loop.h"
#include "engine/services/GamesPlatform.h"
#include "engine/services/PlayerAuthentication.h"
#include "tests/support/TempDataFolder.h"

using namespace Engine;

namespace {

class PlayerAuthenticationTest : public Testing::DataFolderTest {
protected:
    // The folder is set up before the loop is reset, and TearDown goes the other way round, so the
    // loop is reset while the folder still exists.
    void SetUp() override {
        DataFolderTest::SetUp();
        Loop::Reset();
    }
    void TearDown() override {
        Loop::Reset();
        DataFolderTest::TearDown();
    }
    /// Runs frames until the task ends; false when it has not after 10 frames.
    static bool Await(const AuthenticationTaskPtr& task) {
        // The limit keeps a task that never ends from hanging the run. A task that has ended by
        // failing also counts as completed, so tests that care look at its error as well.
        for (int i = 0; i < 10 && !task->IsCompleted(); ++i) Loop::Advance(1);
        return task->IsCompleted();
    }

    DeviceLocalAuthentication auth;
};

TEST_F(PlayerAuthenticationTest, AnonymousPlayersKeepTheirIdUntilTheTokenIsCleared) {
    EXPECT_FALSE(auth.SessionTokenExists());
    const auto first = auth.SignInAnonymously();
    // Signing in takes effect with a frame, not within the call, even with nothing to wait for.
    EXPECT_FALSE(first->IsCompleted());
    EXPECT_FALSE(auth.IsSignedIn());
    Loop::Advance(1);
    ASSERT_TRUE(first->IsCompleted());
    EXPECT_FALSE(first->IsFaulted());
    EXPECT_TRUE(auth.IsSignedIn());
    const std::string id = auth.PlayerId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);

    auth.SignOut();
    EXPECT_FALSE(auth.IsSignedIn());
    EXPECT_TRUE(auth.SessionTokenExists());
    // A second object knows the player only through what the first one kept, so an equal id shows
    // that the session was stored.
    DeviceLocalAuthentication later;  // the next start of the game
    ASSERT_TRUE(Await(later.SignInAnonymously()));
    EXPECT_EQ(later.PlayerId(), id);

    later.ClearSessionToken();
    EXPECT_FALSE(later.SessionTokenExists());
    // With no token left there is nothing to return to, and a new player is made.
    ASSERT_TRUE(Await(later.SignInAnonymously()));
    EXPECT_NE(later.PlayerId(), id);
}

TEST_F(PlayerAuthenticationTest, OneGamesCodeIsOnePlayerAndLinksShowAsIdentities) {
    ASSERT_TRUE(Await(auth.SignInWithGamesCode("code-a")));
    const std::string player = auth.PlayerId();
    ASSERT_TRUE(Await(auth.GetPlayerInfo()));
    ASSERT_EQ(auth.LastPlayerInfo().identities.size(), 1u);
    EXPECT_EQ(auth.LastPlayerInfo().identities[0].typeId, IPlayerAuthentication::kGamesIdentity);
    auth.SignOut(true);
    // The code leads back to the player it made on first use, so the id must match.
    ASSERT_TRUE(Await(auth.SignInWithGamesCode("code-a")));
    EXPECT_EQ(auth.PlayerId(), player);

    ASSERT_TRUE(Await(auth.SignInAnonymously()));  // the kept session: the same player
    EXPECT_EQ(auth.PlayerId(), player);
    auth.ClearSessionToken();
    ASSERT_TRUE(Await(auth.SignInAnonymously()));
    // The first player already holds this code, and the new anonymous one cannot take it over. The
    // task still completes; the refusal shows in its error kind.
    const auto taken = auth.LinkWithGamesCode("code-a");
    ASSERT_TRUE(Await(taken));
    EXPECT_EQ(taken->ErrorKind(), AuthenticationErrorKind::AuthenticationError);

    auth.ClearSessionToken();
    ASSERT_TRUE(Await(auth.SignInAnonymously()));
    ASSERT_TRUE(Await(auth.LinkWithGamesCode("code-b")));
    // Had this sign-in kept the current player, two identities would be listed below, code-b being
    // linked already.
    ASSERT_TRUE(Await(auth.SignInWithGameCenter({"sig", "T:1", "https://k", "salt", 17})));
    ASSERT_TRUE(Await(auth.GetPlayerInfo()));
    EXPECT_EQ(auth.LastPlayerInfo().identities.size(), 1u);  // the game-centre player is another one
    ASSERT_TRUE(Await(auth.UnlinkGameCenter()));
    ASSERT_TRUE(Await(auth.GetPlayerInfo()));
    EXPECT_TRUE(auth.LastPlayerInfo().identities.empty());
    ASSERT_TRUE(Await(auth.DeleteAccount()));
    EXPECT_FALSE(auth.IsSignedIn());
    EXPECT_FALSE(auth.SessionTokenExists());
}

TEST_F(PlayerAuthenticationTest, CallsThatNeedAPlayerFailAsAuthenticationErrors) {
    // The four calls are all made before the first is awaited, on a service where nobody has
    // signed in. They return failed tasks, each with a message.
    for (const auto& task : {auth.GetPlayerInfo(), auth.LinkWithGamesCode("c"), auth.UnlinkGames(), auth.DeleteAccount()}) {
        ASSERT_TRUE(Await(task));
        EXPECT_EQ(task->ErrorKind(), AuthenticationErrorKind::AuthenticationError);
        EXPECT_FALSE(task->Error().empty());
    }
}

TEST_F(PlayerAuthenticationTest, TheScriptedServiceAnswersLateAndFailsOnCue) {
    ScriptedAuthentication scripted;
    scripted.answerFrames = 3;
    scripted.identities = {{"google-play-games", "g1"}};
    // The failure is used up by the next call of that name: c1 fails and c2 goes through.
    scripted.FailNext("SignInWithGamesCode", AuthenticationErrorKind::RequestFailed, "offline");
    const auto failed = scripted.SignInWithGamesCode("c1");
    // With answerFrames at 3 the task is still open after two frames and ends on the third.
    Loop::Advance(2);
    EXPECT_FALSE(failed->IsCompleted());
    Loop::Advance(1);
    EXPECT_EQ(failed->ErrorKind(), AuthenticationErrorKind::RequestFailed);
    EXPECT_FALSE(scripted.IsSignedIn());
    ASSERT_TRUE(Await(scripted.SignInWithGamesCode("c2")));
    EXPECT_TRUE(scripted.IsSignedIn());
    ASSERT_TRUE(Await(scripted.GetPlayerInfo()));
    EXPECT_EQ(scripted.LastPlayerInfo().identities, scripted.identities);
    // The log also holds the call that failed, and a call's argument follows its name after a
    // colon.
    EXPECT_EQ(scripted.calls, (std::vector<std::string>{"SignInWithGamesCode:c1", "SignInWithGamesCode:c2", "GetPlayerInfo"}));
}

TEST_F(PlayerAuthenticationTest, WithoutAGamesPlatformSignInsEndInternalErrorAFrameLater) {
    NoGamesPlatformClient client;
    std::optional<SignInStatus> status;
    // The callback writes to a local by reference, and the empty optional shows that it has not
    // run yet.
    client.Authenticate([&](SignInStatus s) { status = s; });
    EXPECT_FALSE(status);
    Loop::Advance(1);
    EXPECT_EQ(status, SignInStatus::InternalError);
    EXPECT_EQ(ToString(SignInStatus::Canceled), "Canceled");

    LocalSocialNetworkSdk sdk;
    bool initialised = false;
    sdk.Init([&] { initialised = true; }, {});
    // Init calls back before it returns, whereas the log-in below is given a frame to report.
    EXPECT_TRUE(initialised && sdk.IsInitialized());
    std::optional<SocialLoginResult> result;
    sdk.LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { result = r; });
    Loop::Advance(1);
    ASSERT_TRUE(result);
    // A result arrives, yet nobody is logged in: callers must not take the callback for success.
    EXPECT_FALSE(sdk.IsLoggedIn());
}

}  // namespace
