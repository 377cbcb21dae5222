#include "race/track/NodeSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nanoflann.hpp>

namespace Vexor::Drivora2 {

namespace {

/// The point list as nanoflann's data source.
struct PointCloud {
    std::vector<Engine::Vector3> points;
    std::size_t kdtree_get_point_count() const { return points.size(); }
    float kdtree_get_pt(std::uint32_t index, std::size_t dim) const {
        const Engine::Vector3& p = points[index];
        return dim == 0 ? p.x : dim == 1 ? p.y : p.z;
    }
    template <typename Box>
    bool kdtree_get_bbox(Box&) const {
        return false;
    }
};

using Tree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, PointCloud>, PointCloud, 3, std::uint32_t>;

constexpr std::size_t kLeafMaxSize = 2;

/// The grid's cell edge on the ground plane (m), and the most cells it may have (else the edge
/// grows).
constexpr double kCellEdge = 8.0;
constexpr double kMostCells = 1 << 20;
/// Rings of cells the grid looks through around the query's cell before leaving it to the tree.
constexpr int kMostRings = 3;
/// Relative and absolute slack for the rounding of float distances (far more than it can be).
constexpr double kRelativeSlack = 1e-5, kAbsoluteSlack = 1e-3;

/// The squared distance as the tree's metric sums it: query less point, x, y then z.
float SquaredDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    float sum = 0.0f;
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    sum += dx * dx;
    sum += dy * dy;
    sum += dz * dz;
    return sum;
}

/// The points binned by their cell on the ground plane (x, z), each cell's points side by side.
/// A query looks through the rings of cells around its own until no point beyond them can be
/// nearer than the nearest found; it answers only when that point is clearly nearer than any
/// other, so that the tree would find the same one. Otherwise the tree answers.
class Grid {
public:
    void Build(const std::vector<Engine::Vector3>& points) {
        cells.clear();
        entries.clear();
        columns = rows = 0;
        if (points.empty()) return;
        double minX = points[0].x, maxX = minX, minZ = points[0].z, maxZ = minZ;
        for (const Engine::Vector3& p : points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;  // the tree alone
            minX = std::min(minX, static_cast<double>(p.x));
            maxX = std::max(maxX, static_cast<double>(p.x));
            minZ = std::min(minZ, static_cast<double>(p.z));
            maxZ = std::max(maxZ, static_cast<double>(p.z));
        }
        edge = kCellEdge;
        while ((std::floor((maxX - minX) / edge) + 1.0) * (std::floor((maxZ - minZ) / edge) + 1.0) > kMostCells) edge *= 2.0;
        originX = minX;
        originZ = minZ;
        columns = static_cast<int>(std::floor((maxX - minX) / edge)) + 1;
        rows = static_cast<int>(std::floor((maxZ - minZ) / edge)) + 1;
        cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) + 1, 0);
        std::vector<std::uint32_t> cellOf(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            cellOf[i] = static_cast<std::uint32_t>(Cell(Column(points[i].x), Row(points[i].z)));
            ++cells[cellOf[i] + 1];
        }
        for (std::size_t c = 1; c < cells.size(); ++c) cells[c] += cells[c - 1];
        entries.resize(points.size());
        std::vector<std::uint32_t> next(cells.begin(), cells.end() - 1);
        for (std::size_t i = 0; i < points.size(); ++i) entries[next[cellOf[i]]++] = {points[i], static_cast<std::uint32_t>(i)};
    }

    /// The nearest point's index, or -1 when the grid cannot be sure of it.
    int Nearest(const Engine::Vector3& q) const {
        if (entries.empty() || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) return -1;
        const double cx = std::floor((q.x - originX) / edge), cz = std::floor((q.z - originZ) / edge);
        if (cx < -kMostRings || cz < -kMostRings || cx > columns + kMostRings || cz > rows + kMostRings) return -1;
        const int column = static_cast<int>(cx), row = static_cast<int>(cz);
        // How far the query lies inside its own cell from the cell's nearest side (m).
        const double inX = q.x - (originX + cx * edge), inZ = q.z - (originZ + cz * edge);
        const double inside = std::min(std::min(inX, edge - inX), std::min(inZ, edge - inZ));
        // The nearest and second nearest squared distances and the nearest's index do not hang on
        // the order the points come in (a tie leaves the answer to the tree), so each row of a
        // ring is read as one run of entries: the cells of a row lie side by side.
        Nearer nearer;
        const auto scan = [&](int r, int first, int last) {
            first = std::max(first, 0);
            last = std::min(last, columns - 1);
            if (first > last) return;
            const std::uint32_t end = cells[static_cast<std::size_t>(Cell(last, r)) + 1];
            for (std::uint32_t e = cells[static_cast<std::size_t>(Cell(first, r))]; e < end; ++e)
                nearer.Take(SquaredDistance(q, entries[e].position), entries[e].index);
        };
        for (int ring = 0; ring <= kMostRings; ++ring) {
            // The ring's first and last rows whole, the rows between at its two ends.
            if (row - ring >= 0 && row - ring < rows) scan(row - ring, column - ring, column + ring);
            if (ring > 0) {
                for (int r = std::max(row - ring + 1, 0); r <= std::min(row + ring - 1, rows - 1); ++r) {
                    scan(r, column - ring, column - ring);
                    scan(r, column + ring, column + ring);
                }
                if (row + ring >= 0 && row + ring < rows) scan(row + ring, column - ring, column + ring);
            }
            const float best = nearer.best, second = nearer.second;
            const std::uint32_t at = nearer.at;
            // Every point outside these rings lies at least this far from the query on the ground.
            const double beyond = inside + ring * edge;
            const double nearest = std::sqrt(static_cast<double>(best));
            if (nearest * (1.0 + kRelativeSlack) + kAbsoluteSlack < beyond * (1.0 - kRelativeSlack) - kAbsoluteSlack) {
                const bool alone = static_cast<double>(second) > static_cast<double>(best) * (1.0 + kRelativeSlack) + kAbsoluteSlack;
                return alone ? static_cast<int>(at) : -1;
            }
        }
        return -1;
    }

private:
    /// The nearest and second nearest squared distances met so far, kept without branches (the
    /// distances are never NaN: the points and the query are finite).
    struct Nearer {
        float best = std::numeric_limits<float>::infinity(), second = best;
        std::uint32_t at = 0;
        void Take(float d, std::uint32_t index) {
            const bool nearest = d < best;
            second = nearest ? best : std::min(d, second);
            at = nearest ? index : at;
            best = nearest ? d : best;
        }
    };
    struct Entry {
        Engine::Vector3 position;
        std::uint32_t index = 0;
    };
    int Column(float x) const { return std::clamp(static_cast<int>(std::floor((x - originX) / edge)), 0, columns - 1); }
    int Row(float z) const { return std::clamp(static_cast<int>(std::floor((z - originZ) / edge)), 0, rows - 1); }
    int Cell(int column, int row) const { return row * columns + column; }

    double originX = 0.0, originZ = 0.0, edge = kCellEdge;
    int columns = 0, rows = 0;
    /// Where each cell's entries start, and one past the last cell's.
    std::vector<std::uint32_t> cells;
    std::vector<Entry> entries;
};

}  // namespace

struct NodeSearch::Impl {
    PointCloud cloud;
    std::unique_ptr<Tree> tree;
    nanoflann::KNNResultSet<float, std::uint32_t, std::uint32_t> result{1};
    nanoflann::SearchParams params;
    std::uint32_t index = 0;
    float distance = 0.0f;
    Grid grid;
};

NodeSearch::NodeSearch() : impl(std::make_unique<Impl>()) {}
NodeSearch::~NodeSearch() = default;

void NodeSearch::Build(std::vector<Engine::Vector3> points) {
    impl->tree.reset();
    impl->cloud.points = std::move(points);
    impl->tree = std::make_unique<Tree>(3, impl->cloud, nanoflann::KDTreeSingleIndexAdaptorParams(kLeafMaxSize));
    impl->grid.Build(impl->cloud.points);
}

int NodeSearch::Count() const { return static_cast<int>(impl->cloud.points.size()); }

int NodeSearch::Nearest(const Engine::Vector3& position) {
    if (!impl->tree || impl->cloud.points.empty()) throw std::out_of_range("nearest point of an empty set");
    if (const int found = impl->grid.Nearest(position); found >= 0) return found;
    const float query[3] = {position.x, position.y, position.z};
    impl->result.init(&impl->index, &impl->distance);
    impl->tree->findNeighbors(impl->result, query, impl->params);
    return static_cast<int>(impl->index);
}

}  // namespace Vexor::Drivora2
