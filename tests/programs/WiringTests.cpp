// The game's wiring, built in the test process as the game program builds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/content/DataManager.h"
#include "app/content/InitializeResources.h"
#include "app/scenes/GameScenes.h"
#include "backend/connection/CommonErrorPopup.h"
#include "backend/connection/WSConnection.h"
#include "core/base/InstalledSlot.h"
#include "core/text/Localization.h"
#include "core/ui/CommandPopup.h"
#include "core/ui/GUIManager.h"
#include "core/ui/ScreenLayers.h"
#include "engine/objects/Objects.h"
#include "engine/render/VirtualCamera.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Text.h"
#include "items/CarConfigSO.h"
#include "items/ports/DownloadableContent.h"
#include "multiplayer/ui/FindMatchRankingPanel.h"
#include "multiplayer/ui/RoomBrowser.h"
#include "multiplayer/ui/WaitRoomPanel.h"
#include "programs/drivora/Wiring.h"
#include "race/IngameController.h"
#include "race/IntroSteps.h"
#include "race/MapController.h"
#include "race/PlaymodeBase.h"
#include "race/TimeScaleController.h"
#include "race_ui/InGameUI.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Vexor::Drivora2::InstalledSlots;

/// The ports the game has no implementation of yet: the folders that will provide them have not
/// landed. Every other port must be installed by the game's wiring.
const std::set<std::string> kNotYetImplemented = {
    "Vexor::Drivora2::IEquipmentPickers",  "Vexor::Drivora2::IGarageCarModel",    "Vexor::Drivora2::IGarageLooks",
    "Vexor::Drivora2::IGarageModel",       "Vexor::Drivora2::IGarageScreens",     "Vexor::Drivora2::IItemCellMaker",
    "Vexor::Drivora2::IRewardedAdsModule", "Vexor::Drivora2::IShareSheet",        "Vexor::Drivora2::ILobbyScreens",
    "Vexor::Drivora2::IShopScreens",       "Vexor::Drivora2::IStoryProgress",     "Vexor::Drivora2::ITutorialController",
    "Vexor::Drivora2::IRaceLooks",         "Vexor::Drivora2::IStoryRaces",        "Vexor::Drivora2::IRaceTutorial",
    "Vexor::Drivora2::ICarThumbnails",     "Vexor::Drivora2::IRoomStory",         "Vexor::Drivora2::IRoomGarage",
    "Vexor::Drivora2::IRoomLobby",         "Vexor::Drivora2::IChampionshipLobby", "Vexor::Drivora2::IPodiumGarage",
    "Vexor::Drivora2::IResultLobby",       "Vexor::Drivora2::ITrophyRewards",
};

/// The game's wiring and its boot scene, a few frames in.
class GameWiringTest : public EngineTest {
protected:
    // The wiring runs before the boot scene loads, and a test body starts two frames after the
    // load. The load is checked with EXPECT because GoogleTest's ASSERT macros return from the
    // function, which a constructor does not allow, so a failed load is reported but the body
    // still runs.
    GameWiringTest() {
        Drivora::Game::Wire();
        EXPECT_TRUE(Engine::Scenes::Load("Boot"));
        Engine::Loop::Advance(2);
    }
    // The notice is closed in a loop, so the destructor returns only once IsOpen answers false,
    // however many dismissals that takes. A derived destructor runs before its base's, so this
    // happens while the EngineTest part of the fixture still exists.
    ~GameWiringTest() override {
        while (Vexor::Drivora2::CommonErrorPopup::IsOpen()) Vexor::Drivora2::CommonErrorPopup::Dismiss();
    }
};

}  // namespace

TEST_F(GameWiringTest, InstallsEveryPortThatHasAnImplementation) {
    std::vector<std::string> standIns;
    std::size_t installed = 0;
    for (const InstalledSlots::Entry& slot : InstalledSlots::List()) {
        if (slot.installed) {
            ++installed;
            EXPECT_FALSE(kNotYetImplemented.contains(slot.name))
                << slot.name << " is installed: take it off the list of ports without an implementation";
            continue;
        }
        // The name is collected even when the check after it fails, so the printed list is
        // complete.
        standIns.push_back(slot.name);
        EXPECT_TRUE(kNotYetImplemented.contains(slot.name)) << slot.name << " has an implementation but stays on its stand-in";
    }
    std::cout << "Ports on their stand-in (" << standIns.size() << " of " << standIns.size() + installed << "):\n";
    for (const std::string& name : standIns) std::cout << "  " << name << "\n";
    // Every port of the table is one the register knows: a renamed port does not slip through.
    for (const std::string& name : kNotYetImplemented)
        EXPECT_TRUE(std::find(standIns.begin(), standIns.end(), name) != standIns.end()) << name << " is not a port";
    // A lower bound, so new ports can land without touching this number. It fails when installed
    // ports disappear from the register altogether, which the checks by name would not notice.
    EXPECT_GE(installed, 13u);
}

// The texts are compared in English, so the test first waits until key_116 reads "OK". The wait
// stops after 600 frames: a table that fails to load shows up as a failed text comparison, not as
// a test that hangs.
TEST_F(GameWiringTest, TheConnectionsErrorNoticeShowsOnThePopupLayerAndItsConfirmRuns) {
    // The string table loads over the first frames.
    for (int i = 0; i < 600 && Localization::GetContentOfKey("key_116", true) != "OK"; ++i) Engine::Loop::Advance(1);
    // The codes go into a list and not a flag, so a second call of the callback would show as {12,
    // 12} and fail the comparison below.
    std::vector<int> confirmed;
    Vexor::Drivora2::WSConnection::ShowCommonError(12, [&](int code) { confirmed.push_back(code); });
    Engine::Loop::Advance(2);
    // The frame is looked up on the popup layer and must be active there. A notice that was only
    // logged, or shown on another layer, gives null.
    auto* notice = Vexor::Drivora2::PopupHUD::Instance()->GetActiveFrame<Vexor::Drivora2::CommandPopup>();
    ASSERT_NE(notice, nullptr) << "the notice stayed in the log";
    EXPECT_EQ(notice->messageText->GetText(), "Your data could not be loaded from the server.\nPlease try again.");
    EXPECT_EQ(notice->txtConfirm->GetText(), "OK");
    // Calls the button's handler directly, without simulating a touch. No frame is advanced
    // afterwards, so the callback must run and the popup must close within this call.
    notice->OnConfirmButtonClicked();
    EXPECT_EQ(confirmed, std::vector<int>{12});
    EXPECT_FALSE(Vexor::Drivora2::CommonErrorPopup::IsOpen());
}

namespace {

/// Counts the downloaded-flag refreshes and answers each at once.
class CountingContent final : public Vexor::Drivora2::ICarContent {
public:
    // Ignores which item it is asked about, since only the number of calls matters. The answer
    // comes before the function returns, so a caller that waits for one item before asking for the
    // next gets through its whole chain within a single call.
    void UpdateDownloadedStatus(Vexor::Drivora2::AddressableBaseData&, Action onDone) override {
        ++refreshes;
        // An empty Action is a valid argument here and is skipped; calling it would be an error.
        if (onDone) onDone();
    }
    int refreshes = 0;
};

}  // namespace

// Checks the path from the start-up refresh through the catalogues to the content port. The
// catalogues come from the fixture's wiring, while the content port is swapped for a counter.
TEST_F(GameWiringTest, TheStartUpRefreshReachesTheGaragesCatalogues) {
    using Vexor::Drivora2::GarageCatalogue;
    // The three kinds must all answer with a list before the refresh is tried. The kind is cast to
    // int so that a failure message can print it.
    for (GarageCatalogue kind : {GarageCatalogue::Cars, GarageCatalogue::Rims, GarageCatalogue::Wings})
        EXPECT_NE(Vexor::Drivora2::ICarCatalogue::Current().Downloadable(kind), nullptr) << static_cast<int>(kind);
    // Shared ownership lets the test read the count after the port has been given the same object.
    const auto content = std::make_shared<CountingContent>();
    // Must come after the fixture's wiring and before the refresh, so that the refresh reaches
    // this counter.
    Vexor::Drivora2::ICarContent::Install(content);
    // Cars, then rims, then wings: each refresh answers at once here.
    Vexor::Drivora2::InitializeResources::CheckDownloadedStatus({});
    ASSERT_NE(Vexor::Drivora::CarConfigSO::Instance(), nullptr);
    // At least one refresh per configured car. Rims and wings add to the same counter, so the
    // exact number is left open.
    EXPECT_GE(content->refreshes, static_cast<int>(Vexor::Drivora::CarConfigSO::Instance()->List_CarsConfig.size()));
    // With an empty car list the line above would pass as 0 >= 0; this one makes the test fail in
    // that case.
    EXPECT_GT(content->refreshes, 0);
}

TEST_F(GameWiringTest, TheRaceLogicSceneBuildsTheRaceObjects) {
    // Loaded additively, so the boot scene and its layers stay in place beside the race scene.
    ASSERT_NE(Engine::Scenes::Load(Vexor::Drivora::GameScenes::kWorldmapLogic, Engine::LoadMode::Additive), nullptr);
    Vexor::Drivora2::IngameController* controller = Vexor::Drivora2::IngameController::Instance();
    ASSERT_NE(controller, nullptr);
    // The play modes are joined in one condition, so a failure says that one of them is unset but
    // not which.
    EXPECT_TRUE(controller->playmodeNormal && controller->playmodeTargetEnemy && controller->playmodeKnockoutTime &&
                controller->playmodeCheckPoint && controller->playModeFreeRoam);
    EXPECT_NE(Vexor::Drivora2::MapController::Instance(), nullptr);
    EXPECT_NE(Vexor::Drivora2::TimeScaleController::Instance(), nullptr);
    // The opening steps carry their authored timelines and cameras.
    EXPECT_TRUE(Vexor::Drivora2::IntroduceCarControl::Ins().timeline);
    EXPECT_TRUE(Vexor::Drivora2::IntroduceBoss::Ins().playableCinematicBoss);
    EXPECT_TRUE(Vexor::Drivora2::IntroduceMapController::Ins().virtualCamera);
    // One frame at 60 frames per second passes before the boss location is asked for, so the
    // scene's objects have had an update by then.
    Engine::Loop::Frame(1.0 / 60.0);
    EXPECT_NE(Vexor::Drivora2::MapController::Instance()->GetBossCinematicLocationCurrentChapter(), nullptr);
    // The race interface: the HUD, and the pause and settings screens registered by their ids.
    EXPECT_NE(Engine::FindObjectOfType<Vexor::Drivora2::InGameUI>(), nullptr);
    // The screens are registered under plain integers, so the enum value is cast for the lookup.
    EXPECT_NE(Vexor::Utilities::GUIManager::GetGUI(static_cast<int>(GUIID::Pause)), nullptr);
    EXPECT_NE(Vexor::Utilities::GUIManager::GetGUI(static_cast<int>(GUIID::SettingInGame)), nullptr);
}

TEST_F(GameWiringTest, TheBootLayersMakeTheRoomScreensOnTheirLayers) {
    using namespace Vexor::Drivora2;
    PanelHUD* panels = PanelHUD::Instance();
    PopupHUD* popups = PopupHUD::Instance();
    // Stops here if either layer is absent, because the lines below dereference both pointers.
    ASSERT_TRUE(panels && popups);
    // GetFrame is enough here: the screens need to exist on their layer, while the notice test
    // asks GetActiveFrame for one that is showing.
    EXPECT_NE(panels->GetFrame<WaitRoomPanel>(), nullptr);
    EXPECT_NE(panels->GetFrame<ListRoomPanel>(), nullptr);
    EXPECT_NE(panels->GetFrame<FindMatchRankingPanel>(), nullptr);
    EXPECT_NE(popups->GetFrame<CreateRoomPopup>(), nullptr);
    EXPECT_NE(popups->GetFrame<JoinRoomPopup>(), nullptr);
    EXPECT_EQ(popups->GetFrame<WaitRoomPanel>(), nullptr);  // each on its own layer only
}
