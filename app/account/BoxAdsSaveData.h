#pragma once
// The ads box's saved state, kept in the account's misc record: a ladder of rewards unlocked one
// ad at a time, reset after a fixed number of hours.
#include <cstdint>
#include <vector>

#include "app/account/ports/ItemInventory.h"
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora {

/// One rung of the ladder: {"IsClaimed"}.
struct AdsRewardData {
    bool IsClaimed = false;  // the reward was received
    std::int32_t Index = 0;  // not saved: position in the ladder

    static void Fields(auto& self, auto&& field) { field("IsClaimed", self.IsClaimed); }
};

/// {"rt", "wt", "ri", "cri", "id", "cc", "ards"}.
struct BoxAdsSaveData {
    /// Hours between ladder resets (the ads-box configuration's ResetTime default).
    static constexpr double kResetTimeHours = kAdsBoxResetHours;

    Engine::DateTime rt;              // when the ladder next resets
    Engine::DateTime wt;              // the earliest time of the next ad
    std::int32_t ri = 0;              // ads watched since the last reset: the next rung
    std::int32_t cri = 0;             // which chapter ladder is in use
    std::int32_t id = 0;              // unused
    bool cc = false;                  // can claim
    std::vector<AdsRewardData> ards;  // one per rung

    std::int32_t RewardIndex() const { return ri; }
    std::int32_t ChapterRewardIndex() const { return cri; }
    const Engine::DateTime& ResetTime() const { return rt; }
    const Engine::DateTime& WaitTime() const { return wt; }
    bool CanClaim() const { return cc; }
    std::vector<AdsRewardData>& AdsRewardDatas() { return ards; }

    /// A new ladder of that shape: rung 0 next with no wait, one unclaimed rung per reward, the
    /// reset resetHours from the trusted time.
    void SetDefaultData(const AdsBoxLadder& ladder);
    /// SetDefaultData with the configured ladder of index 0 (IAccountInventory::AdsBoxLadderOf).
    void SetDefaultData();
    /// After a load: a state without rungs starts as a new one once the configured ladder has
    /// rewards (until then it stays as it is, its reset time unmoved); rungs are numbered.
    void InitData();

    static void Fields(auto& self, auto&& field) {
        field("rt", self.rt);
        field("wt", self.wt);
        field("ri", self.ri);
        field("cri", self.cri);
        field("id", self.id);
        field("cc", self.cc);
        field("ards", self.ards);
    }
};

}  // namespace Vexor::Drivora
