/*
 * Projects world points to viewport and screen positions and turns screen points back into rays,
 * through a world-to-clip matrix rebuilt on each call. Enabled cameras share one list: OnEnable
 * appends, OnDisable removes, and Main prunes it before looking for the tagged one.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

/// Cameras in the order they were enabled; gone or disabled ones are skipped and dropped.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

bool Usable(float value) { return std::isfinite(value); }

}  // namespace

void Camera::SetFieldOfView(float degrees) {
    if (Usable(degrees)) fieldOfView = std::clamp(degrees, 0.00001f, 179.0f);
}

void Camera::SetNearClipPlane(float metres) {
    if (Usable(metres)) nearClipPlane = std::max(metres, 0.0001f);
    // Raising near pushes far along, so the depth range does not collapse: near 2000 with far 1000
    // gives far 2002.
    farClipPlane = std::max(farClipPlane, nearClipPlane * 1.001f);
}

void Camera::SetFarClipPlane(float metres) {
    if (Usable(metres)) farClipPlane = std::max(metres, nearClipPlane * 1.001f);
}

float Camera::Aspect() const { return aspect > 0.0f ? aspect : Screen::Aspect(); }

void Camera::SetAspect(float value) {
    // The negated test also refuses NaN; 0 is refused because a stored 0 means following the
    // screen.
    if (!(value > 0.0f) || !Usable(value)) {
        Log::Error("Camera aspect must be above 0: {0}", value);
        return;
    }
    aspect = value;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const GameObject& object = GetGameObject();
    // The inverse runs first, into the object's own frame; the scale then flips z, so forward +z
    // becomes -z.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(object.Position(), object.Rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const { return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane); }

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector4 clip = WorldToClipMatrix() * Vector4(position.x, position.y, position.z, 1.0f);
    // w is the depth in front of the camera; a point in the camera's own plane has no place on the view.
    const float w = std::abs(clip.w) > 1e-20f ? clip.w : 1e-20f;
    // Maps -1..1 to 0..1: clip x 1 with w 2 gives 0.75. The third value is the undivided w, so its
    // sign tells front from behind.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, clip.w};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Vector3 viewport = WorldToViewportPoint(position);
    return {viewport.x * static_cast<float>(Screen::Width()), viewport.y * static_cast<float>(Screen::Height()), viewport.z};
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    // Pixels to -1..1: at width 800, pixel 600 gives 0.5.
    const float x = position.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    const float y = position.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    const Matrix4x4 clipToWorld = WorldToClipMatrix().inverse();
    const Vector3 nearPoint = clipToWorld.MultiplyPoint({x, y, -1.0f});
    const Vector3 farPoint = clipToWorld.MultiplyPoint({x, y, 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Camera* Camera::Main() {
    auto& cameras = EnabledCameras();
    // Pruning first lets the loop below dereference every entry without a null test.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c || !c->IsActiveAndEnabled(); });
    for (const Ref<Camera>& camera : cameras)
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) return camera.Get();
    return nullptr;
}

void Camera::OnEnable() { EnabledCameras().emplace_back(*this); }

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(), [this](const Ref<Camera>& c) { return c.Get() == this; });
}

}  // namespace Engine
