#pragma once
// The server-backed user model: profile, settings, character and garage of the signed-in player.
#include "app/SettingSaveData.h"
#include "app/UserCharacter.h"
#include "app/UserGarageData.h"
#include "app/UserProfile.h"
#include "core/base/LibSingleton.h"

namespace Vexor::Drivora2 {

/// A settings pair of the user model; created empty, nothing fills it.
struct UserSetting {
    SettingSaveData::ControlSetting SettingControl;
    SettingSaveData::GraphicSetting SettingGraphic;
};

/// Holds the records the backend fills at sign-in and keeps in step afterwards.
class UserDataManager : public Vexor::Lib::Singleton<UserDataManager> {
public:
    /// The profile.
    UserProfile& Profile() { return profile; }
    /// The settings pair.
    UserSetting& Setting() { return setting; }
    /// The driver avatar.
    UserCharacter& Character() { return character; }
    /// The server garage.
    UserGarageData& CarGarage() { return garage; }
    /// The empty model (CreateData): run in start-up phase 2 and by the sign-out wipe.
    void Init() { CreateData(); }
    /// New empty records ("No Name" profile, no cars); the account set's inventory reloaded from
    /// its file; new story progress, tutorial, battle pass, daily reward, offers and live event.
    void CreateData();

private:
    UserProfile profile;
    UserSetting setting;
    UserCharacter character;
    UserGarageData garage;
};

}  // namespace Vexor::Drivora2
