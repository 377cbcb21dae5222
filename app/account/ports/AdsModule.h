#pragma once
// The rewarded-ads mediation module, installed by the services that own it. Until then the
// stand-in never has a video ready and fails every show at once.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

/// The ads mediation module as the game drives it.
class IRewardedAdsModule {
public:
    virtual ~IRewardedAdsModule() = default;
    /// True when a rewarded video is loaded. Stand-in: false.
    virtual bool IsRewardVideoReady() { return false; }
    /// Shows a rewarded video; onCompleted once it was watched to the end, else onFailed (a
    /// failure or an early close). Stand-in: a warning, then onFailed.
    virtual void ShowRewardVideo(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed) {
        Engine::Log::Warning("[Ads] no ads module; the rewarded video of \"{0}\" fails", placement);
        if (onFailed) onFailed();
    }

    /// Installs the module (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IRewardedAdsModule> module) { InstalledSlot<IRewardedAdsModule>::Install(std::move(module)); }
    /// The installed module, else the stand-in.
    static IRewardedAdsModule& Current() { return InstalledSlot<IRewardedAdsModule>::Current(); }
};

}  // namespace Vexor::Drivora2
