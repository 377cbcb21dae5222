/*
 * Spends experience cards from the inventory and tells the garage how much experience was gained.
 * Refresh takes the card count from the inventory into amount, which drives both the label and the
 * check in Use; OnShow binds the buttons and OnHide unbinds them.
 */
#include "items/ui/XPCardPopup.h"

#include "core/ui/ScreenLayers.h"
#include "engine/platform/Format.h"
#include "items/ItemIds.h"
#include "items/ItemInventory.h"
#include "items/ports/Garage.h"
#include "items/ports/Shop.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemInventory;

XPCardPopup& XPCardPopup::SetOnUse(std::function<void(std::int64_t)> action) {
    OnUseXP = std::move(action);
    return *this;
}

void XPCardPopup::Refresh() {
    // If the inventory entry is not a MaterialConfig the cast gives nullptr, which leaves no
    // picture, a count of 0 and a disabled use button.
    XpCardConfig = dynamic_cast<MaterialConfig*>(ItemInventory::Instance().GetItem(ItemIds::XPCard).ItemConfig());
    ScreenParts::SetSprite(imgCard, XpCardConfig ? XpCardConfig->Sprite() : std::string());
    amount = XpCardConfig ? XpCardConfig->GetAvaliable() : 0;
    ScreenParts::SetText(txtCountCard, "x " + Engine::ToText(amount));
    ScreenParts::SetInteractable(BtnUse, amount != 0);
}

void XPCardPopup::Use() {
    if (amount == 0 || !XpCardConfig) return;
    // The card is taken off locally first, and SendWSCart then submits the change.
    XpCardConfig->Remove(1, false);
    const Engine::Ref<XPCardPopup> self(this);
    ItemInventory::Instance().SendWSCart(
        [self] {
            XPCardPopup* popup = self.Get();
            if (!popup) return;
            // The count is renewed before the handler runs, so the handler meets a popup that
            // already shows the new number.
            popup->Refresh();
            if (popup->OnUseXP) popup->OnUseXP(XPPerCard);
        },
        {}, false, true);
}

void XPCardPopup::BuyMore() {
    // Either layer may be absent; the shop opens regardless.
    if (PopupHUD* popups = PopupHUD::Instance()) popups->HideAll();
    if (PanelHUD* panels = PanelHUD::Instance()) panels->HideAll();
    IShopScreens::Current().ShowShopPanel();
    IShopScreens::Current().ShowTabConsumer();
}

void XPCardPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    Refresh();
    GarageUI = IGarageScreens::Current().IsGaragePanelOpen();
    ScreenParts::Bind(BtnUse, [this] { Use(); });
    ScreenParts::Bind(BtnBuyMore, [this] { BuyMore(); });
    ScreenParts::Bind(BtnBack, [this] { Close(); });
}

void XPCardPopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnHide(std::move(onCompleted), instant);
    ScreenParts::Bind(BtnUse, {});
    ScreenParts::Bind(BtnBuyMore, {});
    ScreenParts::Bind(BtnBack, {});
}

}  // namespace Vexor::Drivora2
