/*
 * Renews the reward points and the car trial independently, each when its own deadline passes.
 */
#include "app/account/WorldmapModeData.h"

#include "app/time/GlobalTime.h"

namespace Vexor::Drivora2 {

void WorldmapModeData::CreateNew() {
    Reset();
    CarTrialReset();
}

bool WorldmapModeData::InitData() {
    const Engine::DateTime now = GlobalTime::GetTime();
    // Both results are taken before any reset, since a reset moves its deadline four hours ahead;
    // reaching the deadline exactly counts as run out.
    const bool pointsRunOut = now >= rt;
    const bool trialRunOut = now >= ctrt;
    if (pointsRunOut) Reset();
    if (trialRunOut) CarTrialReset();
    return pointsRunOut || trialRunOut;
}

void WorldmapModeData::Reset() {
    rt = GlobalTime::GetTime() + Engine::TimeSpan::FromHours(kResetTimeHours);
    frrps.clear();
}

void WorldmapModeData::CarTrialReset() {
    ctrt = GlobalTime::GetTime() + Engine::TimeSpan::FromHours(kCarTrialResetTimeHours);
    ctc = false;
}

}  // namespace Vexor::Drivora2
