#pragma once
// The last screen of a race, on the podium's popup layer: the race's rewards from the closed
// reward cart, the player-level bar with its level-up, the boss rewards, the one-time rating offer,
// the rating section of ranked rooms and shadow races, and Continue out of the podium scene.
#include <cstdint>
#include <vector>

#include "app/account/GameManager.h"
#include "core/ui/BasePopup.h"
#include "core/ui/BaseProgressBar.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ui/ClaimItemPopup.h"

namespace Vexor::Drivora2 {

/// The boss rewards revealed one by one; `imgBossIcon` is authored.
class BossRewardPopup : public ClaimItemPopup {
public:
    Engine::Ref<Engine::Image> imgBossIcon;
    /// Sets nothing: the icon is authored.
    void SetBossIcon() {}
};

/// The reward popup.
class EndGameRewardPopup : public Vexor::Lib::UI::BasePopup {
public:
    /// The cash the first-race tutorial shows in place of the cart.
    static constexpr std::int32_t kTutorialCashId = 10101;
    static constexpr std::int64_t kTutorialCash = 10000;
    /// The rating offer's reward: 20 diamonds.
    static constexpr std::int32_t kRateRewardId = 10102;
    static constexpr std::int64_t kRateReward = 20;

    Engine::Ref<Engine::Button> btnContinue;
    Engine::Ref<ItemCollector> rewardCollector;
    Engine::Ref<Engine::Text> txtXP;
    Engine::Ref<Vexor::Lib::UI::BaseProgressBar> expProgressBar;
    Engine::Ref<Engine::GameObject> multiplayerContainer;
    Engine::Ref<Engine::Image> trophyLevelIcon;
    Engine::Ref<Engine::Image> trophyProcessBar;
    Engine::Ref<Engine::Text> txtTrophyProcess;
    Engine::Ref<Engine::Text> txtMMR;

    /// The rewards listed, the bar at the old value, Continue after 1 s, the bar animation after 0.5 s.
    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// The boss reward ids are reset whatever was shown.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    /// The rating section: the rating change and the trophy progress of the race's `result`.
    void ShowMultiplayer(Vexor::Drivora::EndGameResult result, std::int32_t value);
    /// Continue: the game-mode screen when the tutorials are done, else the lobby.
    void OnContinueButtonClicked();
    /// True when Continue goes to the game-mode screen: the tutorials are done and neither the
    /// extra-tutorial condition (while neither extra tutorial is done) nor the claim condition is set.
    static bool ContinueToGameMode();
    /// Shows or hides Continue; when shown, sets whether it can be pressed.
    void SetStateContinueButton(bool interactable, bool show);
    /// The rewards the list shows for this race.
    static std::vector<OtherModules::Inventory::ItemData> RaceRewards();
    /// The boss rewards of the race parameters, wing, pattern then car, amount 1 each.
    static std::vector<OtherModules::Inventory::ItemData> BossRewards();

    void Start() override;
    void OnDestroy() override;

private:
    void ShowLevelBar();
    void AnimateExp();
    /// The bar text counting from `from` to `to` over "/`band`".
    void CountText(std::int64_t from, std::int64_t to, std::int64_t band, std::function<void()> onEnd);
    void ShowBossRewardPopup();
    void ShowVoteUs();
    /// The boss reward ids back to -1, so they never carry into a later race.
    static void ResetBossRewards();

    std::vector<Engine::Tween> tweens;
};

}  // namespace Vexor::Drivora2
