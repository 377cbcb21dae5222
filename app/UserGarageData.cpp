/*
 * Keeps the player's cars as a list built from JSON. A full load and a single addition both parse
 * through UserCar::UpdateUserCar, and lookups scan the list by id, the selected id coming from the
 * profile.
 */
#include "app/UserGarageData.h"

#include "app/JsonFields.h"
#include "app/UserDataManager.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

void UserCar::UpdateUserCar(const Engine::Json& car) {
    const std::int64_t id = JsonFields::Long(car, "carId");
    const std::int64_t newLevel = JsonFields::Long(car, "level");
    const std::int64_t newXp = JsonFields::Long(car, "xp");
    if (JsonFields::Has(car, "customize")) {
        customize.UpdateCarCustomize(JsonFields::At(car, "customize"));
    } else {
        Engine::Log::Warning("[UserGarage] car {0} has no \"customize\"; it keeps its look", id);
    }
    carId = id;
    level = newLevel;
    xp = newXp;
}

void UserGarageData::InitData(const Engine::Json& array) {
    if (!array.is_array()) throw JsonFieldError("the garage is not an array");
    std::vector<UserCar> read;
    read.reserve(array.size());
    // Parsing fills a separate list, so an exception from one element leaves the old garage in
    // place.
    for (const Engine::Json& element : array) read.emplace_back().UpdateUserCar(element);
    cars = std::move(read);
}

void UserGarageData::AddNewCar(const Engine::Json& car) {
    UserCar added;
    added.UpdateUserCar(car);
    cars.push_back(std::move(added));
}

UserCar* UserGarageData::GetCarData(std::int64_t carId) {
    // The result points into cars, so don't keep it across InitData or AddNewCar. With duplicate
    // ids the first car wins.
    for (UserCar& car : cars)
        if (car.carId == carId) return &car;
    return nullptr;
}

UserCar* UserGarageData::GetSelectCarData() { return GetCarData(UserDataManager::Instance().Profile().selectCarId); }

}  // namespace Vexor::Drivora2
