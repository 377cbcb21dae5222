#pragma once
// The game's three screen layers: full-screen panels, popups and the lobby's header bar.
#include "core/ui/HUD.h"

namespace Vexor::Drivora2 {

/// The layer of full-screen panels (lobby, garage, shop, inventory, events, settings, rooms).
class PanelHUD : public Vexor::Lib::UI::HUDOf<PanelHUD> {};
/// The layer of popups (notices, confirmations, waiting, loading, downloads, login, rewards).
class PopupHUD : public Vexor::Lib::UI::HUDOf<PopupHUD> {};
/// The layer of the lobby's header bar.
class HeaderHUD : public Vexor::Lib::UI::HUDOf<HeaderHUD> {};

}  // namespace Vexor::Drivora2
