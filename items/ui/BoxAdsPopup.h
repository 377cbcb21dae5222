#pragma once
// The ads box screens: the lobby button with the time to the ladder's reset, and the popup that
// lists the ladder's rungs (received, claimable, next with its wait, or locked).
#include <functional>
#include <optional>
#include <vector>

#include "app/account/BoxAdsSaveData.h"
#include "core/ui/BasePopup.h"
#include "core/ui/Timer.h"
#include "engine/ui/RectTransform.h"
#include "items/ui/BaseItemDisplayer.h"
#include "items/ui/ViewCollector.h"

namespace Vexor::Drivora {

/// One rung's cell; its model is the rung's index in the saved state (none shows nothing), so a
/// ladder rebuilt meanwhile is read afresh.
class BoxAdsItemDisplayer : public Vexor::Lib::UI::Displayer<std::optional<int>> {
public:
    Engine::Ref<Engine::GameObject> rtScale;
    Vexor::Drivora2::ItemCells itemDisplayers;
    Engine::Ref<Engine::Button> btnWatchAds;
    Engine::Ref<Engine::Button> btnClaim;
    Engine::Ref<Engine::GameObject> goReceived;
    Engine::Ref<Engine::GameObject> goTime;
    Engine::Ref<Engine::Text> txtTime;
    Engine::Ref<Vexor::Lib::UI::Timer> timer;
    Engine::Ref<Vexor::Drivora2::ClaimItemView> bPClaimItem;
    std::function<void(BoxAdsItemDisplayer&)> onAdsSuccess;
    std::vector<OtherModules::Inventory::ItemData> claimedItems;
    int rewardIndex = 0;

    /// The rung, or nullptr.
    AdsRewardData* Rung() const;
    /// Scale, reward, and the state: received; claimable (ad watched); next (watchable, or the
    /// wait before its ad counting down as "mm:ss"); locked.
    void Show() override;
    /// The checks before a rewarded ad, then the ad "box_ads"; on completion onAdsSuccess.
    void WatchAds();
    /// Claims the rung and presents what it gave one entry at a time in the claim view.
    void Claim();
    /// Does nothing.
    void ShowCurrentHighlight(bool value) {}
    /// Does nothing.
    void SetClaimed(bool value) {}

    void Start() override;

private:
    void Present();
};

/// The rung cells.
class BoxAdsItemCollector : public Vexor::Drivora2::ViewCollector<std::optional<int>, BoxAdsItemDisplayer> {
public:
    int curRewardIndex = 0;  // not read
    std::function<void(BoxAdsItemDisplayer&)> onAdsSuccess;

    void SetCurrentRewardIndex(int index) { curRewardIndex = index; }
    /// Shows the cells, then hands each onAdsSuccess.
    void Show() override;
};

/// The lobby's ads box button.
class BoxAdsButtonGUI : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> goTime;
    Engine::Ref<Engine::Text> txtTime;
    Engine::Ref<Engine::Button> btnOpenBoxAds;
    Engine::Ref<Vexor::Lib::UI::Timer> timer;

    /// Resets the ladder when its time has come, then counts down to the next reset as
    /// "hh:mm:ss" and starts over when the count ends.
    void Show();

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace Vexor::Drivora

namespace Vexor::Drivora2 {

/// The ads box popup of the popup layer.
class BoxAdsPopup : public Vexor::Lib::UI::ChainedPopup<BoxAdsPopup> {
public:
    Engine::Ref<Engine::GameObject> goClaimedAll;
    Engine::Ref<Engine::Button> btnWatchAds;
    Engine::Ref<Engine::Button> btnClaim;
    Engine::Ref<Engine::Text> txtTime;
    Engine::Ref<Engine::RectTransform> rectTime;
    Engine::Ref<Engine::RectTransform> RectBgTime;
    Engine::Ref<Vexor::Lib::UI::Timer> timer;
    Engine::Ref<Engine::Button> btnClose;
    Engine::Ref<Vexor::Drivora::BoxAdsItemCollector> boxAdsItemCollector;
    bool enableChecking = false;  // no ad was ready at the last check
    float checkTime = 5.0f;       // s between checks
    float time = 0.0f;            // s since the last check

    /// The rung cells; the all-unlocked mark when every ad is watched; its own buttons hidden.
    void LoadList();
    /// Resets the ladder when its time has come, counts down to the next reset
    /// ("key_refresh_in" and "hh:mm:ss"), then asks the ad service whether an ad is ready.
    void ResetCountdown();
    /// A cell's ad was watched: the wait starts, the next rung unlocks, the state is saved, the
    /// cells are rebuilt and the interstitial cooldown restarts.
    void OnAdsSuccess(Vexor::Drivora::BoxAdsItemDisplayer& cell);

    void OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void FillList();
    void CheckAds();
    void WatchAds();
    void ClaimAll();
};

}  // namespace Vexor::Drivora2
