#pragma once
// The currencies: cash (10101) and diamonds (10102).
#include "items/ItemConfig.h"

namespace Vexor::Drivora2 {

/// A currency: its grants are reported for tracking, and its amount is the profile's balance.
class CurrencyConfig : public OtherModules::Inventory::ItemConfig {
public:
    using ItemConfig::ItemConfig;
    /// Reports the earn ("Earn virtual currency") with `position`, then queues the grant.
    std::vector<OtherModules::Inventory::ItemData> Claim(std::int64_t amount, bool withNotify, const std::string& position) override;
    /// The profile's diamonds for 10102 and cash for 10101; what the inventory reports otherwise.
    std::int64_t GetAvaliable() const override;
};

}  // namespace Vexor::Drivora2
