/*
 * Keeps scheduled notifications in a list in the order they were added, and picks which app-start
 * event goes to tracking. A caller that wants one entry per id cancels before it sets, as the
 * live-event follow-up does.
 */
#include "app/startup/RacingMobileNotificationManager.h"

#include <algorithm>

#include "app/tracking/VexorTracking.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

void RacingMobileNotificationManager::Init() {
    Engine::Log::Info("[Notification] channel {0} ({1}) registered", channelId, channelName);
    if (openedFromNotification)
        VexorTracking::Instance().LogStartGameNotification();
    else
        VexorTracking::Instance().LogStartGame();
}

void RacingMobileNotificationManager::CancelNotification(std::int32_t id) {
    // Removes every entry with this id, so duplicates go together; an unknown id leaves the list
    // as it was.
    std::erase_if(scheduled, [id](const ScheduledNotification& n) { return n.id == id; });
}

void RacingMobileNotificationManager::SetNotification(std::int32_t id, const std::string& title, const std::string& text,
                                                      const std::string& smallIcon, const std::string& largeIcon,
                                                      Engine::DateTime fireTime) {
    scheduled.push_back({id, title, text, smallIcon, largeIcon, fireTime});
    Engine::Log::Info("[Notification] {0} \"{1}\" at {2}", id, title, fireTime.ToString());
}

}  // namespace Vexor::Drivora2
