#pragma once
// What the device keeps per car: whether the player may use it, its older local look and the
// durability of its wearing parts.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Json.h"
#include "items/CarRepairData.h"

namespace Vexor::Drivora2 {

/// The older local customisation record, carried as it was saved: keys "DataPaint",
/// "DataPattern", "DataRim", "DataWing" (records) and "jsonDecalData" (text); a new record
/// holds none of them.
struct CarCustomizeData {
    std::optional<Engine::Json> DataPaint;
    std::optional<Engine::Json> DataPattern;
    std::optional<Engine::Json> DataRim;
    std::optional<Engine::Json> DataWing;
    std::optional<std::string> jsonDecalData;

    /// The keys held.
    Engine::Json ToJson() const;
    /// Reads the keys present; throws JsonFieldError when "jsonDecalData" is not a text.
    static CarCustomizeData FromJson(const Engine::Json& value);
};

}  // namespace Vexor::Drivora2

namespace Vexor::Drivora {

/// Whether the player may use a car.
enum class EOwnedStatus : std::int32_t { Lock = 0, Unlock = 1, Owned = 2 };

/// One car's saved state, with the JSON keys "id", "lv", "xp", "os", "ic", "DataCustomize"
/// and "DataRepair".
class CarDynamicData {
public:
    std::int64_t carID = 0;
    std::int64_t Level = 0;  // carried only: levels come from the backend's garage
    std::int64_t XP = 0;     // carried only
    EOwnedStatus OwnedStatus = EOwnedStatus::Lock;
    std::string iconCarData;  // the icon picture's bytes as base64 text, carried as saved
    Vexor::Drivora2::CarCustomizeData DataCustomize;
    Vexor::Drivora2::CarRepairData DataRepair;

    /// For loading.
    CarDynamicData() = default;
    /// A locked car with an empty look and every part new.
    explicit CarDynamicData(std::int64_t carId) : carID(carId) {}

    /// Unlocked or owned.
    bool IsUnlockedCar() const { return OwnedStatus != EOwnedStatus::Lock; }
    /// Owned.
    bool IsOwnedCar() const { return OwnedStatus == EOwnedStatus::Owned; }
    /// A locked car becomes unlocked; others stay.
    void UnlockCar();
    /// Nothing.
    void InitData() {}
    /// True when the player has what repairing every broken part costs (the materials, then
    /// the currency, of each broken part's repair item, summed by item); true when none is broken.
    bool EnoughRequiresRepair() const;

    /// The saved record.
    Engine::Json ToJson() const;
    /// Reads a saved record; a key absent keeps its default. Throws JsonFieldError when a key
    /// holds a value of another kind.
    static CarDynamicData FromJson(const Engine::Json& value);

    static void Fields(auto& self, auto&& field) {
        field("id", self.carID);
        field("lv", self.Level);
        field("xp", self.XP);
        field("os", self.OwnedStatus);
        field("ic", self.iconCarData);
        field("DataCustomize", self.DataCustomize);
        field("DataRepair", self.DataRepair);
    }
};

}  // namespace Vexor::Drivora
