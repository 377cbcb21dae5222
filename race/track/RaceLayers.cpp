#include "race/track/RaceLayers.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"

namespace Vexor::Drivora2 {

namespace {
void Name(int layer, const char* name) {
    if (Engine::Layers::FromName(name) < 0 && Engine::Layers::NameOf(layer).empty()) Engine::Layers::SetName(layer, name);
}
}  // namespace

void RaceLayers::Register() {
    Name(Road, "Road");
    Name(Car, "Car");
    Name(CarDead, "Car Dead");
    Engine::Physics::IgnoreLayerCollision(Car, CarDead);
    // Two cars respawned at one node pass through each other as well.
    Engine::Physics::IgnoreLayerCollision(CarDead, CarDead);
}

}  // namespace Vexor::Drivora2
