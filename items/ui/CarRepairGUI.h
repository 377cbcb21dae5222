#pragma once
// The garage's repair panel: the durability of the selected car's three parts, one cell each;
// tapping a part opens the maintenance popup for it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/CarDynamicData.h"

namespace Vexor::Drivora2 {

class CarRepairGUI;

/// The local record of a car, found without creating one; nullptr when there is none.
Vexor::Drivora::CarDynamicData* FindCarRecord(std::int64_t carId);

/// One part's cell.
class CarRepairItemGUI : public Engine::Component {
public:
    Vexor::Drivora::ECarRepair Type = Vexor::Drivora::ECarRepair::Oil;
    Engine::Ref<Engine::Image> imgBarActive;     // the filled bar
    Engine::Ref<Engine::Image> imgBarDisActive;  // the empty bar
    Engine::Ref<Engine::Text> txtTitle;
    Engine::Ref<Engine::Text> txtDurability;
    Engine::Ref<Engine::Text> txtStatus;
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<CarRepairGUI> CarRepair;  // its panel, found among its parents when it wakes

    /// The bar and "N%" of the part's durability.
    void UpdateBar(float durability);
    /// "key_good" above the broken threshold, else "key_bad", in the status colours.
    void UpdateStatus(float durability, bool withBars);

    void Awake() override;
    /// Its button opens the maintenance popup for this part of the panel's car.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenMaintenance();
    Engine::ListenerId listener = 0;
};

/// The repair panel of the garage screen.
class CarRepairGUI : public Engine::Component {
public:
    std::vector<Engine::Ref<CarRepairItemGUI>> Array_Items;
    std::array<Engine::Color, 2> ColorGoods{};  // [0] status text and filled bar, [1] empty bar
    std::array<Engine::Color, 2> ColorBads{};
    std::int64_t CurrData = 0;  // the id of the car shown

    /// Remembers the car; every cell's bar, percentage and status; then, during the maintenance
    /// tutorial, points its step 2 at the first broken part's button.
    void UpdateAllStatus(const Vexor::Drivora::CarDynamicData& car);
    /// Only the status texts and their colour.
    void UpdateMainStatus(const Vexor::Drivora::CarDynamicData& car);
    /// Walks the cells in order refreshing each one's bar and percentage; the first cell whose
    /// part is broken, or nullptr.
    CarRepairItemGUI* GetBrokenRepair();

    /// The durability of the shown car's part (1 when the car or part has no record).
    float Durability(Vexor::Drivora::ECarRepair type) const;
};

}  // namespace Vexor::Drivora2
