#pragma once
// The line-up entry of one computer-driven car, and the stat ranges bots are drawn from.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/DataAsset.h"
#include "items/CarTables.h"

namespace Vexor::Drivora2 {

/// One bot of a race: its stats (one entry per stat, 0 to 1) and its shown name. The race
/// parameters hold one per bot, made for each race by the story configuration.
class BotConfig : public Vexor::Lib::DataAsset {
public:
    std::vector<Vexor::Drivora::CarStatsConfig> List_StatsConfig;
    /// Catalogue id of the car; the race does not read it.
    std::int32_t carID = 0;
    /// The name shown for the bot.
    std::string BotName;

    /// The first entry of that stat, or nullptr when the list lacks it.
    const Vexor::Drivora::CarStatsConfig* GetStat(Vexor::Drivora::EStats stat) const;

    /// JSON: {"List_StatsConfig": [{"statsType", "value"}], "carID", "BotName"}.
    static void Fields(auto& self, auto&& field) {
        field("List_StatsConfig", self.List_StatsConfig);
        field("carID", self.carID);
        field("BotName", self.BotName);
    }
};

/// The range of each stat from which a story race's bots are drawn; its boss gets the maximums.
class RangeBotConfig : public Vexor::Lib::DataAsset {
public:
    float MinPower = 0.0f;
    float MaxPower = 1.0f;
    float MinAcceleration = 0.0f;
    float MaxAcceleration = 1.0f;
    float MinTopSpeed = 0.0f;
    float MaxTopSpeed = 1.0f;
    /// Unlike the other minimums, 1.
    float MinHandling = 1.0f;
    float MaxHandling = 1.0f;

    /// JSON: the eight bounds under their field names, in this order.
    static void Fields(auto& self, auto&& field) {
        field("MinPower", self.MinPower);
        field("MaxPower", self.MaxPower);
        field("MinAcceleration", self.MinAcceleration);
        field("MaxAcceleration", self.MaxAcceleration);
        field("MinTopSpeed", self.MinTopSpeed);
        field("MaxTopSpeed", self.MaxTopSpeed);
        field("MinHandling", self.MinHandling);
        field("MaxHandling", self.MaxHandling);
    }
};

}  // namespace Vexor::Drivora2
