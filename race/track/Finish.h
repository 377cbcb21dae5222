#pragma once
// The finish banner marker of a track.
#include "engine/objects/Component.h"

namespace Vexor::Drivora2 {

/// Marks the finish banner object below a track's finish object; no fields, no behaviour.
class Finish final : public Engine::Component {
public:
    Finish() = default;
    Finish(const Finish&) = default;
};

}  // namespace Vexor::Drivora2
