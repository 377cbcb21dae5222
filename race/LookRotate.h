#pragma once
// Keeps scene objects turned along one world direction.
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

/// Every frame turns each of its objects to look along LookVector, world up as up.
class LookRotate : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> Transforms;
    /// The world direction to look along.
    Engine::Vector3 LookVector;

    void Update() override;
};

}  // namespace Vexor::Drivora2
