/*
 * Lets the player pick one of the owned cars that share the current car's tier and sends the
 * choice to the backend. OnShow reads the selected car, derives the tier from it and rebuilds the
 * cells; a click on a cell goes back through SelectCarGUI to SelectCar, which moves the highlight;
 * _Confirm sends the car of the cell held in selectCar. The popup closes only after the backend
 * has accepted.
 */
#include "items/ui/SelectCarPopup.h"

#include "app/account/UserDataManager.h"
#include "app/tracking/VexorTracking.h"
#include "core/base/EnumNames.h"
#include "core/text/Localization.h"
#include "items/CarConfigContainer.h"
#include "items/ports/Backend.h"
#include "items/ports/Garage.h"
#include "items/ports/Lobby.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora::GameMode::GUI {

using Vexor::Drivora2::IGarageScreens;
using Vexor::Drivora2::ScreenParts;

namespace {

void ShowPicture(const Engine::Ref<Engine::Image>& image, std::int64_t carId) {
    if (Engine::Image* picture = image.Get()) picture->SetSprite(IGarageScreens::Current().CarPicture(carId));
}

}  // namespace

void CarGuiItem::InitItem(const Vexor::Drivora::SpecificCarSO& car) {
    // The id is kept because _Confirm reads it from the cell after the configuration reference is
    // gone.
    CarConfig = car.CarId();
    ShowPicture(rawCar, CarConfig);
    ScreenParts::SetText(txtName, car.CarsConfig.name);
}

void CarGuiItem::ActiveCar(bool active) { ScreenParts::SetShown(Highlight, active); }

void CarGuiItem::_SelectCar() {
    // The popup is held weakly, so a click on a cell that has no popup does nothing.
    if (Vexor::Drivora2::SelectCarPopup* popup = SelectCarGUI.Get()) popup->SelectCar(*this);
}

void CarGuiItem::Start() {
    ScreenParts::Bind(btnSelect, [this] { _SelectCar(); });
}

}  // namespace Vexor::Drivora::GameMode::GUI

namespace Vexor::Drivora2 {

void SelectCarPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    const std::int64_t selected = UserDataManager::Instance().Profile().selectCarId;
    if (Engine::Image* picture = rawCurrentCar.Get()) picture->SetSprite(IGarageScreens::Current().CarPicture(selected));
    const CarConfigContainer* garage = CarConfigContainer::Instance();
    const Vexor::Drivora::SpecificCarSO* car = garage ? garage->CarConfig.GetCarByID(selected) : nullptr;
    // Without a garage, or with a selected id it does not know, the tier falls back to None and
    // the texts are filled with that name.
    tier = car ? car->CarsConfig.tier : Vexor::Drivora::ETier::None;
    const Localization::Placeholders tierName = {{"[number]", std::string(Vexor::Utilities::EnumName(tier))}};
    ScreenParts::SetText(txtChooseTier, Localization::GetContentOfKey("key_62", tierName));
    ScreenParts::SetText(txtMainStatus, Localization::GetContentOfKey("key_64", tierName));
    ScreenParts::SetText(txtCurrentCarStatus, Localization::GetContentOfKey("key_63", tierName));
    const std::vector<Vexor::Drivora::SpecificCarSO*> owned =
        garage ? garage->GetListOwnedCarConfigByTier(tier) : std::vector<Vexor::Drivora::SpecificCarSO*>{};
    if (!owned.empty() && CarItemPrefab && CarItemHolder) {
        for (const Engine::Ref<CarGuiItem>& cell : ListCarItems)
            if (CarGuiItem* c = cell.Get()) Engine::Destroy(c->GetGameObject());
        ListCarItems.clear();
        for (const Vexor::Drivora::SpecificCarSO* ownedCar : owned) {
            // The copy comes from an inactive template, so it has to be activated. Its popup
            // reference is set here too, since a click reaches the popup only through it.
            CarGuiItem& cell = Engine::Instantiate(*CarItemPrefab, CarItemHolder.Get());
            cell.GetGameObject().SetActive(true);
            cell.SelectCarGUI = Engine::Ref<SelectCarPopup>(*this);
            cell.InitItem(*ownedCar);
            ListCarItems.emplace_back(cell);
        }
    }
    // The earlier choice may point to a cell just destroyed, so it is dropped before the first
    // cell is chosen.
    selectCar.Reset();
    if (!ListCarItems.empty() && ListCarItems.front()) SelectCar(*ListCarItems.front());
}

void SelectCarPopup::Start() {
    ChainedPopup::Start();
    ScreenParts::Bind(btnConfirm, [this] { _Confirm(); });
    ScreenParts::Bind(btnBack, [this] { _Back(); });
}

void SelectCarPopup::SelectCar(CarGuiItem& cell) {
    ScreenParts::SetShown(txtCurrentCarStatus, false);
    selectCar = Engine::Ref<CarGuiItem>(cell);
    // Comparing addresses turns the old highlight off in the same pass that turns the new one on.
    for (const Engine::Ref<CarGuiItem>& each : ListCarItems)
        if (CarGuiItem* c = each.Get()) c->ActiveCar(c == &cell);
}

void SelectCarPopup::_Confirm() {
    const CarGuiItem* cell = selectCar.Get();
    if (!cell) return;
    const std::int64_t carId = cell->CarConfig;
    const std::string tierName(Vexor::Utilities::EnumName(tier));
    // The reply can arrive after the popup is gone. The id and tier name are captured by value, so
    // the report and the lobby refresh still run then, and only Close is skipped.
    const Engine::Ref<SelectCarPopup> self(*this);
    IItemsBackend::Current().SelectCar(carId,
                                       [self, carId, tierName] {
                                           VexorTracking::Instance().LogUseCar(tierName, carId);
                                           ILobbyScreens::Current().UpdateCarInfo();
                                           if (SelectCarPopup* popup = self.Get()) popup->Close();
                                       },
                                       {});
}

}  // namespace Vexor::Drivora2
