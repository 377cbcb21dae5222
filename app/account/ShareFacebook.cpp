/*
 * Calls the two shot hooks back to back, asks the share sheet for a target, and reports through
 * one outcome callback if it was given.
 */
#include "app/account/ShareFacebook.h"

#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {
void ShareFacebook::ActiveShareFB(std::function<void()> onPreShot, std::function<void()> onAfterShot,
                                  std::function<void(const std::string& target)> onSuccess, std::function<void()> onFail) {
    if (onPreShot) onPreShot();
    if (onAfterShot) onAfterShot();
    const std::optional<std::string> target = IShareSheet::Current().Share();
    // No target means the share failed.
    if (target) {
        if (onSuccess) onSuccess(*target);
        return;
    }
    Engine::Log::Warning("[Share] the share failed");
    if (onFail) onFail();
}

}  // namespace Vexor::Drivora2
