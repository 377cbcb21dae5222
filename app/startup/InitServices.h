#pragma once
// Two small start-up components that act only in a scene that holds them.
#include "engine/objects/Component.h"
#include "engine/time/Routine.h"

/// Starts the engine's online services with default options and waits for them, then asks
/// which analytics consents are required (the answer is not used; an error is ignored).
class InitWithDefault : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Routine Run();
};

namespace Vexor::Drivora {

/// Does nothing.
class InitServices : public Engine::Component {};

}  // namespace Vexor::Drivora
