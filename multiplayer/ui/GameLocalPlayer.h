#pragma once
// The local player of the room requests, read from the user model and the backend connection.
#include "multiplayer/LocalPlayer.h"

namespace Vexor::Drivora2 {

/// ILocalPlayer over the signed-in user's records.
class GameLocalPlayer final : public ILocalPlayer {
public:
    std::string UserID() override;
    std::string ProfileName() override;
    std::int64_t SelectedCarId() override;
    UserCarCustomize SelectedLook() override;
    UserGender SelectedDriver() override;
    std::int64_t Cup() override;
    std::int64_t Trophy() override;
    std::int64_t Mmr() override;
    std::int64_t Avatar() override;
};

}  // namespace Vexor::Drivora2
