/*
 * Presents a level's reward and pays it out. ShowLevelUp picks the base reward and hands it to
 * SetReward, which keeps the payable amount in Reward; the ad path doubles that stored amount and
 * then goes through the same Collect as the button. Collect pays whatever Reward holds, so
 * ShowLevelUp has to come first. The buttons are bound in OnShow and released in OnHide.
 */
#include "items/ui/LevelUpPopups.h"

#include "app/account/SaveDataManager.h"
#include "app/account/ShareFacebook.h"
#include "app/account/UserDataManager.h"
#include "app/content/DataManager.h"
#include "app/tracking/VexorTracking.h"
#include "core/sound/RacingSoundManager.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "items/CarConfigSO.h"
#include "items/ItemInventory.h"
#include "items/ports/Garage.h"
#include "items/ports/Lobby.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using Vexor::Drivora::RacingSoundManager;

void LevelUpPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePopup::OnShow(std::move(onCompleted), instant);
    ScreenParts::Bind(btnCollect, [this] { Collect(); });
    ScreenParts::Bind(btnWatchAds, [this] { WatchAds(); });
    ScreenParts::Bind(btnShare, [this] { Share(); });
    haveWatchedAdsRewared = false;
}

void LevelUpPopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePopup::OnHide(std::move(onCompleted), instant);
    // Binding an empty action drops the handler, so a tap that arrives after this point claims
    // nothing.
    ScreenParts::Bind(btnCollect, {});
    ScreenParts::Bind(btnWatchAds, {});
    ScreenParts::Bind(btnShare, {});
}

void LevelUpPopup::SetReward(const ItemData& base) {
    const bool paying = SaveDataManager::Instance().userProfile.IsPurchased();
    ScreenParts::SetShown(btnWatchAds, !paying);
    // A base of 100 becomes 200 for a purchaser; for others it stays 100 and the ad can make it
    // 200. Hiding the ad button for purchasers keeps the two doublings from stacking to 400.
    Reward = ItemData(base.i, paying ? 2 * base.a : base.a);
    if (ItemCollector* list = RewardCollector.Get()) {
        list->SetCapacity(1).SetItems(std::vector<ItemData>{Reward});
        list->Show();
    }
}

void LevelUpPopup::ClaimReward(const std::string& position) const {
    // The claim comes before the cart is sent, and both callbacks are empty, so nothing here waits
    // for the server's answer.
    Reward.Claim(true, position);
    OtherModules::Inventory::ItemInventory::Instance().SendWSCart({}, {}, true, false);
}

void LevelUpPopup::WatchAds() {
    const Engine::Ref<LevelUpPopup> self(this);
    ScreenParts::WatchRewardedAd("levelup_car", [self] {
        LevelUpPopup* popup = self.Get();
        if (!popup) return;
        SaveDataManager::Instance().userData.AdsLobbyData.ResetShowInterstitialReadyTime();
        // Doubled in place before Collect, because ClaimReward pays the stored amount as it
        // stands.
        popup->Reward.a *= 2;
        popup->haveWatchedAdsRewared = true;
        popup->Collect();
    });
}

void LevelUpPopup::Share() {
    const Engine::Ref<LevelUpPopup> self(this);
    // Shared by the two callbacks, which outlive this method: the first stores whether the ad
    // button was showing, the second restores it, so a purchaser's hidden button does not appear
    // after the shot.
    auto adsShown = std::make_shared<bool>(false);
    ShareFacebook::ActiveShareFB(
        [self, adsShown] {
            LevelUpPopup* popup = self.Get();
            if (!popup) return;
            *adsShown = popup->btnWatchAds && popup->btnWatchAds->GetGameObject().ActiveSelf();
            ScreenParts::SetShown(popup->btnShare, false);
            ScreenParts::SetShown(popup->btnCollect, false);
            ScreenParts::SetShown(popup->btnWatchAds, false);
        },
        [self, adsShown] {
            LevelUpPopup* popup = self.Get();
            if (!popup) return;
            ScreenParts::SetShown(popup->btnShare, true);
            ScreenParts::SetShown(popup->btnCollect, true);
            ScreenParts::SetShown(popup->btnWatchAds, *adsShown);
        },
        [](const std::string& target) { VexorTracking::Instance().LogShareGame("", target); });
}

void PlayerLevelUpPopup::ShowLevelUp(int curLevel) {
    ScreenParts::SetText(txtLevel, Engine::ToText(curLevel));
    const Vexor::Drivora::DataManager* root = Vexor::Drivora::DataManager::Instance();
    const Vexor::Drivora::UserDefaultSO* defaults = root ? root->DefaultConfig : nullptr;
    const std::optional<ItemStack> base = defaults ? defaults->GetUserLevelUpReward(curLevel) : std::nullopt;
    // A level without a reward still fills the popup: the gap is logged and a default ItemData is
    // shown.
    if (!base) Engine::Log::Error("[LevelUp] no level-up reward for level {0}", curLevel);
    SetReward(base ? ItemData(base->i, base->a) : ItemData());
    VexorTracking::Instance().LogPlayerLevelup(curLevel, UserDataManager::Instance().Profile().selectCarId);
}

void PlayerLevelUpPopup::Collect() {
    RacingSoundManager::PlayReward();
    // Claimed before Close, so the close action runs with the reward already claimed.
    ClaimReward("levelup_player");
    Close();
}

void CarLevelUpPopup::ShowLevelUp(const Vexor::Drivora::SpecificCarSO& car, std::int64_t level) {
    ILobbyScreens::Current().ShowLobbyBackground(spriteBG);
    IGarageScreens& garage = IGarageScreens::Current();
    garage.ActivateOptionalCam(4);
    garage.ShowLevelUpCharacter();
    garage.LoadCar(car, UserDataManager::Instance().CarGarage().GetCarData(car.CarId()));
    garage.UpdateCarStar(level);
    const std::vector<Vexor::Drivora::CarLevelConfig>& levels = car.XPConfig.Array_Levels;
    // Levels count from 1 and table rows from 0: level 1 reads row 0, and a level equal to the
    // table size reads the last row. Level 0 or one past the size is logged and gives a default
    // reward instead of an index outside the table.
    const bool known = level >= 1 && level <= static_cast<std::int64_t>(levels.size());
    if (!known) Engine::Log::Error("[LevelUp] car {0} has no level {1} in its table", car.CarId(), level);
    SetReward(known ? levels[static_cast<std::size_t>(level - 1)].UpLevelReward : ItemData());
}

void CarLevelUpPopup::Collect() {
    RacingSoundManager::PlayReward();
    // Hiding before the claim works because OnHide leaves Reward untouched; clearing it there
    // would leave the claim below with nothing to pay.
    if (PopupHUD* layer = PopupHUD::Instance(); layer && Showed()) layer->Hide(this);
    ClaimReward("levelup_car");
}

void CarLevelUpPopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    LevelUpPopup::OnHide(std::move(onCompleted), instant);
    // Undone here rather than in Collect, so the garage also comes back when the popup is hidden
    // in some other way.
    IGarageScreens& garage = IGarageScreens::Current();
    garage.DisableAllOptinalCams();
    ILobbyScreens::Current().ShowHeader();
    ILobbyScreens::Current().HideLobbyBackground();
    garage.ShowGaragePanel();
    garage.DisableAllStar();
}

}  // namespace Vexor::Drivora2
