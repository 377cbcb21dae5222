#pragma once
// The garage as the folders below it drive it: its screen, its car models and their looks, and
// its look catalogues. Until the garage installs its own, the stand-ins show nothing and find
// nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"
#include "engine/ui/Assets.h"

/// How rare an item is (items/ERarity.h).
enum class ERarity : std::int32_t;

namespace Vexor::Drivora {
class SpecificCarSO;
}

namespace OtherModules::Inventory {
class IItemConfig;
}

namespace Vexor::Drivora2 {

class CarRepairGUI;
struct UserCar;

/// The garage screen, its scene and its pictures.
class IGarageScreens {
public:
    virtual ~IGarageScreens() = default;
    /// True while the garage panel is open. Stand-in: false.
    virtual bool IsGaragePanelOpen() { return false; }
    /// Animates the selected car's experience bar from `preValue` to `targetValue`, level-ups
    /// included. Stand-in: nothing.
    virtual void ForceUpdateCarXP(std::int64_t preValue, std::int64_t targetValue) {}
    /// The open garage panel's repair panel, or nullptr. Stand-in: nullptr.
    virtual CarRepairGUI* RepairPanel() { return nullptr; }
    /// Shows the garage panel. Stand-in: nothing.
    virtual void ShowGaragePanel() {}
    /// Activates the optional garage camera at `index`. Stand-in: nothing.
    virtual void ActivateOptionalCam(int index) {}
    /// Deactivates every optional garage camera. Stand-in: nothing.
    virtual void DisableAllOptinalCams() {}
    /// Activates the garage character in its level-up pose and spot. Stand-in: nothing.
    virtual void ShowLevelUpCharacter() {}
    /// Loads the car's model with the player's record of it (or none). Stand-in: nothing.
    virtual void LoadCar(const Vexor::Drivora::SpecificCarSO& car, const UserCar* serverCar) {}
    /// Shows `level` active level stars one after another. Stand-in: nothing.
    virtual void UpdateCarStar(std::int64_t level) {}
    /// Shows every level star inactive. Stand-in: nothing.
    virtual void DisableAllStar() {}
    /// The car's stored thumbnail, else its static picture, else none. Stand-in: none.
    virtual std::optional<Engine::Sprite> CarPicture(std::int64_t carId) { return std::nullopt; }

    /// Installs the garage (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IGarageScreens> garage) { InstalledSlot<IGarageScreens>::Install(std::move(garage)); }
    /// The installed garage, else the stand-in.
    static IGarageScreens& Current() { return InstalledSlot<IGarageScreens>::Current(); }
};

/// The garage's car models as the item code drives them: the review of a granted car and the
/// steps of applying a saved look.
class IGarageLooks {
public:
    using Action = std::function<void()>;

    virtual ~IGarageLooks() = default;
    /// Presents a newly granted car with the garage camera, when the scene has one, then runs
    /// onDone. Stand-in: there is no garage camera, nothing runs.
    virtual void ShowReviewCar(Action onDone) {}
    /// Hides every popup and panel and shows the garage panel. Stand-in: nothing.
    virtual void ShowGaragePanel() {}

    /// The steps of applying a saved look to the garage models, in the order they run.
    /// Stand-ins: nothing.
    virtual void ApplyBodyPaint(std::int64_t paintId) {}
    virtual void ApplyPattern(std::int64_t patternId) {}
    virtual void ApplyHoodPaint(std::int64_t paintId) {}
    virtual void ApplyRoofPaint(std::int64_t paintId) {}
    virtual void ApplyRim(std::int64_t rimId, std::int64_t rimColorId, std::int64_t carId) {}
    virtual void ApplyWing(std::int64_t wingId, std::int64_t carId) {}
    virtual void ApplyDecals(const std::string& decal) {}

    /// Installs the garage models (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IGarageLooks> looks) { InstalledSlot<IGarageLooks>::Install(std::move(looks)); }
    /// The installed garage models, else the stand-in.
    static IGarageLooks& Current() { return InstalledSlot<IGarageLooks>::Current(); }
};

/// The garage's car model holder, which lies above this folder; the garage installs its own.
class IGarageCarModel {
public:
    virtual ~IGarageCarModel() = default;
    /// Shows the model of that car (the profile's selected car) with its look, then runs
    /// onSuccess. Stand-in: there is no garage model; onSuccess runs at once.
    virtual void LoadCar(const Vexor::Drivora::SpecificCarSO* car, std::function<void()> onSuccess) {
        if (onSuccess) onSuccess();
    }

    /// Installs the holder (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IGarageCarModel> holder) { InstalledSlot<IGarageCarModel>::Install(std::move(holder)); }
    /// The installed holder, else the stand-in.
    static IGarageCarModel& Current() { return InstalledSlot<IGarageCarModel>::Current(); }
};

/// The garage as the car facade drives it.
class IGarageModel {
public:
    virtual ~IGarageModel() = default;
    /// Shows the selected car's model in the garage with its look, then calls onLoaded.
    /// Stand-in: calls it at once.
    virtual void LoadSelectedCar(std::function<void()> onLoaded) {
        if (onLoaded) onLoaded();
    }
    /// Refreshes the garage screen's select button while that screen is open. Stand-in: nothing.
    virtual void UpdateSelectStatus() {}
    /// Shows or hides the garage's car model (`EnableModel`). Stand-in: nothing.
    virtual void EnableModel(bool enable) {}

    /// Installs the garage (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IGarageModel> garage) { InstalledSlot<IGarageModel>::Install(std::move(garage)); }
    /// The installed garage, else the stand-in.
    static IGarageModel& Current() { return InstalledSlot<IGarageModel>::Current(); }
};

/// The garage's decal, pattern and outfit catalogues, as the random rewards draw from them; each
/// pick is uniform among the candidates.
class IEquipmentPickers {
public:
    virtual ~IEquipmentPickers() = default;
    /// A decal of that rarity without an event key, not unlocked, whose filter ids share one with
    /// `needFilters`, or nullptr. Stand-in: nullptr.
    virtual OtherModules::Inventory::IItemConfig* GetRandomDecal(ERarity rarity, const std::vector<std::int32_t>& needFilters) {
        return nullptr;
    }
    /// A pattern of that rarity without an event key, not unlocked, or nullptr. Stand-in: nullptr.
    virtual OtherModules::Inventory::IItemConfig* GetRandomPattern(ERarity rarity) { return nullptr; }
    /// The id of an outfit of that rarity of either gender, not unlocked, or none. Stand-in: none.
    virtual std::optional<std::int32_t> RandomOutfit(ERarity rarity) { return std::nullopt; }
    /// Unlocks the outfit: it joins the owned clothes and (id, 1) the display cart. Stand-in: nothing.
    virtual void UnlockOutfit(std::int32_t id, const std::string& position) {}
    /// True when the item is an outfit. Stand-in: false.
    virtual bool IsOutfit(const OtherModules::Inventory::IItemConfig& config) { return false; }

    /// Installs the pickers (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IEquipmentPickers> pickers) { InstalledSlot<IEquipmentPickers>::Install(std::move(pickers)); }
    /// The installed pickers, else the stand-in.
    static IEquipmentPickers& Current() { return InstalledSlot<IEquipmentPickers>::Current(); }
};

}  // namespace Vexor::Drivora2
