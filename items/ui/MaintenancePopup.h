#pragma once
// The maintenance popup for one part of a car: its durability bar, the materials and currency a
// repair needs, buying the missing materials, a paid repair to full durability with an
// experience bonus, and a rewarded ad that restores part of the durability for experience.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/BasePopup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "items/CarDynamicData.h"
#include "items/CarRepairConfig.h"
#include "items/CarRepairData.h"
#include "items/ItemData.h"

namespace Vexor::Drivora {
class SpecificCarSO;
}

namespace Vexor::Drivora2 {

/// A material's cell: its icon and "held/needed".
class RequireItemGUI : public Engine::Component {
public:
    Engine::Ref<Engine::Image> imgItem;
    Engine::Ref<Engine::Text> txtCount;
};

/// The maintenance popup of the popup layer. The car and part are found again on each use, so a
/// record that moved stays right.
class MaintenancePopup : public Vexor::Lib::UI::ChainedPopup<MaintenancePopup> {
public:
    Engine::Ref<Engine::Text> txtTitle;
    Engine::Ref<Engine::Text> txtRestore;  // the auto-restore time
    Engine::Ref<Engine::Text> txtRestoreStatus;
    Engine::Ref<Engine::Text> txtCash;  // the repair price
    Engine::Ref<Engine::Text> txtAdsXP;
    Engine::Ref<Engine::Text> txtMaintenanceXP;
    Engine::Ref<Engine::Text> txtCostBuyall;
    Engine::Ref<Engine::Image> imgBar;         // durability
    Engine::Ref<Engine::Image> imgCostBuyAll;  // the currency of the buy-all price
    Engine::Ref<Engine::Button> BtnWatchAds;
    Engine::Ref<Engine::Button> BtnMaintenance;
    Engine::Ref<Engine::Button> BtnBuyAllConsumers;
    Engine::Ref<Engine::Button> BtnBack;
    Engine::Ref<Engine::CanvasGroup> GroupWatchAds;
    Engine::Ref<Engine::CanvasGroup> GroupMaintenance;
    Engine::Ref<Engine::ScrollRect> RequirePart;  // the material list
    Engine::Ref<Engine::RectTransform> Content;
    Engine::Ref<RequireItemGUI> ItemPrefab;  // a material cell, kept inactive
    std::vector<Engine::Ref<RequireItemGUI>> ListItems;
    Engine::Color ColorLess{1.0f, 0.0f, 0.0f, 1.0f};    // not enough, broken
    Engine::Color ColorMostly{0.0f, 1.0f, 0.0f, 1.0f};  // enough, good

    float currDurability = 0.0f;  // the durability last shown
    std::int64_t CarData = 0;     // the car's id
    Vexor::Drivora::ECarRepair Type = Vexor::Drivora::ECarRepair::Oil;
    std::vector<OtherModules::Inventory::ItemData> LstMatBuyAll;  // missing materials, then what buying all buys
    OtherModules::Inventory::ItemData TotalCost;                  // the buy-all price
    std::int64_t currencyCost = 0;                                // the repair price
    Engine::Tween TweenDurability;                                // the running bar animation

    /// Opens the popup for one part of the car: title, bar, auto-restore time, materials,
    /// prices, experience bonuses, and the tutorial's repair step.
    void InitData(const std::string& title, Vexor::Drivora::ECarRepair type, const Vexor::Drivora::CarDynamicData& car);

    /// The bar and the auto-restore time of the part's durability.
    void UpdateAutoRepair();
    /// The material cells, what is missing, and which buttons react.
    void UpdateMaterials();
    /// The repair price.
    void UpdateRepairCost();
    /// The buy-all price in the currency of the first missing material.
    void UpdatePriceTotalCost();
    /// Animates the bar from preValue to targetValue over 0.5 s, then recomputes the materials
    /// and the price.
    void ForceUpdateRepair(float preValue, float targetValue);

    /// Buys every missing material (or asks to go to the shop when the currency is short).
    void _BuyAllConsumers();
    /// Repairs the part to full durability (free during the maintenance tutorial).
    void _Maintenance();
    /// Restores part of the durability for a rewarded ad.
    void _WatchAds();
    /// Hides the popup.
    void _Back();

    /// The materials the list shows as needed, in order.
    const std::vector<OtherModules::Inventory::ItemData>& NeededMaterials() const { return needed; }

    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void Update() override;

private:
    Vexor::Drivora::CarDynamicData* Car() const;
    CarRepairDataItem* Part() const;
    const Vexor::Drivora::CarRepairItem* RepairConfig() const;
    const RepairTypeConfig* TypeConfig() const;
    float Durability() const;
    bool InTutorial() const;
    /// "key_auto_restore" and the restore time from `durability`, or "" when the part does not restore.
    std::string AutoRestoreText(float durability) const;
    void SetAutoRestore(bool shown, float durability);
    void SetButtons(bool adsOn, bool repairOn, bool buyAllShown);
    /// Adds `bonus` to the car's experience in the server garage, animates it on the garage
    /// screen and sends it; a failed send is logged.
    void AddCarXP(std::int64_t bonus) const;
    /// After a repair: the part at `durability`, the cars record saved, the garage panel and the
    /// daily quest told.
    void ApplyRepair(float durability);
    void RepairSucceeded();

    std::vector<OtherModules::Inventory::ItemData> needed;
};

}  // namespace Vexor::Drivora2
