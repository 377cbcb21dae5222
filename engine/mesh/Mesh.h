#pragma once
// Meshes: triangles over shared vertices, as geometry for colliders and bounds.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Triangles over shared vertices in the owner's local space. Every change bumps the version, so
/// whoever derives data from a mesh (a collider's search tree) knows when to rebuild it.
class Mesh {
public:
    /// Vertex positions (m).
    const std::vector<Vector3>& Vertices() const { return vertices; }
    /// Replaces the vertices; refused (with an error) while triangles name a vertex beyond the new count.
    void SetVertices(std::vector<Vector3> value);
    /// Vertex indices, three per triangle.
    const std::vector<int>& Triangles() const { return triangles; }
    /// Replaces the triangles; refused (with an error) when the count is not a multiple of three or
    /// an index names no vertex.
    void SetTriangles(std::vector<int> value);
    /// Number of triangles.
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    /// The box around every vertex (empty at the origin without vertices).
    const Bounds& GetBounds() const { return bounds; }
    /// Changes with every edit; no two edits of any meshes share a value, so (mesh, version) names
    /// one content for good.
    std::uint64_t Version() const { return version; }
    /// Removes vertices and triangles.
    void Clear();

private:
    void Changed();
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    Bounds bounds;
    std::uint64_t version = 0;
};

}  // namespace Engine
