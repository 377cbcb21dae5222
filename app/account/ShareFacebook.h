#pragma once
// Sharing a screenshot to the social app. The share sheet is installed by the services that own
// it; without one every share fails.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vexor::Drivora2 {

/// The platform's share sheet.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    /// Shares the picture just taken; the share target on success, none on failure.
    virtual std::optional<std::string> Share() = 0;
};

/// The screenshot share.
class ShareFacebook {
public:
    /// Installs the share sheet (an empty pointer removes it).
    static void SetShareSheet(std::shared_ptr<IShareSheet> sheet);
    /// Runs onPreShot, takes the shot (headless: no picture), runs onAfterShot, then shares:
    /// onSuccess with the target, else onFail when given.
    static void ActiveShareFB(std::function<void()> onPreShot, std::function<void()> onAfterShot,
                              std::function<void(const std::string& target)> onSuccess, std::function<void()> onFail = {});
};

}  // namespace Vexor::Drivora2
