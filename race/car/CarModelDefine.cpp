/*
 * Gives a car model its instance id, telling the current looks service of each change, and finds
 * its paintable parts.
 */
#include "race/car/CarModelDefine.h"

#include "engine/objects/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "race/ports/CarLooks.h"

namespace Vexor::Drivora2 {

void CarModelDefine::SetInstanceID(int id) {
    instanceID = id;
    IRaceLooks::Current().RekeyPaintables(*this);
}

const std::vector<Engine::Ref<Engine::GameObject>>& CarModelDefine::Array_Paintables() {
    if (paintablesFound) return paintables;
    // Set before the search, so an empty result is kept too; parts added later are not found.
    paintablesFound = true;
    for (Engine::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (renderer->GetGameObject().Name().rfind("Body", 0) == 0) paintables.emplace_back(&renderer->GetGameObject());
    return paintables;
}

}  // namespace Vexor::Drivora2
