#pragma once
// Ground placement of a car: the road below a point, so that the lowest point of the car's meshes
// rests on it.
#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/physics/Collision.h"

namespace Engine {
class GameObject;
}

namespace Vexor::Drivora2 {

/// A scene component without fields of its own; its static operations place cars on the ground.
class SetPositionCar final : public Engine::Component {
public:
    /// Height above `initPosition` from which the ground ray starts, and its length (m).
    static constexpr float kRayLift = 99.0f;
    static constexpr float kRayLength = 9999.0f;

    /// The position that puts `obj`'s lowest mesh point on the ground below `initPosition`: one ray
    /// straight down from 99 above, the hits on `obj` and its descendants dropped, the hit nearest to
    /// `initPosition` kept in `raycastHitOut`. Without a hit it logs "Khong the raycast!!", returns
    /// `initPosition` and leaves `raycastHitOut` as it was.
    static Engine::Vector3 GetPostionAvaiable(const Engine::Vector3& initPosition, const Engine::GameObject& obj,
                                              Engine::RaycastHit& raycastHitOut);
    static Engine::Vector3 GetPostionAvaiable(const Engine::Vector3& initPosition, const Engine::GameObject& obj);
    /// The world box around every active mesh renderer on `obj` and below it; all zero without one.
    static Engine::Bounds GetBoundRenderer(const Engine::GameObject& obj);
};

}  // namespace Vexor::Drivora2
