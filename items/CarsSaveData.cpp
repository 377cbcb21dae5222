#include "items/CarsSaveData.h"

#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

Vexor::Drivora::CarDynamicData& CarsSaveData::GetCarDatabyID(std::int64_t id) {
    for (Vexor::Drivora::CarDynamicData& car : cars)
        if (car.carID == id) return car;
    Engine::Log::Info("Can't find dynamic data with ID: {0} - so create new!!!", id);
    return cars.emplace_back(id);
}

}  // namespace Vexor::Drivora2
