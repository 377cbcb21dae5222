#pragma once
// The game's names as the engine shows them to the outside world.
#include "engine/platform/Identity.h"

namespace Vexor::Drivora {

/// The game's identity: product "Drivora", data folder "drivora", environment prefix "DRIVORA_".
Engine::Identity GameIdentity();

}  // namespace Vexor::Drivora
