/*
 * Forwards rewarded-video calls to whichever ads module is current at the time of the call.
 */
#include "app/account/AdsManager.h"

#include "app/tracking/VexorTracking.h"

namespace Vexor::Drivora2 {
bool AdsManager::IsRewardVideoReady() { return IRewardedAdsModule::Current().IsRewardVideoReady(); }

void AdsManager::ShowRewardVideo(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed) {
    // Logged before the module is asked, so a show that then fails has been reported too.
    VexorTracking::Instance().LogRewardedAd("video", placement);
    IRewardedAdsModule::Current().ShowRewardVideo(placement, std::move(onCompleted), std::move(onFailed));
}

}  // namespace Vexor::Drivora2
