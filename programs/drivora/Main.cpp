// The game: boots the engine on the boot scene.
#include <memory>

#include "app/CoroutineController.h"
#include "app/DataManager.h"
#include "app/DataResources.h"
#include "app/GameRecordsConfig.h"
#include "app/PersistentTimer.h"
#include "app/SaveDataManager.h"
#include "app/WorldTimeAPI.h"
#include "backend/WSItemsBackend.h"
#include "backend/WSServer.h"
#include "core/base/GameIdentity.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "programs/drivora/GameAccountHooks.h"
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
    Vexor::Drivora2::SaveDataManager::timerDailyQuest = std::make_shared<Vexor::Drivora2::PersistentTimer>("DailyQuestTimer");
    // The item code reaches the backend through the interface it declares.
    Vexor::Drivora2::IItemsBackend::Install(std::make_shared<Vexor::Drivora2::WSItemsBackend>());
    Vexor::Drivora2::WSServer::InstallGameClock();
    Vexor::Drivora2::TrackTemplates::RegisterBuiltIn();
    // The save records reach the configuration root and the folders above theirs through these.
    Vexor::Drivora2::ISaveRecordsConfig::Install(std::make_shared<Vexor::Drivora2::GameRecordsConfig>());
    GameAccountHooks::InstallWithCarsRecord();
    static const std::unique_ptr<OtherModules::PipelineSave::PipelineSaveConfig> savePipeline = OtherModules::PipelineSave::PipelineSaveConfig::CreateAuthored();
    Engine::Scenes::Register("Boot", [](Engine::Scene&) {
        Engine::GameObject::Create("DataResources").AddComponent<OtherModules::Core::DataResources>().PipelineSaveConfig = savePipeline.get();
        Engine::GameObject::Create("SaveDataManager").AddComponent<Vexor::Drivora2::SaveDataQuitHook>();
        Engine::GameObject::Create("DataManager").AddComponent<Vexor::Drivora::DataManager>().LoadBuiltInAssets();
        Engine::GameObject::Create("WorldTimeAPI").AddComponent<WorldTimeAPI>();
        Engine::GameObject::Create("InitializeGame").AddComponent<BootStarter>();
    });
    Vexor::Drivora2::CoroutineController::InitializeType();
    if (!Engine::Scenes::Load("Boot")) return 1;
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    return Engine::Loop::Run(clock);
}
