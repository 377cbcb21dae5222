/*
 * Grows two boxes over the corners of the meshes below an object, one in world space and one in
 * the object's own, then tests the world box against a camera's view volume. Measure fills both
 * boxes, first from Awake, and the visibility calls only read them.
 */
#include "race/BoundMesh.h"

#include <optional>

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/MeshRenderer.h"
#include "race/ActiveBelow.h"

namespace Vexor::Drivora2 {
namespace {

// An unset box means no point yet. The first point starts a zero-size box right there; starting
// from a default box would pull the origin in.
void Grow(std::optional<Engine::Bounds>& box, const Engine::Vector3& point) {
    if (box)
        box->Encapsulate(point);
    else
        box = Engine::Bounds(point, Engine::Vector3::zero);
}

}  // namespace

void BoundMesh::Awake() { Measure(); }

void BoundMesh::Measure() {
    const Engine::GameObject& self = GetGameObject();
    const Engine::Matrix4x4 toLocal = self.WorldToLocalMatrix();
    std::optional<Engine::Bounds> local, world;
    for (const Engine::MeshFilter* filter : ComponentsOnActiveBelow<Engine::MeshFilter>(self)) {
        if (!filter->SharedMesh()) continue;
        for (const Engine::Vector3& corner : filter->WorldCorners()) {
            Grow(world, corner);
            // Corners are converted one by one, because converting the finished world box would
            // give a looser fit on a turned car.
            Grow(local, toLocal.MultiplyPoint3x4(corner));
        }
    }
    // Without a mesh both boxes are empty, at the object's own origin.
    Bounds = local.value_or(Engine::Bounds());
    BoundsWorld = world.value_or(Engine::Bounds(self.Position(), Engine::Vector3::zero));
}

bool BoundMesh::IsVisibleInCamera() const {
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera && IsVisibleInCamera(*camera);
}

bool BoundMesh::IsVisibleInCamera(const Engine::Camera& camera) const {
    return IsBoundsVisible(Bounds, BoundsWorld, &GetGameObject(), camera);
}

bool BoundMesh::IsBoundsVisible(const Engine::Bounds& boundsLocal, const Engine::Bounds& boundsWorld, const Engine::GameObject* obj,
                                const Engine::Camera& camera) {
    return Engine::GeometryUtility::TestPlanesAABB(Engine::GeometryUtility::CalculateFrustumPlanes(camera), boundsWorld);
}

}  // namespace Vexor::Drivora2
