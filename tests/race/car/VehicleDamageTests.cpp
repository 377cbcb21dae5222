// A car's impacts: the strength, the crash sound, the sparks that follow a scrape, and dents.
#include "race/car/VehicleDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/base/Pool.h"
#include "engine/audio/AudioClip.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/VectorNear.h"

using namespace Engine;
using Vexor::Drivora2::VehicleDamage;

namespace {

/// A car at the origin (no gravity) with a crash sound, a wall and a rolling box to hit it, and
/// the scene's pool holding short one-shot spark effects.
class VehicleDamageTest : public EngineTest {
protected:
    VehicleDamageTest() {
        Physics::SetGravity(Vector3::zero);
        GameObject& car = GameObject::Create("Car");
        carBody = &car.AddComponent<Rigidbody>();
        car.AddComponent<BoxCollider>().SetSize({2.0f, 1.0f, 4.0f});
        sound = &car.CreateChild("Crash").AddComponent<AudioSource>();
        sound->SetClip(AudioClip::Create("crash", 2.0f));
        damage = &car.AddComponent<VehicleDamage>();
        damage->crashSound = Ref<AudioSource>(*sound);
        GameObject& wallObject = GameObject::Create("Wall");
        wallObject.SetPosition({0.0f, 0.0f, -50.0f});  // out of the car's way: the impacts are handed in
        wall = &wallObject.AddComponent<BoxCollider>();
        GameObject& box = GameObject::Create("Box");
        box.SetPosition({0.0f, 0.0f, 50.0f});
        boxBody = &box.AddComponent<Rigidbody>();
        other = &box.AddComponent<BoxCollider>();
        Frames(1);  // the first frame takes the body and the meshes
    }

    void MakePool() {
        GameObject& spark = GameObject::Create("Spark");
        spark.SetActive(false);
        ParticleSystem& ps = spark.AddComponent<ParticleSystem>();
        ps.loop = false;
        ps.duration = 0.1f;
        ps.startLifetime = 0.1f;
        ps.bursts = {ParticleBurst{0.0f, 1}};
        GameObject& holder = GameObject::Create("Pools");
        holder.SetActive(false);
        Vexor::Lib::Pool::PoolSlot slot;
        slot.Name = VehicleDamage::kSparkSlot;
        slot.Object = Ref<GameObject>(spark);
        slot.Amount = 4;
        holder.AddComponent<Vexor::Lib::Pool>(std::vector<Vexor::Lib::Pool::PoolSlot>{slot});
        holder.SetActive(true);
    }

    /// A collision with `with` touching at `point` with `normal` (away from `with`).
    static Collision Hit(Collider& with, Vector3 relativeVelocity, std::vector<Vector3> points, Vector3 normal = Vector3::right) {
        Collision c;
        c.collider = Ref<Collider>(with);
        c.rigidbody = Ref<Rigidbody>(with.GetGameObject().GetComponent<Rigidbody>());
        c.relativeVelocity = relativeVelocity;
        for (const Vector3& p : points) c.contacts.push_back(ContactPoint{p, normal, 0.0f});
        return c;
    }

    Rigidbody* carBody = nullptr;
    Rigidbody* boxBody = nullptr;
    AudioSource* sound = nullptr;
    VehicleDamage* damage = nullptr;
    Collider* wall = nullptr;
    Collider* other = nullptr;
};

}  // namespace

TEST_F(VehicleDamageTest, StrengthFollowsTheNormalTowardsTheCarAndSetsTheCrashVolume) {
    struct Row {
        const char* name;
        Vector3 velocity, point, normal;
        float strength;
        bool sound;
    };
    const std::vector<Row> rows = {
        {"head-on, 1.5 from the car", {20, 0, 0}, {-1.5f, 0, 0}, {1, 0, 0}, 20.0f, true},
        {"vertical part damped", {0, -100, 20}, {-1.5f, 0, 0}, {1, 0, 0}, std::sqrt(500.0f), true},
        {"glancing at speed", {0, 0, 80}, {-1.5f, 0, 0}, {0, 0, 1}, 0.0f, true},
        {"away from the centre", {20, 0, 0}, {-1.5f, 0, 0}, {-1, 0, 0}, -20.0f, true},
        {"within 1 of the car", {20, 0, 0}, {-0.8f, 0, 0}, {1, 0, 0}, 20.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sound->Stop();
        sound->SetVolume(1.0f);
        damage->OnCollisionEnter(Hit(*wall, row.velocity, {row.point}, row.normal));
        EXPECT_NEAR(damage->getColStrength(), row.strength, 1e-4);
        ExpectNear(damage->colPointToMe, -row.point, 1e-5f);
        EXPECT_EQ(sound->IsPlaying(), row.sound);
        if (row.sound) {
            EXPECT_NEAR(sound->Volume(), std::clamp(row.strength / 25.0f, 0.0f, 1.0f), 1e-5);
        }
    }
    // A playing crash sound keeps its volume; an impact without contacts changes nothing.
    sound->SetVolume(0.8f);
    sound->Play();
    damage->OnCollisionEnter(Hit(*wall, {5, 0, 0}, {{-1.5f, 0, 0}}));
    EXPECT_NEAR(sound->Volume(), 0.8f, 1e-5);
    EXPECT_NEAR(damage->getColStrength(), 5.0f, 1e-4);
    damage->OnCollisionEnter(Hit(*wall, {40, 0, 0}, {}));
    EXPECT_NEAR(damage->getColStrength(), 5.0f, 1e-4);
}

TEST_F(VehicleDamageTest, SparksOnlyAboveTheUndersideAtSpeedAndWithASparkInThePool) {
    // No pool in the scene: no record.
    carBody->SetVelocity({20, 0, 0});
    damage->OnCollisionEnter(Hit(*wall, {20, 0, 0}, {{-1.0f, 0.5f, 0}}));
    EXPECT_TRUE(damage->listParticles.empty());
    MakePool();
    struct Row {
        const char* name;
        float carSpeed, otherSpeed, height;
        bool spark;
    };
    const std::vector<Row> rows = {
        {"the underside", 20, 0, 0.1f, false}, {"just at the underside's edge", 20, 0, 0.2f, false}, {"the flank", 20, 0, 0.5f, true},
        {"too slow", 5, 5, 0.5f, false},       {"the other body is fast", 0, 6, 0.5f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        damage->listParticles.clear();
        carBody->SetVelocity({row.carSpeed, 0, 0});
        boxBody->SetVelocity({0, 0, row.otherSpeed});
        damage->OnCollisionEnter(Hit(*other, {20, 0, 0}, {{-1.0f, row.height, 0}}));
        EXPECT_EQ(damage->listParticles.size(), row.spark ? 1u : 0u);
    }
}

TEST_F(VehicleDamageTest, ContactsOfOneCollisionCloseTogetherShareOneEffect) {
    MakePool();
    carBody->SetVelocity({20, 0, 0});
    damage->OnCollisionEnter(Hit(*wall, {20, 0, 0}, {{-1.0f, 0.5f, 0}}));
    damage->OnCollisionEnter(Hit(*wall, {20, 0, 0}, {{-1.0f, 0.5f, 0.2f}}));
    ASSERT_EQ(damage->listParticles.size(), 1u);
    ExpectNear(damage->listParticles[0].effect->LocalPosition(), Vector3(-1.0f, 0.5f, 0.2f), 1e-5f);
    // Farther apart, or another collision at the same spot: an effect of its own.
    damage->OnCollisionEnter(Hit(*wall, {20, 0, 0}, {{-1.0f, 0.5f, 0.6f}}));
    damage->OnCollisionEnter(Hit(*other, {20, 0, 0}, {{-1.0f, 0.5f, 0}}));
    EXPECT_EQ(damage->listParticles.size(), 3u);
}

TEST_F(VehicleDamageTest, TheBurstGrowsWithTheScrapeSpeed) {
    struct Row {
        float speed, burst;
    };
    for (const Row& row : {Row{0, 2}, Row{5, 2}, Row{20, 4.1538f}, Row{102.5f, 16}, Row{200, 30}, Row{500, 30}})
        EXPECT_NEAR(VehicleDamage::SparkBurstCount(row.speed), row.burst, 1e-3) << row.speed;

    MakePool();
    GameObject& car = damage->GetGameObject();
    car.SetPosition({3, 0, 0});
    carBody->SetVelocity({20, 0, 0});
    damage->OnCollisionEnter(Hit(*wall, {20, 0, 0}, {{2.0f, 0.5f, 1.0f}}));
    ASSERT_EQ(damage->listParticles.size(), 1u);
    const auto& record = damage->listParticles[0];
    EXPECT_EQ(record.effect->Parent(), &car);
    ExpectNear(record.localPos, Vector3(-1.0f, 0.5f, 1.0f), 1e-5f);
    EXPECT_EQ(record.ps->FirstBurstCount(), 4);  // whole particles
    EXPECT_TRUE(record.ps->IsPlaying());
}

TEST_F(VehicleDamageTest, RecordsLastWhileTheScrapeIsFastAndGoWithTheirContact) {
    MakePool();
    carBody->SetVelocity({20, 0, 0});
    damage->OnCollisionEnter(Hit(*wall, {20, 0, 0}, {{-1.0f, 0.5f, 0}}));
    damage->OnCollisionEnter(Hit(*other, {20, 0, 0}, {{-1.0f, 0.5f, 1.0f}}));
    ASSERT_EQ(damage->listParticles.size(), 2u);
    // Fast: the one-shot effects are played again and stay.
    Frames(30);
    ASSERT_EQ(damage->listParticles.size(), 2u);
    EXPECT_TRUE(damage->listParticles[0].ps->IsPlaying());

    // The wall's contact ends: its record goes, its effect finishes on its own.
    const Ref<ParticleSystem> wallSpark = damage->listParticles[0].ps;
    damage->OnCollisionExit(Hit(*wall, Vector3::zero, {}));
    ASSERT_EQ(damage->listParticles.size(), 1u);
    EXPECT_EQ(damage->listParticles[0].collision.collider.Get(), other);
    EXPECT_TRUE(wallSpark->IsPlaying());

    // Slow: the spent effect's record is dropped.
    carBody->SetVelocity(Vector3::zero);
    boxBody->SetVelocity(Vector3::zero);
    Frames(30);
    EXPECT_TRUE(damage->listParticles.empty());

    // After frames with no record, a new scrape is followed again: played while fast, then dropped.
    carBody->SetVelocity({20, 0, 0});
    damage->OnCollisionEnter(Hit(*wall, {20, 0, 0}, {{-1.0f, 0.5f, 0}}));
    ASSERT_EQ(damage->listParticles.size(), 1u);
    Frames(30);
    ASSERT_EQ(damage->listParticles.size(), 1u);
    EXPECT_TRUE(damage->listParticles[0].ps->IsPlaying());
    carBody->SetVelocity(Vector3::zero);
    Frames(30);
    EXPECT_TRUE(damage->listParticles.empty());
}

TEST_F(VehicleDamageTest, ADentPushesNearVerticesByTheForceFallingOffWithDistance) {
    GameObject& car = damage->GetGameObject();
    auto mesh = std::make_shared<Mesh>();
    // 0.25 and 0.6 from the impact point at the origin.
    mesh->SetVertices({{0.25f, 0, 0}, {0.6f, 0, 0}});
    MeshFilter& filter = car.CreateChild("Body").AddComponent<MeshFilter>();
    filter.SetSharedMesh(mesh);
    damage->impactDirManipulator = 0.0f;
    damage->Start();  // the meshes under the car, as on the first frame

    struct Row {
        float force;
        Vector3 first;
    };
    // Pushed along the impact direction by (1 - 0.0625 / 0.25) = 0.75 at full force; the force is clamped.
    for (const Row& row : {Row{1.0f, {1.0f, 0, 0}}, Row{2.0f, {1.0f, 0, 0}}, Row{0.5f, {0.625f, 0, 0}}, Row{-1.0f, {0.25f, 0, 0}}}) {
        SCOPED_TRACE(row.force);
        filter.SetSharedMesh(mesh);
        damage->OnMeshForce(Vector4(0, 0, 0, row.force));
        const std::vector<Vector3>& dented = filter.SharedMesh()->Vertices();
        ExpectNear(dented[0], row.first, 1e-5f);
        ExpectNear(dented[1], Vector3(0.6f, 0, 0), 1e-6f);  // out of range
        EXPECT_NEAR(filter.SharedMesh()->GetBounds().max().x, std::max(row.first.x, 0.6f), 1e-5);
    }
    ExpectNear(mesh->Vertices()[0], Vector3(0.25f, 0, 0), 1e-6f);  // the shared geometry is untouched
}

TEST_F(VehicleDamageTest, ADentTurnsTowardsTheCarAndFollowsTheCarsFrame) {
    GameObject& car = damage->GetGameObject();
    car.SetPosition({0, 0, 0});
    car.SetRotation(Quaternion::Euler(0, 90, 0));
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 1.0f}});  // in the car's frame: 1 ahead; in the world (1, 0, 0)
    MeshFilter& filter = car.CreateChild("Body").AddComponent<MeshFilter>();
    filter.SetSharedMesh(mesh);
    damage->optionalMeshList = {Ref<MeshFilter>(filter)};
    damage->impactDirManipulator = 1.0f;  // straight towards the car's centre
    damage->Start();
    damage->OnMeshForce({1.0f, 0.5f, 0.0f}, 1.0f);  // the vertex lies 0.5 below the impact: f = 1
    ExpectNear(filter.SharedMesh()->Vertices()[0], Vector3(0, 0, 1.0f), 1e-5f);
    damage->OnMeshForce({1.0f, 0.25f, 0.0f}, 1.0f);  // 0.25 below: pushed 0.75 towards the centre
    ExpectNear(filter.SharedMesh()->Vertices()[0], Vector3(0, 0, 0.25f), 1e-5f);
}
