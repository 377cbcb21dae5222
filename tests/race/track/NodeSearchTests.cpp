// The nearest-node search against a brute-force scan.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "race/track/NodeSearch.h"

using namespace Vexor::Drivora2;
using Engine::Vector3;

namespace {

/// Every point's distance to `q` with the closest index, scanning all.
struct Scan {
    // Stays -1 when there are no points.
    int index = -1;
    // Squared, like every distance compared in these tests.
    float distance = std::numeric_limits<float>::max();
    // False when another point lies at exactly the same smallest distance; the index is then just
    // the first of them.
    bool unique = true;
};

Scan BruteForce(const std::vector<Vector3>& points, const Vector3& q) {
    Scan best;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const float d = (points[i] - q).sqrMagnitude();
        // A strictly smaller distance takes over and clears any earlier tie. Squared distances 9,
        // 4, 4 end at index 1, not unique; a further 1 moves the result to index 3, unique again.
        if (d < best.distance)
            best = {i, d, true};
        else if (d == best.distance)
            best.unique = false;
    }
    return best;
}

}  // namespace

TEST(NodeSearchTest, MatchesABruteForceScanOnTenThousandRandomQueries) {
    std::mt19937 random(2201);
    std::uniform_real_distribution<float> spread(-500.0f, 500.0f), height(-20.0f, 20.0f);
    struct Case {
        const char* what;
        std::vector<Vector3> points;
    };
    std::vector<Case> cases(3);
    cases[0].what = "scattered points";
    for (int i = 0; i < 2000; ++i) cases[0].points.push_back({spread(random), height(random), spread(random)});
    cases[1].what = "a road 3 m a node, with repeats where lines meet";
    for (int i = 0; i < 1500; ++i) {
        // The angle runs from 0 to just under 6 radians, almost a full turn, and the curve crosses
        // itself at the origin, where points far apart in index lie close together.
        const float a = 0.004f * static_cast<float>(i);
        cases[1].points.push_back({300.0f * std::cos(a), 0.0f, 200.0f * std::sin(2.0f * a)});
        // Repeats every hundredth point right after itself, 15 in all, so some queries have two
        // equally near answers.
        if (i % 100 == 0) cases[1].points.push_back(cases[1].points.back());
    }
    cases[2].what = "a single point";
    cases[2].points.push_back({1, 2, 3});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeSearch search;
        search.Build(c.points);
        ASSERT_EQ(search.Count(), static_cast<int>(c.points.size()));
        for (int q = 0; q < 10000; ++q) {
            // Queries reach beyond the points, to 600 against 500 sideways and 40 against 20 in
            // height, so the search is also asked from outside the set.
            const Vector3 query(spread(random) * 1.2f, height(random) * 2.0f, spread(random) * 1.2f);
            const Scan expected = BruteForce(c.points, query);
            const int found = search.Nearest(query);
            ASSERT_GE(found, 0);
            ASSERT_LT(found, static_cast<int>(c.points.size()));
            // Exact equality is fair because both sides use the same expression on the same
            // values. The index is compared only when the nearest point is unique, since either of
            // two tied points is a right answer.
            ASSERT_EQ((c.points[static_cast<std::size_t>(found)] - query).sqrMagnitude(), expected.distance) << "query " << q;
            if (expected.unique) {
                ASSERT_EQ(found, expected.index) << "query " << q;
            }
        }
    }
}

TEST(NodeSearchTest, AnEmptySetHasNoNearestPointUntilRebuilt) {
    NodeSearch search;
    EXPECT_THROW(search.Nearest({0, 0, 0}), std::out_of_range);
    search.Build({});
    EXPECT_THROW(search.Nearest({0, 0, 0}), std::out_of_range);
    search.Build({{0, 0, 0}, {10, 0, 0}});
    // The squared distances are 49 and 9, so the second point wins. After the next Build the same
    // query must return 0, as nothing of the larger set may remain.
    EXPECT_EQ(search.Nearest({7, 0, 0}), 1);
    search.Build({{0, 0, 0}});
    EXPECT_EQ(search.Nearest({7, 0, 0}), 0);
}

TEST(NodeSearchTest, QueriesCloseToTheRoadMatchTheScanOnEveryKindOfGround) {
    // Queries a few metres from the points, where the search answers from the points nearby:
    // along a road 3 m a node that crosses itself, on the sides of the cells the points are
    // binned in, midway between two points (ties), high above the road, and on a track far from
    // the origin whose coordinates round coarsely.
    struct Case {
        const char* what;
        Vector3 offset;  // where the road lies
        float scale;     // its size
        float lift;      // the queries' height above it
    };
    const Case cases[] = {{"a figure eight", {0, 0, 0}, 1.0f, 0.0f},
                          {"a small one", {3, -2, 1}, 0.05f, 0.0f},
                          {"high above it", {0, 0, 0}, 1.0f, 25.0f},
                          {"far from the origin", {250000.0f, 40.0f, -180000.0f}, 1.0f, 0.5f}};
    std::mt19937 random(5);
    std::uniform_real_distribution<float> aside(-12.0f, 12.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vector3> points;
        for (int i = 0; i < 1500; ++i) {
            const float a = 0.004f * static_cast<float>(i);
            points.push_back(c.offset + Vector3(300.0f * std::cos(a), 0.0f, 200.0f * std::sin(2.0f * a)) * c.scale);
            if (i % 100 == 0) points.push_back(points.back());
        }
        NodeSearch search;
        search.Build(points);
        for (int q = 0; q < 6000; ++q) {
            const Vector3& p = points[static_cast<std::size_t>(q) % points.size()];
            // The modulo wraps around, so the last point is paired with the first.
            const Vector3& next = points[(static_cast<std::size_t>(q) + 1) % points.size()];
            // The sideways spread shrinks with the road: up to 12 m at full size, 0.6 m on the
            // small one.
            Vector3 query = p + Vector3(aside(random), c.lift, aside(random)) * c.scale;
            // Where the pair is a point and its repeat, the midpoint is the point itself, which
            // ties as well.
            if (q % 3 == 0) query = (p + next) * 0.5f + Vector3(0.0f, c.lift, 0.0f);
            // Applied last, so every 21st query is a midpoint moved onto a side. An x of 13.2
            // becomes 16.
            if (q % 7 == 0) query = {8.0f * std::round(query.x / 8.0f), query.y, query.z};  // on a cell's side
            const Scan expected = BruteForce(points, query);
            const int found = search.Nearest(query);
            ASSERT_EQ((points[static_cast<std::size_t>(found)] - query).sqrMagnitude(), expected.distance) << "query " << q;
            if (expected.unique) {
                ASSERT_EQ(found, expected.index) << "query " << q;
            }
        }
    }
}
