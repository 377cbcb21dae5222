/*
 * Reads the stat and tier tables from their assets and answers lookups in them and in a car's
 * experience levels. The lookups scan in table order, so the first matching row wins, and the
 * pointers they return point into the tables and end with a reload.
 */
#include "items/CarTables.h"

#include "core/base/EnumNames.h"
#include "engine/platform/Log.h"
#include "items/AssetFields.h"

namespace Vexor::Drivora {

using Vexor::Drivora2::AssetFields;

const StaticStatsDefine* StaticStatsSO::GetStatsDefine(EStats type) const {
    for (const StaticStatsDefine& define : Array_Stats)
        if (define.statsType == type) return &define;
    Engine::Log::Error("Don't exist static stats {0}", Vexor::Utilities::EnumName(type));
    return nullptr;
}

void StaticStatsSO::ReadAsset(const Engine::Json& asset) {
    // The new rows replace the old ones only after the last has been read, so an exception keeps
    // the old table.
    std::vector<StaticStatsDefine> read;
    for (const Engine::Json& row : AssetFields::Elements(asset, "Array_Stats")) {
        StaticStatsDefine& define = read.emplace_back();
        AssetFields::Read(row, "statsType", define.statsType);
        AssetFields::Read(row, "keyName", define.keyName);
    }
    Array_Stats = std::move(read);
}

const CarTierConfig* CarTierSO::GetTierConfig(ETier tier) const {
    for (const CarTierConfig& row : Array_Tiers)
        if (row.Tier == tier) return &row;
    Engine::Log::Error("Can't find config of tier: {0}", Vexor::Utilities::EnumName(tier));
    return nullptr;
}

const CarTierConfig* CarTierSO::GetTierUnlock(std::int32_t chapterIndex) const {
    // Chapter index 0 matches a chapterUnlock of 1. A chapter that unlocks no tier is an ordinary
    // result, so nothing is logged.
    for (const CarTierConfig& row : Array_Tiers)
        if (row.chapterUnlock == chapterIndex + 1) return &row;
    return nullptr;
}

void CarTierSO::ReadAsset(const Engine::Json& asset) {
    std::vector<CarTierConfig> read;
    for (const Engine::Json& row : AssetFields::Elements(asset, "Array_Tiers")) {
        CarTierConfig& tier = read.emplace_back();
        AssetFields::Read(row, "Tier", tier.Tier);
        AssetFields::Read(row, "Rarity", tier.Rarity);
        AssetFields::Read(row, "chapterUnlock", tier.chapterUnlock);
        AssetFields::Read(row, "spriteTier", tier.spriteTier);
        AssetFields::Read(row, "spriteActiveTier", tier.spriteActiveTier);
    }
    Array_Tiers = std::move(read);
}

const CarLevelConfig* CarXPConfig::GetNextLevel(std::int64_t XP) const {
    std::size_t next = 0;
    // With thresholds 0, 100 and 300, an XP of 150 reaches the first two, so next is 2 and the
    // entry for 300 is returned. An XP of 300 makes next 3, past the end, which gives nullptr, as
    // does an empty table.
    for (std::size_t i = 0; i < Array_Levels.size(); ++i)
        if (XP >= Array_Levels[i].XP) next = i + 1;
    return next < Array_Levels.size() ? &Array_Levels[next] : nullptr;
}

std::int32_t CarXPConfig::GetLevelID(const CarLevelConfig* level) const {
    // Entries are compared by address, so level must point into this very table; a copy with equal
    // values, or nullptr, gives -1. Index 0 is level 1.
    for (std::size_t i = 0; i < Array_Levels.size(); ++i)
        if (&Array_Levels[i] == level) return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace Vexor::Drivora
