#include "items/ItemConfig.h"

#include "items/AssetFields.h"
#include "items/ItemIds.h"
#include "items/ItemInventory.h"

namespace OtherModules::Inventory {

using Vexor::Drivora2::AssetFields;
using Vexor::Drivora2::ItemIds;

std::vector<ItemData> ItemConfig::Claim(std::int64_t amount, bool, const std::string&) {
    ItemInventory::Instance().AddWSCart(id, amount);
    return {ItemData(id, amount)};
}

void ItemConfig::Remove(std::int64_t amount, bool) { ItemInventory::Instance().RemoveWSCart(id, amount); }

std::int64_t ItemConfig::GetAvaliable() const { return ItemInventory::Instance().GetItem(id).a; }

void ItemConfig::GetConfig(const Engine::Json& item, std::int32_t type) {
    SetName(Engine::JsonGet(item, "nameDisplay", ""));
    SetLocalizeKey(Engine::JsonGet(item, "keyLocalize", ""));
    const std::int64_t sellCash = Engine::JsonGet<std::int64_t>(item, "sellCash", 0);
    const std::int64_t sellDiamond = Engine::JsonGet<std::int64_t>(item, "sellDiamond", 0);
    sellPrice = sellCash >= 1 ? ItemData(ItemIds::Cash, sellCash) : ItemData(ItemIds::Diamond, sellDiamond);
    itemType = type;
}

void ItemConfig::ReadAsset(const Engine::Json& asset) {
    AssetFields::Read(asset, "id", id);
    AssetFields::Read(asset, "icon", icon);
    AssetFields::Read(asset, "sprite", sprite);
    AssetFields::Read(asset, "displayName", displayName);
    AssetFields::Read(asset, "localizeKey", localizeKey);
    AssetFields::Read(asset, "description", description);
    AssetFields::Read(asset, "sellPrice", sellPrice);
}

}  // namespace OtherModules::Inventory
