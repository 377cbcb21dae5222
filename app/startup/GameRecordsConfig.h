#pragma once
// The save records' configuration values as the game's configuration root and device tier give them.
#include "app/account/ports/SaveRecordsConfig.h"
#include "app/startup/GPUConfig.h"

namespace Vexor::Drivora2 {

/// Reads the new-user defaults and the character configurations of DataManager, and the tier of
/// GPUConfig, at each call; a missing one answers as the stand-in.
class GameRecordsConfig : public ISaveRecordsConfig {
public:
    std::int32_t DefaultMMR() override;
    std::int64_t GetRequireXP(std::int64_t level) override;
    GPUConfig::GPUPerformance DeviceTier() override;
    std::vector<std::int32_t> DefaultClothes(EGender gender) override;
};

}  // namespace Vexor::Drivora2
