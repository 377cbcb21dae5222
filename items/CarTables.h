#pragma once
// The tables beside the car catalogue: stat definitions, tiers and experience levels.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/SingletonDataAsset.h"
#include "items/CarEnums.h"
#include "items/ERarity.h"
#include "items/ItemData.h"

namespace Vexor::Drivora {

/// One stat of a car, 0 to 1.
struct CarStatsConfig {
    EStats statsType = EStats::Power;
    float value = 0.0f;

    /// JSON: {"statsType", "value"}.
    static void Fields(auto& self, auto&& field) {
        field("statsType", self.statsType);
        field("value", self.value);
    }
};

/// A stat's name: its localisation key.
struct StaticStatsDefine {
    EStats statsType = EStats::Power;
    std::string keyName;
};

/// A stat and its current value.
struct StatsStatus {
    EStats statsType = EStats::Power;
    float currentValue = 0.0f;
};

/// The stat definitions.
class StaticStatsSO : public Vexor::Lib::SingletonDataAsset<StaticStatsSO> {
public:
    std::vector<StaticStatsDefine> Array_Stats;

    /// The first definition of that stat; otherwise the error "Don't exist static stats " and
    /// the member name, and nullptr.
    const StaticStatsDefine* GetStatsDefine(EStats type) const;
    /// Reads {"Array_Stats": [{"statsType", "keyName"}]}; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);
};

/// One tier: the rarity shown for its cars and car blueprints, and the story chapter (1-based)
/// whose last race, once won, unlocks its cars.
struct CarTierConfig {
    ETier Tier = ETier::None;
    ERarity Rarity = ERarity::None;
    std::int32_t chapterUnlock = 0;
    std::string spriteTier;        // picture name
    std::string spriteActiveTier;  // picture name
};

/// The tier table.
class CarTierSO : public Vexor::Lib::SingletonDataAsset<CarTierSO> {
public:
    std::vector<CarTierConfig> Array_Tiers;

    /// The first row of that tier; otherwise the error "Can't find config of tier: " and the
    /// member name, and nullptr.
    const CarTierConfig* GetTierConfig(ETier tier) const;
    /// The first row whose chapterUnlock is chapterIndex + 1 (chapterIndex 0-based), or nullptr.
    const CarTierConfig* GetTierUnlock(std::int32_t chapterIndex) const;
    /// Reads {"Array_Tiers": [rows]}; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);
};

/// One level: entry L-1 holds the experience threshold of level L and the reward for reaching it.
struct CarLevelConfig {
    std::int64_t XP = 0;
    OtherModules::Inventory::ItemData UpLevelReward;
};

/// A car's experience table.
struct CarXPConfig {
    std::vector<CarLevelConfig> Array_Levels;

    /// The entry after the last one whose threshold `XP` reaches (the first when none); nullptr
    /// once the last threshold is reached.
    const CarLevelConfig* GetNextLevel(std::int64_t XP) const;
    /// The index of `level` in the table, or -1.
    std::int32_t GetLevelID(const CarLevelConfig* level) const;
};

}  // namespace Vexor::Drivora
