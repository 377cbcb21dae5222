/*
 * Fills the shop tab's box cells and carries a tap on one of them to the detail view. The tab
 * gives its actions to the collector, which copies them into each cell before showing it, and the
 * cell's button runs the action the cell holds. The detail view receives the cell's box pointer,
 * so the tab keeps no selection of its own.
 */
#include "items/ui/BoxTabGUI.h"

#include "app/scenes/ports/Tutorial.h"
#include "engine/platform/Format.h"
#include "items/ports/Lobby.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora {

using OtherModules::Inventory::ItemData;
using Vexor::Drivora2::ITutorialController;
using Vexor::Drivora2::ScreenParts;
using Vexor::Drivora2::TutorialKey;

void BoxDisplayer::Show() {
    const KeyBoxConfig* box = Model;
    if (!box) return;
    ScreenParts::SetText(txtName, ScreenParts::Text(box->BoxName));
    ScreenParts::SetSprite(imgIcon, box->spIcon);
    ScreenParts::SetSprite(imgBackground, box->spBackground);
    ScreenParts::SetText(txtDescription, ScreenParts::Text(box->SmallDescription));
    const bool free = box->HasOpenFree();
    ScreenParts::SetShown(goFree, free);
    ScreenParts::SetShown(goNeedKey, !free);
    // The price icon and text are left as they were, since goNeedKey is hidden.
    if (free) return;
    if (const std::optional<ItemData> cost = box->NeedKey()) {
        ScreenParts::SetSprite(imgNeedKey, cost->Icon());
        ScreenParts::SetText(txtNeedKey, Engine::ToText(cost->a));
    }
}

void BoxDisplayer::OnAddMoreButtonClicked() {
    if (onBuyMoreSelected) onBuyMoreSelected(*this);
}

void BoxDisplayer::Start() {
    // The action is read at the tap and not at binding, so one set after Start still works; with
    // none set the tap does nothing.
    ScreenParts::Bind(btnOpenBox, [this] {
        if (onSelected) onSelected(*this);
    });
}

BoxCollector& BoxCollector::SetOnSelected(BoxDisplayer::Action action) {
    onSelected = std::move(action);
    return *this;
}

BoxCollector& BoxCollector::SetOnBuyMoreSelected(BoxDisplayer::Action action) {
    onBuyMoreSelected = std::move(action);
    return *this;
}

void BoxCollector::Show() {
    for (const Engine::Ref<BoxDisplayer>& ref : boxes) {
        BoxDisplayer* cell = ref.Get();
        if (!cell) continue;
        cell->GetGameObject().SetActive(true);
        // A new action set on the collector reaches the cells only through this copy, at the next
        // Show.
        cell->onSelected = onSelected;
        cell->onBuyMoreSelected = onBuyMoreSelected;
        cell->Show();
    }
}

BoxDisplayer* BoxCollector::GetDisplayer(int index) const {
    // With 3 cells, index 2 gives the last one, while 3 and -1 give nullptr.
    return index >= 0 && index < static_cast<int>(boxes.size()) ? boxes[static_cast<std::size_t>(index)].Get() : nullptr;
}

void BoxTabGUI::Show() {
    ReloadingBoxes();
    if (DetailBoxPopup* detail = detailBoxPopup.Get()) detail->GetGameObject().SetActive(false);
    ITutorialController& tutorial = ITutorialController::Current();
    // The index counts from 0, so 1 is the second cell.
    if (BoxDisplayer* second = boxCollector ? boxCollector->GetDisplayer(1) : nullptr)
        tutorial.AssignTarget(TutorialKey::OpenBox, 2, &second->GetGameObject());
    tutorial.AssignTarget(TutorialKey::OpenBox, 4, Vexor::Drivora2::ILobbyScreens::Current().HomeButton());
    // Comes after both targets are assigned, so that the step shown can already point at its own.
    tutorial.ShowCurrentStep(TutorialKey::OpenBox);
}

void BoxTabGUI::ReloadingBoxes() {
    BoxCollector* cells = boxCollector.Get();
    if (!cells) return;
    // The action stays in the cells and may run after the tab is gone, hence the Ref.
    const Engine::Ref<BoxTabGUI> self(this);
    cells
        ->SetOnSelected([self](BoxDisplayer& cell) {
            if (BoxTabGUI* tab = self.Get()) tab->OpenDetail(cell);
        })
        .SetOnBuyMoreSelected([](BoxDisplayer&) {})
        .Show();
}

void BoxTabGUI::OpenDetail(BoxDisplayer& cell) {
    DetailBoxPopup* detail = detailBoxPopup.Get();
    if (!detail) return;
    detail->GetGameObject().SetActive(true);
    detail->SetModel(cell.Model).Show();
}

}  // namespace Vexor::Drivora
