#pragma once
// Placing an item in the first cell of its kind; the cells themselves come from the installed
// IItemCellMaker.
#include "items/ui/ports/ItemCells.h"

namespace Vexor::Drivora2 {

/// Shows `item` in the first cell that accepts its kind, activated; hides every other cell.
/// Returns that cell, or nullptr (also for an item the catalogue does not hold).
BaseItemDisplayer* ShowInItemCell(const ItemCells& cells, const OtherModules::Inventory::ItemData& item);

}  // namespace Vexor::Drivora2
