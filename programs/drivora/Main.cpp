// The game: boots the engine on the boot scene and runs it headless against the backend of the
// settings, up to the login screen.
#include <memory>

#include "app/account/BackendServices.h"
#include "app/account/DataResources.h"
#include "app/account/SaveDataManager.h"
#include "app/startup/GameRecordsConfig.h"
#include "app/startup/PersistentTimer.h"
#include "app/time/CoroutineController.h"
#include "backend/bridges/WSItemsBackend.h"
#include "backend/facades/WSServer.h"
#include "backend/ui/BootScene.h"
#include "backend/ui/LoginPanel.h"
#include "core/base/GameIdentity.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "items/ui/RewardScreenTemplates.h"
#include "programs/drivora/GameAccountHooks.h"
#include "programs/drivora/NoticeConsole.h"
#include "race/track/TrackTemplates.h"

namespace {

/// The login screen is where a headless run ends, with exit code 0.
class HeadlessBackendServices final : public Vexor::Drivora2::LoginBackendServices {
public:
    void OpenLogin() override {
        LoginBackendServices::OpenLogin();
        Engine::Application::Quit(0);
    }
};

}  // namespace

int main() {
    Engine::Identity::Set(Vexor::Drivora::GameIdentity());
    Vexor::Drivora2::SaveDataManager::timerDailyQuest = std::make_shared<Vexor::Drivora2::PersistentTimer>("DailyQuestTimer");
    // The lower folders reach the backend and the higher folders through the interfaces they declare.
    Vexor::Drivora2::IItemsBackend::Install(std::make_shared<Vexor::Drivora2::WSItemsBackend>());
    Vexor::Drivora2::IBackendServices::Install(std::make_shared<HeadlessBackendServices>());
    Vexor::Drivora2::WSServer::InstallGameClock();
    Vexor::Drivora2::TrackTemplates::RegisterBuiltIn();
    Vexor::Drivora2::ISaveRecordsConfig::Install(std::make_shared<Vexor::Drivora2::GameRecordsConfig>());
    GameAccountHooks::InstallWithCarsRecord();
    static const std::unique_ptr<OtherModules::PipelineSave::PipelineSaveConfig> savePipeline =
        OtherModules::PipelineSave::PipelineSaveConfig::CreateAuthored();
    Vexor::Drivora2::RegisterRewardScreenTemplates();
    Engine::Scenes::Register("Boot", [](Engine::Scene& scene) {
        Engine::Log::Info("{0} {1} started on scene '{2}'", Engine::Identity::Current().productName, Engine::Application::Version(),
                          scene.Name());
        Engine::GameObject::Create("DataResources").AddComponent<OtherModules::Core::DataResources>().PipelineSaveConfig =
            savePipeline.get();
        Engine::GameObject::Create("SaveDataManager").AddComponent<Vexor::Drivora2::SaveDataQuitHook>();
        Engine::GameObject::Create("NoticeConsole").AddComponent<NoticeConsole>();
        Vexor::Drivora2::BuildBootScene();
    });
    Vexor::Drivora2::CoroutineController::InitializeType();
    if (!Engine::Scenes::Load("Boot")) return 1;
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    return Engine::Loop::Run(clock);
}
