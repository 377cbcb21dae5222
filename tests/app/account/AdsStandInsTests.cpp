// The lobby ad state's interstitial cooldown, and the ads and share stand-ins without their
// services.
#include <gtest/gtest.h>

#include "app/account/AdsLobbyData.h"
#include "app/account/AdsManager.h"
#include "app/account/ShareFacebook.h"
#include "tests/engine/EngineFixture.h"

using namespace Vexor::Drivora2;

namespace {

/// The clock fixed.
class AdsStandInsTest : public EngineTest {
protected:
    // With the clock fixed, the ready times below can be compared exactly instead of within a
    // tolerance.
    AdsStandInsTest() { Engine::DateTime::SetUtcNowForTests(now); }
    ~AdsStandInsTest() override { Engine::DateTime::SetUtcNowForTests(std::nullopt); }

    const Engine::DateTime now{2024, 5, 6, 7, 8, 9, Engine::DateTimeKind::Utc};
};

}  // namespace

TEST_F(AdsStandInsTest, ARewardedAdRestartsTheInterstitialCooldownFromNow) {
    AdsLobbyData lobby;
    // The default state already starts a cooldown, so a new player's first interstitial has to
    // wait as well.
    lobby.SetDefaultData();
    const Engine::TimeSpan cooldown = Engine::TimeSpan::FromSeconds(AdsLobbyData::kInterstitialTimeRefreshSeconds);
    EXPECT_EQ(lobby.irt, now + cooldown);
    Engine::DateTime::SetUtcNowForTests(now + Engine::TimeSpan::FromHours(1));
    lobby.ResetShowInterstitialReadyTime();
    // The clock moved an hour, and the new ready time is that later moment plus one cooldown.
    // Adding to the old ready time would give two cooldowns from the start and miss the hour.
    EXPECT_EQ(lobby.irt, now + Engine::TimeSpan::FromHours(1) + cooldown);
}

TEST_F(AdsStandInsTest, WithoutServicesNoAdIsReadyAShownAdFailsAndAShareFails) {
    EXPECT_FALSE(AdsManager::Instance().IsRewardVideoReady());
    int completed = 0, failed = 0;
    AdsManager::Instance().ShowRewardVideo(
        "box_ads", [&] { ++completed; }, [&] { ++failed; });
    EXPECT_EQ(completed, 0);
    // The failure callback has run by the time the call returns, and just once, so a caller
    // waiting for either answer is not left hanging.
    EXPECT_EQ(failed, 1);
    std::vector<std::string> steps;
    ShareFacebook::ActiveShareFB([&] { steps.push_back("pre"); }, [&] { steps.push_back("after"); },
                                 [&](const std::string& target) { steps.push_back("shared " + target); },
                                 [&] { steps.push_back("failed"); });
    // Both steps around the share run even though it fails, and the failure comes last.
    EXPECT_EQ(steps, (std::vector<std::string>{"pre", "after", "failed"}));
}
