#include "items/CurrencyConfig.h"

#include "app/account/UserDataManager.h"
#include "app/tracking/VexorTracking.h"
#include "items/ItemIds.h"

namespace Vexor::Drivora2 {

std::vector<OtherModules::Inventory::ItemData> CurrencyConfig::Claim(std::int64_t amount, bool withNotify, const std::string& position) {
    VexorTracking::Instance().LogEarnVirtualCurrency(id, amount, position);
    return ItemConfig::Claim(amount, withNotify, position);
}

std::int64_t CurrencyConfig::GetAvaliable() const {
    const UserProfile& profile = UserDataManager::Instance().Profile();
    if (id == ItemIds::Diamond) return profile.diamond;
    if (id == ItemIds::Cash) return profile.cash;
    return ItemConfig::GetAvaliable();
}

}  // namespace Vexor::Drivora2
