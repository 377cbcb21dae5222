#pragma once
// Build records of blueprints being assembled in the factory.
#include <cstdint>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/TimeSpan.h"

namespace Vexor::Drivora2 {

/// One blueprint build: when it started, when it can be claimed, the time skipped so far and
/// how often an advert shortened it.
struct BlueprintProgress {
    std::int32_t Id = 0;  // the blueprint item id
    Engine::DateTime StartTime;
    Engine::DateTime ClaimTime;
    Engine::TimeSpan SkipTime;
    std::int32_t UseReduceTimes = 0;
    bool IsBuilding = false;
    bool IsCompleted = false;

    /// The build-timer rule, with the backend's values (seconds since 1970 and seconds):
    /// startTime <= 0 stops the build (completed when it is -1) and keeps the times; otherwise
    /// the times are taken, the build runs and is completed once now + SkipTime reaches ClaimTime.
    void ApplyBuildTimer(std::int64_t startTime, std::int64_t claimTime, std::int64_t skipTime, std::int32_t countUseReduce,
                         Engine::DateTime now);
};

/// The build records of the inventory.
class BlueprintBuildData {
public:
    /// The records, saved as "lbp".
    std::vector<BlueprintProgress> ListBlueprintProgress;
    /// The first record of that blueprint, or nullptr.
    BlueprintProgress* GetBlueprintBuildProgress(std::int32_t itemId);
};

}  // namespace Vexor::Drivora2
