#pragma once
// Item configurations: what the catalogue knows of one item id.
#include <cstdint>
#include <string>

#include "items/ItemData.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// One item's configuration, filled from the backend's catalogue values.
class IItemConfig {
public:
    virtual ~IItemConfig() = default;
    /// The item id.
    virtual std::int32_t Id() const = 0;
    /// Reads one "getInventoryConfig" entry and takes `itemType` as the item's type. Throws
    /// JsonFieldError on a missing or malformed key.
    virtual void GetConfig(const Engine::Json& entry, std::int32_t itemType) = 0;
    /// The backend's category type of the item.
    virtual std::int64_t GetItemType() const = 0;
};

/// What every configuration reads: id, display name, localisation key and sell price.
class ItemConfigBase : public IItemConfig {
public:
    /// A configuration of that id, type 0, not sellable.
    explicit ItemConfigBase(std::int32_t id) : id(id) {}

    std::int32_t Id() const override { return id; }
    /// Reads "id", "nameDisplay", "keyLocalize", "sellCash" and "sellDiamond": the sell price is
    /// cash when "sellCash" > 0, else diamonds.
    void GetConfig(const Engine::Json& entry, std::int32_t itemType) override;
    std::int64_t GetItemType() const override { return itemType; }

    /// The name shown to the player.
    const std::string& NameDisplay() const { return nameDisplay; }
    /// The localisation key of the name.
    const std::string& KeyLocalize() const { return keyLocalize; }
    /// The price of one unit when sold: the currency item and its amount.
    const ItemData& SellPrice() const { return sellPrice; }

private:
    std::int32_t id = 0;
    std::string nameDisplay;
    std::string keyLocalize;
    ItemData sellPrice;
    std::int64_t itemType = 0;
};

}  // namespace Vexor::Drivora2
