/*
 * Fills the first cell that fits an item's kind and deactivates the rest.
 */
#include "items/ui/BaseItemDisplayer.h"

namespace Vexor::Drivora2 {

BaseItemDisplayer* ShowInItemCell(const ItemCells& cells, const OtherModules::Inventory::ItemData& item) {
    const OtherModules::Inventory::IItemConfig* config = item.ItemConfig();
    BaseItemDisplayer* shown = nullptr;
    for (const Engine::Ref<BaseItemDisplayer>& ref : cells) {
        BaseItemDisplayer* cell = ref.Get();
        if (!cell) continue;
        // Once a cell is taken, later cells that would also accept the kind are switched off;
        // without a config every cell is.
        const bool accepts = !shown && config && cell->CheckConfigType(*config);
        cell->GetGameObject().SetActive(accepts);
        if (!accepts) continue;
        shown = cell;
        cell->SetModel(item).Show();
    }
    return shown;
}

}  // namespace Vexor::Drivora2
