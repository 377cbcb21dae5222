#pragma once
// What the save records read of the configuration root and the device tier, which belong to the
// UI library. Start-up installs the game's; until then the stand-ins answer.
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "app/common/EGender.h"
#include "app/common/GPUPerformance.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The configuration values of new records and of experience.
class ISaveRecordsConfig {
public:
    virtual ~ISaveRecordsConfig() = default;
    /// Rating of a new local profile (the new-user defaults' MMR). Stand-in: 0.
    virtual std::int32_t DefaultMMR() { return 0; }
    /// Total experience needed to reach `level` (the new-user defaults' table). Stand-in: never reached.
    virtual std::int64_t GetRequireXP(std::int64_t level) { return std::numeric_limits<std::int64_t>::max(); }
    /// The device tier fixed at start-up. Stand-in: Low.
    virtual GPUPerformance DeviceTier() { return GPUPerformance::Low; }
    /// Item ids of the clothing a new character of that gender wears, in the configuration's
    /// order. Stand-in: none.
    virtual std::vector<std::int32_t> DefaultClothes(EGender gender) { return {}; }

    /// Installs the configuration (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<ISaveRecordsConfig> config) { InstalledSlot<ISaveRecordsConfig>::Install(std::move(config)); }
    /// The installed configuration, else the stand-in.
    static ISaveRecordsConfig& Current() { return InstalledSlot<ISaveRecordsConfig>::Current(); }
};

}  // namespace Vexor::Drivora2
