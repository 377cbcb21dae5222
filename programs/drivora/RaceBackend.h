#pragma once
// The race's backend requests, sent through the log, leaderboard and game-level service calls.
#include <cstdint>
#include <functional>
#include <string>

#include "race/ports/RaceBackend.h"

namespace Vexor::Drivora2 {

/// The race's end and restart requests on the backend façades.
class WSRaceBackend final : public IRaceBackend {
public:
    void WriteLog(const std::string& text) override;
    void updateWeeklyMission(const std::string& missionID, float time) override;
    void StartGameLevel(std::int32_t chapter, std::int32_t track, std::function<void(std::int32_t count)> onSuccess) override;
};

}  // namespace Vexor::Drivora2
