/*
 * Turns plain records into the JSON objects sent with backend events. A record's ToJson hands
 * alternating keys and values to MakeBody, which starts an object and lets AddMembers peel off one
 * pair at a time; the overload of BodyValue chosen by the member's C++ type decides its JSON form.
 * Records and lists nest, because BodyValue also accepts anything with a ToJson and vectors of
 * such values. No member is ever left out: unset text goes out as null and untouched numbers as 0.
 * The key strings are the contract with the backend, so renaming a member must not change its key.
 */
#pragma once
// The bodies of the backend events: members in order are the JSON keys in order, spelled as
// the backend expects them (userId in most bodies, userID in the daily-quest ones, uid, id).
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// A text member; an unset one goes out as JSON null.
using Text = std::optional<std::string>;

namespace detail {
// Unset and empty differ on the wire: an unset Text gives null, an empty one gives "". The key is
// present in both cases.
inline Engine::Json BodyValue(const Text& v) { return v ? Engine::Json(*v) : Engine::Json(nullptr); }
// Together with the 32-bit overload this covers the integer members exactly. An unsigned 32-bit or
// a double value would match several overloads equally well and not compile, so a new member type
// needs its own overload.
inline Engine::Json BodyValue(std::int64_t v) { return v; }
inline Engine::Json BodyValue(std::int32_t v) { return v; }
// A string literal given as a value would land here, since a pointer converts to bool more readily
// than to Text, and go out as true. Text values must therefore be passed as Text.
inline Engine::Json BodyValue(bool v) { return v; }
/// A 32-bit float as the number it reads as (1.1f goes out as 1.1, not 1.100000023841858).
Engine::Json BodyValue(float v);
// Accepts a type only when its ToJson returns exactly Engine::Json. This is how a WSItemData
// inside a list becomes a nested object.
template <typename T>
requires requires(const T& t) {
    { t.ToJson() } -> std::same_as<Engine::Json>;
}
Engine::Json BodyValue(const T& record) { return record.ToJson(); }
// The overloads for element types must stand above this template and AddMembers. They live in
// detail while the types don't, so argument-dependent lookup wouldn't find one declared further
// down.
template <typename T>
Engine::Json BodyValue(const std::vector<T>& values) {
    // Starting from an array makes an empty vector go out as [], where a default value would give
    // null.
    Engine::Json out = Engine::Json::array();
    for (const T& v : values) out.push_back(BodyValue(v));
    return out;
}

// Ends the recursion once no pairs are left. It has to be declared before the template that calls
// it.
inline void AddMembers(Engine::Json&) {}
template <typename V, typename... Rest>
void AddMembers(Engine::Json& out, const char* key, const V& value, const Rest&... rest) {
    // A key given twice keeps its first place but takes the last value.
    out[key] = BodyValue(value);
    AddMembers(out, rest...);
}
}  // namespace detail

/// A JSON object of the given key/value pairs, in that order.
template <typename... KeyValues>
Engine::Json MakeBody(const KeyValues&... keyValues) {
    // Made an object at once, so a call without pairs gives {} and not null.
    Engine::Json out = Engine::Json::object();
    detail::AddMembers(out, keyValues...);
    return out;
}

/// One item change line of "addItem" and "buyEventItem".
struct WSItemData {
    std::int64_t itemId = 0;
    std::int64_t type = 0;
    std::int64_t amount = 0;
    Engine::Json ToJson() const { return MakeBody("itemId", itemId, "type", type, "amount", amount); }
};

/// "alive" (emitted without acknowledgement).
struct AliveBody {
    // WSConnection fills this by position, and the three members share one type: reordering them
    // would still compile but send values under the wrong keys.
    Text qid, userId, session;
    Engine::Json ToJson() const { return MakeBody("qid", qid, "userId", userId, "session", session); }
};
/// "getCarsOwned", "getCarsShop", "getCurrentGender", "getUnlockGameLevel", "getAllItems", "getUserProfile", "getAvatars".
struct UserIdBody {
    // Differs from UserIDBody only in the case of one letter, in the type name as in the key.
    // Swapping the two compiles but sends the other key.
    Text userId;
    Engine::Json ToJson() const { return MakeBody("userId", userId); }
};
/// "selectCar".
struct SelectCarBody {
    Text userId;
    std::int64_t carId = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "carId", carId); }
};
/// "buyCar".
struct BuyCarBody {
    Text userId;
    std::int64_t carId = 0;
    std::int32_t buyType = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "carId", carId, "buyType", buyType); }
};
/// "customizeFree".
struct CustomizeFreeBody {
    Text userId;
    // All seven ids go out every time. One that the caller doesn't set is sent as 0, not omitted.
    std::int64_t carId = 0, paintId = 0, paintHoodId = 0, paintRoofId = 0, rimId = 0, rimColorId = 0, wingId = 0;
    Engine::Json ToJson() const {
        return MakeBody("userId", userId, "carId", carId, "paintId", paintId, "paintHoodId", paintHoodId, "paintRoofId", paintRoofId,
                        "rimId", rimId, "rimColorId", rimColorId, "wingId", wingId);
    }
};
/// "customizePattern", "tempPatternTutorial".
struct CustomizePatternBody {
    Text userId;
    std::int64_t carId = 0, patternId = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "carId", carId, "patternId", patternId); }
};
/// "customizeDecal".
struct CustomizeDecalBody {
    Text userId;
    std::int64_t carId = 0, decalId = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "carId", carId, "decalId", decalId); }
};
/// "saveCarDecal".
struct SaveCarDecalBody {
    Text userId;
    std::int64_t carId = 0;
    // Sent as one JSON string whatever it holds: a decal text of {"a":1} arrives as an escaped
    // string, not as a nested object.
    Text decal;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "carId", carId, "decal", decal); }
};
/// "updateCarXP".
struct UpdateCarXPBody {
    Text userId;
    std::int64_t carId = 0, level = 0, xp = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "carId", carId, "level", level, "xp", xp); }
};
/// "charGetModels", "charGetPacks".
struct CharGenderBody {
    // Free text, passed on unchecked; the spelling the backend expects is up to the caller.
    Text userId, gender;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "gender", gender); }
};
/// "charSetGender".
struct CharSetGenderBody {
    Text userId, gender;
    std::int64_t faceId = 0, skinId = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "gender", gender, "faceId", faceId, "skinId", skinId); }
};
/// "charSetPose".
struct CharSetPoseBody {
    Text userId, gender;
    std::int64_t poseId = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "gender", gender, "poseId", poseId); }
};
/// "charBuyPack".
struct CharBuyPackBody {
    Text userId, gender;
    std::int64_t packId = 0;
    std::int32_t buyType = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "gender", gender, "packId", packId, "buyType", buyType); }
};
/// "charBuyModel".
struct CharBuyModelBody {
    Text userId, gender;
    std::int64_t modelId = 0;
    std::int32_t buyType = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "gender", gender, "modelId", modelId, "buyType", buyType); }
};
/// "charSetPack", "charBuyEventPack".
struct CharPackBody {
    // Has no buyType, unlike CharBuyPackBody, so the event purchase that uses this body names only
    // the pack.
    Text userId, gender;
    std::int64_t packId = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "gender", gender, "packId", packId); }
};
/// "charSetModel", "charBuyEventModel".
struct CharModelBody {
    Text userId, gender;
    std::int64_t modelId = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "gender", gender, "modelId", modelId); }
};
/// "getDailyQuest", "ClaimedBox", "getEventCarItems", "getInfoMyRank" (userID with a capital D).
struct UserIDBody {
    Text userID;
    Engine::Json ToJson() const { return MakeBody("userID", userID); }
};
/// "workDailyQuest".
struct WorkDailyQuestBody {
    Text userID, nameQuest;
    std::int32_t amount = 0;
    Engine::Json ToJson() const { return MakeBody("userID", userID, "nameQuest", nameQuest, "amount", amount); }
};
/// "claimedDailyQuest".
struct ClaimedDailyQuestBody {
    Text userID, nameQuest;
    Engine::Json ToJson() const { return MakeBody("userID", userID, "nameQuest", nameQuest); }
};
/// "updateCheckpointLB".
struct CheckpointLBBody {
    Text uid, name, location;
    Engine::Json ToJson() const { return MakeBody("uid", uid, "name", name, "location", location); }
};
/// "addItem", "buyEventItem".
struct ItemsBody {
    Text userId;
    // One line of item 12, type 1, amount 5 gives "items":[{"itemId":12,"type":1,"amount":5}]. An
    // empty list is still sent, as [].
    std::vector<WSItemData> items;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "items", items); }
};
/// "useGC".
struct UseGCBody {
    Text userId, code;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "code", code); }
};
/// "updateGameLevel".
struct UpdateGameLevelBody {
    Text userId;
    // result is a number here, not a JSON boolean as in the reply envelope.
    std::int32_t chapter = 0, level = 0, result = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "chapter", chapter, "level", level, "result", result); }
};
/// "startGameLevel".
struct StartGameLevelBody {
    Text userId;
    std::int32_t chapter = 0, level = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "chapter", chapter, "level", level); }
};
/// "sellItem".
struct SellItemBody {
    Text userId;
    std::int64_t itemId = 0, amount = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "itemId", itemId, "amount", amount); }
};
/// "buildItem", "reduceByAds", "reduceNow".
struct ItemIdBody {
    Text userId;
    std::int64_t itemId = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "itemId", itemId); }
};
/// "claimBuildItem".
struct ClaimBuildItemBody {
    Text userId;
    std::int64_t itemId = 0;
    // Goes out as true or false; the key is there even when false.
    bool isTutorial = false;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "itemId", itemId, "isTutorial", isTutorial); }
};
/// "getRankById", "getListWeeklyMission", "getMail".
struct IdBody {
    Text id;
    Engine::Json ToJson() const { return MakeBody("id", id); }
};
/// "getTopLBLocation", "getListWeekly".
struct LocationBody {
    Text location;
    Engine::Json ToJson() const { return MakeBody("location", location); }
};
/// "updateWeeklyMission", "updateWeekly".
struct WeeklyScoreBody {
    Text uid, name, location;
    std::int64_t avatar = 0;
    // The one float among the bodies, so it takes the decimal rounding: 61.3f is sent as 61.3. A
    // score that isn't finite is sent as null.
    float score = 0.0f;
    Text id;
    Engine::Json ToJson() const {
        return MakeBody("uid", uid, "name", name, "location", location, "avatar", avatar, "score", score, "id", id);
    }
};
/// "writeLog" (emitted without acknowledgement).
struct WriteLogBody {
    // WSLog fills this by position, so the order of qid and text matters: both are Text and a swap
    // would compile.
    Text qid, text;
    std::int64_t cash = 0, diamond = 0;
    Engine::Json ToJson() const { return MakeBody("qid", qid, "text", text, "cash", cash, "diamond", diamond); }
};
/// "writeLogChat" (emitted without acknowledgement).
struct WriteLogChatBody {
    Text qid, text;
    Engine::Json ToJson() const { return MakeBody("qid", qid, "text", text); }
};
/// "updateMail".
struct UpdateMailBody {
    Text id;
    std::int32_t status = 0;
    // A list despite its singular name, while id above is a single text. An unset entry stays in
    // the list as null, so positions don't shift.
    std::vector<Text> mailId;
    Engine::Json ToJson() const { return MakeBody("id", id, "status", status, "mailId", mailId); }
};
/// "customerSupport".
struct CustomerSupportBody {
    Text userId, qid, email, title, message;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "qid", qid, "email", email, "title", title, "message", message); }
};
/// "createRoom" (password: the room password the player typed).
struct CreateRoomBody {
    // Holds a password, so this body must not be written to a log; WSConnection::Send logs the
    // event name alone.
    Text name, password, server;
    std::int32_t totalPlayer = 0;
    Engine::Json ToJson() const { return MakeBody("name", name, "password", password, "server", server, "totalPlayer", totalPlayer); }
};
/// "getListRoom".
struct ServerBody {
    Text server;
    Engine::Json ToJson() const { return MakeBody("server", server); }
};
/// "beginFindMatch".
struct BeginFindMatchBody {
    // Here server comes first and userId last, so an initializer copied from another body doesn't
    // fit by position.
    Text server, qid, userId;
    std::int32_t map = 0, mmr = 0;
    Engine::Json ToJson() const { return MakeBody("server", server, "qid", qid, "userId", userId, "map", map, "mmr", mmr); }
};
/// "cancelFindMatch", "numPlayerFindMatch", "updateFindMatch", "updateAcceptMatch".
struct ServerUserBody {
    Text server, userId;
    Engine::Json ToJson() const { return MakeBody("server", server, "userId", userId); }
};
/// "signin" (user: the account id; room: the chosen game server's name).
struct SignInBody {
    Text user, room, session;
    Engine::Json ToJson() const { return MakeBody("user", user, "room", room, "session", session); }
};
/// "loadUserProfile".
struct LoadUserProfileBody {
    // The keys username and qidUserName are separate values and spelled with different capitals.
    Text qid, session, username, qidUserName, qidPhone;
    Engine::Json ToJson() const {
        return MakeBody("qid", qid, "session", session, "username", username, "qidUserName", qidUserName, "qidPhone", qidPhone);
    }
};
/// "checkAccountExist".
struct QidBody {
    Text qid;
    Engine::Json ToJson() const { return MakeBody("qid", qid); }
};
/// "convertOldAccount".
struct ConvertOldAccountBody {
    // userId and newUserId stand side by side with the same type; assigning them by name avoids a
    // silent swap.
    Text qid, userId, newUserId;
    Engine::Json ToJson() const { return MakeBody("qid", qid, "userId", userId, "newUserId", newUserId); }
};
/// "setUsername".
struct SetUsernameBody {
    Text userId, username;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "username", username); }
};
/// "updateUserXP".
struct UpdateUserXPBody {
    Text userId;
    std::int64_t level = 0, xp = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "level", level, "xp", xp); }
};
/// "deleteAccount".
struct DeleteAccountBody {
    // The order is qid, session, userId, whereas AliveBody has userId before session. Positional
    // values can't be carried over from one to the other.
    Text qid, session, userId;
    Engine::Json ToJson() const { return MakeBody("qid", qid, "session", session, "userId", userId); }
};
/// "setLocation".
struct SetLocationBody {
    Text userId, location;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "location", location); }
};
/// "saveTutorial".
struct SaveTutorialBody {
    // Saved state travels as text the caller has already serialized, as it does in the three save
    // bodies that follow.
    Text userId, tutorial;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "tutorial", tutorial); }
};
/// "saveBattlepass".
struct SaveBattlepassBody {
    Text userId, battlepass;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "battlepass", battlepass); }
};
/// "saveDailyReward".
struct SaveDailyRewardBody {
    Text userId, dailyReward;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "dailyReward", dailyReward); }
};
/// "saveOfferData".
struct SaveOfferDataBody {
    Text userId, offerData;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "offerData", offerData); }
};
/// "unlockAvatars".
struct UnlockAvatarsBody {
    Text userId;
    // Plain numbers in a list: avatars 3 and 5 give "avatars":[3,5].
    std::vector<std::int64_t> avatars;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "avatars", avatars); }
};
/// "setAvatar".
struct SetAvatarBody {
    Text userId;
    std::int64_t avatar = 0;
    Engine::Json ToJson() const { return MakeBody("userId", userId, "avatar", avatar); }
};
/// "championship_getInfo".
struct UidBody {
    Text uid;
    Engine::Json ToJson() const { return MakeBody("uid", uid); }
};
/// "championship_raceMap".
struct ChampionshipRaceMapBody {
    Text uid;
    // Both start at 0 and are sent as given, with no range check here.
    std::int32_t chapterIndex = 0, trackIndex = 0;
    Engine::Json ToJson() const { return MakeBody("uid", uid, "chapterIndex", chapterIndex, "trackIndex", trackIndex); }
};

/// Events sent without a body.
inline constexpr std::string_view kEventsWithoutBody[] = {
    "getCarsConfig", "getCheckpointLBInfo", "getListCheckpointLB", "getUpcomingEvent", "getInventoryConfig",
    "getTopLB",      "getTimeResetLB",      "getServer",           "getTimeServer",    "getConfigs",
};

}  // namespace Vexor::Drivora2
