#include "race/track/RaceLayers.h"

#include "engine/objects/GameObject.h"

namespace Vexor::Drivora2 {

void RaceLayers::Register() {
    if (Engine::Layers::FromName("Road") < 0 && Engine::Layers::NameOf(Road).empty()) Engine::Layers::SetName(Road, "Road");
}

}  // namespace Vexor::Drivora2
