#pragma once
// The shop as the reward screens drive it. Until the shop installs its own, the stand-in
// shows nothing.
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The shop screen.
class IShopScreens {
public:
    virtual ~IShopScreens() = default;
    /// Shows the shop panel. Stand-in: nothing.
    virtual void ShowShopPanel() {}
    /// Selects the shop's consumables tab by force. Stand-in: nothing.
    virtual void ShowTabConsumer() {}
    /// Selects the shop's currency tab. Stand-in: nothing.
    virtual void ShowTabCurrency() {}
    /// When the shop panel exists (it is loaded when it is not yet): reloads its box tab and
    /// refreshes its box badge. Stand-in: nothing.
    virtual void ReloadBoxTab() {}

    /// Installs the shop (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IShopScreens> shop) { InstalledSlot<IShopScreens>::Install(std::move(shop)); }
    /// The installed shop, else the stand-in.
    static IShopScreens& Current() { return InstalledSlot<IShopScreens>::Current(); }
};

}  // namespace Vexor::Drivora2
