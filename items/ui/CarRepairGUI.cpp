/*
 * Shows the wear of a car's parts and opens maintenance for the part tapped. The panel keeps only
 * the car's id, in CurrData, and each durability lookup or tap finds the record anew in
 * CarsSaveData. Both update methods therefore set CurrData before they ask for a durability.
 */
#include "items/ui/CarRepairGUI.h"

#include <cmath>

#include "app/scenes/ports/Tutorial.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Format.h"
#include "items/CarsSaveData.h"
#include "items/ui/MaintenancePopup.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora2 {

using Vexor::Drivora::CarDynamicData;
using Vexor::Drivora::ECarRepair;

// The pointer leads into the saved list, so do not keep it across a change of that list.
Vexor::Drivora::CarDynamicData* FindCarRecord(std::int64_t carId) {
    for (CarDynamicData& car : CarsSaveData::Instance().List_Cars())
        if (car.carID == carId) return &car;
    return nullptr;
}

void CarRepairItemGUI::Awake() {
    // A panel already assigned is kept; the parents are searched only without one.
    if (!CarRepair) CarRepair = Engine::Ref<CarRepairGUI>(GetGameObject().GetComponentInParent<CarRepairGUI>(true));
}

void CarRepairItemGUI::OnEnable() {
    // The handle is kept for OnDisable, so that enabling the cell again does not leave two
    // listeners opening the popup.
    if (Engine::Button* button = btn.Get()) listener = button->OnClick().AddListener([this] { OpenMaintenance(); });
}

void CarRepairItemGUI::OnDisable() {
    if (Engine::Button* button = btn.Get()) button->OnClick().RemoveListener(listener);
    listener = 0;
}

void CarRepairItemGUI::OpenMaintenance() {
    const CarRepairGUI* panel = CarRepair.Get();
    CarDynamicData* car = panel ? FindCarRecord(panel->CurrData) : nullptr;
    PopupHUD* layer = PopupHUD::Instance();
    // The car is tested before Show, so a tap without a saved record opens nothing.
    MaintenancePopup* popup = car && layer ? layer->Show<MaintenancePopup>() : nullptr;
    if (popup) popup->InitData(txtTitle ? txtTitle->GetText() : std::string(), Type, *car);
}

void CarRepairItemGUI::UpdateBar(float durability) {
    if (Engine::Image* bar = imgBarActive.Get()) bar->SetFillAmount(durability);
    // Rounds to the nearest whole percent, so 0.456 reads 46%.
    ScreenParts::SetText(txtDurability, Engine::Format("{0}%", static_cast<int>(std::nearbyint(durability * 100.0f))));
}

void CarRepairItemGUI::UpdateStatus(float durability, bool withBars) {
    // A part exactly at the ratio is bad, which matches the test in GetBrokenRepair.
    const bool good = durability > CarRepairData::ratioGoodDurability;
    const CarRepairGUI* panel = CarRepair.Get();
    // The first colour is for the status text and the filled bar, the second for the empty bar.
    const std::array<Engine::Color, 2> colours = panel ? (good ? panel->ColorGoods : panel->ColorBads) : std::array<Engine::Color, 2>{};
    ScreenParts::SetText(txtStatus, ScreenParts::Text(good ? "key_good" : "key_bad"));
    if (Engine::Text* status = txtStatus.Get()) status->SetColor(colours[0]);
    if (!withBars) return;
    if (Engine::Image* bar = imgBarActive.Get()) bar->SetColor(colours[0]);
    if (Engine::Image* empty = imgBarDisActive.Get()) empty->SetColor(colours[1]);
}

float CarRepairGUI::Durability(ECarRepair type) const {
    CarDynamicData* car = FindCarRecord(CurrData);
    const CarRepairDataItem* part = car ? car->DataRepair.GetDataItem(type) : nullptr;
    // An unknown car or part reads as full durability.
    return part ? part->Durability : 1.0f;
}

void CarRepairGUI::UpdateAllStatus(const CarDynamicData& car) {
    CurrData = car.carID;
    for (const Engine::Ref<CarRepairItemGUI>& ref : Array_Items) {
        CarRepairItemGUI* cell = ref.Get();
        if (!cell) continue;
        const float durability = Durability(cell->Type);
        cell->UpdateBar(durability);
        cell->UpdateStatus(durability, true);
    }
    ITutorialController& tutorial = ITutorialController::Current();
    // Once this tutorial is complete, the search for a target is skipped.
    if (tutorial.CheckExtraTutorialComplete({TutorialKey::MaintenanceCar})) return;
    if (CarRepairItemGUI* broken = GetBrokenRepair(); broken && broken->btn)
        tutorial.AssignTarget(TutorialKey::MaintenanceCar, 2, &broken->btn->GetGameObject());
}

void CarRepairGUI::UpdateMainStatus(const CarDynamicData& car) {
    CurrData = car.carID;
    for (const Engine::Ref<CarRepairItemGUI>& ref : Array_Items)
        if (CarRepairItemGUI* cell = ref.Get()) cell->UpdateStatus(Durability(cell->Type), false);
}

// Returns the first bad part in Array_Items order, not the most worn: with 0.9, 0.2 and 0.1, and a
// ratio between 0.2 and 0.9, it is the second. It also redraws the bar of each cell it visits and
// leaves those after the match untouched.
CarRepairItemGUI* CarRepairGUI::GetBrokenRepair() {
    for (const Engine::Ref<CarRepairItemGUI>& ref : Array_Items) {
        CarRepairItemGUI* cell = ref.Get();
        if (!cell) continue;
        const float durability = Durability(cell->Type);
        cell->UpdateBar(durability);
        if (durability <= CarRepairData::ratioGoodDurability) return cell;
    }
    return nullptr;
}

}  // namespace Vexor::Drivora2
