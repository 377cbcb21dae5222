#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// A 3D vector or grid cell of ints.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    /// The zero vector.
    constexpr Vector3Int() = default;
    /// A vector from its components.
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}
    /// A 2D cell widened with z = 0.
    constexpr Vector3Int(const Vector2Int& v) : x(v.x), y(v.y), z(0) {}
    /// As a float vector.
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    /// The x and y components; z is dropped.
    explicit constexpr operator Vector2Int() const { return {x, y}; }

    /// (0, 0, 0).
    static const Vector3Int zero;
    /// (1, 1, 1).
    static const Vector3Int one;
    /// (0, 1, 0).
    static const Vector3Int up;
    /// (0, -1, 0).
    static const Vector3Int down;
    /// (-1, 0, 0).
    static const Vector3Int left;
    /// (1, 0, 0).
    static const Vector3Int right;
    /// (0, 0, 1).
    static const Vector3Int forward;
    /// (0, 0, -1).
    static const Vector3Int back;

    /// Component by index: 0 is x, 1 is y, 2 is z; throws std::out_of_range otherwise.
    int& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3Int index out of range");
        }
    }
    /// Component by index: 0 is x, 1 is y, 2 is z; throws std::out_of_range otherwise.
    int operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3Int index out of range");
        }
    }

    /// Sets all three components.
    void Set(int newX, int newY, int newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    /// Squared length.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Length.
    float magnitude() const { return Mathf::Sqrt(static_cast<float>(sqrMagnitude())); }
    /// Keeps each component within the matching components of min and max.
    void Clamp(const Vector3Int& min, const Vector3Int& max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
        z = Mathf::Clamp(z, min.z, max.z);
    }

    /// Text form "(x, y, z)".
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")"; }

    /// Distance between two cells.
    static float Distance(const Vector3Int& a, const Vector3Int& b) { return Vector3Int(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    /// Smallest of each component.
    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    /// Largest of each component.
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// Product component by component.
    static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Each component of v floored.
    static Vector3Int FloorToInt(const Vector3& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)}; }
    /// Each component of v ceiled.
    static Vector3Int CeilToInt(const Vector3& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)}; }
    /// Each component of v rounded, halves to even.
    static Vector3Int RoundToInt(const Vector3& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)}; }

    /// Component-wise sum.
    friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    /// Component-wise difference.
    friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    /// Negation.
    friend constexpr Vector3Int operator-(const Vector3Int& v) { return {-v.x, -v.y, -v.z}; }
    /// Scaled by s.
    friend constexpr Vector3Int operator*(const Vector3Int& v, int s) { return {v.x * s, v.y * s, v.z * s}; }
    /// Scaled by s.
    friend constexpr Vector3Int operator*(int s, const Vector3Int& v) { return {v.x * s, v.y * s, v.z * s}; }
    /// Divided by s, truncating towards zero.
    friend constexpr Vector3Int operator/(const Vector3Int& v, int s) { return {v.x / s, v.y / s, v.z / s}; }
    /// Adds b in place.
    Vector3Int& operator+=(const Vector3Int& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    /// Subtracts b in place.
    Vector3Int& operator-=(const Vector3Int& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    /// Scales in place.
    Vector3Int& operator*=(int s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    /// Exact equality.
    friend constexpr bool operator==(const Vector3Int&, const Vector3Int&) = default;
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

}  // namespace Engine

/// Hashing, so cells can key unordered containers.
template <>
struct std::hash<Engine::Vector3Int> {
    std::size_t operator()(const Engine::Vector3Int& v) const noexcept {
        std::size_t h = std::hash<int>{}(v.x);
        h ^= std::hash<int>{}(v.y) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= std::hash<int>{}(v.z) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};
