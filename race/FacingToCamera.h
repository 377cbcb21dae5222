#pragma once
// A billboard: keeps an object's axes parallel to a camera's.
#include "engine/objects/Component.h"
#include "engine/render/Camera.h"

/// After every frame turns its object to face the camera's view plane (the camera's forward and up);
/// without a camera of its own it takes the main camera.
class FacingToCamera : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> m_Camera;

    void Start() override;
    void LateUpdate() override;
};
