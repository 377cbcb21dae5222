#pragma once
// The impact component of every race car, as the car's template and its driver hold it: the crash
// sound it plays. Its impact work belongs with the body damage.
#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Vexor::Drivora2 {

/// Impact strength, crash sound and sparks of a car.
class VehicleDamage : public Engine::Component {
public:
    VehicleDamage() = default;
    VehicleDamage(const VehicleDamage&) = default;

    /// The car's crash sound.
    Engine::Ref<Engine::AudioSource> crashSound;
};

}  // namespace Vexor::Drivora2
