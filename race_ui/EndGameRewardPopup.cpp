/*
 * Shows what a finished race earned: the items, the XP bar moving on from its state before the
 * race and, in multiplayer, the trophy change. After OnShow the steps form a chain driven by
 * completions: the XP animation leads to a level-up popup if the level changed, then to the boss's
 * rewards, then to the rating offer. The links hold a Ref to the popup and stop when it is gone.
 * The boss reward ids are shared through GameManager and are cleared once handed on, and again
 * when the popup hides or is destroyed.
 */
#include "race_ui/EndGameRewardPopup.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <string>

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/account/ports/SaveRecordsConfig.h"
#include "app/startup/AppRating.h"
#include "core/sound/RacingSoundManager.h"
#include "core/ui/ConfirmPopup.h"
#include "core/ui/ScreenLayers.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "items/ItemInventory.h"
#include "items/ui/LevelUpPopups.h"
#include "items/ui/ScreenParts.h"
#include "race/IngameController.h"
#include "race/ports/StoryRaces.h"
#include "race_ui/ports/ResultServices.h"

namespace Vexor::Drivora2 {

using OtherModules::Common::NotifyType;
using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
using Vexor::Drivora::EModePlay;
using Vexor::Drivora::EndGameResult;
using Vexor::Drivora::GameManager;

namespace {

constexpr const char* kTag = "[EndGameRewardPopup]";

std::int64_t Need(std::int64_t level) { return ISaveRecordsConfig::Current().GetRequireXP(level); }

// An empty or negative band gives an empty bar instead of a division by zero.
float Fraction(std::int64_t value, std::int64_t band) { return band > 0 ? static_cast<float>(value) / static_cast<float>(band) : 0.0f; }

std::string XpText(std::int64_t value, std::int64_t band) { return std::to_string(value) + "/" + std::to_string(band); }

/// A fraction as a percent in the general decimal format: no fixed number of decimals.
std::string Percent(float fill) {
    // A default stream writes up to six significant digits and no trailing zeros: 0.5 gives "50%",
    // 0.125 gives "12.5%" and a third gives "33.3333%".
    std::ostringstream text;
    text << fill * 100.0f;
    return text.str() + "%";
}

// Asks HasInstance before Instance; callers must handle nullptr when there is no popup screen.
PopupHUD* Popups() { return PopupHUD::HasInstance() ? PopupHUD::Instance() : nullptr; }

bool IsMultiplayer() {
    const GameManager* game = GameManager::Instance();
    return game && game->ModePlay == EModePlay::Multiplay;
}

}  // namespace

std::vector<ItemData> EndGameRewardPopup::RaceRewards() {
    const bool inventory = ItemInventory::Initialized();
    // Outside multiplayer the tutorial race shows a fixed cash item in place of the cart's
    // contents. This branch does not need the inventory; the other one answers an empty list
    // without it.
    if (!IsMultiplayer() && IRaceTutorial::Current().IsShowingTutorial(IRaceTutorial::kTutorialRace))
        return {ItemData(kTutorialCashId, kTutorialCash)};
    return inventory ? ItemInventory::Instance().GetCart(true) : std::vector<ItemData>{};
}

std::vector<ItemData> EndGameRewardPopup::BossRewards() {
    std::vector<ItemData> rewards;
    const GameManager* game = GameManager::Instance();
    if (!game) return rewards;
    // Only ids above 0 count as a reward. Wing 12, pattern -1 and car 0, for example, give a
    // single item with id 12.
    for (std::int32_t id : {game->rewardWingId, game->rewardPatternId, game->rewardCarId})
        if (id > 0) rewards.emplace_back(id, 1);
    return rewards;
}

void EndGameRewardPopup::ResetBossRewards() {
    if (GameManager* game = GameManager::Instance()) game->rewardWingId = game->rewardPatternId = game->rewardCarId = -1;
}

void EndGameRewardPopup::Start() {
    BasePopup::Start();
    const Engine::Ref<EndGameRewardPopup> self(*this);
    ScreenParts::Bind(btnContinue, [self] {
        if (EndGameRewardPopup* popup = self.Get()) popup->OnContinueButtonClicked();
    });
}

void EndGameRewardPopup::OnShow(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    BasePopup::OnShow(std::move(onCompleted), instant);
    // The cart is closed before RaceRewards reads it below; keep this order, since the displayed
    // list comes from that cart.
    if (ItemInventory::Initialized()) ItemInventory::Instance().EndUseCart(NotifyType::Nothing);
    const std::vector<ItemData> rewards = RaceRewards();
    if (ItemCollector* list = rewardCollector.Get()) {
        list->SetCapacity(static_cast<int>(rewards.size()));
        list->SetItems(rewards);
        list->Show();
    }
    // This only hides the panel for other modes. ShowMultiplayer is what switches it on, together
    // with its values.
    if (!IsMultiplayer()) ScreenParts::SetShown(multiplayerContainer, false);
    // Continue stays away for the first second. The XP animation starts after 0.5 s and its first
    // count takes another 0.5 s, so the button appears at about the time that count ends.
    SetStateContinueButton(false, false);
    ShowLevelBar();
    const Engine::Ref<EndGameRewardPopup> self(*this);
    tweens.push_back(Engine::Tweens::DelayedCall(1.0f, [self] {
                         if (EndGameRewardPopup* popup = self.Get()) popup->SetStateContinueButton(true, true);
                     }).SetLink(*this));
}

void EndGameRewardPopup::SetStateContinueButton(bool interactable, bool show) {
    ScreenParts::SetShown(btnContinue, show);
    // A hidden button keeps its earlier interactable state; the value matters only when `show` is
    // true.
    if (show) ScreenParts::SetInteractable(btnContinue, interactable);
}

// Draws the state before the race. XP is stored as a running total, so the level's own start is
// subtracted: if level 3 starts at 300 and level 4 at 500, a PreExp of 380 shows "80/200" and a
// bar filled to 0.4.
void EndGameRewardPopup::ShowLevelBar() {
    const UserProfile& profile = UserDataManager::Instance().Profile();
    const std::int64_t level = profile.PreLevel;
    const std::int64_t before = profile.PreExp - Need(level);
    const std::int64_t band = Need(level + 1) - Need(level);
    if (Vexor::Lib::UI::BaseProgressBar* bar = expProgressBar.Get()) {
        bar->Initialize();
        bar->ForceFillBar(Fraction(before, band));
    }
    ScreenParts::SetText(txtXP, XpText(before, band));
    // Without a change the bar rests here, and the chain that follows the XP animation is not
    // started.
    if (!profile.IsExpChanged) return;
    const Engine::Ref<EndGameRewardPopup> self(*this);
    tweens.push_back(Engine::Tweens::DelayedCall(0.5f, [self] {
                         if (EndGameRewardPopup* popup = self.Get()) popup->AnimateExp();
                     }).SetLink(*this));
}

// Counts the XP text from `from` to `to` in half a second, then runs `onEnd` if there is one. The
// current number lives in a shared pointer because the tween's getter and setter outlast this
// call.
void EndGameRewardPopup::CountText(std::int64_t from, std::int64_t to, std::int64_t band, std::function<void()> onEnd) {
    auto shown = std::make_shared<std::int64_t>(from);
    const Engine::Ref<Engine::Text> label = txtXP;
    tweens.push_back(Engine::Tweens::To<std::int64_t>([shown] { return *shown; },
                                                      [shown, label, band](std::int64_t v) {
                                                          *shown = v;
                                                          ScreenParts::SetText(label, XpText(v, band));
                                                      },
                                                      to, 0.5f)
                         .SetEase(Engine::Ease::Linear)
                         .OnComplete([label, to, band, onEnd] {
                             // Writes the exact end value once more, so the text is right whatever
                             // the last step produced, and does so before `onEnd` can start
                             // another count on the same label.
                             ScreenParts::SetText(label, XpText(to, band));
                             if (onEnd) onEnd();
                         })
                         .SetLink(*this));
}

// Within one level the bar and text simply move to the new value. After a level change they first
// fill the old level's band, then start from 0 in the new level's band. Going from level 3 to 5
// fills level 3, then shows the progress inside level 5; level 4 gets no fill of its own.
void EndGameRewardPopup::AnimateExp() {
    Vexor::Drivora::RacingSoundManager::PlayScore();
    const UserProfile& profile = UserDataManager::Instance().Profile();
    const std::int64_t level = profile.PreLevel, current = profile.level;
    const std::int64_t before = profile.PreExp - Need(level);
    const std::int64_t band = Need(level + 1) - Need(level);
    // Measured from the start of the current level, not of the old one, so it belongs to `next`
    // after a level change and to `band` otherwise.
    const std::int64_t after = profile.exp - Need(current);
    Vexor::Lib::UI::BaseProgressBar* bar = expProgressBar.Get();
    const Engine::Ref<EndGameRewardPopup> self(*this);
    if (level == current) {
        if (bar) {
            // Registered before the fill starts, so the completion cannot be missed. It is the
            // bar, not the count, that leads on to the boss's rewards here.
            bar->AddOnComplete([self] {
                if (EndGameRewardPopup* popup = self.Get()) popup->ShowBossRewardPopup();
            });
            bar->FillBar(Fraction(before, band), Fraction(after, band));
        }
        CountText(before, after, band, {});
        return;
    }
    const std::int64_t next = Need(current + 1) - Need(current);
    // The refill starts once the bar is full and the first count has reached the band, so the two
    // counts never write the text together.
    auto pending = std::make_shared<int>(2);
    auto refill = [self, pending, after, next, current] {
        // The counter starts at 2: the first of bar and count to finish brings it to 1 and
        // returns, the second brings it to 0 and starts the refill.
        if (--*pending > 0) return;
        EndGameRewardPopup* popup = self.Get();
        if (!popup) return;
        if (Vexor::Lib::UI::BaseProgressBar* bar = popup->expProgressBar.Get()) bar->FillBar(0.0f, Fraction(after, next));
        popup->CountText(0, after, next, [self, current] {
            PopupHUD* popups = Popups();
            PlayerLevelUpPopup* levelUp = popups ? popups->Show<PlayerLevelUpPopup>() : nullptr;
            if (!levelUp) {
                Engine::Log::Warning("{0} no level-up popup for level {1}", kTag, current);
                // Without a level-up popup there is no closing to wait for, so the chain goes
                // straight on to the boss's rewards.
                if (EndGameRewardPopup* p = self.Get()) p->ShowBossRewardPopup();
                return;
            }
            // Shown once for the level reached, even when several levels were gained.
            levelUp->ShowLevelUp(static_cast<int>(current));
            levelUp->OnClose([self] {
                if (EndGameRewardPopup* p = self.Get()) p->ShowBossRewardPopup();
            });
        });
    };
    if (bar) {
        bar->AddOnComplete(refill);
        bar->FillBar(Fraction(before, band), 1.0f);
    } else {
        // Without a bar only the count will report its end, so one of the two expected completions
        // is taken off in advance.
        --*pending;
    }
    // Ends exactly at the band, for example "200/200", before the refill switches the text to the
    // new level's numbers.
    CountText(before, band, band, refill);
}

void EndGameRewardPopup::ShowBossRewardPopup() {
    std::vector<ItemData> rewards = BossRewards();
    if (rewards.empty()) return;
    PopupHUD* popups = Popups();
    BossRewardPopup* reveal = popups ? popups->GetFrame<BossRewardPopup>() : nullptr;
    if (!reveal) {
        Engine::Log::Warning("{0} no boss reward popup", kTag);
        ResetBossRewards();
        return;
    }
    // The popup receives its own list, so clearing the ids in GameManager below does not empty
    // what it shows.
    reveal->List_BonusRewards = std::move(rewards);
    reveal->SetBossIcon();
    popups->Show(reveal);
    const Engine::Ref<EndGameRewardPopup> self(*this);
    // The rating offer hangs on this completion: a race without boss rewards returns above and
    // does not reach it from here.
    reveal->SetOnShowAllCompleted([self] {
        if (EndGameRewardPopup* popup = self.Get()) popup->ShowVoteUs();
    });
    // Makes a second call harmless: it finds no ids above 0 and returns at once.
    ResetBossRewards();
}

// An extra that must not disturb the result screen: a missing popup or any other standard
// exception ends in a warning. Nothing is offered without save data or once isRated is set.
void EndGameRewardPopup::ShowVoteUs() {
    try {
        if (!SaveDataManager::Initialized()) return;
        SaveDataManager* saves = &SaveDataManager::Instance();
        if (saves->userData.isRated) return;
        PopupHUD* popups = Popups();
        ConfirmPopupReward* offer = popups ? popups->Show<ConfirmPopupReward>() : nullptr;
        if (!offer) throw std::runtime_error("no reward confirmation popup");
        offer->SetMessage(ScreenParts::Text("key_voteGame"));
        offer->SetTitle(ScreenParts::Text("key_rateus"));
        offer->SetTextConfirm(ScreenParts::Text("key_116"));
        offer->SetTextCancel(ScreenParts::Text("key_115"));
        offer->setReward(kRateReward);
        // Set and saved when the offer appears, not when it is accepted, so a declined offer is
        // not made again.
        saves->userData.isRated = true;
        saves->userData.Save();
        const Engine::Ref<ConfirmPopupReward> shown(*offer);
        // Holds the offer rather than this popup, so confirming still works after the result
        // screen has gone.
        offer->SetOnConfirm([shown] {
            if (ItemInventory::Initialized()) {
                ItemInventory& inventory = ItemInventory::Instance();
                // The claim has to lie between StartUseCart and EndUseCart, and the inventory is
                // saved only after the cart has been closed.
                inventory.StartUseCart();
                ItemData(kRateRewardId, kRateReward).Claim(false, "trophy_reward");
                inventory.EndUseCart(NotifyType::InventoryChanged);
                inventory.Save();
                inventory.SendWSCart({}, {}, true, true);
            }
            if (ConfirmPopupReward* popup = shown.Get();
                popup && PopupHUD::HasInstance() && PopupHUD::Instance()->GetActiveFrame<ConfirmPopupReward>())
                PopupHUD::Instance()->Hide(popup);
            // Runs whether or not the reward could be claimed. It is linked to no object, so
            // hiding the offer does not cancel the half-second wait.
            Engine::Tweens::DelayedCall(0.5f, [] { AppRating::Open(); });
        });
    } catch (const std::exception& e) {
        Engine::Log::Warning("{0} the rating offer could not be made: {1}", kTag, e.what());
    }
}

void EndGameRewardPopup::ShowMultiplayer(EndGameResult result, std::int32_t value) {
    ScreenParts::SetShown(multiplayerContainer, true);
    // A negative number brings its own sign: 12 shows as "+12", 0 as "+0" and -8 as "-8".
    ScreenParts::SetText(txtMMR, (value >= 0 ? "+" : "") + std::to_string(value));
    const std::int64_t trophy = UserDataManager::Instance().Profile().trophy;
    const std::optional<TrophyTier> tier = ITrophyRewards::Current().GetTrophyReward(trophy);
    Engine::Log::Info("Current Trophy: {0}", trophy);
    // Without a tier the trophy change is already on screen, while the icon, the bar and its
    // percentage stay as they were.
    if (!tier) {
        Engine::Log::Warning("{0} no trophy tier for {1} trophies", kTag, trophy);
        return;
    }
    if (Engine::Image* icon = trophyLevelIcon.Get()) icon->SetSprite(tier->sprite);
    const double S = static_cast<double>(tier->trophyScore);
    std::optional<TrophyTier> previous = tier->index > 0 ? ITrophyRewards::Current().TierAt(tier->index - 1) : std::nullopt;
    // The first tier, and a tier whose predecessor cannot be found, count from 0 trophies.
    const double P = previous ? static_cast<double>(previous->trophyScore) : 0.0;
    const double T = static_cast<double>(trophy);
    // A tier score of 0, or two equal neighbouring scores, gives an empty bar instead of a
    // division by zero.
    auto ratio = [](double a, double b) { return b != 0.0 ? static_cast<float>(a / b) : 0.0f; };
    Engine::Image* bar = trophyProcessBar.Get();
    const Engine::Ref<Engine::Text> label = txtTrophyProcess;
    // The percentage is read back from the image, so text and bar agree at each step.
    auto showFill = [label](Engine::Image& image) { ScreenParts::SetText(label, Percent(image.FillAmount())); };
    if (result == EndGameResult::Win) {
        const float start = tier->index > 0 ? ratio(T - P, S - P) : ratio(std::max(T - value, 0.0), S);
        if (!bar) return;
        bar->SetFillAmount(start);
        const Engine::Ref<Engine::Image> image(*bar);
        tweens.push_back(Engine::Tweens::To<float>([image] { return image ? image->FillAmount() : 0.0f; },
                                                   [image, showFill](float v) {
                                                       if (Engine::Image* i = image.Get()) {
                                                           i->SetFillAmount(v);
                                                           showFill(*i);
                                                       }
                                                   },
                                                   ratio(T, S), 0.5f)
                             .SetLink(*this));
        return;
    }
    // Any result but Win sets the bar at once, without a tween.
    if (!bar) return;
    bar->SetFillAmount(tier->index > 0 ? ratio(T - P, S - P) : ratio(T, S));
    showFill(*bar);
}

// The game mode screen needs all three: the tutorial is complete, no extra tutorial is due and no
// claim is waiting. The extra one is due only while its flag is set and its listed steps are not
// complete, so either of those alone does not hold the player back.
bool EndGameRewardPopup::ContinueToGameMode() {
    IResultLobby& lobby = IResultLobby::Current();
    const bool done = lobby.IsCompleteTutorial();
    const bool extra =
        lobby.ConditionFlag("cew") && !lobby.CheckExtraTutorialComplete({IResultLobby::kPatternCar, IResultLobby::kWingCarFull});
    const bool claim = lobby.ConditionFlag("ccc");
    return done && !extra && !claim;
}

void EndGameRewardPopup::OnContinueButtonClicked() {
    // The tutorial step is ended before ContinueToGameMode asks the lobby, so the choice of screen
    // is made with this step already closed.
    IResultLobby::Current().EndCurrentStep(IResultLobby::kTutorialRace);
    ScreenParts::SetShown(multiplayerContainer, false);
    if (ContinueToGameMode())
        IngameController::QuitToGameMode();
    else
        IngameController::QuitToMenu();
}

void EndGameRewardPopup::OnHide(Vexor::Lib::UI::FrameCallback onCompleted, bool instant) {
    // Cleared before the base class starts hiding, so the ids are gone by the time `onCompleted`
    // can run.
    ResetBossRewards();
    BasePopup::OnHide(std::move(onCompleted), instant);
}

// Repeats the clearing for a popup destroyed without being hidden. The XP change is reset only
// here, not in OnHide, and only if the save data still exists.
void EndGameRewardPopup::OnDestroy() {
    ResetBossRewards();
    if (SaveDataManager::Initialized()) SaveDataManager::Instance().userProfile.ResetExpChange();
    BasePopup::OnDestroy();
}

}  // namespace Vexor::Drivora2
