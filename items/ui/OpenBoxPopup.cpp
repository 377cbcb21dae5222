/*
 * Presents what a key box gave and lets the player claim it or open the same box again. The
 * chained setters store the box, the items and the claim action, and ShowContent reads the first
 * two, so they must be set before it runs. Hiding empties the item list, so another showing needs
 * SetClaimItems again, while the box pointer stays.
 */
#include "items/ui/OpenBoxPopup.h"

#include <cctype>

#include "app/scenes/ports/Tutorial.h"
#include "core/sound/RacingSoundManager.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Format.h"
#include "engine/platform/Utf8.h"
#include "items/ui/BoxOpenSequence.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using Vexor::Drivora::RacingSoundManager;

OpenBoxPopup& OpenBoxPopup::SetModel(KeyBoxConfig* box) {
    Model = box;
    return *this;
}

OpenBoxPopup& OpenBoxPopup::SetClaimItems(std::vector<ItemData> items) {
    claimedItems = std::move(items);
    return *this;
}

OpenBoxPopup& OpenBoxPopup::SetOnClaim(std::function<void()> action) {
    onClaim = std::move(action);
    return *this;
}

void OpenBoxPopup::ShowContent() {
    if (!Model) return;
    ScreenParts::SetText(txtHeader, Engine::Utf8::ToUpper(ScreenParts::Text(Model->BoxName)));
    ScreenParts::SetSprite(imgBoxIcon, Model->spIcon);
    if (Vexor::Drivora::ClaimItemCollector* list = claimItemCollector.Get()) {
        list->SetCapacity(static_cast<int>(claimedItems.size())).SetItems(claimedItems);
        list->Show();
    }
    // Without a matching entry the previous decorations stay; with duplicate ids the last entry
    // wins.
    for (const DecoBoxData& deco : decoBoxDatas) {
        if (deco.boxID != Model->BoxId) continue;
        for (std::size_t i = 0; i < imgLines.size(); ++i) ScreenParts::SetSprite(imgLines[i], deco.spLines[i]);
        ScreenParts::SetSprite(imgBgTitle, deco.spBgTitle);
        if (Engine::Text* header = txtHeader.Get()) header->SetColor(deco.clTitle);
    }
    RacingSoundManager::PlayCardReward();
    const std::optional<ItemData> cost = Model->NeedKey();
    // The cost is tested first because a box may have none; the early return below also guards the
    // later cost reads. With a cost of 10, 9 available keys hide the button and 10 show it.
    const bool reopen = cost && ITutorialController::Current().CheckTutorialComplete({TutorialKey::OpenBox}) &&
                        BoxOpenSequence::AvailableKeys(*Model) >= cost->a;
    ScreenParts::SetShown(btnReopen, reopen);
    if (!reopen) return;
    ScreenParts::SetSprite(imgNeedKey, cost->Icon());
    ScreenParts::SetText(txtNeedKey, Engine::ToText(cost->a));
}

void OpenBoxPopup::OpenBox() {
    KeyBoxConfig* box = Model;
    if (!box) return;
    // Checked again on the click, since the keys may have changed since ShowContent. On failure
    // the popup stays open for claiming.
    if (!BoxOpenSequence::CanOpen(*box)) {
        ScreenParts::SetShown(btnReopen, false);
        return BoxOpenSequence::ShowNotEnoughKeys();
    }
    if (PopupHUD* layer = PopupHUD::Instance(); layer && Showed()) layer->Hide(this);
    BoxOpenSequence::Open(*box);
}

void OpenBoxPopup::Claim() {
    RacingSoundManager::PlayReward();
    // The member is emptied before the call, so a second click runs nothing and an action stored
    // during the call survives.
    if (std::function<void()> action = std::exchange(onClaim, {})) action();
    if (PopupHUD* layer = PopupHUD::Instance(); layer && Showed()) layer->Hide(this);
}

void OpenBoxPopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnHide(std::move(onCompleted), instant);
    claimedItems.clear();
}

void OpenBoxPopup::Start() {
    ChainedPopup::Start();
    ScreenParts::Bind(btnClaim, [this] { Claim(); });
    ScreenParts::Bind(btnReopen, [this] { OpenBox(); });
}

}  // namespace Vexor::Drivora2
