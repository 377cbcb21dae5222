#pragma once
// Local notifications on the game's channel. The device's notification service is not reached
// yet: scheduled notifications are kept in a list.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/DrivoraSingleton.h"
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// One scheduled local notification.
struct ScheduledNotification {
    std::int32_t id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    Engine::DateTime fireTime;  // local time
};

/// The boot scene's notifications manager.
class RacingMobileNotificationManager : public Vexor::Drivora::Singleton<RacingMobileNotificationManager> {
public:
    /// The game's channel.
    std::string channelId = "drivora_channel";
    std::string channelName = "Drivora";
    std::string channelDescription = "Drivora notifications";
    /// True when the app was opened from a notification.
    bool openedFromNotification = false;

    /// Registers the channel, then reports "start_game_notification" when the app was opened
    /// from a notification, else "start_game".
    void Init();
    /// Cancels the scheduled notification of that id (nothing when none).
    void CancelNotification(std::int32_t id);
    /// Schedules a notification at a local time on the game's channel.
    void SetNotification(std::int32_t id, const std::string& title, const std::string& text, const std::string& smallIcon,
                         const std::string& largeIcon, Engine::DateTime fireTime);
    /// The notifications scheduled and not cancelled, oldest first.
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled; }

private:
    std::vector<ScheduledNotification> scheduled;
};

}  // namespace Vexor::Drivora2
