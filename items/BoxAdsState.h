#pragma once
// The ads box's rules over its saved state in the account's misc record: the ladder in use, its
// resets and the claims of its rungs. The current time is the trusted time throughout.
#include <vector>

#include "app/account/BoxAdsSaveData.h"
#include "items/BoxAdsSO.h"

namespace Vexor::Drivora {

/// The ads box state of the account, kept one rung per reward of the ladder in use.
class BoxAdsState {
public:
    /// The account's state. A state without rungs starts new (SetDefaultData) once the ladder has
    /// rewards; otherwise the rungs are matched to the ladder by position (extras dropped, missing
    /// ones new, logged).
    static BoxAdsSaveData& Current();
    /// The ads box configuration, or nullptr (logged).
    static const BoxAdsSO* Config();
    /// The ladder of the state's chapter reward index, or nullptr (logged).
    static const std::vector<AdsRewardConfig>* Ladder(const BoxAdsSaveData& state);
    /// The reward of that rung, or nullptr outside the ladder.
    static const AdsRewardConfig* RungConfig(const BoxAdsSaveData& state, int index);
    /// The shape of the configured ladder of that chapter reward index: its rewards and the
    /// configured reset time (no rungs, logged, without a configuration).
    static AdsBoxLadder LadderOf(int chapterRewardIndex);
    /// Ladder index 0, next reset ResetTime hours from now, one unclaimed rung per reward, an ad
    /// watchable at once.
    static void SetDefaultData(BoxAdsSaveData& state);
    /// Reset when the reset time has come.
    static void CheckReset(BoxAdsSaveData& state);
    /// The ladder of the current chapter from its start, every rung unclaimed, an ad watchable at
    /// once, the next reset ResetTime hours from now; saved at once.
    static void Reset(BoxAdsSaveData& state);
    /// Once: claims the rung's reward (ClaimReward), marks it received and saves the misc record
    /// at once. A rung already received claims nothing.
    static void Claim(BoxAdsSaveData& state, AdsRewardData& rung);
    /// Claims the reward at `index` of the ladder, sends the server cart (failures kept, error
    /// notice) and raises the inventory notification; an index outside the ladder does nothing.
    static void ClaimReward(const BoxAdsSaveData& state, int index);
    /// True when every rung's ad has been watched.
    static bool IsClaimedAll(const BoxAdsSaveData& state);
    /// True when the wait after the last ad is over.
    static bool CanWatchAds(const BoxAdsSaveData& state);
    /// Writes the misc record.
    static void Save();

private:
    /// One rung per reward of the ladder; with keepClaims the received marks are kept by
    /// position. Without a ladder the rungs stay as they are.
    static void BuildRungs(BoxAdsSaveData& state, bool keepClaims);
};

}  // namespace Vexor::Drivora
