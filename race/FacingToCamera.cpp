/*
 * Copies the camera's orientation onto its object in each late update, taking the main camera
 * whenever its own handle is empty.
 */
#include "race/FacingToCamera.h"

#include "engine/objects/GameObject.h"

void FacingToCamera::Start() {
    if (!m_Camera) m_Camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
}

void FacingToCamera::LateUpdate() {
    // Retried here because Start may have found no camera.
    if (!m_Camera) m_Camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    const Engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    const Engine::GameObject& view = camera->GetGameObject();
    GetGameObject().SetRotation(
        Engine::Quaternion::LookRotation(view.Rotation() * Engine::Vector3::forward, view.Rotation() * Engine::Vector3::up));
}
