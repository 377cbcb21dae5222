/*
 * Sets up the ads box's reward ladder and repairs it after a load, taking its shape from the
 * account inventory.
 */
#include "app/account/BoxAdsSaveData.h"

#include <algorithm>

#include "app/account/ports/ItemInventory.h"
#include "app/time/GlobalTime.h"

namespace Vexor::Drivora {

using Vexor::Drivora2::IAccountInventory;

void BoxAdsSaveData::SetDefaultData(const AdsBoxLadder& ladder) {
    const Engine::DateTime now = Vexor::Drivora2::GlobalTime::GetTime();
    ri = 0;
    cri = 0;
    rt = now + Engine::TimeSpan::FromHours(ladder.resetHours);
    // A negative count is clamped first, as the cast to an unsigned size would turn -1 into a huge
    // length.
    ards.assign(static_cast<std::size_t>(std::max(ladder.rungs, 0)), AdsRewardData{});
    for (std::size_t i = 0; i < ards.size(); ++i) ards[i].Index = static_cast<std::int32_t>(i);
    // An hour in the past, so the first ad has no wait.
    wt = now - Engine::TimeSpan::FromHours(1);
}

void BoxAdsSaveData::SetDefaultData() { SetDefaultData(IAccountInventory::Current().AdsBoxLadderOf(0)); }

void BoxAdsSaveData::InitData() {
    if (ards.empty()) {
        const AdsBoxLadder ladder = IAccountInventory::Current().AdsBoxLadderOf(0);
        if (ladder.rungs > 0) SetDefaultData(ladder);
        return;
    }
    // Index is not saved, so each load must number the rungs again.
    for (std::size_t i = 0; i < ards.size(); ++i) ards[i].Index = static_cast<std::int32_t>(i);
}

}  // namespace Vexor::Drivora
