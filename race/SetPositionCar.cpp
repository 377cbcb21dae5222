/*
 * Works out where an object must stand so that its lowest mesh point touches the ground below a
 * given point. The longer GetPostionAvaiable measures the meshes, casts one ray down and picks
 * among its hits; the shorter one calls it and drops the hit. The object itself is not moved: the
 * caller applies the returned position.
 */
#include "race/SetPositionCar.h"

#include <limits>

#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"

namespace Vexor::Drivora2 {

Engine::Vector3 SetPositionCar::GetPostionAvaiable(const Engine::Vector3& initPosition, const Engine::GameObject& obj,
                                                   Engine::RaycastHit& raycastHitOut) {
    const Engine::Bounds box = GetBoundRenderer(obj);
    const std::vector<Engine::RaycastHit> hits =
        Engine::Physics::RaycastAll(initPosition + Engine::Vector3::up * kRayLift, Engine::Vector3::down, kRayLength);
    // Points into `hits`, so the chosen hit is copied out before the function returns.
    const Engine::RaycastHit* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const Engine::RaycastHit& hit : hits) {
        const Engine::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        const Engine::GameObject& hitObject = collider->GetGameObject();
        if (&hitObject == &obj || hitObject.IsChildOf(obj)) continue;
        const float distance = Engine::Vector3::Distance(hit.point, initPosition);
        if (distance < nearestDistance) {
            nearest = &hit;
            nearestDistance = distance;
        }
    }
    if (!nearest) {
        Engine::Log::Error("Khong the raycast!!");
        return initPosition;
    }
    raycastHitOut = *nearest;
    // Adds the height of the object's origin above its mesh bottom. With the origin at y 2.0, the
    // box bottom at 1.6 and ground at 10, the result is 10.4.
    return nearest->point + Engine::Vector3::up * (obj.Position().y - box.min().y);
}

Engine::Vector3 SetPositionCar::GetPostionAvaiable(const Engine::Vector3& initPosition, const Engine::GameObject& obj) {
    Engine::RaycastHit unused;
    return GetPostionAvaiable(initPosition, obj, unused);
}

Engine::Bounds SetPositionCar::GetBoundRenderer(const Engine::GameObject& obj) {
    Engine::Bounds box;
    bool any = false;
    for (const Engine::MeshRenderer* renderer : obj.GetComponentsInChildren<Engine::MeshRenderer>()) {
        const Engine::Bounds b = renderer->WorldBounds();
        // The first box is taken whole; growing the default box instead would pull the world
        // origin into the result.
        if (any) {
            box.Encapsulate(b);
        } else {
            box = b;
            any = true;
        }
    }
    return box;
}

}  // namespace Vexor::Drivora2
