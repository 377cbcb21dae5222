// A key box opened from the shop's box tab, end to end: the inventory sends the key spend and
// the grants in one "addItem" to the fake backend, the totals come back, the reveal runs and
// the daily quest is told. And the item code's car and quest requests through the backend.
#include <gtest/gtest.h>

#include "app/account/SaveDataManager.h"
#include "app/common/UserDataPathConfig.h"
#include "backend/bridges/WSItemsBackend.h"
#include "core/ui/HUDManager.h"
#include "core/ui/PopupTemplates.h"
#include "core/ui/ScreenLayers.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "items/BoxSO.h"
#include "items/ConsumerConfigs.h"
#include "items/KeyBoxConfig.h"
#include "items/ui/BoxTabGUI.h"
#include "items/ui/OpenBoxPopup.h"
#include "items/ui/RewardScreenTemplates.h"
#include "tests/backend/FacadeFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace Vexor::Drivora2;
using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemDatabase;
using OtherModules::Inventory::NotifyType;

namespace {

/// The façade bench with the item code's backend installed, a gold box of 5 keys yielding one
/// metal and three units of cash, the misc record, and the popup layer with the reward screens.
class BoxOpeningTest : public FacadeTest {
protected:
    // The order matters: the data path points into the temporary folder before
    // UserDataSaveData::Load runs, so loading and later saves stay inside it, and 10103 and 10201
    // are added before TryGetItem, whose result is used at once.
    BoxOpeningTest() {
        ports.Use<IItemsBackend>(std::make_shared<WSItemsBackend>());
        Engine::Application::SetPersistentDataPath(folder.path / "data");
        items.Add(std::make_unique<KeyConfig>(10103));
        items.Add(std::make_unique<MaterialConfig>(10201));
        // The number handed to GetConfig is the one the expected addItem carries as "type": 1 for
        // 10101, 2 for 10103, 3 for 10201.
        ItemDatabase::TryGetItem(10101)->GetConfig({{"id", 10101}}, 1);
        ItemDatabase::TryGetItem(10103)->GetConfig({{"id", 10103}}, 2);
        ItemDatabase::TryGetItem(10201)->GetConfig({{"id", 10201}}, 3);
        // This refers to the box on the heap, not to the vector's pointer to it, so it stays valid
        // if KeyBoxConfigs grows.
        KeyBoxConfig& gold = *table.KeyBoxConfigs.emplace_back(std::make_unique<KeyBoxConfig>());
        gold.NeedKeys = {ItemData(10103, 5)};
        KeyBoxConfig::ItemProbability metal;
        metal.Items = {ItemData(10201, 1)};
        // A single candidate at 100 leaves the roll one outcome, so the tests can name exact
        // grants.
        metal.probabilities = {100};
        gold.Rolls.emplace_back().ItemProbabilities = {metal};
        // Valid only while no further roll is appended, since another emplace_back could move the
        // rolls.
        KeyBoxConfig::RollConfig& cash = gold.Rolls.emplace_back();
        cash.UseItemData = true;
        KeyBoxConfig::ItemProbability coins;
        coins.Items = {ItemData(10101, 3)};
        coins.probabilities = {100};
        cash.ItemProbabilities = {coins};
        SaveDataManager::Instance().userData = UserDataSaveData::Load();
        SaveDataManager::Instance().userData.Init();

        Engine::Screen::SetResolution(1000, 500);
        Engine::GameObject::Create("HUDManager").AddComponent<Vexor::Lib::UI::HUDManager>();
        Vexor::Lib::UI::RegisterCommonPopupTemplates();
        // The popup layer below is given only names, so the templates behind them are registered
        // first.
        RegisterRewardScreenTemplates();
        auto& canvas = Engine::GameObject::Create("PopupHUD").AddComponent<Engine::Canvas>();
        popups = &canvas.GetGameObject().AddComponent<PopupHUD>();
        popups->templateFrames = RewardScreenTemplateNames();
        Engine::GameObject& shop = Engine::GameObject::Create("Shop").AddComponent<Engine::Canvas>().GetGameObject();
        tab = &BuildBoxTab(shop, table);
        Frames(1);
        tab->Show();
    }
    // The body runs before the member folder is destroyed, so the global data path no longer
    // points into the folder when that goes.
    ~BoxOpeningTest() override {
        SaveDataManager::Instance().Dispose();
        Engine::Application::SetPersistentDataPath({});
    }
    // Null while no reward screen is active, so it is checked before the first use in a test.
    OpenBoxPopup* Result() { return popups->GetActiveFrame<OpenBoxPopup>(); }

    Engine::Testing::TempFolder folder;
    Vexor::Drivora::BoxSO table;
    // Neither this pointer nor tab owns its component; both belong to game objects made in the
    // constructor.
    PopupHUD* popups = nullptr;
    Vexor::Drivora::BoxTabGUI* tab = nullptr;
};

}  // namespace

// The request carries changes and the reply carries totals. Of 12 keys 5 are spent, sent as -5 and
// answered with 7; cash is sent as +3 and ends at 1003 because the reply says 1003.
TEST_F(BoxOpeningTest, AnOpeningSendsTheKeySpendAndTheGrantsInOneChangeAndTellsTheDailyQuest) {
    Inventory().SetAmount(10103, 12, NotifyType::Nothing);
    DailyQuestItem quest;
    quest.id_name = "shop_openbox";
    quest.count = 3;
    // The quest has to be in the stored set, because progress for a quest outside it is not sent.
    SaveDataManager::Instance().dailyQuest = DailyQuestData{{quest}};
    Answer("addItem", Json::array({{{"itemId", 10103}, {"type", 2}, {"amount", 7}},
                                   {{"itemId", 10201}, {"type", 3}, {"amount", 1}},
                                   {{"itemId", 10101}, {"type", 1}, {"amount", 1003}}}));
    Answer("workDailyQuest", {{"id_name", "shop_openbox"}, {"doneCount", 1}});
    // Setting up may already have written this file. With it gone, finding it later proves that
    // the opening itself saved.
    Engine::DataFiles::Delete(UserDataPathConfig::USER_DATAS_FILE);

    // Opening takes two presses: this one brings up the box's details, and the button there starts
    // the opening one frame later.
    Engine::Button* open = tab->boxCollector->GetDisplayer(0)->btnOpenBox.Get();
    open->Press();
    Frames(1);
    tab->detailBoxPopup->btnOpen->Press();
    // The screen and the quest report arrive independently, so the wait covers both.
    ASSERT_TRUE(Run([&] { return Result() != nullptr && !server.EventsNamed("workDailyQuest").empty(); }));
    // Sent shows one message only, so a grant sent in a second addItem would be missed without
    // this count.
    ASSERT_EQ(server.EventsNamed("addItem").size(), 1u);
    EXPECT_EQ(
        Sent("addItem"),
        R"(["addItem",{"userId":"u1","items":[{"itemId":10103,"type":2,"amount":-5},{"itemId":10201,"type":3,"amount":1},{"itemId":10101,"type":1,"amount":3}]}])");
    EXPECT_EQ(Inventory().GetItem(10103).a, 7);
    EXPECT_EQ(Profile().cash, 1003);
    EXPECT_EQ(Result()->claimedItems, (std::vector<ItemData>{{10201, 1}, {10101, 3}}));
    EXPECT_EQ(Sent("workDailyQuest"), R"(["workDailyQuest",{"userID":"u1","nameQuest":"shop_openbox","amount":1}])");
    EXPECT_EQ(VexorTracking::Instance().Recorded().front().name, "buy_box");
    const std::optional<std::string> misc = Engine::DataFiles::ReadText(UserDataPathConfig::USER_DATAS_FILE);
    ASSERT_TRUE(misc.has_value());  // the opening wrote the box state at once
    // Two entries, as many as the gold box has rolls.
    EXPECT_EQ(Json::parse(*misc)["BoxSaveData"]["kbds"][0]["rds"].size(), 2u);
    // The wait above ended when the quest report was sent; its reply, which sets doneCount, still
    // has to be handled.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SaveDataManager::Instance().dailyQuest->Find("shop_openbox")->doneCount, 1);
    Result()->btnClaim->Press();
    EXPECT_FALSE(Inventory().IsUsingCart());
}

// The backend never answers, so the request times out and the error popup opens. The spend of 5
// counts as pending both before the confirm and after it, when the changes sit in WSMissCart, and
// the reward screen is shown all the same.
TEST_F(BoxOpeningTest, AnOpeningWithoutConnectionKeepsItsChangesForTheNextSignIn) {
    Inventory().SetAmount(10103, 5, NotifyType::Nothing);
    server.Reply("addItem", {{"mode", "never"}});
    tab->boxCollector->GetDisplayer(0)->btnOpenBox->Press();
    Frames(1);
    tab->detailBoxPopup->btnOpen->Press();
    Engine::Loop::AdvanceSeconds(10.5);
    EXPECT_EQ(Inventory().PendingSpends(10103), 5);  // in flight until the notice is confirmed
    ASSERT_TRUE(CommonErrorPopup::IsOpen());
    CommonErrorPopup::Confirm();
    EXPECT_EQ(Inventory().WSMissCart(), (std::vector<ItemData>{{10103, -5}, {10201, 1}, {10101, 3}}));
    EXPECT_EQ(Inventory().PendingSpends(10103), 5);
    ASSERT_NE(Result(), nullptr);
    // All 5 keys are spent on this opening, so nothing is left for another one.
    EXPECT_FALSE(Result()->btnReopen->GetGameObject().ActiveSelf());
}

TEST_F(BoxOpeningTest, CarExperienceSelectionAndQuestProgressReachTheBackend) {
    UserCar car;
    car.carId = 5;
    // The record must exist beforehand: the accepted experience is written to it and read back
    // below.
    UserDataManager::Instance().CarGarage().cars.push_back(car);
    Answer("updateCarXP", Json::object());
    Answer("selectCar", Json::object());
    int done = 0;
    IItemsBackend& backend = IItemsBackend::Current();
    backend.UpdateCarXP(5, 3, 420, [&] { ++done; }, {});
    backend.SelectCar(5, [&] { ++done; }, {});
    backend.WorkDailyQuest("shop_maintenance", 1);  // not among the day's quests: nothing is sent
    ASSERT_TRUE(Run([&] { return done == 2; }));
    EXPECT_EQ(Sent("updateCarXP"), R"(["updateCarXP",{"userId":"u1","carId":5,"level":3,"xp":420}])");
    EXPECT_EQ(UserDataManager::Instance().CarGarage().GetCarData(5)->xp, 420);
    EXPECT_EQ(Sent("selectCar"), R"(["selectCar",{"userId":"u1","carId":5}])");
    EXPECT_EQ(Profile().selectCarId, 5);
    // Checked once both car requests, made before the quest call, have been answered, so a report
    // sent by mistake would have had time to show.
    EXPECT_TRUE(server.EventsNamed("workDailyQuest").empty());
}
