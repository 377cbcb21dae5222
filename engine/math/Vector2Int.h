#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// A 2D vector or grid cell of ints.
struct Vector2Int {
    int x = 0;
    int y = 0;

    /// The zero vector.
    constexpr Vector2Int() = default;
    /// A vector from its components.
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    /// As a float vector.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    /// (0, 0).
    static const Vector2Int zero;
    /// (1, 1).
    static const Vector2Int one;
    /// (0, 1).
    static const Vector2Int up;
    /// (0, -1).
    static const Vector2Int down;
    /// (-1, 0).
    static const Vector2Int left;
    /// (1, 0).
    static const Vector2Int right;

    /// Component by index: 0 is x, 1 is y; throws std::out_of_range otherwise.
    int& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2Int index out of range");
        }
    }
    /// Component by index: 0 is x, 1 is y; throws std::out_of_range otherwise.
    int operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2Int index out of range");
        }
    }

    /// Sets both components.
    void Set(int newX, int newY) {
        x = newX;
        y = newY;
    }
    /// Squared length.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    /// Length.
    float magnitude() const { return Mathf::Sqrt(static_cast<float>(sqrMagnitude())); }
    /// Keeps each component within the matching components of min and max.
    void Clamp(const Vector2Int& min, const Vector2Int& max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
    }

    /// Text form "(x, y)".
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

    /// Distance between two cells.
    static float Distance(const Vector2Int& a, const Vector2Int& b) { return Vector2Int(a.x - b.x, a.y - b.y).magnitude(); }
    /// Smallest of each component.
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    /// Largest of each component.
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    /// Product component by component.
    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
    /// Each component of v floored.
    static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    /// Each component of v ceiled.
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    /// Each component of v rounded, halves to even.
    static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    /// Component-wise sum.
    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
    /// Component-wise difference.
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) { return {a.x - b.x, a.y - b.y}; }
    /// Negation.
    friend constexpr Vector2Int operator-(const Vector2Int& v) { return {-v.x, -v.y}; }
    /// Scaled by s.
    friend constexpr Vector2Int operator*(const Vector2Int& v, int s) { return {v.x * s, v.y * s}; }
    /// Scaled by s.
    friend constexpr Vector2Int operator*(int s, const Vector2Int& v) { return {v.x * s, v.y * s}; }
    /// Divided by s, truncating towards zero.
    friend constexpr Vector2Int operator/(const Vector2Int& v, int s) { return {v.x / s, v.y / s}; }
    /// Adds b in place.
    Vector2Int& operator+=(const Vector2Int& b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    /// Subtracts b in place.
    Vector2Int& operator-=(const Vector2Int& b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    /// Scales in place.
    Vector2Int& operator*=(int s) {
        x *= s;
        y *= s;
        return *this;
    }
    /// Exact equality.
    friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

}  // namespace Engine

/// Hashing, so cells can key unordered containers.
template <>
struct std::hash<Engine::Vector2Int> {
    std::size_t operator()(const Engine::Vector2Int& v) const noexcept {
        const std::size_t h = std::hash<int>{}(v.x);
        return h ^ (std::hash<int>{}(v.y) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};
