// Bullet shapes of colliders and the nearest point on them.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/mesh/Mesh.h"
#include "engine/physics/BulletWorld.h"
#include "engine/platform/Format.h"

namespace Engine {
namespace {

constexpr btScalar kHullMargin = 0.005f;

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::unique_ptr<btCollisionShape> Capsule(int axis, btScalar radius, btScalar cylinder) {
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

// The point of triangle abc nearest to p, found by the Voronoi region of the triangle that p lies in.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

struct NearestTriangle : btTriangleCallback {
    explicit NearestTriangle(const btVector3& p) : p(p) {}
    void processTriangle(btVector3* t, int, int) override {
        const btVector3 q = ClosestOnTriangle(p, t[0], t[1], t[2]);
        const btScalar d = (q - p).length2();
        if (d < best) {
            best = d;
            nearest = q;
        }
    }
    btVector3 p, nearest;
    btScalar best = BT_LARGE_FLOAT;
};

// A scaled mesh that keeps its bounds at the last two places it was asked about: a static mesh is
// asked again and again at its own place, between asks at the places of the bodies near it.
class ScaledMeshShape final : public btScaledBvhTriangleMeshShape {
public:
    using btScaledBvhTriangleMeshShape::btScaledBvhTriangleMeshShape;

    void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
        for (int k = 0; k < 2; ++k) {
            const Kept& known = kept[k];
            if (known.made && SameBytes(known.at, t)) {
                lo = known.lo;
                hi = known.hi;
                last = k;
                return;
            }
        }
        btScaledBvhTriangleMeshShape::getAabb(t, lo, hi);
        last = 1 - last;
        kept[last] = {t, lo, hi, true};
    }

    void setLocalScaling(const btVector3& scaling) override {
        kept[0].made = kept[1].made = false;
        btScaledBvhTriangleMeshShape::setLocalScaling(scaling);
    }

private:
    struct Kept {
        btTransform at;
        btVector3 lo, hi;
        bool made = false;
    };
    mutable Kept kept[2];
    /// The entry used last; the other one is replaced.
    mutable int last = 0;
};

/// The search tree of `mesh`'s current content: built once per content and kept while the mesh
/// lives, so a track built again (a new race, a new world) reuses its road's trees. Versions name
/// one content for good, whichever mesh holds it.
std::shared_ptr<const MeshTree> TreeOf(const std::shared_ptr<const Mesh>& mesh) {
    struct Kept {
        std::weak_ptr<const Mesh> mesh;
        std::shared_ptr<const MeshTree> tree;
    };
    static std::unordered_map<std::uint64_t, Kept> kept;
    if (const auto found = kept.find(mesh->Version()); found != kept.end() && !found->second.mesh.expired()) return found->second.tree;
    std::erase_if(kept, [](const auto& entry) { return entry.second.mesh.expired(); });
    auto made = std::make_shared<MeshTree>();
    for (const Vector3& v : mesh->Vertices()) made->vertices.insert(made->vertices.end(), {v.x, v.y, v.z});
    made->indices = mesh->Triangles();
    made->arrays = std::make_unique<btTriangleIndexVertexArray>(
        mesh->TriangleCount(), made->indices.data(), 3 * static_cast<int>(sizeof(int)), static_cast<int>(mesh->Vertices().size()),
        made->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    made->tree = std::make_unique<btBvhTriangleMeshShape>(made->arrays.get(), true);
    made->edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(made->tree.get(), made->edges.get());
    kept[mesh->Version()] = {mesh, made};
    return made;
}

std::unique_ptr<ShapeHolder> BuildMesh(const ColliderSettings& s, const Vector3& scale, std::string& error) {
    const Mesh* mesh = s.mesh.get();
    if (!mesh) return nullptr;  // no mesh given yet: nothing to say
    if (mesh->TriangleCount() == 0) {
        error = "the mesh is empty";
        return nullptr;
    }
    auto holder = std::make_unique<ShapeHolder>();
    holder->mesh = mesh;
    holder->meshVersion = mesh->Version();
    if (s.convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : mesh->Vertices()) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        holder->shape = std::move(hull);
        return holder;
    }
    holder->meshTree = TreeOf(s.mesh);
    holder->edges = holder->meshTree->edges.get();
    holder->shape = std::make_unique<ScaledMeshShape>(holder->meshTree->tree.get(), ToBt(scale));
    return holder;
}

}  // namespace

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quaternion& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
bool IsFinite(const Pose& p) { return IsFinite(p.position) && IsFinite(p.rotation); }

std::unique_ptr<ShapeHolder> BuildShape(const ColliderSettings& s, const Vector3& scale, std::unique_ptr<ShapeHolder> previous,
                                        std::string& error) {
    if (!IsFinite(scale) || scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
        error = Format("its scale {0} has no size", scale.ToString());
        return nullptr;
    }
    if (!IsFinite(s.center)) {
        error = "its centre is not finite";
        return nullptr;
    }
    const Vector3 a = Abs(scale);
    std::unique_ptr<ShapeHolder> holder;
    switch (s.type) {
        case ShapeType::Box: {
            const Vector3 half = Vector3::Scale(s.size, a) * 0.5f;
            if (!Positive(half.x) || !Positive(half.y) || !Positive(half.z)) {
                error = Format("its size {0} is not above 0 on every axis", s.size.ToString());
                return nullptr;
            }
            holder = std::make_unique<ShapeHolder>();
            holder->shape = std::make_unique<btBoxShape>(ToBt(half));
            break;
        }
        case ShapeType::Sphere: {
            const float r = s.radius * std::max({a.x, a.y, a.z});
            if (!Positive(r)) {
                error = Format("its radius {0} is not above 0", s.radius);
                return nullptr;
            }
            holder = std::make_unique<ShapeHolder>();
            holder->shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ShapeType::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            const float r = s.radius * across, h = s.height * a[axis];
            if (!Positive(r) || !std::isfinite(h)) {
                error = Format("its radius {0} is not above 0", s.radius);
                return nullptr;
            }
            holder = std::make_unique<ShapeHolder>();
            holder->shape = Capsule(axis, r, std::max(0.0f, h - 2.0f * r));
            break;
        }
        case ShapeType::Mesh: return BuildMesh(s, scale, error);
        case ShapeType::Wheel: error = "a wheel has no shape"; return nullptr;
    }
    holder->offset.setOrigin(ToBt(Vector3::Scale(s.center, scale)));
    return holder;
}

btVector3 ClosestPointOnShape(const ShapeHolder& holder, const btTransform& t, const btVector3& point) {
    const btCollisionShape& shape = *holder.shape;
    const btVector3 local = t.invXform(point);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 q = local;
            q.setMax(-half);
            q.setMin(half);
            return t * q;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            const btScalar d = local.length();
            return d <= r ? point : t * (local * (r / d));
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            const btScalar half = capsule.getHalfHeight();
            btVector3 onAxis(0, 0, 0);
            onAxis[axis] = std::clamp(local[axis], -half, half);
            const btVector3 out = local - onAxis;
            const btScalar d = out.length();
            return d <= capsule.getRadius() ? point : t * (onAxis + out * (capsule.getRadius() / d));
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            btGjkEpaSolver2::sResults result;
            const btScalar d = btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(&shape), t, result);
            return d <= 0 || d == SIMD_INFINITY ? point : result.witnesses[0];
        }
        default: {
            // A triangle mesh has no inside: the nearest point of its surface.
            btVector3 lo, hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            NearestTriangle nearest(local);
            static_cast<const btConcaveShape&>(shape).processAllTriangles(&nearest, lo, hi);
            return nearest.best == BT_LARGE_FLOAT ? point : t * nearest.nearest;
        }
    }
}

}  // namespace Engine
