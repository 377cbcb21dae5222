// Ray casts, sphere casts, overlap tests and nearest points on the engine's physics world.
#include <algorithm>
#include <array>
#include <functional>

#include "tests/engine/physics/PhysicsRigs.h"

using namespace Engine;
using namespace PhysicsRigs;

namespace {

// The test framework builds a new fixture object for each test, so layer 8 is named Road anew
// before each body, even after the renaming test has changed the layer names.
class PhysicsQueryTest : public EngineTest {
protected:
    PhysicsQueryTest() { Layers::SetName(8, "Road"); }
};

TEST_F(PhysicsQueryTest, RaycastAllDownOverCarOnRoadFindsBothNearestFirst) {
    Ground(Grid(10, 2.0f), LayerMask::NameToLayer("Road"), "Road");
    Car car = MakeCar({}, {0.0f, 0.0f, 0.0f});
    Steps(100);
    const auto hits = Physics::RaycastAll(Vector3(0.0f, 0.0f, 0.0f) + Vector3::up * 99.0f, Vector3::down, 9999.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->Name(), "Car");
    EXPECT_EQ(hits[0].rigidbody.Get(), car.body);
    EXPECT_EQ(hits[1].collider->Name(), "Road");
    // The road has a collider but no Rigidbody, so the handle is none and callers must check it
    // before use.
    EXPECT_TRUE(hits[1].rigidbody.IsNone());
    EXPECT_NEAR(hits[1].point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 99.0f, 1e-2f);
    EXPECT_NEAR(hits[1].normal.y, 1.0f, 1e-4f);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // Limited to the car's layer the road drops out.
    EXPECT_EQ(Physics::RaycastAll({0.0f, 99.0f, 0.0f}, Vector3::down, 9999.0f, ~LayerMask::GetMask({"Road"})).size(), 1u);
}

TEST_F(PhysicsQueryTest, RaysHitBoxesKilometresWideExactly) {
    for (float size : {2000.0f, 4000.0f}) {
        // Each size starts from an empty engine; otherwise the 2000 m ground would still lie in
        // the same place and RaycastAll below would find two boxes instead of one.
        Loop::Reset();
        // A box 1 m high with its middle at y = -0.5 has its top at y = 0, so the height of a
        // ray's start is also the distance it must report.
        Box({.name = "Ground", .position = {0.0f, -0.5f, 0.0f}, .size = {size, 1.0f, size}, .body = false});
        GameObject& turned = Box({.name = "Turned", .position = {0.0f, 100.0f, 0.0f}, .size = {size, 1.0f, size}, .body = false});
        turned.SetRotation(Quaternion::AngleAxis(20.0f, Vector3::forward));
        Physics::SyncTransforms();
        // The middle of the turned top face in the world. A ray straight down onto that very point
        // travels exactly height, although the face is tilted by 20 degrees, so the distance needs
        // no correction for the slope.
        const Vector3 turnedTop = turned.TransformPoint({0.0f, 0.5f, 0.0f});
        for (float height : {0.05f, 0.2f, 1.0f})
            for (float offset : {0.0f, 900.0f, 1900.0f}) {
                // A start must lie over the box: 1900 m out is beyond the 1000 m half width of the
                // smaller box, so that offset runs only for the 4000 m one, whose half width is
                // 2000 m.
                if (offset >= size * 0.5f) continue;
                SCOPED_TRACE(testing::Message() << size << " m box, " << height << " m above, " << offset << " m out");
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast({offset, height, -offset}, Vector3::down, hit, 10.0f));
                EXPECT_EQ(hit.collider->Name(), "Ground");
                EXPECT_NEAR(hit.distance, height, 1e-3f);
                EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
                EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
                EXPECT_EQ(Physics::RaycastAll({offset, height, -offset}, Vector3::down, 10.0f).size(), 1u);
                // The side face, from outside.
                ASSERT_TRUE(Physics::Raycast({size * 0.5f + height, -0.5f, offset}, Vector3::left, hit, 10.0f));
                EXPECT_NEAR(hit.distance, height, 1e-3f);
                EXPECT_NEAR(hit.normal.x, 1.0f, 1e-5f);
                // A turned box's top, straight down from above its middle.
                ASSERT_TRUE(Physics::Raycast(turnedTop + Vector3::up * height, Vector3::down, hit, 10.0f));
                EXPECT_EQ(hit.collider->Name(), "Turned");
                EXPECT_NEAR(hit.distance, height, 1e-3f);
                EXPECT_NEAR(Vector3::Dot(hit.normal, turned.Up()), 1.0f, 1e-5f);
            }
        // From inside a box a ray does not hit it.
        EXPECT_FALSE(Physics::Raycast({10.0f, -0.5f, 10.0f}, Vector3::down, 10.0f));
    }
}

TEST_F(PhysicsQueryTest, RaycastNonAllocKeepsTheNearestThatFit) {
    for (int i = 0; i < 3; ++i) Box({.name = "Step" + std::to_string(i), .position = {0.0f, i * 2.0f, 0.0f}, .body = false});
    std::array<RaycastHit, 2> hits;
    // The ray meets boxes at y = 4, 2 and 0. With room for two it keeps the upper two and drops
    // Step0, though that was made first; the result is the number written, 2, not the number met,
    // 3.
    EXPECT_EQ(Physics::RaycastNonAlloc({0.0f, 10.0f, 0.0f}, Vector3::down, hits, 100.0f), 2);
    EXPECT_EQ(hits[0].collider->Name(), "Step2");
    EXPECT_EQ(hits[1].collider->Name(), "Step1");
    std::array<RaycastHit, 4> roomy;
    EXPECT_EQ(Physics::RaycastNonAlloc({0.0f, 10.0f, 0.0f}, Vector3::down, roomy, 100.0f), 3);
}

// A named layer's kept mask follows every rename: a name given, moved to another layer, taken
// away, given to two layers, and renames of other layers in between: always what GetMask says.
TEST_F(PhysicsQueryTest, ANamedLayerMaskFollowsRenames) {
    NamedLayerMask slope("Slope"), road("Road");
    const auto agrees = [&](const char* step) {
        EXPECT_EQ(slope.Get(), LayerMask::GetMask({"Slope"})) << step;
        EXPECT_EQ(road.Get(), LayerMask::GetMask({"Road"})) << step;
    };
    agrees("unnamed");
    EXPECT_EQ(slope.Get(), 0);
    // After these, Slope is on layer 20 alone, as 22 went to Road, and Road is on 8 and 22. On the
    // way Slope is on no layer after the third step and on 20 and 22 after the fifth; Road is on
    // 22 alone after the seventh.
    const std::pair<int, const char*> renames[] = {{20, "Slope"}, {21, "Other"}, {20, ""},    {22, "Slope"},
                                                   {20, "Slope"}, {22, "Road"},  {8, "Lane"}, {8, "Road"}};
    for (const auto& [layer, name] : renames) {
        Layers::SetName(layer, name);
        agrees(name);
    }
    EXPECT_EQ(slope.Get(), 1 << 20);
    EXPECT_EQ(road.Get(), 1 << 8);  // the first layer of a name
    for (const int layer : {20, 21, 22}) Layers::SetName(layer, "");
    agrees("cleared");
}

// RaycastAny answers as a look through RaycastNonAlloc's buffer does, over a scene of every kind of
// shape: a body of stacked own colliders (more than a buffer holds) over a mesh road, two boxes at
// the same place (hits at equal distances), spheres, capsules and a trigger; rays straight down and
// slanted, through a mesh vertex (several triangles hit), short and long, each buffer size from none
// to more than the hits, and several choices of which colliders count.
TEST_F(PhysicsQueryTest, RaycastAnyAnswersAsTheBufferOfRaycastNonAlloc) {
    Ground(Grid(4, 2.0f), 0, "Road");
    GameObject& car = GameObject::Create("Car");
    car.SetPosition({0.0f, 1.0f, 0.0f});
    car.AddComponent<Rigidbody>().SetMass(100.0f);
    // The shells' middles come to y = 1.3, 1.9, 2.5, 3.1 and 3.7. Each is 0.2 m thick, so gaps of
    // 0.4 m separate them and a ray straight down through them gets a hit for each.
    for (int i = 0; i < 5; ++i) {
        GameObject& shell = car.CreateChild("Shell" + std::to_string(i));
        shell.SetLocalPosition({0.0f, 0.3f + i * 0.6f, 0.0f});
        shell.AddComponent<BoxCollider>().SetSize({2.0f, 0.2f, 2.0f});
    }
    car.CreateChild("Dome").AddComponent<SphereCollider>().SetRadius(0.8f);
    car.CreateChild("Bar").AddComponent<CapsuleCollider>().SetRadius(0.2f);
    Box({.name = "TwinA", .position = {2.0f, 4.0f, 0.0f}, .size = {1.0f, 0.2f, 1.0f}, .body = false});
    Box({.name = "TwinB", .position = {2.0f, 4.0f, 0.0f}, .size = {1.0f, 0.2f, 1.0f}, .body = false});
    Box({.name = "Zone", .position = {-2.0f, 3.0f, 0.0f}, .size = {2.0f, 1.0f, 2.0f}, .body = false, .trigger = true});
    GameObject& ball = GameObject::Create("Ball");
    ball.SetPosition({-2.0f, 5.0f, 2.0f});
    ball.AddComponent<SphereCollider>().SetRadius(0.7f);
    GameObject& pill = GameObject::Create("Pill");
    pill.SetPosition({2.0f, 2.0f, 2.0f});
    pill.AddComponent<CapsuleCollider>().SetRadius(0.5f);
    Physics::SyncTransforms();

    const auto named = [](const char* part) {
        return [part](const Collider* c) { return c && c->GetGameObject().Name().find(part) != std::string::npos; };
    };
    // Which colliders count as a yes. The two twins are separate choices because they tie in
    // distance: when the buffer has room for only one of them, the answer depends on which comes
    // first, and RaycastAny must break the tie as the buffer does.
    const std::vector<std::pair<const char*, std::function<bool(const Collider*)>>> choices = {
        {"not the car's", [&](const Collider* c) { return c && &c->GetGameObject().Root() != &car; }},
        {"road", named("Road")},
        {"second twin", named("TwinB")},
        {"first twin", named("TwinA")},
        {"round", [](const Collider* c) { return c && (c->GetGameObject().Name() == "Ball" || c->GetGameObject().Name() == "Dome"); }},
        {"upper shells", [](const Collider* c) { return c && c->GetGameObject().Name() >= "Shell3"; }},
        {"any", [](const Collider* c) { return c != nullptr; }},
        {"none", [](const Collider*) { return false; }},
    };
    const Vector3 directions[] = {Vector3::down, Vector3(0.3f, -1.0f, 0.1f), Vector3(-0.2f, -1.0f, -0.4f)};
    int answeredYes = 0, fullOfOthers = 0;
    // 8 choices, 3 directions, 11 by 8 starts, 2 reaches, 2 trigger modes and 9 buffer sizes make
    // 76,032 comparisons. Straight down from y = 8 the 3 m reach ends at y = 5: it can meet the
    // ball, whose top is at 5.7, but not the shells, which end at 3.8.
    for (const auto& [choice, counts] : choices)
        for (const Vector3& direction : directions)
            for (float x = -2.5f; x <= 2.5f; x += 0.5f)
                for (float z = -1.0f; z <= 2.5f; z += 0.5f)
                    for (const float reach : {3.0f, 20.0f})
                        for (const QueryTriggerInteraction triggers : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide})
                            for (std::size_t room = 0; room <= 8; ++room) {
                                const Vector3 origin(x, 8.0f, z);
                                std::vector<RaycastHit> buffer(room);
                                const int written = Physics::RaycastNonAlloc(origin, direction, buffer, reach, Physics::DefaultRaycastLayers, triggers);
                                // Only the first written entries hold hits of this ray, so the
                                // search stops there. With room 0 nothing is written and the
                                // expected answer is no, even where a counted collider lies on the
                                // ray.
                                const bool expected = std::any_of(buffer.begin(), buffer.begin() + written,
                                                                  [&](const RaycastHit& h) { return counts(h.collider.Get()); });
                                const std::vector<RaycastHit> all = Physics::RaycastAll(origin, direction, reach, Physics::DefaultRaycastLayers, triggers);
                                const bool countedBeyond = std::any_of(all.begin(), all.end(), [&](const RaycastHit& h) { return counts(h.collider.Get()); });
                                answeredYes += expected;
                                // Counts the cases where a counted collider is on the ray but
                                // other hits took up the whole buffer. Room 0 is left out since it
                                // would add such cases without any hit in the buffer.
                                fullOfOthers += !expected && countedBeyond && room > 0;
                                ASSERT_EQ(Physics::RaycastAny(origin, direction, room, counts, reach, Physics::DefaultRaycastLayers, triggers), expected)
                                    << choice << " from " << origin.ToString() << " along " << direction.ToString() << ", " << reach << " m, room "
                                    << room << ", triggers " << (triggers == QueryTriggerInteraction::Collide);
                            }
    // Both answers came up, and so did buffers filled before the first counted collider.
    EXPECT_GT(answeredYes, 0);
    EXPECT_GT(fullOfOthers, 0);
    // Straight down through the car: its own colliders, more than four, all come before the road.
    const auto ground = choices[0].second;
    const std::vector<RaycastHit> through = Physics::RaycastAll({0.0f, 8.0f, 0.0f}, Vector3::down, 20.0f);
    ASSERT_GT(through.size(), 5u);
    EXPECT_EQ(through.back().collider->Name(), "Road");
    const std::size_t own = through.size() - 1;
    // With own colliders ahead of it the road is hit number own + 1: room for 4 or for own ends on
    // the car, and one more entry reaches the road.
    EXPECT_FALSE(Physics::RaycastAny({0.0f, 8.0f, 0.0f}, Vector3::down, 4, ground, 20.0f));
    EXPECT_FALSE(Physics::RaycastAny({0.0f, 8.0f, 0.0f}, Vector3::down, own, ground, 20.0f));
    EXPECT_TRUE(Physics::RaycastAny({0.0f, 8.0f, 0.0f}, Vector3::down, own + 1, ground, 20.0f));
}

TEST_F(PhysicsQueryTest, RaycastAllPutsFewAndManyHitsNearestFirstWithEachColliderOnce) {
    // Boxes stacked with gaps, made in a scrambled order of height, over a mesh whose triangles
    // meet at the ray's foot: each triangle the ray meets there is reported, the mesh kept once.
    // Few boxes and many, for either way of sorting.
    Ground(Grid(4, 2.0f), 0, "Mesh");
    for (const int count : {5, 30}) {
        SCOPED_TRACE(count);
        std::vector<GameObject*> made;
        for (int i = 0; i < count; ++i) {
            // 7 shares no factor with 5 or 30, so each level comes up exactly once: for 5 the
            // order is 0, 2, 4, 1, 3. Another count must keep that, or two boxes would share a
            // height.
            const int level = (i * 7) % count;
            made.push_back(&Box({.name = "Level" + std::to_string(level), .position = {0.0f, 1.0f + level * 2.0f, 0.0f}, .body = false}));
        }
        const auto hits = Physics::RaycastAll({0.0f, 1.0f + count * 2.0f, 0.0f}, Vector3::down, 1000.0f);
        ASSERT_EQ(hits.size(), static_cast<std::size_t>(count + 1));
        for (int i = 0; i < count; ++i) EXPECT_EQ(hits[static_cast<std::size_t>(i)].collider->Name(), "Level" + std::to_string(count - 1 - i));
        EXPECT_EQ(hits.back().collider->Name(), "Mesh");
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
        // This round's boxes must be gone before the next, which puts its own at the same heights;
        // the step after Destroy lets the engine take them out. The mesh stays for both rounds.
        for (GameObject* o : made) Destroy(*o);
        Steps(1);
    }
}

TEST_F(PhysicsQueryTest, TriggersCountOnlyWhenAsked) {
    Box({.name = "Zone", .size = {2.0f, 2.0f, 2.0f}, .body = false, .trigger = true});
    Box({.name = "Floor", .position = {0.0f, -5.0f, 0.0f}, .body = false});
    RaycastHit hit;
    // The ray runs through Zone first, whose top is at y = 1, and still reports Floor, since
    // triggers are passed over by default. Only the Collide argument of the next cast changes the
    // answer.
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down, hit));
    EXPECT_EQ(hit.collider->Name(), "Floor");
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down, hit, kUnlimitedDistance, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->Name(), "Zone");
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, 0.5f).empty());
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Collide).size(), 1u);
}

TEST_F(PhysicsQueryTest, DefaultMaskSkipsIgnoreRaycastLayer) {
    Box({.name = "Hidden", .layer = 2, .body = false});
    // Both casts follow the same ray; only the mask differs. The default one leaves out layer 2,
    // where the box is, and AllLayers includes it.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down));
    EXPECT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down, kUnlimitedDistance, Physics::AllLayers));
}

TEST_F(PhysicsQueryTest, TurnedOverlapBoxFindsBoxTheUnturnedOneMisses) {
    Box({.name = "Target", .position = {1.0f, 0.0f, 1.0f}, .size = {0.4f, 0.4f, 0.4f}, .body = false});
    // A bar reaching 1.5 m along x and 0.2 m along z. Unturned it ends at z = 0.2, short of the
    // target's near side at z = 0.8. Turned by -45 degrees it lies along the diagonal through the
    // target, whose middle is about 1.41 m away, within the 1.5 m reach. A turn of +45 degrees
    // would lay it along the other diagonal.
    const Vector3 half(1.5f, 0.2f, 0.2f);
    EXPECT_TRUE(Physics::OverlapBox(Vector3::zero, half).empty());
    const auto found = Physics::OverlapBox(Vector3::zero, half, Quaternion::AngleAxis(-45.0f, Vector3::up));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Name(), "Target");
}

TEST_F(PhysicsQueryTest, OverlapSphereIntoBufferStopsWhenFull) {
    for (int i = 0; i < 4; ++i) Box({.name = "B" + std::to_string(i), .position = {i * 1.5f, 0.0f, 0.0f}, .body = false, .trigger = true});
    std::array<Ref<Collider>, 3> buffer;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, 10.0f, buffer, Physics::AllLayers, QueryTriggerInteraction::Collide), 3);
    EXPECT_EQ(buffer[0]->Name(), "B0");
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20.0f, 0.0f, 0.0f}, 1.0f, buffer, Physics::AllLayers, QueryTriggerInteraction::Collide), 0);
}

TEST_F(PhysicsQueryTest, OverlapSphereMeetsEachShapeAtItsTrueSurface) {
    // A box turned 45 degrees about up: its edge reaches sqrt(2) m out along x.
    Box({.name = "Turned", .size = {2.0f, 2.0f, 2.0f}, .body = false}).SetRotation(Quaternion::AngleAxis(45.0f, Vector3::up));
    // A body with a box 2 m above its origin and a sphere 2 m below.
    GameObject& body = GameObject::Create("Body");
    body.SetPosition({10.0f, 0.0f, 0.0f});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& top = body.AddComponent<BoxCollider>();
    top.SetCenter({0.0f, 2.0f, 0.0f});
    auto& bottom = body.AddComponent<SphereCollider>();
    bottom.SetCenter({0.0f, -2.0f, 0.0f});
    bottom.SetRadius(0.5f);
    // A capsule 3 m long along x, radius 0.5.
    GameObject& capsule = GameObject::Create("Capsule");
    capsule.SetPosition({20.0f, 0.0f, 0.0f});
    auto& c = capsule.AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x. Its height counts the round ends too: 3 m with radius
    // 0.5 leaves a 2 m middle line, from x = 19 to 21, and tips at 18.5 and 21.5.
    c.SetDirection(0);
    c.SetRadius(0.5f);
    c.SetHeight(3.0f);
    // A sphere of radius 0.5 on an object stretched twice along x: radius 1.
    GameObject& stretched = GameObject::Create("Stretched");
    stretched.SetPosition({40.0f, 0.0f, 0.0f});
    stretched.SetLocalScale({2.0f, 1.0f, 1.0f});
    stretched.AddComponent<SphereCollider>().SetRadius(0.5f);
    // A triangle mesh and a convex hull, left to the general contact test.
    Ground(Grid(2, 2.0f), 0, "Mesh").SetPosition({30.0f, -1.0f, 0.0f});
    GameObject& hull = Ground(Grid(2, 2.0f), 0, "Hull");
    hull.SetPosition({50.0f, -1.0f, 0.0f});
    hull.GetComponent<MeshCollider>()->SetConvex(true);
    Physics::SyncTransforms();

    struct Case {
        Vector3 centre;
        float radius;
        std::vector<std::string> found;
    };
    // The radii test the true gap closely. Turned ends at x = 1.414, so from x = 2 the gap is
    // 0.586: 0.55 misses and 0.62 meets it. From the middle of Body both colliders begin 1.5 m
    // away, so 1.4 finds none and 1.6 finds two. From (21, 0.9) the capsule's middle line is 0.9 m
    // off; less its radius of 0.5 that leaves 0.4, within 0.45.
    const std::vector<Case> cases = {
        {{2.0f, 0.0f, 0.0f}, 0.55f, {}},
        {{2.0f, 0.0f, 0.0f}, 0.62f, {"Turned"}},
        {{10.0f, 3.0f, 0.0f}, 0.55f, {"Body"}},
        {{10.0f, -3.0f, 0.0f}, 0.55f, {"Body"}},
        {{10.0f, 0.0f, 0.0f}, 1.4f, {}},
        {{10.0f, 0.0f, 0.0f}, 1.6f, {"Body", "Body"}},
        {{22.0f, 0.0f, 0.0f}, 0.55f, {"Capsule"}},
        {{20.0f, 1.1f, 0.0f}, 0.55f, {}},
        {{21.0f, 0.9f, 0.0f}, 0.45f, {"Capsule"}},
        {{30.0f, -0.5f, 0.0f}, 0.55f, {"Mesh"}},
        {{30.0f, -0.5f, 0.0f}, 0.45f, {}},
        {{41.5f, 0.0f, 0.0f}, 0.55f, {"Stretched"}},
        {{41.5f, 0.0f, 0.0f}, 0.45f, {}},
        {{50.0f, -0.5f, 0.0f}, 0.55f, {"Hull"}},
        {{50.0f, -0.3f, 0.0f}, 0.45f, {}},
        // Inside a shape counts, however small the sphere.
        {{20.5f, 0.0f, 0.0f}, 0.01f, {"Capsule"}},
        {{0.0f, 0.0f, 0.0f}, 0.0f, {"Turned"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.centre.ToString() << " radius " << k.radius);
        std::vector<std::string> names;
        for (const Collider* found : Physics::OverlapSphere(k.centre, k.radius)) names.push_back(found->Name());
        EXPECT_EQ(names, k.found);
        // With the nearest points: the same colliders, each beside exactly what ClosestPoint gives.
        std::array<Ref<Collider>, 4> buffer;
        std::array<Vector3, 4> nearest;
        const int n = Physics::OverlapSphereNonAlloc(k.centre, k.radius, buffer, nearest);
        ASSERT_EQ(n, static_cast<int>(k.found.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(buffer[i]->Name(), k.found[i]);
            EXPECT_EQ(nearest[i], buffer[i]->ClosestPoint(k.centre)) << k.found[i];
        }
    }
    // As many as fit in the shorter buffer.
    std::array<Ref<Collider>, 4> four;
    std::array<Vector3, 1> one;
    // The sphere meets both colliders of Body, but there is room for one point, so only one pair
    // is written.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10.0f, 0.0f, 0.0f}, 5.0f, four, one), 1);
    // Colliders of one body come back once each, in the order they were made.
    const auto both = Physics::OverlapSphere({10.0f, 0.0f, 0.0f}, 5.0f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], &top);
    EXPECT_EQ(both[1], &bottom);
}

TEST_F(PhysicsQueryTest, SphereCastHitsWhatARayMisses) {
    Box({.name = "Post", .position = {0.8f, 0.0f, 5.0f}, .body = false});
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 20.0f));
    RaycastHit hit;
    // The post's side is at x = 0.3, so a ray along x = 0 passes it while a sphere of radius 0.5
    // touches its front edge. The sphere's middle is then at z = 4.1, as 0.3 across and 0.4 along
    // make 0.5, but point is the place of contact, at 4.5.
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit, 20.0f));
    EXPECT_EQ(hit.collider->Name(), "Post");
    EXPECT_NEAR(hit.point.z, 4.5f, 0.05f);
}

TEST_F(PhysicsQueryTest, RayStartingInsideColliderDoesNotHitIt) {
    Box({.name = "Shell", .size = {2.0f, 2.0f, 2.0f}, .body = false});
    Box({.name = "Beyond", .position = {0.0f, 0.0f, 5.0f}, .body = false});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 20.0f));
    EXPECT_EQ(hit.collider->Name(), "Beyond");
}

TEST_F(PhysicsQueryTest, ClosestPointOfEachShape) {
    GameObject& box = Box({.name = "Box", .size = {2.0f, 2.0f, 2.0f}, .body = false});
    GameObject& ball = GameObject::Create("Ball");
    ball.SetPosition({10.0f, 0.0f, 0.0f});
    ball.AddComponent<SphereCollider>().SetRadius(1.0f);
    GameObject& pill = GameObject::Create("Pill");
    pill.SetPosition({20.0f, 0.0f, 0.0f});
    pill.AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y
    GameObject& hull = GameObject::Create("Hull");
    hull.SetPosition({30.0f, 0.0f, 0.0f});
    auto& hullCollider = hull.AddComponent<MeshCollider>();
    hullCollider.SetConvex(true);
    hullCollider.SetSharedMesh(Grid(1, 2.0f));
    GameObject& sheet = Ground(Grid(2, 2.0f), 0, "Sheet");
    sheet.SetPosition({40.0f, 0.0f, 0.0f});
    Physics::SyncTransforms();

    struct Case {
        GameObject* object;
        Vector3 query;
        Vector3 expected;
    };
    // The upper cap of the pill has its middle at (20, 0.5). From there the query (23, 3) is 3
    // across and 2.5 up, 3.905 m away, and half a metre along that line gives 0.384 and 0.320, so
    // (20.384, 0.82). A query inside the box is its own nearest point.
    const Case cases[] = {
        {&box, {5.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f}},
        {&box, {0.2f, 0.3f, 0.1f}, {0.2f, 0.3f, 0.1f}},  // inside
        {&ball, {10.0f, 5.0f, 0.0f}, {10.0f, 1.0f, 0.0f}},
        {&pill, {23.0f, 3.0f, 0.0f}, {20.384f, 0.82f, 0.0f}},  // on the upper cap, towards the query
        {&pill, {23.0f, 0.0f, 0.0f}, {20.5f, 0.0f, 0.0f}},
        {&hull, {30.5f, 4.0f, 0.5f}, {30.5f, 0.0f, 0.5f}},
        {&sheet, {40.5f, -3.0f, 0.5f}, {40.5f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->Name());
        const Vector3 p = c.object->GetComponent<Collider>()->ClosestPoint(c.query);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f);
        EXPECT_NEAR(p.y, c.expected.y, 0.01f);
        EXPECT_NEAR(p.z, c.expected.z, 0.01f);
    }
}

TEST_F(PhysicsQueryTest, QueriesSeeBodiesOfTheLastStepAndPosesAfterSync) {
    GameObject& box = Box({.name = "Mover", .body = false});
    box.SetPosition({5.0f, 0.0f, 0.0f});
    // Setting the position alone does not move the collider in the physics world: the ray still
    // meets it at the old place, x = 0, until SyncTransforms carries the new pose over.
    EXPECT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down));
    EXPECT_TRUE(Physics::Raycast({5.0f, 5.0f, 0.0f}, Vector3::down));
}

TEST_F(PhysicsQueryTest, BadQueriesAreRefusedWithAnError) {
    Box({.body = false});
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 5.0f, 0.0f}, Vector3::down));
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, std::nanf(""), 0.0f}, 1.0f).empty());
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0.0f, 5.0f, 0.0f}, -1.0f, Vector3::down, hit));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // A zero direction also gives false, but logs nothing: the count of 5 at the end has no place
    // for it.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::zero));
    // A query with no layers to look on finds nothing, and is refused all the same.
    Ref<Collider> buffer[2];
    Vector3 nearest[2];
    // The box is met when all layers count, so the two empty answers that follow come from the
    // mask of 0 and not from the place of the sphere.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, 2.0f, buffer, nearest, Physics::AllLayers, QueryTriggerInteraction::Collide), 1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, 2.0f, buffer, nearest, 0, QueryTriggerInteraction::Collide), 0);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, 2.0f, 0).empty());
    // With a mask of 0 the result is empty either way, so only the log shows that the infinite
    // centre and the negative radius were refused: two more errors, 5 in all.
    EXPECT_TRUE(Physics::OverlapSphere({INFINITY, 0.0f, 0.0f}, 2.0f, 0).empty());
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, -1.0f, 0).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

}  // namespace
