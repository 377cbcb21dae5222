/*
 * WheelCars builds a fresh world for each run, places the ground, then adds each car as one body
 * carrying a chassis collider and four wheel colliders. It lets the cars settle untimed, times one
 * world step per iteration and checks ground contact at the end. Start and BankedRoad both use the
 * side slope 0.15, and must keep agreeing for cars to start at the same height above either
 * ground.
 */
#pragma once
// The bare wheel rig of the physics benchmark: cars of a box chassis on four wheel colliders of the
// engine's physics world, on a flat ground or a banked mesh of 20,000 triangles, stepped at 0.02 s.
// Shared by the benchmarks that set other cars beside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/physics/PhysicsWorld.h"

namespace WheelRig {

using namespace Engine;

constexpr float kStep = 0.02f;
constexpr float kMass = 1500.0f;
constexpr float kRadius = 0.4f, kTravel = 0.2f, kSpring = 25000.0f, kDamper = 1500.0f;
inline const Vector3 kCentreOfMass{0.0f, -0.8f, 0.0f};
inline const Vector3 kChassisSize{1.8f, 0.8f, 4.0f}, kChassisCentre{0.0f, 0.7f, 0.0f};
// Order matters: WheelCars steers indices 0 and 1 (front, z = 1.3) and drives 2 and 3 (rear).
inline const Vector3 kMounts[4] = {{0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, -1.3f}, {-0.8f, 0.5f, -1.3f}};

enum class Ground { Flat, Banked };

/// 100 by 100 cells of 4 m: 20,000 triangles, banked sideways with waves along it.
inline std::shared_ptr<Mesh> BankedRoad() {
    constexpr int cells = 100;
    constexpr float size = 4.0f, half = cells * size * 0.5f;
    std::vector<Vector3> vertices;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float x = i * size - half, z = j * size - half;
            // The wave is zero at z = 0, where the cars start, so the height there is exactly the
            // x * 0.15 that Start adds.
            vertices.emplace_back(x, x * 0.15f + 0.3f * std::sin(z * 0.05f), z);
        }
    std::vector<int> triangles;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Each row holds cells + 1 vertices, so the first cell has a = 0, b = 1, c = 101, d =
            // 102. Both triangles are wound so that (second - first) x (third - first) points up.
            const int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

inline const std::shared_ptr<Mesh>& Road() {
    // Built on the first call and shared by every later run, so a change to this mesh would reach
    // them all.
    static const std::shared_ptr<Mesh> road = BankedRoad();
    return road;
}

/// Where car `i` of a benchmark starts: side by side, 12 m apart.
inline Vector3 Start(int i, Ground ground) {
    // Eight cars centre on x = 0, from -42 to 42. Both grounds end at x = 200, so car 20 (x = 198)
    // is the last to start above them.
    const float x = (i - 3.5f) * 12.0f;
    return {x, (ground == Ground::Banked ? x * 0.15f : 0.0f) + 0.6f, 0.0f};
}

// --- The engine's world with wheel colliders.

inline void WheelCars(benchmark::State& state, Ground ground) {
    const int cars = static_cast<int>(state.range(0));
    PhysicsWorld world;
    ColliderDef floor;
    if (ground == Ground::Banked) {
        floor.settings.type = ShapeType::Mesh;
        floor.settings.mesh = Road();
    } else {
        floor.settings.size = {400.0f, 1.0f, 400.0f};
        floor.pose.position = {0.0f, -0.5f, 0.0f};
    }
    world.CreateCollider(floor);
    const WheelFrictionCurve grip{1.0f, 1.0f, 2.0f, 1.0f, 2.0f};
    const WheelSettings wheel{.radius = kRadius,
                              .mass = 1000.0f,
                              .suspensionDistance = kTravel,
                              .suspensionSpring = {kSpring, kDamper},
                              .forwardFriction = grip,
                              .sidewaysFriction = grip};
    std::vector<ColliderId> wheels;
    for (int c = 0; c < cars; ++c) {
        const BodyId body = world.CreateBody({.mass = kMass, .centerOfMass = kCentreOfMass}, {Start(c, ground), Quaternion::identity});
        ColliderDef chassis;
        chassis.body = body;
        chassis.settings.size = kChassisSize;
        chassis.settings.center = kChassisCentre;
        world.CreateCollider(chassis);
        for (int w = 0; w < 4; ++w) {
            ColliderDef def;
            def.settings.type = ShapeType::Wheel;
            def.body = body;
            def.pose.position = kMounts[w];
            const ColliderId id = world.CreateCollider(def);
            world.SetWheelSettings(id, wheel);
            world.SetWheelInput(id, {.motorTorque = w >= 2 ? 300.0f : 0.0f, .steerAngle = w < 2 ? 10.0f : 0.0f});
            wheels.push_back(id);
        }
    }
    // Two simulated seconds, untimed, for the cars to drop onto their suspension.
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    for (auto _ : state) world.Step(kStep);
    for (ColliderId id : wheels)
        if (!world.GetWheelState(id).grounded) state.SkipWithError("a wheel left the ground");
    // Inverting the rate gives microseconds per car and step: 8 cars at 40 us a step report 5.
    state.counters["us_per_car"] =
        benchmark::Counter(cars * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace WheelRig
