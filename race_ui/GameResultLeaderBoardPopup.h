#pragma once
// The final standings of a multiplayer or shadow race on the podium: one row per racer with place,
// name, car, nitro uses, time, rating badge and avatar; Done leads a racer to the reward popup
// and a spectator back to the game-mode screen.
#include <cstdint>
#include <vector>

#include "engine/objects/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race_ui/ports/ResultServices.h"

namespace Vexor::Drivora2 {

/// The outline drawn around a text while the component is enabled.
class TextOutline : public Engine::Component {};

/// One row of the standings.
class PlayerLeaderBoardEndGame : public Engine::Component {
public:
    Engine::Color colorFirst{1.0f, 0.85f, 0.2f, 1.0f}, colorNormal{1.0f, 1.0f, 1.0f, 1.0f};
    /// Backgrounds of places 1 to 3 and of the others.
    Engine::Sprite spriteBG_1, spriteBG_2;
    Engine::Ref<Engine::Image> imgBackground;
    Engine::Ref<Engine::Text> txtNamePlayer, txtNameCar, txtNitro, txtTime, txtRank;
    /// The outline of the place number.
    Engine::Ref<TextOutline> rankOutline;
    Engine::Ref<Engine::GameObject> MVPGameObject;
    Engine::Ref<Engine::Button> btnAddFriend;
    Engine::Ref<Engine::GameObject> rankObj;
    /// Shows the avatar picture; hidden when the avatar item has no configuration.
    Engine::Ref<Engine::Image> avatarItemDisplayer;
    /// The place the row shows.
    std::int32_t stt = 0;

    /// Fills the row; `isLocal` gives the local player's colour.
    void UpdateUI(const StandingRecord& data, bool showFriend, bool isLocal);
    /// Does nothing.
    void UpdatePosition() {}

    /// Places 4 and below show their place without its outline.
    void OnEnable() override;
};

/// The standings popup of the podium scene.
class GameResultLeaderBoardPopup : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Container;
    Engine::Ref<PlayerLeaderBoardEndGame> playerLeader;
    /// The popup's root, inactive until shown.
    Engine::Ref<Engine::GameObject> popup;
    Engine::Ref<Engine::Button> btnShare;
    Engine::Ref<Engine::Button> btnDone;
    std::vector<Engine::Ref<Engine::GameObject>> lstHideWhenShare;

    /// The popup of the loaded podium scene, or nullptr.
    static GameResultLeaderBoardPopup* Instance();
    /// The standings of the race in place order (spectators left out).
    static std::vector<StandingRecord> Standings();

    /// Activates the popup.
    void Show();
    /// Done: a spectator back to the game-mode screen; a racer to the rewards, with the rating
    /// section for ranked rooms and shadow races.
    void Done();
    /// Posts a screenshot of the standings, the button and the listed objects hidden for the shot.
    void OnShareButtonClicked();
    /// The rows built so far.
    const std::vector<Engine::Ref<PlayerLeaderBoardEndGame>>& Rows() const { return rows; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateUI();
    std::vector<Engine::Ref<PlayerLeaderBoardEndGame>> rows;
};

}  // namespace Vexor::Drivora2
