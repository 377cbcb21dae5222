#pragma once
// The impact component of every race car: the strength of the last impact, the crash sound, sparks
// where the body scrapes along something fast, and a mesh dent operation.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Vexor::Drivora2 {

/// One spark effect following a contact of the car.
struct CollisionParticle {
    /// The contact it belongs to (its other collider and body).
    Engine::Collision collision;
    /// The pooled spark object.
    Engine::Ref<Engine::GameObject> effect;
    Engine::Ref<Engine::ParticleSystem> ps;
    /// The contact point in the car's local space (m).
    Engine::Vector3 localPos;
};

/// Impact strength, crash sound, sparks and dents of a car.
class VehicleDamage : public Engine::Component {
public:
    /// The pool slot the sparks come from.
    static constexpr const char* kSparkSlot = "Spark fly collider Car";

    VehicleDamage() = default;
    VehicleDamage(const VehicleDamage& other);

    /// The largest vertex displacement of a dent (m).
    float maxMoveDelta = 1.0f;
    /// Factor on the vertical part of an impact's relative velocity.
    float YforceDamp = 0.1f;
    /// Radius of a dent (m).
    float demolutionRange = 0.5f;
    /// 0..1: how far a dent's push turns from the impact direction towards the car's centre.
    float impactDirManipulator = 0.0f;
    Engine::Ref<Engine::AudioSource> crashSound;
    /// The meshes dents act on, when authored; else every mesh under the car.
    std::vector<Engine::Ref<Engine::MeshFilter>> optionalMeshList;
    std::vector<Engine::Ref<Engine::MeshFilter>> meshfilters;
    /// From the last contact point to the car's position (m).
    Engine::Vector3 colPointToMe;
    /// Strength of the last impact (m/s along the contact normal).
    float colStrength = 0.0f;
    Engine::Ref<Engine::Rigidbody> carRigidboy;
    /// The active spark records, added by the contacts. The frame step passes over the component
    /// from a frame that finds none until a contact adds one.
    std::vector<CollisionParticle> listParticles;

    /// The strength of the last impact.
    float getColStrength() const { return colStrength; }
    /// Spark particles for a scrape at `speed` (m/s): 2 at 5 and below, rising to 30 at 200.
    static float SparkBurstCount(float speed);

    /// Pushes the vertices within `demolutionRange` of `origin` (world, m) inwards; `force` 0..1.
    void OnMeshForce(const Engine::Vector3& origin, float force);
    /// The same with the force as the fourth component.
    void OnMeshForce(const Engine::Vector4& originAndForce);

    /// Takes the body and the dent meshes.
    void Start() override;
    /// Sparks follow their contacts while the scrape is fast; spent ones are dropped.
    void Update() override;
    /// Strength, crash sound and sparks of a new impact.
    void OnCollisionEnter(const Engine::Collision& collision) override;
    /// The contact's spark records go (their effects finish on their own).
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    /// The faster of the other body and the car (m/s).
    float ScrapeSpeed(const Engine::Collision& collision) const;
    /// Sets the record's burst for `speed` and plays it.
    static void Emit(CollisionParticle& record, float speed);

    float sqrDemRange = 0.25f;  // m², from demolutionRange on the first frame
};

}  // namespace Vexor::Drivora2
