// The game: boots the engine on the boot scene.
#include "core/base/GameIdentity.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "race/TrackTemplates.h"

namespace {

/// Stand-in start-up controller until the real boot sequence lands: logs and quits.
class BootStarter final : public Engine::Component {
public:
    void Start() override {
        Engine::Log::Info("{0} {1} started on scene '{2}'", Engine::Identity::Current().productName, Engine::Application::Version(), GetGameObject().GetScene().Name());
        Engine::Application::Quit(0);
    }
};

}  // namespace

int main() {
    Engine::Identity::Set(Vexor::Drivora::GameIdentity());
    Vexor::Drivora2::TrackTemplates::RegisterBuiltIn();
    Engine::Scenes::Register("Boot", [](Engine::Scene&) { Engine::GameObject::Create("InitializeGame").AddComponent<BootStarter>(); });
    if (!Engine::Scenes::Load("Boot")) return 1;
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    return Engine::Loop::Run(clock);
}
