/*
 * Resets the pity counters of each key box whose daily reset time has come.
 */
#include "app/account/BoxSaveData.h"

#include "app/time/GlobalTime.h"

namespace Vexor::Drivora2 {

void KeyBoxData::InitData() {
    const Engine::DateTime now = GlobalTime::GetTime();
    if (now < drt) return;
    for (RollData& roll : rds) roll.elc = 0;
    // Counted from now, not from the old drt: due at 10:00 but loaded at 15:00, the next reset is
    // 15:00 tomorrow.
    drt = now + Engine::TimeSpan::FromHours(24);
}

void BoxSaveData::InitData() {
    for (KeyBoxData& box : kbds) box.InitData();
}

}  // namespace Vexor::Drivora2
