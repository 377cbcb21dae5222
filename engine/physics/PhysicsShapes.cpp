// Bullet shapes of colliders and the nearest point on them.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

/// A box of a quantized search tree, in its units.
struct QuantizedBox {
    unsigned short lo[3], hi[3];
};

bool Inside(const QuantizedBox& inner, const QuantizedBox& outer) {
    return (inner.lo[0] >= outer.lo[0]) & (inner.hi[0] <= outer.hi[0]) & (inner.lo[1] >= outer.lo[1]) & (inner.hi[1] <= outer.hi[1]) &
           (inner.lo[2] >= outer.lo[2]) & (inner.hi[2] <= outer.hi[2]);
}

template <class Node>
QuantizedBox BoxOf(const Node& node) {
    return {{node.m_quantizedAabbMin[0], node.m_quantizedAabbMin[1], node.m_quantizedAabbMin[2]},
            {node.m_quantizedAabbMax[0], node.m_quantizedAabbMax[1], node.m_quantizedAabbMax[2]}};
}

// A scaled mesh that keeps its bounds at the last two places it was asked about: a static mesh is
// asked again and again at its own place, between asks at the places of the bodies near it.
//
// It also answers the queries for its triangles without walking its search tree. One real walk over
// the whole tree takes down every leaf in the walk's order, with the corners the walk gives it. The
// tree's quantized space is cut into cells two strides wide, one stride apart across x and z, each
// with the leaves that may overlap it, in that order. A query whose quantized box lies inside a cell
// is answered from it: the leaves whose quantized box overlaps the query's. That is the walk's own
// answer as long as every node's box holds its children's (a leaf is then reached exactly when its
// own box overlaps), which is checked once. The tree is never refitted (new content gets a new
// tree); a new scaling takes the leaves down again.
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

    void processAllTriangles(btTriangleCallback* callback, const btVector3& lo, const btVector3& hi) const override {
        if (cells == Cells::Unknown) MakeCells();
        QuantizedBox query;
        const int cell = cells == Cells::On && Quantize(lo, hi, query) ? CellOf(query) : -1;
        if (cell < 0) {
            btScaledBvhTriangleMeshShape::processAllTriangles(callback, lo, hi);
            return;
        }
        EachOverlapping(cell, query, [&](int k) {
            const Leaf& leaf = leaves[k];
            btVector3 corners[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
            callback->processTriangle(corners, leaf.part, leaf.index);
        });
    }

    /// A leaf as a ray finds it: its box out of the tree's units, its corners in the tree's frame,
    /// and its plane as Bullet's triangle ray test makes it from them: (c1 - c0) x (c2 - c0), not of
    /// unit length, its offset c0 . normal, and the tolerance |normal|² * -0.0001 for points on an edge.
    struct RayLeaf {
        btVector3 bounds[2];
        RayTriangle triangle;
        int part, index;
    };

    /// Hands `visit` the leaves that Bullet's ray walk of the tree from `from` to `to` (in the tree's
    /// frame) reaches, in its order; false, with none handed on, when the tree must be walked. A ray
    /// whose quantized box fits one cell gets the cell's leaves whose quantized box overlaps its own
    /// and whose box the ray's box test accepts: a node holds its children's boxes, so its box passes
    /// both tests whenever one of its leaves does, and the walk reaches exactly those leaves. That
    /// holds while no step of the box test is not a number, which finite ends and a finite inverse
    /// direction make sure of.
    template <class Visit>
    bool VisitRayLeaves(const btVector3& from, const btVector3& to, const Visit& visit) const {
        if (cells == Cells::Unknown) MakeCells();
        if (cells != Cells::On || Tree() != tree) return false;
        // As the walk sets the ray up.
        btVector3 direction = to - from;
        direction.normalize();
        const btScalar lambdaMax = direction.dot(to - from);
        for (int k = 0; k < 3; ++k) direction[k] = direction[k] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[k];
        const unsigned int sign[3] = {direction[0] < 0.0, direction[1] < 0.0, direction[2] < 0.0};
        btVector3 rayLo = from, rayHi = from;
        rayLo.setMin(to);
        rayHi.setMax(to);
        QuantizedBox query;
        tree->quantizeWithClamp(query.lo, rayLo, 0);
        tree->quantizeWithClamp(query.hi, rayHi, 1);
        const bool finite = std::isfinite(direction[0]) && std::isfinite(direction[1]) && std::isfinite(direction[2]) &&
                            std::isfinite(from[0]) && std::isfinite(from[1]) && std::isfinite(from[2]) && std::isfinite(to[0]) &&
                            std::isfinite(to[1]) && std::isfinite(to[2]);
        const int cell = finite ? CellOf(query) : -1;
        if (cell < 0) return false;
        EachOverlapping(cell, query, [&](int k) {
            const RayLeaf& leaf = rayLeaves[k];
            btScalar param = 1.0;
            if (btRayAabb2(from, direction, sign, leaf.bounds, param, 0.0f, lambdaMax)) visit(leaf);
        });
        return true;
    }

    /// Hands `callback` the leaves that Bullet's ray walk of the tree from `from` to `to` (in the
    /// tree's frame) reaches, in its order and with its corners.
    void CastRay(btTriangleCallback* callback, const btVector3& from, const btVector3& to) const {
        const bool visited = VisitRayLeaves(from, to, [&](const RayLeaf& leaf) {
            btVector3 corners[3] = {leaf.triangle.v[0], leaf.triangle.v[1], leaf.triangle.v[2]};
            callback->processTriangle(corners, leaf.part, leaf.index);
        });
        if (!visited) const_cast<btBvhTriangleMeshShape*>(getChildShape())->performRaycast(callback, from, to);
    }

    void setLocalScaling(const btVector3& to) override {
        kept[0].made = kept[1].made = false;
        cells = Cells::Unknown;
        btScaledBvhTriangleMeshShape::setLocalScaling(to);
    }

private:
    /// How far apart the cells start, in the tree's units: a query up to this wide across fits one.
    static constexpr btScalar kStride = 16.0f;
    /// The most cells kept; a larger tree gets wider ones.
    static constexpr int kMostCells = 1 << 16;
    /// A tree with more leaves is walked: its leaves would take too much memory.
    static constexpr int kMostLeaves = 1 << 18;

    struct Kept {
        btTransform at;
        btVector3 lo, hi;
        bool made = false;
    };
    struct Leaf {
        btVector3 corners[3];
        int part, index;
    };
    /// Up to eight leaves of a cell, their bounds by axis, each less 0x8000 so that signed
    /// comparisons order them as unsigned ones do.
    struct Block {
        std::int16_t lo[3][8], hi[3][8];
        int leaf[8];
        /// Bit j is set when lane j holds a leaf.
        unsigned used;
    };
    static std::int16_t Signed(unsigned short v) { return static_cast<std::int16_t>(v ^ 0x8000u); }
    /// A query's bounds in every lane.
    struct Lanes {
        explicit Lanes(const QuantizedBox& q) {
            for (int k = 0; k < 3; ++k) {
#if defined(__SSE2__)
                lo[k] = _mm_set1_epi16(Signed(q.lo[k]));
                hi[k] = _mm_set1_epi16(Signed(q.hi[k]));
#else
                lo[k] = Signed(q.lo[k]);
                hi[k] = Signed(q.hi[k]);
#endif
            }
        }
        /// The lanes of `block` whose box overlaps the query, bit j for lane j.
        unsigned Hits(const Block& block) const {
#if defined(__SSE2__)
            __m128i miss = _mm_setzero_si128();
            for (int k = 0; k < 3; ++k) {
                const __m128i blockLo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.lo[k]));
                const __m128i blockHi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.hi[k]));
                miss = _mm_or_si128(miss, _mm_or_si128(_mm_cmpgt_epi16(lo[k], blockHi), _mm_cmpgt_epi16(blockLo, hi[k])));
            }
            return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(miss, miss))) & block.used;
#else
            unsigned hits = 0;
            for (int j = 0; j < 8; ++j) {
                bool overlap = true;
                for (int k = 0; k < 3; ++k) overlap &= lo[k] <= block.hi[k][j] && block.lo[k][j] <= hi[k];
                hits |= static_cast<unsigned>(overlap) << j;
            }
            return hits & block.used;
#endif
        }
#if defined(__SSE2__)
        __m128i lo[3], hi[3];
#else
        std::int16_t lo[3], hi[3];
#endif
    };
    enum class Cells : unsigned char { Unknown, On, Off };

    /// Takes down every leaf a walk reports, with its quantized box.
    struct Recorder final : btTriangleCallback {
        explicit Recorder(const std::vector<std::vector<QuantizedBox>>& boxes) : boxes(boxes) {}
        void processTriangle(btVector3* t, int part, int index) override {
            if (part < 0 || static_cast<std::size_t>(part) >= boxes.size() || index < 0 ||
                static_cast<std::size_t>(index) >= boxes[part].size()) {
                fits = false;
                return;
            }
            leaves.push_back({{t[0], t[1], t[2]}, part, index});
            leafBoxes.push_back(boxes[part][index]);
        }
        const std::vector<std::vector<QuantizedBox>>& boxes;
        std::vector<Leaf> leaves;
        std::vector<QuantizedBox> leafBoxes;
        bool fits = true;
    };

    btOptimizedBvh* Tree() const { return const_cast<btBvhTriangleMeshShape*>(getChildShape())->getOptimizedBvh(); }

    /// Each leaf's box by part and triangle, and the number of leaves; false unless the tree is
    /// quantized, well formed, and every node's box (and every subtree header's) holds its children's.
    static bool ReadTree(btOptimizedBvh& tree, std::vector<std::vector<QuantizedBox>>& boxes, int& leafCount) {
        if (!tree.isQuantized()) return false;
        const auto& nodes = tree.getQuantizedNodeArray();
        if (nodes.size() == 0) return false;
        const auto size = [&](int i) { return nodes[i].isLeafNode() ? 1 : nodes[i].getEscapeIndex(); };
        const int count = size(0);
        if (count < 1 || count > nodes.size()) return false;
        leafCount = 0;
        for (int i = 0; i < count; ++i) {
            const btQuantizedBvhNode& node = nodes[i];
            if (node.isLeafNode()) {
                const auto part = static_cast<std::size_t>(node.getPartId());
                const auto index = static_cast<std::size_t>(node.getTriangleIndex());
                if (part >= boxes.size()) boxes.resize(part + 1);
                if (index >= boxes[part].size()) boxes[part].resize(index + 1);
                boxes[part][index] = BoxOf(node);
                ++leafCount;
                continue;
            }
            const int end = i + size(i), left = i + 1;
            if (left >= end) return false;
            const int right = left + size(left);
            if (right >= end || right + size(right) != end) return false;
            if (!Inside(BoxOf(nodes[left]), BoxOf(node)) || !Inside(BoxOf(nodes[right]), BoxOf(node))) return false;
        }
        const auto& headers = tree.getSubtreeInfoArray();
        for (int h = 0; h < headers.size(); ++h) {
            const int root = headers[h].m_rootNodeIndex;
            if (root < 0 || root >= count || !Inside(BoxOf(nodes[root]), BoxOf(headers[h]))) return false;
        }
        return true;
    }

    /// Takes every leaf down with one real walk and sorts them into cells; turns cells off if the
    /// tree does not allow them.
    void MakeCells() const {
        cells = Cells::Off;
        tree = Tree();
        scaling = getLocalScaling();
        inverse = btVector3(1.f / scaling.getX(), 1.f / scaling.getY(), 1.f / scaling.getZ());
        std::vector<std::vector<QuantizedBox>> boxes;
        int leafCount = 0;
        if (!tree || !ReadTree(*tree, boxes, leafCount) || leafCount > kMostLeaves) return;
        Recorder recorder(boxes);
        const btVector3 far(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        btScaledBvhTriangleMeshShape::processAllTriangles(&recorder, -far, far);
        if (!recorder.fits || recorder.leaves.size() != static_cast<std::size_t>(leafCount)) return;
        // The same walk unscaled gives the corners a ray's walk hands out.
        Recorder unscaled(boxes);
        const_cast<btBvhTriangleMeshShape*>(getChildShape())->processAllTriangles(&unscaled, -far, far);
        if (!unscaled.fits || unscaled.leaves.size() != recorder.leaves.size()) return;
        std::vector<RayLeaf> rays(recorder.leaves.size());
        for (std::size_t k = 0; k < rays.size(); ++k) {
            const Leaf& leaf = unscaled.leaves[k];
            if (leaf.part != recorder.leaves[k].part || leaf.index != recorder.leaves[k].index) return;
            const QuantizedBox& box = recorder.leafBoxes[k];
            rays[k] = {{tree->unQuantize(box.lo), tree->unQuantize(box.hi)},
                       RayTriangle::Of(leaf.corners[0], leaf.corners[1], leaf.corners[2]),
                       leaf.part,
                       leaf.index};
        }

        // The stride in quantized units on x and z, widened until the cells are few enough.
        const btVector3 unit = tree->unQuantize(std::array<unsigned short, 3>{1000, 1000, 1000}.data()) -
                               tree->unQuantize(std::array<unsigned short, 3>{0, 0, 0}.data());
        for (const int axis : {0, 2}) {
            const btScalar perUnit = unit[axis] / 1000;
            stride[axis / 2] = perUnit > 0 ? static_cast<int>(std::clamp<btScalar>(kStride / perUnit, 2, 32768)) : 32768;
        }
        while ((65536 / stride[0] + 1) * (65536 / stride[1] + 1) > kMostCells) stride[0] *= 2, stride[1] *= 2;
        across = 65536 / stride[0] + 1;
        for (int k = 0; k < 2; ++k) over[k] = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(stride[k]) + 1;
        const int cellCount = across * (65536 / stride[1] + 1);

        // Cell (i, j) covers x in [i, i + 2) strides and z in [j, j + 2), every height.
        const auto eachCell = [&](const QuantizedBox& box, const auto& use) {
            const int i0 = std::max(0, box.lo[0] / stride[0] - 1), i1 = box.hi[0] / stride[0];
            const int j0 = std::max(0, box.lo[2] / stride[1] - 1), j1 = box.hi[2] / stride[1];
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) use(j * across + i);
        };
        std::vector<int> counts(cellCount, 0);
        for (const QuantizedBox& box : recorder.leafBoxes) eachCell(box, [&](int cell) { ++counts[cell]; });
        cellStart.assign(cellCount + 1, 0);
        for (int c = 0; c < cellCount; ++c) cellStart[c + 1] = cellStart[c] + (counts[c] + 7) / 8;
        blocks.assign(cellStart[cellCount], Block{});
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t k = 0; k < recorder.leafBoxes.size(); ++k) {
            const QuantizedBox& box = recorder.leafBoxes[k];
            eachCell(box, [&](int cell) {
                const int lane = counts[cell] % 8;
                Block& block = blocks[cellStart[cell] + counts[cell]++ / 8];
                for (int axis = 0; axis < 3; ++axis) {
                    block.lo[axis][lane] = Signed(box.lo[axis]);
                    block.hi[axis][lane] = Signed(box.hi[axis]);
                }
                block.leaf[lane] = static_cast<int>(k);
                block.used |= 1u << lane;
            });
        }
        leaves = std::move(recorder.leaves);
        rayLeaves = std::move(rays);
        cells = Cells::On;
    }

    /// The quantized box the tree walk makes of the query box lo..hi: scaled into the tree's frame
    /// as the scaled shape does it, then quantized as the walk does it. False if it is not a number.
    bool Quantize(const btVector3& lo, const btVector3& hi, QuantizedBox& out) const {
        if (Tree() != tree) return false;
        const btVector3& s = scaling;
        btVector3 treeLo(0, 0, 0), treeHi(0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            treeLo[k] = s[k] >= 0. ? lo[k] * inverse[k] : hi[k] * inverse[k];
            treeHi[k] = s[k] <= 0. ? lo[k] * inverse[k] : hi[k] * inverse[k];
            if (std::isnan(treeLo[k]) || std::isnan(treeHi[k])) return false;
        }
        tree->quantizeWithClamp(out.lo, treeLo, 0);
        tree->quantizeWithClamp(out.hi, treeHi, 1);
        return true;
    }

    /// Calls `use` with each leaf of `cell` whose quantized box overlaps `query`, in the walk's order.
    template <class Use>
    void EachOverlapping(int cell, const QuantizedBox& query, const Use& use) const {
        const Lanes asked(query);
        const int end = cellStart[cell + 1];
        for (int b = cellStart[cell]; b < end; ++b) {
            const Block& block = blocks[b];
            for (unsigned hits = asked.Hits(block); hits != 0; hits &= hits - 1) use(block.leaf[std::countr_zero(hits)]);
        }
    }

    /// The cell holding `query`, -1 if it is too wide for one.
    int CellOf(const QuantizedBox& query) const {
        const int i = static_cast<int>(query.lo[0] * over[0] >> 32), j = static_cast<int>(query.lo[2] * over[1] >> 32);
        if (query.hi[0] >= (i + 2) * stride[0] || query.hi[2] >= (j + 2) * stride[1]) return -1;
        return j * across + i;
    }

    mutable Kept kept[2];
    /// The entry used last; the other one is replaced.
    mutable int last = 0;

    mutable Cells cells = Cells::Unknown;
    /// The tree the cells were made from, and the scaling they were made at with its inverse.
    mutable btOptimizedBvh* tree = nullptr;
    mutable btVector3 scaling, inverse;
    /// Every leaf, in the walk's order, and the same leaves as rays find them.
    mutable std::vector<Leaf> leaves;
    mutable std::vector<RayLeaf> rayLeaves;
    /// The stride on x and on z, and the number of cells across x.
    mutable int stride[2] = {1, 1};
    /// 2^32 / stride + 1 on x and on z: (v * over) >> 32 is v / stride for every 16-bit v.
    mutable std::uint64_t over[2] = {0, 0};
    mutable int across = 1;
    /// Cell c's leaves are in blocks[cellStart[c]] up to blocks[cellStart[c + 1]], in the walk's order.
    mutable std::vector<int> cellStart;
    mutable std::vector<Block> blocks;
};

// `shape` as a mesh collider's scaled shape, or null (the class is final: its type is matched as is).
const ScaledMeshShape* AsMesh(const btCollisionShape& shape) {
    if (shape.getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE || typeid(shape) != typeid(ScaledMeshShape)) return nullptr;
    return static_cast<const ScaledMeshShape*>(&shape);
}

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

bool MeshRayWalk(const btCollisionShape& shape, btTriangleCallback& callback, const btVector3& from, const btVector3& to) {
    const ScaledMeshShape* mesh = AsMesh(shape);
    if (!mesh) return false;
    mesh->CastRay(&callback, from, to);
    return true;
}

bool RayTestMesh(const btCollisionObject& object, const btTransform& fromTrans, const btTransform& toTrans,
                 btCollisionWorld::RayResultCallback& result) {
    const ScaledMeshShape* mesh = AsMesh(*object.getCollisionShape());
    if (!mesh) return false;
    // Bullet's ray test of a scaled mesh, step by step: the ray into the object's frame, then into
    // the tree's, and each hit back out with its normal in world axes.
    const btTransform& at = object.getWorldTransform();
    const btTransform toObject = at.inverse();
    const btVector3 fromLocal = toObject * fromTrans.getOrigin(), toLocal = toObject * toTrans.getOrigin();
    const btVector3 scale = mesh->getLocalScaling();
    const btVector3 fromScaled = fromLocal / scale, toScaled = toLocal / scale;
    const auto report = [&](const btVector3& normal, btScalar fraction, int part, int index) {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = index;
        btCollisionWorld::LocalRayResult hit(&object, &info, at.getBasis() * normal, fraction);
        return result.addSingleResult(hit, true);
    };
    // Bullet's triangle ray test (btTriangleRaycastCallback) on the plane each leaf keeps: the same
    // hits, fractions and normals.
    const unsigned int flags = result.m_flags;
    btScalar limit = result.m_closestHitFraction;
    const bool visited = mesh->VisitRayLeaves(fromScaled, toScaled, [&](const ScaledMeshShape::RayLeaf& leaf) {
        btScalar fraction;
        btVector3 normal;
        if (leaf.triangle.Meets(fromScaled, toScaled, flags, limit, fraction, normal)) limit = report(normal, fraction, leaf.part, leaf.index);
    });
    if (visited) return true;
    // A tree without cells is walked with Bullet's own triangle test.
    using Report = decltype(report);
    struct Hits final : btTriangleRaycastCallback {
        Hits(const btVector3& from, const btVector3& to, unsigned int flags, const Report& hand)
            : btTriangleRaycastCallback(from, to, flags), hand(hand) {}
        btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int index) override {
            return hand(normal, fraction, part, index);
        }
        const Report& hand;
    };
    Hits hits(fromScaled, toScaled, flags, report);
    hits.m_hitFraction = limit;
    const_cast<btBvhTriangleMeshShape*>(mesh->getChildShape())->performRaycast(&hits, fromScaled, toScaled);
    return true;
}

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
