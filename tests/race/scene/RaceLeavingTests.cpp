// Leaving and restarting a race on "0-0" and the multiplayer hooks: the quits through the scene
// loader to the garage and the mode's screen, the disconnect check on a graph of 600 nodes, the
// spectator's camera switch, relayed input and the replication start.
#include <gtest/gtest.h>

#include <map>

#include "app/account/ports/BackendServices.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/ports/StoryProgress.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/ui/Canvas.h"
#include "items/ports/Garage.h"
#include "items/ports/Lobby.h"
#include "race/ports/TransformReplication.h"
#include "tests/race/scene/RaceRig.h"
#include "tests/support/PortDoubles.h"

using namespace RaceRig;

namespace {

/// The session, lobby, garage, backend, story and replication as the leaving race calls them,
/// every call logged in order.
struct LeavingWorld final : IGameNetPortal,
                            IWS_ShadowRace,
                            ILobbyScreens,
                            IGarageModel,
                            IBackendServices,
                            IStoryRaces,
                            IStoryProgress,
                            ITransformReplication {
    std::vector<std::string> log;
    bool connected = true, ranked = false, offerOpen = false;
    int chapterIndex = 0;
    std::vector<std::pair<std::uint64_t, UserClient>> clients;
    /// The race snapshot: nitro uses by client id; a write to a missing id makes an entry, as a
    /// plain table would.
    std::map<std::uint64_t, int> cache;

    // Session.
    bool IsConnect() override { return connected; }
    std::vector<std::pair<std::uint64_t, UserClient>> UserClients() override { return clients; }
    bool HasCache(std::uint64_t id) override { return cache.contains(id); }
    void CountNitro(std::uint64_t id) override { ++cache[id]; }
    void ShutDown() override { log.push_back("ShutDown"); }
    void RequestChangeScene(int scene) override { log.push_back("RequestChangeScene " + std::to_string(scene)); }
    void RequestShutDown() override { log.push_back("RequestShutDown"); }
    bool isRank() override { return ranked; }
    void RequestCheckWinInstead() override { log.push_back("RequestCheckWinInstead"); }
    void ShowWaitRoom() override { log.push_back("ShowWaitRoom"); }
    void GetInfo(std::function<void()> onData) override {
        log.push_back("GetInfo");
        onData();
    }
    // Lobby and garage.
    void ShowGameModePanel(std::function<void()> onShown) override {
        log.push_back("ShowGameModePanel");
        onShown();
    }
    void ShowStoryTab() override { log.push_back("ShowStoryTab"); }
    void ShowWorldmapTab() override { log.push_back("ShowWorldmapTab"); }
    void ShowMultiplayerTab() override { log.push_back("ShowMultiplayerTab"); }
    bool IsOfferPopupOpen() override { return offerOpen; }
    void HideOfferPopup() override { log.push_back("HideOfferPopup"); }
    void ClearFirstTimeOpenOffer() override { log.push_back("ClearFirstTimeOpenOffer"); }
    void HideDailyRewardPopup() override { log.push_back("HideDailyRewardPopup"); }
    void ShowChampionshipPanel(int chapter) override { log.push_back("ShowChampionshipPanel " + std::to_string(chapter)); }
    void EnableModel(bool enable) override { log.push_back(enable ? "EnableModel(true)" : "EnableModel(false)"); }
    // Backend.
    void UpdateCheckPoint() override { log.push_back("UpdateCheckPoint"); }
    void GetUserProfile(Done, Fail) override { log.push_back("GetUserProfile"); }
    // Story.
    int GetCurrentChapterIndex() override { return chapterIndex; }
    std::vector<std::int32_t> GetListChapterNeedToLoad(std::int32_t chapter, std::int32_t track) override {
        log.push_back("GetListChapterNeedToLoad " + std::to_string(chapter) + " " + std::to_string(track));
        return {chapter + 1};
    }
    // Replication.
    void StartSync(Engine::GameObject& car) override { log.push_back("StartSync " + car.Name()); }
};

class RaceLeavingTest : public RaceTest {
protected:
    RaceLeavingTest() { Fresh(); }
    /// A fresh engine for the next case of a table, with every double and the loader again.
    void Fresh() {
        ResetEngine();
        Vexor::Drivora::GameScenes::Register();
        Install();
        Engine::GameObject& root = Engine::GameObject::Create("Loader");
        loader = &root.AddComponent<Vexor::Drivora::SceneManager>();
        loader->IsPersistent = true;
        Engine::Scenes::KeepAcrossLoads(root);
    }
    void Install() {
        ports.Use<IGameNetPortal, IWS_ShadowRace, ILobbyScreens, IGarageModel, IBackendServices, IStoryRaces, IStoryProgress,
                  ITransformReplication>(world);
    }
    /// Frames until the loader is idle again.
    bool LoadDone() {
        for (int i = 0; i < 600 && loader->isLoadingScene; ++i) Engine::Loop::Advance(1);
        return !loader->isLoadingScene;
    }

    std::shared_ptr<LeavingWorld> world = std::make_shared<LeavingWorld>();
    Engine::Testing::PortDoubles ports;
    Vexor::Drivora::SceneManager* loader = nullptr;
};

}  // namespace

TEST_F(RaceLeavingTest, QuitToMenuUpdatesTheCheckpointBoardFromTheThirdChapterAndASecondQuitDuringTheLoadDoesNothing) {
    for (int chapter : {1, 2}) {
        SCOPED_TRACE(chapter);
        Fresh();
        world->log.clear();
        world->chapterIndex = chapter;
        Game(EModePlay::Story);
        Build();
        Engine::Time::SetTimeScale(0.0f);
        scene.controller->QuitToMenu();
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(loader->isLoadingScene);
        scene.controller->QuitToMenu();
        scene.controller->Replay();
        std::vector<std::string> expected{"ShutDown"};
        if (chapter >= 2) expected.push_back("UpdateCheckPoint");
        EXPECT_EQ(world->log, expected);
        ASSERT_TRUE(LoadDone());
        EXPECT_EQ(Engine::Scenes::Loaded().back()->Name(), "Garage");
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(RaceLeavingTest, QuitToGameModeOpensTheScreenOfTheModePlayed) {
    struct Case {
        EModePlay mode;
        bool ranked, offerOpen;
        std::vector<std::string> lobby;
    } cases[] = {
        {EModePlay::Multiplay, true, false, {"RequestChangeScene 0", "RequestShutDown", "GetUserProfile"}},
        {EModePlay::Multiplay,
         false,
         false,
         {"RequestChangeScene 0", "HideDailyRewardPopup", "HideOfferPopup", "EnableModel(false)", "ShowWaitRoom", "GetUserProfile"}},
        {EModePlay::Shadow, false, false, {"GetInfo", "ShowChampionshipPanel 3"}},
        {EModePlay::Story,
         false,
         true,
         {"ShowGameModePanel", "ShowStoryTab", "ClearFirstTimeOpenOffer", "HideOfferPopup", "HideDailyRewardPopup"}},
        {EModePlay::CarTrial, false, false, {"ShowGameModePanel", "ShowWorldmapTab", "HideDailyRewardPopup"}},
    };
    world->chapterIndex = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Fresh();
        world->log.clear();
        world->ranked = c.ranked;
        world->offerOpen = c.offerOpen;
        Game(c.mode);
        Build();
        scene.controller->QuitToGameMode();
        EXPECT_EQ(world->log, std::vector<std::string>{"UpdateCheckPoint"}) << "the session stays up until the garage is loaded";
        world->log.clear();
        ASSERT_TRUE(LoadDone());
        EXPECT_EQ(world->log, c.lobby);
    }
}

TEST_F(RaceLeavingTest, ReplayLoadsTheChaptersTheRaceNeedsAndRestoresTheTimeScaleOnceLoaded) {
    GameManager& game = Game(EModePlay::Story);
    game.ChapterIndex = 1;
    game.RaceTrackIndex = 3;
    Build();
    Engine::Time::SetTimeScale(0.0f);
    scene.controller->Replay();
    EXPECT_EQ(world->log, std::vector<std::string>{"GetListChapterNeedToLoad 1 3"});
    EXPECT_TRUE(loader->isLoadingScene);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the time scale waits for the load";
}

TEST_F(RaceLeavingTest, APeersDisconnectClaimsTheRaceFromHalfTheGraphOnAndOtherwiseGoesBackToTheMultiplayerTab) {
    for (int nearest : {300, 299}) {
        SCOPED_TRACE(nearest);
        Fresh();
        world->log.clear();
        Game(EModePlay::Multiplay);
        Build();
        // A straight graph of 600 nodes 10 m apart.
        Engine::GameObject& graphObject = Engine::GameObject::Create("Graph");
        SplineInfor& graph = graphObject.AddComponent<SplineInfor>();
        for (int i = 0; i < 600; ++i) {
            NodeInfor& node = graphObject.CreateChild("Node").AddComponent<NodeInfor>();
            node.Position = {0.0f, 0.0f, 10.0f * static_cast<float>(i)};
            node.PosInList = i;
            graph.AddNode(node);
        }
        track->splineInfor = Engine::Ref<SplineInfor>(graph);
        Car mine = AddCar("Mine", 0, 0, true);
        mine.obj->SetPosition({1.0f, 0.0f, 10.0f * static_cast<float>(nearest) + 1.0f});
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        Engine::GameObject& strings = Engine::GameObject::Create("Localization");
        strings.AddComponent<Localization>();
        Localization::LoadBuiltInTable();
        Engine::Scenes::KeepAcrossLoads(strings);
        Engine::GameObject& hud = Engine::GameObject::Create("HUDManager");
        hud.AddComponent<Vexor::Lib::UI::HUDManager>();
        Engine::Scenes::KeepAcrossLoads(hud);
        Engine::GameObject& popups = Engine::GameObject::Create("PopupHUD");
        popups.AddComponent<Engine::Canvas>();
        popups.AddComponent<PopupHUD>().AddTemplate("CommandPopup");
        Engine::Scenes::KeepAcrossLoads(popups);
        scene.controller->OnHandleCheckWinInstead(7);
        if (nearest == 300) {
            EXPECT_EQ(world->log, std::vector<std::string>{"RequestCheckWinInstead"});
            EXPECT_FALSE(loader->isLoadingScene);
            continue;
        }
        EXPECT_TRUE(world->log.empty());
        ASSERT_TRUE(LoadDone());
        EXPECT_EQ(world->log, (std::vector<std::string>{"ShowGameModePanel", "ShowMultiplayerTab"}));
        EXPECT_EQ(Engine::Scenes::Loaded().back()->Name(), "Garage");
        CommandPopup* shown = PopupHUD::Instance()->GetActiveFrame<CommandPopup>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->messageText->GetText(), "No internet connection.\nPlease check your connection and try again.");
        EXPECT_EQ(shown->txtConfirm->GetText(), "OK");
    }
}

TEST_F(RaceLeavingTest, ASpectatorFollowsTheDriverOfAKnownUserAndAnUnknownUserChangesNothing) {
    Game(EModePlay::Multiplay);
    Build();
    Car first = AddCar("First", 0, 0, true);
    Car second = AddCar("Second", 10, 0);
    second.driver->IDGameNetPortal = 22;
    world->clients = {{11, UserClient{false, "a", 0, "uid-a"}}, {22, UserClient{false, "b", 0, "uid-b"}}};
    scene.controller->ChangeCamera("uid-unknown");
    EXPECT_EQ(scene.controller->MyPlayer.Get(), first.driver);
    PlayerBehaviour* raised = nullptr;
    scene.controller->OnMyPlayerChange.Add([&](PlayerBehaviour* driver) { raised = driver; });
    scene.controller->ChangeCamera("uid-b");
    EXPECT_EQ(scene.controller->MyPlayer.Get(), second.driver);
    Frames(1);
    EXPECT_EQ(raised, second.driver);
}

TEST_F(RaceLeavingTest, RelayedInputDrivesThePeersCarAndItsNitroCountsOnlyForAPeerTheSnapshotHolds) {
    Game(EModePlay::Multiplay);
    Build();
    Car peer = AddCar("Peer", 0, 0);
    peer.driver->IDGameNetPortal = 5;
    world->cache = {{5, 0}, {6, 0}};
    scene.controller->OnHandleSyncInput(5, 0.5f, 0.25f, 0.75f, true, true);
    EXPECT_EQ(peer.car->InputEntry.RawSteer, 0.5f);
    EXPECT_EQ(peer.car->InputEntry.Steer, 0.25f);
    EXPECT_EQ(peer.car->InputEntry.Accel, 0.75f);
    EXPECT_TRUE(peer.car->InputEntry.Dritf);
    // A peer without a car still counts; one the snapshot does not hold makes no entry.
    scene.controller->OnHandleSyncInput(6, 0.0f, 0.0f, 0.0f, false, true);
    scene.controller->OnHandleSyncInput(9, 0.0f, 0.0f, 0.0f, false, true);
    scene.controller->OnHandleSyncInput(5, 0.0f, 0.0f, 0.0f, false, false);
    EXPECT_EQ(world->cache, (std::map<std::uint64_t, int>{{5, 1}, {6, 1}}));
    EXPECT_EQ(peer.car->InputEntry.Accel, 0.0f);
}

TEST_F(RaceLeavingTest, StartSyncStartsTheReplicationOfEveryCarAndRemoveCarDeactivatesOnlyTheCar) {
    Game(EModePlay::Multiplay);
    Build();
    Car a = AddCar("A", 0, 0, true);
    Car b = AddCar("B", 10, 0);
    scene.controller->StartSync();
    EXPECT_EQ(world->log, (std::vector<std::string>{"StartSync " + a.obj->Name(), "StartSync " + b.obj->Name()}));
    scene.controller->RemoveCar(*b.car);
    EXPECT_FALSE(b.obj->ActiveSelf());
    EXPECT_EQ(scene.controller->PlayerList.size(), 2u);
}
