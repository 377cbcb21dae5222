/*
 * Steps through a reward list one tap at a time: showing the popup resets the index and displays
 * the first entry, each tap advances the index, and the tap past the last entry runs the
 * completion action and hides the popup. The rewards must be set before OnShow, and hiding empties
 * them.
 */
#include "items/ui/ClaimItemPopup.h"

#include "core/ui/ScreenLayers.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora {

void ClaimItemCollector::Show() {
    ViewCollector::Show();
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(0.0f);
}

}  // namespace Vexor::Drivora

namespace Vexor::Drivora2 {

ClaimItemPopup& ClaimItemPopup::SetBonusRewards(std::vector<OtherModules::Inventory::ItemData> rewards) {
    List_BonusRewards = std::move(rewards);
    return *this;
}

ClaimItemPopup& ClaimItemPopup::SetOnShowAllCompleted(std::function<void()> action) {
    onShowAllCompleted = std::move(action);
    return *this;
}

void ClaimItemPopup::ShowReward(const OtherModules::Inventory::ItemData& item) { ShowInItemCell(itemDisplayers, item); }

void ClaimItemPopup::TapToContinue() {
    ++currBonusID;
    if (currBonusID < static_cast<int>(List_BonusRewards.size()))
        return ShowReward(List_BonusRewards[static_cast<std::size_t>(currBonusID)]);
    // The exchange empties the member before the call, so the action runs once and may itself set
    // a new one. With two rewards, the second tap raises the index to 2 and lands here.
    if (std::function<void()> done = std::exchange(onShowAllCompleted, {})) done();
    if (PopupHUD* layer = PopupHUD::Instance(); layer && Showed()) layer->Hide(this);
}

void ClaimItemPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    currBonusID = 0;
    if (!List_BonusRewards.empty()) ShowReward(List_BonusRewards.front());
}

void ClaimItemPopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnHide(std::move(onCompleted), instant);
    List_BonusRewards.clear();
}

void ClaimItemPopup::Start() {
    ChainedPopup::Start();
    ScreenParts::Bind(btnTapContinue, [this] { TapToContinue(); });
}

}  // namespace Vexor::Drivora2
