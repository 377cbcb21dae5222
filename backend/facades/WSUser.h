#pragma once
// The backend user: loading it, keeping the profile in step, the account records kept as texts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/connection/WSBaseResponse.h"
#include "backend/connection/WSFacade.h"

namespace Vexor::Drivora2 {

/// The typed reply of "setLocation".
struct DTOUserLocation {
    std::string userId;
    std::string location;
};
/// Reads the keys "userId" and "location" (a missing key leaves the member empty).
void from_json(const Engine::Json& j, DTOUserLocation& record);

/// A user id with its name (declared for the protocol; no event uses it).
struct DTOUserName {
    std::string userId;
    std::string username;
};

/// The user façade. Operations that return a bool return what AddRequest returned (false: the
/// failure callback already had BackendCode::kNotConnected or kInFlight).
class WSUser {
public:
    /// "loadUserProfile": the connection's UserName, QIDUserName and QIDPhone take the
    /// arguments before sending (qid and session travel from the connection). On success the
    /// reply's "id" (as text) becomes the UserID, the player is signed in, the account saves
    /// that failed earlier are sent again, then success(UserID).
    static bool LoadUserProfile(const std::string& qid, const std::string& session, const std::string& username,
                                const std::string& qidUserName, const std::string& qidPhone,
                                std::function<void(const std::string&)> success, WSFail failure);
    /// "checkAccountExist": success(result, the reply's "id" when result is 1, else "").
    static bool CheckAccountExist(const std::string& qid, std::function<void(int, const std::string&)> success, WSFail failure);
    /// "convertOldAccount" merges a legacy account.
    static bool ConvertAccount(const std::string& qid, const std::string& userId, const std::string& newUserId, WSDone success,
                               WSFail failure);
    /// "setUsername": the profile and the local profile record take the reply's "username" and
    /// OnProfileUserChanged is dispatched.
    static bool SetUserName(const std::string& username, WSDone success, WSFail failure);
    /// "updateUserXP": the profile takes the level and experience that were sent.
    static bool UpdateUserXP(std::int64_t level, std::int64_t xp, WSDone success, WSFail failure);
    /// "getUserProfile": fills the profile and the four account records kept as texts; a key
    /// missing from the reply gives the empty model's value with a warning. An empty or "unknown"
    /// location starts the location lookup, which ends in "setLocation".
    static bool GetUserProfile(WSDone success, WSFail failure);
    /// "deleteAccount".
    static void DeleteAccount(WSDone success, WSFail failure);
    /// "setLocation": success(the reply as a DTOUserLocation).
    static bool SetUserLocation(const std::string& location, std::function<void(const DTOUserLocation&)> success, WSFail failure);
    /// "saveTutorial"; a failed save is kept (the newest per record) and sent again when the
    /// user next loads.
    static void SaveTutorial(const std::string& jsonData);
    /// "saveBattlepass".
    static void SaveBattlepass(const std::string& jsonData, WSDone success, WSFail failure);
    /// "saveDailyReward"; kept and sent again like SaveTutorial.
    static void SaveDailyReward(const std::string& jsonData);
    /// "saveOfferData"; kept and sent again like SaveTutorial.
    static void SaveOfferData(const std::string& jsonData);
    /// "unlockAvatars": the reply's "avatars" replace the unlocked avatar list.
    static bool UnlockAvatar(const std::vector<std::int64_t>& avatarIds, WSDone success, WSFail failure);
    /// "setAvatar": the profile's selectAvatar takes the reply's "avatar".
    static bool SetUserAvatar(std::int64_t avatarID, WSDone success, WSFail failure);
    /// "getAvatars": the reply's "avatars" replace the unlocked avatar list.
    static bool GetListAvailableAvatars(WSDone success, WSFail failure);
    /// Looks up the player's country over HTTP: the public address from the setting
    /// "ip_lookup_url" (used only when, trimmed, it is an IPv4 or IPv6 address), then
    /// "geo_lookup_url" + "/json/" + the address; callback(country) when that answers
    /// "status" "success". Failures are logged and end the lookup without a callback.
    static void CreateOrUpdateLocation(std::function<void(const std::string& country)> callback);

    /// The texts of the account saves waiting to be sent again, by event.
    static std::vector<std::pair<std::string, std::string>> KeptSaves();
    /// Forgets the account saves waiting to be sent again.
    static void DropKeptSaves();
};

}  // namespace Vexor::Drivora2
