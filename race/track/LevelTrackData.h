#pragma once
// The track's pointer to its asset.
#include <memory>

#include "engine/objects/Component.h"
#include "race/track/LevelTrack.h"

namespace Vexor::Drivora2 {

/// Holds the track asset of the track object it sits on; no behaviour.
class LevelTrackData final : public Engine::Component {
public:
    LevelTrackData() = default;
    LevelTrackData(const LevelTrackData&) = default;
    /// The asset (shared by every copy of the track).
    std::shared_ptr<LevelTrack> Data;
};

}  // namespace Vexor::Drivora2
