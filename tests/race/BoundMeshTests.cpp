// A car's bounds: measured once over its active meshes, tested against the camera's view.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/objects/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "race/BoundMesh.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/VectorNear.h"

using namespace Engine;
using Vexor::Drivora2::BoundMesh;

namespace {

/// The corners of a box of `size` centred on the origin, as a mesh.
std::shared_ptr<Mesh> BoxMesh(const Vector3& size) {
    // Only vertices are set and no triangles, which is enough for a box measured from corner
    // points.
    auto mesh = std::make_shared<Mesh>();
    // Half the size on either side of the origin: a 2 × 1 × 4 box gets corners at x ±1, y ±0.5 and
    // z ±2.
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> corners;
    for (float x : {-h.x, h.x})
        for (float y : {-h.y, h.y})
            for (float z : {-h.z, h.z}) corners.push_back({x, y, z});
    mesh->SetVertices(corners);
    return mesh;
}

// Gives each test a main camera with a 60° field of view on a 16:9 screen. The camera is not
// moved, so it looks from the origin along +z, and a positive z means ahead of it.
class BoundMeshTest : public EngineTest {
protected:
    // The resolution matters to the results: the screen's shape sets how far the view reaches
    // sideways, and the edge cases below are worked out for 16:9.
    BoundMeshTest() {
        Screen::SetResolution(1920, 1080);
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        camera = &object.AddComponent<Camera>();
        camera->SetFieldOfView(60.0f);
    }

    /// A car at `position` whose body child carries a 2 × 1 × 4 box, measured as it is made.
    static BoundMesh& Car(const Vector3& position, float yaw = 0.0f) {
        GameObject& car = GameObject::Create("Car");
        // The car stays inactive until its pose and mesh are in place. BoundMesh measures when it
        // wakes, so waking it earlier would record a box without the body or at the wrong place.
        car.SetActive(false);
        car.SetPosition(position);
        car.SetRotation(Quaternion::Euler(0, yaw, 0));
        car.CreateChild("Body").AddComponent<MeshFilter>().SetSharedMesh(BoxMesh({2, 1, 4}));
        BoundMesh& bounds = car.AddComponent<BoundMesh>();
        car.SetActive(true);
        return bounds;
    }

    Camera* camera = nullptr;
};

}  // namespace

TEST_F(BoundMeshTest, ABoxIsVisibleAheadAndAcrossAnEdgeOfTheViewButNotBehindOrBesideIt) {
    // At 10 m ahead the view reaches 10 · tan 30° · 16/9 ≈ 10.26 m to each side.
    struct Case {
        Vector3 position;
        bool visible;
    };
    // The car at x = -10.26 spans -11.26 to -9.26 and so straddles the edge of the view. The one
    // at x = -14 has its nearest side at -13, while even at its far end, 12 m ahead, the view
    // reaches only about 12.3 m. The last car is straight ahead, so distance alone hides it.
    for (const Case& c : {Case{{0, 0, 10}, true}, Case{{0, 0, -10}, false}, Case{{-10.26f, 0, 10}, true}, Case{{-14, 0, 10}, false},
                          Case{{0, 0, 1100}, false}}) {
        const BoundMesh& car = Car(c.position);
        ExpectNear(car.BoundsWorld.center, c.position);
        ExpectNear(car.BoundsWorld.size(), {2, 1, 4});
        // The form without an argument finds the main camera itself and must agree with the form
        // that is handed the same camera.
        EXPECT_EQ(car.IsVisibleInCamera(), c.visible) << c.position.ToString();
        EXPECT_EQ(car.IsVisibleInCamera(*camera), c.visible) << c.position.ToString();
    }
}

// The two cars swap places after they were measured. The answers must still follow the old boxes,
// so the car now standing ahead counts as hidden and the one now behind counts as visible.
TEST_F(BoundMeshTest, AMovedCarKeepsItsCreationTimeBox) {
    BoundMesh& behind = Car({0, 0, -10});
    BoundMesh& ahead = Car({0, 0, 10});
    // A copy, not a reference, so that a box measured again after the move would differ from it.
    const Bounds made = behind.BoundsWorld;
    behind.GetGameObject().SetPosition({0, 0, 10});
    ahead.GetGameObject().SetPosition({0, 0, -10});
    EXPECT_EQ(behind.BoundsWorld, made);
    EXPECT_FALSE(behind.IsVisibleInCamera());
    EXPECT_TRUE(ahead.IsVisibleInCamera());
}

TEST_F(BoundMeshTest, TheOwnSpaceBoxCoversTheActiveMeshesWhateverThePoseOfTheCar) {
    GameObject& car = GameObject::Create("Car");
    car.SetActive(false);
    car.SetPosition({5, 0, 5});
    car.SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& body = car.CreateChild("Body");
    body.SetLocalPosition({0, 0.5f, 0});
    body.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // The body covers x ±1, y 0 to 1 and z ±2 in the car's space, as it is raised by 0.5 and
    // turned by 90°.
    body.AddComponent<MeshFilter>().SetSharedMesh(BoxMesh({4, 1, 2}));  // turned: 2 wide, 4 long
    GameObject& wheel = car.CreateChild("Wheel");
    wheel.SetLocalPosition({1, 0, 1.5f});
    // The wheel covers x 0.75 to 1.25 and y -0.25 to 0.25, so it widens the box on the right and
    // below but not in length.
    wheel.AddComponent<MeshFilter>().SetSharedMesh(BoxMesh({0.5f, 0.5f, 0.5f}));
    GameObject& spare = car.CreateChild("Spare");
    // An inactive child must not count; its mesh would stretch the box to 25 on every side.
    spare.SetActive(false);
    spare.AddComponent<MeshFilter>().SetSharedMesh(BoxMesh({50, 50, 50}));
    // A filter without a mesh must be passed over and add no point at the origin.
    car.CreateChild("Empty").AddComponent<MeshFilter>();
    const BoundMesh& bounds = car.AddComponent<BoundMesh>();
    car.SetActive(true);
    ExpectNear(bounds.Bounds.min(), {-1, -0.25f, -2});
    ExpectNear(bounds.Bounds.max(), {1.25f, 1, 2});
    // Turned a quarter clockwise, the car's length lies along x and its left side towards +z.
    ExpectNear(bounds.BoundsWorld.min(), {3, -0.25f, 3.75f});
    // With the car at (5, 0, 5), its own z becomes world x, giving 5 ± 2 = 3 to 7. Its own x
    // becomes world -z, giving 5 - 1.25 = 3.75 to 5 + 1 = 6.
    ExpectNear(bounds.BoundsWorld.max(), {7, 1, 6});
}

TEST_F(BoundMeshTest, WithoutAMainCameraNothingIsVisibleAndWithoutMeshesTheBoxesAreEmpty) {
    const BoundMesh& car = Car({0, 0, 10});
    // The camera itself stays; losing the tag is what stops it being the main camera. The car is
    // straight ahead, so nothing else can hide it.
    camera->GetGameObject().SetTag("Untagged");
    EXPECT_FALSE(car.IsVisibleInCamera());
    GameObject& bare = GameObject::Create("Bare");
    // This object is active from the start, so the position has to be set before the component is
    // added and measures.
    bare.SetPosition({3, 0, 3});
    const BoundMesh& empty = bare.AddComponent<BoundMesh>();
    EXPECT_EQ(empty.Bounds, Bounds());
    // Without a mesh the world box has no size but still sits at the object's position.
    EXPECT_EQ(empty.BoundsWorld, Bounds({3, 0, 3}, Vector3::zero));
}
