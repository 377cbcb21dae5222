#include "app/InstalledSlot.h"
#include "items/ItemsBackend.h"
#include "items/ItemsHooks.h"

namespace Vexor::Drivora2 {

void IItemsBackend::Install(std::shared_ptr<IItemsBackend> backend) { InstalledSlot<IItemsBackend>::Installed() = std::move(backend); }
IItemsBackend& IItemsBackend::Current() { return InstalledSlot<IItemsBackend>::Current(); }

void ICarContent::Install(std::shared_ptr<ICarContent> content) { InstalledSlot<ICarContent>::Installed() = std::move(content); }
ICarContent& ICarContent::Current() { return InstalledSlot<ICarContent>::Current(); }

void IItemsScreens::Install(std::shared_ptr<IItemsScreens> screens) { InstalledSlot<IItemsScreens>::Installed() = std::move(screens); }
IItemsScreens& IItemsScreens::Current() { return InstalledSlot<IItemsScreens>::Current(); }

}  // namespace Vexor::Drivora2
