#pragma once
// The marker the race adds to every spawned car model: its catalogue id and its instance id.
#include <cstdint>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

/// The catalogue id under which the car's rims, wing and decals are keyed, and the instance id
/// that keeps the decals of two cars of one model apart.
class CarModelDefine final : public Engine::Component {
public:
    CarModelDefine() = default;
    CarModelDefine(const CarModelDefine&) = default;

    std::int64_t carID = 0;
    int instanceID = 0;

    /// Stores the instance id and has the garage re-key the car's paintable surfaces.
    void SetInstanceID(int id);
    /// The paintable parts of the car model (the body meshes, named "Body..."), found on first use.
    const std::vector<Engine::Ref<Engine::GameObject>>& Array_Paintables();

private:
    std::vector<Engine::Ref<Engine::GameObject>> paintables;
    bool paintablesFound = false;
};

}  // namespace Vexor::Drivora2
