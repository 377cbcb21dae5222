#pragma once
// Authoring tools on track objects: chapter and track numbers, and the introduction camera paths.
#include <string_view>
#include <utility>

#include "engine/objects/Component.h"

namespace Vexor::Drivora2 {

class NodeInfor;
class SplineInfor;
class TrackInfor;

/// Reads chapter and track numbers from track identifiers and object names.
class ReadTrackData final : public Engine::Component {
public:
    ReadTrackData() = default;
    ReadTrackData(const ReadTrackData&) = default;
    /// The track's ID split at "-" into (chapter, track); throws std::invalid_argument when it has no
    /// second part or a part is not a number.
    static std::pair<int, int> getChapterAndTrack(const TrackInfor& trackInfor);
    /// The name split at "-", the first run of digits of each of the first two parts ("C2-Track 10"
    /// gives (2, 10)); throws std::invalid_argument when a part has none.
    static std::pair<int, int> getChapterAndTrack(std::string_view arrowOrTrackdataObjectName);
};

/// Fills the introduction's camera paths among its object's children from the navigation graph of
/// the track above it, on the engine's random source.
class GenerateIntroducePath final : public Engine::Component {
public:
    GenerateIntroducePath() = default;
    GenerateIntroducePath(const GenerateIntroducePath&) = default;
    /// For every smooth path among the children: starts it at a random node of the first 70 % of
    /// the graph, with waypoints 4 m above that node and the nodes 75 m and 150 m further on.
    /// A path of fewer than three waypoints is an authoring error (logged) that ends the generation.
    void Gen();
    /// The node reached `metres` further along first next nodes, or the last one reached where a
    /// node has no next; nullptr with the error "Khong tim duoc node!" when the graph runs out first.
    static NodeInfor* NodeFurther(SplineInfor& graph, NodeInfor& from, float metres = 75.0f);
};

}  // namespace Vexor::Drivora2
