#pragma once
// The mesh of an object and its drawing switch, with the boxes it covers.
#include <array>
#include <memory>

#include "engine/math/Math.h"
#include "engine/mesh/Mesh.h"
#include "engine/objects/Component.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Holds the geometry an object shows (shared between the objects made from one template).
class MeshFilter : public Component {
public:
    /// The shared geometry, or nullptr.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { sharedMesh = std::move(mesh); }
    /// The geometry's box in the object's own space; empty at the origin without a mesh.
    Bounds LocalBounds() const { return sharedMesh ? sharedMesh->GetBounds() : Bounds(); }
    /// The eight corners of LocalBounds in world space, under the object's transform now.
    std::array<Vector3, 8> WorldCorners() const;

private:
    std::shared_ptr<const Mesh> sharedMesh;
};

/// Draws the object's MeshFilter with its materials, one per sub-mesh, while enabled (nothing is
/// drawn in the headless build).
class MeshRenderer : public Renderer {
public:
    /// The box of the object's mesh in its own space; empty at the origin without one.
    Bounds LocalBounds() const;
    /// The axis-aligned world box around the local box under the object's transform now; without
    /// a mesh, an empty box at the object's position.
    Bounds WorldBounds() const override;
};

/// The eight corners of a box.
std::array<Vector3, 8> CornersOf(const Bounds& bounds);
/// The axis-aligned box around `points`.
Bounds BoundsAround(const std::array<Vector3, 8>& points);

}  // namespace Engine
