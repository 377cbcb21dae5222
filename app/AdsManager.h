#pragma once
// The rewarded-ads manager of the boot scene. No ads module is connected yet: no video is ever
// ready and every show fails.
#include <functional>
#include <string>

#include "core/base/DrivoraSingleton.h"

namespace Vexor::Drivora2 {

/// Shows rewarded videos by placement.
class AdsManager : public Vexor::Drivora::Singleton<AdsManager> {
public:
    /// Nothing to prepare (the ads module is set up when the object is created).
    void Preload() {}
    /// True when a rewarded video is loaded. Always false here.
    bool IsRewardVideoReady() const { return false; }
    /// Shows a rewarded video for the placement; onCompleted when watched, else onFailed (when given).
    void ShowRewardVideo(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed);
};

}  // namespace Vexor::Drivora2
