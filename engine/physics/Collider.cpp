/*
 * Keeps a collider's settings and passes changes on to the physics world. The setters go through
 * ChangeSetting, which edits one field of a copy and hands the whole copy to ChangeSettings, the
 * one place here that stores it. Enabling and disabling add the collider to the scene and remove
 * it; the handle tells whether there is a world collider to update.
 */
#include "engine/physics/Collider.h"

#include "engine/mesh/Mesh.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void Collider::ChangeSettings(const ColliderSettings& value) {
    // The type is fixed by the derived class's constructor, so it is put back after the whole
    // struct is overwritten: a SphereCollider stays a sphere whatever type `value` carries.
    const ShapeType type = settings.type;
    settings = value;
    settings.type = type;
    // Outside the world the new settings are only stored.
    if (handle.IsNone()) return;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.World().SetColliderSettings(handle, settings);
    // Notes the version of the mesh just handed over, or 0 without a mesh.
    seenMeshVersion = settings.mesh ? settings.mesh->Version() : 0;
    scene.ForgetSyncRecords();
}

void Collider::SetIsTrigger(bool value) { ChangeSetting(&ColliderSettings::isTrigger, value); }
void Collider::SetMaterial(const PhysicMaterial& value) { ChangeSetting(&ColliderSettings::material, value); }

// The handle is tested first, so a collider outside the world reports no body whatever `owner`
// holds.
Rigidbody* Collider::AttachedRigidbody() const { return handle.IsNone() ? nullptr : owner.Get(); }

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return handle.IsNone() ? position : PhysicsScene::Get().World().ClosestPoint(handle, position);
}

void Collider::OnEnable() { PhysicsScene::Get().Add(*this); }
void Collider::OnDisable() { PhysicsScene::Get().Remove(*this); }

void BoxCollider::SetCenter(const Vector3& value) { ChangeSetting(&ColliderSettings::center, value); }
void BoxCollider::SetSize(const Vector3& value) { ChangeSetting(&ColliderSettings::size, value); }
void SphereCollider::SetCenter(const Vector3& value) { ChangeSetting(&ColliderSettings::center, value); }
void SphereCollider::SetRadius(float value) { ChangeSetting(&ColliderSettings::radius, value); }
void CapsuleCollider::SetCenter(const Vector3& value) { ChangeSetting(&ColliderSettings::center, value); }
void CapsuleCollider::SetRadius(float value) { ChangeSetting(&ColliderSettings::radius, value); }
void CapsuleCollider::SetHeight(float value) { ChangeSetting(&ColliderSettings::height, value); }
void CapsuleCollider::SetDirection(int axis) { ChangeSetting(&ColliderSettings::direction, axis); }
void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) { ChangeSetting(&ColliderSettings::mesh, std::move(mesh)); }
void MeshCollider::SetConvex(bool value) { ChangeSetting(&ColliderSettings::convex, value); }

}  // namespace Engine
