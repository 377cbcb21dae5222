#pragma once
// The lobby's advertising state in the misc account record, in the least form the reward screens
// need: the interstitial cooldown. The lobby completes it; the keys it owns are kept as read.
#include "app/UserDataSaveData.h"
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// The lobby ad state, nested under "AdsLobbyData".
class AdsLobbyData : public IUserDataSection {
public:
    /// Seconds between the end of a rewarded ad and the next interstitial (the lobby's ad
    /// configuration sets it).
    static inline float InterstitialTimeRefresh = 0.0f;

    /// The account's lobby ad state, or nullptr while the misc record holds none.
    static AdsLobbyData* Current();

    /// Restarts the interstitial cooldown: ready time ("irt") = trusted time + InterstitialTimeRefresh.
    void ResetShowInterstitialReadyTime();
    /// When an interstitial may show next; the date-time default while none was set.
    Engine::DateTime InterstitialReadyTime() const;

    /// A new state: the cooldown restarted.
    void CreateNew() override { ResetShowInterstitialReadyTime(); }
    /// Nothing.
    void InitData() override {}
    Engine::Json ToJson() const override { return state; }
    /// Any object; throws JsonFieldError otherwise, or when "irt" is not a date-time text.
    void FromJson(const Engine::Json& value) override;

private:
    Engine::Json state = Engine::Json::object();  // every key as read, "irt" kept current
};

}  // namespace Vexor::Drivora2
