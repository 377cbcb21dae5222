#pragma once
// A car's size: the box around its meshes, measured once when the car is made.
#include "engine/math/Bounds.h"
#include "engine/objects/Component.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Vexor::Drivora2 {

/// Measures the meshes of its object and of its active children when created: the box in the
/// object's own space (the car's size) and the box in world space (for visibility tests). Both
/// stay as measured; a car that moves keeps its creation-time world box.
class BoundMesh : public Engine::Component {
public:
    /// Axis-aligned box in the object's own space.
    Engine::Bounds Bounds;
    /// Axis-aligned box in world space, where the object stood when created.
    Engine::Bounds BoundsWorld;

    /// IsVisibleInCamera with the scene's main camera; false when there is none.
    bool IsVisibleInCamera() const;
    /// True when BoundsWorld meets the camera's view volume.
    bool IsVisibleInCamera(const Engine::Camera& camera) const;
    /// True when `boundsWorld` meets the camera's view volume; the other arguments are not used.
    static bool IsBoundsVisible(const Engine::Bounds& boundsLocal, const Engine::Bounds& boundsWorld, const Engine::GameObject* obj,
                                const Engine::Camera& camera);

    /// Measures the boxes where the object stands now.
    void Measure();
    /// Measures the boxes.
    void Awake() override;
};

}  // namespace Vexor::Drivora2
