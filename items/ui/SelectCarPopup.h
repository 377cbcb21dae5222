#pragma once
// The car-selection popup: the player's owned cars of one tier, one cell each; confirming
// selects the chosen car on the backend. Nothing in the game opens it.
#include <cstdint>
#include <vector>

#include "core/ui/BasePopup.h"
#include "engine/ui/Image.h"
#include "items/CarEnums.h"

namespace Vexor::Drivora {
class SpecificCarSO;
}

namespace Vexor::Drivora2 {
class SelectCarPopup;
}

namespace Vexor::Drivora::GameMode::GUI {

/// One car's cell.
class CarGuiItem : public Engine::Component {
public:
    Engine::Ref<Engine::Image> imgCar;
    Engine::Ref<Engine::Image> rawCar;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::GameObject> Highlight;
    Engine::Ref<Engine::Button> btnSelect;  // calls _SelectCar
    std::int64_t CarConfig = 0;             // the car shown
    Engine::Ref<Vexor::Drivora2::SelectCarPopup> SelectCarGUI;

    /// Keeps the car and shows its picture and name.
    void InitItem(const Vexor::Drivora::SpecificCarSO& car);
    /// Turns the highlight on or off.
    void ActiveCar(bool active);
    /// The cell's button: this cell becomes the popup's choice.
    void _SelectCar();

    void Start() override;
};

}  // namespace Vexor::Drivora::GameMode::GUI

namespace Vexor::Drivora2 {

/// The car-selection popup of the popup layer.
class SelectCarPopup : public Vexor::Lib::UI::ChainedPopup<SelectCarPopup> {
public:
    using CarGuiItem = Vexor::Drivora::GameMode::GUI::CarGuiItem;

    Engine::Ref<Engine::Image> rawCurrentCar;
    Engine::Ref<CarGuiItem> CarItemPrefab;  // kept inactive
    Engine::Ref<Engine::GameObject> CarItemHolder;
    Engine::Ref<Engine::Text> txtMainStatus;
    Engine::Ref<Engine::Text> txtCurrentCarStatus;
    Engine::Ref<Engine::Text> txtChooseTier;
    std::vector<Engine::Ref<CarGuiItem>> ListCarItems;
    Engine::Ref<Engine::Button> btnConfirm;  // calls _Confirm
    Engine::Ref<Engine::Button> btnBack;     // calls _Back
    Engine::Ref<CarGuiItem> selectCar;
    Vexor::Drivora::ETier tier = Vexor::Drivora::ETier::None;

    /// Highlights only that cell and hides the current-car text.
    void SelectCar(CarGuiItem& cell);
    /// Sets the tier.
    void SetData(Vexor::Drivora::ETier value) { tier = value; }
    /// With a chosen cell: "selectCar"; once accepted the use is reported, the lobby header
    /// refreshed and the popup hidden.
    void _Confirm();
    /// Hides the popup.
    void _Back() { Close(); }

    /// Shows the selected car, its tier's texts and one cell per owned car of the tier (a tier
    /// without any keeps the cells as they were), the first one chosen.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void Start() override;
};

}  // namespace Vexor::Drivora2
