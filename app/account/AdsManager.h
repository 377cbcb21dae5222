#pragma once
// Rewarded ads. The mediation module is installed by the services that own it; without one no ad
// is ever ready and a show fails at once.
#include <functional>
#include <memory>
#include <string>

#include "core/base/LibSingleton.h"

namespace Vexor::Drivora2 {

/// The ads mediation module as the game drives it.
class IRewardedAdsModule {
public:
    virtual ~IRewardedAdsModule() = default;
    /// True when a rewarded video is loaded.
    virtual bool IsRewardVideoReady() = 0;
    /// Shows a rewarded video; onCompleted once it was watched to the end, else onFailed (a
    /// failure or an early close).
    virtual void ShowRewardVideo(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed) = 0;
};

/// The ads manager.
class AdsManager : public Vexor::Lib::Singleton<AdsManager> {
public:
    /// Installs the mediation module (an empty pointer removes it).
    static void SetModule(std::shared_ptr<IRewardedAdsModule> module);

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
