#include "items/ItemConfig.h"

#include "app/JsonFields.h"
#include "items/ItemIds.h"

namespace Vexor::Drivora2 {

void ItemConfigBase::GetConfig(const Engine::Json& entry, std::int32_t type) {
    const std::int32_t readId = JsonFields::Int(entry, "id");
    std::string name = JsonFields::Text(entry, "nameDisplay");
    std::string key = JsonFields::Text(entry, "keyLocalize");
    const std::int64_t sellCash = JsonFields::Long(entry, "sellCash");
    const std::int64_t sellDiamond = JsonFields::Long(entry, "sellDiamond");
    id = readId;
    nameDisplay = std::move(name);
    keyLocalize = std::move(key);
    sellPrice = sellCash > 0 ? ItemData(ItemIds::Cash, sellCash) : ItemData(ItemIds::Diamond, sellDiamond);
    itemType = type;
}

}  // namespace Vexor::Drivora2
