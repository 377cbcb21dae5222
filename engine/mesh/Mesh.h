#pragma once
// Meshes: triangles over shared vertices, as geometry for colliders and bounds.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Triangles over shared vertices in the owner's local space, in one or more sub-meshes (one per
/// material), with optional per-vertex normals, texture coordinates and colours. Every change bumps the
/// version, so whoever derives data from a mesh (a collider's search tree) knows when to rebuild it.
class Mesh {
public:
    /// Vertex positions (m).
    const std::vector<Vector3>& Vertices() const { return vertices; }
    /// Replaces the vertices; refused (with an error) while triangles name a vertex beyond the new
    /// count. Normals, texture coordinates and colours are dropped when the count changes.
    void SetVertices(std::vector<Vector3> value);
    /// Vertex normals: empty, or one unit vector per vertex.
    const std::vector<Vector3>& Normals() const { return normals; }
    /// Replaces the normals; refused (with an error) unless empty or one per vertex.
    void SetNormals(std::vector<Vector3> value);
    /// Sets every vertex normal to the area-weighted mean of its triangles' faces; a face is lit
    /// from the side where its corners run clockwise.
    void RecalculateNormals();
    /// Texture coordinates: empty, or one per vertex.
    const std::vector<Vector2>& Uv() const { return uv; }
    /// Replaces the texture coordinates; refused (with an error) unless empty or one per vertex.
    void SetUv(std::vector<Vector2> value);
    /// Vertex colours: empty, or one per vertex.
    const std::vector<Color>& Colors() const { return colors; }
    /// Replaces the vertex colours; refused (with an error) unless empty or one per vertex.
    void SetColors(std::vector<Color> value);

    /// Vertex indices of every sub-mesh, in sub-mesh order, three per triangle.
    const std::vector<int>& Triangles() const { return triangles; }
    /// Replaces every sub-mesh by one holding `value`; refused (with an error) when the count is
    /// not a multiple of three or an index names no vertex.
    void SetTriangles(std::vector<int> value);
    /// Number of sub-meshes (at least 1).
    int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    /// Makes `count` sub-meshes (at least 1): new ones are empty, dropped ones lose their triangles.
    void SetSubMeshCount(int count);
    /// Vertex indices of one sub-mesh; throws std::out_of_range for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int subMesh) const { return subMeshes.at(static_cast<std::size_t>(subMesh)); }
    /// Replaces one sub-mesh's triangles; refused (with an error) for a sub-mesh that does not
    /// exist, a count that is not a multiple of three or an index that names no vertex.
    void SetTriangles(std::vector<int> value, int subMesh);
    /// Number of triangles over every sub-mesh.
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }

    /// The box around every vertex (empty at the origin without vertices).
    const Bounds& GetBounds() const { return bounds; }
    /// Changes with every edit; no two edits of any meshes share a value, so (mesh, version) names
    /// one content for good.
    std::uint64_t Version() const { return version; }
    /// Removes vertices, normals, texture coordinates, colours and triangles; one empty sub-mesh remains.
    void Clear();

private:
    void Changed();
    bool Refuses(const std::vector<int>& value) const;
    void JoinSubMeshes();
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::vector<int>> subMeshes = std::vector<std::vector<int>>(1);
    std::vector<int> triangles;  // every sub-mesh, joined
    Bounds bounds;
    std::uint64_t version = 0;
};

}  // namespace Engine
