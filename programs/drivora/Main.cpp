// The game: boots the engine on the boot scene and runs it headless against the backend of the
// settings, up to the login screen.
#include "core/base/GameIdentity.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "programs/drivora/Wiring.h"

int main() {
    Engine::Identity::Set(Vexor::Drivora::GameIdentity());
    Drivora::Game::Wire();
    if (!Engine::Scenes::Load("Boot")) return 1;
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    return Engine::Loop::Run(clock);
}
