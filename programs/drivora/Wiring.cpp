/*
 * Puts the program together: ports get their implementations, templates are registered, and scenes
 * are registered as functions that build them on loading. The small adapter classes translate port
 * calls into calls on the item folder and the backend. Configuration that both ports and scene
 * objects use lives in function-local statics, so it outlasts any one scene and is the same object
 * for all its users. Ports are installed before any scene builder can run, and the builders count
 * on that.
 */
#include "programs/drivora/Wiring.h"

#include <memory>

#include "app/account/DataResources.h"
#include "app/account/SaveDataManager.h"
#include "app/account/ports/BackendProfile.h"
#include "app/account/ports/BackendServices.h"
#include "app/account/ports/CarsRecord.h"
#include "app/account/ports/DailyQuestProgress.h"
#include "app/account/ports/DailyQuestTimer.h"
#include "app/account/ports/ItemInventory.h"
#include "app/content/DataManager.h"
#include "app/content/LoaderCarContent.h"
#include "app/scenes/GameScenes.h"
#include "app/screens/ScreenItemsPopups.h"
#include "app/startup/GameRecordsConfig.h"
#include "app/startup/PersistentTimer.h"
#include "app/time/CoroutineController.h"
#include "app/time/ports/TimeServer.h"
#include "app/tracking/ports/TrackingLines.h"
#include "backend/bridges/WSDailyQuests.h"
#include "backend/bridges/WSItemsBackend.h"
#include "backend/connection/WSFacade.h"
#include "backend/connection/WSLog.h"
#include "backend/facades/WSServer.h"
#include "backend/facades/WSUser.h"
#include "backend/ui/BootScene.h"
#include "backend/ui/CommandNoticePopup.h"
#include "backend/ui/login/LoginPanel.h"
#include "backend/ui/login/ports/LobbyEntry.h"
#include "core/base/UiSounds.h"
#include "core/sound/RacingSoundManager.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Identity.h"
#include "engine/platform/Log.h"
#include "items/BoxAdsState.h"
#include "items/CarConfigContainer.h"
#include "items/CarConfigSO.h"
#include "items/CarsSaveData.h"
#include "items/ItemData.h"
#include "items/ItemInventory.h"
#include "items/ui/RewardScreenTemplates.h"
#include "multiplayer/GameNetPortal.h"
#include "multiplayer/TransformReplication.h"
#include "multiplayer/ui/ChampionshipPanel.h"
#include "multiplayer/ui/FindMatchRankingPanel.h"
#include "multiplayer/ui/GameLocalPlayer.h"
#include "multiplayer/ui/MultiConfig.h"
#include "multiplayer/ui/RaceClientPort.h"
#include "multiplayer/ui/RecordReplayManager.h"
#include "multiplayer/ui/RoomBrowser.h"
#include "multiplayer/ui/WS_ShadowRace.h"
#include "multiplayer/ui/WaitRoomPanel.h"
#include "programs/drivora/NoticeConsole.h"
#include "programs/drivora/RaceBackend.h"
#include "programs/drivora/ResultServices.h"
#include "race/RaceScene.h"
#include "race/car/CarTemplates.h"
#include "race/ports/FreeRoamRewards.h"
#include "race/ports/RaceInput.h"
#include "race/track/TrackTemplates.h"
#include "race_ui/EndGameCinematic.h"
#include "race_ui/EndGamePopup.h"
#include "race_ui/InGameInput.h"
#include "race_ui/InGameUI.h"
#include "race_ui/InGameUIScene.h"
#include "race_ui/PodiumScene.h"
#include "race_ui/StartGUI.h"

namespace Drivora::Game {
namespace {

using namespace Vexor::Drivora2;

/// The entry into the game ends a headless run, with exit code 0, until the lobby exists.
class HeadlessLobbyEntry final : public ILobbyEntry {
public:
    // The name is only logged: whichever scene is entered, the outcome is the same.
    void SceneEntered(const std::string& sceneName) override {
        Engine::Log::Info("Entered the scene {0}: the run ends here", sceneName);
        Engine::Application::Quit(0);
    }
};

/// The account's inventory, ads box ladders and claims, as the item folder keeps them.
class GameAccountInventory final : public IAccountInventory {
public:
    void LoadInventory() override { OtherModules::Inventory::ItemInventory::Load(); }
    void EndInventory() override {
        // Tested first, so that ending an inventory that was not initialized does nothing.
        if (OtherModules::Inventory::ItemInventory::Initialized()) OtherModules::Inventory::ItemInventory::Instance().Dispose();
    }
    Vexor::Drivora::AdsBoxLadder AdsBoxLadderOf(std::int32_t chapterRewardIndex) override {
        return Vexor::Drivora::BoxAdsState::LadderOf(chapterRewardIndex);
    }
    void Claim(const ItemStack& item, const std::string& position) override {
        // A temporary ItemData is made just to run its Claim; nothing of it is kept here, so the
        // lasting effect is whatever Claim itself records.
        OtherModules::Inventory::ItemData(item.i, item.a).Claim(false, position);
    }
};

/// Free-roam reward points claimed into the item inventory.
class GameFreeRoamRewards final : public IFreeRoamRewards {
public:
    void Claim(FreeRoamRewardPoint& point) override {
        // Set on the caller's own point, through the reference, and before the claim, so code that
        // runs during the claim already sees it true.
        point.ic = true;
        OtherModules::Inventory::ItemData(point.rd.i, point.rd.a).Claim(false, kClaimSource);
        // Follows the claim, so that the cart goes out after the item was claimed.
        // GameAccountInventory::Claim makes no such call, so its callers must not expect one.
        OtherModules::Inventory::ItemInventory::Instance().SendWSCart({}, {}, true, false);
    }
};

/// The signed-in player's profile on the backend.
class GameBackendProfile final : public IBackendProfile {
public:
    // The port has no way to report a result, so the last two arguments stay empty and a caller
    // learns nothing of the outcome.
    void UpdateUserXP(std::int64_t level, std::int64_t xp) override { WSUser::UpdateUserXP(level, xp, {}, {}); }
    // An absent id becomes an empty string, so callers test for empty and not for a missing value.
    std::string BackendUserId() override { return WSFacade::UserID().value_or(""); }
};

/// The multiplayer configuration, loaded once for the whole run.
std::shared_ptr<MultiConfigContainer> MultiConfig() {
    // The static keeps one reference of its own, so the raw pointer that BuildBoot takes from it
    // stays valid even when no port holds the configuration any more.
    static const std::shared_ptr<MultiConfigContainer> config = MultiConfigContainer::LoadBuiltIn();
    return config;
}

/// The ports of the lower folders, each with the game's implementation.
void InstallPorts() {
    // Each line pairs one port with the object that serves it. Code in the lower folders asks for
    // the port and never includes the implementation's header, so swapping an implementation
    // touches only its line here.
    IBackendServices::Install(std::make_shared<LoginBackendServices>());
    ILobbyEntry::Install(std::make_shared<HeadlessLobbyEntry>());
    IItemsBackend::Install(std::make_shared<WSItemsBackend>());
    ISaveRecordsConfig::Install(std::make_shared<GameRecordsConfig>());
    IAccountInventory::Install(std::make_shared<GameAccountInventory>());
    IFreeRoamRewards::Install(std::make_shared<GameFreeRoamRewards>());
    IBackendProfile::Install(std::make_shared<GameBackendProfile>());
    // The record comes from CarsSaveData instead of being made here like its neighbours, so how it
    // is made and shared stays up to that class.
    CarsRecordSlot::Install(CarsSaveData::AccountRecord());
    DailyQuestTimerSlot::Install(std::make_shared<PersistentTimer>("DailyQuestTimer"));
    ITimeServer::Install(std::make_shared<WSTimeServer>());
    ITrackingLines::Install(std::make_shared<WSTrackingLines>());
    INoticePopup::Install(std::make_shared<CommandNoticePopup>());
    Vexor::Drivora2::IRoomScreens::Install(std::make_shared<Vexor::Drivora2::GameRoomScreens>());
    Vexor::Drivora2::IRoomSession::Install(std::make_shared<Vexor::Drivora2::RoomSessionPort>());
    Vexor::Drivora2::IGameNetPortal::Install(std::make_shared<Vexor::Drivora2::RaceSessionPort>());
    Vexor::Drivora2::ILocalPlayer::Install(std::make_shared<Vexor::Drivora2::GameLocalPlayer>());
    // The first call of MultiConfig(), so the built-in configuration is loaded while the ports are
    // installed and not when the boot scene is built.
    Vexor::Drivora2::IRaceClient::Install(std::make_shared<Vexor::Drivora2::RaceClientPort>(MultiConfig()));
    Vexor::Drivora2::IRecordReplayManager::Install(std::make_shared<Vexor::Drivora2::RecordReplayPort>());
    Vexor::Drivora2::IShadowRunUploader::Install(std::make_shared<Vexor::Drivora2::ShadowRunUploader>());
    Vexor::Drivora2::IWS_ShadowRace::Install(std::make_shared<Vexor::Drivora2::ShadowRacePort>());
    ICarContent::Install(std::make_shared<LoaderCarContent>());
    IItemsPopups::Install(std::make_shared<ScreenItemsPopups>());
    ICarCatalogue::Install(std::make_shared<Vexor::Drivora::LoadedCarCatalogue>());
    IDailyQuests::Install(std::make_shared<WSDailyQuests>());
    Vexor::Lib::UI::IUiSoundPlayer::Install(std::make_shared<Vexor::Drivora::RacingUiSounds>());
    IRaceInput::Install(std::make_shared<InGameInputPort>());
    IInGameUI::Install(std::make_shared<InGameUIPort>());
    IStartGUI::Install(std::make_shared<StartGUIPort>());
    ITransformReplication::Install(std::make_shared<TQNetwork::NetTransformReplication>());
    IRaceBackend::Install(std::make_shared<WSRaceBackend>());
    IEndGamePopup::Install(std::make_shared<EndGamePopupPort>());
    IEndGameCinematic::Install(std::make_shared<EndGameCinematicPort>());
    IResultBackend::Install(std::make_shared<WSResultBackend>());
    IResultSession::Install(std::make_shared<GameResultSession>());
}

/// The authored save pipeline and the garage configuration, kept for the whole run.
struct KeptAssets {
    // Owned here because the boot scene's DataResources gets only a raw pointer to it; the owner
    // must outlive that component.
    std::unique_ptr<OtherModules::PipelineSave::PipelineSaveConfig> savePipeline =
        OtherModules::PipelineSave::PipelineSaveConfig::CreateAuthored();
    // Loaded together with the pipeline at the first Kept() call and held until the program exits;
    // BuildBoot itself takes only the pipeline.
    std::unique_ptr<CarConfigContainer> garage = CarConfigContainer::LoadBuiltIn();
};

KeptAssets& Kept() {
    // Made at the first call, which comes from BuildBoot, so Wire alone does not load these
    // assets. A boot scene that is loaded again gets the same objects, not fresh copies.
    static KeptAssets kept;
    return kept;
}

/// The boot scene of the game, with the save set's objects and the notice console.
void BuildBoot(Engine::Scene& scene) {
    Engine::Log::Info("{0} {1} started on scene '{2}'", Engine::Identity::Current().productName, Engine::Application::Version(),
                      scene.Name());
    // The field is filled after AddComponent returns, so anything the component does inside that
    // call can't see the configuration yet.
    Engine::GameObject::Create("DataResources").AddComponent<OtherModules::Core::DataResources>().PipelineSaveConfig =
        Kept().savePipeline.get();
    Engine::GameObject::Create("SaveDataManager").AddComponent<SaveDataQuitHook>();
    Engine::GameObject::Create("NoticeConsole").AddComponent<NoticeConsole>();
    // The client's room session, idle until a room screen starts it.
    Engine::GameObject::Create("NetworkManager").AddComponent<Vexor::Drivora2::GameNetPortal>();
    // The returned data, panel and popup objects may each be null, so each is tested on its own
    // and a missing one leaves the others filled.
    const BootSceneObjects objects = BuildBootScene();
    // The same configuration object that the race client port was given in InstallPorts, so menus
    // and race can't drift apart.
    if (objects.data) objects.data->ConfigMulti = MultiConfig().get();
    // The ways into a room: the room, the browser and the ranked search on the panel layer, the
    // create and password dialogs on the popup layer.
    if (objects.panels) objects.panels->AddTemplate("WaitRoomPanel").AddTemplate("ListRoomPanel").AddTemplate("FindMatchRankingPanel");
    // The templates are named by string here, so the names must match those under which Wire's
    // registrations list them.
    if (objects.popups) objects.popups->AddTemplate("CreateRoomPopup").AddTemplate("JoinRoomPopup");
}

}  // namespace

void Wire() {
    // Ports come first, so that the registrations below and the scene builders later find them in
    // place.
    InstallPorts();
    TrackTemplates::RegisterBuiltIn();
    CarTemplates::RegisterBuiltIn();
    RegisterBootTemplates();
    RegisterRewardScreenTemplates();
    Vexor::Drivora2::WaitRoomPanel::RegisterTemplates();
    Vexor::Drivora2::ChampionshipPanel::RegisterTemplates();
    Vexor::Drivora2::RegisterRoomBrowserTemplates();
    Vexor::Drivora2::FindMatchRankingPanel::RegisterTemplates();
    RegisterPodiumTemplates();
    // Only the function is handed over: no boot object exists until the scene loads, by which time
    // the rest of Wire has run.
    Engine::Scenes::Register("Boot", BuildBoot);
    // The three builders get nothing from each other, so whatever a later one needs of an earlier
    // one it has to find by itself. Keep the order: the race first, then its opening steps, then
    // the UI.
    Engine::Scenes::Register(Vexor::Drivora::GameScenes::kWorldmapLogic, [](Engine::Scene&) {
        BuildRaceScene();
        BuildOpeningSteps();
        BuildInGameUI();
    });
    // The lambda only drops the scene argument, which BuildPodiumScene does not take.
    Engine::Scenes::Register(Vexor::Drivora::GameScenes::kEndGameStage, [](Engine::Scene&) { BuildPodiumScene(); });
    CoroutineController::InitializeType();
}

}  // namespace Drivora::Game
