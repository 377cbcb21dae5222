#include "items/ItemData.h"

#include "items/ItemDatabase.h"

namespace Vexor::Drivora2 {

IItemConfig* ItemData::ItemConfig() const { return ItemDatabase::TryGetItem(i); }

}  // namespace Vexor::Drivora2
