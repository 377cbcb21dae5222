#pragma once
// The road network of the authoring scene: road lines, their connector points and junctions.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Engine {
class BezierSpline;
}

namespace Vexor::Drivora2 {

class RoadLine;

/// A connector point at one end of a road line.
class ConnectLine final : public Engine::Component {
public:
    ConnectLine() = default;
    ConnectLine(const ConnectLine&) = default;
    /// The line it belongs to.
    Engine::Ref<RoadLine> Road;
};

/// A road line between two connector points; its shape is the spline among its children.
class RoadLine final : public Engine::Component {
public:
    RoadLine() = default;
    RoadLine(const RoadLine&) = default;
    /// The connector points at the spline's start and end.
    Engine::Ref<ConnectLine> P1, P2;
    /// Split point as a fraction of the line, 0..1.
    float Split = 0.0f;

    /// The spline among the line's descendants (inactive ones included), or nullptr.
    Engine::BezierSpline* Spline() const;
    /// Sets P1 and makes this line its road.
    void SetP1(ConnectLine& p1);
    /// Sets P2 and makes this line its road.
    void SetP2(ConnectLine& p2);
};

/// A junction: the connector points that meet in it, at its object's position.
class Crossline final : public Engine::Component {
public:
    Crossline() = default;
    Crossline(const Crossline&) = default;
    /// The connector points of the lines that meet here.
    std::vector<Engine::Ref<ConnectLine>> ConnectLines;
};

}  // namespace Vexor::Drivora2
