/*
 * Resets a record's counters, times and list, and renumbers the list's entries by position.
 */
#include "app/BoxAdsSaveData.h"

#include "app/GlobalTime.h"

namespace Vexor::Drivora {

void BoxAdsSaveData::SetDefaultData() {
    const Engine::DateTime now = Vexor::Drivora2::GlobalTime::GetTime();
    ri = 0;
    cri = 0;
    rt = now + Engine::TimeSpan::FromHours(kResetTimeHours);
    ards.clear();
    wt = now - Engine::TimeSpan::FromHours(1);
}

void BoxAdsSaveData::InitData() {
    // An empty list resets the counters and times too, not just the list.
    if (ards.empty()) SetDefaultData();
    for (std::size_t i = 0; i < ards.size(); ++i) ards[i].Index = static_cast<std::int32_t>(i);
}

}  // namespace Vexor::Drivora
