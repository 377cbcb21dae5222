/*
 * Turns sampled curves into triangle meshes. Roads and junctions share one path: cross-sections
 * are laid along a curve, MeshParts::Road covers them with five side-by-side strips, and the
 * collected arrays are moved into a mesh of three sub-meshes. A road takes its sections from the
 * sampled spline by distance, segment by segment, while a junction sweeps a Bezier curve per arm.
 * Turn walls need no sections and get two vertices per curve point directly.
 */
#include "tools/RoadMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "engine/math/Mathf.h"
#include "engine/mesh/Mesh.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Format.h"
#include "engine/spline/BezierSpline.h"
#include "race/track/SplineUtils.h"
#include "tools/RoadLine.h"
#include "tools/RoadMeshGenerate.h"

namespace Vexor::Drivora2 {

using Engine::Vector2;
using Engine::Vector3;

namespace {

/// At most this many cross-sections along one segment of a road.
constexpr double kMaxSections = 1000000.0;

/// One cross-section of a road: where it stands and how wide its parts are.
struct Section {
    Vector3 position, normal, direction;
    /// Metres along the road, for the texture.
    float along = 0.0f;
    float roadWidth = 0.0f, sideWidth = 0.0f, pavementWidth = 0.0f, kerb = 0.0f;
};

/// Collects vertices and the triangles of the three sub-meshes.
struct MeshParts {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles[3];

    /// A strip between offsets `from` and `to` across the sections (negative: left), `lift` above
    /// them, into sub-mesh `part`; u runs 0 to 1 across, v along by `uvLength`.
    template <typename Offsets>
    void Strip(const std::vector<Section>& sections, int part, float uvLength, float uvOffset, Offsets offsets) {
        // One section spans no area; a zero-length segment of BuildRoad ends here.
        if (sections.size() < 2) return;
        const int first = static_cast<int>(vertices.size());
        for (const Section& s : sections) {
            // With normal (0,1,0) and direction (0,0,1) this gives (1,0,0), so positive offsets
            // lie to the right of travel.
            const Vector3 right = Vector3::Cross(s.normal, s.direction).normalized();
            const auto [from, to, lift] = offsets(s);
            const float v = s.along / uvLength + uvOffset;
            vertices.push_back(s.position + right * from + s.normal * lift);
            vertices.push_back(s.position + right * to + s.normal * lift);
            normals.insert(normals.end(), {s.normal, s.normal});
            uv.insert(uv.end(), {Vector2(0.0f, v), Vector2(1.0f, v)});
        }
        // Section i starts at vertex first + 2i. The index order makes the faces look along the
        // normal only while `from` lies left of `to`.
        for (int i = 0; i + 1 < static_cast<int>(sections.size()); ++i) {
            const int l = first + 2 * i, r = l + 1, nl = l + 2, nr = l + 3;
            triangles[part].insert(triangles[part].end(), {l, nl, r, r, nl, nr});
        }
    }

    /// The road, both road sides and both pavements of the sections.
    void Road(const std::vector<Section>& sections, float roadUv, float pavementUv, float uvOffset) {
        // For a 9 m road with 2.5 m sides and a 3 m pavement, the road covers -4.5 to 4.5, the
        // sides reach out to 7 and the pavements to 10.
        Strip(sections, 0, roadUv, uvOffset, [](const Section& s) { return std::tuple(-s.roadWidth * 0.5f, s.roadWidth * 0.5f, 0.0f); });
        // The left strips run from -outer to -inner to keep their faces up; their u therefore
        // grows towards the road, the right ones' away from it.
        for (float side : {-1.0f, 1.0f}) {
            Strip(sections, 1, roadUv, uvOffset, [side](const Section& s) {
                const float inner = s.roadWidth * 0.5f, outer = inner + s.sideWidth;
                return side < 0.0f ? std::tuple(-outer, -inner, 0.0f) : std::tuple(inner, outer, 0.0f);
            });
            Strip(sections, 2, pavementUv, 0.0f, [side](const Section& s) {
                const float inner = s.roadWidth * 0.5f + s.sideWidth, outer = inner + s.pavementWidth;
                return side < 0.0f ? std::tuple(-outer, -inner, s.kerb) : std::tuple(inner, outer, s.kerb);
            });
        }
    }

    // Callable only on an rvalue, because it moves the arrays out and leaves the collector spent.
    std::shared_ptr<Engine::Mesh> Mesh() && {
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        mesh->SetSubMeshCount(3);
        for (int part = 0; part < 3; ++part) mesh->SetTriangles(std::move(triangles[part]), part);
        return mesh;
    }
};

/// The segment of a line at the end where it meets a junction.
const RoadSegmentGenerate* EndSegment(const RoadMeshGenerate* road, bool atStart) {
    if (!road || road->Segments.empty()) return nullptr;
    return atStart ? &road->Segments.front() : &road->Segments.back();
}

}  // namespace

std::shared_ptr<Engine::Mesh> RoadMeshBuilder::BuildRoad(const RoadMeshGenerate& road, const RoadPavement* pavement) {
    MeshParts parts;
    const std::vector<SplinePosLength> samples = road.GetSplineSegments();
    if (samples.empty()) return std::move(parts).Mesh();
    const float length = SplineUtils::GetTotalLength(samples);
    const float pavementWidth = pavement ? pavement->Width : 0.0f, kerb = pavement ? pavement->BorderHeight : 0.0f;
    const float pavementUv = pavement ? pavement->UVLength : 20.0f;
    float begin = 0.0f;
    for (const RoadSegmentGenerate& segment : road.Segments) {
        // Ends that run backwards yield an empty segment: on 100 m, ends of 0.4, 0.3 and 1 give 0
        // to 40, 40 to 40 and 40 to 100.
        const float end = std::max(length * Engine::Mathf::Clamp01(segment.End), begin);
        // The floor keeps a zero or negative PolyLength from stalling the walk.
        const float step = std::max(segment.PolyLength, 0.2f);
        // 40 m in steps of 15 m needs ceil(2.67) + 1 = 4 sections, at 0, 15, 30 and 40. The
        // negated test below also rejects NaN, which `count > kMaxSections` would let through.
        const double count = std::ceil((static_cast<double>(end) - begin) / step) + 1.0;
        if (!(count <= kMaxSections))
            throw std::invalid_argument(Engine::Format("the road '{0}' would need {1} cross-sections", road.GetGameObject().Name(), count));
        std::vector<Section> sections;
        int hint = 0;
        for (float d = begin;;) {
            const SplinePoint p = SplineUtils::GetPoint(d, samples, hint);
            hint = p.Hint;
            sections.push_back({p.Position, p.Normal, p.Direction, d, segment.RoadWidth, segment.RoadSideWidth, pavementWidth, kerb});
            if (d >= end) break;
            // The last step is shortened to land exactly on the segment's end. From 4194304 m on,
            // floats lie 0.5 m apart, so adding 0.2 m leaves d unchanged and the loop would never
            // finish without the check below.
            const float next = std::min(d + step, end);
            if (next <= d) throw std::invalid_argument(Engine::Format("the road '{0}' is too long to mesh", road.GetGameObject().Name()));
            d = next;
        }
        parts.Road(sections, segment.UVLength, pavementUv, road.UVOffset);
        begin = end;
    }
    return std::move(parts).Mesh();
}

std::shared_ptr<Engine::Mesh> RoadMeshBuilder::BuildJunction(const CrossRoadMeshGenerate& junction, const CrossRoadPavement* pavement) {
    MeshParts parts;
    const Crossline* cross = junction.Cross.Get();
    const float pavementWidth = pavement ? pavement->Width : 0.0f, kerb = pavement ? pavement->BorderHeight : 0.0f;
    const float pavementUv = pavement ? pavement->UVLength : 20.0f;
    for (const CrossRoadData& arm : junction.Data) {
        const RoadLine* line1 = arm.Line1.Get();
        const RoadLine* line2 = arm.Line2.Get();
        const RoadSegmentGenerate* s1 = EndSegment(arm.RoadMesh1.Get(), arm.IsLine1Start);
        const RoadSegmentGenerate* s2 = EndSegment(arm.RoadMesh2.Get(), arm.IsLine2Start);
        // An arm lacking a line, spline or segment is skipped while the others are still built.
        if (!cross || !line1 || !line2 || !line1->Spline() || !line2->Spline() || !s1 || !s2) continue;
        const Engine::BezierCurve curve1 = line1->Spline()->Curve(), curve2 = line2->Spline()->Curve();
        const float t1 = arm.IsLine1Start ? 0.0f : 1.0f, t2 = arm.IsLine2Start ? 0.0f : 1.0f;
        // The junction's centre is the middle control point: it pulls the curve towards itself,
        // and the curve need not pass through it.
        const Vector3 p0 = curve1.GetPoint(t1), p1 = cross->GetGameObject().Position(), p2 = curve2.GetPoint(t2);
        const Vector3 n0 = curve1.GetNormal(t1), n2 = curve2.GetNormal(t2);
        std::vector<Section> sections;
        float along = 0.0f;
        for (int k = 0; k <= 10; ++k) {
            const float t = static_cast<float>(k) / 10.0f;
            const Vector3 position = SplineUtils::GetBezierPoint(p0, p1, p2, t);
            // The derivative of the quadratic Bezier curve. With p0 (0,0,0), p1 (10,0,0) and p2
            // (10,0,10), t = 0.5 gives (10,0,10), halfway through the turn.
            const Vector3 direction = (p1 - p0) * (2.0f * (1.0f - t)) + (p2 - p1) * (2.0f * t);
            if (k > 0) along += Vector3::Distance(sections.back().position, position);
            sections.push_back({position, Vector3::Slerp(n0, n2, t).normalized(), direction.normalized(), along,
                                Engine::Mathf::Lerp(s1->RoadWidth, s2->RoadWidth, t),
                                Engine::Mathf::Lerp(s1->RoadSideWidth, s2->RoadSideWidth, t), pavementWidth, kerb});
        }
        parts.Road(sections, junction.UVLength, pavementUv, 0.0f);
    }
    return std::move(parts).Mesh();
}

std::shared_ptr<Engine::Mesh> RoadMeshBuilder::BuildWall(const std::vector<SplinePosLength>& curve, float height) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    float along = 0.0f;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const SplinePosLength& p = curve[i];
        if (i > 0) along += Vector3::Distance(curve[i - 1].Position, p.Position);
        // A point with a zero normal falls back to world up; otherwise both vertices would
        // coincide and the wall would have no height there.
        const Vector3 up = p.Normal.normalized() == Vector3::zero ? Vector3::up : p.Normal.normalized();
        vertices.push_back(p.Position - up);
        vertices.push_back(p.Position + up * height);
        uv.insert(uv.end(), {Vector2(along, 0.0f), Vector2(along, 1.0f)});
        if (i > 0) {
            // b is the previous point's lower vertex: at the second point four vertices exist, so
            // b = 0. The faces look to the right of the curve's direction, so a reversed curve
            // turns the wall round.
            const int b = static_cast<int>(vertices.size()) - 4;
            triangles.insert(triangles.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace Vexor::Drivora2
