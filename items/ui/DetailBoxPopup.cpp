/*
 * Fills the detail view of a key box and routes its buttons. Show reads everything from the Model
 * and passes the drop tables down as pointers: the view hands the rolls to the roll rows, and each
 * row hands its entries to the entry lines. Show is also the refresh path, called again when the
 * countdown ends and when the app regains focus.
 */
#include "items/ui/DetailBoxPopup.h"

#include "app/scenes/ports/Tutorial.h"
#include "app/time/GlobalTime.h"
#include "core/text/Localization.h"
#include "engine/platform/Format.h"
#include "items/ConsumerConfigs.h"
#include "items/ports/Shop.h"
#include "items/ui/BoxOpenSequence.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora {

using OtherModules::Inventory::ItemData;
using Vexor::Drivora2::BoxOpenSequence;
using Vexor::Drivora2::ITutorialController;
using Vexor::Drivora2::ScreenParts;
using Vexor::Drivora2::TutorialKey;

void ItemProbabilityDisplayer::Show() {
    if (!Model) return;
    const int weight = Model->GetProbabilities();
    // Set both ways, so that a line hidden by an earlier Show comes back once its weight is
    // positive.
    GetGameObject().SetActive(weight > 0);
    if (weight <= 0) return;
    const bool rate = weight < 100;
    ScreenParts::SetShown(goLabel, rate);
    ScreenParts::SetShown(txtRate, rate);
    if (rate) ScreenParts::SetText(txtRate, Engine::Format("{0}%", weight));
    Vexor::Drivora2::ShowInItemCell(itemDisplayers, Model->GetItem());
}

void RollDisplayer::Show() {
    ItemProbabilityCollector* lines = itemProbabilityCollector.Get();
    if (!Model || !lines) return;
    std::vector<const KeyBoxConfig::ItemProbability*> entries;
    // The lines receive pointers into the box's own vector, so that vector must neither be
    // destroyed nor reallocated while they are in use.
    for (const KeyBoxConfig::ItemProbability& entry : Model->ItemProbabilities) entries.push_back(&entry);
    lines->SetCapacity(static_cast<int>(entries.size())).SetItems(entries);
    lines->Show();
}

void RollCollector::Show() {
    ViewCollector::Show();
    for (int i = 0; i < Capacity; ++i)
        if (RollDisplayer* row = GetView(i)) ScreenParts::SetShown(row->imgLine, i > 0);
}

void DetailBoxPopup::Show() {
    KeyBoxConfig* box = Model;
    if (!box) return;
    // Until the box tutorial is complete the free label is shown, whatever HasOpenFree says.
    const bool done = ITutorialController::Current().CheckTutorialComplete({TutorialKey::OpenBox});
    Vexor::Lib::UI::Timer* countdown = timer.Get();
    // Stopped before the branch, because the free case starts no new countdown and a running one
    // would go on writing the time text and call Show at its end.
    if (countdown) countdown->Stop();
    if (done && !box->HasOpenFree()) {
        ScreenParts::SetShown(goFree, false);
        ScreenParts::SetShown(goNeedKey, true);
        if (const std::optional<ItemData> cost = box->NeedKey();
            cost && dynamic_cast<const Vexor::Drivora2::KeyConfig*>(cost->ItemConfig())) {
            ScreenParts::SetSprite(imgNeedKey, cost->Icon());
            ScreenParts::SetText(txtNeedKey, Engine::ToText(cost->a));
        }
        ScreenParts::SetShown(txtFreeTime, box->FreeTime > 0.0f);
        if (box->FreeTime > 0.0f && countdown) {
            const Engine::Ref<DetailBoxPopup> self(this);
            const auto write = [self](Engine::TimeSpan remaining) {
                if (DetailBoxPopup* view = self.Get())
                    ScreenParts::SetText(view->txtFreeTime, Localization::GetContentOfKey(
                                                                "key_Free_In_Param", {{"{time}", ScreenParts::HoursClock(remaining)}}));
            };
            const Engine::TimeSpan remaining = box->ReadyTime() - Vexor::Drivora2::GlobalTime::GetTime();
            // Written once directly, so the label is right without depending on when the timer
            // makes its first tick.
            write(remaining);
            countdown->Countdown(
                remaining, write,
                [self] {
                    // The end of the wait rebuilds the whole view, so HasOpenFree is asked again
                    // and the free label can replace the key cost.
                    if (DetailBoxPopup* view = self.Get()) view->Show();
                },
                true);
        }
    } else {
        ScreenParts::SetShown(goFree, true);
        ScreenParts::SetShown(goNeedKey, false);
    }
    ScreenParts::SetText(txtLongDescription, ScreenParts::Text(box->LongDescription));
    ScreenParts::SetSprite(imgBGLeft, box->spBGLeft);
    ScreenParts::SetSprite(imgBGTop, box->spBGTop);
    ScreenParts::SetSprite(imgBigIcon, box->spIcon);
    ScreenParts::SetSprite(imgSmallIcon, box->spIcon);
    if (RollCollector* rolls = rollCollector.Get()) {
        std::vector<const KeyBoxConfig::RollConfig*> rows;
        for (const KeyBoxConfig::RollConfig& roll : box->Rolls) rows.push_back(&roll);
        rolls->SetCapacity(static_cast<int>(rows.size())).SetItems(rows);
        rolls->Show();
    }
    // The target is assigned before ShowCurrentStep, so the step has its button when it appears.
    if (Engine::Button* open = btnOpen.Get()) ITutorialController::Current().AssignTarget(TutorialKey::OpenBox, 3, &open->GetGameObject());
    ITutorialController::Current().ShowCurrentStep(TutorialKey::OpenBox);
}

void DetailBoxPopup::OnOpenButtonClicked() {
    if (!Model) return;
    if (BoxOpenSequence::CanOpen(*Model)) return OpenBox();
    BoxOpenSequence::ShowNotEnoughKeys();
}

void DetailBoxPopup::OnBuyMoreButtonClicked() { Vexor::Drivora2::IShopScreens::Current().ShowTabConsumer(); }

void DetailBoxPopup::OpenBox() {
    KeyBoxConfig* box = Model;
    GetGameObject().SetActive(false);
    if (box) BoxOpenSequence::Open(*box);
}

void DetailBoxPopup::OnCloseButtonClicked() { GetGameObject().SetActive(false); }

void DetailBoxPopup::SetStateOpenButton(bool interactable, bool show) {
    ScreenParts::SetShown(btnOpen, show);
    ScreenParts::SetInteractable(btnOpen, interactable);
}

void DetailBoxPopup::Start() {
    ScreenParts::Bind(btnClose, [this] { OnCloseButtonClicked(); });
    ScreenParts::Bind(btnOpen, [this] { OnOpenButtonClicked(); });
    ScreenParts::Bind(btnBuyMore, [this] { OnBuyMoreButtonClicked(); });
}

void DetailBoxPopup::OnApplicationFocus(bool hasFocus) {
    // Showing again recomputes the remaining time from the clock, which has moved on while the app
    // was away. A view that is not active is left alone.
    if (hasFocus && GetGameObject().ActiveInHierarchy()) Show();
}

}  // namespace Vexor::Drivora
