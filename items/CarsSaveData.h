#pragma once
// The local records of the cars: what the device keeps per car.
#include <cstdint>
#include <vector>

#include "core/base/LibSingleton.h"
#include "items/CarDynamicData.h"

namespace Vexor::Drivora2 {

/// The local cars record of the account save set.
class CarsSaveData : public Vexor::Lib::Singleton<CarsSaveData> {
public:
    /// The records, one per car met so far.
    std::vector<Vexor::Drivora::CarDynamicData> cars;

    /// The record of that car; when absent it logs "Can't find dynamic data with ID: " with the
    /// id and " - so create new!!!", and appends a fresh record, which it returns.
    Vexor::Drivora::CarDynamicData& GetCarDatabyID(std::int64_t id);
};

}  // namespace Vexor::Drivora2
