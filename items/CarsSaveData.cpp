#include "items/CarsSaveData.h"

#include "engine/platform/DataFiles.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

Vexor::Drivora::CarDynamicData& CarsSaveData::GetCarDatabyID(std::int64_t id) {
    for (Vexor::Drivora::CarDynamicData& car : cars)
        if (car.carID == id) return car;
    Engine::Log::Info("Can't find dynamic data with ID: {0} - so create new!!!", id);
    return cars.emplace_back(id);
}

std::vector<Vexor::Drivora::CarDynamicData*> CarsSaveData::GetListOwnedCar() {
    std::vector<Vexor::Drivora::CarDynamicData*> owned;
    for (Vexor::Drivora::CarDynamicData& car : cars)
        if (car.IsOwnedCar()) owned.push_back(&car);
    return owned;
}

void CarsSaveData::EnoughRequiresRepair() {
    bool drivable = false;
    for (const Vexor::Drivora::CarDynamicData* car : GetListOwnedCar())
        drivable = drivable || !car->DataRepair.IsBrokenCar() || car->EnoughRequiresRepair();
    autoRepair = !drivable;
}

bool CarsSaveData::Save() const {
    Engine::Json records = Engine::Json::array();
    for (const Vexor::Drivora::CarDynamicData& car : cars) records.push_back(car.ToJson());
    if (Engine::DataFiles::WriteText(CARS_DATA_FILE, Engine::DumpJson({{"loc", records}, {"udt", udt.ToRoundTripString()}}))) return true;
    Engine::Log::Error("[Cars] {0} could not be written", CARS_DATA_FILE);
    return false;
}

}  // namespace Vexor::Drivora2
