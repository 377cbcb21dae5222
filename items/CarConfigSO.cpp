#include "items/CarConfigSO.h"

#include "app/JsonFields.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

SpecificCarSO* CarConfigSO::GetCarByID(std::int64_t id) {
    for (SpecificCarSO& car : cars)
        if (car.CarId() == id) return &car;
    return nullptr;
}

void CarConfigSO::InitRemoteConfig(const Engine::Json& array) {
    if (!array.is_array()) throw JsonFieldError("the car list is not an array");
    for (const Engine::Json& element : array) {
        const std::int64_t id = JsonFields::Long(element, "carId");
        SpecificCarSO* car = GetCarByID(id);
        if (!car) {
            Engine::Log::Warning("Can't find config of car: {0}", id);
            continue;
        }
        car->InitRemoteConfig(element);
    }
}

}  // namespace Vexor::Drivora2
