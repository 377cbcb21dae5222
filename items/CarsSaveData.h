#pragma once
// The local records of the cars: what the device keeps per car.
#include <cstdint>
#include <vector>

#include "core/base/LibSingleton.h"

namespace Vexor::Drivora2 {

/// Whether the player can use a car.
enum class EOwnedStatus : std::int32_t { Lock = 0, Unlock = 1, Owned = 2 };

/// The device's record of one car.
struct CarDynamicData {
    std::int64_t id = 0;
    EOwnedStatus os = EOwnedStatus::Lock;  // owned status
};

/// The local cars record of the account save set.
class CarsSaveData : public Vexor::Lib::Singleton<CarsSaveData> {
public:
    /// The records, one per car met so far.
    std::vector<CarDynamicData> cars;

    /// The record of that car; when absent it logs "Can't find dynamic data with ID: " with the
    /// id and " - so create new!!!", and appends a fresh record, which it returns.
    CarDynamicData& GetCarDatabyID(std::int64_t id);
};

}  // namespace Vexor::Drivora2
