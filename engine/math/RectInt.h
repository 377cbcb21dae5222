#pragma once
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

namespace Engine {

/// A 2D axis-aligned rectangle of ints, such as a block of grid cells or pixels.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// The empty rectangle at the origin.
    constexpr RectInt() = default;
    /// A rectangle from its corner and size.
    constexpr RectInt(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}
    /// A rectangle from its corner and size.
    constexpr RectInt(const Vector2Int& position, const Vector2Int& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// Left edge; the smaller of x and x + width.
    constexpr int xMin() const { return Mathf::Min(x, x + width); }
    /// Bottom edge; the smaller of y and y + height.
    constexpr int yMin() const { return Mathf::Min(y, y + height); }
    /// Right edge (exclusive); the larger of x and x + width.
    constexpr int xMax() const { return Mathf::Max(x, x + width); }
    /// Top edge (exclusive); the larger of y and y + height.
    constexpr int yMax() const { return Mathf::Max(y, y + height); }
    /// (x, y).
    constexpr Vector2Int position() const { return {x, y}; }
    /// (width, height).
    constexpr Vector2Int size() const { return {width, height}; }
    /// (xMin, yMin).
    constexpr Vector2Int min() const { return {xMin(), yMin()}; }
    /// (xMax, yMax).
    constexpr Vector2Int max() const { return {xMax(), yMax()}; }
    /// The middle point, which may fall between cells.
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Makes the rectangle span from min to max.
    void SetMinMax(const Vector2Int& min, const Vector2Int& max) {
        x = min.x;
        y = min.y;
        width = max.x - min.x;
        height = max.y - min.y;
    }

    /// Whether the cell at position is inside: min edges included, max edges excluded.
    constexpr bool Contains(const Vector2Int& position) const {
        return position.x >= xMin() && position.y >= yMin() && position.x < xMax() && position.y < yMax();
    }
    /// Whether the two rectangles share at least one cell.
    constexpr bool Overlaps(const RectInt& other) const {
        return other.xMin() < xMax() && other.xMax() > xMin() && other.yMin() < yMax() && other.yMax() > yMin();
    }

    /// Text form "(x:0, y:0, width:0, height:0)".
    std::string ToString() const {
        return "(x:" + std::to_string(x) + ", y:" + std::to_string(y) + ", width:" + std::to_string(width) +
               ", height:" + std::to_string(height) + ")";
    }

    /// Exact equality of all four fields.
    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace Engine
