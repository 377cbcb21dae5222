/*
 * Turns a car's collision callbacks into an impact strength, a crash sound and spark effects, and
 * offers a separate operation that dents the meshes. A new contact first updates the strength and
 * may then leave a spark record in a shared list. The frame step replays or drops those records,
 * and the end of a contact removes them. The step idles while the list is empty, so whatever adds
 * a record must wake it. Dents depend on the mesh list and the squared radius prepared at start.
 */
#include "race/car/VehicleDamage.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/Pool.h"
#include "engine/math/Mathf.h"
#include "engine/mesh/Mesh.h"
#include "engine/objects/GameObject.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

namespace {

/// Below this speed a contact throws no sparks (m/s).
constexpr float kSparkSpeed = 5.0f;
/// Contacts at or below this local height are the underside (m).
constexpr float kUndersideHeight = 0.2f;
/// Contacts of one collision closer than this share a spark effect (m).
constexpr float kSameSparkDistance = 0.3f;
/// The crash volume is the strength over this.
constexpr float kCrashStrengthForFullVolume = 25.0f;

/// The same contact: the same other collider.
bool SameCollision(const Engine::Collision& a, const Engine::Collision& b) { return a.collider.Id() == b.collider.Id(); }

}  // namespace

// Copies only the authored settings. Spark records, the cached body, the last impact and the
// gathered mesh list begin empty, and Start derives what it needs afresh for the copy.
VehicleDamage::VehicleDamage(const VehicleDamage& other)
    : Engine::Component(other),
      maxMoveDelta(other.maxMoveDelta),
      YforceDamp(other.YforceDamp),
      demolutionRange(other.demolutionRange),
      impactDirManipulator(other.impactDirManipulator),
      crashSound(other.crashSound),
      optionalMeshList(other.optionalMeshList) {}

float VehicleDamage::SparkBurstCount(float speed) { return TMath::RemapClamp(speed, kSparkSpeed, 200.0f, 2.0f, 30.0f); }

void VehicleDamage::Start() {
    SetUpdateIdle(listParticles.empty());
    // Squared once here so the vertex loop can compare without square roots; a later change to
    // demolutionRange has no effect on dents until this runs again.
    sqrDemRange = demolutionRange * demolutionRange;
    carRigidboy = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    meshfilters.clear();
    if (!optionalMeshList.empty()) {
        meshfilters = optionalMeshList;
    } else {
        // Passing true takes in inactive children as well.
        for (Engine::MeshFilter* filter : GetGameObject().GetComponentsInChildren<Engine::MeshFilter>(true))
            meshfilters.emplace_back(filter);
    }
}

// Taking the faster of the two bodies lets a standing car spark when something fast scrapes along
// it. A collider without a rigidbody counts as speed 0, and the car's body is looked up directly
// while the cached reference is empty.
float VehicleDamage::ScrapeSpeed(const Engine::Collision& collision) const {
    const Engine::Rigidbody* other = collision.rigidbody.Get();
    const float otherSpeed = other ? other->Velocity().magnitude() : 0.0f;
    const Engine::Rigidbody* own = carRigidboy ? carRigidboy.Get() : GetComponent<Engine::Rigidbody>();
    const float ownSpeed = own ? own->Velocity().magnitude() : 0.0f;
    return std::max(otherSpeed, ownSpeed);
}

void VehicleDamage::Emit(CollisionParticle& record, float speed) {
    Engine::ParticleSystem* ps = record.ps.Get();
    if (!ps) return;
    // Bursts are whole particles.
    ps->SetFirstBurstCount(static_cast<int>(std::lround(SparkBurstCount(speed))));
    ps->Play();
}

void VehicleDamage::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    Engine::Vector3 v = collision.relativeVelocity;
    // Damps vertical motion so landings and bumps weigh less than side impacts: with the default
    // 0.1, (0, 10, 20) becomes (0, 1, 20).
    v.y *= YforceDamp;
    Engine::GameObject& car = GetGameObject();
    const Engine::ContactPoint& contact = collision.contacts.front();
    colPointToMe = car.Position() - contact.point;
    // Head-on towards the car's centre is strongest; a glancing hit is near 0 or below.
    colStrength = v.magnitude() * Engine::Vector3::Dot(contact.normal, colPointToMe.normalized());
    // A contact within 1 m of the car's position makes no sound, and a crash already playing is
    // not restarted.
    if (Engine::AudioSource* sound = crashSound.Get(); sound && colPointToMe.magnitude() > 1.0f && !sound->IsPlaying()) {
        // A strength of 12.5 gives volume 0.5.
        sound->SetVolume(colStrength / kCrashStrengthForFullVolume);
        sound->Play();
    }

    const float speed = ScrapeSpeed(collision);
    const Engine::Vector3 localPos = car.InverseTransformPoint(contact.point);
    // Tested after the strength and sound, so underside and slow contacts still update those and
    // only skip the sparks.
    if (localPos.y <= kUndersideHeight || speed <= kSparkSpeed) return;
    // One collider can own several records, provided their contact points are at least 0.3 m
    // apart.
    auto record = std::find_if(listParticles.begin(), listParticles.end(), [&](const CollisionParticle& r) {
        return SameCollision(r.collision, collision) && (r.localPos - localPos).magnitude() < kSameSparkDistance;
    });
    if (record == listParticles.end()) {
        Vexor::Lib::Pool* pool = Vexor::Lib::Pool::Ins();
        Engine::GameObject* effect =
            pool ? pool->Instantiate(kSparkSlot, Engine::Vector3::zero, Engine::Quaternion::identity, true) : nullptr;
        if (!effect) return;  // no spark template in this scene
        CollisionParticle made;
        made.collision = collision;
        made.effect = Engine::Ref<Engine::GameObject>(effect);
        made.ps = Engine::Ref<Engine::ParticleSystem>(effect->GetComponentInChildren<Engine::ParticleSystem>(true));
        made.localPos = localPos;
        listParticles.push_back(std::move(made));
        // Growing the vector can invalidate iterators, so the record is fetched again after the
        // insertion.
        record = listParticles.end() - 1;
        SetUpdateIdle(false);
    }
    if (Engine::GameObject* effect = record->effect.Get()) {
        // Parented before it is placed, because localPos is in the car's space.
        effect->SetParent(&car, false);
        effect->SetLocalPosition(localPos);
    }
    Emit(*record, speed);
}

void VehicleDamage::Update() {
    for (CollisionParticle& record : listParticles) {
        const float speed = ScrapeSpeed(record.collision);
        // Playing again keeps a fast scrape's effect alive; once the speed falls to the threshold,
        // the effect runs out and the loop below drops its record.
        if (speed > kSparkSpeed) Emit(record, speed);
    }
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = listParticles.size(); i-- > 0;) {
        const Engine::ParticleSystem* ps = listParticles[i].ps.Get();
        if (!ps || ps->IsStopped()) listParticles.erase(listParticles.begin() + static_cast<std::ptrdiff_t>(i));
    }
    SetUpdateIdle(listParticles.empty());
}

void VehicleDamage::OnCollisionExit(const Engine::Collision& collision) {
    std::erase_if(listParticles, [&](const CollisionParticle& r) { return SameCollision(r.collision, collision); });
}

void VehicleDamage::OnMeshForce(const Engine::Vector4& originAndForce) {
    OnMeshForce(Engine::Vector3(originAndForce.x, originAndForce.y, originAndForce.z), originAndForce.w);
}

void VehicleDamage::OnMeshForce(const Engine::Vector3& origin, float force) {
    force = Engine::Mathf::Clamp01(force);
    const Engine::GameObject& car = GetGameObject();
    const Engine::Quaternion toCar = Engine::Quaternion::Inverse(car.Rotation());
    for (const Engine::Ref<Engine::MeshFilter>& ref : meshfilters) {
        Engine::MeshFilter* filter = ref.Get();
        if (!filter || !filter->SharedMesh()) continue;
        const Engine::GameObject& part = filter->GetGameObject();
        std::vector<Engine::Vector3> vertices = filter->SharedMesh()->Vertices();
        for (Engine::Vector3& vertex : vertices) {
            const Engine::Vector3 w = part.Position() + part.Rotation() * Engine::Vector3::Scale(vertex, car.LocalScale());
            const Engine::Vector3 d = w - origin;
            const float sqr = d.sqrMagnitude();
            // With a radius of 0 this skips every vertex, so the division below never sees a zero
            // divisor.
            if (sqr >= sqrDemRange) continue;
            // The push fades with squared distance: at 0.25 m with a 0.5 m radius, f is 0.0625 /
            // 0.25 = 0.25, leaving 75% of the full displacement.
            const float f = Engine::Mathf::Clamp01(sqr / sqrDemRange);
            Engine::Vector3 towardsCar = car.Position() - w;
            // Flattened so that turning the push towards the car's centre adds no pull up or down.
            towardsCar.y = 0.0f;
            const Engine::Vector3 push = Engine::Vector3::Slerp(d, towardsCar, impactDirManipulator).normalized();
            vertex += toCar * (push * (maxMoveDelta * force * (1.0f - f)));
        }
        // The part gets its own copy of the geometry; its bounds follow the new vertices.
        auto dented = std::make_shared<Engine::Mesh>(*filter->SharedMesh());
        dented->SetVertices(std::move(vertices));
        filter->SetSharedMesh(std::move(dented));
    }
}

}  // namespace Vexor::Drivora2
