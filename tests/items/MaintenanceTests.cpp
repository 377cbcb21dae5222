// The repair panel and the maintenance popup: what a repair needs and costs by durability, buying
// the missing materials, paid and free repairs, the ad repair, and the car-selection popup.
#include <gtest/gtest.h>

#include "app/common/UserDataPathConfig.h"
#include "core/base/StringHelper.h"
#include "items/CarConfigContainer.h"
#include "items/CarRepairData.h"
#include "items/ConsumerConfigs.h"
#include "items/CurrencyConfig.h"
#include "items/ui/CarRepairGUI.h"
#include "items/ui/MaintenancePopup.h"
#include "items/ui/SelectCarPopup.h"
#include "tests/items/RewardsFixture.h"

using namespace Vexor::Drivora2;
using OtherModules::Inventory::ItemData;
using Vexor::Drivora::ECarRepair;

namespace {

/// Car 7 (tier B, level 2 with 100 experience) whose oil repair costs 7 metal and 1,250 cash,
/// gives 25 experience and an ad 40; oil restores 6 % an hour and an ad restores 30 %. Metal
/// sells at 500 cash or 5 diamonds.
class MaintenanceTest : public RewardsTest {
protected:
    MaintenanceTest() {
        Item<CurrencyConfig>(10101).icon = "icon_cash";
        Item<CurrencyConfig>(10102).icon = "icon_diamond";
        MaterialConfig& metal = Item<MaterialConfig>(10201);
        metal.canBuyByCash = true;
        metal.buyPrices = {ItemData(10102, 5), ItemData(10101, 500)};
        // Paint has a price in diamonds and none in cash, which the test of a material without a
        // usable price relies on.
        MaterialConfig& paint = Item<MaterialConfig>(10212);
        paint.buyPrices = {ItemData(10102, 2)};
        auto car = std::make_unique<Vexor::Drivora::SpecificCarSO>(7);
        car->CarsConfig.tier = Vexor::Drivora::ETier::B;
        car->CarsConfig.name = "Runner";
        car->RepairConfig.XPBonusWatchAds = 40;
        Vexor::Drivora::CarRepairItem& oil = *car->RepairConfig.GetItem(ECarRepair::Oil);
        oil.XPBonus = 25;
        oil.cost = ItemData(10101, 1250);
        oil.Array_Materials = {ItemData(10201, 7)};
        garage.CarConfig.AddCar(std::move(car));
        garage.RepairConfig.Array_Config = {{ECarRepair::Oil, 1.0f, 6.0f, 30.0f}};
        // The car is set up twice: this local record holds ownership and durability, while the
        // server garage entry made by Own holds the level and experience that repairs add to.
        Vexor::Drivora::CarDynamicData& record = CarsSaveData::Instance().GetCarDatabyID(7);
        record.OwnedStatus = Vexor::Drivora::EOwnedStatus::Owned;
        Own(7);
        UserCar& owned = *UserDataManager::Instance().CarGarage().GetCarData(7);
        owned.level = 2;
        owned.xp = 100;
        Profile().selectCarId = 7;
        LoadMiscRecord();
    }
    void Hold(std::int32_t id, std::int64_t amount) {
        Inventory().SetAmount(id, amount, OtherModules::Common::NotifyType::Nothing);
        // Cash is kept in the profile as well as in the inventory, and both have to agree or a
        // price check could see a different balance.
        if (id == 10101) Profile().cash = amount;
    }
    static void SetDurability(float durability) {
        CarsSaveData::Instance().GetCarDatabyID(7).DataRepair.GetDataItem(ECarRepair::Oil)->Durability = durability;
    }
    static float Durability() { return CarsSaveData::Instance().GetCarDatabyID(7).DataRepair.GetDataItem(ECarRepair::Oil)->Durability; }
    MaintenancePopup& Open(float durability) {
        // The durability goes in before InitData, because the popup works out needs and prices
        // from the record. Amounts set by Hold likewise belong before this call.
        SetDurability(durability);
        MaintenancePopup* popup = popups->Show<MaintenancePopup>();
        popup->InitData("Oil", ECarRepair::Oil, CarsSaveData::Instance().GetCarDatabyID(7));
        return *popup;
    }
    /// The rescue mode on (car 7 not owned, so no owned car can race) or off (car 7 owned).
    static void RescueMode(bool on) {
        CarsSaveData& cars = CarsSaveData::Instance();
        cars.GetCarDatabyID(7).OwnedStatus = on ? Vexor::Drivora::EOwnedStatus::Unlock : Vexor::Drivora::EOwnedStatus::Owned;
        // AutoRepair reports a stored result, so it has to be worked out again after the ownership
        // changes.
        cars.EnoughRequiresRepair();
        ASSERT_EQ(cars.AutoRepair(), on);
    }
    static bool On(const Engine::Ref<Engine::Button>& button) { return button->Interactable(); }
    static float Alpha(const Engine::Ref<Engine::CanvasGroup>& group) { return group->Alpha(); }
    static std::string Count(MaintenancePopup& popup, std::size_t i) {
        return Engine::Log::StripRichText(popup.ListItems.at(i)->txtCount->GetText());
    }

    CarConfigContainer garage;
};

}  // namespace

TEST_F(MaintenanceTest, NeedsAndPriceFollowTheDurability) {
    struct Case {
        float durability;
        std::int64_t need;
        std::string price;
        std::string status;
    };
    const std::string fullCost = StringHelper::ToCurrencyFormat(1250);
    // Above the broken threshold the needs follow the lost share: half of 7 is 3.5 and becomes 4,
    // and 15 % of 7 is 1.05 and becomes 1. The price at one half is 625, raised to the next
    // hundred, 700. At 0.2 and below the full 7 and 1,250 apply. At 0.85 no repair is offered, and
    // the full price is shown beside the status text.
    const Case cases[] = {{0.5f, 4, "700", ""}, {0.1f, 7, fullCost, ""}, {0.2f, 7, fullCost, ""}, {0.85f, 1, fullCost, "Nothing needed"}};
    Hold(10201, 50);
    Hold(10101, 5000);
    for (const Case& c : cases) {
        MaintenancePopup& popup = Open(c.durability);
        EXPECT_EQ(popup.NeededMaterials(), (std::vector<ItemData>{{10201, c.need}})) << c.durability;
        EXPECT_EQ(Count(popup, 0), "50/" + std::to_string(c.need));
        EXPECT_EQ(popup.txtCash->GetText(), c.price) << c.durability;
        EXPECT_EQ(popup.txtRestoreStatus->GetText(), c.status);
        EXPECT_EQ(popup.txtAdsXP->GetText(), "XP + 40");
        EXPECT_EQ(popup.txtMaintenanceXP->GetText(), "XP + 25");
    }
    // Metal and cash are plentiful here, so it is the durability alone that disables both buttons
    // and halves their opacity.
    MaintenancePopup& full = Open(0.85f);
    EXPECT_FALSE(On(full.BtnMaintenance));
    EXPECT_FALSE(On(full.BtnWatchAds));
    EXPECT_EQ(Alpha(full.GroupMaintenance), 0.5f);
    EXPECT_EQ(Alpha(full.GroupWatchAds), 0.5f);
    EXPECT_FALSE(full.BtnBuyAllConsumers->GetGameObject().ActiveSelf());
    MaintenancePopup& half = Open(0.5f);
    EXPECT_TRUE(On(half.BtnMaintenance));
    EXPECT_TRUE(On(half.BtnWatchAds));
}

TEST_F(MaintenanceTest, AtTheBrokenThresholdThePopupBarIsGoodWhileThePanelSaysBad) {
    // Exactly 0.2 is the boundary, and the two screens place it on different sides. Changing
    // either comparison breaks one half of this test.
    MaintenancePopup& popup = Open(0.2f);
    EXPECT_EQ(popup.imgBar->GetColor(), popup.ColorMostly);
    Engine::GameObject& screen = Engine::GameObject::Create("Garage").AddComponent<Engine::Canvas>().GetGameObject();
    CarRepairGUI& panel = BuildCarRepairPanel(screen);
    panel.UpdateAllStatus(CarsSaveData::Instance().GetCarDatabyID(7));
    CarRepairItemGUI& oil = *panel.Array_Items[0];
    EXPECT_EQ(oil.txtStatus->GetText(), "Bad");
    EXPECT_EQ(oil.txtDurability->GetText(), "20%");
    EXPECT_EQ(oil.txtStatus->GetColor(), panel.ColorBads[0]);
    EXPECT_EQ(oil.imgBarDisActive->GetColor(), panel.ColorBads[1]);
    // The second part's durability was never changed, so it shows that a broken part does not
    // affect its neighbours.
    EXPECT_EQ(panel.Array_Items[1]->txtStatus->GetText(), "Good");
    EXPECT_EQ(panel.Array_Items[1]->txtDurability->GetText(), "100%");
}

TEST_F(MaintenanceTest, BuyingAllBuysAtLeastTheMinimumSpendOfEachMissingMaterial) {
    struct Case {
        std::int64_t materialAmount, held, bought, total;
    };
    // The first case lacks 3 metal, worth 1,500 cash, but the purchase is raised to 20 pieces for
    // 10,000. In the second, the 30 lacking pieces cost 15,000, which is above that minimum, so
    // exactly 30 are bought.
    for (const Case& c : {Case{7, 4, 20, 10000}, Case{30, 0, 30, 15000}}) {
        garage.CarConfig.GetCarByID(7)->RepairConfig.GetItem(ECarRepair::Oil)->Array_Materials = {ItemData(10201, c.materialAmount)};
        Hold(10201, c.held);
        MaintenancePopup& popup = Open(0.1f);
        EXPECT_EQ(popup.LstMatBuyAll, (std::vector<ItemData>{{10201, c.bought}}));
        EXPECT_EQ(popup.TotalCost, ItemData(10101, c.total));
        EXPECT_TRUE(popup.BtnBuyAllConsumers->GetGameObject().ActiveSelf());
        EXPECT_FALSE(On(popup.BtnMaintenance));
    }
    // The car still needs 30 metal and holds none, left over from the last case, so this cash pays
    // the 15,000 and leaves 5,000.
    Hold(10101, 20000);
    MaintenancePopup& popup = Open(0.1f);
    Tap(popup.BtnBuyAllConsumers.Get());
    ASSERT_EQ(backend->adds.size(), 1u);
    // The metal gained and the cash spent travel in one request, so they are accepted or refused
    // together.
    EXPECT_EQ(backend->adds[0].items, (std::vector<ItemData>{{10201, 30}, {10101, -15000}}));
    backend->Succeed(0, {{10201, 30}, {10101, 5000}});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"spend_virtual_currency", "buy_consumer"}));
    EXPECT_TRUE(popup.LstMatBuyAll.empty());
    EXPECT_TRUE(On(popup.BtnMaintenance));  // the bought metal and the cash left cover the repair
    EXPECT_FALSE(popup.BtnBuyAllConsumers->GetGameObject().ActiveSelf());
}

TEST_F(MaintenanceTest, AMaterialWithoutAPriceInTheChosenCurrencyIsNotBought) {
    garage.CarConfig.GetCarByID(7)->RepairConfig.GetItem(ECarRepair::Oil)->Array_Materials = {ItemData(10201, 7), ItemData(10212, 3)};
    MaintenancePopup& popup = Open(0.1f);
    // Metal is still bought at 20 pieces for 10,000 cash; the paint adds nothing to the list or
    // the total and leaves a warning in the log.
    EXPECT_EQ(popup.LstMatBuyAll, (std::vector<ItemData>{{10201, 20}}));
    EXPECT_EQ(popup.TotalCost, ItemData(10101, 10000));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "material 10212 has no price"));
}

TEST_F(MaintenanceTest, TooLittleCurrencyAsksToGoToTheShopsCurrencyTab) {
    Hold(10201, 4);
    // The purchase costs 10,000, as 3 lacking pieces are raised to 20, so this is one cash short.
    Hold(10101, 9999);
    MaintenancePopup& popup = Open(0.1f);
    Tap(popup.BtnBuyAllConsumers.Get());
    EXPECT_TRUE(backend->adds.empty());
    ConfirmPopup* question = popups->GetFrameOnTop<ConfirmPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->messageText->GetText(), "Not enough money");
    EXPECT_EQ(question->txtConfirm->GetText(), "Shop");
    EXPECT_EQ(question->txtCancel->GetText(), "Later");
    Settle();
    Tap(question->btnConfirm.Get());
    // Confirming closes the question and the maintenance popup beneath it before the shop is
    // checked for.
    EXPECT_EQ(popups->GetActiveFrameCount(), 0);
    EXPECT_EQ(screenDouble->calls, (std::vector<std::string>{"shop", "currency tab"}));
}

TEST_F(MaintenanceTest, APaidRepairSpendsTheShownNeedsAndOnAcceptanceRepairsAndRewards) {
    Hold(10201, 10);
    Hold(10101, 5000);
    MaintenancePopup& popup = Open(0.5f);
    Tap(popup.BtnMaintenance.Get());
    ASSERT_EQ(backend->adds.size(), 1u);
    EXPECT_EQ(backend->adds[0].items, (std::vector<ItemData>{{10201, -4}, {10101, -700}}));
    // The request is out but unanswered, and the part must not be repaired yet; the repair and its
    // rewards wait for the backend's acceptance.
    EXPECT_EQ(Durability(), 0.5f);
    backend->Succeed(0, {{10201, 6}, {10101, 4300}});
    EXPECT_EQ(Durability(), 1.0f);
    // The repair's 25 experience is added to the car's 100 and sent as the new value, with the
    // level unchanged.
    EXPECT_EQ(backend->carXPs, (std::vector<std::array<std::int64_t, 3>>{{7, 2, 125}}));
    EXPECT_TRUE(screenDouble->Saw("xp 100->125"));
    EXPECT_EQ(backend->quests, (std::vector<std::string>{"shop_maintenance 1"}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"spend_virtual_currency", "maintenance_oil"}));
    EXPECT_EQ(VexorTracking::Instance().Recorded()[1].parameters, (std::vector<std::pair<std::string, std::string>>{{"class", "B"}}));
    EXPECT_TRUE(Engine::DataFiles::Exists(UserDataPathConfig::CARS_FILE));
    Settle();
    EXPECT_EQ(popup.imgBar->FillAmount(), 1.0f);
}

TEST_F(MaintenanceTest, AnAdRepairAppliesOnCompletionEvenWhenTheExperienceFailsToSend) {
    // Moving the clock on makes the present differ from the start, so the timer check below can
    // tell which of them was used.
    Pass(1);
    backend->carXPFailure = 7;
    MaintenancePopup& popup = Open(0.75f);
    Tap(popup.BtnWatchAds.Get());
    EXPECT_EQ(ads->placements, (std::vector<std::string>{"maintenance"}));
    // The ad restores 30 %, and 0.75 + 0.30 would be 1.05, so the result is capped at full.
    EXPECT_EQ(Durability(), 1.0f);
    EXPECT_EQ(backend->quests, (std::vector<std::string>{"shop_maintenance 1"}));
    EXPECT_EQ(SaveDataManager::Instance().userData.AdsLobbyData.irt,
              Now() + Engine::TimeSpan::FromSeconds(AdsLobbyData::kInterstitialTimeRefreshSeconds));
    // An ad gives 40 experience instead of the paid repair's 25, so 140 is sent. The refusal is
    // logged and nothing already applied is taken back.
    EXPECT_EQ(backend->carXPs, (std::vector<std::array<std::int64_t, 3>>{{7, 2, 140}}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "updateCarXP of car 7 failed with 7"));
}

TEST_F(MaintenanceTest, AFailedOrUnavailableAdRepairsNothing) {
    MaintenancePopup& popup = Open(0.5f);
    ads->outcome = FakeAds::Outcome::Fail;
    Tap(popup.BtnWatchAds.Get());
    // The same popup is used again, now with no ad to show, which must bring up a notice and still
    // leave the part as it was.
    ads->ready = false;
    Tap(popup.BtnWatchAds.Get());
    EXPECT_EQ(NoticeText(), "No ad ready");
    EXPECT_EQ(Durability(), 0.5f);
    EXPECT_TRUE(backend->carXPs.empty());
}

TEST_F(MaintenanceTest, DuringTheMaintenanceTutorialABrokenPartIsRepairedForFree) {
    tutorial->maintenanceTutorialDone = false;
    MaintenancePopup& popup = Open(0.1f);
    EXPECT_EQ(popup.txtCash->GetText(), "Free");
    EXPECT_FALSE(On(popup.BtnWatchAds));
    // No metal and no cash are held, so outside the tutorial this button would be disabled.
    EXPECT_TRUE(On(popup.BtnMaintenance));
    EXPECT_FALSE(popup.BtnBuyAllConsumers->GetGameObject().ActiveSelf());
    EXPECT_EQ(std::get<1>(tutorial->targets.back()), 3);
    Tap(popup.BtnMaintenance.Get());
    EXPECT_TRUE(backend->adds.empty());
    EXPECT_EQ(Durability(), 1.0f);
    // A free repair sends no spending to the backend and records no currency event, just the
    // repair itself.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"maintenance_oil"}));
}

TEST_F(MaintenanceTest, InRescueModeThePopupTellsWhenThePartRestoresItself) {
    RescueMode(true);
    MaintenancePopup& popup = Open(0.5f);
    EXPECT_TRUE(popup.txtRestore->GetGameObject().ActiveSelf());
    const std::string restore = popup.txtRestore->GetText();
    EXPECT_EQ(restore.substr(0, 11), "Restores in");
    // Half the durability is lost and 6 % returns per hour, so 0.5 / 0.06 is 8.33 hours, or 8
    // hours 20 minutes. Only the two ends of the text are compared.
    EXPECT_EQ(restore.substr(restore.size() - 6), "08h20m");
    // At 0.8 the line is hidden although the rescue mode is still on, so the mode alone does not
    // show it.
    Open(0.8f);
    EXPECT_FALSE(popup.txtRestore->GetGameObject().ActiveSelf());
    RescueMode(false);
    Open(0.5f);
    EXPECT_FALSE(popup.txtRestore->GetGameObject().ActiveSelf());
}

TEST_F(MaintenanceTest, TheRepairPanelPointsTheTutorialAtTheFirstBrokenPartAndOpensThePopup) {
    tutorial->maintenanceTutorialDone = false;
    // 0.15 is under the broken threshold of 0.2, and oil is the panel's first item, so the
    // tutorial has to point at button 0.
    SetDurability(0.15f);
    Engine::GameObject& screen = Engine::GameObject::Create("Garage").AddComponent<Engine::Canvas>().GetGameObject();
    CarRepairGUI& panel = BuildCarRepairPanel(screen);
    panel.UpdateAllStatus(CarsSaveData::Instance().GetCarDatabyID(7));
    ASSERT_FALSE(tutorial->targets.empty());
    EXPECT_EQ(std::get<1>(tutorial->targets.back()), 2);
    EXPECT_EQ(std::get<2>(tutorial->targets.back()), &panel.Array_Items[0]->btn->GetGameObject());
    // The popup takes its title from the item's label, so the label needs a text before the tap.
    panel.Array_Items[0]->txtTitle->SetText("Oil");
    Tap(panel.Array_Items[0]->btn.Get());
    MaintenancePopup* popup = popups->GetActiveFrame<MaintenancePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtTitle->GetText(), "Oil");
    EXPECT_EQ(popup->Type, ECarRepair::Oil);
}

TEST_F(MaintenanceTest, TheCarSelectionListsTheOwnedCarsOfTheTierAndSelectsOnConfirm) {
    auto other = std::make_unique<Vexor::Drivora::SpecificCarSO>(9);
    other->CarsConfig.tier = Vexor::Drivora::ETier::B;
    other->CarsConfig.name = "Comet";
    garage.CarConfig.AddCar(std::move(other));
    // Car 9 is added to the server garage alone, with no ownership set in its local record, and
    // that is enough for the list. Its tier must equal the selected car's.
    Own(9);
    SelectCarPopup* popup = popups->Show<SelectCarPopup>();
    ASSERT_EQ(popup->ListCarItems.size(), 2u);
    EXPECT_EQ(popup->ListCarItems[1]->txtName->GetText(), "Comet");
    EXPECT_TRUE(popup->ListCarItems[0]->Highlight->ActiveSelf());
    // Picking an entry moves the highlight, and the backend is told on confirmation: the list of
    // selected cars holds a single 9 afterwards.
    popup->SelectCar(*popup->ListCarItems[1]);
    EXPECT_FALSE(popup->ListCarItems[0]->Highlight->ActiveSelf());
    popup->_Confirm();
    EXPECT_EQ(backend->selectedCars, (std::vector<std::int64_t>{9}));
    EXPECT_EQ(VexorTracking::Instance().Recorded().back(), (TrackedEvent{"use_car", {{"class", "B"}, {"car", "9"}}}));
    EXPECT_TRUE(screenDouble->Saw("car info"));
    EXPECT_FALSE(popup->Showed());
}

TEST_F(MaintenanceTest, TheRescueModeIsOnOnlyWhenNoOwnedCarCanBeDrivenOrRepaired) {
    CarsSaveData& cars = CarsSaveData::Instance();
    struct Case {
        float durability;
        std::int64_t metal, cash;
        bool rescue;
    };
    // A whole car can be driven, so empty pockets do not matter. A broken one needs the full 7
    // metal and 1,250 cash: holding exactly that keeps the mode off, and one cash less turns it
    // on.
    for (const Case& c : {Case{1.0f, 0, 0, false}, Case{0.1f, 0, 0, true}, Case{0.1f, 7, 1250, false}, Case{0.1f, 7, 1249, true}}) {
        SetDurability(c.durability);
        Hold(10201, c.metal);
        Hold(10101, c.cash);
        // The amounts and the durability have to be in place before this call, since it fixes the
        // answer that AutoRepair gives.
        cars.EnoughRequiresRepair();
        EXPECT_EQ(cars.AutoRepair(), c.rescue) << c.durability << " " << c.metal << " " << c.cash;
    }
    cars.GetCarDatabyID(7).OwnedStatus = Vexor::Drivora::EOwnedStatus::Unlock;
    cars.EnoughRequiresRepair();
    EXPECT_TRUE(cars.AutoRepair());
}
