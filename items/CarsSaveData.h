#pragma once
// The local records of the cars: what the device keeps per car.
#include <cstdint>
#include <vector>

#include "core/base/LibSingleton.h"
#include "engine/platform/DateTime.h"
#include "items/CarDynamicData.h"

namespace Vexor::Drivora2 {

/// The local cars record of the account save set.
class CarsSaveData : public Vexor::Lib::Singleton<CarsSaveData> {
public:
    /// The device file.
    static constexpr const char* CARS_DATA_FILE = "/carsdatas.json";

    /// The records, one per car met so far.
    std::vector<Vexor::Drivora::CarDynamicData> cars;
    /// When durability was last updated (trusted time).
    Engine::DateTime udt;
    /// The rescue mode: every owned car is broken and none can be repaired with what the player
    /// holds (also with no owned car), so durability restores by itself. Not saved.
    bool autoRepair = false;

    /// The record of that car; when absent it logs "Can't find dynamic data with ID: " with the
    /// id and " - so create new!!!", and appends a fresh record, which it returns.
    Vexor::Drivora::CarDynamicData& GetCarDatabyID(std::int64_t id);
    /// The owned records, in list order.
    std::vector<Vexor::Drivora::CarDynamicData*> GetListOwnedCar();
    /// Recomputes the rescue mode.
    void EnoughRequiresRepair();
    /// Writes the file {"loc": [records], "udt"}; false (logged) when it cannot be written.
    bool Save() const;
};

}  // namespace Vexor::Drivora2
