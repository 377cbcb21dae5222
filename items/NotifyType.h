#pragma once
// Whether an inventory operation tells the typed bus.
#include <cstdint>

namespace OtherModules::Common {

/// InventoryChanged makes an operation raise OnItemInventoryChanged; Nothing raises nothing.
enum class NotifyType : std::int32_t { Nothing = 0, InventoryChanged = 1 };

}  // namespace OtherModules::Common
