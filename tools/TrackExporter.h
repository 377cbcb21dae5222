#pragma once
// The export step: a road network with its routes becomes a built track file.
#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// Builds tracks from network descriptions (see RoadNetwork) with these keys besides:
/// "StartAt" (metres along the main route's race points where the start line stands), "FinishAt"
/// (the same for the finish; below 0 the last race point), "Trigger" (size of the start and finish
/// volumes, m), "Signs" ([{"Sign": kind number, "At": metres}], placed beside the road) and
/// "IntroSeed" (the random seed of the introduction's camera paths).
class TrackExporter {
public:
    /// The track file of a network: the track asset from the builder's points (sub polylines joined
    /// to the main-route nodes nearest their ends, without their points that lie within the main
    /// road's width of the main route), the baked graph with its turn values, sign data
    /// and distances to the finish, eight spawn points, the start and finish volumes, the length and
    /// lap checkpoints, road, junction and wall meshes, and two introduction paths. The authoring
    /// objects are removed again. Throws std::runtime_error naming the track, the fault and its JSON
    /// path when it cannot be built; a faulty network (see RoadNetwork) is refused before building.
    static Engine::Json Build(const Engine::Json& network);
};

}  // namespace Vexor::Drivora2
