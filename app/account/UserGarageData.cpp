/*
 * Loads and holds the player's cars. A load sends the catalogue and owned-cars requests together,
 * and a coroutine waits until both have answered or one has failed. Replies are parsed into
 * temporary cars before the stored list is touched.
 */
#include "app/account/UserGarageData.h"

#include <memory>

#include "app/account/UserDataManager.h"
#include "app/account/ports/BackendServices.h"
#include "app/common/JsonFields.h"
#include "app/time/CoroutineController.h"
#include "app/time/RequestGuard.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {
namespace {

/// One garage load: which answers have come, and whether it has ended.
struct GarageLoad {
    bool config = false;
    bool owned = false;
    bool failed = false;
};

// The parameters are taken by value because the coroutine goes on after LoadData has returned. The
// load state is shared, since an answer can still arrive after a failure has ended the wait.
Engine::Routine IELoadGarage(std::shared_ptr<GarageLoad> load, std::function<void()> onDone, std::function<void(std::int32_t)> onFail) {
    const auto fail = [load, onFail](std::int32_t code) {
        // Only the first failure is reported; if both requests fail, the second code is dropped.
        if (load->failed) return;
        load->failed = true;
        if (onFail) onFail(code);
    };
    auto config = RequestGuard::Guard(
        "the car catalogue load", [load] { load->config = true; }, fail);
    auto owned = RequestGuard::Guard(
        "the owned cars load", [load] { load->owned = true; }, fail);
    IBackendServices::Current().GetCarsConfig(std::move(config.onDone), std::move(config.onFail));
    IBackendServices::Current().GetOwnedCars(std::move(owned.onDone), std::move(owned.onFail));
    // The flags are polled, so the answers may come in either order.
    const auto settled = [load] { return load->failed || (load->config && load->owned); };
    co_await Engine::WaitUntil(settled);
    if (!load->failed && onDone) onDone();
}

}  // namespace

void UserGarageData::LoadData(std::function<void()> onDone, std::function<void(std::int32_t)> onFail) {
    CoroutineController::Start(IELoadGarage(std::make_shared<GarageLoad>(), std::move(onDone), std::move(onFail)));
}

void UserCar::UpdateUserCar(const Engine::Json& car) {
    const std::int64_t id = JsonFields::Long(car, "carId");
    const std::int64_t newLevel = JsonFields::Long(car, "level");
    const std::int64_t newXp = JsonFields::Long(car, "xp");
    // The steps that can throw come before the plain assignments below, so a bad reply cannot
    // leave a new look beside an old level.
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
    // A null is refused here too, unlike in the story rows, where it clears the list.
    if (!array.is_array()) throw JsonFieldError("the garage is not an array");
    std::vector<UserCar> read;
    read.reserve(array.size());
    for (const Engine::Json& element : array) read.emplace_back().UpdateUserCar(element);
    cars = std::move(read);
}

void UserGarageData::AddNewCar(const Engine::Json& car) {
    UserCar added;
    added.UpdateUserCar(car);
    cars.push_back(std::move(added));
}

// The pointer leads into the vector: AddNewCar may move the cars and InitData replaces them, so
// look the car up again after either.
UserCar* UserGarageData::GetCarData(std::int64_t carId) {
    for (UserCar& car : cars)
        if (car.carId == carId) return &car;
    return nullptr;
}

// Gives nullptr when the profile's selected id matches no car, as in a new, empty garage.
UserCar* UserGarageData::GetSelectCarData() { return GetCarData(UserDataManager::Instance().Profile().selectCarId); }

}  // namespace Vexor::Drivora2
