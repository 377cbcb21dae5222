#pragma once
// The race scene's interface objects built in code: the HUD with its controls and layouts, the
// layout applier and the race's layout editor.
namespace Vexor::Drivora2 {

class InGameUI;
class LargeMapController;
class SettingControlGamePlay;
class PauseUI;
class SettingIngame;
class EndGamePopup;
class EndGameCinematic;
class StartGUI;
class TurtorialInGame;

/// What BuildInGameUI made.
struct InGameUIObjects {
    InGameUI* hud = nullptr;
    SettingControlGamePlay* editor = nullptr;
    PauseUI* pause = nullptr;
    SettingIngame* settings = nullptr;
    LargeMapController* largeMap = nullptr;
    EndGamePopup* endGame = nullptr;
    EndGameCinematic* cinematic = nullptr;
    StartGUI* start = nullptr;
    /// The first race's lesson; its object is switched off outside that race.
    TurtorialInGame* tutorial = nullptr;
};

/// Makes the HUD's canvas, the HUD (controls hidden until the race shows them) with the minimap's
/// panel, the pause and in-race settings screens (hidden until opened), the large map (closed),
/// the race's layout editor (inactive until the settings open it), the countdown (its gauge
/// hidden until it counts), the result list (closed until the race ends), the finish cinematic
/// and the first race's lesson in the scene being built.
InGameUIObjects BuildInGameUI();

}  // namespace Vexor::Drivora2
