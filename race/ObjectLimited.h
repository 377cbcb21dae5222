#pragma once
// A scenery marker: the weakest graphics detail at which its object is kept.
#include "engine/objects/Component.h"

namespace Vexor::Drivora2 {

/// Marks an object that the level-detail controller removes on lower detail settings.
class ObjectLimited : public Engine::Component {
public:
    enum class LimitType { Always = 0, HideOnLowDevice = 1, HideOnLowAndMediumDevice = 2 };

    /// Always: kept; HideOnLowDevice: removed at detail 0; HideOnLowAndMediumDevice: at 0 and 1.
    LimitType Limit = LimitType::Always;
};

}  // namespace Vexor::Drivora2
