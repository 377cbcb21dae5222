#pragma once
// Sharing a screenshot to the social app through the installed share sheet (IShareSheet): without
// one every share fails.
#include <functional>
#include <string>

#include "app/account/ports/ShareSheet.h"

namespace Vexor::Drivora2 {

/// The screenshot share.
class ShareFacebook {
public:
    /// Runs onPreShot, takes the shot (headless: no picture), runs onAfterShot, then shares:
    /// onSuccess with the target, else onFail when given.
    static void ActiveShareFB(std::function<void()> onPreShot, std::function<void()> onAfterShot,
                              std::function<void(const std::string& target)> onSuccess, std::function<void()> onFail = {});
};

}  // namespace Vexor::Drivora2
