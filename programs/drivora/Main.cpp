// The game: boots the engine on the boot scene.
#include <memory>

#include "app/CoroutineController.h"
#include "app/DataManager.h"
#include "app/PersistentTimer.h"
#include "app/SaveDataManager.h"
#include "app/WorldTimeAPI.h"
#include "backend/WSItemsBackend.h"
#include "backend/WSServer.h"
#include "core/base/GameIdentity.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "items/BoxAdsSaveData.h"
#include "items/BoxSaveData.h"
#include "items/ui/RewardScreenTemplates.h"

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
    Vexor::Drivora2::SaveDataManager::timerDailyQuest = std::make_shared<Vexor::Drivora2::PersistentTimer>("DailyQuestTimer");
    // The item code reaches the backend through the interface it declares.
    Vexor::Drivora2::IItemsBackend::Install(std::make_shared<Vexor::Drivora2::WSItemsBackend>());
    Vexor::Drivora2::WSServer::InstallGameClock();
    // The misc account record holds the key boxes' and the ads box's states.
    Vexor::Drivora2::BoxSaveData::Register();
    Vexor::Drivora::BoxAdsSaveData::Register();
    Vexor::Drivora2::RegisterRewardScreenTemplates();
    Engine::Scenes::Register("Boot", [](Engine::Scene&) {
        Engine::GameObject::Create("DataManager").AddComponent<Vexor::Drivora::DataManager>().LoadBuiltInAssets();
        Engine::GameObject::Create("WorldTimeAPI").AddComponent<WorldTimeAPI>();
        Engine::GameObject::Create("InitializeGame").AddComponent<BootStarter>();
    });
    Vexor::Drivora2::CoroutineController::InitializeType();
    if (!Engine::Scenes::Load("Boot")) return 1;
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    return Engine::Loop::Run(clock);
}
