/*
 * Each Install moves the given pointer into the slot of its own interface type, replacing what was
 * there, and Current reads from the slot of that same type, so installing one screen leaves the
 * other two as they were.
 */
#include "items/ui/RewardScreenHooks.h"

#include "app/common/InstalledSlot.h"

namespace Vexor::Drivora2 {

void IGarageScreens::Install(std::shared_ptr<IGarageScreens> garage) { InstalledSlot<IGarageScreens>::Installed() = std::move(garage); }
IGarageScreens& IGarageScreens::Current() { return InstalledSlot<IGarageScreens>::Current(); }

void ILobbyScreens::Install(std::shared_ptr<ILobbyScreens> lobby) { InstalledSlot<ILobbyScreens>::Installed() = std::move(lobby); }
ILobbyScreens& ILobbyScreens::Current() { return InstalledSlot<ILobbyScreens>::Current(); }

void IShopScreens::Install(std::shared_ptr<IShopScreens> shop) { InstalledSlot<IShopScreens>::Installed() = std::move(shop); }
IShopScreens& IShopScreens::Current() { return InstalledSlot<IShopScreens>::Current(); }

}  // namespace Vexor::Drivora2
