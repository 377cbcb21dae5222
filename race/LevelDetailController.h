#pragma once
// Removes costly scenery on weaker graphics settings when the race scene starts.
#include "engine/objects/Component.h"

namespace Vexor::Drivora2 {

/// When its object is created, removes the objects below it whose ObjectLimited mark asks to be
/// hidden at the saved graphics detail: at 0 those hidden on low devices, at 1 those hidden on
/// low and medium ones. Does nothing before the account save set exists.
class LevelDetailController : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Vexor::Drivora2
