#pragma once
// Settings of the track export in the authoring scene.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace Vexor::Drivora2 {

class RacingTrack;

/// The export step's view of the track being edited and of the turn arrows.
class RacingTrackConfig final : public Engine::Component {
public:
    RacingTrackConfig() = default;
    RacingTrackConfig(const RacingTrackConfig&) = default;
    /// The track being edited.
    Engine::Ref<RacingTrack> CurrentTrack;
    /// Asset folder of the export.
    std::string ExportFolder;
    /// Height offset of the turn arrows (m).
    float ArrowOffsetY = 0.0f;
    /// Size of the turn arrows (m).
    float ArrowHeight = 0.0f;
    /// Height of the turn walls (m).
    float ArrowCollisionHeight = 3.0f;
};

/// Settings of a track export run.
class RacingTrackExporter final : public Engine::Component {
public:
    RacingTrackExporter() = default;
    RacingTrackExporter(const RacingTrackExporter&) = default;
    /// The chapter's name in the export.
    std::string ChapterName;
    /// Distance between points (m, 0.5..10); the point operations step a fixed 3 m.
    float PointDistance = 3.0f;
};

}  // namespace Vexor::Drivora2
