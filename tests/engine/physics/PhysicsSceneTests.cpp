// Bodies, colliders and contact events on the engine's physics world, through the frame loop.
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsRigs.h"

using namespace Engine;
using namespace PhysicsRigs;

namespace {

/// Writes down every contact hook its object receives, with the physics step it came in.
class ContactLog final : public Component {
public:
    // One entry per hook call, in the order received. Trigger hooks carry no contact data, so
    // their entries hold a default relativeVelocity and zero contacts.
    struct Entry {
        std::string kind;
        std::string other;
        long step;
        Vector3 relativeVelocity;
        std::size_t contacts;
    };
    std::vector<Entry> entries;
    // Optional; called once the entry is stored. It may destroy the object that owns this log, so
    // Note does nothing after calling it.
    std::function<void(const std::string&)> onEvent;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }
    // Gives the earliest entry of the kind, or null when there is none, so check Count before
    // reading through it. The pointer leads into `entries` and goes stale when a later event makes
    // the vector grow.
    const Entry* First(const std::string& kind) const {
        for (const Entry& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }

private:
    // The number of the current physics step, worked out from the fixed clock. The quotient is
    // rounded because a float division can land just under a whole number, and cutting it off
    // would then give the step before.
    static long Step() { return std::lround(Time::FixedTime() / Time::FixedDeltaTime()); }
    void Note(const std::string& kind, Collider& other) {
        entries.push_back({kind, other.Name(), Step(), {}, 0});
        if (onEvent) onEvent(kind);
    }
    void Note(const std::string& kind, const Collision& c) {
        // A collision may come without a collider; its name is then logged as empty instead of
        // being read through null.
        entries.push_back({kind, c.collider ? c.collider->Name() : "", Step(), c.relativeVelocity, c.contacts.size()});
        if (onEvent) onEvent(kind);
    }
};

/// Counts what a stream delivers.
struct StreamCounts {
    int enter = 0, stay = 0, exit = 0;
};

// Base of the scene tests. GoogleTest builds a new fixture for each test, so the layer names are
// set before each test body runs.
class PhysicsSceneTest : public EngineTest {
protected:
    PhysicsSceneTest() {
        // One test looks these layers up by name, while ResetEmptiesWorld uses 9 and 10 as plain
        // numbers, so keep numbers and names together.
        Layers::SetName(8, "Road");
        Layers::SetName(9, "Car");
        Layers::SetName(10, "Car Dead");
    }
    // For tests whose expected positions come from speed and time alone.
    static void NoGravity() { Physics::SetGravity(Vector3::zero); }
};

TEST_F(PhysicsSceneTest, BoxRestsOnMeshGroundHalfItsSizeUp) {
    Ground(Grid(10, 2.0f));
    GameObject& box = Box({.position = {0.0f, 2.0f, 0.0f}});
    // 150 steps of 0.02 s are 3 s. The 1.5 m drop takes about 0.55 s, which leaves the rest for
    // the box to settle.
    Steps(150);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.GetComponent<Rigidbody>()->Velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsSceneTest, CarPassesCarDeadAndBothRestOnRoad) {
    const int road = LayerMask::NameToLayer("Road"), car = LayerMask::NameToLayer("Car"), dead = LayerMask::NameToLayer("Car Dead");
    // Only the pair Car and Car Dead is ignored. Both layers still meet Road, which is why both
    // boxes must end at half their height.
    Physics::IgnoreLayerCollision(car, dead);
    Ground(Grid(10, 2.0f), road);
    GameObject& standing = Box({.name = "Standing", .position = {0.0f, 0.5f, 0.0f}, .layer = car});
    // The falling car sits on "Car" itself, but its collider's object is on "Car Dead": the collider counts.
    GameObject& falling = GameObject::Create("Falling");
    falling.SetLayer(car);
    // Falls almost straight onto the standing box. If the two met, this one would come to rest
    // near y = 1.5 or push the other aside, and the checks on y and x below would show it.
    falling.SetPosition({0.2f, 3.0f, 0.0f});
    falling.AddComponent<Rigidbody>();
    GameObject& shell = falling.CreateChild("Shell");
    shell.SetLayer(dead);
    shell.AddComponent<BoxCollider>();
    Steps(150);
    EXPECT_NEAR(standing.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(falling.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(standing.Position().x, 0.0f, 0.02f);
}

TEST_F(PhysicsSceneTest, CrossingTriggerGivesOneEnterAStayPerStepAndOneExitOnBothSides) {
    NoGravity();
    // The gate has no body of its own; the runner's body is enough for both sides to get their
    // hooks.
    GameObject& gate = Box({.name = "Gate", .size = {2.0f, 2.0f, 2.0f}, .body = false, .trigger = true});
    GameObject& runner = Box({.name = "Runner", .position = {-4.0f, 0.0f, 0.0f}});
    auto& gateLog = gate.AddComponent<ContactLog>();
    auto& runnerLog = runner.AddComponent<ContactLog>();
    StreamCounts gateStream, runnerStream;
    // Subscribes one counter to each of the three trigger streams. The counters are captured by
    // reference, so they must outlive the steps that deliver the events.
    const auto count = [](TriggerStreams& s, StreamCounts& c) {
        s.OnTriggerEnterAsObservable().Subscribe([&c](const Ref<Component>&) { ++c.enter; });
        s.OnTriggerStayAsObservable().Subscribe([&c](const Ref<Component>&) { ++c.stay; });
        s.OnTriggerExitAsObservable().Subscribe([&c](const Ref<Component>&) { ++c.exit; });
    };
    count(TriggerStreams::Of(gate), gateStream);
    count(TriggerStreams::Of(runner), runnerStream);
    // 5 m/s is 0.1 m per step. From x = -4 the runner overlaps the gate between x = -1.5 and x =
    // 1.5, roughly steps 25 to 55, and is well past it after 100.
    runner.GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
    Steps(100);

    for (ContactLog* log : {&gateLog, &runnerLog}) {
        // These are ASSERTs because First is read through right after them and would be null
        // without an entry.
        ASSERT_EQ(log->Count("TriggerEnter"), 1);
        ASSERT_EQ(log->Count("TriggerExit"), 1);
        const long enter = log->First("TriggerEnter")->step, exit = log->First("TriggerExit")->step;
        // The enter step and the exit step give no stay of their own: enter in step 25 and exit in
        // step 55 leave steps 26 to 54, which is 29 stays.
        EXPECT_EQ(log->Count("TriggerStay"), exit - enter - 1);
        // Overlapping while the runner's centre is within 1.5 m of the gate's: 3 m at 5 m/s, 30 steps.
        EXPECT_NEAR(exit - enter, 30, 2);
        EXPECT_EQ(log->Count("CollisionEnter"), 0);
    }
    EXPECT_EQ(gateLog.First("TriggerEnter")->other, "Runner");
    EXPECT_EQ(runnerLog.First("TriggerEnter")->other, "Gate");
    for (const StreamCounts* c : {&gateStream, &runnerStream}) {
        EXPECT_EQ(c->enter, 1);
        EXPECT_EQ(c->stay, gateLog.Count("TriggerStay"));
        EXPECT_EQ(c->exit, 1);
    }
    // Six metres along x: the full 2 s at 5 m/s, so the trigger did not slow the runner.
    EXPECT_NEAR(runner.Position().x, -4.0f + 5.0f * 2.0f, 0.05f);
}

TEST_F(PhysicsSceneTest, BoxIntoWallGivesOneEnterWithItsSpeedThenStaysThenAnExit) {
    NoGravity();
    // The wall's near face is at x = 4.5, so a box of half size 0.5 touches it with its centre at
    // x = 4.
    GameObject& wall = Box({.name = "Wall", .position = {5.0f, 0.0f, 0.0f}, .size = {1.0f, 4.0f, 4.0f}, .body = false});
    GameObject& box = Box({.name = "Box", .position = {0.0f, 0.0f, 0.0f}});
    auto& boxLog = box.AddComponent<ContactLog>();
    auto& wallLog = wall.AddComponent<ContactLog>();
    int streamEnters = 0;
    Vector3 streamVelocity;
    CollisionStreams::Of(box).OnCollisionEnterAsObservable().Subscribe([&](const CollisionInfo& c) {
        ++streamEnters;
        streamVelocity = c.relativeVelocity;
        EXPECT_FALSE(c.contacts.empty());
        // The wall was made without a rigid body, so there is none to name on the other side.
        EXPECT_TRUE(c.body.IsNone());
        EXPECT_NEAR(c.normal.x, -1.0f, 1e-3f);  // away from the wall
    });
    // 0.4 m per step, so the 4 m to the wall take about 10 steps and the hit falls inside the
    // first 15.
    box.GetComponent<Rigidbody>()->SetVelocity({20.0f, 0.0f, 0.0f});
    Steps(15);
    Physics::SetGravity({2.0f, 0.0f, 0.0f});  // keeps the box pressed on the wall
    Steps(15);
    ASSERT_EQ(boxLog.Count("CollisionEnter"), 1);
    // This reference points into the log's vector, so it is used only before the next Steps call,
    // which adds more entries.
    const ContactLog::Entry& enter = *boxLog.First("CollisionEnter");
    EXPECT_EQ(enter.other, "Wall");
    // Other minus this: the still wall against the box at 20 m/s.
    EXPECT_NEAR(enter.relativeVelocity.x, -20.0f, 0.2f);
    // The wall's log sees the same hit from the other side, so the sign turns round.
    EXPECT_NEAR(wallLog.First("CollisionEnter")->relativeVelocity.x, 20.0f, 0.2f);
    EXPECT_GT(enter.contacts, 0u);
    EXPECT_EQ(streamEnters, 1);
    EXPECT_NEAR(streamVelocity.magnitude(), 20.0f, 0.2f);
    // 30 steps have run so far, and each one after the enter must give a stay: an enter in step 10
    // means 20 stays.
    EXPECT_EQ(boxLog.Count("CollisionStay"), 30 - enter.step);
    EXPECT_EQ(boxLog.Count("CollisionExit"), 0);
    EXPECT_NEAR(box.Position().x, 4.0f, 0.02f);

    // Pulls the box off the wall. In 30 steps (0.6 s) at 2 m/s² it moves back about 0.36 m, enough
    // to end the contact.
    Physics::SetGravity({-2.0f, 0.0f, 0.0f});
    Steps(30);
    EXPECT_EQ(boxLog.Count("CollisionExit"), 1);
    EXPECT_EQ(wallLog.Count("CollisionExit"), 1);
    // Still one enter over the whole run: the contact neither flickered while pressed nor began
    // again after the exit.
    EXPECT_EQ(boxLog.Count("CollisionEnter"), 1);
}

TEST_F(PhysicsSceneTest, DestroyingBodyInsideTriggerGivesAnExit) {
    NoGravity();
    GameObject& zone = Box({.name = "Zone", .size = {4.0f, 4.0f, 4.0f}, .body = false, .trigger = true});
    auto& log = zone.AddComponent<ContactLog>();
    int streamExits = 0;
    TriggerStreams::Of(zone).OnTriggerExitAsObservable().Subscribe([&](const Ref<Component>& other) {
        ++streamExits;
        EXPECT_EQ(other->Name(), "Visitor");  // still readable while it is being destroyed
    });
    // Placed at the origin, so it is inside the zone from the first step.
    GameObject& box = Box({.name = "Visitor"});
    Steps(3);
    ASSERT_EQ(log.Count("TriggerEnter"), 1);
    Destroy(box);
    Steps(3);
    // Three more steps have run since the destroy, so this also shows that the exit is not
    // reported again.
    EXPECT_EQ(log.Count("TriggerExit"), 1);
    EXPECT_EQ(streamExits, 1);
    // No stay may follow the exit, or the zone would still be counting a destroyed visitor.
    EXPECT_EQ(log.entries.back().kind, "TriggerExit");
}

TEST_F(PhysicsSceneTest, TriggerReportsOnlyWhenOneSideHasABody) {
    NoGravity();
    GameObject& zone = Box({.name = "Zone", .size = {4.0f, 4.0f, 4.0f}, .body = false, .trigger = true});
    auto& log = zone.AddComponent<ContactLog>();
    // Inside the zone, but neither it nor the zone has a body, so this pair must stay silent.
    Box({.name = "Still", .body = false});
    GameObject& moving = Box({.name = "Moving", .position = {0.0f, 1.0f, 0.0f}});
    // A kinematic body is still a body for triggers, so this box is the one that gets reported.
    moving.GetComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(3);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
    EXPECT_EQ(log.First("TriggerEnter")->other, "Moving");
}

TEST_F(PhysicsSceneTest, DisablingColliderOrDeactivatingObjectEndsItsContacts) {
    NoGravity();
    GameObject& zone = Box({.name = "Zone", .size = {4.0f, 4.0f, 4.0f}, .body = false, .trigger = true});
    auto& log = zone.AddComponent<ContactLog>();
    GameObject& a = Box({.name = "A"});
    GameObject& b = Box({.name = "B", .position = {0.5f, 0.0f, 0.0f}});
    // A and B overlap, being 0.5 m apart with a size of 1. Without this they would push each other
    // apart and disturb the count.
    Physics::IgnoreCollision(*a.GetComponent<Collider>(), *b.GetComponent<Collider>());
    Steps(2);
    ASSERT_EQ(log.Count("TriggerEnter"), 2);
    a.GetComponent<Collider>()->SetEnabled(false);
    b.SetActive(false);
    // Checked before any further step: switching a collider off and deactivating an object must
    // both report the exit at once.
    EXPECT_EQ(log.Count("TriggerExit"), 2);
    Steps(2);
    // The next steps must not report the same two exits a second time.
    EXPECT_EQ(log.Count("TriggerExit"), 2);
    b.SetActive(true);
    Steps(1);
    // Only B came back, as A's collider is still disabled: two enters before and one now make
    // three.
    EXPECT_EQ(log.Count("TriggerEnter"), 3);
}

TEST_F(PhysicsSceneTest, AtTimeScaleZeroNothingMoves) {
    GameObject& box = Box({.position = {0.0f, 5.0f, 0.0f}});
    box.GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    Time::SetTimeScale(0.0f);
    Loop::Advance(60);
    // Compared exactly, because a single step would already move x by 0.02 and let gravity change
    // y.
    EXPECT_EQ(box.Position().x, 0.0f);
    EXPECT_EQ(box.Position().y, 5.0f);
    Time::SetTimeScale(1.0f);
    Loop::Advance(10);
    // The velocity set before the pause must survive it, so the box moves as soon as time runs
    // again.
    EXPECT_GT(box.Position().x, 0.0f);
}

TEST_F(PhysicsSceneTest, StepRunsAfterFixedUpdateAndBeforeRoutinesWaitingForAStep) {
    NoGravity();
    GameObject& box = Box({});
    box.GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    std::vector<float> seen;
    // The box and the list are passed as parameters, which the coroutine keeps in its own frame;
    // captures would live in the lambda object instead. Both referred-to objects must outlast the
    // routine's last resume.
    auto watch = [](GameObject& o, std::vector<float>& out) -> Routine {
        for (;;) {
            co_await FixedStep();
            out.push_back(o.Position().x);
        }
    };
    box.GetComponent<Rigidbody>()->StartRoutine(watch(box, seen));
    Steps(3);
    ASSERT_EQ(seen.size(), 3u);
    // The first reading is already 0.02, one step at 1 m/s. A routine resumed before the step
    // would have read 0, 0.02 and 0.04.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], 0.02f * (i + 1), 1e-5f);
}

TEST_F(PhysicsSceneTest, WritingPoseTeleportsBodyAndKeepsItsVelocity) {
    NoGravity();
    GameObject& box = Box({});
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(1);
    box.SetPosition({10.0f, 0.0f, 0.0f});
    Steps(1);
    // One step from the written position: 10 + 1 m/s * 0.02 s. Had the write been overruled by the
    // body's own pose, x would be about 0.04.
    EXPECT_NEAR(box.Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsSceneTest, RelativeTorqueTurnsAboutTheBodysOwnAxis) {
    NoGravity();
    GameObject& box = Box({});
    // A quarter turn about z lays the box's up axis along world x, so a torque wrongly taken about
    // world up would come out 90 degrees off.
    box.SetRotation(Quaternion::AngleAxis(90.0f, Vector3::forward));
    // Brings the new rotation to the physics world without running a step, ahead of the torque
    // that depends on it.
    Physics::SyncTransforms();
    auto& body = *box.GetComponent<Rigidbody>();
    body.AddRelativeTorque(Vector3::up * 10.0f);
    Steps(1);
    const Vector3 spin = body.AngularVelocity();
    // Checked first because the angle to a spin of almost zero length would say nothing.
    EXPECT_GT(spin.magnitude(), 0.1f);
    EXPECT_NEAR(Vector3::Angle(spin, box.Up()), 0.0f, 1.0f);
}

TEST_F(PhysicsSceneTest, KinematicBodyFollowsItsObjectAndPushesOthers) {
    NoGravity();
    GameObject& pusher = Box({.name = "Pusher"});
    pusher.GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject& box = Box({.name = "Pushed", .position = {1.5f, 0.0f, 0.0f}});
    for (int i = 0; i < 30; ++i) {
        // Moves 0.05 m before each step. The faces meet when the pusher reaches x = 0.5, at i =
        // 10, and the remaining steps push the box ahead.
        pusher.SetPosition({i * 0.05f, 0.0f, 0.0f});
        Steps(1);
    }
    // The step must leave a kinematic object where it was put, even while it pushes something.
    EXPECT_NEAR(pusher.Position().x, 29 * 0.05f, 1e-5f);
    // The pusher ends at x = 1.45, so a box pushed clear of it has its centre near 2.45 or beyond;
    // 2.0 leaves slack for overlap.
    EXPECT_GT(box.Position().x, 2.0f);
}

// Streams on the collider's object, on its body's object above it, or on both: each hears every
// contact point, whichever of the two has them.
TEST_F(PhysicsSceneTest, CollisionStreamsOnTheColliderOrItsBodyGetTheContacts) {
    for (const bool onChild : {true, false}) {
        for (const bool onRoot : {true, false}) {
            // With no listener at all there is nothing to compare.
            if (!onChild && !onRoot) continue;
            SCOPED_TRACE(onChild ? (onRoot ? "both" : "collider") : "body");
            // Empties the scene between the cases; otherwise the last case's box and ground would
            // still be there and disturb this one.
            Loop::Reset();
            GameObject& root = GameObject::Create("Root");
            root.SetPosition({0.0f, 1.5f, 0.0f});
            root.AddComponent<Rigidbody>();
            GameObject& child = root.CreateChild("Child");
            child.AddComponent<BoxCollider>();
            // The log sits on the collider's own object and gives the counts that the streams are
            // measured against.
            auto& log = child.AddComponent<ContactLog>();
            Ground(Grid(10, 2.0f));
            // Shared by both listeners, which is why the expected size doubles when both are
            // subscribed.
            std::vector<std::size_t> heard;
            const auto listen = [&heard](GameObject& o) {
                CollisionStreams::Of(o).OnCollisionStayAsObservable().Subscribe([&heard](const CollisionInfo& c) {
                    heard.push_back(c.contacts.size());
                    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);  // away from the ground
                });
            };
            if (onChild) listen(child);
            if (onRoot) listen(root);
            // 1.2 s in all. The 1 m drop takes about 0.45 s, so many of the steps are stays on the
            // ground.
            Steps(60);
            ASSERT_GT(log.Count("CollisionStay"), 0);
            const std::size_t contacts = log.entries.back().contacts;
            ASSERT_GT(contacts, 0u);
            ASSERT_EQ(heard.size(), static_cast<std::size_t>(log.Count("CollisionStay")) * (onChild && onRoot ? 2 : 1));
            EXPECT_EQ(heard.back(), contacts);
            for (std::size_t n : heard) EXPECT_GT(n, 0u);
        }
    }
}

TEST_F(PhysicsSceneTest, CollidersOfObjectAndDescendantsMoveAsOneBody) {
    GameObject& root = GameObject::Create("Root");
    root.SetPosition({0.0f, 3.0f, 0.0f});
    // The root has a body but no collider; its shape comes only from the two children.
    auto& body = root.AddComponent<Rigidbody>();
    GameObject& left = root.CreateChild("Left");
    left.SetLocalPosition({-1.0f, 0.0f, 0.0f});
    left.AddComponent<BoxCollider>();
    GameObject& right = root.CreateChild("Right");
    right.SetLocalPosition({1.0f, 0.0f, 0.0f});
    right.AddComponent<SphereCollider>();
    Ground(Grid(10, 2.0f));
    Steps(150);
    // Each collider finds its body on the object above it, not on its own.
    EXPECT_EQ(left.GetComponent<Collider>()->AttachedRigidbody(), &body);
    EXPECT_EQ(right.GetComponent<Collider>()->AttachedRigidbody(), &body);
    // Both parts resting at the same height shows that the body landed level, and the distance
    // check below that the parts did not shift against each other.
    EXPECT_NEAR(left.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(Vector3::Distance(left.Position(), right.Position()), 2.0f, 1e-3f);
}

TEST_F(PhysicsSceneTest, CollidersFollowObjectScale) {
    GameObject& box = Box({.name = "Big", .body = false});
    box.SetLocalScale({4.0f, 1.0f, 1.0f});
    // The query below comes without a step, so the new scale has to be handed over first.
    Physics::SyncTransforms();
    RaycastHit hit;
    // Scaled by 4, the box reaches 2 m to each side: x = 1.8 is over it and x = 2.2 is past its
    // edge.
    ASSERT_TRUE(Physics::Raycast({1.8f, 5.0f, 0.0f}, Vector3::down, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({2.2f, 5.0f, 0.0f}, Vector3::down));
}

TEST_F(PhysicsSceneTest, ChangesBetweenStepsReachCollidersOnAMovingBodyAndUnderAMovedParent) {
    NoGravity();
    GameObject& car = Box({.name = "Car"});
    // Keeps the body moving all through the test, so that a change to a child arrives together
    // with a change of the body's own pose.
    car.GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    GameObject& part = car.CreateChild("Part");
    part.SetLocalPosition({0.0f, 2.0f, 0.0f});
    part.AddComponent<SphereCollider>();
    GameObject& holder = GameObject::Create("Holder");
    GameObject& wall = holder.CreateChild("Wall");
    wall.SetLocalPosition({0.0f, 0.0f, 20.0f});
    wall.AddComponent<BoxCollider>();
    // Height of the first surface under a point, or -1 when the ray hits nothing. The surfaces it
    // is meant to find lie above zero, so -1 cannot be mistaken for one.
    const auto topBelow = [](float x, float z, int mask = Physics::DefaultRaycastLayers) {
        RaycastHit hit;
        return Physics::Raycast({x, 50.0f, z}, Vector3::down, hit, kUnlimitedDistance, mask) ? hit.point.y : -1.0f;
    };
    Steps(10);
    EXPECT_NEAR(topBelow(car.Position().x, 0.0f), 2.5f, 1e-4f);
    part.SetLocalPosition({0.0f, 4.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(topBelow(car.Position().x, 0.0f), 4.5f, 1e-4f) << "a child moved on the moving body";
    // The scale acts on both the child's offset and its radius: 4 * 2 + 0.5 * 2 = 9.
    car.SetLocalScale({2.0f, 2.0f, 2.0f});
    Steps(1);
    EXPECT_NEAR(topBelow(car.Position().x, 0.0f), 9.0f, 1e-4f) << "the body's object scaled";
    // A collider two levels down, whose middle level moves while the body moves too.
    GameObject& mount = car.CreateChild("Mount");
    // Under the car's scale of 2 the mount's z of 5 becomes 10, and the lamp's radius becomes 1,
    // so its top is at y = 1.
    mount.SetLocalPosition({0.0f, 0.0f, 5.0f});
    mount.CreateChild("Lamp").AddComponent<SphereCollider>();
    Steps(1);
    EXPECT_NEAR(topBelow(car.Position().x, 10.0f), 1.0f, 1e-4f);
    // Only the middle object changes; the lamp's own local pose stays as it was. The offset of 1
    // doubles to 2, and the radius of 1 brings the top to 3.
    mount.SetLocalPosition({0.0f, 1.0f, 5.0f});
    Steps(1);
    EXPECT_NEAR(topBelow(car.Position().x, 10.0f), 3.0f, 1e-4f) << "the level between a collider and its body moved";
    EXPECT_NEAR(topBelow(0.0f, 20.0f), 0.5f, 1e-4f);
    holder.SetPosition({0.0f, 3.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(topBelow(0.0f, 20.0f), 3.5f, 1e-4f) << "a static collider's parent moved";
    wall.SetLayer(4);
    Steps(1);
    // Mask 1 << 0 holds layer 0 alone, so the wall, now on layer 4, must no longer be seen through
    // it.
    EXPECT_EQ(topBelow(0.0f, 20.0f, 1 << 0), -1.0f) << "its layer changed";
    EXPECT_NEAR(topBelow(0.0f, 20.0f, 1 << 4), 3.5f, 1e-4f);
}

// Between syncs the scene trusts the objects it last walked while no object changes parents: a
// static collider's holder taken under another root and back must move with the root it has.
TEST_F(PhysicsSceneTest, StaticColliderFollowsTheRootItIsMovedUnder) {
    GameObject& holder = GameObject::Create("Holder");
    holder.CreateChild("Wall").AddComponent<BoxCollider>();
    GameObject& crane = GameObject::Create("Crane");
    const auto top = [] {
        RaycastHit hit;
        return Physics::Raycast({0.0f, 50.0f, 0.0f}, Vector3::down, hit) ? hit.point.y : -1.0f;
    };
    Steps(1);
    EXPECT_NEAR(top(), 0.5f, 1e-4f);
    // The crane is still at the origin, so this changes the parent without moving the wall. Only
    // the crane's move below can show whether the new root is followed.
    holder.SetParent(&crane, false);
    Steps(1);
    crane.SetPosition({0.0f, 2.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(top(), 2.5f, 1e-4f) << "the new root moved";
    // Passing false keeps the local pose, so the wall drops from the crane's height back to its
    // own instead of staying 2 m up.
    holder.SetParent(nullptr, false);
    Steps(1);
    EXPECT_NEAR(top(), 0.5f, 1e-4f) << "back at the root, in its own local pose";
    // If the crane still counted as the root, the top would now be at 6.5.
    crane.SetPosition({0.0f, 6.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(top(), 0.5f, 1e-4f) << "the old root's moves no longer count";
    holder.SetPosition({0.0f, 1.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(top(), 1.5f, 1e-4f) << "its own moves do";
}

// The sync keeps what it reads of each collider beside the others: a mesh swapped in after, and
// edited later, must still reach the world, on the ground as on a body.
TEST_F(PhysicsSceneTest, EditsOfAMeshSwappedInReachTheWorld) {
    // The ray goes down at z = 0.5 so that at x = 0.5 it meets the inside of a triangle, clear of
    // the diagonal that the grid's two triangles share.
    const auto heightAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 50.0f, 0.5f}, Vector3::down, hit) ? hit.point.y : -1.0f;
    };
    // Lifts a copy of all the vertices and sets it back whole, so the mesh changes in place and
    // the collider keeps the same Mesh object.
    const auto raise = [](Mesh& mesh, float by) {
        std::vector<Vector3> raised = mesh.Vertices();
        for (Vector3& v : raised) v.y += by;
        mesh.SetVertices(std::move(raised));
    };
    GameObject& ground = Ground(Grid(1, 2.0f));
    Steps(1);
    EXPECT_NEAR(heightAt(0.5f), 0.0f, 1e-4f);
    // The test keeps its own pointer so that it can still edit the mesh after the collider has it.
    std::shared_ptr<Mesh> swapped = Grid(1, 2.0f);
    ground.GetComponent<MeshCollider>()->SetSharedMesh(swapped);
    // The swap gets a step of its own, so the edit below arrives as a later change and not along
    // with the swap.
    Steps(1);
    raise(*swapped, 1.0f);
    Steps(1);
    EXPECT_NEAR(heightAt(0.5f), 1.0f, 1e-4f) << "the mesh swapped in was edited";
    // A second edit shows that the mesh is still followed after the first was taken in: 1 + 1 = 2.
    raise(*swapped, 1.0f);
    Steps(1);
    EXPECT_NEAR(heightAt(0.5f), 2.0f, 1e-4f) << "and edited again";
}

TEST_F(PhysicsSceneTest, ColliderMovedToAnotherBodyJoinsIt) {
    NoGravity();
    GameObject& a = Box({.name = "A"});
    GameObject& b = Box({.name = "B", .position = {10.0f, 0.0f, 0.0f}});
    GameObject& part = a.CreateChild("Part");
    part.SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto& partCollider = part.AddComponent<SphereCollider>();
    Steps(1);
    EXPECT_EQ(partCollider.AttachedRigidbody(), a.GetComponent<Rigidbody>());
    // With the local pose kept, the part goes from above A to above B, at (10, 2, 0).
    part.SetParent(&b, false);
    Steps(1);
    EXPECT_EQ(partCollider.AttachedRigidbody(), b.GetComponent<Rigidbody>());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10.0f, 5.0f, 0.0f}, Vector3::down, hit));
    // The part's top at y = 2.5 lies above B's own box, so the ray must meet the part first and
    // name B as its body.
    EXPECT_EQ(hit.collider.Get(), &partCollider);
    EXPECT_EQ(hit.rigidbody.Get(), b.GetComponent<Rigidbody>());
    // With no parent there is no body above the part, so it must end up static.
    part.SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(partCollider.AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsSceneTest, RemovingBodyLeavesItsCollidersStatic) {
    GameObject& box = Box({.position = {0.0f, 5.0f, 0.0f}});
    Steps(10);
    // Read after a short fall, so the height that must hold is where the body was when removed,
    // not where it started.
    const float y = box.Position().y;
    DestroyNow(*box.GetComponent<Rigidbody>());
    Steps(10);
    EXPECT_EQ(box.Position().y, y);
    EXPECT_EQ(box.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    // The collider outlives its body and can still be hit by rays.
    EXPECT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::down));
}

TEST_F(PhysicsSceneTest, IgnoredPairPassesThroughAndNoLongerMeetsAsTrigger) {
    NoGravity();
    GameObject& wall = Box({.name = "Wall", .position = {3.0f, 0.0f, 0.0f}, .body = false});
    GameObject& zone = Box({.name = "Zone", .position = {6.0f, 0.0f, 0.0f}, .body = false, .trigger = true});
    GameObject& ghost = Box({.name = "Ghost"});
    auto& log = ghost.AddComponent<ContactLog>();
    Physics::IgnoreCollision(*ghost.GetComponent<Collider>(), *wall.GetComponent<Collider>());
    Physics::IgnoreCollision(*ghost.GetComponent<Collider>(), *zone.GetComponent<Collider>());
    // Asked with the two colliders in the other order: ignoring holds for the pair, whichever is
    // named first.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*wall.GetComponent<Collider>(), *ghost.GetComponent<Collider>()));
    ghost.GetComponent<Rigidbody>()->SetVelocity({10.0f, 0.0f, 0.0f});
    // 2 s at 10 m/s is 20 m, well past both the wall at 3 and the zone at 6.
    Steps(100);
    EXPECT_GT(ghost.Position().x, 15.0f);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PhysicsSceneTest, CopiedBodyKeepsSettingsAndMovesOnItsOwn) {
    GameObject& original = Box({.position = {0.0f, 5.0f, 0.0f}, .mass = 7.0f});
    original.GetComponent<Rigidbody>()->SetCenterOfMass({0.0f, -0.2f, 0.0f});
    // Set 3 m to the side so that the two boxes do not touch and each falls freely.
    GameObject& copy = Instantiate(original, Vector3(3.0f, 5.0f, 0.0f), Quaternion::identity);
    const auto& copied = *copy.GetComponent<Rigidbody>();
    EXPECT_EQ(copied.Mass(), 7.0f);
    EXPECT_EQ(copied.CenterOfMass(), Vector3(0.0f, -0.2f, 0.0f));
    // A copy that shared the handle would move the original's body instead of one of its own.
    EXPECT_FALSE(copied.Handle() == original.GetComponent<Rigidbody>()->Handle());
    Steps(10);
    EXPECT_LT(copy.Position().y, 5.0f);
    EXPECT_NEAR(copy.Position().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsSceneTest, ResetEmptiesWorld) {
    // Stands in the path of the ray below, so a miss shows that the box is gone.
    Box({});
    Physics::IgnoreLayerCollision(9, 10);
    Physics::SetGravity({0.0f, -1.0f, 0.0f});
    Loop::Reset();
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
    EXPECT_EQ(Physics::Gravity(), Vector3(0.0f, -9.81f, 0.0f));
}

// --- Bad input: a logged error and a defined fallback.

TEST_F(PhysicsSceneTest, NonFiniteValuesAreRefusedAndChangeNothing) {
    NoGravity();
    GameObject& box = Box({});
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    const float nan = std::nanf("");
    LogCapture log;
    body.SetVelocity({nan, 0.0f, 0.0f});
    body.SetAngularVelocity({0.0f, INFINITY, 0.0f});
    body.AddForce({nan, 0.0f, 0.0f});
    body.AddForceAtPosition({1.0f, 0.0f, 0.0f}, {nan, 0.0f, 0.0f});
    body.SetMass(nan);
    body.SetMass(0.0f);
    box.GetComponent<BoxCollider>()->SetCenter({nan, 0.0f, 0.0f});
    // One error for each of the seven calls above; a mass of zero is refused like the values that
    // are not finite.
    EXPECT_EQ(log.Count(LogLevel::Error), 7);
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(body.Velocity(), Vector3(1.0f, 0.0f, 0.0f));

    // A bad position is dealt with at the step: the body carries on from its last good place, so x
    // is 0 + 1 m/s * 0.02 s.
    box.SetPosition({nan, 0.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "not finite"));
    EXPECT_TRUE(std::isfinite(box.Position().x));
    EXPECT_NEAR(box.Position().x, 0.02f, 1e-4f);
}

TEST_F(PhysicsSceneTest, ShapesWithoutSizeAreRefusedUntilMended) {
    // `make` builds a shape that must be refused and `mend` gives the same object a usable one.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        std::function<void(GameObject&)> mend;
    };
    const Case cases[] = {
        {"zero box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>().SetSize({1.0f, 0.0f, 1.0f});
         },
         [](GameObject& o) { o.GetComponent<BoxCollider>()->SetSize(Vector3::one); }},
        {"zero sphere", [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.0f); },
         [](GameObject& o) { o.GetComponent<SphereCollider>()->SetRadius(0.5f); }},
        {"flat capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>().SetRadius(-1.0f); },
         [](GameObject& o) { o.GetComponent<CapsuleCollider>()->SetRadius(0.5f); }},
        {"empty mesh", [](GameObject& o) { o.AddComponent<MeshCollider>().SetSharedMesh(std::make_shared<Mesh>()); },
         [](GameObject& o) { o.GetComponent<MeshCollider>()->SetSharedMesh(Grid(1, 2.0f)); }},
        {"zero scale",
         [](GameObject& o) {
             // The scale is set first, so the collider is already flat when it is added and the
             // refusal is logged before any step.
             o.SetLocalScale({1.0f, 0.0f, 1.0f});
             o.AddComponent<BoxCollider>();
         },
         [](GameObject& o) { o.SetLocalScale(Vector3::one); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::Reset();
        GameObject& o = GameObject::Create(c.name);
        LogCapture log;
        c.make(o);
        EXPECT_GE(log.Count(LogLevel::Error, "refused"), 1);
        Steps(1);
        // A refused shape must leave nothing to hit, not even the default shape a collider had
        // before its size was changed.
        EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down));
        c.mend(o);
        Steps(1);
        // Off centre on purpose: the mended grid's two triangles share an edge through the origin.
        // The point is also inside the box, the sphere and the capsule.
        EXPECT_TRUE(Physics::Raycast({0.2f, 5.0f, 0.2f}, Vector3::down));
    }
}

TEST_F(PhysicsSceneTest, BodyDestroyedInItsOwnContactCallbackLeavesCleanly) {
    Ground(Grid(10, 2.0f));
    // The zone's top is at y = 0.25, so the falling box enters it shortly before it lands and is
    // still inside when it gets destroyed.
    GameObject& zone = Box({.name = "Zone", .size = {4.0f, 0.5f, 4.0f}, .body = false, .trigger = true});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& box = Box({.name = "Faller", .position = {0.0f, 3.0f, 0.0f}});
    auto& log = box.AddComponent<ContactLog>();
    // Destroys the box, and this log with it, in the middle of the box's own collision callback,
    // while its overlap with the zone is still open.
    log.onEvent = [&box](const std::string& kind) {
        if (kind == "CollisionEnter") DestroyNow(box);
    };
    Steps(120);
    // The box and its log are gone by now, so only the zone's log may be read.
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog.Count("TriggerExit"), 1);
    // The 4 m limit ends the ray at y = 1, above the zone and the ground, so neither of them can
    // be hit.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down, 4.0f));
}

}  // namespace
