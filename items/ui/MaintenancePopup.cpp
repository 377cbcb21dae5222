/*
 * Repairs one part of one car, paid with materials and currency, by a rewarded ad, or free during
 * the tutorial. InitData stores the car id and part type, and the small accessors look the records
 * up from those. UpdateMaterials works out the materials needed and those to buy, UpdateRepairCost
 * the price, and _Maintenance charges these stored results, so they must be recomputed when
 * durability or holdings change. ApplyRepair stores the new durability, where 1 is fully repaired,
 * while ForceUpdateRepair only animates the bar towards it.
 */
#include "items/ui/MaintenancePopup.h"

#include <algorithm>
#include <cmath>

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/scenes/ports/Tutorial.h"
#include "app/tracking/VexorTracking.h"
#include "core/base/EnumNames.h"
#include "core/base/StringHelper.h"
#include "core/sound/RacingSoundManager.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/math/ColorUtility.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "items/CarConfigSO.h"
#include "items/CarsSaveData.h"
#include "items/ConsumerConfigs.h"
#include "items/ItemIds.h"
#include "items/ItemInventory.h"
#include "items/ports/Backend.h"
#include "items/ports/Garage.h"
#include "items/ports/Shop.h"
#include "items/ui/CarRepairGUI.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
using Vexor::Drivora::CarDynamicData;
using Vexor::Drivora::ECarRepair;
using Vexor::Drivora::RacingSoundManager;

namespace {

constexpr float kNoRequire = 0.8f;  // at or above, a repair needs one of each material
constexpr float kBarSeconds = 0.5f;

// The threshold itself counts as broken, so a part exactly at it gets no price reduction for
// partial wear.
bool Broken(float durability) { return durability <= CarRepairData::ratioGoodDurability; }

std::int64_t Held(std::int32_t id) { return ItemInventory::Instance().GetItem(id).a; }

// Only the held count is coloured: with 3 held and 5 needed, the 3 stands inside the colour tag
// and "/5" follows it.
std::string ColouredCount(const Engine::Color& colour, std::int64_t held, std::int64_t needed) {
    return "<color=#" + Engine::ColorUtility::ToHtmlStringRGB(colour) + ">" + Engine::ToText(held) + "</color>/" + Engine::ToText(needed);
}

/// The first buy price of the material in that currency, 0 without one.
std::int64_t UnitPrice(std::int32_t materialId, std::int32_t currency) {
    const auto* consumer = dynamic_cast<const IConsumerConfig*>(ItemData(materialId, 0).ItemConfig());
    // 0 covers both an item that is no consumer and one without a price in this currency;
    // UpdatePriceTotalCost leaves out either.
    if (!consumer) return 0;
    for (const ItemData& price : consumer->BuyPrices())
        if (price.i == currency) return price.a;
    return 0;
}

void SetAlpha(const Engine::Ref<Engine::CanvasGroup>& group, float alpha) {
    if (Engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
}

}  // namespace

// Looked up by id on each call instead of keeping a pointer, so a record that has been replaced or
// removed is not used. Callers have to handle null.
CarDynamicData* MaintenancePopup::Car() const { return FindCarRecord(CarData); }

CarRepairDataItem* MaintenancePopup::Part() const {
    CarDynamicData* car = Car();
    return car ? car->DataRepair.GetDataItem(Type) : nullptr;
}

const Vexor::Drivora::CarRepairItem* MaintenancePopup::RepairConfig() const {
    const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance();
    const Vexor::Drivora::SpecificCarSO* car = catalogue ? catalogue->GetCarByID(CarData) : nullptr;
    return car ? car->RepairConfig.GetItem(Type) : nullptr;
}

const RepairTypeConfig* MaintenancePopup::TypeConfig() const {
    const CarRepairSO* table = CarRepairSO::Instance();
    return table ? table->GetConfig(Type) : nullptr;
}

float MaintenancePopup::Durability() const {
    const CarRepairDataItem* part = Part();
    // A missing record counts as fully repaired, which puts it on the side of kNoRequire where
    // there is nothing to repair.
    return part ? part->Durability : 1.0f;
}

bool MaintenancePopup::InTutorial() const {
    // True until the tutorial is completed, not just while one of its steps is on screen. During
    // that time _Maintenance charges nothing.
    return !ITutorialController::Current().CheckExtraTutorialComplete({TutorialKey::MaintenanceCar});
}

void MaintenancePopup::InitData(const std::string& title, ECarRepair type, const CarDynamicData& car) {
    // The id and type are set first, because Part, RepairConfig and Durability read them in every
    // step below.
    CarData = car.carID;
    Type = type;
    LstMatBuyAll.clear();
    TotalCost = ItemData();
    ScreenParts::SetText(txtTitle, title);
    const Vexor::Drivora::CarRepairItem* repair = RepairConfig();
    // Only logged: the steps below accept a missing record or repair item and then show no
    // materials and a price of 0.
    if (!Part() || !repair) Engine::Log::Error("[Maintenance] car {0} has no record or repair item of this part", CarData);
    UpdateAutoRepair();
    UpdateMaterials();
    UpdateRepairCost();
    const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance();
    const Vexor::Drivora::SpecificCarSO* config = catalogue ? catalogue->GetCarByID(CarData) : nullptr;
    ScreenParts::SetText(txtAdsXP, "XP + " + StringHelper::ToCurrencyFormat(config ? config->RepairConfig.XPBonusWatchAds : 0));
    ScreenParts::SetText(txtMaintenanceXP, "XP + " + StringHelper::ToCurrencyFormat(repair ? repair->XPBonus : 0));
    // The list scrolls only from five materials up; with four or fewer it stays fixed.
    if (Engine::ScrollRect* list = RequirePart.Get()) list->SetEnabled(repair && repair->Array_Materials.size() >= 5);
    if (Engine::Button* button = BtnMaintenance.Get())
        ITutorialController::Current().AssignTarget(TutorialKey::MaintenanceCar, 3, &button->GetGameObject());
}

std::string MaintenancePopup::AutoRestoreText(float durability) const {
    const RepairTypeConfig* row = TypeConfig();
    // A rate of zero would divide by zero below. The empty text returned instead makes
    // SetAutoRestore hide the label.
    if (!row || row->percentRestore <= 0.0f) return {};
    // percentRestore is the percentage regained per hour. At durability 0.5 and a rate of 10, the
    // wait is 0.5 / 0.1 = 5 hours, shown as 05h00m.
    const Engine::TimeSpan wait = Engine::TimeSpan::FromHours((1.0 - durability) / (row->percentRestore / 100.0));
    return ScreenParts::Text("key_auto_restore") + Engine::Format("{0:D2}h{1:D2}m", wait.Hours(), wait.Minutes());
}

void MaintenancePopup::SetAutoRestore(bool shown, float durability) {
    const std::string text = shown ? AutoRestoreText(durability) : std::string();
    ScreenParts::SetShown(txtRestore, !text.empty());
    ScreenParts::SetText(txtRestore, text);
}

void MaintenancePopup::UpdateAutoRepair() {
    const float durability = Durability();
    if (Engine::Image* bar = imgBar.Get()) {
        bar->SetColor(durability >= CarRepairData::ratioGoodDurability ? ColorMostly : ColorLess);
        bar->SetFillAmount(durability);
    }
    // Remembers the value the bar was drawn with, which Update compares with the stored durability
    // to notice a change.
    currDurability = durability;
    SetAutoRestore(CarsSaveData::Instance().AutoRepair() && durability < kNoRequire, durability);
}

void MaintenancePopup::SetButtons(bool adsOn, bool repairOn, bool buyAllShown) {
    ScreenParts::SetInteractable(BtnWatchAds, adsOn);
    SetAlpha(GroupWatchAds, adsOn ? 1.0f : 0.5f);
    ScreenParts::SetInteractable(BtnMaintenance, repairOn);
    SetAlpha(GroupMaintenance, repairOn ? 1.0f : 0.5f);
    ScreenParts::SetShown(BtnBuyAllConsumers, buyAllShown);
}

void MaintenancePopup::UpdateMaterials() {
    // The cells and both lists are rebuilt from nothing on each call; entries left in the needed
    // list would be charged again by _Maintenance.
    for (const Engine::Ref<RequireItemGUI>& cell : ListItems)
        if (RequireItemGUI* c = cell.Get()) Engine::Destroy(c->GetGameObject());
    ListItems.clear();
    LstMatBuyAll.clear();
    needed.clear();
    const float durability = Durability();
    const Vexor::Drivora::CarRepairItem* repair = RepairConfig();
    bool missing = false;
    for (const ItemData& material : repair ? repair->Array_Materials : std::vector<ItemData>{}) {
        RequireItemGUI* cell = nullptr;
        if (ItemPrefab && Content) {
            cell = &Engine::Instantiate(*ItemPrefab, &Content->GetGameObject());
            cell->GetGameObject().SetActive(true);
            ListItems.emplace_back(*cell);
            ScreenParts::SetSprite(cell->imgItem, material.Icon());
        }
        ScreenParts::SetText(txtRestoreStatus, "");
        // For a material amount of 10, a part at or above kNoRequire needs 1 and a broken one all
        // 10. In between, the worn share is rounded up: durability 0.75 gives 0.25 * 10 = 2.5, so
        // 3.
        std::int64_t need = material.a;
        if (durability >= kNoRequire) {
            need = 1;
            ScreenParts::SetText(txtRestoreStatus, ScreenParts::Text("key_maintenance_no_require"));
        } else if (!Broken(durability)) {
            need = static_cast<std::int64_t>(std::ceil((1.0f - durability) * static_cast<float>(material.a)));
        }
        needed.emplace_back(material.i, need);
        const std::int64_t held = Held(material.i);
        const bool enough = held >= need;
        if (!enough) {
            // Only the shortfall is listed for buying: 3 needed and 1 held gives 2.
            LstMatBuyAll.emplace_back(material.i, need - held);
            missing = true;
        }
        if (cell) ScreenParts::SetText(cell->txtCount, ColouredCount(enough ? ColorMostly : ColorLess, held, need));
    }
    // The tutorial repair is free, so its button is on whatever the player holds, and the ad and
    // buy-all buttons stay out of the way. This has to come before the checks on materials and
    // money.
    if (InTutorial() && Broken(durability)) return SetButtons(false, true, false);
    if (durability >= kNoRequire) return SetButtons(false, false, false);
    ScreenParts::SetInteractable(BtnWatchAds, true);
    SetAlpha(GroupWatchAds, 1.0f);
    if (missing) {
        ScreenParts::SetInteractable(BtnMaintenance, false);
        SetAlpha(GroupMaintenance, 0.5f);
        // Shown first, because UpdatePriceTotalCost may hide it again when none of the missing
        // materials has a price.
        ScreenParts::SetShown(BtnBuyAllConsumers, true);
        return UpdatePriceTotalCost();
    }
    const bool affordable = repair && Held(repair->cost.i) >= repair->cost.a;
    SetButtons(true, affordable, false);
}

void MaintenancePopup::UpdateRepairCost() {
    const float durability = Durability();
    // This path leaves currencyCost as it was; _Maintenance sets it to 0 itself during the
    // tutorial.
    if (InTutorial() && Broken(durability)) return ScreenParts::SetText(txtCash, ScreenParts::Text("key_198"));
    const Vexor::Drivora::CarRepairItem* repair = RepairConfig();
    const std::int64_t full = repair ? repair->cost.a : 0;
    currencyCost = full;
    // Partial wear pays its share, rounded up to a full hundred. With a full price of 5000 and
    // durability 0.75, 0.25 * 5000 / 100 = 12.5 becomes 13, so 1300. The division comes before the
    // rounding for that reason.
    if (!Broken(durability) && durability < kNoRequire)
        currencyCost = static_cast<std::int64_t>(std::ceil((1.0f - durability) * static_cast<float>(full) / 100.0f)) * 100;
    ScreenParts::SetText(txtCash, StringHelper::ToCurrencyFormat(currencyCost));
}

void MaintenancePopup::UpdatePriceTotalCost() {
    if (LstMatBuyAll.empty()) return;
    const auto* first = dynamic_cast<const IConsumerConfig*>(LstMatBuyAll.front().ItemConfig());
    // The first missing material decides the currency for the whole purchase, since TotalCost
    // holds a single one. Later materials are priced in it too.
    const std::int32_t currency = first && first->CanBuyByCash() ? ItemIds::Cash : ItemIds::Diamond;
    const std::int64_t minimumSpend = currency == ItemIds::Cash ? 10000 : 10;
    TotalCost = ItemData(currency, 0);
    std::vector<ItemData> purchases;
    for (const ItemData& missing : LstMatBuyAll) {
        const std::int64_t unit = UnitPrice(missing.i, currency);
        // This check also keeps the division below from dividing by zero.
        if (unit <= 0) {
            // Buying it would grant it unpaid.
            Engine::Log::Warning("[Maintenance] material {0} has no price in {1}; it is not bought", missing.i, currency);
            continue;
        }
        // Cheap materials are bought in larger lots. With a minimum spend of 10000 and a unit
        // price of 3000, the integer division gives 3: a shortfall of 2 buys 3, a shortfall of 5
        // still buys 5. A unit price above the minimum gives 0, and the shortfall decides.
        const std::int64_t count = std::max(missing.a, minimumSpend / unit);
        purchases.emplace_back(missing.i, count);
        TotalCost.a += unit * count;
    }
    // From here the list holds the amounts to buy instead of the shortfalls, so that what
    // _BuyAllConsumers claims matches TotalCost.
    LstMatBuyAll = std::move(purchases);
    ScreenParts::SetShown(BtnBuyAllConsumers, !LstMatBuyAll.empty());
    ScreenParts::SetText(txtCostBuyall, StringHelper::ToCurrencyFormat(TotalCost.a));
    ScreenParts::SetSprite(imgCostBuyAll, TotalCost.Icon());
}

void MaintenancePopup::ForceUpdateRepair(float preValue, float targetValue) {
    // Set to the target at once. When the caller then stores the same value, Update sees no
    // difference and does not make the bar jump during the animation.
    currDurability = targetValue;
    // An earlier animation is stopped first, or both would write the fill amount.
    TweenDurability.Kill(false);
    const Engine::Ref<MaintenancePopup> self(this);
    // Held in shared storage, because the tween's callbacks go on using it after this method has
    // returned.
    auto value = std::make_shared<float>(preValue);
    TweenDurability =
        Engine::Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, targetValue, kBarSeconds)
            .SetLink(*this)
            .OnUpdate([self, value] {
                MaintenancePopup* popup = self.Get();
                if (!popup) return;
                if (Engine::Image* bar = popup->imgBar.Get()) bar->SetFillAmount(*value);
                // Whether the label shows depends on the stored durability, but its text follows
                // the animated value. After a full repair it is therefore hidden from the start,
                // while after a smaller gain the time runs down with the bar.
                popup->SetAutoRestore(CarsSaveData::Instance().AutoRepair() && popup->Durability() < kNoRequire, *value);
            })
            .OnComplete([self, targetValue] {
                MaintenancePopup* popup = self.Get();
                if (!popup) return;
                if (Engine::Image* bar = popup->imgBar.Get()) bar->SetFillAmount(targetValue);
                const float durability = popup->Durability();
                popup->SetAutoRestore(CarsSaveData::Instance().AutoRepair() && Broken(durability) && durability < kNoRequire, targetValue);
                popup->UpdateMaterials();
                popup->UpdateRepairCost();
            });
}

void MaintenancePopup::_BuyAllConsumers() {
    if (LstMatBuyAll.empty()) return;
    if (Held(TotalCost.i) < TotalCost.a) {
        PopupHUD* layer = PopupHUD::Instance();
        ConfirmPopup* question = layer ? layer->Show<ConfirmPopup>() : nullptr;
        if (!question) return;
        question->SetMessage(ScreenParts::Text("key_not_enought_money"))
            .SetTextConfirm(ScreenParts::Text("key_57"))
            .SetTextCancel(ScreenParts::Text("key_115"))
            .SetOnConfirm([] {
                // Popups and panels are closed before the shop opens; in the other order, HideAll
                // could close the shop panel again.
                if (PopupHUD* popups = PopupHUD::Instance()) popups->HideAll();
                if (PanelHUD* panels = PanelHUD::Instance()) panels->HideAll();
                IShopScreens::Current().ShowShopPanel();
                IShopScreens::Current().ShowTabCurrency();
            });
        return;
    }
    RacingSoundManager::PlayShopCashReward();
    // The purchases and their payment are both booked before the single SendWSCart call.
    for (const ItemData& purchase : LstMatBuyAll) purchase.Claim(false, "maintenance");
    TotalCost.Remove(false);
    const Engine::Ref<MaintenancePopup> self(this);
    // Copied for the callback, which may run after the popup has gone or TotalCost has been reset.
    const ItemData cost = TotalCost;
    ItemInventory::Instance().SendWSCart(
        [self, cost] {
            // Reported before the popup is looked up, so the purchase is counted even when the
            // popup no longer exists.
            VexorTracking::Instance().LogSpendVirtualCurrency(cost.i, cost.a, cost.Name(), "maintenance_buyall");
            VexorTracking::Instance().LogBuyConsumer();
            MaintenancePopup* popup = self.Get();
            if (!popup) return;
            // Reset here, because UpdateMaterials sets a new total only when something is still
            // missing.
            popup->TotalCost = ItemData();
            popup->LstMatBuyAll.clear();
            popup->UpdateMaterials();
            popup->UpdateRepairCost();
        },
        {}, false, true);
}

void MaintenancePopup::_Maintenance() {
    if (InTutorial()) {
        // With a cost of 0, RepairSucceeded reports no spending.
        currencyCost = 0;
        return RepairSucceeded();
    }
    const Vexor::Drivora::CarRepairItem* repair = RepairConfig();
    // Only the currency is checked again. Missing materials are ruled out by UpdateMaterials,
    // which leaves the button off, so it must have run since the holdings last changed.
    if (!repair || Held(repair->cost.i) < currencyCost) return;
    for (const ItemData& material : needed) material.Remove(false);
    ItemData(repair->cost.i, currencyCost).Remove(false);
    const Engine::Ref<MaintenancePopup> self(this);
    ItemInventory::Instance().SendWSCart(
        [self] {
            if (MaintenancePopup* popup = self.Get()) popup->RepairSucceeded();
        },
        {}, false, true);
}

void MaintenancePopup::RepairSucceeded() {
    RacingSoundManager::PlayRepairCar();
    const Vexor::Drivora::CarRepairItem* repair = RepairConfig();
    if (repair && currencyCost > 0)
        VexorTracking::Instance().LogSpendVirtualCurrency(repair->cost.i, currencyCost, "car-" + Engine::ToText(CarData), "maintenance");
    // Has to come before ApplyRepair: afterwards Durability would already be 1 and the bar would
    // have no distance to cover.
    ForceUpdateRepair(Durability(), 1.0f);
    AddCarXP(repair ? repair->XPBonus : 0);
    ApplyRepair(1.0f);
    // Run after ApplyRepair, so the buttons and price follow the repaired state at once instead of
    // waiting for the animation to end.
    UpdateMaterials();
    UpdateRepairCost();
    const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance();
    const Vexor::Drivora::SpecificCarSO* car = catalogue ? catalogue->GetCarByID(CarData) : nullptr;
    const std::string tier(Vexor::Utilities::EnumName(car ? car->CarsConfig.tier : Vexor::Drivora::ETier::None));
    VexorTracking& tracking = VexorTracking::Instance();
    switch (Type) {
        case ECarRepair::Chassis: tracking.LogMaintenaceChassis(tier); break;
        case ECarRepair::Engine: tracking.LogMaintenaceEngine(tier); break;
        case ECarRepair::Oil: tracking.LogMaintenaceOil(tier); break;
    }
}

void MaintenancePopup::_WatchAds() {
    const Engine::Ref<MaintenancePopup> self(this);
    ScreenParts::WatchRewardedAd("maintenance", [self] {
        MaintenancePopup* popup = self.Get();
        if (!popup) return;
        SaveDataManager::Instance().userData.AdsLobbyData.ResetShowInterstitialReadyTime();
        RacingSoundManager::PlayRepairCar();
        const RepairTypeConfig* row = popup->TypeConfig();
        const float before = popup->Durability();
        // The bonus is in percentage points and stops at full: with a bonus of 25, 0.5 becomes
        // 0.75 and 0.9 becomes 1. Without a config row nothing is added.
        const float after = std::min(1.0f, before + (row ? row->percentAdsBonus / 100.0f : 0.0f));
        popup->ForceUpdateRepair(before, after);
        popup->ApplyRepair(after);
        const Vexor::Drivora::CarConfigSO* catalogue = Vexor::Drivora::CarConfigSO::Instance();
        const Vexor::Drivora::SpecificCarSO* car = catalogue ? catalogue->GetCarByID(popup->CarData) : nullptr;
        popup->AddCarXP(car ? car->RepairConfig.XPBonusWatchAds : 0);
    });
}

void MaintenancePopup::ApplyRepair(float durability) {
    // Stored first, because the save and the garage panel's refresh below read the durability from
    // the record.
    if (CarRepairDataItem* part = Part()) part->Durability = durability;
    CarsSaveData& cars = CarsSaveData::Instance();
    cars.EnoughRequiresRepair();
    cars.Save();
    if (CarRepairGUI* panel = IGarageScreens::Current().RepairPanel())
        if (const CarDynamicData* car = Car()) panel->UpdateAllStatus(*car);
    // Paid, tutorial and ad repairs all pass through here, so each counts once for the daily
    // quest.
    IItemsBackend::Current().WorkDailyQuest("shop_maintenance", 1);
}

void MaintenancePopup::AddCarXP(std::int64_t bonus) const {
    UserCar* car = UserDataManager::Instance().CarGarage().GetCarData(CarData);
    if (!car) {
        Engine::Log::Error("[Maintenance] car {0} is not in the server garage; its experience is not sent", CarData);
        return;
    }
    const std::int64_t before = car->xp;
    // Added locally and shown before the server is told. The failure handler only logs, so the
    // local value stays.
    car->xp += bonus;
    IGarageScreens::Current().ForceUpdateCarXP(before, car->xp);
    // The callback takes a copy of the id, so it does not need the popup to exist when the answer
    // arrives.
    const std::int64_t carId = CarData;
    IItemsBackend::Current().UpdateCarXP(carId, car->level, car->xp, {}, [carId](int code) {
        Engine::Log::Error("[Maintenance] updateCarXP of car {0} failed with {1}", carId, code);
    });
}

void MaintenancePopup::_Back() { Close(); }

void MaintenancePopup::Update() {
    // An exact comparison works, because both sides are copies of a stored value rather than
    // separately calculated results.
    if (Showed() && Durability() != currDurability) UpdateAutoRepair();
}

void MaintenancePopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    RacingSoundManager::PlayMessage();
    ScreenParts::Bind(BtnWatchAds, [this] { _WatchAds(); });
    ScreenParts::Bind(BtnMaintenance, [this] { _Maintenance(); });
    ScreenParts::Bind(BtnBuyAllConsumers, [this] { _BuyAllConsumers(); });
    ScreenParts::Bind(BtnBack, [this] { _Back(); });
    if (Engine::RectTransform* content = Content.Get()) {
        // Anchors at opposite corners with zero position and size delta make the content fill its
        // parent exactly.
        content->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 0.5f});
        content->SetAnchoredPosition({0.0f, 0.0f});
        content->SetSizeDelta({0.0f, 0.0f});
    }
    // Removes the cells of the previous showing. InitData has to run after this, or the cells it
    // creates would be destroyed too.
    for (const Engine::Ref<RequireItemGUI>& cell : ListItems)
        if (RequireItemGUI* c = cell.Get()) Engine::Destroy(c->GetGameObject());
    ListItems.clear();
}

void MaintenancePopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnHide(std::move(onCompleted), instant);
    RacingSoundManager::PlayCancelMessage();
    // Besides dropping the handlers, this puts the buttons back to active and, below, to full
    // opacity, so the state of one part does not carry over to the next showing.
    for (const Engine::Ref<Engine::Button>* button : {&BtnWatchAds, &BtnMaintenance, &BtnBuyAllConsumers, &BtnBack}) {
        ScreenParts::Bind(*button, {});
        ScreenParts::SetInteractable(*button, true);
    }
    SetAlpha(GroupWatchAds, 1.0f);
    SetAlpha(GroupMaintenance, 1.0f);
}

}  // namespace Vexor::Drivora2
