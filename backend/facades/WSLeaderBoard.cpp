/*
 * Sends the leaderboard requests and turns the replies into LeaderBoardItem rows along two paths.
 * The multiplayer boards go through SendBoard, which reads raw JSON key by key and fills gaps with
 * defaults; the weekly boards are requested as typed rows, whose reading from_json defines.
 * Posting a weekly result fills the body from the profile as it stands at the call. updateWeekly
 * also takes the cash from the inventory's display cart at that moment, so the cart must still
 * hold the race's payout.
 */
#include "backend/facades/WSLeaderBoard.h"

#include <cmath>

#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"
#include "app/common/RecordReader.h"
#include "backend/connection/WSBaseResponse.h"
#include "items/ItemIds.h"
#include "items/ItemInventory.h"

namespace Vexor::Drivora2 {

using OtherModules::Inventory::ItemData;
using OtherModules::Inventory::ItemInventory;
namespace {

using Rows = std::function<void(const std::vector<LeaderBoardItem>&)>;

/// The rows of a multiplayer board: absent keys take their defaults, rows without a position
/// are dropped, and the location "unknown" reads as `unknownAs`.
std::vector<LeaderBoardItem> BoardRows(const Engine::Json& rows, const char* positionKey, const char* unknownAs) {
    std::vector<LeaderBoardItem> list;
    for (const Engine::Json& element : rows) {
        LeaderBoardItem row;
        // The multiplayer boards name their keys differently from the weekly form: "username" and
        // "Avatar" here, "name" and "avatar" there.
        row.name = JsonFields::Text(element, "username");
        row.uid = JsonFields::Text(element, "uid");
        row.score = JsonFields::Has(element, "score") ? JsonFields::Text(element, "score") : "-1";
        // -1 doubles as the mark for "no position", so a row sent with -1 is dropped below just
        // like one without the key.
        row.position = JsonFields::Has(element, positionKey) ? JsonFields::Int(element, positionKey) : -1;
        row.location = JsonFields::Has(element, "location") ? JsonFields::Text(element, "location") : "--";
        row.avatar = JsonFields::Has(element, "Avatar") ? JsonFields::Int(element, "Avatar") : 0;
        // Runs after the defaults, so an absent location stays "--" and only the literal "unknown"
        // is replaced: by "" on the global board, by "--" on the country board.
        if (row.location == "unknown") row.location = unknownAs;
        if (row.position != -1) list.push_back(std::move(row));
    }
    return list;
}

/// Sends a multiplayer board request; a failure is logged as its code alone.
void SendBoard(const char* event, std::optional<Engine::Json> body, const char* positionKey, const char* unknownAs, Rows cb) {
    // The reply handler keeps positionKey and unknownAs as bare pointers, so callers must pass
    // text that outlives the request; the string literals used below do.
    WSFacade::Send<JArray>(
        event, std::move(body),
        [positionKey, unknownAs, cb = std::move(cb)](const JArray& reply) {
            const std::vector<LeaderBoardItem> rows = BoardRows(reply.value, positionKey, unknownAs);
            if (cb) cb(rows);
        },
        [](int code) { Engine::Log::Error("{0}", code); });
}

/// The weekly score body of the profile's player.
Engine::Json WeeklyBody(const std::string& missionID, float score) {
    const UserProfile& profile = UserDataManager::Instance().Profile();
    return WeeklyScoreBody{WSFacade::UserID(), profile.name, profile.location, profile.selectAvatar, score, missionID}.ToJson();
}

}  // namespace

// Must stay in the namespace of LeaderBoardItem, where argument-dependent lookup finds it.
void from_json(const Engine::Json& j, LeaderBoardItem& item) {
    Vexor::Utilities::JsonForm::ReadInto(j, item, Vexor::Utilities::JsonForm::ReadPolicy::Strict, "a leaderboard row");
}

void WSLeaderBoard::getRankById(std::function<void(const LeaderBoardItem&)> onComplete) {
    WSFacade::Send<JObject>("getRankById", IdBody{WSFacade::UserID()}.ToJson(),
                            [onComplete = std::move(onComplete)](const JObject& reply) {
                                // The profile is read when the reply arrives, not when the request
                                // is sent, so a location or avatar changed in between shows its
                                // new value.
                                const UserProfile& profile = UserDataManager::Instance().Profile();
                                LeaderBoardItem row;
                                // These keys are read without the Has checks of BoardRows, so none
                                // of its defaults, such as a score of "-1", is filled in here.
                                row.name = JsonFields::Text(reply.value, "username");
                                row.uid = JsonFields::Text(reply.value, "uid");
                                row.score = JsonFields::Text(reply.value, "score");
                                row.position = JsonFields::Int(reply.value, "positionGlobal");
                                row.location = profile.location == "unknown" ? "" : profile.location;
                                row.avatar = static_cast<std::int32_t>(profile.selectAvatar);
                                if (onComplete) onComplete(row);
                            },
                            {});
}

void WSLeaderBoard::getTopLB(Rows cb) { SendBoard("getTopLB", std::nullopt, "positionGlobal", "", std::move(cb)); }

void WSLeaderBoard::getTopLBLocation(Rows cb) {
    // A player without a location asks for the "unknown" board, and its rows then show "--".
    const std::string& location = UserDataManager::Instance().Profile().location;
    SendBoard("getTopLBLocation", LocationBody{location.empty() ? "unknown" : location}.ToJson(), "positionLocation", "--", std::move(cb));
}

void WSLeaderBoard::getTimeResetLB(std::function<void(std::int32_t)> cb) {
    WSFacade::Send<JObject>(
        "getTimeResetLB", std::nullopt,
        [cb = std::move(cb)](const JObject& reply) {
            // Held in 32 bits, which reach 2,147,483,647 ms, a little under 25 days.
            const std::int32_t time = JsonFields::Int(reply.value, "time");
            if (cb) cb(time);
        },
        [](int code) { Engine::Log::Error("{0}", code); });
}

void WSLeaderBoard::getListWeeklyMission(const std::string& missionID, Rows onComplete) {
    Engine::Log::Info("getListWeeklyMission {0}", missionID);
    // The caller's callback is handed over directly, so a location of "unknown" stays as it is,
    // unlike in getListWeekly.
    WSFacade::Send<std::vector<LeaderBoardItem>>("getListWeeklyMission", IdBody{missionID}.ToJson(), std::move(onComplete), {});
}

void WSLeaderBoard::updateWeeklyMission(const std::string& missionID, float time, std::function<void(bool)> onComplete) {
    Engine::Log::Info("updateWeeklyMission {0}", missionID);
    // The raw time travels in the body's score place, neither rounded nor combined with cash as in
    // updateWeekly.
    WSFacade::Send<bool>("updateWeeklyMission", WeeklyBody(missionID, time), std::move(onComplete), {});
}

void WSLeaderBoard::getListWeekly(const std::string& loc, Rows onComplete) {
    Engine::Log::Info("Get List Weekly {0}", loc);
    WSFacade::Send<std::vector<LeaderBoardItem>>("getListWeekly", LocationBody{loc}.ToJson(),
                                                 [onComplete = std::move(onComplete)](const std::vector<LeaderBoardItem>& reply) {
                                                     // The reply is const, so the rows are copied before
                                                     // their locations are changed.
                                                     std::vector<LeaderBoardItem> rows = reply;
                                                     for (LeaderBoardItem& row : rows)
                                                         if (row.location == "unknown") row.location = "--";
                                                     if (onComplete) onComplete(rows);
                                                 },
                                                 {});
}

void WSLeaderBoard::updateWeekly(const std::string& mission, float time, std::function<void(bool)> onComplete) {
    Engine::Log::Info("updateWeeklyy {0}", mission);
    // Stays 0 when the cart has no cash line; with a time above 0 that posts a score of 0 without
    // a warning.
    std::int64_t cash = 0;
    // Stopping at the first cash line gives the full payout only because the cart is requested
    // stacked.
    for (const ItemData& entry : ItemInventory::Instance().GetCart(true))
        if (entry.i == ItemIds::Cash) {
            cash = entry.a;
            break;
        }
    WSFacade::Send<bool>("updateWeekly", WeeklyBody(mission, WeeklyScore(cash, time)), std::move(onComplete), {});
}

float WSLeaderBoard::WeeklyScore(std::int64_t cash, float time) {
    // 9000 cash in 120 s gives 75 × 0.5 = 37.5, sent as 38; 8760 cash gives 36.5, sent as 36,
    // because nearbyint takes halves to the even number in the default rounding mode. A zero,
    // negative or NaN time fails the comparison and becomes NAN, so it shares the warning path
    // below with a quotient that overflows to infinity.
    const float score = time > 0.0f ? std::nearbyint(static_cast<float>(cash) / time * 0.5f) : NAN;
    if (std::isfinite(score)) return score;
    Engine::Log::Warning("[WS-LeaderBoard] {0} cash over {1} s gives no weekly score; 0 is sent", cash, time);
    return 0.0f;
}

}  // namespace Vexor::Drivora2
