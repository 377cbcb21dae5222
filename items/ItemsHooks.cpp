/*
 * Connects the item code to the content, screens, tutorial, story and garage through one slot per
 * interface type. Install moves a shared pointer into the slot of its own interface, and Current
 * hands out a reference from that same slot, so installing one port leaves the others untouched.
 */
#include "items/ItemsHooks.h"
#include "app/common/InstalledSlot.h"
#include "items/ItemsBackend.h"
#include "items/RewardHooks.h"

namespace Vexor::Drivora2 {

// The slot takes over the caller's share of ownership. Current returns a plain reference that
// keeps nothing alive, so fetch it anew rather than hold it across a later Install.
void IItemsBackend::Install(std::shared_ptr<IItemsBackend> backend) { InstalledSlot<IItemsBackend>::Installed() = std::move(backend); }
IItemsBackend& IItemsBackend::Current() { return InstalledSlot<IItemsBackend>::Current(); }

void ICarContent::Install(std::shared_ptr<ICarContent> content) { InstalledSlot<ICarContent>::Installed() = std::move(content); }
ICarContent& ICarContent::Current() { return InstalledSlot<ICarContent>::Current(); }

void IItemsScreens::Install(std::shared_ptr<IItemsScreens> screens) { InstalledSlot<IItemsScreens>::Installed() = std::move(screens); }
IItemsScreens& IItemsScreens::Current() { return InstalledSlot<IItemsScreens>::Current(); }

void ITutorialController::Install(std::shared_ptr<ITutorialController> tutorial) {
    InstalledSlot<ITutorialController>::Installed() = std::move(tutorial);
}
ITutorialController& ITutorialController::Current() { return InstalledSlot<ITutorialController>::Current(); }

void IStoryProgress::Install(std::shared_ptr<IStoryProgress> story) { InstalledSlot<IStoryProgress>::Installed() = std::move(story); }
IStoryProgress& IStoryProgress::Current() { return InstalledSlot<IStoryProgress>::Current(); }

void IEquipmentPickers::Install(std::shared_ptr<IEquipmentPickers> pickers) {
    InstalledSlot<IEquipmentPickers>::Installed() = std::move(pickers);
}
IEquipmentPickers& IEquipmentPickers::Current() { return InstalledSlot<IEquipmentPickers>::Current(); }

}  // namespace Vexor::Drivora2
