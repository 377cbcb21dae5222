#pragma once
// The podium scene "EndGameStage-Scene" built in code: the controller with its timeline, the four
// places, the best player's card, the skip button, the overlay, the standings popup, and the
// reward popups of the popup layer.
namespace Vexor::Drivora2 {

class GameResultCinematic;
class PopupHUD;
class GameResultLeaderBoardPopup;

/// What the podium builder made.
struct PodiumSceneObjects {
    GameResultCinematic* cinematic = nullptr;
    GameResultLeaderBoardPopup* standings = nullptr;
};

/// Registers the popup templates "EndGameRewardPopup" and "BossRewardPopup".
void RegisterPodiumTemplates();
/// Teaches `layer` the reward popups' templates and those of the level-up and rating offer they
/// open, each once.
void AddPodiumPopupTemplates(PopupHUD& layer);
/// Builds the podium in the scene that loads; the popup layer, when there is one, learns the
/// reward popups' templates (and those of the level-up and rating offer they open).
PodiumSceneObjects BuildPodiumScene();

}  // namespace Vexor::Drivora2
