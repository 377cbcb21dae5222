#pragma once
// The player and car level-up popups: the level's reward, doubled for a player who has made a
// purchase or by a rewarded ad, with a screenshot share.
#include <cstdint>
#include <string>

#include "core/ui/BasePopup.h"
#include "items/ItemData.h"
#include "items/ui/ClaimItemPopup.h"

namespace Vexor::Drivora {
class SpecificCarSO;
}

namespace Vexor::Drivora2 {

/// What the two level-up popups share: the reward, its list, and the collect, ad and share buttons.
class LevelUpPopup : public Vexor::Lib::UI::BasePopup {
public:
    Engine::Ref<ItemCollector> RewardCollector;
    Engine::Ref<Engine::Button> btnCollect;
    Engine::Ref<Engine::Button> btnWatchAds;
    Engine::Ref<Engine::Button> btnShare;
    OtherModules::Inventory::ItemData Reward;
    bool haveWatchedAdsRewared = false;  // the ad doubled the reward; not otherwise read

    /// Claims the reward with notification and sends it (kept on failure, no notice).
    virtual void Collect() = 0;
    /// The checks before a rewarded ad, then the ad "levelup_car"; on completion the interstitial
    /// cooldown restarts, the reward doubles and is collected. A failed ad changes nothing.
    void WatchAds();
    /// The screenshot share: the buttons hidden for the shot, then shown as before it; a
    /// success is reported.
    void Share();

    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;

protected:
    /// The reward from the level's base: doubled for a player who has made a purchase (no ad
    /// button), else as it is with the ad button; then the reward list.
    void SetReward(const OtherModules::Inventory::ItemData& base);
    /// Claims the reward at `position` and sends the server cart.
    void ClaimReward(const std::string& position) const;
};

/// The player level-up popup of the popup layer.
class PlayerLevelUpPopup : public LevelUpPopup {
public:
    Engine::Ref<Engine::Text> txtLevel;

    /// The level, the reward of reaching it, and the level-up report.
    void ShowLevelUp(int curLevel);
    /// The reward sound, the claim at "levelup_player", then the popup closes (its close action runs).
    void Collect() override;
};

/// The car level-up popup of the popup layer, shown over the garage.
class CarLevelUpPopup : public LevelUpPopup {
public:
    std::string spriteBG;  // the lobby background picture

    /// The garage set for the level-up (background, camera 4, the character's pose, the car's
    /// model), `level` stars, and the reward of the car's level table row level - 1.
    void ShowLevelUp(const Vexor::Drivora::SpecificCarSO& car, std::int64_t level);
    /// The reward sound, the popup hidden, then the claim at "levelup_car".
    void Collect() override;
    /// Puts the garage back: cameras, header, background, garage panel, stars.
    void OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
};

}  // namespace Vexor::Drivora2
