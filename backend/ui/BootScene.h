#pragma once
// The first scene of the game: the start-up controller with everything it looks up by type.
#include "app/content/DataManager.h"
#include "app/startup/InitializeGame.h"
#include "backend/connection/WSConnection.h"
#include "core/ui/ScreenLayers.h"

namespace Vexor::Drivora2 {

/// The objects of the boot scene that its users reach directly.
struct BootSceneObjects {
    Vexor::Drivora::InitializeGame* controller = nullptr;
    PanelHUD* panels = nullptr;
    PopupHUD* popups = nullptr;
    WSConnection* connection = nullptr;
    Vexor::Drivora::DataManager* data = nullptr;
};

/// Builds the boot scene into the loading scene: the logo (1 s, "Logosound" at 0.1 s), the log
/// console, the three screen layers (the popup layer with the loading, notice, question, waiting,
/// download, login, name, deletion and status popups), the sign-in providers, the string table,
/// the configuration root and device tier, the backend connection, the asset loader, the ads and notifications managers,
/// the sign-in services, the world-time clock and the start-up controller. The templates must be
/// registered (RegisterBootTemplates).
BootSceneObjects BuildBootScene();

/// Registers the templates of the boot scene's popups and the game's scenes (the reload scene
/// with its component).
void RegisterBootTemplates();

}  // namespace Vexor::Drivora2
