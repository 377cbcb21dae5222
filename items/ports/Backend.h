#pragma once
// What the item code needs of the backend, which sits above it: the backend installs its own
// at start-up; until then a stand-in answers every request as not connected.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/BackendCodes.h"
#include "core/base/InstalledSlot.h"

namespace OtherModules::Inventory {
class ItemData;  // the implementer and the callers see the whole record
}

namespace Vexor::Drivora2 {

/// The backend requests of the inventory, of car grants, car experience and selection, and of
/// daily-quest progress. Failures carry the backend
/// connection's codes (BackendCode::kTimedOut, kNotConnected, kInFlight, else the backend's).
class IItemsBackend {
public:
    using Done = std::function<void()>;
    using Fail = std::function<void(int code)>;
    /// The totals an "addItem" reply answers, read whole and not yet applied.
    using Totals = std::function<void(const std::vector<OtherModules::Inventory::ItemData>& totals)>;

    virtual ~IItemsBackend() = default;

    /// "addItem" with the changes, each with its item's category; onSuccess gets the reply's
    /// totals, which the caller applies. A failure goes straight to onFail (no notice).
    virtual void AddItems(const std::vector<OtherModules::Inventory::ItemData>& items, Totals onSuccess, Fail onFail) {
        if (onFail) onFail(BackendCode::kNotConnected);
    }
    /// "getInventoryConfig": the catalogue values applied to the item configurations.
    virtual void GetAllInventoryConfigs(Done onSuccess, Fail onFail) {
        if (onFail) onFail(BackendCode::kNotConnected);
    }
    /// "getAllItems": the player's items applied to the inventory (ItemInventory::InitData).
    virtual void GetAllItemsData(Done onSuccess, Fail onFail) {
        if (onFail) onFail(BackendCode::kNotConnected);
    }
    /// "buyCar" with buy type 3, a grant without payment that updates the inventory: the car
    /// joins the garage and is selected and marked owned, then onSuccess.
    virtual void GrantCar(std::int64_t carId, Done onSuccess, Fail onFail) {
        if (onFail) onFail(BackendCode::kNotConnected);
    }
    /// "updateCarXP" with the car's level and experience; once accepted the server garage's record
    /// of the car takes them, then onSuccess.
    virtual void UpdateCarXP(std::int64_t carId, std::int64_t level, std::int64_t xp, Done onSuccess, Fail onFail) {
        if (onFail) onFail(BackendCode::kNotConnected);
    }
    /// "selectCar": once accepted the car is the profile's selected car, then onSuccess.
    virtual void SelectCar(std::int64_t carId, Done onSuccess, Fail onFail) {
        if (onFail) onFail(BackendCode::kNotConnected);
    }
    /// "workDailyQuest": `amount` steps of the daily quest `nameQuest`, when the day's quests hold
    /// it; the outcome is not reported.
    virtual void WorkDailyQuest(const std::string& nameQuest, std::int32_t amount) {}
    /// The common backend-error notice; its confirm calls onConfirm (when given) with the code.
    virtual void ShowCommonError(int code, Fail onConfirm) {
        if (onConfirm) onConfirm(code);
    }

    /// Installs the backend (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IItemsBackend> backend) { InstalledSlot<IItemsBackend>::Install(std::move(backend)); }
    /// The installed backend, else the stand-in.
    static IItemsBackend& Current() { return InstalledSlot<IItemsBackend>::Current(); }
};

}  // namespace Vexor::Drivora2
