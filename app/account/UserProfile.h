#pragma once
// The server-backed profile of the signed-in player.
#include <cstdint>
#include <string>

#include "app/account/IInitUserData.h"

namespace Vexor::Drivora2 {

/// The player's profile as the backend keeps it; the backend façades fill it from their replies.
struct UserProfile : IInitUserData {
    std::string name;
    std::int64_t cash = 0;
    std::int64_t diamond = 0;
    std::int64_t trophy = 0;
    std::int64_t highestTrophy = 0;
    std::int64_t level = 0;
    std::int64_t exp = 0;
    std::int64_t mmr = 0;
    std::int32_t status = 0;
    std::int64_t selectAvatar = 0;
    std::int64_t selectCarId = 0;
    std::string selectGender;
    std::string location;
    std::string olderQID;  // the legacy account id merged into this one
    /// The level and experience before the last change, and whether it is still to be shown.
    std::int64_t PreLevel = 0;
    std::int64_t PreExp = 0;
    bool IsExpChanged = false;

    /// Sends "getUserProfile" (the answer fills the profile), then at once, before any answer,
    /// PreLevel and PreExp take level and exp.
    void LoadData(std::function<void()> onDone, std::function<void(std::int32_t)> onFail) override;
    /// Adds experience; reaching the next level's total raises the level by one (at most one per
    /// call; from level 1 it is reported to tracking). With isLocal false the new level and
    /// experience are sent to the backend. Tells the typed bus (OnProfileUserChanged).
    void SetEXP(std::int64_t bonus, bool isLocal);
    /// The last change has been shown: PreLevel and PreExp follow level and exp.
    void ResetExpChange();
    /// True for an empty location and for "Vietnam" (the lobby's age-rating banner).
    bool show16Banner() const { return location.empty() || location == "Vietnam"; }
};

}  // namespace Vexor::Drivora2
