/*
 * Turns the backend's raw timer values into the state of a build record, and finds a record by its
 * blueprint id.
 */
#include "items/BlueprintBuildData.h"

namespace Vexor::Drivora2 {

void BlueprintProgress::ApplyBuildTimer(std::int64_t startTime, std::int64_t claimTime, std::int64_t skipTime, std::int32_t countUseReduce,
                                        Engine::DateTime now) {
    if (startTime <= 0) {
        IsBuilding = false;
        IsCompleted = startTime == -1;
        return;
    }
    StartTime = Engine::DateTime::FromUnixSeconds(startTime);
    ClaimTime = Engine::DateTime::FromUnixSeconds(claimTime);
    SkipTime = Engine::TimeSpan::FromSeconds(static_cast<double>(skipTime));
    UseReduceTimes = countUseReduce;
    IsBuilding = true;
    // Skipped seconds count as passed: with ClaimTime at 1000 and 300 skipped, the build is
    // completed from 700 on.
    IsCompleted = now + SkipTime >= ClaimTime;
}

BlueprintProgress* BlueprintBuildData::GetBlueprintBuildProgress(std::int32_t itemId) {
    // The result points into the vector, so adding or removing records can invalidate it.
    for (BlueprintProgress& progress : ListBlueprintProgress)
        if (progress.Id == itemId) return &progress;
    return nullptr;
}

}  // namespace Vexor::Drivora2
