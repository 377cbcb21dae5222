#pragma once
// The multiplayer room session as the folders below it see it: the wait room, the racing-time
// count, the end of a race and the trophy road. Until the session installs its own, the stand-in
// answers as when there is no session.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/common/ItemStack.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The local player's reward at the end of a multiplayer race.
struct MultiTopReward {
    std::vector<ItemStack> ArrayRewards;
    float bonusXP = 0.0f;  // experience points
    bool operator==(const MultiTopReward&) const = default;
};

/// The multiplayer room session.
class IRoomSession {
public:
    virtual ~IRoomSession() = default;
    /// True while the wait-room screen is the open panel. Stand-in: false.
    virtual bool IsWaitRoomOpen() { return false; }
    /// Tells the room's other players the selected car changed. Stand-in: nothing.
    virtual void RequestChangeCar() {}
    /// True while the session is in its game scene and the local client has a room entry that
    /// is not a spectator. Stand-in: false.
    virtual bool CountsRacingTime() { return false; }
    /// The local player's reward of the multiplayer race that just ended; none when there is no
    /// session. Stand-in: none.
    virtual std::optional<MultiTopReward> ClientEndGame() { return std::nullopt; }
    /// Clears the claimed flag of every row of the multiplayer trophy road. Stand-in: nothing.
    virtual void ClearTrophyClaims() {}

    /// Installs the session (an empty pointer brings the stand-in back).
    static void Install(std::shared_ptr<IRoomSession> session) { InstalledSlot<IRoomSession>::Install(std::move(session)); }
    /// The installed session, else the stand-in.
    static IRoomSession& Current() { return InstalledSlot<IRoomSession>::Current(); }
};

}  // namespace Vexor::Drivora2
