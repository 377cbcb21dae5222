// Wheel colliders on a four-wheel rig: suspension, spin, brakes, tyre slip and steering.
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <set>
#include <string>

#include "engine/math/FloatBits.h"
#include "tests/engine/physics/PhysicsRigs.h"

using namespace Engine;
using namespace PhysicsRigs;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Shared set-up for the wheel tests: a helper that lets a car come to rest on flat ground, and
// checks reused by several tests. The checks hold no state of their own; they read the car handed
// to them. Tests that loop over cases call Loop::Reset before building the next ground and car, so
// that nothing from the case before can carry or touch the new car.
class WheelColliderTest : public EngineTest {
protected:
    /// A car settled on a flat ground with its wheels braked by `brakeTorque` (N·m).
    Car SettledCar(const CarSettings& s = {}, float brakeTorque = 0.0f) {
        // Wide enough that a car driven or braked for some hundreds of steps does not run off the
        // edge: 40 quads of 10 m.
        Ground(Grid(40, 10.0f));
        Car car = MakeCar(s, {0.0f, 0.1f, 0.0f});
        // The brake goes on before the first step, so the car cannot start rolling while it drops
        // onto its springs. With the default of 0 the wheels stay free, as the driving tests need.
        for (WheelCollider* w : car.wheels) w->SetBrakeTorque(brakeTorque);
        // 200 steps of 0.02 s give the springs 4 s to come to rest. A shorter wait would leave the
        // body bouncing, and loads and compressions would be read in mid-swing.
        Steps(200);
        return car;
    }
    /// The ray cast down along wheel `w` of `car` over its reach, and the wheel's ground hit: both must meet something.
    static void CastAndGroundHit(const Car& car, const WheelCollider& w, RaycastHit& ray, WheelHit& hit) {
        // The reach is the suspension travel plus the radius: the lowest point of a fully extended
        // wheel. The ASSERT macros return only from this helper, so a caller must wrap the call in
        // ASSERT_NO_FATAL_FAILURE or it would go on with unfilled hits.
        ASSERT_TRUE(Physics::Raycast(w.GetGameObject().Position(), -car.root->Up(), ray, w.SuspensionDistance() + w.Radius())) << w.Name();
        ASSERT_TRUE(w.GetGroundHit(hit)) << w.Name();
    }
    // Signed speed along the car's nose: sliding sideways adds nothing, and rolling backwards
    // gives a negative value.
    static float ForwardSpeed(const Car& car) { return Vector3::Dot(car.body->Velocity(), car.root->Forward()); }
    /// Four wheels on the ground "Ground", each compressed to carry a quarter of the weight, and the braked car still.
    static void ExpectRestingOnFourWheels(const Car& car, const CarSettings& s) {
        // At rest each spring pushes with spring times compression and bears a quarter of the
        // weight, so the compression is mass * g / (4 * spring). Changing the mass or the spring
        // in the settings moves this value with them.
        const float expected = s.body.mass * 9.81f / (4.0f * s.wheel.suspensionSpring.spring);  // 0.147 m
        for (WheelCollider* w : car.wheels) {
            SCOPED_TRACE(w->Name());
            ASSERT_TRUE(w->IsGrounded());
            Vector3 centre;
            Quaternion turn;
            w->GetWorldPose(centre, turn);
            // How far the wheel's centre hangs below its mount, measured along the car's own up. A
            // fully extended wheel hangs by the whole suspension distance, so that distance minus
            // the drop is the compression, 0 for a wheel hanging free.
            const float drop = Vector3::Dot(w->GetGameObject().Position() - centre, car.root->Up());
            EXPECT_NEAR(s.wheel.suspensionDistance - drop, expected, 0.01f);
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit));
            // The force is checked apart from the compression: one comes from the ground hit, the
            // other from the wheel's pose, and both must agree with the same quarter of the
            // weight.
            EXPECT_NEAR(hit.force, s.body.mass * 9.81f / 4.0f, 100.0f);
            EXPECT_EQ(hit.collider->Name(), "Ground");
            // Holds only for ground whose surface is at y = 0, where a resting wheel's centre is
            // one radius up: 0.4 m for a radius of 0.4 m. A caller with raised ground cannot use
            // this check.
            EXPECT_NEAR(centre.y, s.wheel.radius, 0.01f);
        }
        EXPECT_NEAR(car.body->Velocity().magnitude(), 0.0f, 1e-3f);
    }
};

// The brake of 1000 N·m keeps the car from creeping, which the check's limit of 1e-3 m/s on the
// speed needs.
TEST_F(WheelColliderTest, RestCompressionCarriesAQuarterOfTheWeightEach) {
    const CarSettings s;
    Car car = SettledCar(s, 1000.0f);
    ExpectRestingOnFourWheels(car, s);
}

TEST_F(WheelColliderTest, RestsOnFourWheelsFarOutOnBoxGroundsKilometresWide) {
    struct Case {
        float size;
        float offset;
    };
    // The first and the last case stand 100 m inside the box's edge (half of 2000 m is 1000,
    // against 900; half of 4000 m is 2000, against 1900). At 1900 m neighbouring floats are about
    // 0.00012 m apart, so a loss of precision in the contact with such a large box would show in
    // the compression.
    for (const Case& c : {Case{2000.0f, 900.0f}, Case{4000.0f, 900.0f}, Case{4000.0f, 1900.0f}}) {
        SCOPED_TRACE(testing::Message() << c.size << " m box, " << c.offset << " m out");
        Loop::Reset();
        // The box is 1 m thick with its middle at -0.5, which puts its top at y = 0, the height
        // the resting check counts on.
        Box({.name = "Ground", .position = {0.0f, -0.5f, 0.0f}, .size = {c.size, 1.0f, c.size}, .body = false});
        const CarSettings s;
        Car car = MakeCar(s, {c.offset, 0.1f, 0.0f});
        for (WheelCollider* w : car.wheels) w->SetBrakeTorque(1000.0f);
        Steps(200);
        ExpectRestingOnFourWheels(car, s);
    }
}

// The body must neither slide nor creep while the brakes are on, with no drive at all. On the
// slopes gravity pulls along the surface in every step, so even a tiny drift per step would add up
// over the minute.
TEST_F(WheelColliderTest, IdleBrakeHoldsAParkedCarStillForAMinute) {
    struct Case {
        const char* name;
        float slope;
        float heading;
    };
    const Case cases[] = {{"flat", 0.0f, 0.0f}, {"facing down a 10 % slope", 0.1f, 0.0f}, {"across a 10 % slope", 0.1f, 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::Reset();
        // The ground falls towards +z, the way an unturned car faces, so a heading of 0 points it
        // downhill and 90 sets it across the slope. Across, it is the tyres' sideways grip and not
        // the brake that has to hold it.
        Ground(Grid(40, 10.0f, [&](float, float z) { return -c.slope * z; }));
        Car car = MakeCar({}, {0.0f, 0.1f, 0.0f});
        car.root->SetRotation(Quaternion::AngleAxis(c.heading, Vector3::up));
        for (WheelCollider* w : car.wheels) w->SetBrakeTorque(1000.0f);
        // The drop onto the springs and the first settling are over before the parked position is
        // noted; otherwise that movement would count as creep.
        Steps(100);
        const Vector3 parked = car.root->Position();
        Steps(3000);
        // 3000 steps of 0.02 s are 60 s, so 0.01 m allows a mean drift of less than 0.2 mm per
        // second.
        EXPECT_LT(Vector3::Distance(car.root->Position(), parked), 0.01f);
        for (WheelCollider* w : car.wheels) {
            EXPECT_TRUE(w->IsGrounded()) << w->Name();
            EXPECT_NEAR(w->Rpm(), 0.0f, 0.1f) << w->Name();
        }
    }
}

// The counterpart to the parked car: what holds a braked car still must not hold one with free
// wheels. On a 10 % slope gravity gives nearly 1 m/s² along the ground, so in the 5 s of this test
// a freely rolling car gets well past the 1 m/s asked for.
TEST_F(WheelColliderTest, FreeWheelsStillRollDownASlope) {
    Ground(Grid(40, 10.0f, [](float, float z) { return -0.1f * z; }));
    Car car = MakeCar({}, {0.0f, 0.1f, 0.0f});
    Steps(250);
    EXPECT_GT(ForwardSpeed(car), 1.0f);
    // The wheels must turn and not be dragged along: 1 m/s on a wheel of radius 0.4 m is about 24
    // rpm, so 10 rpm is a loose lower bound.
    EXPECT_GT(car.wheels[0]->Rpm(), 10.0f);
}

TEST_F(WheelColliderTest, CoastingWheelsTurnAtTheGroundSpeed) {
    Car car = SettledCar();
    for (WheelCollider* w : car.wheels) w->SetMotorTorque(400.0f);
    Steps(150);
    for (WheelCollider* w : car.wheels) w->SetMotorTorque(0.0f);
    // With the motor off, 1.5 s let the slip that the drive built up die away, so the wheels turn
    // at the speed of the ground under them.
    Steps(75);
    const float v = ForwardSpeed(car);
    // The tolerance below is a share of the expected rpm. On a car that hardly moves it would
    // shrink to almost nothing, so the test stops here if the car never got going.
    ASSERT_GT(v, 3.0f);
    // Speed over circumference gives turns per second, and 60 makes it turns per minute: at 3 m/s
    // with a radius of 0.4 m, 3 / 2.513 = 1.194 turns per second, or about 71.6 rpm.
    const float expected = v / (2.0f * kPi * 0.4f) * 60.0f;
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->Rpm(), expected, expected * 0.03f) << w->Name();
}

// The per-step reads keep the mount beside the wheel's state: each new placement of the wheel's
// object on the body must reach them, its position and its up alike.
TEST_F(WheelColliderTest, TheCentreReadsFollowTheMountWhenTheWheelsObjectMovesOnTheBody) {
    struct Case {
        const char* name;
        Vector3 shift;
        Vector3 tilt;  // Euler angles (degrees)
    };
    Car car = SettledCar({}, 1000.0f);
    WheelCollider& w = *car.wheels[0];
    GameObject& mount = w.GetGameObject();
    // Each case is set from this first position and replaces the whole rotation, so the cases do
    // not add up and can be reordered.
    const Vector3 start = mount.LocalPosition();
    for (const Case& c : {Case{"shifted", {0.3f, 0.0f, 0.0f}, {}}, Case{"lowered", {0.0f, -0.1f, 0.0f}, {}},
                          Case{"tilted", {}, {0.0f, 0.0f, 20.0f}}, Case{"shifted and turned", {0.0f, 0.0f, -0.2f}, {0.0f, 30.0f, 10.0f}}}) {
        SCOPED_TRACE(c.name);
        mount.SetLocalPosition(start + c.shift);
        mount.SetLocalRotation(Quaternion::Euler(c.tilt));
        // Passes the moved transform on without running a step, so the reads below have to pick up
        // the new mount from the sync alone.
        Physics::SyncTransforms();
        Vector3 expected;
        Quaternion turn;
        w.GetWorldPose(expected, turn);
        float rpm = 0.0f;
        WheelHit hit;
        Vector3 centre;
        (void)w.GetRpmGroundHitAndPosition(rpm, hit, centre);
        // Two separate reads may differ by rounding, hence the small tolerance; the next check
        // wants the joint read and WorldPosition to be equal exactly.
        EXPECT_NEAR(Vector3::Distance(centre, expected), 0.0f, 1e-4f);
        EXPECT_EQ(w.WorldPosition(), centre);
    }
}

TEST_F(WheelColliderTest, TheJointReadsGiveWhatTheSingleReadsGive) {
    Car car = SettledCar();
    // Drive and a steering angle together give the wheels spin and slip, so the equalities below
    // do not merely compare zeros.
    for (WheelCollider* w : car.wheels) w->SetDrive(400.0f, 0.0f, 10.0f);
    Steps(50);
    for (WheelCollider* w : car.wheels) {
        SCOPED_TRACE(w->Name());
        WheelHit single, joint;
        // An rpm of -1 cannot come from these wheels driven forwards, so it would show a read that
        // returned without writing.
        float rpm = -1.0f;
        ASSERT_EQ(w->GetRpmAndGroundHit(rpm, joint), w->GetGroundHit(single));
        EXPECT_EQ(rpm, w->Rpm());
        EXPECT_GT(rpm, 0.0f);
        EXPECT_EQ(joint.point, single.point);
        EXPECT_EQ(joint.sidewaysSlip, single.sidewaysSlip);
        EXPECT_EQ(joint.collider, single.collider);
        WheelHit withPosition;
        float rpm2 = -1.0f;
        Vector3 centre;
        ASSERT_TRUE(w->GetRpmGroundHitAndPosition(rpm2, withPosition, centre));
        EXPECT_EQ(rpm2, rpm);
        EXPECT_EQ(withPosition.point, single.point);
        EXPECT_EQ(withPosition.forwardSlip, single.forwardSlip);
        EXPECT_EQ(withPosition.collider, single.collider);
        EXPECT_EQ(centre, w->WorldPosition());
    }
    // Jumps the car far above the ground. The joint reads must then report no hit and still write
    // the rpm and the centre, because a caller uses those in the air too.
    car.root->SetPosition({0.0f, 50.0f, 0.0f});
    Steps(1);
    WheelHit hit;
    float rpm = 0.0f;
    EXPECT_FALSE(car.wheels[0]->GetRpmAndGroundHit(rpm, hit));
    EXPECT_EQ(rpm, car.wheels[0]->Rpm());
    Vector3 centre;
    EXPECT_FALSE(car.wheels[0]->GetRpmGroundHitAndPosition(rpm, hit, centre));
    EXPECT_EQ(rpm, car.wheels[0]->Rpm());
    EXPECT_EQ(centre, car.wheels[0]->WorldPosition());
    // The centre has to come from the car's new height near 50 m, and not from the ground the
    // wheel stood on one step before.
    EXPECT_GT(centre.y, 40.0f);
}

TEST_F(WheelColliderTest, BrakesStopTheCarFrom20WithinThreeSecondsAndNeverReverse) {
    Car car = SettledCar();
    for (WheelCollider* w : car.wheels) w->SetMotorTorque(2000.0f);
    // The count bounds the run-up to 10 s, so a car that never reaches 20 m/s fails at the next
    // line instead of looping for ever.
    for (int i = 0; i < 500 && ForwardSpeed(car) < 20.0f; ++i) Steps(1);
    ASSERT_GE(ForwardSpeed(car), 20.0f);
    for (WheelCollider* w : car.wheels) w->SetMotorTorque(0.0f);
    for (WheelCollider* w : car.wheels) w->SetBrakeTorque(8000.0f);
    int steps = 0;
    // The loop also ends when the speed turns negative, so it does not by itself show that the car
    // never reverses; the speed check after the further 150 steps does that.
    while (ForwardSpeed(car) > 0.1f && steps < 500) {
        Steps(1);
        ++steps;
    }
    // 150 steps are 3 s, which from 20 m/s asks for a mean deceleration of about 6.6 m/s².
    EXPECT_LE(steps, 150);
    Steps(150);  // after the hard stop the body rocks on its springs for a few seconds
    EXPECT_NEAR(ForwardSpeed(car), 0.0f, 0.1f);
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->Rpm(), 0.0f, 1.0f);
}

TEST_F(WheelColliderTest, SidewaysSlipGrowsWithLateralSpeed) {
    float last = 0.0f;
    for (float lateral : {1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(lateral);
        // Each lateral speed starts from a fresh car at rest; otherwise the slide and lean left by
        // the case before would add to the slip.
        Loop::Reset();
        Car car = SettledCar();
        // Set straight on the body, so the car slides sideways with wheels that do not roll. One
        // step is enough to measure the slip, before the tyres have taken much of the speed away.
        car.body->SetVelocity(car.root->Right() * lateral);
        Steps(1);
        WheelHit hit;
        ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
        // The sideways slip is in metres per second: for 2 m/s it must lie between 1.8 and 2.2.
        // The 10 % leaves room for what the tyres brake during the one step.
        EXPECT_NEAR(hit.sidewaysSlip, lateral, lateral * 0.1f);
        EXPECT_GT(hit.sidewaysSlip, last);
        // The slip's sign has a meaning only together with its direction: sidewaysDir points to
        // the car's right, so sliding to the right is positive.
        EXPECT_NEAR(Vector3::Dot(hit.sidewaysDir, car.root->Right()), 1.0f, 1e-3f);
        last = hit.sidewaysSlip;
    }
}

TEST_F(WheelColliderTest, SteeringRightTurnsClockwiseSeenFromAbove) {
    Car car = SettledCar();
    const Vector3 heading = car.root->Forward();
    // Wheels 0 and 1 are the front pair and are steered, while 2 and 3 are driven, so the steered
    // tyres have their grip free for turning the car.
    car.wheels[0]->SetSteerAngle(25.0f);
    car.wheels[1]->SetSteerAngle(25.0f);
    car.wheels[2]->SetMotorTorque(500.0f);
    car.wheels[3]->SetMotorTorque(500.0f);
    Steps(150);
    // The signed angle lies between -180 and 180 degrees, so the run must stay short of half a
    // turn: beyond it a right turn would read as negative.
    EXPECT_GT(Vector3::SignedAngle(heading, car.root->Forward(), Vector3::up), 20.0f);
    Vector3 centre;
    Quaternion turn;
    car.wheels[0]->GetWorldPose(centre, turn);
    // Compares the wheel's axle, its right axis, with the car's. A turn about the axle does not
    // move the axle, so rolling cannot disturb the result and only the steering is measured. The
    // car's own up is the axis because the body leans in the bend.
    EXPECT_NEAR(Vector3::SignedAngle(car.root->Right(), turn * Vector3::right, car.root->Up()), 25.0f, 1.0f);
}

TEST_F(WheelColliderTest, EachSteeredWheelTurnsByItsOwnAngleBitForBit) {
    // The right front wheel steered by `right` after the left one by `left` must roll where it
    // rolls after a left wheel steered by `right` too: angles one bit apart, of the other sign, and
    // the same.
    struct Case {
        float left, right;
    };
    // Builds a fresh car for each call and returns the direction in which wheel 1 rolls after one
    // step, so two calls differ in nothing but the angles. It uses EXPECT because an ASSERT
    // returns without a value and cannot stand in a function that returns one.
    const auto rolling = [&](float left, float right) {
        Loop::Reset();
        Car car = SettledCar();
        car.wheels[0]->SetSteerAngle(left);
        car.wheels[1]->SetSteerAngle(right);
        Steps(1);
        WheelHit hit;
        EXPECT_TRUE(car.wheels[1]->GetGroundHit(hit));
        return hit.forwardDir;
    };
    // The float after 25 is about 25.0000019. If the direction worked out for the left wheel were
    // used again for an angle that is merely close, or equal but for its sign, one of these pairs
    // would show it.
    for (const Case& c : {Case{25.0f, std::nextafter(25.0f, 30.0f)}, Case{-7.5f, 7.5f}, Case{3e-6f, -3e-6f}, Case{12.0f, 12.0f}}) {
        SCOPED_TRACE(testing::Message() << c.left << " then " << c.right);
        const Vector3 after = rolling(c.left, c.right), alone = rolling(c.right, c.right);
        // Compared by bits and not within a tolerance: an angle one bit off changes the direction
        // by so little that a tolerance would hide a mix-up.
        EXPECT_TRUE(SameBits(after, alone)) << after.x << " " << after.z << " against " << alone.x << " " << alone.z;
    }
}

TEST_F(WheelColliderTest, LiftedOneMetreNoWheelIsGrounded) {
    Ground(Grid(40, 10.0f));
    Car car = MakeCar({}, {0.0f, 1.0f, 0.0f});
    // A single step lets the car fall by only about 0.004 m, so it is still clear of the ground
    // when it is read.
    Steps(1);
    for (WheelCollider* w : car.wheels) {
        EXPECT_FALSE(w->IsGrounded()) << w->Name();
        WheelHit hit;
        // A marker value: a read that finds no ground must return false and leave the caller's hit
        // as it was.
        hit.force = -1.0f;
        EXPECT_FALSE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.force, -1.0f);
    }
}

// Each change below must reach the wheels in the very next step, whatever they found in the one
// before. The changes run in sequence on one world, so each expectation rests on the ones above
// it.
TEST_F(WheelColliderTest, TheGroundFollowsWhatComesGoesOrMovesBelowTheWheels) {
    Ground(Grid(40, 10.0f));
    Car car = MakeCar({}, {0.0f, 1.0f, 0.0f});  // the rays end 0.1 m above the grid
    car.body->SetIsKinematic(true);             // hangs still over the grid
    // Runs one step and names the ground that all wheels share, "air" if none has any. If they
    // disagree it returns both names, for example "mixed: Step, air", which equals no expected
    // name and so fails with a readable message.
    const auto groundName = [&] {
        Steps(1);
        std::string name;
        for (WheelCollider* w : car.wheels) {
            WheelHit hit;
            const std::string here = w->GetGroundHit(hit) ? hit.collider->Name() : "air";
            // The first wheel has nothing to be compared with and only sets the name.
            if (w != car.wheels[0] && here != name) return "mixed: " + name + ", " + here;
            name = here;
        }
        return name;
    };
    EXPECT_EQ(groundName(), "air");
    // The top is at 0.5 + 0.5 = 1 m, within the wheels' reach, and 6 by 8 m covers all four
    // mounts, so no wheel is left hanging beside it.
    GameObject& step = Box({.name = "Step", .position = {0.0f, 0.5f, 0.0f}, .size = {6.0f, 1.0f, 8.0f}, .body = false});
    EXPECT_EQ(groundName(), "Step") << "a static collider made under the wheels";
    step.SetPosition({30.0f, 0.5f, 0.0f});
    EXPECT_EQ(groundName(), "air") << "moved away";
    step.SetPosition({0.0f, 0.5f, 0.0f});
    EXPECT_EQ(groundName(), "Step") << "moved back";
    step.SetLayer(5);
    Physics::IgnoreLayerCollision(0, 5);
    EXPECT_EQ(groundName(), "air") << "on a layer the wheels pass through";
    // Undone at once, because the layers' setting belongs to the world and the step box is
    // expected to be met again in the next line.
    Physics::IgnoreLayerCollision(0, 5, false);
    EXPECT_EQ(groundName(), "Step");
    step.SetActive(false);
    EXPECT_EQ(groundName(), "air") << "gone";

    GameObject& raised = Ground(Grid(4, 3.0f), 0, "Raised");
    raised.SetPosition({0.0f, 1.1f, 0.0f});
    raised.SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    // Only the width and depth are scaled and the turn is about the vertical, so the flat mesh
    // stays level at 1.1 m and its normal stays straight up, as the checks on the hit expect.
    raised.SetLocalScale({2.0f, 1.0f, 2.0f});
    EXPECT_EQ(groundName(), "Raised") << "a mesh placed, turned and scaled";
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_NEAR(hit.point.y, 1.1f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    raised.SetPosition({40.0f, 1.1f, 0.0f});
    EXPECT_EQ(groundName(), "air") << "the mesh moved away";
    raised.SetPosition({0.0f, 1.1f, 0.0f});
    EXPECT_EQ(groundName(), "Raised") << "and back";
    raised.SetActive(false);

    GameObject& platform = Box({.name = "Platform", .position = {0.0f, 0.5f, 0.0f}, .size = {6.0f, 1.0f, 8.0f}});
    // Made kinematic so that it stays where it is put; a free body would start to fall and move
    // away from the height under test.
    platform.GetComponent<Rigidbody>()->SetIsKinematic(true);
    EXPECT_EQ(groundName(), "Platform") << "another body";
    platform.SetPosition({0.0f, 0.5f, 30.0f});
    EXPECT_EQ(groundName(), "air");
}

TEST_F(WheelColliderTest, WheelsMeetAMeshWhereARayCastAlongThemDoes) {
    // A bumpy grid of 1 m quads, and the same grid with its triangles turned over (faces down).
    const auto height = [](float x, float z) { return 0.1f * std::sin(0.7f * x) + 0.06f * std::cos(0.9f * z); };
    // Two separate meshes, since the triangles of the second are changed below and the first must
    // keep its own.
    auto upside = Grid(20, 1.0f, height);
    auto downside = Grid(20, 1.0f, height);
    std::vector<int> turned = downside->Triangles();
    // Swapping two corners of a triangle reverses its winding, so it faces the other way while its
    // surface stays in the same place.
    for (std::size_t i = 0; i < turned.size(); i += 3) std::swap(turned[i + 1], turned[i + 2]);
    downside->SetTriangles(std::move(turned));
    GameObject& up = Ground(upside, 0, "Up");
    GameObject& down = Ground(downside, 0, "Down");
    down.SetPosition({40.0f, 0.0f, 0.0f});
    Car car = MakeCar({}, Vector3::zero);
    car.body->SetIsKinematic(true);
    struct Case {
        Vector3 at;
        float yaw;
        /// Whether the wheels stand inside triangles, away from edges, where one normal is right.
        bool inside;
    };
    // Mounts 0.8 m and 1.3 m off the middle: at (0.2, 0.3) and (0.2, 0.7) the right wheels stand on grid
    // lines, one of them on a corner.
    const Case cases[] = {
        {{0.37f, 0.0f, 0.41f}, 0.0f, true}, {{-3.61f, 0.0f, 2.13f}, 37.0f, true}, {{0.2f, 0.0f, 0.3f}, 0.0f, false},
        {{0.2f, 0.0f, 0.7f}, 0.0f, false},  {{1.2f, 0.0f, 0.7f}, 90.0f, false},   {{2.45f, 0.0f, -1.55f}, 213.0f, true},
    };
    for (const GameObject* ground : {&up, &down})
        for (const Case& c : cases) {
            const Vector3 at = ground->Position() + c.at;
            SCOPED_TRACE(ground->Name() + " at " + at.ToString());
            // The height is asked at the place within the mesh, not in the world: the turned mesh
            // lies 40 m aside, so the car is at x = 40.37 while the surface there is that of x =
            // 0.37. Setting the car by the surface keeps the ground within the wheels' reach.
            car.root->SetPositionAndRotation({at.x, height(c.at.x, c.at.z) - 0.2f, at.z}, Quaternion::Euler(0.0f, c.yaw, 0.0f));
            Steps(1);
            for (WheelCollider* w : car.wheels) {
                SCOPED_TRACE(w->Name());
                RaycastHit ray;
                WheelHit hit;
                // The macro ends this test when the helper's own ASSERT fails; without it the loop
                // would go on to read a hit whose collider was never filled.
                ASSERT_NO_FATAL_FAILURE(CastAndGroundHit(car, *w, ray, hit));
                EXPECT_EQ(hit.collider->Name(), ground->Name());
                EXPECT_NEAR((hit.point - ray.point).magnitude(), 0.0f, 1e-4f);
                // A mesh turned over has normals that point down, but the wheel must be given the
                // side it stands on, or the suspension would push it the wrong way.
                EXPECT_GT(hit.normal.y, 0.9f) << "facing the wheel on either side of the mesh";
                // On an edge either neighbouring triangle is a right answer and their normals
                // differ, so the normals are compared only for wheels clear of edges. The point is
                // the same for both triangles and is checked in every case.
                if (c.inside) {
                    EXPECT_NEAR((hit.normal - ray.normal).magnitude(), 0.0f, 1e-5f);
                }
            }
        }
}

TEST_F(WheelColliderTest, WheelsMovedAcrossAFineMeshMeetItWhereARayCastAlongThemDoes) {
    // Quads of 0.3 m: a wheel crosses a triangle every few steps and leaves the ground it took
    // near it, and now and then the car jumps a few metres, past the ground the body took.
    const auto height = [](float x, float z) { return 0.08f * std::sin(0.9f * x) + 0.05f * std::cos(1.3f * z); };
    Ground(Grid(200, 0.3f, height));
    Car car = MakeCar({}, Vector3::zero);
    car.body->SetIsKinematic(true);
    Vector3 at(-8.0f, 0.0f, -12.0f);
    for (int i = 0; i < 240; ++i) {
        SCOPED_TRACE(i);
        // The usual move is about 0.12 m, so a quad of 0.3 m is crossed in some three steps. At i
        // = 59, 119, 179 and 239 the car jumps almost 3.9 m instead, which nothing kept from the
        // step before can cover.
        at += i % 60 == 59 ? Vector3(3.1f, 0.0f, -2.3f) : Vector3(0.04f, 0.0f, 0.11f);
        // Turning by half a degree a step makes the wheels cross the triangles at changing angles,
        // from 20 to 139.5 degrees.
        const float yaw = 20.0f + 0.5f * static_cast<float>(i);
        car.root->SetPositionAndRotation({at.x, height(at.x, at.z) - 0.2f, at.z}, Quaternion::Euler(0.0f, yaw, 0.0f));
        Steps(1);
        for (WheelCollider* w : car.wheels) {
            RaycastHit ray;
            WheelHit hit;
            ASSERT_NO_FATAL_FAILURE(CastAndGroundHit(car, *w, ray, hit));
            // ASSERT and not EXPECT: once wheel and ray part, the rest of the 240 steps would most
            // likely repeat the same failure.
            ASSERT_NEAR((hit.point - ray.point).magnitude(), 0.0f, 1e-4f) << w->Name();
        }
    }
}

TEST_F(WheelColliderTest, WheelsOverMeshesLaidAcrossEachOtherMeetTheNearestWhereARayCastDoes) {
    // Three bumpy meshes of fine, middle and coarse quads through one another: a wheel's ray meets
    // a few of them, each holding its own count of triangles near the car (more than sixty-four of
    // the fine one), and the nearest surface goes from one mesh to another along the way.
    const auto wave = [](float size, float rate, float phase) {
        // Captures by copy, because the returned function is called after wave has returned and
        // its parameters are gone.
        return [=](float x, float z) { return size * std::sin(rate * x + phase) + size * std::cos(rate * z - phase); };
    };
    // Each surface stays within twice its size of zero, at most 0.14 m, so the three cross again
    // and again and all remain within reach of a car held at one height.
    const GameObject* grounds[] = {&Ground(Grid(120, 0.3f, wave(0.05f, 1.1f, 0.0f)), 0, "Fine"),
                                   &Ground(Grid(50, 0.7f, wave(0.06f, 0.8f, 1.0f)), 0, "Middle"),
                                   &Ground(Grid(13, 2.9f, wave(0.07f, 0.5f, 2.0f)), 0, "Coarse")};
    Car car = MakeCar({}, Vector3::zero);
    car.body->SetIsKinematic(true);
    // Collects the grounds the rays met, so that the end of the test can show that the path really
    // led over all three.
    std::set<std::string> met;
    Vector3 at(-9.0f, -0.25f, -11.0f);
    for (int i = 0; i < 160; ++i) {
        SCOPED_TRACE(i);
        at += i % 40 == 39 ? Vector3(2.7f, 0.0f, -3.3f) : Vector3(0.07f, 0.0f, 0.13f);
        // The yaw runs from 15 to 412.5 degrees, more than a full turn, so each wheel sweeps
        // across the meshes in all directions.
        car.root->SetPositionAndRotation(at, Quaternion::Euler(0.0f, 15.0f + 2.5f * static_cast<float>(i), 0.0f));
        Steps(1);
        for (WheelCollider* w : car.wheels) {
            SCOPED_TRACE(w->Name());
            RaycastHit ray;
            WheelHit hit;
            ASSERT_NO_FATAL_FAILURE(CastAndGroundHit(car, *w, ray, hit));
            // The point alone could agree where two meshes touch, so the collider is compared as
            // well.
            EXPECT_EQ(hit.collider->Name(), ray.collider->Name());
            ASSERT_NEAR((hit.point - ray.point).magnitude(), 0.0f, 1e-4f);
            met.insert(ray.collider->Name());
        }
    }
    // Guards the test itself: on a path where one mesh always lay on top, the checks above would
    // pass without ever changing from mesh to mesh.
    for (const GameObject* g : grounds) EXPECT_TRUE(met.contains(g->Name())) << g->Name() << " is never the nearest";
}

TEST_F(WheelColliderTest, TheWheelPositionFollowsItsMountTurnedBetweenSteps) {
    Ground(Grid(40, 10.0f));
    Car car = MakeCar({}, {0.0f, 0.1f, 0.0f});
    WheelCollider& w = *car.wheels[0];
    // The second 20 leaves the mount unchanged between steps, and the last 0 brings it back, so
    // both a kept and a renewed mount are read.
    for (const float tilt : {0.0f, 20.0f, 20.0f, -35.0f, 0.0f}) {
        SCOPED_TRACE(tilt);
        w.GetGameObject().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, tilt));
        Steps(3);
        Vector3 centre;
        Quaternion turn;
        w.GetWorldPose(centre, turn);
        EXPECT_NEAR((w.WorldPosition() - centre).magnitude(), 0.0f, 1e-5f);
    }
}

TEST_F(WheelColliderTest, InTheAirABodyFallsAtGravityAloneWithOrWithoutWheels) {
    Ground(Grid(4, 10.0f));
    GameObject& lone = GameObject::Create("Lone");
    // 20 m to the side, so that the two bodies cannot touch while they fall.
    lone.SetPosition({20.0f, 200.0f, 0.0f});
    Rigidbody& loneBody = lone.AddComponent<Rigidbody>();
    // The same body settings as the car's, so that only the wheels make a difference between the
    // two.
    loneBody.SetSettings(CarSettings{}.body);
    lone.AddComponent<BoxCollider>();
    Car car = MakeCar({}, {0.0f, 200.0f, 0.0f});
    // The torque may spin the wheels up, but without ground it must not push the body: the
    // sideways and forward speeds below have to stay at zero.
    for (WheelCollider* w : car.wheels) w->SetMotorTorque(500.0f);
    const float seconds = 2.0f;
    // Rounded, not cut off: the float division may come out just below the whole number, and one
    // step less would miss the expected speed by about 0.2 m/s.
    Steps(static_cast<int>(std::lround(seconds / Time::FixedDeltaTime())));
    for (const Rigidbody* body : {&loneBody, car.body}) {
        SCOPED_TRACE(body->Name());
        // After 2 s the speed must be -19.62 m/s. Both bodies fall about 20 m from a height of 200
        // m, so they never come near the ground.
        EXPECT_NEAR(body->Velocity().y, -9.81f * seconds, 1e-3f) << "gravity alone, once, and no spring pushing in the air";
        EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-5f);
        EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-5f);
    }
    for (WheelCollider* w : car.wheels) EXPECT_FALSE(w->IsGrounded()) << w->Name();
}
TEST_F(WheelColliderTest, TheJointReadFollowsItsGroundAndBodyWhenTheyGoBetweenSteps) {
    // The reads between the steps see the world as it is, even when what the last step found is gone.
    const auto expectAsSingleReads = [](WheelCollider& w) {
        WheelHit single, joint;
        float rpm = -1.0f;
        Vector3 centre;
        EXPECT_EQ(w.GetRpmGroundHitAndPosition(rpm, joint, centre), w.GetGroundHit(single));
        EXPECT_EQ(rpm, w.Rpm());
        EXPECT_EQ(joint.collider, single.collider);
        EXPECT_EQ(joint.point, single.point);
        EXPECT_EQ(centre, w.WorldPosition());
        // The step's read gives the same, of the hit its ground (alive, never the one gone) and its slip.
        WheelReading reading;
        reading.ground = nullptr;
        const bool grounded = w.ReadStep(reading);
        EXPECT_EQ(grounded, w.IsGrounded());
        EXPECT_TRUE(SameBits(reading.rpm, rpm));
        EXPECT_EQ(reading.position, centre);
        // The ground and the slip are compared only for a wheel that has a hit; the rpm and the
        // position must be right in the air as well.
        if (grounded) {
            EXPECT_EQ(reading.ground, joint.collider.Get());
            EXPECT_TRUE(SameBits(reading.sidewaysSlip, joint.sidewaysSlip));
        }
    };
    Car car = SettledCar();
    WheelCollider& w = *car.wheels[0];
    WheelHit hit;
    ASSERT_TRUE(w.GetGroundHit(hit));
    ASSERT_NE(hit.collider, nullptr);
    expectAsSingleReads(w);
    // The ground goes and another collider takes its place in the world before the next step.
    DestroyNow(*hit.collider.Get());
    // Made before any step runs, so that it may take over what the destroyed ground left behind in
    // the world. The wheel must not take this new collider for the one it stood on.
    GameObject& other = GameObject::Create("Other");
    other.SetPosition({0.0f, -20.0f, 0.0f});
    other.AddComponent<BoxCollider>();
    expectAsSingleReads(w);
    WheelHit after;
    // No step has run since, so the last hit still counts as ground, but its collider now reads as
    // null and not as "Other".
    EXPECT_TRUE(w.GetGroundHit(after));
    EXPECT_EQ(after.collider, nullptr);
    // The body goes: the wheel stays where its object is.
    DestroyNow(*car.body);
    expectAsSingleReads(w);
    float rpm = -1.0f;
    Vector3 centre;
    (void)w.GetRpmGroundHitAndPosition(rpm, after, centre);
    // Without a body there is no suspension to hang from, so the centre is the object's own
    // position.
    EXPECT_EQ(centre, w.GetGameObject().Position());
    // Lifted off the ground, then out of the world.
    w.GetGameObject().SetPosition({0.0f, 50.0f, 0.0f});
    Steps(1);
    expectAsSingleReads(w);
    w.GetGameObject().SetActive(false);
    expectAsSingleReads(w);
}

// The link must never serve stale values: after any change made past it, by setters, by steps or
// by objects leaving the world, reading through it has to match reading without it.
TEST_F(WheelColliderTest, TheOwnersLinkReadsAndHandsOverWhatTheCollidersOwnCallsDo) {
    // One link kept over all the cases, as an owner keeps it between its steps: each case changes
    // the wheel, the world or the wheel the link is used with, then the link reads and hands over.
    Car car = SettledCar();
    WheelOwnerLink link;
    const auto expectAsOwnCalls = [&link](WheelCollider& w) {
        WheelReading own, linked;
        // Both start as null, so neither holds a stray pointer when a read finds no ground.
        own.ground = linked.ground = nullptr;
        WheelHandOver held;
        const bool grounded = w.ReadStep(own);
        EXPECT_EQ(w.ReadStep(linked, held, link), grounded);
        EXPECT_TRUE(SameBits(linked.rpm, own.rpm));
        EXPECT_EQ(linked.position, own.position);
        if (grounded) {
            EXPECT_EQ(linked.ground, own.ground);
            EXPECT_TRUE(SameBits(linked.sidewaysSlip, own.sidewaysSlip));
        }
        EXPECT_EQ(held.input.motorTorque, w.MotorTorque());
        // By bits, because a brake of -0 and one of +0 compare equal but are different values to
        // hand on.
        EXPECT_TRUE(SameBits(held.input.brakeTorque, w.BrakeTorque()));
        EXPECT_EQ(held.input.steerAngle, w.SteerAngle());
        EXPECT_EQ(held.forward, w.ForwardFriction());
        EXPECT_EQ(held.sideways, w.SidewaysFriction());
        // A hand-over through the link is held by the collider and, in the world, by its record.
        WheelHandOver next = held;
        // Each figure differs from the one held, so every hand-over is a real change. The
        // steering, for example, goes from -2 to 3 and at the next hand-over back to -2.
        next.input.motorTorque += 10.0f;
        next.input.steerAngle = -next.input.steerAngle + 1.0f;
        next.forward.stiffness *= 0.5f;
        next.sideways.extremumSlip += 0.25f;
        w.SetFrictionAndDrive(next, link);
        EXPECT_EQ(w.MotorTorque(), next.input.motorTorque);
        EXPECT_EQ(w.SteerAngle(), next.input.steerAngle);
        EXPECT_EQ(w.ForwardFriction(), next.forward);
        EXPECT_EQ(w.SidewaysFriction(), next.sideways);
        // A wheel out of the world has no handle and no record there to look up; then only the
        // collider's own values can be checked.
        if (!w.Handle().IsNone()) {
            const PhysicsWorld& world = Physics::World();
            EXPECT_EQ(world.GetWheelInput(w.Handle()).motorTorque, w.MotorTorque());
            EXPECT_EQ(world.GetWheelInput(w.Handle()).steerAngle, w.SteerAngle());
            EXPECT_EQ(world.GetWheelSettings(w.Handle()).forwardFriction, w.ForwardFriction());
            EXPECT_EQ(world.GetWheelSettings(w.Handle()).sidewaysFriction, w.SidewaysFriction());
        }
    };
    WheelCollider& a = *car.wheels[0];
    WheelCollider& b = *car.wheels[1];
    struct Case {
        const char* what;
        WheelCollider* wheel;
        // A std::function, since the cases capture different things and some capture nothing.
        std::function<void()> change;
    };
    // The order matters, as every change stays in force for the cases after it: the neighbour does
    // not come back and the body stays destroyed. A new case that needs a whole car belongs before
    // those.
    const Case cases[] = {
        {"first use", &a, [] {}},
        {"nothing changed", &a, [] {}},
        {"a step", &a, [this] { Steps(1); }},
        {"its own setters", &a,
         [&a] {
             a.SetDrive(40.0f, 3.0f, -2.0f);
             WheelFrictionCurve f = a.SidewaysFriction();
             f.asymptoteValue = 0.6f;
             a.SetSidewaysFriction(f);
         }},
        {"its settings replaced", &a,
         [&a] {
             WheelSettings s = a.GetWheelSettings();
             s.forwardFriction.asymptoteSlip = 1.5f;
             a.SetWheelSettings(s);
         }},
        {"the link used with another wheel", &b, [] {}},
        {"back on the first wheel", &a, [this] { Steps(1); }},
        {"the wheel left the world and came back", &a,
         [&a] {
             a.GetGameObject().SetActive(false);
             a.GetGameObject().SetActive(true);
         }},
        {"the wheel's neighbour left the world", &a, [&b] { b.GetGameObject().SetActive(false); }},
        {"lifted off the ground", &a, [&car, this] {
             car.root->SetPosition({0.0f, 50.0f, 0.0f});
             Steps(1);
         }},
        {"the body gone", &a, [&car] { DestroyNow(*car.body); }},
        {"out of the world", &a, [&a] { a.GetGameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        expectAsOwnCalls(*c.wheel);
    }
}

// A wheel needs a Rigidbody above it to work. Without one it must stay quiet: no ground, no spin,
// and its position simply that of its object.
TEST_F(WheelColliderTest, WheelWithoutBodyDoesNothing) {
    Ground(Grid(4, 10.0f));
    GameObject& loose = GameObject::Create("Loose");
    loose.SetPosition({0.0f, 0.3f, 0.0f});
    auto& wheel = loose.AddComponent<WheelCollider>();
    Steps(5);
    EXPECT_FALSE(wheel.IsGrounded());
    EXPECT_EQ(wheel.AttachedRigidbody(), nullptr);
    Vector3 centre;
    Quaternion turn;
    wheel.GetWorldPose(centre, turn);
    EXPECT_EQ(centre, loose.Position());
    EXPECT_EQ(wheel.WorldPosition(), loose.Position());
    float rpm = -1.0f;
    WheelHit hit;
    Vector3 position;
    EXPECT_FALSE(wheel.GetRpmGroundHitAndPosition(rpm, hit, position));
    // The -1 must be overwritten with 0: the read returns false but still fills in the rpm and the
    // position.
    EXPECT_EQ(rpm, 0.0f);
    EXPECT_EQ(position, loose.Position());
}

TEST_F(WheelColliderTest, BadWheelSettingsAreRefused) {
    Car car = MakeCar({}, Vector3::zero);
    WheelCollider& w = *car.wheels[0];
    LogCapture log;
    w.SetRadius(0.0f);
    w.SetMass(std::nanf(""));
    w.SetMotorTorque(INFINITY);
    // One error for each refused value, and the values from before stay in force.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(w.Radius(), 0.4f);
    EXPECT_EQ(w.Mass(), 1000.0f);
    EXPECT_EQ(w.MotorTorque(), 0.0f);
}

TEST_F(WheelColliderTest, JointSettersKeepTheSingleSettersRules) {
    Car car = MakeCar({}, Vector3::zero);
    WheelCollider& w = *car.wheels[0];
    LogCapture log;
    // SetDrive takes motor, brake and steering in that order. The negative brake is turned into 0
    // without an error, which the count of 2 further down confirms.
    w.SetDrive(100.0f, -5.0f, 12.0f);  // a negative brake is none
    EXPECT_EQ(w.MotorTorque(), 100.0f);
    EXPECT_EQ(w.BrakeTorque(), 0.0f);
    EXPECT_EQ(w.SteerAngle(), 12.0f);
    // Each of the three values is judged alone: the motor's 200 is taken, while the NaN brake and
    // the infinite angle each log an error and leave 0 and 12 in place.
    w.SetDrive(200.0f, std::nanf(""), INFINITY);  // only the bad values are refused
    EXPECT_EQ(w.MotorTorque(), 200.0f);
    EXPECT_EQ(w.BrakeTorque(), 0.0f);
    EXPECT_EQ(w.SteerAngle(), 12.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    WheelFrictionCurve forward = w.ForwardFriction(), sideways = w.SidewaysFriction();
    forward.stiffness = 3.0f;
    sideways.extremumSlip = 0.6f;
    w.SetFriction(forward, sideways);
    EXPECT_EQ(w.ForwardFriction(), forward);
    EXPECT_EQ(w.SidewaysFriction(), sideways);
    // The world holds the curves, and the rest of the settings as they were.
    const WheelSettings& held = Physics::World().GetWheelSettings(w.Handle());
    EXPECT_EQ(held.forwardFriction, forward);
    EXPECT_EQ(held.sidewaysFriction, sideways);
    EXPECT_EQ(held.radius, 0.4f);
    EXPECT_EQ(held.suspensionSpring, w.SuspensionSpring());
    WheelFrictionCurve bad = forward;
    bad.stiffness = std::nanf("");
    // One bad figure is enough to refuse the curve it is in, and adds the third error.
    w.SetFriction(bad, sideways);
    EXPECT_EQ(w.ForwardFriction(), forward);
    EXPECT_EQ(held.forwardFriction, forward);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(WheelColliderTest, ABrakeBelowZeroIsHeldAsPlusZeroAndOneAboveBitForBit) {
    Car car = MakeCar({}, Vector3::zero);
    // The two wheels take the same brakes by different calls, one with the friction and one by the
    // drive alone, so both ways of clamping are checked.
    WheelCollider& joint = *car.wheels[0];
    WheelCollider& drive = *car.wheels[1];
    const WheelFrictionCurve forward = joint.ForwardFriction(), sideways = joint.SidewaysFriction();
    const float min = std::numeric_limits<float>::min(), max = std::numeric_limits<float>::max();
    const float denormal = std::numeric_limits<float>::denorm_min();
    // Covers both sides of zero down to the smallest float. Anything below zero becomes +0, even
    // -1e-30, while a tiny positive brake is kept as it is and not rounded away.
    const struct {
        float brake, held;
    } cases[] = {
        {-0.0f, 0.0f}, {0.0f, 0.0f}, {denormal, denormal}, {-denormal, 0.0f}, {min, min},         {-min, 0.0f},   {min / 2.0f, min / 2.0f},
        {max, max},    {-max, 0.0f}, {1.0f, 1.0f},         {-1.0f, 0.0f},     {2500.5f, 2500.5f}, {-1e-30f, 0.0f}};
    const PhysicsWorld& world = Physics::World();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brake);
        // A brake of 5 between the cases, so each one is a change.
        joint.SetFrictionAndDrive(forward, sideways, 0.0f, 5.0f, 0.0f);
        drive.SetDrive(0.0f, 5.0f, 0.0f);
        joint.SetFrictionAndDrive(forward, sideways, 0.0f, c.brake, 0.0f);
        drive.SetDrive(0.0f, c.brake, 0.0f);
        // An ordinary comparison would accept -0 for +0, which is just what the first case has to
        // tell apart.
        EXPECT_TRUE(SameBits(joint.BrakeTorque(), c.held)) << joint.BrakeTorque();
        EXPECT_TRUE(SameBits(drive.BrakeTorque(), c.held)) << drive.BrakeTorque();
        EXPECT_TRUE(SameBits(world.GetWheelInput(joint.Handle()).brakeTorque, c.held));
    }
}

TEST_F(WheelColliderTest, TheJointFrictionAndDriveLeaveWhatTheSingleSettersLeave) {
    // One wheel takes each case in one hand-over, its twin by SetFriction then SetDrive; the
    // cases run in order, so that some change only one part or nothing.
    Car car = MakeCar({}, Vector3::zero);
    WheelCollider& joint = *car.wheels[0];
    WheelCollider& single = *car.wheels[1];
    // A third takes each case through its owner's link.
    WheelCollider& linked = *car.wheels[2];
    WheelOwnerLink link;
    const WheelFrictionCurve base = joint.ForwardFriction();
    // Varies two of the figures and leaves the rest as the wheel had them, so the cases differ
    // only in what their lines show.
    auto curve = [&base](float stiffness, float extremumSlip) {
        WheelFrictionCurve c = base;
        c.stiffness = stiffness;
        c.extremumSlip = extremumSlip;
        return c;
    };
    struct Case {
        const char* what;
        WheelFrictionCurve forward, sideways;
        float motor, brake, steer;
    };
    // Each case is a change only against the one before: "the friction alone" moves the forward
    // stiffness from 3.0 to 2.5 and keeps the rest, "the drive alone" moves the motor from 100 to
    // 150. Reordering them or putting one in between changes what they test.
    const Case cases[] = {
        {"both change", curve(3.0f, 1.0f), curve(5.0f, 1.0f), 100.0f, 50.0f, 5.0f},
        {"nothing changes", curve(3.0f, 1.0f), curve(5.0f, 1.0f), 100.0f, 50.0f, 5.0f},
        {"the friction alone", curve(2.5f, 1.0f), curve(5.0f, 1.0f), 100.0f, 50.0f, 5.0f},
        {"the drive alone", curve(2.5f, 1.0f), curve(5.0f, 1.0f), 150.0f, 50.0f, 5.0f},
        {"both, a negative brake", curve(2.0f, 1.5f), curve(4.0f, 1.5f), 150.0f, -3.0f, 6.0f},
        {"a -0 brake after none", curve(2.0f, 1.5f), curve(4.0f, 2.0f), 150.0f, -0.0f, 6.0f},
        {"friction not finite", curve(std::nanf(""), 1.0f), curve(4.0f, 1.0f), 200.0f, 0.0f, 7.0f},
        {"drive not finite", curve(1.0f, 1.0f), curve(4.0f, 1.0f), INFINITY, 10.0f, std::nanf("")},
        {"both again, no brake", curve(1.5f, 1.2f), curve(3.0f, 1.2f), 80.0f, 0.0f, -4.0f},
        // A brake of NaN would be none, the brake held: still it is refused, with an error.
        {"a brake of NaN alone", curve(1.5f, 1.2f), curve(3.0f, 1.2f), 80.0f, std::nanf(""), -4.0f},
        {"an infinite curve alone", curve(INFINITY, 1.2f), curve(3.0f, 1.2f), 80.0f, 0.0f, -4.0f},
    };
    const PhysicsWorld& world = Physics::World();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the blocks below, each of which has its own LogCapture, so the errors
        // of one wheel's call are not counted with those of another.
        int jointErrors = 0, singleErrors = 0;
        {
            LogCapture log;
            joint.SetFrictionAndDrive(c.forward, c.sideways, c.motor, c.brake, c.steer);
            jointErrors = log.Count(LogLevel::Error);
        }
        {
            LogCapture log;
            single.SetFriction(c.forward, c.sideways);
            single.SetDrive(c.motor, c.brake, c.steer);
            singleErrors = log.Count(LogLevel::Error);
        }
        {
            LogCapture log;
            WheelReading reading;
            WheelHandOver held;
            (void)linked.ReadStep(reading, held, link);
            // The link is used as an owner would use it, the read first and the hand-over after it
            // in every round, and must log as many errors as the separate setters.
            linked.SetFrictionAndDrive({{c.motor, c.brake, c.steer}, c.forward, c.sideways}, link);
            EXPECT_EQ(log.Count(LogLevel::Error), singleErrors);
        }
        EXPECT_EQ(jointErrors, singleErrors);
        EXPECT_EQ(joint.ForwardFriction(), single.ForwardFriction());
        EXPECT_EQ(joint.SidewaysFriction(), single.SidewaysFriction());
        EXPECT_EQ(joint.MotorTorque(), single.MotorTorque());
        EXPECT_TRUE(SameBits(joint.BrakeTorque(), single.BrakeTorque()));
        EXPECT_EQ(joint.SteerAngle(), single.SteerAngle());
        EXPECT_EQ(linked.ForwardFriction(), single.ForwardFriction());
        EXPECT_EQ(linked.SidewaysFriction(), single.SidewaysFriction());
        EXPECT_EQ(linked.MotorTorque(), single.MotorTorque());
        EXPECT_TRUE(SameBits(linked.BrakeTorque(), single.BrakeTorque()));
        EXPECT_EQ(linked.SteerAngle(), single.SteerAngle());
        EXPECT_EQ(world.GetWheelSettings(linked.Handle()).forwardFriction, linked.ForwardFriction());
        EXPECT_EQ(world.GetWheelSettings(linked.Handle()).sidewaysFriction, linked.SidewaysFriction());
        EXPECT_TRUE(SameBits(world.GetWheelInput(linked.Handle()).brakeTorque, linked.BrakeTorque()));
        EXPECT_EQ(world.GetWheelInput(linked.Handle()).motorTorque, linked.MotorTorque());
        // The world holds what the collider holds.
        const WheelSettings& held = world.GetWheelSettings(joint.Handle());
        EXPECT_EQ(held.forwardFriction, joint.ForwardFriction());
        EXPECT_EQ(held.sidewaysFriction, joint.SidewaysFriction());
        const WheelInput& input = world.GetWheelInput(joint.Handle());
        EXPECT_EQ(input.motorTorque, joint.MotorTorque());
        EXPECT_TRUE(SameBits(input.brakeTorque, joint.BrakeTorque()));
        EXPECT_EQ(input.steerAngle, joint.SteerAngle());
        const WheelInput& twin = world.GetWheelInput(single.Handle());
        // The wheels agree not only in what the colliders report but in what the world will
        // simulate with.
        EXPECT_TRUE(SameBits(input.brakeTorque, twin.brakeTorque));
    }
}

// Guards the test for "nothing has changed" in the joint call: if it left out one of the five
// figures, a change of that figure alone would never reach the world.
TEST_F(WheelColliderTest, EveryFigureOfEitherCurveAloneIsAChangeTheJointHandOverPasses) {
    // One figure at a time moves from the curves held, the drive staying; a figure turned from +0
    // to -0, or one not finite, is held as the single setter holds it.
    Car car = MakeCar({}, Vector3::zero);
    WheelCollider& joint = *car.wheels[0];
    WheelCollider& single = *car.wheels[1];
    WheelFrictionCurve forward = joint.ForwardFriction(), sideways = joint.SidewaysFriction();
    forward.asymptoteValue = 0.0f;  // +0, for the signed zero below
    joint.SetFrictionAndDrive(forward, sideways, 10.0f, 0.0f, 2.0f);
    single.SetFriction(forward, sideways);
    single.SetDrive(10.0f, 0.0f, 2.0f);
    // Pointers to members let one loop visit the figures of either curve by number; a figure added
    // to the curve has to be added here and to the bit comparison too.
    float WheelFrictionCurve::*const figures[] = {&WheelFrictionCurve::extremumSlip, &WheelFrictionCurve::extremumValue,
                                                  &WheelFrictionCurve::asymptoteSlip, &WheelFrictionCurve::asymptoteValue,
                                                  &WheelFrictionCurve::stiffness};
    // The order matters: 0.7 is taken first, so the infinity and the NaN after it meet a known
    // finite value that must stay.
    const float values[] = {-0.0f, 0.7f, std::numeric_limits<float>::infinity(), std::nanf("")};
    const PhysicsWorld& world = Physics::World();
    // Compares figure by figure in bits, because == would let a -0 pass for a +0.
    auto expectSameBits = [](const WheelFrictionCurve& a, const WheelFrictionCurve& b) {
        EXPECT_TRUE(SameBits(a.extremumSlip, b.extremumSlip) && SameBits(a.extremumValue, b.extremumValue) &&
                    SameBits(a.asymptoteSlip, b.asymptoteSlip) && SameBits(a.asymptoteValue, b.asymptoteValue) &&
                    SameBits(a.stiffness, b.stiffness));
    };
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 5; ++i) {
            float WheelFrictionCurve::*const figure = figures[i];
            for (const float value : values) {
                SCOPED_TRACE(testing::Message() << (side ? "sideways " : "forward ") << i << " to " << value);
                // Starts from what is held now and not from the first curves, so exactly one
                // figure differs from the wheel's state in each round.
                WheelFrictionCurve f = joint.ForwardFriction(), s = joint.SidewaysFriction();
                WheelFrictionCurve& changed = side ? s : f;
                changed.*figure = value;
                int jointErrors = 0, singleErrors = 0;
                {
                    LogCapture log;
                    joint.SetFrictionAndDrive(f, s, 10.0f, 0.0f, 2.0f);
                    jointErrors = log.Count(LogLevel::Error);
                }
                {
                    LogCapture log;
                    single.SetFriction(f, s);
                    single.SetDrive(10.0f, 0.0f, 2.0f);
                    singleErrors = log.Count(LogLevel::Error);
                }
                EXPECT_EQ(jointErrors, singleErrors);
                expectSameBits(joint.ForwardFriction(), single.ForwardFriction());
                expectSameBits(joint.SidewaysFriction(), single.SidewaysFriction());
                expectSameBits(world.GetWheelSettings(joint.Handle()).forwardFriction, joint.ForwardFriction());
                expectSameBits(world.GetWheelSettings(joint.Handle()).sidewaysFriction, joint.SidewaysFriction());
                // A refused value is not held, so there is nothing to compare it with; that the
                // old one stays is shown by the comparison with the twin.
                if (std::isfinite(value)) {
                    // A finite figure is taken (a -0 for +0 leaves the +0 held, as the twin shows).
                    const WheelFrictionCurve& held = side ? joint.SidewaysFriction() : joint.ForwardFriction();
                    // A plain comparison on purpose: it accepts a held +0 for a -0 handed over.
                    EXPECT_EQ(held.*figure, value);
                }
            }
        }
        // Back to the start for the other curve.
        joint.SetFrictionAndDrive(forward, sideways, 10.0f, 0.0f, 2.0f);
        single.SetFriction(forward, sideways);
    }
}

TEST_F(WheelColliderTest, TheWorldRefusesFrictionThatIsNotFinite) {
    Car car = MakeCar({}, Vector3::zero);
    const ColliderId id = car.wheels[0]->Handle();
    PhysicsWorld& world = Physics::World();
    // A copy taken before the calls, so that the later checks have the old settings to compare
    // with.
    const WheelSettings before = world.GetWheelSettings(id);
    WheelFrictionCurve fine = before.forwardFriction;
    fine.extremumValue = 1.3f;
    LogCapture log;
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        WheelFrictionCurve curve = fine;
        curve.asymptoteSlip = bad;
        // The bad curve is given once as the sideways and once as the forward one. The good curve
        // beside it must not be taken either: both stay as they were.
        world.SetWheelFriction(id, fine, curve);
        world.SetWheelFriction(id, curve, fine);
    }
    // Three bad values, each handed over twice, make 6 errors.
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 6);
    EXPECT_EQ(world.GetWheelSettings(id).forwardFriction, before.forwardFriction);
    EXPECT_EQ(world.GetWheelSettings(id).sidewaysFriction, before.sidewaysFriction);
    world.SetWheelFriction(id, fine, fine);
    EXPECT_EQ(world.GetWheelSettings(id).forwardFriction, fine);
    EXPECT_EQ(world.GetWheelSettings(id).sidewaysFriction, fine);
    // Setting the friction must leave the rest of the wheel's settings alone.
    EXPECT_EQ(world.GetWheelSettings(id).mass, before.mass);
}

TEST(WheelFrictionCurveTest, IsFiniteFindsAnyFigureThatIsNot) {
    EXPECT_TRUE(WheelFrictionCurve{}.IsFinite());
    // All of these are finite: two sizes close to the largest float, about 3.4e38, a denormal and
    // a -0. A check that added up the sizes would overflow to infinity here and give the wrong
    // answer.
    EXPECT_TRUE((WheelFrictionCurve{3e38f, -3e38f, 1e-40f, -0.0f, 3e38f}.IsFinite()));
    float WheelFrictionCurve::*const fields[] = {&WheelFrictionCurve::extremumSlip, &WheelFrictionCurve::extremumValue,
                                                 &WheelFrictionCurve::asymptoteSlip, &WheelFrictionCurve::asymptoteValue,
                                                 &WheelFrictionCurve::stiffness};
    for (float WheelFrictionCurve::*field : fields)
        for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
            // A fresh curve each time, so that a single bad figure has to be enough, whichever it
            // is.
            WheelFrictionCurve curve;
            curve.*field = bad;
            EXPECT_FALSE(curve.IsFinite()) << bad;
        }
}

TEST(WheelFrictionCurveTest, SamplesOfTheCurve) {
    struct Case {
        WheelFrictionCurve curve;
        float slip;
        float grip;
    };
    // Figures in the order extremum slip and value, asymptote slip and value, stiffness. Halfway
    // up, at a slip of 0.2, the grip is already 0.75 and not 0.5, as the rise flattens towards its
    // peak; halfway down, at 0.6, it is midway between 1.0 and 0.5.
    const WheelFrictionCurve smooth{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    // The asymptote's slip of 2 lies below the extremum's of 5, so there is no stretch to fall
    // over: the curve rises to 1.2 at 5 and then drops at once to 1.0. At 2.5 it gives 1.2 * 0.75
    // = 0.9.
    const WheelFrictionCurve stepped{5.0f, 1.2f, 2.0f, 1.0f, 1.0f};
    const Case cases[] = {
        {smooth, 0.0f, 0.0f},  {smooth, 0.2f, 0.75f},   {smooth, 0.4f, 1.0f},   {smooth, 0.6f, 0.75f},   {smooth, 0.8f, 0.5f},
        {smooth, 5.0f, 0.5f},  {smooth, -0.2f, -0.75f}, {smooth, -3.0f, -0.5f}, {stepped, 0.0f, 0.0f},   {stepped, 2.5f, 0.9f},
        {stepped, 5.0f, 1.2f}, {stepped, 5.01f, 1.0f},  {stepped, 20.0f, 1.0f}, {stepped, -6.0f, -1.0f},
    };
    // A negative slip gives the same grip with its sign turned, so the curve needs samples on both
    // sides of zero.
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.slip), c.grip, 1e-4f) << "slip " << c.slip;
    // Flat at the extremum and at both ends of the fall to the asymptote.
    EXPECT_NEAR(smooth.Evaluate(0.399f), smooth.Evaluate(0.401f), 1e-3f);
    // A straight fall would still be at 0.50125 here, outside the tolerance; only a curve that
    // levels out before the asymptote passes.
    EXPECT_NEAR(smooth.Evaluate(0.799f), 0.5f, 1e-4f);
}

}  // namespace
