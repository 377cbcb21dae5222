#include "items/ItemsBackend.h"
#include "items/ItemsHooks.h"

namespace Vexor::Drivora2 {
namespace {

/// An installable slot with its stand-in.
template <typename T>
struct Slot {
    static std::shared_ptr<T>& Installed() {
        static std::shared_ptr<T> installed;
        return installed;
    }
    static T& Current() {
        static T standIn;
        return Installed() ? *Installed() : standIn;
    }
};

}  // namespace

void IItemsBackend::Install(std::shared_ptr<IItemsBackend> backend) { Slot<IItemsBackend>::Installed() = std::move(backend); }
IItemsBackend& IItemsBackend::Current() { return Slot<IItemsBackend>::Current(); }

void ICarContent::Install(std::shared_ptr<ICarContent> content) { Slot<ICarContent>::Installed() = std::move(content); }
ICarContent& ICarContent::Current() { return Slot<ICarContent>::Current(); }

void IItemsScreens::Install(std::shared_ptr<IItemsScreens> screens) { Slot<IItemsScreens>::Installed() = std::move(screens); }
IItemsScreens& IItemsScreens::Current() { return Slot<IItemsScreens>::Current(); }

}  // namespace Vexor::Drivora2
