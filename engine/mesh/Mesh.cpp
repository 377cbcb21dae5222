/*
 * Holds a mesh's vertices, per-vertex data and triangles, and keeps them consistent with one
 * another. The data setters check their input first: a refusal is logged and leaves the mesh as it
 * was, while accepted data is stored and gets a new version through Changed. Indices are kept per
 * sub-mesh, and the flat triangles list is rebuilt from them. Vertices have to be set before the
 * triangles that name them.
 */
#include "engine/mesh/Mesh.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace Engine {

void Mesh::SetVertices(std::vector<Vector3> value) {
    const int count = static_cast<int>(value.size());
    // Stored triangles must stay in range, so a shorter vertex list is refused while an index
    // still points past its end; Refuses has already kept negative indices out.
    if (std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i >= count; })) {
        Log::Error("Mesh vertices refused: the triangles name vertices beyond the {0} given", count);
        return;
    }
    // Per-vertex data matches vertices by position, so a new count drops it; with the same count
    // it stays, old normals included.
    if (value.size() != vertices.size()) {
        normals.clear();
        uv.clear();
        colors.clear();
    }
    vertices = std::move(value);
    bounds = Bounds();
    if (!vertices.empty()) {
        // Starting from the first vertex rather than zero keeps the origin from stretching the
        // box.
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const Vector3& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds.SetMinMax(lo, hi);
    }
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> value) {
    // An empty list is accepted and removes the normals.
    if (!value.empty() && value.size() != vertices.size()) {
        Log::Error("Mesh normals refused: {0} normals for {1} vertices", value.size(), vertices.size());
        return;
    }
    normals = std::move(value);
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices.size(), Vector3::zero);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The cross product's length is twice the area, so larger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    // A vertex used by no triangle has a zero sum and keeps a zero normal.
    for (Vector3& n : sum) n = n.normalized();
    normals = std::move(sum);
    Changed();
}

void Mesh::SetUv(std::vector<Vector2> value) {
    if (!value.empty() && value.size() != vertices.size()) {
        Log::Error("Mesh texture coordinates refused: {0} for {1} vertices", value.size(), vertices.size());
        return;
    }
    uv = std::move(value);
    Changed();
}

void Mesh::SetColors(std::vector<Color> value) {
    if (!value.empty() && value.size() != vertices.size()) {
        Log::Error("Mesh colours refused: {0} for {1} vertices", value.size(), vertices.size());
        return;
    }
    colors = std::move(value);
    Changed();
}

bool Mesh::Refuses(const std::vector<int>& value) const {
    const int count = static_cast<int>(vertices.size());
    if (value.size() % 3 != 0) {
        Log::Error("Mesh triangles refused: {0} indices is not a whole number of triangles", value.size());
        return true;
    }
    if (std::any_of(value.begin(), value.end(), [count](int i) { return i < 0 || i >= count; })) {
        Log::Error("Mesh triangles refused: an index is outside the {0} vertices", count);
        return true;
    }
    return false;
}

void Mesh::SetTriangles(std::vector<int> value) {
    if (Refuses(value)) return;
    subMeshes.assign(1, std::move(value));
    JoinSubMeshes();
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    // At least one sub-mesh remains; lowering the count discards the last ones with their
    // triangles.
    subMeshes.resize(static_cast<std::size_t>(std::max(count, 1)));
    JoinSubMeshes();
    Changed();
}

void Mesh::SetTriangles(std::vector<int> value, int subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Error("Mesh triangles refused: there is no sub-mesh {0} of {1}", subMesh, SubMeshCount());
        return;
    }
    if (Refuses(value)) return;
    subMeshes[static_cast<std::size_t>(subMesh)] = std::move(value);
    JoinSubMeshes();
    Changed();
}

void Mesh::JoinSubMeshes() {
    triangles.clear();
    // Sub-meshes follow one another in order: {0, 1, 2} and {2, 1, 3} become {0, 1, 2, 2, 1, 3}.
    for (const std::vector<int>& s : subMeshes) triangles.insert(triangles.end(), s.begin(), s.end());
}

void Mesh::Changed() {
    // The counter is shared by all meshes, so each edit gets a number no earlier edit had.
    static std::uint64_t edits = 0;
    version = ++edits;
}

void Mesh::Clear() {
    subMeshes.assign(1, {});
    triangles.clear();
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    bounds = Bounds();
    Changed();
}

}  // namespace Engine
