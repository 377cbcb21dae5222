#pragma once
// Reward lists and the claim popup: a horizontal list of claimed items, a plain reward list, and
// the popup that presents rewards one by one.
#include <functional>
#include <vector>

#include "core/ui/BasePopup.h"
#include "engine/ui/ScrollRect.h"
#include "items/ui/BaseItemDisplayer.h"
#include "items/ui/ViewCollector.h"

namespace Vexor::Drivora {

/// One row: the item in the cell of its kind.
class ClaimItemDisplayer : public Vexor::Lib::UI::Displayer<OtherModules::Inventory::ItemData> {
public:
    Vexor::Drivora2::ItemCells itemDisplayers;

    void Show() override { Vexor::Drivora2::ShowInItemCell(itemDisplayers, Model); }
};

/// The horizontal list of claimed items; after showing it scrolls back to its left end.
class ClaimItemCollector : public Vexor::Drivora2::ViewCollector<OtherModules::Inventory::ItemData, ClaimItemDisplayer> {
public:
    Engine::Ref<Engine::ScrollRect> scrollRect;

    void Show() override;
};

}  // namespace Vexor::Drivora

namespace Vexor::Drivora2 {

/// A plain reward list.
class ItemCollector : public ViewCollector<OtherModules::Inventory::ItemData, Vexor::Drivora::ClaimItemDisplayer> {};

/// The popup that presents a list of rewards one by one, a tap each.
class ClaimItemPopup : public Vexor::Lib::UI::ChainedPopup<ClaimItemPopup> {
public:
    ItemCells itemDisplayers;
    Engine::Ref<Engine::Button> btnTapContinue;
    std::vector<OtherModules::Inventory::ItemData> List_BonusRewards;
    int currBonusID = 0;
    std::function<void()> onShowAllCompleted;  // run once after the last reward

    ClaimItemPopup& SetBonusRewards(std::vector<OtherModules::Inventory::ItemData> rewards);
    ClaimItemPopup& SetOnShowAllCompleted(std::function<void()> action);
    /// The reward in the cell of its kind.
    void ShowReward(const OtherModules::Inventory::ItemData& item);
    /// The next reward; after the last, the completion action once, then the popup hides.
    void TapToContinue();

    /// The first reward.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// Empties the reward list.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void Start() override;
};

}  // namespace Vexor::Drivora2
