#pragma once
// The player's item amounts and blueprint builds.
#include <cstdint>
#include <map>
#include <vector>

#include "core/base/LibSingleton.h"
#include "engine/platform/Json.h"
#include "items/BlueprintBuildData.h"
#include "items/ItemData.h"

namespace Vexor::Drivora2 {

/// Whether a change of the inventory tells the typed bus.
enum class NotifyType : std::int32_t { Nothing = 0, InventoryChanged = 1 };

/// The amounts the player holds per item id, mirroring the two currencies, and the build
/// records of blueprints. Only ids the item catalogue knows are held.
class ItemInventory : public Vexor::Lib::Singleton<ItemInventory> {
public:
    /// Adds the backend's items to the held amounts: each element's "itemId" (32-bit) and
    /// "amount" (64-bit), ids unknown to the catalogue skipped; an element with "startTime"
    /// also gets a build record by the build-timer rule. The build records are replaced. No
    /// notification. Throws JsonFieldError on a malformed element; the inventory is then unchanged.
    void InitData(const Engine::Json& data);
    /// Sets the amount of a known id (unknown ids are ignored), marks the inventory changed and
    /// tells the bus when asked.
    void SetAmount(std::int32_t id, std::int64_t amount, NotifyType notifyType);
    /// Raises OnItemInventoryChanged for InventoryChanged; nothing otherwise.
    void PushEvent(NotifyType notifyType);
    /// The held stack; for an id not held, the profile's diamonds (10102), cash (10101) or 0.
    ItemData GetItem(std::int32_t id) const;
    /// True when an entry of that id is held.
    bool Holds(std::int32_t id) const { return amounts.contains(id); }
    /// True once the amounts changed since they were saved.
    bool IsDirty() const { return dirty; }
    /// The blueprint build records.
    Vexor::Drivora2::BlueprintBuildData& BlueprintBuildData() { return buildData; }

    /// Empties the display cart (what a reward flow granted, for the reward screens).
    void StartUseCart() { cart.clear(); }
    /// Appends an entry to the display cart.
    void AddCart(std::int32_t id, std::int64_t amount) { cart.emplace_back(id, amount); }
    /// The display cart in recording order; with `isStackCart`, one entry per item id in order
    /// of first appearance, its amount the sum of that id's entries.
    std::vector<ItemData> GetCart(bool isStackCart) const;

private:
    std::map<std::int32_t, std::int64_t> amounts;
    Vexor::Drivora2::BlueprintBuildData buildData;
    std::vector<ItemData> cart;
    bool dirty = false;
};

}  // namespace Vexor::Drivora2
