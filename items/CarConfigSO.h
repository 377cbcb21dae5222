#pragma once
// The car catalogue.
#include <cstdint>
#include <vector>

#include "core/base/DataAsset.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// One catalogue car; the backend's car list overrides parts of its authored values.
class SpecificCarSO {
public:
    /// A catalogue car of that id.
    explicit SpecificCarSO(std::int64_t carId) : carId(carId) {}
    /// The car id.
    std::int64_t CarId() const { return carId; }
    /// Takes the backend's values for this car (kept whole until the catalogue reads them).
    void InitRemoteConfig(const Engine::Json& element) { remoteConfig = element; }
    /// The backend's values last given (null before).
    const Engine::Json& RemoteConfig() const { return remoteConfig; }

private:
    std::int64_t carId = 0;
    Engine::Json remoteConfig;
};

/// The catalogue asset of every car of the game.
class CarConfigSO : public Vexor::Lib::DataAsset {
public:
    /// The catalogue cars.
    std::vector<SpecificCarSO> cars;

    /// The car of that id, or nullptr.
    SpecificCarSO* GetCarByID(std::int64_t id);
    /// For each element, the catalogue car of its "carId" reads the element; an id not in the
    /// catalogue is logged "Can't find config of car: " with the id and skipped. Throws
    /// JsonFieldError when the data is not an array or an element has no integer "carId".
    void InitRemoteConfig(const Engine::Json& array);
};

}  // namespace Vexor::Drivora2
