/*
 * Answers a rewarded-video request with a logged warning and the failure callback, run before the
 * call returns.
 */
#include "app/AdsManager.h"

#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

void AdsManager::ShowRewardVideo(const std::string& placement, std::function<void()>, std::function<void()> onFailed) {
    Engine::Log::Warning("[AdsManager] no rewarded video for \"{0}\"", placement);
    if (onFailed) onFailed();
}

}  // namespace Vexor::Drivora2
