/*
 * Scans the list from the front, so an earlier duplicate hides later ones; the returned pointer is
 * valid only until List_StatsConfig changes.
 */
#include "race/BotConfig.h"

namespace Vexor::Drivora2 {

const Vexor::Drivora::CarStatsConfig* BotConfig::GetStat(Vexor::Drivora::EStats stat) const {
    for (const Vexor::Drivora::CarStatsConfig& entry : List_StatsConfig)
        if (entry.statsType == stat) return &entry;
    return nullptr;
}

}  // namespace Vexor::Drivora2
