#pragma once
// Colliders: the volumes of objects in the engine's physics world.
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class Rigidbody;

/// Base of the colliders. A collider moves with the nearest rigid body at or above its object, or
/// is static without one. Its sizes follow the object's scale and its layer is the object's layer.
class Collider : public Component {
public:
    const ColliderSettings& Settings() const { return settings; }
    /// Reports overlaps (OnTriggerEnter and the others) instead of colliding.
    bool IsTrigger() const { return settings.isTrigger; }
    void SetIsTrigger(bool value);
    const PhysicMaterial& Material() const { return settings.material; }
    void SetMaterial(const PhysicMaterial& value);
    /// The rigid body it moves with, or nullptr for a static (or inactive) collider.
    Rigidbody* AttachedRigidbody() const;
    /// The point of the collider nearest to `position` (m); `position` itself when inside, or
    /// while the collider is not in the world.
    Vector3 ClosestPoint(const Vector3& position) const;
    /// The collider in the engine's physics world; none while not enabled and active.
    ColliderId Handle() const { return handle; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ShapeType type) { settings.type = type; }
    /// A copy keeps the settings, not the contacts.
    Collider(const Collider& other) : Component(other), settings(other.settings) {}
    /// Changes the settings (the shape type stays).
    void ChangeSettings(const ColliderSettings& value);
    /// Changes one field of the settings.
    template <typename T>
    void ChangeSetting(T ColliderSettings::*field, T value) {
        ColliderSettings s = settings;
        s.*field = std::move(value);
        ChangeSettings(s);
    }

private:
    friend class PhysicsScene;
    ColliderSettings settings;
    ColliderId handle;
    Ref<Rigidbody> owner;
    /// Placement and layer as the physics world last saw them.
    Pose seenPose;
    Vector3 seenScale;
    int seenLayer = -1;
    std::uint64_t seenAncestors = 0;
    std::uint64_t seenMeshVersion = 0;
    /// The scale of the body's object (the world's: one) when the placement was last worked out.
    Vector3 seenFrameScale = Vector3::one;
};

/// A box of `Size` around `Center`.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ShapeType::Box) {}
    BoxCollider(const BoxCollider&) = default;
    /// Centre in the object's space (m).
    const Vector3& Center() const { return Settings().center; }
    void SetCenter(const Vector3& value);
    /// Size along each axis (m).
    const Vector3& Size() const { return Settings().size; }
    void SetSize(const Vector3& value);
};

/// A sphere of `Radius` around `Center`.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ShapeType::Sphere) {}
    SphereCollider(const SphereCollider&) = default;
    const Vector3& Center() const { return Settings().center; }
    void SetCenter(const Vector3& value);
    /// Radius (m), scaled by the largest axis of the object's scale.
    float Radius() const { return Settings().radius; }
    void SetRadius(float value);
};

/// A capsule of `Radius` and total `Height` along one axis of the object.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ShapeType::Capsule) {}
    CapsuleCollider(const CapsuleCollider&) = default;
    const Vector3& Center() const { return Settings().center; }
    void SetCenter(const Vector3& value);
    /// Radius (m).
    float Radius() const { return Settings().radius; }
    void SetRadius(float value);
    /// Height including both caps (m).
    float Height() const { return Settings().height; }
    void SetHeight(float value);
    /// Axis: 0 x, 1 y, 2 z.
    int Direction() const { return Settings().direction; }
    void SetDirection(int axis);
};

/// The triangles of a mesh (static ground, walls), or their convex hull.
class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(ShapeType::Mesh) {}
    MeshCollider(const MeshCollider&) = default;
    /// The mesh; edits to it take effect at the next physics step.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return Settings().mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    /// Uses the convex hull of the vertices instead of the triangles.
    bool Convex() const { return Settings().convex; }
    void SetConvex(bool value);
};

}  // namespace Engine
