#include "race/LookRotate.h"

#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

void LookRotate::Update() {
    for (const Engine::Ref<Engine::GameObject>& target : Transforms) {
        Engine::GameObject* object = target.Get();
        if (!object) continue;
        // Looking at a point 100 m along the direction: no turn when the direction is zero.
        const Engine::Vector3 towards = LookVector * 100.0f;
        if (towards.sqrMagnitude() > 0.0f) object->SetRotation(Engine::Quaternion::LookRotation(towards, Engine::Vector3::up));
    }
}

}  // namespace Vexor::Drivora2
