#pragma once
// Turn-sign markers placed along a track.
#include <array>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/track/TMath.h"

namespace Vexor::Drivora2 {

class NodeInfor;

/// A turn sign under a track's sign container; the graph bake tells every node the next sign ahead.
class SignRoad final : public Engine::Component {
public:
    /// The kind of warning a sign gives.
    enum class RoadSign { None = 0, Left = 1, Right = 2, CheckLeft = 3, CheckRight = 4, TurnBack = 5 };

    SignRoad() = default;
    SignRoad(const SignRoad&) = default;

    /// The kind of warning.
    RoadSign Sign = RoadSign::None;

    /// The graph node nearest to the sign, found first when not known yet; nullptr when the sign
    /// is not on a track with a graph.
    NodeInfor* NearestNodeInfor();
    /// Finds the node nearest to the sign's position in the graph of the track above it.
    void GetNearestNodeInfor();
    /// Resolves the nearest node on the sign's first frame.
    void Start() override { GetNearestNodeInfor(); }

private:
    Engine::Ref<NodeInfor> nearestNodeInfor;
};

template <>
struct EnumValues<SignRoad::RoadSign> {
    static constexpr std::array values = {SignRoad::RoadSign::None,      SignRoad::RoadSign::Left,       SignRoad::RoadSign::Right,
                                          SignRoad::RoadSign::CheckLeft, SignRoad::RoadSign::CheckRight, SignRoad::RoadSign::TurnBack};
};

}  // namespace Vexor::Drivora2
