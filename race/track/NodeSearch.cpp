#include "race/track/NodeSearch.h"

#include <cstdint>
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

}  // namespace

struct NodeSearch::Impl {
    PointCloud cloud;
    std::unique_ptr<Tree> tree;
    nanoflann::KNNResultSet<float, std::uint32_t, std::uint32_t> result{1};
    nanoflann::SearchParams params;
    std::uint32_t index = 0;
    float distance = 0.0f;
};

NodeSearch::NodeSearch() : impl(std::make_unique<Impl>()) {}
NodeSearch::~NodeSearch() = default;

void NodeSearch::Build(std::vector<Engine::Vector3> points) {
    impl->tree.reset();
    impl->cloud.points = std::move(points);
    impl->tree = std::make_unique<Tree>(3, impl->cloud, nanoflann::KDTreeSingleIndexAdaptorParams(kLeafMaxSize));
}

int NodeSearch::Count() const { return static_cast<int>(impl->cloud.points.size()); }

int NodeSearch::Nearest(const Engine::Vector3& position) {
    if (!impl->tree || impl->cloud.points.empty()) throw std::out_of_range("nearest point of an empty set");
    const float query[3] = {position.x, position.y, position.z};
    impl->result.init(&impl->index, &impl->distance);
    impl->tree->findNeighbors(impl->result, query, impl->params);
    return static_cast<int>(impl->index);
}

}  // namespace Vexor::Drivora2
