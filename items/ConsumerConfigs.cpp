#include "items/ConsumerConfigs.h"

#include "items/AssetFields.h"
#include "items/ItemIds.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;

void ConsumerItemConfig::ReadAsset(const Engine::Json& asset) {
    ItemConfig::ReadAsset(asset);
    AssetFields::Read(asset, "canBuyByCash", canBuyByCash);
    AssetFields::Read(asset, "buyPrices", buyPrices);
}

void MaterialConfig::GetConfig(const Engine::Json& item, std::int32_t itemType) {
    ItemConfig::GetConfig(item, itemType);
    canBuyByCash = Engine::JsonGet(item, "canBuyByCash", false);
    const std::int64_t buyCash = Engine::JsonGet<std::int64_t>(item, "buyCash", 0);
    const std::int64_t buyDiamond = Engine::JsonGet<std::int64_t>(item, "buyDiamond", 0);
    buyPrices = {ItemData(ItemIds::Diamond, buyDiamond)};
    if (canBuyByCash) buyPrices.emplace_back(ItemIds::Cash, buyCash);
}

}  // namespace Vexor::Drivora2
