#pragma once
// The backend's profile calls as the account records see them. Until the game installs its own,
// the stand-in sends nothing and knows no user.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The signed-in player's profile on the backend.
class IBackendProfile {
public:
    virtual ~IBackendProfile() = default;
    /// Sends the player's level and experience ("updateUserXP"). Stand-in: nothing.
    virtual void UpdateUserXP(std::int64_t level, std::int64_t xp) {}
    /// The backend user id of the signed-in player. Stand-in: "".
    virtual std::string BackendUserId() { return {}; }

    /// Installs the profile (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IBackendProfile> profile) { InstalledSlot<IBackendProfile>::Install(std::move(profile)); }
    /// The installed profile, else the stand-in.
    static IBackendProfile& Current() { return InstalledSlot<IBackendProfile>::Current(); }
};

}  // namespace Vexor::Drivora2
