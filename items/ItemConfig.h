#pragma once
// Item configurations: what the game knows of one item id. The kinds derive from ItemConfig.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/EventDispatcher.h"
#include "engine/platform/Json.h"
#include "items/ItemData.h"

namespace OtherModules::Inventory {

/// One item's configuration.
class IItemConfig : public Vexor::Lib::Common::IEventParams {
public:
    virtual ~IItemConfig() = default;
    /// The item id.
    virtual std::int32_t Id() const = 0;
    /// The name shown to the player.
    virtual std::string Name() const = 0;
    /// The description shown to the player.
    virtual std::string Description() const = 0;
    /// The name of the small icon picture.
    virtual std::string Icon() const = 0;
    /// The name of the large picture.
    virtual std::string Sprite() const = 0;
    /// What selling one unit pays.
    virtual ItemData SellPrice() const = 0;
    /// Sets what selling one unit pays.
    virtual void SetSellPrice(const ItemData& price) = 0;
    /// Grants `amount`: queues the change for the backend; returns what was granted.
    virtual std::vector<ItemData> Claim(std::int64_t amount, bool withNotify, const std::string& position) = 0;
    /// Spends `amount`: queues the change for the backend.
    virtual void Remove(std::int64_t amount, bool withNotify) = 0;
    /// The amount the player has.
    virtual std::int64_t GetAvaliable() const = 0;
    /// Applies one row of the backend's item configuration with its category number.
    virtual void GetConfig(const Engine::Json& item, std::int32_t itemType) = 0;
    /// The backend's category number of the item.
    virtual std::int64_t GetItemType() const = 0;
};

/// The base item definition; authored in the content, partly overridden by the backend.
class ItemConfig : public IItemConfig {
public:
    std::string icon;    // small icon picture
    std::string sprite;  // large picture
    std::int32_t id = 1;
    std::string displayName;
    std::string localizeKey;  // localisation key of the name
    std::string description;
    ItemData sellPrice;  // what selling one unit pays

    /// A configuration of item 1.
    ItemConfig() = default;
    /// A configuration of that id.
    explicit ItemConfig(std::int32_t itemId) : id(itemId) {}

    std::int32_t Id() const override { return id; }
    std::string Name() const override { return displayName; }
    std::string Description() const override { return description; }
    std::string Icon() const override { return icon; }
    std::string Sprite() const override { return sprite; }
    ItemData SellPrice() const override { return sellPrice; }
    void SetSellPrice(const ItemData& price) override { sellPrice = price; }
    /// Queues +amount of this item in the inventory's server cart; returns one entry (id, amount).
    std::vector<ItemData> Claim(std::int64_t amount, bool withNotify, const std::string& position) override;
    /// Queues -amount of this item in the inventory's server cart.
    void Remove(std::int64_t amount, bool withNotify) override;
    /// The amount the inventory reports for this id.
    std::int64_t GetAvaliable() const override;
    /// Takes "nameDisplay", "keyLocalize", the sell price ("sellCash" when 1 or more, else
    /// "sellDiamond") and the category number; the row's "id" changes nothing. A missing key
    /// reads as 0 or no text.
    void GetConfig(const Engine::Json& item, std::int32_t itemType) override;
    std::int64_t GetItemType() const override { return itemType; }

    /// Sets the name shown to the player.
    virtual void SetName(const std::string& name) { displayName = name; }
    /// The localisation key of the name.
    virtual const std::string& LocalizeKey() const { return localizeKey; }
    /// Sets the localisation key of the name.
    virtual void SetLocalizeKey(const std::string& key) { localizeKey = key; }
    /// Sets the description.
    void SetDescription(const std::string& text) { description = text; }
    /// The backend's category number; 0 until the backend's configuration names one.
    std::int64_t ItemType() const { return itemType; }
    /// Sets the backend's category number.
    void SetItemType(std::int64_t type) { itemType = type; }

    /// Reads the authored fields from a content asset; each kind adds its own. A key that is
    /// absent keeps the field; one of another kind throws Vexor::Drivora2::JsonFieldError.
    virtual void ReadAsset(const Engine::Json& asset);

private:
    std::int64_t itemType = 0;
};

}  // namespace OtherModules::Inventory
