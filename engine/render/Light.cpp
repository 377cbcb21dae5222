/*
 * Finds a directional light by scanning the lights on each call, with nothing cached.
 */
#include "engine/render/Light.h"

#include "engine/objects/Instantiate.h"

namespace Engine {

Light* Light::FirstDirectional() {
    for (Light* light : FindObjectsOfType<Light>())
        if (light->type == LightType::Directional && light->Enabled()) return light;
    return nullptr;
}

}  // namespace Engine
