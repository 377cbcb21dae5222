#pragma once
// Opening a key box from the screens: pay, roll, claim into the server cart, send it once,
// reveal the cards and end on the result popup.
#include "items/KeyBoxConfig.h"

namespace Vexor::Drivora2 {

/// The open sequence of the box detail view and the result popup.
class BoxOpenSequence {
public:
    /// True when the box may be opened now: the box tutorial is running, the box is free, or
    /// it has a key cost that the keys held cover once the key spends the backend has not taken
    /// yet are counted. A box without a key cost opens only when free or in the tutorial.
    static bool CanOpen(const KeyBoxConfig& box);
    /// The keys held less the key spends the backend has not taken yet.
    static std::int64_t AvailableKeys(const KeyBoxConfig& box);
    /// The notice "key_not_enought_key"; its button opens the shop's consumables tab.
    static void ShowNotEnoughKeys();
    /// Reports "buy_box", draws the box, pays (outside the tutorial: the free timer, else the
    /// key cost), reloads the shop's box tab, claims every result while recording the display
    /// cart, sends the server cart once (failures kept, error notice), reveals the stacked
    /// results and then shows the result popup; reports one step of "shop_openbox".
    static void Open(KeyBoxConfig& box);
};

}  // namespace Vexor::Drivora2
