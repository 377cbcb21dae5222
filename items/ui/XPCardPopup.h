#pragma once
// The garage's experience-card popup: spends one experience card on the selected car.
#include <cstdint>
#include <functional>

#include "core/ui/BasePopup.h"
#include "engine/ui/Image.h"
#include "items/ConsumerConfigs.h"

namespace Vexor::Drivora2 {

/// The experience-card popup of the popup layer.
class XPCardPopup : public Vexor::Lib::UI::ChainedPopup<XPCardPopup> {
public:
    /// The experience one card gives.
    static constexpr std::int64_t XPPerCard = 20000;

    Engine::Ref<Engine::Image> imgCard;
    Engine::Ref<Engine::Text> txtCountCard;
    Engine::Ref<Engine::Button> BtnUse;
    Engine::Ref<Engine::Button> BtnBuyMore;
    Engine::Ref<Engine::Button> BtnBack;
    std::int64_t amount = 0;   // cards held
    std::int64_t CarData = 0;  // not used
    bool GarageUI = false;     // the garage panel was open when the popup showed
    MaterialConfig* XpCardConfig = nullptr;
    std::function<void(std::int64_t)> OnUseXP;  // the garage's handler of used experience

    /// Sets the garage's handler of used experience.
    XPCardPopup& SetOnUse(std::function<void(std::int64_t)> action);
    /// With a card: spends one and sends it (no keeping, error notice); once accepted the count
    /// is refreshed and OnUseXP runs with 20000.
    void Use();
    /// Hides every popup and panel and opens the shop on its consumables tab.
    void BuyMore();

    /// The card's picture and "x <cards>"; the use button reacts only with a card.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;

private:
    void Refresh();
};

}  // namespace Vexor::Drivora2
