#pragma once
// Rewarded ads through the installed mediation module (IRewardedAdsModule): without one no ad is
// ever ready and a show fails at once.
#include <functional>
#include <string>

#include "app/account/ports/AdsModule.h"
#include "core/base/LibSingleton.h"

namespace Vexor::Drivora2 {

/// The ads manager.
class AdsManager : public Vexor::Lib::Singleton<AdsManager> {
public:
    /// Nothing to prepare: the module loads its videos once installed.
    void Preload() {}

    /// True when the module has a rewarded video loaded; false without a module.
    bool IsRewardVideoReady();
    /// Reports the watch ("ads_reward" with "ad_type" "video" and the placement as "zone"),
    /// then shows the video: onCompleted when watched, else onFailed when given. Without a
    /// module it fails at once.
    void ShowRewardVideo(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed = {});
};

}  // namespace Vexor::Drivora2
