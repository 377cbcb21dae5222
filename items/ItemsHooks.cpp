#include "items/ItemsBackend.h"
#include "items/ItemsHooks.h"
#include "items/InstallSlot.h"
#include "items/RewardHooks.h"

namespace Vexor::Drivora2 {

template <typename T>
using Slot = InstallSlot<T>;

void IItemsBackend::Install(std::shared_ptr<IItemsBackend> backend) { Slot<IItemsBackend>::Installed() = std::move(backend); }
IItemsBackend& IItemsBackend::Current() { return Slot<IItemsBackend>::Current(); }

void ICarContent::Install(std::shared_ptr<ICarContent> content) { Slot<ICarContent>::Installed() = std::move(content); }
ICarContent& ICarContent::Current() { return Slot<ICarContent>::Current(); }

void IItemsScreens::Install(std::shared_ptr<IItemsScreens> screens) { Slot<IItemsScreens>::Installed() = std::move(screens); }
IItemsScreens& IItemsScreens::Current() { return Slot<IItemsScreens>::Current(); }

void ITutorialController::Install(std::shared_ptr<ITutorialController> tutorial) { Slot<ITutorialController>::Installed() = std::move(tutorial); }
ITutorialController& ITutorialController::Current() { return Slot<ITutorialController>::Current(); }

void IStoryProgress::Install(std::shared_ptr<IStoryProgress> story) { Slot<IStoryProgress>::Installed() = std::move(story); }
IStoryProgress& IStoryProgress::Current() { return Slot<IStoryProgress>::Current(); }

void IEquipmentPickers::Install(std::shared_ptr<IEquipmentPickers> pickers) { Slot<IEquipmentPickers>::Installed() = std::move(pickers); }
IEquipmentPickers& IEquipmentPickers::Current() { return Slot<IEquipmentPickers>::Current(); }

}  // namespace Vexor::Drivora2
