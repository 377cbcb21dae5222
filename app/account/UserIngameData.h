#pragma once
// One racer as the race set-up and the result screens see it.
#include <cstdint>
#include <string>

#include "app/account/UserCarCustomize.h"
#include "app/account/UserCharacter.h"

namespace Vexor::Drivora {

/// A racer: name, car, rating, avatar, car look and driver.
struct UserIngameData {
    std::string userName;
    std::int64_t carID = 0;
    std::int32_t MMR = 0;
    std::int64_t AvatarID = 0;
    Vexor::Drivora2::UserCarCustomize CarData;
    Vexor::Drivora2::UserGender CharacterData;
};

}  // namespace Vexor::Drivora
