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
}

}  // namespace Vexor::Drivora2
