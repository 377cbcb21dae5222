#pragma once
// The ads box's saved state, nested in the misc account record under "BoxAdsSaveData":
// {"rt", "wt", "ri", "cri", "id", "cc", "ards": [{"IsClaimed"}]}.
#include <cstdint>
#include <vector>

#include "app/UserDataSaveData.h"
#include "engine/platform/DateTime.h"
#include "items/BoxAdsSO.h"

namespace Vexor::Drivora {

/// One rung of the ladder.
class AdsRewardData {
public:
    bool IsClaimed = false;                  // the reward has been received
    const AdsRewardConfig* Config = nullptr;  // attached at load; not saved
    int Index = 0;                            // position in the ladder; not saved

    /// Once: claims the reward (ClaimReward of the ads-box state), marks it received and saves the
    /// misc record at once. A rung already received claims nothing.
    void Claim();
};

/// The ads box state. The current time is the trusted time throughout.
class BoxAdsSaveData : public Vexor::Drivora2::IUserDataSection {
public:
    Engine::DateTime rt;  // when the ladder next resets
    Engine::DateTime wt;  // the earliest time the next ad may be watched
    int ri = 0;           // ads watched since the last reset: the index of the next rung to unlock
    int cri = 0;          // the chapter reward index of the ladder in use
    int id = 0;           // not used by the game
    bool cc = false;      // set by the popup's own ad path only
    std::vector<AdsRewardData> ards;  // one per rung

    /// Registers the record with the misc account record (once at start-up).
    static void Register();
    /// The account's ads-box state, or nullptr while the misc record holds none.
    static BoxAdsSaveData* Current();
    /// The ads box configuration, or nullptr (logged).
    static const BoxAdsSO* Config();

    int RewardIndex() const { return ri; }
    int ChapterRewardIndex() const { return cri; }
    Engine::DateTime ResetTime() const { return rt; }
    Engine::DateTime WaitTime() const { return wt; }
    bool CanClaim() const { return cc; }
    std::vector<AdsRewardData>& AdsRewardDatas() { return ards; }

    /// The ladder of the current chapter reward index, or nullptr (logged).
    const std::vector<AdsRewardConfig>* Ladder() const;
    /// Ladder index 0, next reset ResetTime hours from now, one unclaimed rung per reward, an ad
    /// watchable at once.
    void SetDefaultData();
    /// After a load: the default state when there are no rungs; otherwise the rungs matched to
    /// the ladder by position (extras dropped, missing ones new), then CheckReset.
    void InitData() override;
    /// Reset when the reset time has come.
    void CheckReset();
    /// The ladder of the current chapter from its start, every rung unclaimed, an ad watchable at
    /// once, the next reset ResetTime hours from now; saved at once.
    void Reset();
    /// Claims the reward at `index` of the ladder, sends the server cart (failures kept, error
    /// notice) and raises the inventory notification; an index outside the ladder does nothing.
    void ClaimReward(int index);
    /// True when every rung's ad has been watched.
    bool IsClaimedAll() const;
    /// True when the wait after the last ad is over.
    bool CanWatchAds() const;

    void CreateNew() override { SetDefaultData(); }
    Engine::Json ToJson() const override;
    /// Reads the keys; throws JsonFieldError when malformed.
    void FromJson(const Engine::Json& value) override;

private:
    /// One rung per reward of the ladder; with keepClaims the received marks are kept by
    /// position. Without a ladder the rungs stay as they are.
    void BuildRungs(bool keepClaims);
};

}  // namespace Vexor::Drivora
