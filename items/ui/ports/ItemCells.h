#pragma once
// Item cells and the reward claim view as the reward screens place them: the shop's cells of each
// item kind and the claim view of the live features are installed by their owners.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/base/InstalledSlot.h"
#include "core/ui/Collector.h"
#include "items/ItemConfig.h"
#include "items/ItemData.h"

namespace Vexor::Drivora2 {

/// A cell that shows items of some kinds.
class BaseItemDisplayer : public Vexor::Lib::UI::Displayer<OtherModules::Inventory::ItemData> {
public:
    /// True when this cell shows items of that configuration's kind.
    virtual bool CheckConfigType(const OtherModules::Inventory::IItemConfig& config) const = 0;
};

/// Cells by kind, as the reward screens hold them.
using ItemCells = std::vector<Engine::Ref<BaseItemDisplayer>>;

/// A view that presents one claimed reward with a claim button.
class ClaimItemView : public Vexor::Lib::UI::Displayer<OtherModules::Inventory::ItemData> {
public:
    /// The action of the claim button, which first deactivates the view.
    virtual ClaimItemView& SetOnClickSelected(std::function<void()> action) = 0;
};

/// Makes the cells and claim views of the reward screens' templates.
class IItemCellMaker {
public:
    virtual ~IItemCellMaker() = default;
    /// Puts one cell per item kind under `holder`. Stand-in: none (nothing is shown).
    virtual ItemCells MakeCells(Engine::GameObject& holder) { return {}; }
    /// Puts a claim view under `parent`. Stand-in: none (nothing is presented).
    virtual ClaimItemView* MakeClaimView(Engine::GameObject& parent) { return nullptr; }

    /// Installs the maker (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IItemCellMaker> maker) { InstalledSlot<IItemCellMaker>::Install(std::move(maker)); }
    /// The installed maker, else the stand-in.
    static IItemCellMaker& Current() { return InstalledSlot<IItemCellMaker>::Current(); }
};

}  // namespace Vexor::Drivora2
