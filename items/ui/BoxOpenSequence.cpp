/*
 * Turns one box opening into a payment, a set of claims and two screens shown in turn. CanOpen is
 * a separate test that Open does not repeat, so callers must ask it first. The inventory cart
 * started for the claims stays open while the cards are revealed, and the result popup's claim or
 * close callback ends it.
 */
#include "items/ui/BoxOpenSequence.h"

#include "app/scenes/ports/Tutorial.h"
#include "app/tracking/VexorTracking.h"
#include "core/ui/ScreenLayers.h"
#include "items/ItemIds.h"
#include "items/ItemInventory.h"
#include "items/ports/Backend.h"
#include "items/ports/Shop.h"
#include "items/ui/OpenBoxPopup.h"
#include "items/ui/OpeningBoxPopup.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
using OtherModules::Inventory::NotifyType;

namespace {

// Until this tutorial is complete, CanOpen accepts any box and Open takes no payment.
bool BoxTutorialDone() { return ITutorialController::Current().CheckTutorialComplete({TutorialKey::OpenBox}); }

}  // namespace

std::int64_t BoxOpenSequence::AvailableKeys(const KeyBoxConfig& box) {
    const std::optional<ItemData> cost = box.NeedKey();
    const std::int32_t key = cost ? cost->i : ItemIds::Key;
    ItemInventory& inventory = ItemInventory::Instance();
    // With 5 keys held and 2 of them in pending spends, 3 are available. A box without a key cost
    // is counted in ItemIds::Key.
    return inventory.GetItem(key).a - inventory.PendingSpends(key);
}

bool BoxOpenSequence::CanOpen(const KeyBoxConfig& box) {
    if (!BoxTutorialDone() || box.HasOpenFree()) return true;
    const std::optional<ItemData> cost = box.NeedKey();
    // An exact match is enough: a cost of 3 opens with 3 available.
    return cost && AvailableKeys(box) >= cost->a;
}

void BoxOpenSequence::ShowNotEnoughKeys() {
    if (CommandPopup* notice = ScreenParts::ShowNotice("key_not_enought_key"))
        notice->SetOnConfirm([] { IShopScreens::Current().ShowTabConsumer(); });
}

void BoxOpenSequence::Open(KeyBoxConfig& box) {
    VexorTracking::Instance().LogBuyBox();
    const std::vector<ItemData> results = box.Open();
    if (BoxTutorialDone()) {
        // The free opening goes first, so a box that also has a key cost takes no keys while it is
        // free.
        if (box.HasOpenFree())
            box.ResetFreeClaim();
        else if (const std::optional<ItemData> cost = box.NeedKey(); cost && !cost->IsEmpty())
            cost->Remove(false);
    }
    IShopScreens::Current().ReloadBoxTab();
    ItemInventory& inventory = ItemInventory::Instance();
    inventory.StartUseCart();
    for (const ItemData& result : results) result.Claim(false, "box");
    inventory.SendWSCart({}, {}, true, true);
    const std::vector<ItemData> claimed = inventory.GetCart(true);

    PopupHUD* layer = PopupHUD::Instance();
    OpeningBoxPopup* reveal = layer ? layer->GetFrame<OpeningBoxPopup>() : nullptr;
    // The claimed list is captured by value because this may run after Open has returned; box is
    // captured by reference and must outlive the reveal.
    const auto showResult = [claimed, &box] {
        PopupHUD* popups = PopupHUD::Instance();
        OpenBoxPopup* result = popups ? popups->Show<OpenBoxPopup>() : nullptr;
        if (result) {
            result->SetModel(&box).SetClaimItems(claimed).SetOnClaim([] {
                ItemInventory::Instance().EndUseCart(NotifyType::InventoryChanged);
                ITutorialController::Current().ShowCurrentStep(TutorialKey::OpenBox);
            });
            result->OnClose([] { ItemInventory::Instance().EndUseCart(NotifyType::InventoryChanged); });
            result->ShowContent();
        }
        IItemsBackend::Current().WorkDailyQuest("shop_openbox", 1);
    };
    // Without a reveal popup the result follows at once.
    if (!reveal) return showResult();
    reveal->SetClaimItems(claimed).SetModel(&box);
    layer->Show(reveal);
    reveal->SetOnShowAllCompleted(showResult);
}

}  // namespace Vexor::Drivora2
