#pragma once
// Nearest-point search over a fixed set of 3D points (the nodes of a navigation graph).
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace Vexor::Drivora2 {

/// A k-d tree over points, built once and queried for the single closest point, with a grid of the
/// points on the ground plane that answers first for queries close to them (when it is sure of
/// the tree's answer). Queries allocate nothing: they reuse one result record, so they must not
/// overlap (main thread only).
class NodeSearch {
public:
    NodeSearch();
    ~NodeSearch();
    NodeSearch(const NodeSearch&) = delete;
    NodeSearch& operator=(const NodeSearch&) = delete;

    /// Builds the tree over `points`, at most 2 points a leaf; the list is kept.
    void Build(std::vector<Engine::Vector3> points);
    /// Number of points of the last build.
    int Count() const;
    /// Index of the point nearest to `position` by straight-line distance; throws std::out_of_range
    /// when the tree holds no points.
    int Nearest(const Engine::Vector3& position);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Vexor::Drivora2
