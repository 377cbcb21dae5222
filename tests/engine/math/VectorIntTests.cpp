#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "engine/math/RectInt.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using Testing::Near;

TEST(Vector2Int, ArithmeticIsExact) {
    const Vector2Int a(3, -4);
    EXPECT_EQ(a + Vector2Int(1, 1), Vector2Int(4, -3));
    EXPECT_EQ(a - Vector2Int(1, 1), Vector2Int(2, -5));
    EXPECT_EQ(a * 3, Vector2Int(9, -12));
    EXPECT_EQ(-a, Vector2Int(-3, 4));
    EXPECT_EQ(Vector2Int(7, -7) / 2, Vector2Int(3, -3));
    EXPECT_EQ(a.sqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(a.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector2Int::Distance({1, 1}, {4, 5}), 5.0f);
}

TEST(Vector2Int, RoundingFromFloatsFollowsEachRule) {
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.7f}), Vector2Int(-1, 1));
    EXPECT_EQ(Vector2Int::CeilToInt({-0.5f, 1.2f}), Vector2Int(0, 2));
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.6f}), Vector2Int(2, -2));
    EXPECT_EQ(Vector3Int::FloorToInt({-2.1f, 0.0f, 3.9f}), Vector3Int(-3, 0, 3));
}

TEST(Vector2Int, ClampKeepsEachComponentInItsRange) {
    Vector2Int v(10, -10);
    v.Clamp({0, 0}, {5, 5});
    EXPECT_EQ(v, Vector2Int(5, 0));
    Vector3Int w(1, 20, -3);
    w.Clamp({0, 0, 0}, {4, 4, 4});
    EXPECT_EQ(w, Vector3Int(1, 4, 0));
}

TEST(Vector2Int, ConvertsToFloatVectors) {
    const Vector2 asFloat = Vector2Int(2, -3);
    EXPECT_TRUE(Near(asFloat, {2, -3}));
    const Vector3 asFloat3 = Vector3Int(1, 2, 3);
    EXPECT_TRUE(Near(asFloat3, {1, 2, 3}));
    const Vector3Int widened = Vector2Int(4, 5);
    EXPECT_EQ(widened, Vector3Int(4, 5, 0));
    EXPECT_EQ(static_cast<Vector2Int>(Vector3Int(4, 5, 6)), Vector2Int(4, 5));
}

TEST(Vector2Int, CellsCanKeyUnorderedContainers) {
    std::unordered_set<Vector2Int> cells;
    for (int x = -5; x <= 5; ++x)
        for (int y = -5; y <= 5; ++y) cells.insert({x, y});
    EXPECT_EQ(cells.size(), 121u);
    EXPECT_EQ(cells.count({-5, 5}), 1u);
    EXPECT_EQ(cells.count({6, 0}), 0u);
    std::unordered_set<Vector3Int> voxels{{1, 2, 3}, {3, 2, 1}, {1, 2, 3}};
    EXPECT_EQ(voxels.size(), 2u);
}

TEST(Vector3Int, NeighbouringCellsHashApart) {
    std::unordered_set<std::size_t> hashes;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) hashes.insert(std::hash<Vector3Int>{}({x, y, z}));
    EXPECT_EQ(hashes.size(), 27u);
    std::unordered_set<std::size_t> flat;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) flat.insert(std::hash<Vector2Int>{}({x, y}));
    EXPECT_EQ(flat.size(), 9u);
}

TEST(Vector3Int, IndexingReachesComponentsAndRejectsOthers) {
    Vector3Int v(1, 2, 3);
    v[1] = 7;
    EXPECT_EQ(v, Vector3Int(1, 7, 3));
    EXPECT_THROW(v[3], std::out_of_range);
    const Vector2Int u(1, 2);
    EXPECT_EQ(u[0], 1);
    EXPECT_THROW(u[-1], std::out_of_range);
}

TEST(Vector3Int, ToStringListsIntegers) {
    EXPECT_EQ(Vector3Int(1, -2, 3).ToString(), "(1, -2, 3)");
    EXPECT_EQ(Vector2Int(0, 5).ToString(), "(0, 5)");
    EXPECT_EQ(RectInt(1, 2, 3, 4).ToString(), "(x:1, y:2, width:3, height:4)");
}

TEST(RectInt, ContainsIncludesMinCellsAndExcludesMaxCells) {
    const RectInt r(2, 3, 4, 5);
    struct Case {
        Vector2Int cell;
        bool inside;
    };
    const Case cases[] = {{{2, 3}, true}, {{5, 7}, true}, {{6, 3}, false}, {{2, 8}, false}, {{1, 4}, false}, {{4, 5}, true}};
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.cell), c.inside) << c.cell.ToString();
    // A negative size spans the cells on the other side of x, y.
    const RectInt flipped(6, 8, -4, -5);
    EXPECT_EQ(flipped.min(), Vector2Int(2, 3));
    EXPECT_TRUE(flipped.Contains({2, 3}));
    EXPECT_FALSE(flipped.Contains({6, 8}));
}

TEST(RectInt, OverlapsNeedsASharedCell) {
    const RectInt r(0, 0, 4, 4);
    EXPECT_TRUE(r.Overlaps({3, 3, 2, 2}));
    EXPECT_FALSE(r.Overlaps({4, 0, 2, 2}));
    EXPECT_FALSE(r.Overlaps({0, -2, 4, 2}));
    EXPECT_TRUE(r.Overlaps({-1, -1, 6, 6}));
}

TEST(RectInt, SetMinMaxAndCenterDescribeTheSameArea) {
    RectInt r;
    r.SetMinMax({-2, 1}, {3, 5});
    EXPECT_EQ(r, RectInt(-2, 1, 5, 4));
    EXPECT_TRUE(Near(r.center(), {0.5f, 3.0f}));
    EXPECT_EQ(r.max(), Vector2Int(3, 5));
}

}  // namespace
}  // namespace Engine
