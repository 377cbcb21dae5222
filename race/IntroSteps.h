#pragma once
// The opening steps of a race: the first-race cinematic, the boss intro, the track fly-through
// and the car presentation. Each starts with an operation taking a completion action.
#include <functional>
#include <string>

#include "engine/objects/Component.h"

namespace Vexor::Drivora2 {

/// What every opening step shares: a hook told of each entry operation.
class IntroStep : public Engine::Component {
public:
    /// Called at every entry operation with its name (for the race's observers and tests).
    std::function<void(const std::string&)> onEntry;
};

}  // namespace Vexor::Drivora2

// Each opening step has a file of its own.
#include "race/IntroBeginGame.h"
#include "race/IntroduceBoss.h"
#include "race/IntroduceCarControl.h"
#include "race/IntroduceMapController.h"
