#pragma once
// The garage as the backend keeps it: the cars the player owns, each with its level and look.
#include <cstdint>
#include <vector>

#include "app/account/IInitUserData.h"
#include "app/account/UserCarCustomize.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// One owned car.
struct UserCar {
    std::int64_t carId = 0;
    std::int64_t level = 0;
    std::int64_t xp = 0;
    UserCarCustomize customize;

    /// Reads "carId", "level", "xp" and "customize". A car without "customize" keeps its look
    /// (a new record: the default look) with a warning; a missing id, level or xp, or a
    /// malformed look, throws JsonFieldError.
    void UpdateUserCar(const Engine::Json& car);
};

/// The server garage.
class UserGarageData : public IInitUserData {
public:
    /// The owned cars, in the backend's order.
    std::vector<UserCar> cars;
    /// True while a car look's decals are being applied (decal commands added meanwhile are ignored).
    bool isDecalApplying = false;

    /// Sends "getCarsConfig" and "getCarsOwned" together, in a routine of the routine runner;
    /// onDone once both have answered, or onFail with the code of the first failure (the other
    /// answer is then ignored).
    void LoadData(std::function<void()> onDone, std::function<void(std::int32_t)> onFail) override;

    /// Replaces the garage with one car per element; a malformed element throws JsonFieldError
    /// and leaves the garage as it was.
    void InitData(const Engine::Json& array);
    /// Appends one car read from the object (no check for a duplicate id).
    void AddNewCar(const Engine::Json& car);
    /// The first car with that id, or nullptr.
    UserCar* GetCarData(std::int64_t carId);
    /// The car the profile has selected, or nullptr.
    UserCar* GetSelectCarData();
    /// True when the garage holds a car of that id.
    bool IsOwnedCar(std::int64_t carId) { return GetCarData(carId) != nullptr; }
};

}  // namespace Vexor::Drivora2
