/*
 * Passes each race request straight on to one static backend call and keeps no state of its own;
 * the caller's success callback is moved along, and the trailing arguments are left as empty `{}`.
 */
#include "programs/drivora/RaceBackend.h"

#include <utility>

#include "backend/connection/WSLog.h"
#include "backend/facades/WSGameLevel.h"
#include "backend/facades/WSLeaderBoard.h"

namespace Vexor::Drivora2 {

void WSRaceBackend::WriteLog(const std::string& text) { WSLog::WriteLog(text); }

void WSRaceBackend::updateWeeklyMission(const std::string& missionID, float time) {
    WSLeaderBoard::updateWeeklyMission(missionID, time, {});
}

void WSRaceBackend::StartGameLevel(std::int32_t chapter, std::int32_t track, std::function<void(std::int32_t count)> onSuccess) {
    WSGameLevel::StartGameLevel(chapter, track, std::move(onSuccess), {});
}

}  // namespace Vexor::Drivora2
