#pragma once
// The server-backed user model: profile, character and garage of the signed-in player.
#include "app/UserCharacter.h"
#include "app/UserGarageData.h"
#include "app/UserProfile.h"
#include "core/base/LibSingleton.h"

namespace Vexor::Drivora2 {

/// Holds the records the backend fills at sign-in and keeps in step afterwards.
class UserDataManager : public Vexor::Lib::Singleton<UserDataManager> {
public:
    /// The profile.
    UserProfile& Profile() { return profile; }
    /// The driver avatar.
    UserCharacter& Character() { return character; }
    /// The server garage.
    UserGarageData& CarGarage() { return garage; }
    /// Replaces the model with empty records.
    void Init();

private:
    UserProfile profile;
    UserCharacter character;
    UserGarageData garage;
};

}  // namespace Vexor::Drivora2
