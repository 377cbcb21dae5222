// A physics world on its own: steps, independence, drag, forces and material.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/math/FloatBits.h"
#include "engine/physics/BulletWorld.h"
#include "tests/engine/physics/PhysicsRigs.h"

using namespace Engine;
using namespace PhysicsRigs;

namespace {

/// A world with one unit box body at the origin.
struct OneBox {
    explicit OneBox(const PhysicsSettings& settings = {}, const BodySettings& body = {}) : world(settings) {
        id = world.CreateBody(body, {});
        ColliderDef box;
        box.body = id;
        world.CreateCollider(box);
    }
    PhysicsWorld world;
    BodyId id;
};

TEST(PhysicsWorldTest, StepsOutsideTheBoundsAreRefused) {
    OneBox s;
    const std::uint64_t before = s.world.StateHash();
    LogCapture log;
    for (float seconds : {0.0f, -0.02f, std::nanf(""), INFINITY, 1e30f, 1.01f}) s.world.Step(seconds);
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 6);
    EXPECT_EQ(s.world.StateHash(), before);
    s.world.Step();
    EXPECT_NE(s.world.StateHash(), before);
}

TEST(PhysicsWorldTest, BadStepBoundsFallBackToTheDefaults) {
    const PhysicsSettings defaults;
    for (const PhysicsSettings& bounds : {PhysicsSettings{.maxSubStep = 0.0f}, PhysicsSettings{.maxSubStep = 0.1f, .maxStep = 0.05f},
                                          PhysicsSettings{.maxSubStep = 1e-6f, .maxStep = 10.0f}}) {
        LogCapture log;
        const PhysicsWorld world(bounds);
        EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1);
        EXPECT_EQ(world.Settings().maxSubStep, defaults.maxSubStep);
        EXPECT_EQ(world.Settings().maxStep, defaults.maxStep);
    }
}

/// A car with the idle brake on, settled for 4 s on a flat mesh ground, in a world of its own.
struct ParkedCar {
    /// `groundUser`: the ground's owner value.
    explicit ParkedCar(std::uint64_t groundUser = 0) : car(BuildCar(world, Grid(40, 10.0f), {}, {0.0f, 0.1f, 0.0f}, groundUser)) {
        for (ColliderId w : car.wheels) world.SetWheelInput(w, {.brakeTorque = 1000.0f});
        for (int i = 0; i < 200; ++i) world.Step();
    }
    PhysicsWorld world;
    WorldCar car;
};

TEST(PhysicsWorldTest, LongStepIsTakenInEqualSubSteps) {
    ParkedCar whole, halves;
    for (ColliderId w : {whole.car.wheels[2], whole.car.wheels[3]}) whole.world.SetWheelInput(w, {.motorTorque = 500.0f});
    for (ColliderId w : {halves.car.wheels[2], halves.car.wheels[3]}) halves.world.SetWheelInput(w, {.motorTorque = 500.0f});
    for (int i = 0; i < 20; ++i) {
        whole.world.Step(0.08f);
        halves.world.Step(0.04f);
        halves.world.Step(0.04f);
        ASSERT_EQ(whole.world.StateHash(), halves.world.StateHash()) << "step " << i;
    }
}

bool SameBits(const Pose& a, const Pose& b) {
    const float x[] = {a.position.x, a.position.y, a.position.z, a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w};
    const float y[] = {b.position.x, b.position.y, b.position.z, b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w};
    for (int i = 0; i < 7; ++i)
        if (std::bit_cast<std::uint32_t>(x[i]) != std::bit_cast<std::uint32_t>(y[i])) return false;
    return true;
}

TEST(PhysicsWorldTest, ReadsBetweenStepsChangeNothingAndGiveWhatAFreshReadGives) {
    // Two worlds go through the same changes; one reads the body's pose and a wheel's centre after
    // each, the other only at the end.
    ParkedCar read, fresh;
    const auto change = [](ParkedCar& s, int i) {
        PhysicsWorld& w = s.world;
        if (i == 20) w.SetBodyPose(s.car.body, {{3.0f, 0.4f, -2.0f}, Quaternion::Euler(0.0f, 40.0f, 0.0f)});
        if (i == 40) {
            BodySettings moved = w.GetBodySettings(s.car.body);
            moved.centerOfMass = {0.1f, -0.5f, 0.2f};
            w.SetBodySettings(s.car.body, moved);
        }
        if (i == 60) w.SetVelocity(s.car.body, {0.0f, 0.0f, 4.0f});
        for (ColliderId wheel : {s.car.wheels[2], s.car.wheels[3]}) w.SetWheelInput(wheel, {.motorTorque = i < 50 ? 300.0f : 0.0f});
        if (i % 10 != 5) w.Step();
    };
    for (int i = 0; i < 80; ++i) {
        SCOPED_TRACE(i);
        const Pose before = read.world.GetBodyPose(read.car.body);
        change(read, i);
        change(fresh, i);
        ASSERT_EQ(read.world.StateHash(), fresh.world.StateHash());
        if (i % 10 == 5) {
            EXPECT_TRUE(SameBits(read.world.GetBodyPose(read.car.body), before)) << "nothing moved it";
        }
        (void)read.world.GetWheelPosition(read.car.wheels[0]);
    }
    EXPECT_TRUE(SameBits(read.world.GetBodyPose(read.car.body), fresh.world.GetBodyPose(fresh.car.body)));
    EXPECT_EQ(read.world.GetWheelPosition(read.car.wheels[0]), fresh.world.GetWheelPosition(fresh.car.wheels[0]));
    // The object frame stays where it was when the centre of mass moves.
    const Pose frame = read.world.GetBodyPose(read.car.body);
    BodySettings settings = read.world.GetBodySettings(read.car.body);
    settings.centerOfMass = {-0.2f, -0.9f, 0.0f};
    read.world.SetBodySettings(read.car.body, settings);
    const Pose after = read.world.GetBodyPose(read.car.body);
    EXPECT_NEAR((after.position - frame.position).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(after.rotation, frame.rotation), 0.0f, 1e-3f);
    Vector3 centre;
    EXPECT_TRUE(read.world.GetWheelPositionOnBody(read.car.wheels[0], centre));
    EXPECT_EQ(centre, read.world.GetWheelPosition(read.car.wheels[0]));
}

/// Reads `wheel` through `link` and by fresh look-ups and expects the same answers; then sets an
/// input through the link and expects it only where a fresh look-up puts it.
void ExpectLinkReadsAsLookUp(PhysicsWorld& world, WheelLink& link, ColliderId wheel, float motor) {
    bool onBody = false, lookedUpOnBody = true;
    Vector3 centre(7.0f, 7.0f, 7.0f), lookedUpCentre(7.0f, 7.0f, 7.0f);
    const WheelState& linked = world.GetWheelStateAndPosition(wheel, link, onBody, centre);
    const WheelState& lookedUp = world.GetWheelStateAndPosition(wheel, lookedUpOnBody, lookedUpCentre);
    EXPECT_EQ(&linked, &lookedUp);
    EXPECT_EQ(onBody, lookedUpOnBody);
    EXPECT_EQ(centre, lookedUpCentre);
    if (linked.grounded) EXPECT_EQ(link.groundUser, world.GetColliderUser(linked.contact.collider));
    const bool isWheel = &world.GetWheelInput(wheel) != &world.GetWheelInput(ColliderId{});
    const float before = world.GetWheelInput(wheel).motorTorque;
    world.SetWheelInput(wheel, link, {.motorTorque = motor});
    EXPECT_EQ(world.GetWheelInput(wheel).motorTorque, isWheel ? motor : before);
}

TEST(PhysicsWorldTest, AKeptWheelLinkReadsAndWritesWhatALookUpDoesAfterEveryChangeOfLayout) {
    struct Case {
        const char* name;
        /// Changes the parked car's world after the link was filled for `kept`; gives the wheel read next.
        ColliderId (*change)(ParkedCar& s, ColliderId kept);
    };
    static const auto newWheel = [](ParkedCar& s) {
        ColliderDef wheel;
        wheel.settings.type = ShapeType::Wheel;
        wheel.body = s.car.body;
        wheel.pose.position = {0.0f, 0.3f, 0.0f};
        return s.world.CreateCollider(wheel);
    };
    const Case cases[] = {
        {"nothing changed", [](ParkedCar&, ColliderId kept) { return kept; }},
        {"the wheel removed and another made in its slot, read by the old id",
         [](ParkedCar& s, ColliderId kept) {
             s.world.DestroyCollider(kept);
             EXPECT_EQ(newWheel(s).index, kept.index);
             return kept;
         }},
        {"the wheel removed and another made in its slot, read by the new id",
         [](ParkedCar& s, ColliderId kept) {
             s.world.DestroyCollider(kept);
             return newWheel(s);
         }},
        {"the body destroyed",
         [](ParkedCar& s, ColliderId kept) {
             s.world.DestroyBody(s.car.body);
             return kept;
         }},
        {"the wheel moved to another body",
         [](ParkedCar& s, ColliderId kept) {
             const BodyId other = s.world.CreateBody({}, {{5.0f, 2.0f, 1.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f)});
             s.world.SetColliderPlacement(kept, other, {{0.5f, 0.0f, 0.0f}, Quaternion::identity}, Vector3::one);
             return kept;
         }},
        {"the wheel made static",
         [](ParkedCar& s, ColliderId kept) {
             s.world.SetColliderPlacement(kept, {}, {{0.5f, 0.0f, 0.0f}, Quaternion::identity}, Vector3::one);
             return kept;
         }},
        {"the ground removed and a collider of another owner value made in its slot",
         [](ParkedCar& s, ColliderId kept) {
             const ColliderId ground = s.world.GetWheelState(kept).contact.collider;
             s.world.DestroyCollider(ground);
             EXPECT_EQ(s.world.CreateCollider({.pose = {{0.0f, -3.0f, 0.0f}, Quaternion::identity}, .user = 8}).index, ground.index);
             return kept;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParkedCar s(7);
        const ColliderId kept = s.car.wheels[0];
        ASSERT_TRUE(s.world.GetWheelState(kept).grounded);
        WheelLink link;
        ExpectLinkReadsAsLookUp(s.world, link, kept, 100.0f);
        ExpectLinkReadsAsLookUp(s.world, link, kept, 200.0f);  // through the filled link
        EXPECT_EQ(link.groundUser, 7u);
        const ColliderId next = c.change(s, kept);
        ExpectLinkReadsAsLookUp(s.world, link, next, 300.0f);
        s.world.Step();
        ExpectLinkReadsAsLookUp(s.world, link, next, 400.0f);
    }
}

TEST(PhysicsWorldTest, AWheelLinkFilledInOneWorldFindsTheRecordsOfAnother) {
    ParkedCar first, second;
    ASSERT_EQ(first.car.wheels[0], second.car.wheels[0]);
    WheelLink link;
    ExpectLinkReadsAsLookUp(first.world, link, first.car.wheels[0], 100.0f);
    ExpectLinkReadsAsLookUp(second.world, link, second.car.wheels[0], 200.0f);
    EXPECT_EQ(first.world.GetWheelInput(first.car.wheels[0]).motorTorque, 100.0f);
}

TEST(PhysicsWorldTest, HalfSecondStepsKeepTheCarOnItsWheels) {
    ParkedCar s;
    const float rest = s.world.GetBodyPose(s.car.body).position.y;
    for (int i = 0; i < 10; ++i) s.world.Step(0.5f);
    EXPECT_NEAR(s.world.GetBodyPose(s.car.body).position.y, rest, 0.01f);
    float sum = 0.0f;
    for (ColliderId w : s.car.wheels) {
        EXPECT_TRUE(s.world.GetWheelState(w).grounded);
        EXPECT_LT(s.world.GetWheelState(w).compression, 0.18f);  // far from the end of its travel
        sum += s.world.GetWheelState(w).compression;
    }
    EXPECT_NEAR(sum / 4.0f, 0.147f, 0.01f);
}

TEST(PhysicsWorldTest, StepThatWouldLeaveAPoseNotFiniteIsUndone) {
    OneBox s({.gravity = Vector3::zero}, {.mass = 0.01f});
    s.world.SetVelocity(s.id, {1.0f, 0.0f, 0.0f});
    s.world.Step();
    const std::uint64_t before = s.world.StateHash();
    const Pose pose = s.world.GetBodyPose(s.id);
    s.world.AddForce(s.id, {3e38f, 0.0f, 0.0f});
    LogCapture log;
    s.world.Step();
    EXPECT_EQ(log.Count(LogLevel::Error, "not finite"), 1);
    EXPECT_EQ(s.world.StateHash(), before);
    EXPECT_TRUE(s.world.Events().empty());
    // The force went with the step; the next one goes on from where the body was.
    s.world.Step();
    EXPECT_NEAR(s.world.GetBodyPose(s.id).position.x, pose.position.x + 0.02f, 1e-5f);
    EXPECT_EQ(s.world.GetVelocity(s.id), Vector3(1.0f, 0.0f, 0.0f));
}

TEST(PhysicsWorldTest, WorldsShareNothing) {
    OneBox moon({.gravity = {0.0f, -1.62f, 0.0f}}), earth;
    for (int i = 0; i < 50; ++i) {
        moon.world.Step();
        earth.world.Step();
    }
    EXPECT_NEAR(moon.world.GetVelocity(moon.id).y, -1.62f, 0.01f);
    EXPECT_NEAR(earth.world.GetVelocity(earth.id).y, -9.81f, 0.01f);
    earth.world.DestroyBody(earth.id);
    moon.world.Step();
    EXPECT_TRUE(moon.world.IsValid(moon.id));
    EXPECT_NEAR(moon.world.GetVelocity(moon.id).y, -1.62f * 51 / 50, 0.01f);
}

TEST(PhysicsWorldTest, DragTakesItsShareOfTheSpeedEverySecond) {
    OneBox s({.gravity = Vector3::zero}, {.drag = 1.0f, .angularDrag = 2.0f});
    s.world.SetVelocity(s.id, {10.0f, 0.0f, 0.0f});
    s.world.SetAngularVelocity(s.id, {0.0f, 10.0f, 0.0f});
    for (int i = 0; i < 50; ++i) s.world.Step(0.02f);
    EXPECT_NEAR(s.world.GetVelocity(s.id).x, 10.0f / std::pow(1.02f, 50.0f), 0.01f);
    EXPECT_NEAR(s.world.GetAngularVelocity(s.id).y, 10.0f / std::pow(1.04f, 50.0f), 0.01f);
}

TEST(PhysicsWorldTest, DragAndStepLengthChangedBetweenStepsCountFromTheNextStep) {
    OneBox s({.gravity = Vector3::zero}, {.drag = 1.0f});
    s.world.SetVelocity(s.id, {10.0f, 0.0f, 0.0f});
    struct Case {
        float drag, seconds;
    };
    float expected = 10.0f;
    for (const Case& c : {Case{1.0f, 0.02f}, Case{4.0f, 0.02f}, Case{4.0f, 0.01f}, Case{0.0f, 0.01f}, Case{1.0f, 0.02f}}) {
        BodySettings settings = s.world.GetBodySettings(s.id);
        settings.drag = c.drag;
        s.world.SetBodySettings(s.id, settings);
        s.world.Step(c.seconds);
        expected /= 1.0f + c.drag * c.seconds;
        EXPECT_NEAR(s.world.GetVelocity(s.id).x, expected, 1e-4f) << "drag " << c.drag << " over " << c.seconds << " s";
    }
}

TEST(PhysicsWorldTest, ForceAtAPointPushesAndTurns) {
    OneBox s({.gravity = Vector3::zero});
    s.world.AddForce(s.id, {10.0f, 0.0f, 0.0f});
    s.world.Step(0.02f);
    EXPECT_NEAR(s.world.GetVelocity(s.id).x, 0.2f, 1e-5f);
    EXPECT_EQ(s.world.GetAngularVelocity(s.id), Vector3::zero);
    // Forward at the right side of the box turns it about up, to the left.
    s.world.AddForceAtPosition(s.id, {0.0f, 0.0f, 10.0f}, {0.5f, 0.0f, 0.0f});
    s.world.Step(0.02f);
    const Vector3 spin = s.world.GetAngularVelocity(s.id);
    EXPECT_LT(spin.y, 0.0f);
    const Vector3 atSide = s.world.GetPointVelocity(s.id, s.world.GetBodyPose(s.id).position + Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_NEAR(atSide.z, s.world.GetVelocity(s.id).z + Vector3::Cross(spin, {0.5f, 0.0f, 0.0f}).z, 1e-5f);
    EXPECT_GT(atSide.z, s.world.GetVelocity(s.id).z);
}

TEST(PhysicsWorldTest, CentreOfMassMovesTheBodyNotTheObject) {
    OneBox s({.gravity = Vector3::zero});
    BodySettings low = s.world.GetBodySettings(s.id);
    low.centerOfMass = {0.0f, -0.8f, 0.0f};
    s.world.SetBodySettings(s.id, low);
    EXPECT_EQ(s.world.GetBodyPose(s.id).position, Vector3::zero);
    s.world.SetAngularVelocity(s.id, {0.0f, 0.0f, 1.0f});
    s.world.Step(0.02f);
    // The object's origin swings about the centre of mass 0.8 below it.
    EXPECT_NEAR(s.world.GetBodyPose(s.id).position.x, -0.8f * std::sin(0.02f), 1e-4f);
}

// A long box turned on a banked mesh of large triangles: its bounds cover many triangles it does not
// touch, and the ones under it must still hold it, at rest on its face, whatever way it is turned.
TEST(PhysicsWorldTest, TurnedBoxRestsOnTheTrianglesUnderIt) {
    constexpr float bank = 0.15f, halfHeight = 0.4f;
    const Vector3 normal = Vector3(-bank, 1.0f, 0.0f).normalized();
    for (const float yaw : {0.0f, 20.0f, 45.0f, 70.0f, 135.0f}) {
        SCOPED_TRACE(yaw);
        PhysicsWorld world;
        ColliderDef ground;
        ground.settings.type = ShapeType::Mesh;
        ground.settings.mesh = Grid(10, 4.0f, [](float x, float) { return x * bank; });
        const ColliderId road = world.CreateCollider(ground);
        // Laid on the bank, a little above it.
        const Quaternion lie = Quaternion::FromToRotation(Vector3::up, normal) * Quaternion::Euler(0.0f, yaw, 0.0f);
        const Vector3 start = Vector3(1.0f, bank * 1.0f, 2.0f) + normal * (halfHeight + 0.05f);
        const BodyId body = world.CreateBody({.mass = 1500.0f}, {start, lie});
        ColliderDef box;
        box.body = body;
        box.settings.size = {1.8f, 2.0f * halfHeight, 4.0f};
        const ColliderId boxId = world.CreateCollider(box);
        for (int i = 0; i < 150; ++i) world.Step(0.02f);
        const Pose rest = world.GetBodyPose(body);
        EXPECT_NEAR(Vector3::Dot(rest.position, normal), halfHeight, 0.03f);
        EXPECT_GT(Vector3::Dot(rest.rotation * Vector3::up, normal), 0.999f);
        EXPECT_LT((rest.position - start).magnitude(), 0.1f);
        bool touching = false;
        for (const ContactEvent& e : world.Events())
            touching |= e.type == ContactEventType::CollisionStay && ((e.a == road && e.b == boxId) || (e.a == boxId && e.b == road));
        EXPECT_TRUE(touching);
    }
}

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, BouncinessAndFrictionOfBothSurfacesCount) {
    struct Case {
        const char* name;
        PhysicMaterial material;
        float minBounce, maxBounce;
        float minSlide, maxSlide;
    };
    const Case cases[] = {
        {"sticky and dead", {.friction = 1.0f, .bounciness = 0.0f}, 0.0f, 0.05f, 0.0f, 0.05f},
        {"icy and lively", {.friction = 0.0f, .bounciness = 1.0f}, 1.0f, 2.5f, 1.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::Reset();
        GameObject& floor = Box({.name = "Floor", .position = {-20.0f, -0.5f, 0.0f}, .size = {10.0f, 1.0f, 10.0f}, .body = false});
        GameObject& ball = GameObject::Create("Ball");
        ball.SetPosition({-20.0f, 2.0f, 0.0f});
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>();
        // A ramp of 20 degrees and a box on it.
        GameObject& ramp = Box({.name = "Ramp", .size = {20.0f, 1.0f, 4.0f}, .body = false});
        ramp.SetRotation(Quaternion::AngleAxis(20.0f, Vector3::forward));
        GameObject& slider = Box({.name = "Slider"});
        slider.SetPosition(ramp.TransformPoint({0.0f, 1.0f, 0.0f}));
        slider.SetRotation(ramp.Rotation());
        for (GameObject* o : {&floor, &ball, &ramp, &slider}) o->GetComponent<Collider>()->SetMaterial(c.material);
        const Vector3 start = slider.Position();
        float rebound = 0.0f;
        bool falling = true;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            const float vy = ball.GetComponent<Rigidbody>()->Velocity().y;
            if (falling && vy > 0.0f) falling = false;
            if (!falling) rebound = std::max(rebound, ball.Position().y - 0.5f);
        }
        EXPECT_GE(rebound, c.minBounce);
        EXPECT_LE(rebound, c.maxBounce);
        const float slide = Vector3::Distance(slider.Position(), start);
        EXPECT_GE(slide, c.minSlide);
        EXPECT_LE(slide, c.maxSlide);
    }
}

}  // namespace

// Colliders of one mesh share its search tree across worlds: each still sees the mesh as it was
// when its shape was built, at its own scale, and an edit reaches a shape built after it.
TEST(PhysicsWorldTest, WorldsSharingAMeshSeeItsContentAtTheirOwnScale) {
    const std::shared_ptr<Mesh> road = Grid(4, 2.0f, [](float x, float) { return 0.5f + 0.1f * x; });
    const auto heightAt = [](const PhysicsWorld& world) {
        RayHit hit;
        return world.Raycast({2.0f, 20.0f, 1.0f}, Vector3::down, 40.0f, ~0, QueryTriggerInteraction::Ignore, &hit) ? hit.point.y : NAN;
    };
    ColliderDef ground;
    ground.settings.type = ShapeType::Mesh;
    ground.settings.mesh = road;
    PhysicsWorld first, doubled;
    const ColliderId edited = first.CreateCollider(ground);
    ground.scale = {1.0f, 2.0f, 1.0f};
    doubled.CreateCollider(ground);
    EXPECT_NEAR(heightAt(first), 0.7f, 1e-4f);
    EXPECT_NEAR(heightAt(doubled), 1.4f, 1e-4f);

    std::vector<Vector3> raised = road->Vertices();
    for (Vector3& v : raised) v.y += 1.0f;
    road->SetVertices(std::move(raised));
    ground.scale = Vector3::one;
    PhysicsWorld later;
    later.CreateCollider(ground);
    EXPECT_NEAR(heightAt(later), 1.7f, 1e-4f);
    EXPECT_NEAR(heightAt(doubled), 1.4f, 1e-4f) << "a shape built before the edit keeps its content";
    first.SetColliderSettings(edited, ground.settings);
    EXPECT_NEAR(heightAt(first), 1.7f, 1e-4f);
}

// A mesh shape keeps its bounds at the last places it was asked about. Asked in any order, at places
// one bit apart or apart only in the sign of a zero, and after a change of scale, it must give the
// bounds its plain Bullet form gives, bit for bit.
TEST(PhysicsWorldTest, AWheelsTurnWrapsToWhatTheRemainderOf360GivesBitForBit) {
    // Around the ends of one and two turns either way, zeros of both signs, the smallest figures,
    // what is not finite, and a sweep through five turns either way.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> angles = {0.0f,    -0.0f,   std::numeric_limits<float>::denorm_min(), -1e-30f, 1e7f, -3e38f, inf, -inf,
                                 std::numeric_limits<float>::quiet_NaN()};
    for (const float end : {360.0f, 720.0f, 1080.0f})
        for (const float side : {1.0f, -1.0f})
            for (float a = std::nextafter(end, 0.0f), k = 0; k < 3; ++k, a = std::nextafter(a, 2 * end)) angles.push_back(side * a);
    for (float a = -1800.0f; a <= 1800.0f; a += 0.37f) angles.push_back(a);
    for (const float a : angles) {
        const float expected = std::fmod(a, 360.0f);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(WrapDegrees(a)), std::bit_cast<std::uint32_t>(expected)) << a;
    }
}

TEST(PhysicsWorldTest, ASteerTurnIsWhatAngleAxisAboutUpGivesBitForBit) {
    // Zeros of both signs, the smallest figures, right angles and half turns either way, what is not
    // finite, and a sweep through two turns either way.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> angles = {0.0f,  -0.0f,  std::numeric_limits<float>::denorm_min(), -1e-30f, 90.0f, -90.0f, 180.0f,
                                 -180.0f, 1e7f, -3e38f, inf, -inf, std::numeric_limits<float>::quiet_NaN()};
    for (float a = -720.0f; a <= 720.0f; a += 0.73f) angles.push_back(a);
    for (const float a : angles) {
        const Vector3 expected = Quaternion::AngleAxis(a, Vector3::up) * Vector3::forward;
        const Vector3 turned = SteerForward(a);
        EXPECT_TRUE(SameBits(turned, expected)) << a << ": " << turned.x << " " << turned.y << " " << turned.z;
    }
}

TEST(PhysicsWorldTest, AMeshShapeGivesTheBoundsOfItsPlainFormAtEveryPlaceInAnyOrder) {
    ColliderSettings settings;
    settings.type = ShapeType::Mesh;
    settings.mesh = Grid(4, 2.0f, [](float x, float z) { return 0.3f * x - 0.2f * z; });
    std::string error;
    const std::unique_ptr<ShapeHolder> holder = BuildShape(settings, {1.0f, 2.0f, 0.5f}, nullptr, error);
    ASSERT_TRUE(holder) << error;
    btScaledBvhTriangleMeshShape plain(holder->meshTree->tree.get(), btVector3(1.0f, 2.0f, 0.5f));
    const btTransform moved(btQuaternion::getIdentity(), btVector3(3.0f, -1.0f, 2.5f));
    const btTransform places[] = {
        btTransform::getIdentity(),
        moved,
        btTransform(btQuaternion(btVector3(0.3f, 1.0f, -0.2f).normalized(), 0.7f), btVector3(-4.0f, 0.5f, 9.0f)),
        btTransform(btQuaternion::getIdentity(), btVector3(std::nextafter(3.0f, 4.0f), -1.0f, 2.5f)),
        btTransform(btQuaternion::getIdentity(), btVector3(-0.0f, 0.0f, -0.0f)),
        btTransform(btQuaternion(btVector3(0.0f, 1.0f, 0.0f), 0.4f), moved.getOrigin()),
    };
    const auto same = [](const btVector3& a, const btVector3& b) {
        return std::bit_cast<std::uint32_t>(a.x()) == std::bit_cast<std::uint32_t>(b.x()) &&
               std::bit_cast<std::uint32_t>(a.y()) == std::bit_cast<std::uint32_t>(b.y()) &&
               std::bit_cast<std::uint32_t>(a.z()) == std::bit_cast<std::uint32_t>(b.z());
    };
    const auto check = [&](int place) {
        SCOPED_TRACE(place);
        btVector3 lo, hi, plainLo, plainHi;
        holder->shape->getAabb(places[place], lo, hi);
        plain.getAabb(places[place], plainLo, plainHi);
        EXPECT_TRUE(same(lo, plainLo) && same(hi, plainHi));
    };
    for (const int place : {0, 0, 1, 0, 2, 1, 0, 3, 1, 4, 0, 4, 3, 1, 5, 1, 5}) check(place);
    holder->shape->setLocalScaling({2.0f, 1.0f, 1.0f});
    plain.setLocalScaling({2.0f, 1.0f, 1.0f});
    for (const int place : {0, 3, 0}) check(place);
}

/// Every triangle a mesh query hands out, in order: the corners' bits, the part and the index. On
/// its first triangle it can ask its shape again about `inner`, and takes down that answer too.
struct TriangleLog final : btTriangleCallback {
    struct Call {
        std::uint32_t bits[12];
        int part, index;
        bool operator==(const Call&) const = default;
    };
    void processTriangle(btVector3* t, int part, int index) override {
        Call call{{}, part, index};
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 4; ++k) call.bits[c * 4 + k] = std::bit_cast<std::uint32_t>(t[c].m_floats[k]);
        calls.push_back(call);
        if (const btConcaveShape* asked = std::exchange(askAgain, nullptr)) asked->processAllTriangles(this, inner[0], inner[1]);
    }
    std::vector<Call> calls;
    const btConcaveShape* askAgain = nullptr;
    btVector3 inner[2];
};

// The shape of a wavy mesh collider 120 m across, 7200 triangles, at scale (1, 2, 0.5).
std::unique_ptr<ShapeHolder> WavyMeshShape() {
    ColliderSettings settings;
    settings.type = ShapeType::Mesh;
    settings.mesh = Grid(60, 2.0f, [](float x, float z) { return 0.4f * std::sin(0.7f * x) + 0.05f * z; });
    std::string error;
    return BuildShape(settings, {1.0f, 2.0f, 0.5f}, nullptr, error);
}

// A mesh shape answers queries for its triangles from what it took down once, cell by cell. Whatever
// it is asked, the triangles it hands out must be those of its plain Bullet form, in the same order,
// bit for bit: boxes the size of a car and of a wheel moving along the mesh in small steps, boxes
// jumping about, boxes too wide for a cell, boxes whose sides lie within a few bits of where a
// triangle's quantized bounds begin or end, points, huge boxes, boxes off the mesh, repeated and
// shrinking boxes, a query asked from inside a query, and all of it again after each change of
// scale, mirrored ones included.
TEST(PhysicsWorldTest, AMeshShapeHandsOutTheTrianglesOfItsPlainFormForEveryQuery) {
    const std::unique_ptr<ShapeHolder> holder = WavyMeshShape();
    ASSERT_TRUE(holder);
    const auto& shape = static_cast<const btConcaveShape&>(*holder->shape);
    btScaledBvhTriangleMeshShape plain(holder->meshTree->tree.get(), btVector3(1.0f, 2.0f, 0.5f));

    std::vector<std::array<btVector3, 2>> boxes;
    const auto add = [&](const btVector3& lo, const btVector3& hi) { boxes.push_back({lo, hi}); };
    for (int step = 0; step < 200; ++step) {
        const btVector3 at(-55.0f + 0.55f * step, 0.3f, -8.0f + 0.1f * step);
        add(at - btVector3(2.7f, 1.0f, 4.3f), at + btVector3(2.7f, 1.0f, 4.3f));
        add(at - btVector3(0.3f, 0.6f, 0.3f), at + btVector3(0.3f, 0.1f, 0.3f));
    }
    std::mt19937 draws(7);
    std::uniform_real_distribution<float> place(-70.0f, 70.0f), size(0.0f, 30.0f);
    for (int k = 0; k < 300; ++k) {
        const btVector3 lo(place(draws), place(draws) * 0.05f, place(draws));
        add(lo, lo + btVector3(size(draws), size(draws) * 0.1f, size(draws)));
    }
    const btVector3 edge(2.0f, 0.0f, -4.0f);
    add(edge, edge);
    add(edge - btVector3(2.0f, 1.0f, 2.0f), edge);
    add(btVector3(std::nextafter(2.0f, 3.0f), -1.0f, -4.0f), btVector3(4.0f, 1.0f, std::nextafter(-2.0f, -3.0f)));
    add(btVector3(-1e30f, -1e30f, -1e30f), btVector3(1e30f, 1e30f, 1e30f));
    add(btVector3(100.0f, 0.0f, 100.0f), btVector3(104.0f, 2.0f, 104.0f));
    add(btVector3(-70.0f, -0.5f, -1.0f), btVector3(-50.0f, 0.5f, 1.0f));
    for (float half : {12.0f, 12.0f, 6.0f, 1.0f, 0.25f, 0.0f}) add(btVector3(-half, -half, 4.0f - half), btVector3(half, half, 4.0f + half));

    // Boxes reaching a few bits either side of where a query starts or stops overlapping some
    // triangles: where its top, before quantizing, is a unit below a triangle's quantized bottom, and
    // where its bottom is a unit above the triangle's quantized top.
    btOptimizedBvh& tree = *holder->meshTree->tree->getOptimizedBvh();
    const auto& nodes = tree.getQuantizedNodeArray();
    const auto edgeBoxes = [&](const btVector3& scale) {
        std::vector<std::array<btVector3, 2>> near;
        for (int n = 0; n < nodes.size(); n += 211) {
            const btQuantizedBvhNode& node = nodes[n];
            if (!node.isLeafNode()) continue;
            const btVector3 middle = (tree.unQuantize(node.m_quantizedAabbMin) + tree.unQuantize(node.m_quantizedAabbMax)) * 0.5f;
            for (const int axis : {0, 2})
                for (const int bound : {node.m_quantizedAabbMin[axis] - 1, node.m_quantizedAabbMax[axis] + 1}) {
                    unsigned short at[3] = {0, 0, 0};
                    at[axis] = static_cast<unsigned short>(std::clamp(bound, 0, 65535));
                    btScalar side = (tree.unQuantize(at) * scale)[axis];
                    for (int bit = 0; bit < 32; ++bit) side = std::nextafter(side, -INFINITY);
                    for (int bit = 0; bit < 64; ++bit, side = std::nextafter(side, INFINITY)) {
                        btVector3 lo = (middle - btVector3(0.5f, 0.5f, 0.5f)) * scale, hi = (middle + btVector3(0.5f, 0.5f, 0.5f)) * scale;
                        lo.setMin(hi);
                        hi.setMax((middle - btVector3(0.5f, 0.5f, 0.5f)) * scale);
                        lo[axis] = side - 1.0f;
                        hi[axis] = side;
                        near.push_back({lo, hi});
                        lo[axis] = side;
                        hi[axis] = side + 1.0f;
                        near.push_back({lo, hi});
                    }
                }
        }
        return near;
    };

    const auto check = [&](const btVector3& scale) {
        SCOPED_TRACE(testing::Message() << "scale " << scale.x() << ", " << scale.y() << ", " << scale.z());
        std::vector<std::array<btVector3, 2>> asked = boxes;
        for (const auto& box : edgeBoxes(scale)) asked.push_back(box);
        for (std::size_t k = 0; k < asked.size(); ++k) {
            TriangleLog kept, expected;
            kept.askAgain = k % 50 == 1 ? &shape : nullptr;
            expected.askAgain = kept.askAgain ? &plain : nullptr;
            for (TriangleLog* log : {&kept, &expected}) {
                log->inner[0] = asked[(k + 7) % asked.size()][0];
                log->inner[1] = asked[(k + 7) % asked.size()][1];
            }
            shape.processAllTriangles(&kept, asked[k][0], asked[k][1]);
            plain.processAllTriangles(&expected, asked[k][0], asked[k][1]);
            ASSERT_EQ(kept.calls, expected.calls) << "query " << k;
        }
    };
    check(btVector3(1.0f, 2.0f, 0.5f));
    for (const btVector3 scale : {btVector3(-1.5f, 1.0f, 0.75f), btVector3(1.0f, -1.0f, -2.0f), btVector3(0.7f, 3.0f, 1.3f)}) {
        holder->shape->setLocalScaling(scale);
        plain.setLocalScaling(scale);
        check(scale);
    }
}

// Over a tree whose root does not hold its children's boxes, a walk skips triangles that a query
// overlaps: the shape must still hand out what its plain form does.
TEST(PhysicsWorldTest, AMeshShapeOverATreeWhoseNodesDoNotHoldTheirChildrenHandsOutWhatAWalkFinds) {
    ColliderSettings settings;
    settings.type = ShapeType::Mesh;
    settings.mesh = Grid(8, 2.0f);
    std::string error;
    const std::unique_ptr<ShapeHolder> holder = BuildShape(settings, Vector3::one, nullptr, error);
    ASSERT_TRUE(holder) << error;
    btQuantizedBvhNode& root = holder->meshTree->tree->getOptimizedBvh()->getQuantizedNodeArray()[0];
    ASSERT_FALSE(root.isLeafNode());
    root.m_quantizedAabbMax[0] = static_cast<unsigned short>((root.m_quantizedAabbMin[0] + root.m_quantizedAabbMax[0]) / 2 | 1);
    btScaledBvhTriangleMeshShape plain(holder->meshTree->tree.get(), btVector3(1.0f, 1.0f, 1.0f));
    for (float x = -7.5f; x < 8.0f; x += 1.0f) {
        SCOPED_TRACE(x);
        TriangleLog kept, expected;
        static_cast<const btConcaveShape&>(*holder->shape).processAllTriangles(&kept, btVector3(x, -1.0f, -1.0f), btVector3(x + 0.5f, 1.0f, 1.0f));
        plain.processAllTriangles(&expected, btVector3(x, -1.0f, -1.0f), btVector3(x + 0.5f, 1.0f, 1.0f));
        EXPECT_EQ(kept.calls, expected.calls);
        if (x > 4.0f) {
            EXPECT_TRUE(expected.calls.empty()) << "the walk skips this side";
        }
    }
}

/// Every hit a ray test hands on, bit for bit; the nearest so far cuts the ray short.
struct RayLog final : btCollisionWorld::RayResultCallback {
    struct Call {
        std::uint32_t bits[5];
        int part, index;
        bool operator==(const Call&) const = default;
    };
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Call call{{std::bit_cast<std::uint32_t>(r.m_hitFraction)}, r.m_localShapeInfo->m_shapePart, r.m_localShapeInfo->m_triangleIndex};
        for (int k = 0; k < 3; ++k) call.bits[1 + k] = std::bit_cast<std::uint32_t>(r.m_hitNormalLocal[k]);
        call.bits[4] = normalInWorldSpace;
        calls.push_back(call);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    std::vector<Call> calls;
};

// A ray over a mesh collider reaches the triangles Bullet's own walk of its tree reaches, in the
// same order, and its test hands on the same hits, bit for bit: vertical rays on vertices, on edges
// and on the diagonals, slanted and grazing rays, rays a few bits either side of a triangle's box,
// rays starting inside a box, zero-length rays, rays too long for one cell, rays off the mesh, at
// several scales, mirrored ones included, and with the mesh turned and moved; with the triangle
// test's choices of skipping back faces and keeping their normals unflipped.
TEST(PhysicsWorldTest, ARayOverAMeshReachesTheTrianglesAndHitsOfItsPlainForm) {
    const std::unique_ptr<ShapeHolder> holder = WavyMeshShape();
    ASSERT_TRUE(holder);
    btBvhTriangleMeshShape& tree = *holder->meshTree->tree;
    btScaledBvhTriangleMeshShape plain(&tree, btVector3(1.0f, 2.0f, 0.5f));

    std::vector<std::array<btVector3, 2>> rays;
    const auto add = [&](const btVector3& from, const btVector3& to) { rays.push_back({from, to}); };
    for (float x = -8.0f; x <= 8.0f; x += 0.5f)
        for (const float z : {-4.0f, -3.0f, -2.5f, 0.0f, 1.0f, 6.0f - x}) {
            add(btVector3(x, 5.0f, z), btVector3(x, -5.0f, z));
            add(btVector3(x, -5.0f, z), btVector3(x, 5.0f, z));
        }
    for (int k = 0; k < 40; ++k) {
        const btVector3 at(-30.0f + 1.37f * k, 0.2f, -20.0f + 0.9f * k);
        add(at + btVector3(0.0f, 1.0f, 0.0f), at + btVector3(0.7f, -1.5f, -0.4f));
        add(at, at + btVector3(4.0f, 0.0f, 3.0f));
        add(at, at + btVector3(4.0f, 0.0f, -4.0f));
        add(at, at + btVector3(0.0f, 0.0f, 5.0f));
        add(at, at + btVector3(0.0f, 0.01f, 0.0f));
        add(at, at);
    }
    add(btVector3(-2.0f, 0.0f, -2.0f), btVector3(2.0f, 0.0f, 2.0f));
    add(btVector3(-2.0f, -0.1f, 0.0f), btVector3(2.0f, -0.1f, 0.0f));
    add(btVector3(-50.0f, 5.0f, -50.0f), btVector3(50.0f, -5.0f, 50.0f));
    add(btVector3(-10.0f, 1.0f, 3.0f), btVector3(40.0f, -1.0f, 3.0f));
    add(btVector3(100.0f, 5.0f, 100.0f), btVector3(100.0f, -5.0f, 100.0f));
    add(btVector3(-70.0f, 0.0f, 0.0f), btVector3(-55.0f, 0.0f, 0.0f));
    add(btVector3(1e30f, 1.0f, 0.0f), btVector3(-1e30f, 1.0f, 0.0f));
    std::mt19937 draws(11);
    std::uniform_real_distribution<float> place(-65.0f, 65.0f), turn(-1.0f, 1.0f), length(0.0f, 12.0f);
    for (int k = 0; k < 400; ++k) {
        const btVector3 from(place(draws), place(draws) * 0.05f, place(draws));
        const btVector3 way(turn(draws), turn(draws), turn(draws));
        add(from, from + way * length(draws));
    }
    // Vertical rays a few bits either side of a triangle's box on x and on z, and slanted ones
    // ending there.
    btOptimizedBvh& bvh = *tree.getOptimizedBvh();
    const auto& nodes = bvh.getQuantizedNodeArray();
    for (int n = 0; n < nodes.size(); n += 97) {
        const btQuantizedBvhNode& node = nodes[n];
        if (!node.isLeafNode()) continue;
        const btVector3 lo = bvh.unQuantize(node.m_quantizedAabbMin), hi = bvh.unQuantize(node.m_quantizedAabbMax);
        const btVector3 middle = (lo + hi) * 0.5f;
        for (const int axis : {0, 2})
            for (const btScalar side : {lo[axis], hi[axis]}) {
                btScalar at = side;
                for (int bit = 0; bit < 4; ++bit) at = std::nextafter(at, -INFINITY);
                for (int bit = 0; bit < 8; ++bit, at = std::nextafter(at, INFINITY)) {
                    btVector3 top = middle, bottom = middle;
                    top[axis] = bottom[axis] = at;
                    top[1] = 4.0f;
                    bottom[1] = -4.0f;
                    add(top, bottom);
                    add(btVector3(middle[0], hi[1] + 0.5f, middle[2]), top - btVector3(0.0f, 4.0f - hi[1], 0.0f));
                }
            }
    }

    TriangleLog none;
    EXPECT_FALSE(MeshRayWalk(plain, none, rays[0][0], rays[0][1])) << "a scaled mesh of Bullet's own is left to Bullet";
    EXPECT_TRUE(none.calls.empty());
    for (std::size_t k = 0; k < rays.size(); ++k) {
        TriangleLog kept, expected;
        ASSERT_TRUE(MeshRayWalk(*holder->shape, kept, rays[k][0], rays[k][1]));
        tree.performRaycast(&expected, rays[k][0], rays[k][1]);
        ASSERT_EQ(kept.calls, expected.calls) << "ray " << k;
    }
    std::size_t hitRays = 0;
    const auto check = [&](const btVector3& scale, const btTransform& at) {
        SCOPED_TRACE(testing::Message() << "scale " << scale.x() << ", " << scale.y() << ", " << scale.z());
        holder->shape->setLocalScaling(scale);
        plain.setLocalScaling(scale);
        btCollisionObject object, plainObject;
        object.setCollisionShape(holder->shape.get());
        plainObject.setCollisionShape(&plain);
        object.setWorldTransform(at);
        plainObject.setWorldTransform(at);
        for (const unsigned int flags : {0u, unsigned{btTriangleRaycastCallback::kF_FilterBackfaces},
                                         unsigned{btTriangleRaycastCallback::kF_KeepUnflippedNormal},
                                         unsigned{btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_KeepUnflippedNormal}})
            for (std::size_t k = 0; k < rays.size(); ++k) {
                const btVector3 from = at * (rays[k][0] * scale), to = at * (rays[k][1] * scale);
                RayLog kept, expected;
                kept.m_flags = expected.m_flags = flags;
                RayTestObject(object, from, to, kept);
                btTransform fromAt = btTransform::getIdentity(), toAt = btTransform::getIdentity();
                fromAt.setOrigin(from);
                toAt.setOrigin(to);
                btCollisionWorld::rayTestSingle(fromAt, toAt, &plainObject, &plain, at, expected);
                ASSERT_EQ(kept.calls, expected.calls) << "ray " << k << ", flags " << flags;
                hitRays += !expected.calls.empty();
            }
    };
    check(btVector3(1.0f, 2.0f, 0.5f), btTransform::getIdentity());
    const btTransform moved(btQuaternion(btVector3(0.2f, 1.0f, 0.1f).normalized(), 0.7f), btVector3(3.0f, -1.0f, 12.5f));
    for (const btVector3 scale : {btVector3(-1.5f, 1.0f, 0.75f), btVector3(1.0f, -1.0f, -2.0f), btVector3(0.7f, 3.0f, 1.3f)})
        check(scale, moved);
    EXPECT_GT(hitRays, rays.size());
}

/// The objects a ray test asks about, in the order asked; from the `stopAt`-th on, the ray counts as
/// hit at its start, after which nothing more may be asked.
struct AskLog final : btCollisionWorld::RayResultCallback {
    explicit AskLog(std::size_t stopAt) : stopAt(stopAt) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        asked.push_back(proxy->m_clientObject);
        if (asked.size() >= stopAt) const_cast<AskLog*>(this)->m_closestHitFraction = 0;
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return m_closestHitFraction; }
    std::size_t stopAt;
    mutable std::vector<const void*> asked;
};

// The world's ray test walks the broadphase itself: it must ask about the objects Bullet's own ray
// test asks about, in the same order, for rays straight along the axes, slanted, grazing the boxes'
// faces and corners a few bits either side, starting inside boxes, of no length and very long, in
// trees of many moving and resting objects, after steps that move objects between the two trees and
// rebalance them, and in a tree too deep for a small stack; and stop where that one stops asking.
TEST(PhysicsWorldTest, TheWorldsRayTestAsksAboutTheObjectsOfBulletsOwnInItsOrder) {
    PhysicsWorld::Impl impl{PhysicsSettings{}};
    btBoxShape unit(btVector3(0.5f, 0.5f, 0.5f)), slab(btVector3(20.0f, 0.25f, 20.0f));
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    const auto add = [&](btCollisionShape& shape, const btVector3& at, bool resting) {
        auto& o = objects.emplace_back(std::make_unique<btCollisionObject>());
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion(btVector3(0.3f, 1.0f, 0.2f).normalized(), 0.1f * objects.size()), at));
        o->setCollisionFlags(resting ? btCollisionObject::CF_STATIC_OBJECT : 0);
        impl.world->addCollisionObject(o.get());
    };
    std::mt19937 draws(5);
    std::uniform_real_distribution<float> place(-30.0f, 30.0f);
    for (int k = 0; k < 150; ++k) add(unit, btVector3(place(draws), place(draws) * 0.2f, place(draws)), k % 3 != 0);
    for (int k = 0; k < 4; ++k) add(slab, btVector3(-20.0f + 40.0f * (k % 2), -2.0f, -20.0f + 40.0f * (k / 2)), true);
    // Boxes at doubling distances along a line, which Bullet stacks into a deep tree.
    for (int k = 0; k < 150; ++k) add(unit, btVector3(200.0f + std::ldexp(1.0f, k / 3) * (1 + k % 3), 0.0f, 0.0f), true);
    for (int k = 150; k-- > 0;) add(unit, btVector3(-200.0f - std::ldexp(1.0f, k / 3) * (1 + k % 3), 0.0f, 0.0f), true);

    std::vector<std::array<btVector3, 2>> rays;
    const auto ray = [&](const btVector3& from, const btVector3& to) { rays.push_back({from, to}); };
    for (float x = -32.0f; x <= 32.0f; x += 4.0f)
        for (float z = -32.0f; z <= 32.0f; z += 8.0f) {
            ray(btVector3(x, 10.0f, z), btVector3(x, -10.0f, z));
            ray(btVector3(x, 0.3f, z), btVector3(x + 3.0f, -6.0f, z - 1.0f));
            ray(btVector3(x, 0.0f, z), btVector3(x + 40.0f, 0.0f, z));
            ray(btVector3(x, 0.2f, z), btVector3(x, 0.2f, z + 40.0f));
            ray(btVector3(x, 1.0f, z), btVector3(x, 1.0f, z));
        }
    for (int k = 0; k < 300; ++k) {
        const btVector3 from(place(draws), place(draws) * 0.2f, place(draws));
        ray(from, from + btVector3(place(draws), place(draws), place(draws)) * (k % 4 == 0 ? 100.0f : 0.2f));
    }
    ray(btVector3(-1e6f, 0.0f, 0.0f), btVector3(1e6f, 0.0f, 0.0f));
    ray(btVector3(-1e30f, 0.0f, 0.0f), btVector3(1e30f, 0.0f, 0.0f));
    ray(btVector3(1e30f, 0.1f, 0.0f), btVector3(-1e30f, -0.1f, 0.0f));
    ray(btVector3(0.0f, 1e5f, 0.0f), btVector3(0.0f, -1e5f, 0.0f));
    const auto grazing = [&](const btVector3& lo, const btVector3& hi) {
        for (const int axis : {0, 1, 2})
            for (const btScalar side : {lo[axis], hi[axis]}) {
                btScalar at = side;
                for (int bit = 0; bit < 3; ++bit) at = std::nextafter(at, -INFINITY);
                for (int bit = 0; bit < 6; ++bit, at = std::nextafter(at, INFINITY)) {
                    btVector3 from = (lo + hi) * 0.5f, to = from;
                    from[axis] = to[axis] = at;
                    from[(axis + 1) % 3] = lo[(axis + 1) % 3] - 1.0f;
                    to[(axis + 1) % 3] = hi[(axis + 1) % 3] + 1.0f;
                    ray(from, to);
                    ray(lo - btVector3(1.0f, 1.0f, 1.0f), btVector3(at, at, at));
                }
            }
    };

    auto& broadphase = *impl.broadphase;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Objects that stay put go over to the resting tree and the trees are rebalanced as the
        // broadphase finds pairs; those moved after that are back in the moving tree.
        broadphase.calculateOverlappingPairs(impl.dispatcher.get());
        for (std::size_t k = 0; k < objects.size(); k += 3 + round) {
            btCollisionObject& o = *objects[k];
            if (o.isStaticObject()) continue;
            o.getWorldTransform().getOrigin() += btVector3(0.4f * round, 0.1f, -0.3f * round);
            impl.world->updateSingleAabb(&o);
        }
        if (round == 3) {
            EXPECT_GT(broadphase.m_sets[0].m_leaves, 0);
            EXPECT_GT(broadphase.m_sets[1].m_leaves, 0);
            EXPECT_GT(btDbvt::maxdepth(broadphase.m_sets[1].m_root), 64) << "a tree deeper than the walk's own stack";
        }
        const std::size_t shared = rays.size();
        for (int n = 0; n < 2; ++n)
            for (int leaf = 0; leaf < 2; ++leaf) {
                const btDbvt& tree = broadphase.m_sets[leaf];
                if (!tree.m_root) continue;
                const btDbvtNode* node = tree.m_root;
                for (int d = 0; d < n * 3 && node->isinternal(); ++d) node = node->childs[d % 2];
                grazing(node->volume.Mins(), node->volume.Maxs());
            }
        for (const auto& o : objects) {
            btVector3 lo, hi;
            broadphase.getAabb(o->getBroadphaseHandle(), lo, hi);
            if (o.get() == objects[round * 7].get() || o.get() == objects.back().get()) grazing(lo, hi);
        }
        std::size_t asked = 0;
        for (std::size_t k = 0; k < rays.size(); ++k) {
            for (const std::size_t stopAt : {std::size_t(-1), std::size_t(1), std::size_t(3)}) {
                AskLog kept(stopAt), expected(stopAt);
                impl.world->rayTest(rays[k][0], rays[k][1], kept);
                impl.world->btCollisionWorld::rayTest(rays[k][0], rays[k][1], expected);
                ASSERT_EQ(kept.asked, expected.asked) << "ray " << k << " stopping at " << stopAt;
                asked += expected.asked.size();
            }
        }
        EXPECT_GT(asked, rays.size() * 3);
        rays.resize(shared);
    }
    for (const auto& o : objects) impl.world->removeCollisionObject(o.get());
}

// A body's pose is made once for each transform it reaches. Read after every change below, it must
// be what a world that took the same changes and reads it only at the end gives, bit for bit: also
// when the body comes back to where it was, and when only its centre of mass moves.
TEST(PhysicsWorldTest, ABodysPoseReadAfterEveryChangeIsWhatASingleReadGives) {
    const Pose start{{1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f)};
    const auto centreAt = [](const Vector3& centre) {
        return [centre](PhysicsWorld& w, BodyId b) {
            BodySettings s = w.GetBodySettings(b);
            s.centerOfMass = centre;
            w.SetBodySettings(b, s);
        };
    };
    const auto step = [](PhysicsWorld& w, BodyId) { w.Step(); };
    const std::vector<std::function<void(PhysicsWorld&, BodyId)>> changes = {
        step,
        [&](PhysicsWorld& w, BodyId b) { w.SetBodyPose(b, start); },
        centreAt({0.2f, -0.1f, 0.3f}),
        step,
        [](PhysicsWorld& w, BodyId b) { w.SetBodyPose(b, {{-0.0f, 0.0f, -0.0f}, Quaternion::identity}); },
        centreAt({-0.0f, 0.0f, -0.0f}),
        [](PhysicsWorld& w, BodyId b) { w.SetAngularVelocity(b, {0.0f, 3.0f, 1.0f}); },
        step,
        step,
    };
    const auto make = [&](PhysicsWorld& w) {
        const BodyId b = w.CreateBody({}, start);
        ColliderDef box;
        box.body = b;
        w.CreateCollider(box);
        return b;
    };
    const auto same = [](const Pose& a, const Pose& b) {
        return std::bit_cast<std::uint32_t>(a.position.x) == std::bit_cast<std::uint32_t>(b.position.x) &&
               std::bit_cast<std::uint32_t>(a.position.y) == std::bit_cast<std::uint32_t>(b.position.y) &&
               std::bit_cast<std::uint32_t>(a.position.z) == std::bit_cast<std::uint32_t>(b.position.z) &&
               std::bit_cast<std::uint32_t>(a.rotation.x) == std::bit_cast<std::uint32_t>(b.rotation.x) &&
               std::bit_cast<std::uint32_t>(a.rotation.y) == std::bit_cast<std::uint32_t>(b.rotation.y) &&
               std::bit_cast<std::uint32_t>(a.rotation.z) == std::bit_cast<std::uint32_t>(b.rotation.z) &&
               std::bit_cast<std::uint32_t>(a.rotation.w) == std::bit_cast<std::uint32_t>(b.rotation.w);
    };
    PhysicsWorld running;
    const BodyId body = make(running);
    running.GetBodyPose(body);
    for (std::size_t n = 1; n <= changes.size(); ++n) {
        SCOPED_TRACE(n);
        changes[n - 1](running, body);
        PhysicsWorld fresh;
        const BodyId other = make(fresh);
        for (std::size_t k = 0; k < n; ++k) changes[k](fresh, other);
        EXPECT_TRUE(same(running.GetBodyPose(body), fresh.GetBodyPose(other)));
    }
}

// The bounds the broadphase gets for a body come from the wheel pass of the same sub-step: they
// must be the body's own, at the pose it has in that sub-step, also after it is moved between steps
// and when a step is taken in sub-steps.
TEST(PhysicsWorldTest, BoxDroppedOnACarRestsOnItsRoofWhereverTheCarIsPut) {
    PhysicsWorld world;
    world.CreateBody({}, {{0.0f, 50.0f, 0.0f}, Quaternion::identity});  // no colliders: no bounds of its own
    const WorldCar car = BuildCar(world, Grid(40, 10.0f), {}, {0.0f, 0.1f, 0.0f});
    for (ColliderId w : car.wheels) world.SetWheelInput(w, {.brakeTorque = 1000.0f});
    const BodyId box = world.CreateBody({.mass = 20.0f}, {{0.0f, 3.0f, 0.0f}, Quaternion::identity});
    ColliderDef boxShape;
    boxShape.body = box;
    world.CreateCollider(boxShape);
    for (const float x : {0.0f, 12.0f, -7.0f}) {
        SCOPED_TRACE(x);
        world.SetBodyPose(car.body, {{x, 0.1f, 0.0f}, Quaternion::identity});
        world.SetBodyPose(box, {{x, 3.0f, 0.0f}, Quaternion::identity});
        for (int i = 0; i < 60; ++i) world.Step(x < 0.0f ? 0.06f : 0.02f);
        // On the roof (its top is 1.1 m above the car's origin), not on the ground at 0.5 m.
        EXPECT_GT(world.GetBodyPose(box).position.y, 1.3f);
        EXPECT_NEAR(world.GetBodyPose(box).position.x, x, 0.5f);
    }
}

TEST(PhysicsWorldTest, EveryChangeAQueryCanSeeMovesTheQueryVersionAndQueriesDoNot) {
    OneBox s;
    ColliderDef wall;
    wall.pose.position = {0.0f, 0.0f, 5.0f};
    const ColliderId still = s.world.CreateCollider(wall);
    ColliderSettings trigger;
    trigger.isTrigger = true;
    BodySettings kinematic;
    kinematic.isKinematic = true;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"step", [&] { s.world.Step(); }},
        {"body made", [&] { s.world.CreateBody({}, {}); }},
        {"body settings", [&] { s.world.SetBodySettings(s.id, kinematic); }},
        {"body pose", [&] { s.world.SetBodyPose(s.id, {Vector3(1.0f, 0.0f, 0.0f), Quaternion::identity}); }},
        {"collider made", [&] { s.world.CreateCollider(wall); }},
        {"collider settings", [&] { s.world.SetColliderSettings(still, trigger); }},
        {"collider layer", [&] { s.world.SetColliderLayer(still, 3); }},
        {"collider placement", [&] { s.world.SetColliderPlacement(still, {}, {Vector3(0.0f, 0.0f, 6.0f), Quaternion::identity}, Vector3::one); }},
        {"collider removed", [&] { s.world.DestroyCollider(still); }},
        {"body removed", [&] { s.world.DestroyBody(s.id); }},
        {"another world", [] { const PhysicsWorld other; }},
    };
    for (const auto& [name, change] : changes) {
        const std::uint64_t before = PhysicsWorld::QueryVersion();
        change();
        EXPECT_NE(PhysicsWorld::QueryVersion(), before) << name;
    }
    const std::uint64_t before = PhysicsWorld::QueryVersion();
    RayHit hit;
    s.world.Raycast({0.0f, 0.0f, 20.0f}, Vector3::back, 40.0f, ~0, QueryTriggerInteraction::Collide, &hit);
    std::vector<ColliderId> found;
    s.world.OverlapSphere(Vector3::zero, 10.0f, ~0, QueryTriggerInteraction::Collide, found);
    EXPECT_EQ(PhysicsWorld::QueryVersion(), before);
}
