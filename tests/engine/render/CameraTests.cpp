// Cameras: projection onto the view and the screen, rays back, the main camera and frustum tests.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/VectorNear.h"

using namespace Engine;

namespace {

class CameraTest : public EngineTest {
protected:
    /// A camera at `position` turned `yaw` degrees about up (positive: clockwise seen from above).
    static Camera& MakeCamera(const Vector3& position = Vector3::zero, float yaw = 0.0f, const char* tag = "Untagged") {
        GameObject& object = GameObject::Create("Camera");
        object.SetPosition(position);
        object.SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraTest, PointsProjectOntoTheViewportAndTheScreenWithTheirDepth) {
    Screen::SetResolution(1000, 500);
    Camera& camera = MakeCamera({0, 0, -10});
    camera.SetFieldOfView(90.0f);  // the top edge rises 1 per metre ahead; the side edges 2
    struct Case {
        Vector3 world, viewport;
    };
    // At depth 10 the view is 40 wide and 20 high. The point (-10, 5) therefore lands at 0.5 -
    // 10/40 = 0.25 and 0.5 + 5/20 = 0.75. At depth 5 the height is 10, so -2.5 gives 0.25.
    for (const Case& c : {Case{{0, 0, 0}, {0.5f, 0.5f, 10}}, Case{{20, 0, 0}, {1, 0.5f, 10}}, Case{{-10, 5, 0}, {0.25f, 0.75f, 10}},
                          Case{{0, -2.5f, -5}, {0.5f, 0.25f, 5}}}) {
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        // Only x and y scale with the resolution; z stays the depth in metres. The tolerance is
        // wider because pixel values run up to 1000.
        ExpectNear(camera.WorldToScreenPoint(c.world), {c.viewport.x * 1000, c.viewport.y * 500, c.viewport.z}, 1e-2f);
    }
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -20}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, TheAspectFollowsTheScreenUntilSet) {
    Screen::SetResolution(1600, 900);
    Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1600.0f / 900.0f);
    camera.SetAspect(2.0f);
    camera.SetAspect(0.0f);  // refused
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    // With the default field of view the top edge rises tan 30° per metre. At aspect 2 and depth
    // 10 the right edge is therefore about 11.55 to the side, which is viewport x = 1.
    EXPECT_NEAR(camera.WorldToViewportPoint({Mathf::Tan(30 * Mathf::Deg2Rad) * 2 * 10, 0, 10}).x, 1.0f, 1e-4f);
    camera.ResetAspect();
    // Changed after the reset, to show that the aspect follows the screen again and does not keep
    // the 1600 by 900 ratio.
    Screen::SetResolution(800, 800);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
}

TEST_F(CameraTest, AScreenPointsRayStartsOnTheNearPlaneAndPassesThroughWhatProjectsThere) {
    Camera& camera = MakeCamera({3, 1, 2}, 40.0f);
    camera.SetNearClipPlane(0.5f);
    const Ray centre = camera.ScreenPointToRay({Screen::Width() / 2.0f, Screen::Height() / 2.0f, 0});
    ExpectNear(centre.direction, camera.GetGameObject().Forward());
    ExpectNear(centre.origin, camera.GetGameObject().Position() + camera.GetGameObject().Forward() * 0.5f);
    const Vector3 pixel{300, 800, 0};
    const Ray ray = camera.ScreenPointToRay(pixel);
    // Projects a point 25 m along the ray back to the screen. Only x and y are compared, since
    // back.z is that point's depth and not the pixel's 0.
    const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(25.0f));
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera();  // untagged
    Camera& off = MakeCamera({}, 0, Camera::kMainCameraTag);
    // A disabled camera and one on an inactive object both carry the tag and come before the
    // expected one, so each must be passed over.
    off.SetEnabled(false);
    Camera& hidden = MakeCamera({}, 0, Camera::kMainCameraTag);
    hidden.GetGameObject().SetActive(false);
    Camera& first = MakeCamera({}, 0, Camera::kMainCameraTag);
    Camera& second = MakeCamera({}, 0, Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    Destroy(second.GetGameObject());
    Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabling the oldest tagged camera makes it the main one; the hidden one is still inactive
    // and first is still disabled.
    off.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &off);
}

TEST_F(CameraTest, BoxesAreTestedAgainstTheSixPlanesOfTheView) {
    Screen::SetResolution(1920, 1080);
    Camera& camera = MakeCamera({5, 0, 5}, 90.0f);  // looking along +x
    camera.SetFarClipPlane(100.0f);
    // The planes face inward, so a point inside the view has a positive distance to all six. Index
    // 4 is the near plane and index 5 the far one.
    const auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({25, 0, 5}), 0.0f) << "a point ahead is in front of every plane";
    EXPECT_NEAR(planes[4].GetDistanceToPoint({5.3f, 0, 5}), 0.0f, 1e-3f) << "the near plane";
    EXPECT_NEAR(planes[5].GetDistanceToPoint({105, 0, 5}), 0.0f, 1e-2f) << "the far plane";
    // The boxes measure 4 by 2 by 4. One 20.5 m aside reaches in to 18.5 m and is seen; at 25 m it
    // reaches only 23 m, outside the 22.6 m edge. Upwards the view ends at about 12.7 m, so a
    // centre at 12 (bottom 11) shows and one at 14 (bottom 13) does not. The last box starts at x
    // = 108, past the far plane at 105.
    struct Case {
        Vector3 centre;
        bool visible;
    };
    // At 18 to 22 m ahead the view reaches 18.5 to 22.6 m to each side (tan 30° · 16/9 a metre); left is +z here.
    for (const Case& c : {Case{{25, 0, 5}, true}, Case{{-15, 0, 5}, false}, Case{{25, 0, 5 + 20.5f}, true}, Case{{25, 0, 5 + 25}, false},
                          Case{{25, 0, 5 - 25}, false}, Case{{25, 14, 5}, false}, Case{{25, 12, 5}, true}, Case{{110, 0, 5}, false}})
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.centre, {4, 2, 4})), c.visible) << c.centre.ToString();
}
