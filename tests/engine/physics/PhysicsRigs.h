#pragma once
// Small scenes for the physics tests: grounds, boxes and a four-wheel car, each from a settings record.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/objects/Objects.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "tests/engine/EngineFixture.h"

namespace PhysicsRigs {

using namespace Engine;

/// A square grid of `cells` by `cells` quads of `cellSize` (m) around the origin, its height given by `height(x, z)`.
inline std::shared_ptr<Mesh> Grid(int cells, float cellSize, const std::function<float(float, float)>& height = {}) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    const float half = cells * cellSize * 0.5f;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float x = i * cellSize - half, z = j * cellSize - half;
            vertices.emplace_back(x, height ? height(x, z) : 0.0f, z);
        }
    std::vector<int> triangles;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

/// A road rising sideways by `bank` (m per m across) with gentle waves along it.
inline std::shared_ptr<Mesh> BankedRoad(int cells, float cellSize, float bank = 0.15f) {
    return Grid(cells, cellSize, [bank](float x, float z) { return x * bank + 0.3f * std::sin(z * 0.05f); });
}

/// A static ground object with a mesh collider.
inline GameObject& Ground(std::shared_ptr<Mesh> mesh, int layer = 0, const std::string& name = "Ground") {
    GameObject& g = GameObject::Create(name);
    g.SetLayer(layer);
    g.AddComponent<MeshCollider>().SetSharedMesh(std::move(mesh));
    return g;
}

/// How a box is made.
struct BoxSettings {
    std::string name = "Box";
    Vector3 position = Vector3::zero;
    Vector3 size = Vector3::one;
    int layer = 0;
    bool body = true;
    bool trigger = false;
    float mass = 1.0f;
};

/// A box object: a box collider, and a rigid body when asked.
inline GameObject& Box(const BoxSettings& s) {
    GameObject& o = GameObject::Create(s.name);
    o.SetLayer(s.layer);
    o.SetPosition(s.position);
    if (s.body) o.AddComponent<Rigidbody>().SetMass(s.mass);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(s.size);
    box.SetIsTrigger(s.trigger);
    return o;
}

/// How the test car is made: a 1500 kg body with a box and four wheels.
struct CarSettings {
    BodySettings body{.mass = 1500.0f, .centerOfMass = {0.0f, -0.8f, 0.0f}};
    WheelSettings wheel{.radius = 0.4f,
                        .mass = 1000.0f,
                        .suspensionDistance = 0.2f,
                        .suspensionSpring = {25000.0f, 1500.0f},
                        .forwardFriction = {1.0f, 1.0f, 2.0f, 1.0f, 1.0f},
                        .sidewaysFriction = {1.0f, 1.0f, 2.0f, 1.0f, 1.0f}};
    /// Box of the body, around the wheels' suspension tops (m).
    Vector3 chassisSize{1.8f, 0.8f, 4.0f};
    Vector3 chassisCenter{0.0f, 0.7f, 0.0f};
    /// Wheel positions: half the track, half the wheelbase, height of the suspension tops (m).
    float halfTrack = 0.8f;
    float halfBase = 1.3f;
    float mountHeight = 0.5f;
};

/// The wheels in the order front right, front left, back right, back left.
struct Car {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};
};

inline Car MakeCar(const CarSettings& s, const Vector3& position, const std::string& name = "Car") {
    Car car;
    car.root = &GameObject::Create(name);
    car.root->SetPosition(position);
    car.body = &car.root->AddComponent<Rigidbody>();
    car.body->SetSettings(s.body);
    auto& chassis = car.root->AddComponent<BoxCollider>();
    chassis.SetSize(s.chassisSize);
    chassis.SetCenter(s.chassisCenter);
    const Vector3 mounts[4] = {{s.halfTrack, s.mountHeight, s.halfBase},
                               {-s.halfTrack, s.mountHeight, s.halfBase},
                               {s.halfTrack, s.mountHeight, -s.halfBase},
                               {-s.halfTrack, s.mountHeight, -s.halfBase}};
    const char* names[4] = {"FrontRight", "FrontLeft", "BackRight", "BackLeft"};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = car.root->CreateChild(names[i]);
        w.SetLocalPosition(mounts[i]);
        car.wheels[i] = &w.AddComponent<WheelCollider>();
        car.wheels[i]->SetWheelSettings(s.wheel);
    }
    return car;
}

/// The same car made straight in a world, call for call as the components make it.
struct WorldCar {
    BodyId body;
    ColliderId wheels[4];
};

/// Builds a static mesh ground of `road` (with owner value `groundUser`) and the car of `s` at
/// `position` straight in `world`.
inline WorldCar BuildCar(PhysicsWorld& world, const std::shared_ptr<Mesh>& road, const CarSettings& s, const Vector3& position,
                         std::uint64_t groundUser = 0) {
    ColliderDef ground;
    ground.settings.type = ShapeType::Mesh;
    ground.settings.mesh = road;
    ground.user = groundUser;
    world.CreateCollider(ground);
    WorldCar car;
    car.body = world.CreateBody({}, {position, Quaternion::identity});
    world.SetBodySettings(car.body, s.body);
    ColliderDef chassis;
    chassis.body = car.body;
    const ColliderId box = world.CreateCollider(chassis);
    chassis.settings.size = s.chassisSize;
    world.SetColliderSettings(box, chassis.settings);
    chassis.settings.center = s.chassisCenter;
    world.SetColliderSettings(box, chassis.settings);
    const Vector3 mounts[4] = {{s.halfTrack, s.mountHeight, s.halfBase},
                               {-s.halfTrack, s.mountHeight, s.halfBase},
                               {s.halfTrack, s.mountHeight, -s.halfBase},
                               {-s.halfTrack, s.mountHeight, -s.halfBase}};
    for (int i = 0; i < 4; ++i) {
        ColliderDef wheel;
        wheel.settings.type = ShapeType::Wheel;
        wheel.body = car.body;
        wheel.pose.position = mounts[i];
        car.wheels[i] = world.CreateCollider(wheel);
        world.SetWheelSettings(car.wheels[i], {});
        world.SetWheelInput(car.wheels[i], {});
        world.SetWheelSettings(car.wheels[i], s.wheel);
    }
    return car;
}

/// Runs `steps` fixed steps of the loop (one per frame).
inline void Steps(int steps) { Loop::Advance(steps, Time::FixedDeltaTime()); }

}  // namespace PhysicsRigs
