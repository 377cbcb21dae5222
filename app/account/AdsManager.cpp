#include "app/account/AdsManager.h"

#include "app/tracking/VexorTracking.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {
namespace {

std::shared_ptr<IRewardedAdsModule>& Module() {
    static std::shared_ptr<IRewardedAdsModule> module;
    return module;
}

}  // namespace

void AdsManager::SetModule(std::shared_ptr<IRewardedAdsModule> module) { Module() = std::move(module); }

bool AdsManager::IsRewardVideoReady() { return Module() && Module()->IsRewardVideoReady(); }

void AdsManager::ShowRewardVideo(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed) {
    VexorTracking::Instance().LogRewardedAd("video", placement);
    if (Module()) return Module()->ShowRewardVideo(placement, std::move(onCompleted), std::move(onFailed));
    Engine::Log::Warning("[Ads] no ads module; the rewarded video of \"{0}\" fails", placement);
    if (onFailed) onFailed();
}

}  // namespace Vexor::Drivora2
