// Step cost of a car on four wheel colliders, beside Bullet's own raycast vehicle on the same
// chassis, ground and step: on a flat ground and on a banked mesh of 20,000 triangles.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/engine/WheelRig.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/PhysicsWorld.h"

using namespace Engine;

namespace {

using namespace WheelRig;

// --- Bullet's raycast vehicle in a bare Bullet world.

struct BulletScene {
    // Declaration order matters: the dispatcher points to the configuration and the world to the
    // four members above it. Members are destroyed in reverse, so the world goes before what it
    // uses.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet's mesh array keeps pointers into these two vectors, so they must not be resized once
    // it is built.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    // Bodies hold plain pointers to their shapes, so the shapes are declared first and outlive
    // them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    // Runs before the members are destroyed, so the world lets go of vehicles and bodies while
    // they still exist. The vehicles go first because they act on the bodies.
    ~BulletScene() {
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& o : objects) {
            if (auto* body = btRigidBody::upcast(o.get()))
                world.removeRigidBody(body);
            else
                world.removeCollisionObject(o.get());
        }
    }
};

void RaycastVehicles(benchmark::State& state, Ground ground) {
    const int cars = static_cast<int>(state.range(0));
    BulletScene s;
    s.world.setGravity(btVector3(0, -9.81f, 0));
    btTransform floorPose = btTransform::getIdentity();
    if (ground == Ground::Banked) {
        for (const Vector3& v : Road()->Vertices()) s.vertices.insert(s.vertices.end(), {v.x, v.y, v.z});
        s.indices = Road()->Triangles();
        // Both strides are three packed values: one triangle's indices and one vertex's
        // coordinates. The tree over the triangles is built in the shape's constructor below, so
        // the data must be complete by then.
        s.arrays = std::make_unique<btTriangleIndexVertexArray>(Road()->TriangleCount(), s.indices.data(), 3 * sizeof(int),
                                                                static_cast<int>(Road()->Vertices().size()), s.vertices.data(),
                                                                3 * sizeof(btScalar));
        s.shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(s.arrays.get(), true));
    } else {
        // Bullet takes half extents, so this box is 400 by 1 by 400. Lowering its centre by 0.5
        // puts the top at height 0.
        s.shapes.push_back(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)));
        floorPose.setOrigin(btVector3(0, -0.5f, 0));
    }
    // The vehicle's rays only take rigid bodies for ground: a static one.
    btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, s.shapes.back().get());
    floorInfo.m_startWorldTransform = floorPose;
    auto floor = std::make_unique<btRigidBody>(floorInfo);
    s.world.addRigidBody(floor.get());
    s.objects.push_back(std::move(floor));
    s.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&s.world);

    // The same chassis: its box around the centre of mass, the same mass and inertia.
    const btVector3 box(kChassisSize.x * 0.5f, kChassisSize.y * 0.5f, kChassisSize.z * 0.5f);
    // A Bullet body has its origin at the centre of mass, so the box is shifted inside a compound
    // shape.
    const btVector3 offset(kChassisCentre.x - kCentreOfMass.x, kChassisCentre.y - kCentreOfMass.y, kChassisCentre.z - kCentreOfMass.z);
    auto compound = std::make_unique<btCompoundShape>();
    s.shapes.push_back(std::make_unique<btBoxShape>(box));
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), offset), s.shapes.back().get());
    const btVector3 size = box * 2, s2 = size * size, c2 = offset * offset;
    // The inertia of a solid box plus the shift from the centre of mass. For a mass of 1200, a
    // size of 2 by 1 by 4 and an offset of 0.5 in y, x is 17 * 100 + 0.25 * 1200 = 2000.
    const btVector3 inertia = btVector3(s2.y() + s2.z(), s2.x() + s2.z(), s2.x() + s2.y()) * (kMass / 12) +
                              btVector3(c2.y() + c2.z(), c2.x() + c2.z(), c2.x() + c2.y()) * kMass;
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet multiplies the suspension force by the chassis mass, so spring and damper are divided
    // by it here. A spring of 30000 under a mass of 1200 would become 25.
    tuning.m_suspensionStiffness = kSpring / kMass;
    tuning.m_suspensionDamping = tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100;
    tuning.m_frictionSlip = 2;
    for (int c = 0; c < cars; ++c) {
        const Vector3 start = Start(c, ground);
        btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, compound.get(), inertia);
        // The body's origin is its centre of mass, so the start height is raised by that much.
        info.m_startWorldTransform.setOrigin(btVector3(start.x, start.y + kCentreOfMass.y, start.z));
        auto chassis = std::make_unique<btRigidBody>(info);
        // Keeps a car from falling asleep, which would make later steps cheaper than a driven one.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        s.world.addRigidBody(chassis.get());
        auto vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), s.raycaster.get());
        // Right, up and forward are the x, y and z axes.
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int w = 0; w < 4; ++w) {
            const btVector3 mount(kMounts[w].x - kCentreOfMass.x, kMounts[w].y - kCentreOfMass.y, kMounts[w].z - kCentreOfMass.z);
            vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kRadius, tuning, w < 2);
        }
        for (int w = 0; w < 4; ++w) {
            // Wheels 2 and 3 drive, 0 and 1 steer. A torque of 300 becomes a force at the rim: a
            // radius of 0.3 would give 1000. The values stay set for the whole run.
            vehicle->applyEngineForce(w >= 2 ? 300.0f / kRadius : 0.0f, w);
            vehicle->setSteeringValue(w < 2 ? -10.0f * SIMD_RADS_PER_DEG : 0.0f, w);
        }
        s.world.addAction(vehicle.get());
        s.vehicles.push_back(std::move(vehicle));
        s.objects.push_back(std::move(chassis));
    }
    // The cars share this shape, so it moves to the scene only after the loop has stopped using
    // the local pointer.
    s.shapes.push_back(std::move(compound));
    // Zero substeps makes Bullet advance by exactly one step of the given length. The first 100
    // steps let the cars settle before measuring.
    for (int i = 0; i < 100; ++i) s.world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) s.world.stepSimulation(kStep, 0, kStep);
    // Contact is read from the last step only. A wheel in the air there marks the run as failed,
    // as its ray would not have been doing the same work.
    for (const auto& v : s.vehicles)
        for (int w = 0; w < v->getNumWheels(); ++w)
            if (!v->getWheelInfo(w).m_raycastInfo.m_isInContact) state.SkipWithError("a wheel left the ground");
    // The inverted rate gives seconds per iteration divided by cars * 1e-6, which is microseconds
    // per car: 8 cars in a 40 us step give 5.
    state.counters["us_per_car"] =
        benchmark::Counter(cars * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 60 s of driving in circles per run, so that every car stays on the ground it is measured on.
constexpr int kIterations = 3000;
BENCHMARK_CAPTURE(WheelCars, Flat, Ground::Flat)->Arg(1)->Arg(8)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
// The arguments and iterations match those of WheelCars, so the rows can be compared pair by pair.
BENCHMARK_CAPTURE(RaycastVehicles, Flat, Ground::Flat)->Arg(1)->Arg(8)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WheelCars, Banked, Ground::Banked)->Arg(1)->Arg(8)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RaycastVehicles, Banked, Ground::Banked)->Arg(1)->Arg(8)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

}  // namespace
