#pragma once
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// A 2D axis-aligned rectangle of floats: position (x, y) is its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// The empty rectangle at the origin.
    constexpr Rect() = default;
    /// A rectangle from its minimum corner and size.
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    /// A rectangle from its minimum corner and size.
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// (0, 0, 0, 0).
    static const Rect zero;
    /// The rectangle spanning from (xmin, ymin) to (xmax, ymax).
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    /// Left edge, the same as x.
    constexpr float xMin() const { return x; }
    /// Bottom edge, the same as y.
    constexpr float yMin() const { return y; }
    /// Right edge, x + width.
    constexpr float xMax() const { return x + width; }
    /// Top edge, y + height.
    constexpr float yMax() const { return y + height; }
    /// (x, y).
    constexpr Vector2 position() const { return {x, y}; }
    /// (width, height).
    constexpr Vector2 size() const { return {width, height}; }
    /// The middle point.
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// (xMin, yMin).
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    /// (xMax, yMax).
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    /// Moves the left edge, keeping the right edge where it is.
    void SetXMin(float value) {
        const float right = xMax();
        x = value;
        width = right - x;
    }
    /// Moves the bottom edge, keeping the top edge where it is.
    void SetYMin(float value) {
        const float top = yMax();
        y = value;
        height = top - y;
    }
    /// Moves the right edge, keeping the left edge where it is.
    void SetXMax(float value) { width = value - x; }
    /// Moves the top edge, keeping the bottom edge where it is.
    void SetYMax(float value) { height = value - y; }
    /// Moves the rectangle so its middle is at value, keeping its size.
    void SetCenter(const Vector2& value) {
        x = value.x - width * 0.5f;
        y = value.y - height * 0.5f;
    }

    /// Whether point is inside: min edges included, max edges excluded.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    /// Like Contains(point), but with allowInverse a negative width or height is treated as flipped.
    constexpr bool Contains(const Vector2& point, bool allowInverse) const {
        return allowInverse ? Normalized(*this).Contains(point) : Contains(point);
    }
    /// Whether the two rectangles share some area; touching edges do not count.
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    /// Like Overlaps(other), but with allowInverse negative sizes are treated as flipped.
    constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        return allowInverse ? Normalized(*this).Overlaps(Normalized(other)) : Overlaps(other);
    }

    /// Text form "(x:0.00, y:0.00, width:0.00, height:0.00)".
    std::string ToString() const;

    /// Exact equality of all four fields.
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

private:
    static constexpr Rect Normalized(const Rect& r) {
        return MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()), Mathf::Max(r.xMin(), r.xMax()),
                          Mathf::Max(r.yMin(), r.yMax()));
    }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace Engine
