#pragma once
// Perspective cameras: projection of world points onto the screen and rays back into the world.
#include "engine/math/Math.h"
#include "engine/objects/Component.h"

namespace Engine {

/// A perspective camera looking along its object's forward axis (+z), with y up. Nothing is drawn
/// in the headless build; the camera answers where world points fall on the screen.
class Camera : public Component {
public:
    /// Tag of the scene's main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// Vertical field of view (degrees), kept within 0.00001 to 179.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    /// Distance of the near clip plane (m), kept above 0.0001 (and below the far plane).
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float metres);
    /// Distance of the far clip plane (m), kept beyond the near one.
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float metres);
    /// Width over height: the screen's unless set.
    float Aspect() const;
    /// Fixes the aspect (values of 0 or less are refused); ResetAspect follows the screen again.
    void SetAspect(float value);
    void ResetAspect() { aspect = 0.0f; }

    /// World to view space: the camera at the origin looking down -z (its object's scale ignored).
    Matrix4x4 WorldToCameraMatrix() const;
    /// View to clip space, depth -1 at the near plane and +1 at the far one.
    Matrix4x4 ProjectionMatrix() const;
    /// World to clip space: the projection after the view.
    Matrix4x4 WorldToClipMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    /// x and y from 0 (left, bottom) to 1 (right, top) across the view; z the distance in front of
    /// the camera along its forward axis (m, negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    /// As WorldToViewportPoint, with x and y in the screen's pixels.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    /// The ray from the near plane through a screen point (pixels; z is ignored).
    Ray ScreenPointToRay(const Vector3& position) const;

    /// The first enabled camera on an active object tagged "MainCamera", in the order the cameras
    /// were enabled; nullptr when there is none.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspect = 0.0f;  // 0: the screen's
};

}  // namespace Engine
