#include "items/CarsSaveData.h"

#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

CarDynamicData& CarsSaveData::GetCarDatabyID(std::int64_t id) {
    for (CarDynamicData& car : cars)
        if (car.id == id) return car;
    Engine::Log::Info("Can't find dynamic data with ID: {0} - so create new!!!", id);
    CarDynamicData& created = cars.emplace_back();
    created.id = id;
    return created;
}

}  // namespace Vexor::Drivora2
