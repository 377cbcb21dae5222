#include "items/ui/RewardScreenHooks.h"

#include "items/InstallSlot.h"

namespace Vexor::Drivora2 {

void IGarageScreens::Install(std::shared_ptr<IGarageScreens> garage) { InstallSlot<IGarageScreens>::Installed() = std::move(garage); }
IGarageScreens& IGarageScreens::Current() { return InstallSlot<IGarageScreens>::Current(); }

void ILobbyScreens::Install(std::shared_ptr<ILobbyScreens> lobby) { InstallSlot<ILobbyScreens>::Installed() = std::move(lobby); }
ILobbyScreens& ILobbyScreens::Current() { return InstallSlot<ILobbyScreens>::Current(); }

void IShopScreens::Install(std::shared_ptr<IShopScreens> shop) { InstallSlot<IShopScreens>::Installed() = std::move(shop); }
IShopScreens& IShopScreens::Current() { return InstallSlot<IShopScreens>::Current(); }

}  // namespace Vexor::Drivora2
