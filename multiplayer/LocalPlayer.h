#pragma once
// What a client's room requests tell of the local player: the signed-in user, the profile, the
// selected car's look and the selected driver. The game installs the user model's own; the
// stand-in answers as a new profile would, so the room server links no user model.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/account/UserCarCustomize.h"
#include "app/account/UserCharacter.h"
#include "core/base/InstalledSlot.h"

namespace Vexor::Drivora2 {

/// The local player as the room requests read it.
class ILocalPlayer {
public:
    virtual ~ILocalPlayer() = default;
    /// The backend user id of the signed-in player. Stand-in: "".
    virtual std::string UserID() { return ""; }
    /// The profile name. Stand-in: "".
    virtual std::string ProfileName() { return ""; }
    /// The profile's selected car. Stand-in: 0.
    virtual std::int64_t SelectedCarId() { return 0; }
    /// The look of the selected car. Stand-in: a new look.
    virtual UserCarCustomize SelectedLook() { return {}; }
    /// The driver of the selected gender. Stand-in: a new driver.
    virtual UserGender SelectedDriver() { return {}; }
    /// The saved profile's leaderboard trophies. Stand-in: 0.
    virtual std::int64_t Cup() { return 0; }
    /// The profile's trophy value. Stand-in: 0.
    virtual std::int64_t Trophy() { return 0; }
    /// The profile's matchmaking rating. Stand-in: 0.
    virtual std::int64_t Mmr() { return 0; }
    /// The profile's selected avatar. Stand-in: 0.
    virtual std::int64_t Avatar() { return 0; }

    static void Install(std::shared_ptr<ILocalPlayer> player) { InstalledSlot<ILocalPlayer>::Install(std::move(player)); }
    static ILocalPlayer& Current() { return InstalledSlot<ILocalPlayer>::Current(); }
};

}  // namespace Vexor::Drivora2
