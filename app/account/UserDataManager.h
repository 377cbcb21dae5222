#pragma once
// The server-backed user model: profile, settings, character and garage of the signed-in player.
#include <functional>

#include "app/account/SettingSaveData.h"
#include "app/account/UserCharacter.h"
#include "app/account/UserGarageData.h"
#include "app/account/UserProfile.h"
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
    /// The profile of the empty model: "No Name", every number 0.
    static UserProfile EmptyProfile() {
        UserProfile empty;
        empty.name = "No Name";
        return empty;
    }
    /// New empty records ("No Name" profile, no cars); the account set's inventory reloaded from
    /// its file; new story progress, tutorial, battle pass, daily reward, offers and live event.
    void CreateData();
    /// Loads the profile, character, garage, item inventory and story progress together, and
    /// the live event beside them; onDone in the frame after the last of the five has loaded
    /// (the live event is not awaited). Each failure opens the notice "key_serverEvent_error",
    /// whose confirm abandons this attempt and starts a new one. Defined with the screens (app).
    void LoadUserData(std::function<void()> onDone);
    /// Notification of the live event's start.
    static constexpr std::int32_t kEventNotificationId = 54373;

private:
    UserProfile profile;
    UserSetting setting;
    UserCharacter character;
    UserGarageData garage;
};

}  // namespace Vexor::Drivora2
