#include "items/ui/BaseItemDisplayer.h"

#include "app/common/InstalledSlot.h"

namespace Vexor::Drivora2 {

BaseItemDisplayer* ShowInItemCell(const ItemCells& cells, const OtherModules::Inventory::ItemData& item) {
    const OtherModules::Inventory::IItemConfig* config = item.ItemConfig();
    BaseItemDisplayer* shown = nullptr;
    for (const Engine::Ref<BaseItemDisplayer>& ref : cells) {
        BaseItemDisplayer* cell = ref.Get();
        if (!cell) continue;
        const bool accepts = !shown && config && cell->CheckConfigType(*config);
        cell->GetGameObject().SetActive(accepts);
        if (!accepts) continue;
        shown = cell;
        cell->SetModel(item).Show();
    }
    return shown;
}

void IItemCellMaker::Install(std::shared_ptr<IItemCellMaker> maker) { InstalledSlot<IItemCellMaker>::Installed() = std::move(maker); }
IItemCellMaker& IItemCellMaker::Current() { return InstalledSlot<IItemCellMaker>::Current(); }

}  // namespace Vexor::Drivora2
