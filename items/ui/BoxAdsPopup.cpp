/*
 * Drives a ladder of ad rewards from one saved state, which the lobby button, the popup and the
 * rung cells all read through BoxAdsState::Current(). A watched ad moves the index ri forward and
 * sets wt, the end of the wait: rungs below ri become claimable, the rung at ri offers the next ad
 * and those above it stay locked. Once rt has passed, the button or the popup resets the ladder
 * before counting down again. Timer and rewarded-ad callbacks hold an Engine::Ref and touch their
 * screen only if it still yields one.
 */
#include "items/ui/BoxAdsPopup.h"

#include "app/account/AdsManager.h"
#include "app/account/SaveDataManager.h"
#include "app/time/GlobalTime.h"
#include "core/sound/RacingSoundManager.h"
#include "core/ui/PivraHelper.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "items/BoxAdsState.h"
#include "items/ItemInventory.h"
#include "items/ui/ScreenParts.h"

namespace Vexor::Drivora {

using OtherModules::Inventory::ItemInventory;
using Vexor::Drivora2::GlobalTime;
using Vexor::Drivora2::ScreenParts;

namespace {

/// Counts down on `timer` to `until` (real time), writing `text` of the remaining time on each
/// update and once at the start; `onEnd` when it ends. False when `until` has passed.
bool CountdownTo(Vexor::Lib::UI::Timer* timer, Engine::DateTime until, std::function<void(Engine::TimeSpan)> write,
                 std::function<void()> onEnd) {
    const Engine::TimeSpan remaining = until - GlobalTime::GetTime();
    // A target equal to now counts as passed, and then neither callback runs.
    if (remaining <= Engine::TimeSpan{}) return false;
    // Written before the move below empties the callback, so the label is right before the timer's
    // first update.
    if (write) write(remaining);
    if (timer) timer->Countdown(remaining, std::move(write), std::move(onEnd), true);
    return true;
}

/// Resets the ladder when its time has come; false (logged) when the next reset is still not
/// ahead, as with a reset time of 0 hours.
bool ResetIfDue(BoxAdsSaveData& state) {
    if (state.rt > GlobalTime::GetTime()) return true;
    BoxAdsState::CheckReset(state);
    // Compared again because CheckReset may leave rt at or before now; the callers then start no
    // countdown, as its end would only bring them back here.
    if (state.rt > GlobalTime::GetTime()) return true;
    Engine::Log::Error("[BoxAds] the ladder's next reset is not ahead of now; no countdown");
    return false;
}

}  // namespace

// The pointer leads into state.ards, so use it at once and do not keep it across a change of that
// vector. With 5 rungs, model 4 gives the last one; 5, -1 and an unset model give nullptr.
AdsRewardData* BoxAdsItemDisplayer::Rung() const {
    BoxAdsSaveData& state = BoxAdsState::Current();
    if (!Model || *Model < 0 || *Model >= static_cast<int>(state.ards.size())) return nullptr;
    return &state.ards[static_cast<std::size_t>(*Model)];
}

void BoxAdsItemDisplayer::Show() {
    const AdsRewardData* rung = Rung();
    if (!rung) return;
    const BoxAdsSaveData* state = &BoxAdsState::Current();
    const AdsRewardConfig* config = BoxAdsState::RungConfig(*state, rung->Index);
    // A rung without a config is drawn at scale 1 with an empty item.
    if (Engine::GameObject* scale = rtScale.Get()) scale->SetLocalScale(Engine::Vector3::one * (config ? config->size : 1.0f));
    Vexor::Drivora2::ShowInItemCell(itemDisplayers, config ? config->Reward : OtherModules::Inventory::ItemData());
    Vexor::Lib::UI::Timer* countdown = timer.Get();
    // Ends the count of an earlier Show first; its callbacks would otherwise go on changing the
    // button and the clock of a cell that may since have been claimed.
    if (countdown) countdown->Stop();
    ScreenParts::SetShown(goReceived, rung->IsClaimed);
    // With ri = 2, rungs 0 and 1 are claimable until claimed, rung 2 is the next to watch, and
    // rung 3 gets neither button.
    const bool claimable = !rung->IsClaimed && rung->Index < state->ri;
    const bool next = !rung->IsClaimed && rung->Index == state->ri;
    ScreenParts::SetShown(btnClaim, claimable);
    ScreenParts::SetShown(btnWatchAds, next);
    ScreenParts::SetShown(goTime, false);
    if (!next) return;
    const Engine::Ref<BoxAdsItemDisplayer> self(this);
    const bool waiting = CountdownTo(
        countdown, state->wt,
        [self](Engine::TimeSpan remaining) {
            if (BoxAdsItemDisplayer* cell = self.Get()) ScreenParts::SetText(cell->txtTime, ScreenParts::MinutesClock(remaining));
        },
        [self] {
            if (BoxAdsItemDisplayer* cell = self.Get()) {
                ScreenParts::SetShown(cell->btnWatchAds, true);
                ScreenParts::SetShown(cell->goTime, false);
            }
        });
    // The button and the clock exclude each other: a wait still running shows the clock until the
    // end callback above swaps them, and a wait already over leaves the button up at once.
    ScreenParts::SetShown(btnWatchAds, !waiting);
    ScreenParts::SetShown(goTime, waiting);
}

// The cell does not touch the ladder itself. It reports to onAdsSuccess, which leads to the
// popup's handler, because a watched ad changes the state of the next rung too.
void BoxAdsItemDisplayer::WatchAds() {
    const Engine::Ref<BoxAdsItemDisplayer> self(this);
    ScreenParts::WatchRewardedAd(
        "box_ads",
        [self] {
            BoxAdsItemDisplayer* cell = self.Get();
            if (cell && cell->onAdsSuccess) cell->onAdsSuccess(*cell);
        },
        [] { Engine::Log::Info("Box Ads Fail"); });
}

void BoxAdsItemDisplayer::Claim() {
    AdsRewardData* rung = Rung();
    // A rung already marked claimed is left alone, so a further tap does not give its reward
    // again.
    if (!rung || rung->IsClaimed) return;
    ItemInventory& inventory = ItemInventory::Instance();
    // The claim runs inside the cart so that GetCart can tell what the rung gave; the list is
    // stored in the cell before EndUseCart, and Present works from that stored list.
    inventory.StartUseCart();
    BoxAdsState::Claim(BoxAdsState::Current(), *rung);
    claimedItems = inventory.GetCart(true);
    inventory.EndUseCart(OtherModules::Common::NotifyType::Nothing);
    rewardIndex = 0;
    Present();
    Show();
}

// Steps through claimedItems by rewardIndex. With two entries, the first is shown at 0, a click
// raises the index to 1 and shows the second, and the next click raises it to 2, where the size
// test ends the run.
void BoxAdsItemDisplayer::Present() {
    Vexor::Drivora2::ClaimItemView* view = bPClaimItem.Get();
    if (!view || rewardIndex >= static_cast<int>(claimedItems.size())) return;
    view->SetModel(claimedItems[static_cast<std::size_t>(rewardIndex)]).Show();
    const Engine::Ref<BoxAdsItemDisplayer> self(this);
    view->SetOnClickSelected([self] {
        BoxAdsItemDisplayer* cell = self.Get();
        if (!cell) return;
        ++cell->rewardIndex;
        // The cell is resolved again after the delay, since it may be gone by then.
        Vexor::Lib::Helper::PivraHelper::DelayWait(*cell, 0.04f, [self] {
            if (BoxAdsItemDisplayer* c = self.Get()) c->Present();
        });
    });
}

void BoxAdsItemDisplayer::Start() {
    ScreenParts::Bind(btnWatchAds, [this] { WatchAds(); });
    ScreenParts::Bind(btnClaim, [this] { Claim(); });
}

// The callback is copied into the cells here, so it must be set on the collector before this call;
// one assigned later reaches them only at the next Show.
void BoxAdsItemCollector::Show() {
    ViewCollector::Show();
    for (int i = 0; i < Capacity; ++i)
        if (BoxAdsItemDisplayer* cell = GetView(i)) cell->onAdsSuccess = onAdsSuccess;
}

void BoxAdsButtonGUI::Show() {
    BoxAdsSaveData& state = BoxAdsState::Current();
    if (!ResetIfDue(state)) return;
    const Engine::Ref<BoxAdsButtonGUI> self(this);
    CountdownTo(
        timer.Get(), state.rt,
        [self](Engine::TimeSpan remaining) {
            if (BoxAdsButtonGUI* button = self.Get()) ScreenParts::SetText(button->txtTime, ScreenParts::HoursClock(remaining));
        },
        [self] {
            // By now rt is due, so this call resets the ladder and counts to the new rt.
            if (BoxAdsButtonGUI* button = self.Get()) button->Show();
        });
}

void BoxAdsButtonGUI::Start() {
    ScreenParts::Bind(btnOpenBoxAds, [] {
        if (Vexor::Drivora2::PopupHUD* layer = Vexor::Drivora2::PopupHUD::Instance()) layer->Show<Vexor::Drivora2::BoxAdsPopup>();
    });
}

// On return to the app the remaining time is worked out anew from GlobalTime, and a reset that
// fell due in the meantime is carried out.
void BoxAdsButtonGUI::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) Show();
}

}  // namespace Vexor::Drivora

namespace Vexor::Drivora2 {

using Vexor::Drivora::BoxAdsItemDisplayer;
using Vexor::Drivora::BoxAdsSaveData;
using Vexor::Drivora::BoxAdsState;

void BoxAdsPopup::FillList() {
    Vexor::Drivora::BoxAdsItemCollector* list = boxAdsItemCollector.Get();
    if (!list) return;
    BoxAdsSaveData* state = &BoxAdsState::Current();
    const Engine::Ref<BoxAdsPopup> self(this);
    // Set before list->Show(), which copies it to the cells.
    list->onAdsSuccess = [self](BoxAdsItemDisplayer& cell) {
        if (BoxAdsPopup* popup = self.Get()) popup->OnAdsSuccess(cell);
    };
    const auto* ladder = BoxAdsState::Ladder(*state);
    std::vector<std::optional<int>> rungs;
    // The models are the positions 0, 1, 2 and so on in the saved rungs, which Rung() resolves on
    // each use; the number of cells comes from the configured ladder instead.
    for (std::size_t i = 0; i < state->ards.size(); ++i) rungs.emplace_back(static_cast<int>(i));
    list->SetCapacity(ladder ? static_cast<int>(ladder->size()) : 0).SetItems(rungs);
    list->Show();
}

void BoxAdsPopup::LoadList() {
    FillList();
    ScreenParts::SetShown(goClaimedAll, BoxAdsState::IsClaimedAll(BoxAdsState::Current()));
    ScreenParts::SetShown(btnWatchAds, false);
    ScreenParts::SetShown(btnClaim, false);
}

void BoxAdsPopup::ResetCountdown() {
    BoxAdsSaveData* state = &BoxAdsState::Current();
    // Read before ResetIfDue, which may move rt ahead; afterwards nothing would tell that the
    // cells still show the old ladder.
    const bool due = state->rt <= GlobalTime::GetTime();
    const bool ahead = Vexor::Drivora::ResetIfDue(*state);
    if (due) LoadList();
    if (ahead) {
        const Engine::Ref<BoxAdsPopup> self(this);
        Vexor::Drivora::CountdownTo(
            timer.Get(), state->rt,
            [self](Engine::TimeSpan remaining) {
                if (BoxAdsPopup* popup = self.Get())
                    ScreenParts::SetText(popup->txtTime, ScreenParts::Text("key_refresh_in") + ScreenParts::HoursClock(remaining));
            },
            [self] {
                // Runs the whole method again, so the ladder is reset, the cells are redrawn and
                // the next count starts.
                if (BoxAdsPopup* popup = self.Get()) popup->ResetCountdown();
            });
    }
    CheckAds();
}

// Polling goes on only while no ad is ready. Once one is, Update returns at its first test until
// ResetCountdown asks again.
void BoxAdsPopup::CheckAds() { enableChecking = !AdsManager::Instance().IsRewardVideoReady(); }

void BoxAdsPopup::OnAdsSuccess(BoxAdsItemDisplayer&) {
    BoxAdsSaveData* state = &BoxAdsState::Current();
    const Vexor::Drivora::BoxAdsSO* config = BoxAdsState::Config();
    // Both wt and ri change before the save and the redraw, so the wait applies to the rung that
    // has just become next. With ri = 1 and a WaitTime of 60, rung 1 turns claimable and rung 2
    // counts down 60 seconds. Without a config the wait is zero and the next ad is offered at
    // once.
    state->wt = GlobalTime::GetTime() + Engine::TimeSpan::FromSeconds(config ? config->WaitTime : 0.0f);
    ++state->ri;
    BoxAdsState::Save();
    FillList();
    SaveDataManager::Instance().userData.AdsLobbyData.ResetShowInterstitialReadyTime();
}

void BoxAdsPopup::WatchAds() {
    const Engine::Ref<BoxAdsPopup> self(this);
    ScreenParts::WatchRewardedAd(
        "box_ads",
        [self] {
            // Done ahead of the popup test, so a completed ad counts even if the popup has gone
            // meanwhile; only the buttons need it.
            SaveDataManager::Instance().userData.AdsLobbyData.ResetShowInterstitialReadyTime();
            Engine::Log::Info("Box Ads Success");
            BoxAdsState::Current().cc = true;
            if (BoxAdsPopup* popup = self.Get()) {
                ScreenParts::SetShown(popup->btnWatchAds, false);
                ScreenParts::SetShown(popup->btnClaim, false);
            }
        },
        [] { Engine::Log::Info("Box Ads Fail"); });
}

void BoxAdsPopup::ClaimAll() {
    Vexor::Drivora::RacingSoundManager::PlayReward();
    LoadList();
}

void BoxAdsPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    ChainedPopup::OnShow(std::move(onCompleted), instant);
    LoadList();
    ResetCountdown();
    // ResetCountdown may have just changed the text, so its size is read a frame later. A text 240
    // wide gives a background 340 wide and equally high.
    Vexor::Lib::Helper::PivraHelper::DelayFrame(*this, 1, [this] {
        Engine::RectTransform* text = rectTime.Get();
        Engine::RectTransform* background = RectBgTime.Get();
        if (text && background) background->SetSizeDelta({text->Size().x + 100.0f, text->Size().y});
    });
}

void BoxAdsPopup::Start() {
    ChainedPopup::Start();
    ScreenParts::Bind(btnWatchAds, [this] { WatchAds(); });
    ScreenParts::Bind(btnClaim, [this] { ClaimAll(); });
    ScreenParts::Bind(btnClose, [this] { Close(); });
}

void BoxAdsPopup::Update() {
    if (!enableChecking) return;
    time += Engine::Time::DeltaTime();
    // The elapsed time adds up only while polling, so with checkTime at 5 the ad service is asked
    // about every five seconds and not on each frame.
    if (time < checkTime) return;
    CheckAds();
    time = 0.0f;
}

void BoxAdsPopup::OnApplicationFocus(bool hasFocus) {
    // A popup that is not showing is skipped; OnShow brings it up to date when it opens.
    if (hasFocus && Showed()) ResetCountdown();
}

}  // namespace Vexor::Drivora2
