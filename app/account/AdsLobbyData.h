#pragma once
// The lobby's advertising state, kept in the account's misc record: the timed lobby reward, the
// interstitial gate and the watch counts of video-priced offers.
#include <cstdint>
#include <vector>

#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// Videos watched for one offer.
struct VideoIapData {
    std::int32_t id = 0;  // offer id
    std::int32_t wc = 0;  // videos watched

    static void Fields(auto& self, auto&& field) {
        field("id", self.id);
        field("wc", self.wc);
    }
};

/// {"ri", "ic", "rt", "csi", "irt", "lc", "vid"}. The lobby's ad configuration comes with the
/// ads feature; until then its refresh times are the stand-ins below.
struct AdsLobbyData {
    /// Hours a lobby reward lasts (the configuration's TimeRefresh; stand-in).
    static constexpr double kTimeRefreshHours = 0.0;
    /// Seconds between interstitials (the configuration's InterstitialTimeRefresh default).
    static constexpr double kInterstitialTimeRefreshSeconds = 300.0;

    std::int32_t ri = 0;   // index of the current lobby reward
    bool ic = false;       // the current lobby reward was claimed
    Engine::DateTime rt;   // when the current lobby reward expires
    bool csi = false;      // interstitials allowed
    Engine::DateTime irt;  // earliest time of the next interstitial
    Engine::DateTime lc;   // last check of the watch counts (local time)
    std::vector<VideoIapData> vid;
    bool fsads = false;  // not saved: interstitials forced for this run

    /// Reward 0 unclaimed, the reward and interstitial timers from the trusted time, the last
    /// check now in local time, no interstitial allowed yet.
    void SetDefaultData();
    /// After a load; the ads feature adds its checks.
    void InitData() {}
    /// Restarts the interstitial cooldown from the trusted time.
    void ResetShowInterstitialReadyTime();

    static void Fields(auto& self, auto&& field) {
        field("ri", self.ri);
        field("ic", self.ic);
        field("rt", self.rt);
        field("csi", self.csi);
        field("irt", self.irt);
        field("lc", self.lc);
        field("vid", self.vid);
    }
};

}  // namespace Vexor::Drivora2
