/*
 * Applies the ads box's rules to a saved state passed in by the caller, measuring time with
 * GlobalTime. Current fetches that state and first brings its rungs in line with the configured
 * ladder, and the state's cri picks which ladder applies. Resets and claims write the account data
 * through Save, while the other changes stay in memory until something saves them.
 */
#include "items/BoxAdsState.h"

#include "app/account/SaveDataManager.h"
#include "app/scenes/ports/StoryProgress.h"
#include "app/time/GlobalTime.h"
#include "engine/platform/Log.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora {

using Vexor::Drivora2::GlobalTime;

// Asks BoxAdsSO directly instead of through Config, so a missing configuration is not logged here
// and the state comes back unchanged.
BoxAdsSaveData& BoxAdsState::Current() {
    BoxAdsSaveData& state = Vexor::Drivora2::SaveDataManager::Instance().userData.BoxAdsSaveData;
    const BoxAdsSO* config = BoxAdsSO::Instance();
    const std::vector<AdsRewardConfig>* ladder = config ? config->GetAdsRewards(state.cri) : nullptr;
    if (!ladder) return state;
    // With 3 saved rungs and a ladder of 5, rungs 0 to 2 keep their marks and 3 and 4 start
    // unclaimed. An empty ladder with no rungs matches neither branch.
    if (state.ards.empty() && !ladder->empty())
        SetDefaultData(state);
    else if (state.ards.size() != ladder->size())
        BuildRungs(state, true);
    return state;
}

const BoxAdsSO* BoxAdsState::Config() {
    const BoxAdsSO* config = BoxAdsSO::Instance();
    if (!config) Engine::Log::Error("[BoxAds] no ads box configuration is loaded");
    return config;
}

const std::vector<AdsRewardConfig>* BoxAdsState::Ladder(const BoxAdsSaveData& state) {
    const BoxAdsSO* config = Config();
    return config ? config->GetAdsRewards(state.cri) : nullptr;
}

const AdsRewardConfig* BoxAdsState::RungConfig(const BoxAdsSaveData& state, int index) {
    const std::vector<AdsRewardConfig>* ladder = Ladder(state);
    if (!ladder || index < 0 || index >= static_cast<int>(ladder->size())) return nullptr;
    return &(*ladder)[static_cast<std::size_t>(index)];
}

void BoxAdsState::BuildRungs(BoxAdsSaveData& state, bool keepClaims) {
    const std::vector<AdsRewardConfig>* ladder = Ladder(state);
    if (!ladder) return;
    if (keepClaims && state.ards.size() != ladder->size())
        Engine::Log::Warning("[BoxAds] {0} saved rungs for a ladder of {1}; matched by position", state.ards.size(), ladder->size());
    std::vector<AdsRewardData> rungs(ladder->size());
    for (std::size_t i = 0; i < rungs.size(); ++i) {
        rungs[i].Index = static_cast<std::int32_t>(i);
        // The size check must come before the read, as the ladder may be longer than the saved
        // rungs.
        rungs[i].IsClaimed = keepClaims && i < state.ards.size() && state.ards[i].IsClaimed;
    }
    // Replaces the whole vector, so references to rungs taken before this call are no longer
    // valid.
    state.ards = std::move(rungs);
}

AdsBoxLadder BoxAdsState::LadderOf(int chapterRewardIndex) {
    const BoxAdsSO* config = Config();
    if (!config) return {};
    const std::vector<AdsRewardConfig>* ladder = config->GetAdsRewards(chapterRewardIndex);
    return {ladder ? static_cast<std::int32_t>(ladder->size()) : 0, config->ResetTime};
}

void BoxAdsState::SetDefaultData(BoxAdsSaveData& state) { state.SetDefaultData(LadderOf(0)); }

// The reset instant itself counts as reached.
void BoxAdsState::CheckReset(BoxAdsSaveData& state) {
    if (GlobalTime::GetTime() >= state.rt) Reset(state);
}

void BoxAdsState::Reset(BoxAdsSaveData& state) {
    const Engine::DateTime now = GlobalTime::GetTime();
    const BoxAdsSO* config = Config();
    state.ri = 0;
    // Must be set before BuildRungs, which finds its ladder through cri.
    state.cri = Vexor::Drivora2::IStoryProgress::Current().GetCurrentChapterIndex();
    state.rt = now + Engine::TimeSpan::FromHours(config ? config->ResetTime : BoxAdsSaveData::kResetTimeHours);
    BuildRungs(state, false);
    // An hour in the past makes CanWatchAds true at once. A reset at 10:00 with a ResetTime of 6
    // gives rt 16:00 and wt 09:00.
    state.wt = now - Engine::TimeSpan::FromHours(1);
    Save();
}

// The rung must be the element inside state.ards, not a copy, or the mark would not reach the
// saved state.
void BoxAdsState::Claim(BoxAdsSaveData& state, AdsRewardData& rung) {
    if (rung.IsClaimed) return;
    ClaimReward(state, rung.Index);
    rung.IsClaimed = true;
    Save();
}

// Does not look at the received mark; Claim does that before calling.
void BoxAdsState::ClaimReward(const BoxAdsSaveData& state, int index) {
    const AdsRewardConfig* reward = RungConfig(state, index);
    if (!reward) return;
    reward->Claim();
    OtherModules::Inventory::ItemInventory& inventory = OtherModules::Inventory::ItemInventory::Instance();
    inventory.SendWSCart({}, {}, true, true);
    inventory.PushEvent(OtherModules::Common::NotifyType::InventoryChanged);
}

// Compares the ads watched with the ladder's length and ignores the IsClaimed marks: a ladder of 5
// is done at ri 5, even with rewards still to claim. Without a ladder the answer is false.
bool BoxAdsState::IsClaimedAll(const BoxAdsSaveData& state) {
    const std::vector<AdsRewardConfig>* ladder = Ladder(state);
    return ladder && state.ri == static_cast<int>(ladder->size());
}

bool BoxAdsState::CanWatchAds(const BoxAdsSaveData& state) { return GlobalTime::GetTime() >= state.wt; }

void BoxAdsState::Save() { Vexor::Drivora2::SaveDataManager::Instance().userData.Save(); }

}  // namespace Vexor::Drivora
