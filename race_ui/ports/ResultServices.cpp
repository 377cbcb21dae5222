/*
 * Dresses a podium place with a plain car model: the children the holder already has are hidden,
 * then a new child gets its components and is handed to the callback.
 */
#include "race_ui/ports/ResultServices.h"

#include <string>

#include "race/car/CarLookRecorder.h"
#include "race/car/CarModelDefine.h"

namespace Vexor::Drivora2 {

void IPodiumGarage::ChangeCar(Engine::GameObject& holder, std::int64_t carID, std::function<void(CarModelDefine& car)> onSuccess) {
    for (int i = holder.ChildCount() - 1; i >= 0; --i) holder.Child(i).SetActive(false);
    Engine::GameObject& model = holder.CreateChild("Car" + std::to_string(carID));
    model.AddComponent<CarLookRecorder>();
    CarModelDefine& define = model.AddComponent<CarModelDefine>();
    // Set before the callback, so the receiver can already read which car it got.
    define.carID = carID;
    if (onSuccess) onSuccess(define);
}

}  // namespace Vexor::Drivora2
