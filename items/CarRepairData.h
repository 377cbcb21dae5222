#pragma once
// The durability of a car's wearing parts, and the table of how fast they wear and recover.
#include <cstdint>
#include <vector>

#include "core/base/SingletonDataAsset.h"
#include "engine/platform/Json.h"
#include "items/CarRepairConfig.h"

namespace Vexor::Drivora2 {

/// How one part wears and recovers, in percent of its durability.
struct RepairTypeConfig {
    Vexor::Drivora::ECarRepair Type = Vexor::Drivora::ECarRepair::Oil;
    float percentFailure = 0.0f;   // lost per minute of racing (the chassis: per wreck)
    float percentRestore = 0.0f;   // regained per hour in the rescue mode
    float percentAdsBonus = 0.0f;  // restored by one rewarded advert
};

/// The repair table of the garage configuration.
class CarRepairSO : public Vexor::Lib::SingletonDataAsset<CarRepairSO> {
public:
    std::vector<RepairTypeConfig> Array_Config;

    /// The first row of that part, or nullptr.
    const RepairTypeConfig* GetConfig(Vexor::Drivora::ECarRepair type) const;
    /// Reads {"Array_Config": [rows]}; throws JsonFieldError when malformed.
    void ReadAsset(const Engine::Json& asset);
};

/// One part's durability: 1 is new, 0 worn out.
struct CarRepairDataItem {
    Vexor::Drivora::ECarRepair Type = Vexor::Drivora::ECarRepair::Oil;  // "e"
    float Durability = 1.0f;                                            // "d"

    /// At or below 20 %.
    bool IsBroken() const;

    static void Fields(auto& self, auto&& field) {
        field("e", self.Type);
        field("d", self.Durability);
    }
};

/// The durability of a car's parts, saved as {"ar": [{"e", "d"}, ...]}.
class CarRepairData {
public:
    /// A part at or below this durability is broken.
    static constexpr float ratioGoodDurability = 0.2f;

    /// Oil, Engine and Chassis, each at 1.
    CarRepairData();

    /// The parts.
    std::vector<CarRepairDataItem>& ArrayItems() { return ar; }
    const std::vector<CarRepairDataItem>& ArrayItems() const { return ar; }
    /// The first part of that type, or nullptr.
    CarRepairDataItem* GetDataItem(Vexor::Drivora::ECarRepair type);
    /// True when any part is broken.
    bool IsBrokenCar() const;
    /// For each row of the repair table, the part of its type below maxClamp gains
    /// percentRestore / 60 / 100 × minutes, clamped to 0..maxClamp.
    void BonusDurability(float minutes, float maxClamp);
    /// For each row of the repair table but the chassis, the part loses percentFailure / 100 ×
    /// minutes, clamped to 0..1.
    void MinusDurability(float minutes);
    /// The chassis loses its row's percentFailure / 100, clamped to 0..1.
    void MinusChassisDurability();

    /// {"ar": [...]}.
    Engine::Json ToJson() const;
    /// Reads {"ar": [{"e", "d"}]}; throws JsonFieldError when malformed.
    static CarRepairData FromJson(const Engine::Json& value);

    static void Fields(auto& self, auto&& field) { field("ar", self.ar); }

private:
    std::vector<CarRepairDataItem> ar;
};

}  // namespace Vexor::Drivora2
