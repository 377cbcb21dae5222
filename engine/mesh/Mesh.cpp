#include "engine/mesh/Mesh.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace Engine {

void Mesh::SetVertices(std::vector<Vector3> value) {
    const int count = static_cast<int>(value.size());
    if (std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i >= count; })) {
        Log::Error("Mesh vertices refused: the triangles name vertices beyond the {0} given", count);
        return;
    }
    vertices = std::move(value);
    bounds = Bounds();
    if (!vertices.empty()) {
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const Vector3& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds.SetMinMax(lo, hi);
    }
    Changed();
}

void Mesh::SetTriangles(std::vector<int> value) {
    const int count = static_cast<int>(vertices.size());
    if (value.size() % 3 != 0) {
        Log::Error("Mesh triangles refused: {0} indices is not a whole number of triangles", value.size());
        return;
    }
    if (std::any_of(value.begin(), value.end(), [count](int i) { return i < 0 || i >= count; })) {
        Log::Error("Mesh triangles refused: an index is outside the {0} vertices", count);
        return;
    }
    triangles = std::move(value);
    Changed();
}

void Mesh::Changed() {
    static std::uint64_t edits = 0;
    version = ++edits;
}

void Mesh::Clear() {
    triangles.clear();
    vertices.clear();
    bounds = Bounds();
    Changed();
}

}  // namespace Engine
