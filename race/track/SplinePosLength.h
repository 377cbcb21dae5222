#pragma once
// Spline samples and lookup results.
#include "engine/math/Vector3.h"

namespace Vexor::Drivora2 {

/// Position, normal and direction of a sample, as a value.
struct OutVertex {
    Engine::Vector3 Position;
    Engine::Vector3 Normal;
    Engine::Vector3 Direction;
};

/// One spline sample with its cumulative length.
struct SplinePosLength {
    /// Position (m).
    Engine::Vector3 Position;
    /// Up direction.
    Engine::Vector3 Normal;
    /// Tangent (not necessarily unit).
    Engine::Vector3 Direction;
    /// Length from the first sample of its list (m).
    float Distance = 0.0f;

    /// The sample's position, normal and direction.
    OutVertex GetVertex() const { return {Position, Normal, Direction}; }
};

/// A point found by distance along samples.
struct SplinePoint {
    /// Sample index where the next lookup may resume.
    int Hint = 0;
    /// Position (m).
    Engine::Vector3 Position;
    /// Up direction.
    Engine::Vector3 Normal;
    /// Direction of travel.
    Engine::Vector3 Direction;
};

}  // namespace Vexor::Drivora2
