#pragma once
// The server-backed profile of the signed-in player.
#include <cstdint>
#include <string>

namespace Vexor::Drivora2 {

/// The player's profile as the backend keeps it; the backend façades fill it from their replies.
struct UserProfile {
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
};

}  // namespace Vexor::Drivora2
