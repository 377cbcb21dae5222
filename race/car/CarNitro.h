#pragma once
// The exhaust flames of a nitro boost.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/ParticleSystem.h"

namespace Vexor::Drivora2 {

class CarBehaviour;

/// Whether a car's boost effect shows.
class INitro {
public:
    virtual ~INitro() = default;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
};

/// Plays the exhaust particles of a boost, faster with the car's speed, while the race runs.
class CarNitro : public Engine::Component, public INitro {
public:
    CarNitro() = default;
    CarNitro(const CarNitro&) = default;

    /// Root of the exhaust flames. The component idles while they do not play, until their Play
    /// or SetIsActive(true).
    Engine::Ref<Engine::ParticleSystem> nitroParticle;
    /// Lights the ground under the exhaust.
    Engine::Ref<Engine::ParticleSystem> nitroGroundParticle;
    /// Layers of the ground the light is turned to.
    int layerGround = 0;
    /// Every system under nitroParticle, itself included, and their authored simulation speeds.
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
    std::vector<float> listSimulationSpeedInit;
    Engine::Ref<CarBehaviour> carBehaviour;

    /// Whether the flames play.
    bool IsActive() const override;
    /// Starts the flames with their children when they do not play; false stops them with theirs.
    void SetIsActive(bool value) override;

    void Awake() override;
    void Update() override;
};

}  // namespace Vexor::Drivora2
