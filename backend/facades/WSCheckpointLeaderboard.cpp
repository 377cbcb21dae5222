/*
 * Sends the checkpoint-leaderboard requests through WSFacade::Send and turns their JSON replies
 * into typed values. The event info is kept: ReadInfo builds it and the reply handler stores it in
 * SaveDataManager. The leaderboard rows and the player's own rank go to the caller's callback and
 * are not stored here. The event-info and list requests have no body, while the own-rank and
 * update requests carry the user id.
 */
#include "backend/facades/WSCheckpointLeaderboard.h"

#include "app/account/SaveDataManager.h"
#include "app/account/UserDataManager.h"
#include "app/common/JsonFields.h"

namespace Vexor::Drivora2 {
namespace {

// The rewards keep the order of the array under `key`, and an empty array gives an empty list.
std::vector<CheckpointReward> ReadRewards(const Engine::Json& event, const char* key) {
    std::vector<CheckpointReward> rewards;
    for (const Engine::Json& reward : JsonFields::Array(event, key))
        rewards.push_back({JsonFields::Int(reward, "itemId"), JsonFields::Long(reward, "amount")});
    return rewards;
}

/// The event info of a "getCheckpointLBInfo" reply.
EventCheckpointLBData ReadInfo(const Engine::Json& reply) {
    EventCheckpointLBData info;
    // The flag is stored, not acted on: the event fields below are read whatever it says.
    info.hasEvent = JsonFields::Bool(reply, "haveEvent");
    const Engine::Json& event = JsonFields::Object(reply, "event");
    info.description = JsonFields::Text(event, "description");
    info.startTime = JsonFields::Long(event, "startTime");
    info.endTime = JsonFields::Long(event, "endTime");
    // AsEnum gives no value for a type the enum lacks, and the throw keeps such a type out of the
    // stored info.
    const std::optional<CheckpointLBType> type = JsonFields::AsEnum<CheckpointLBType>(JsonFields::At(event, "checkPointType"));
    if (!type) throw JsonFieldError("\"checkPointType\" names no checkpoint type");
    info.checkpointType = *type;
    info.topRewards = ReadRewards(event, "topReward");
    info.normalRewards = ReadRewards(event, "normalReward");
    return info;
}

}  // namespace

bool WSCheckpointLeaderboard::GetEventCheckpointLBInfo(WSDone onSuccess, WSFail onFailed) {
    return WSFacade::Send<JObject>(
        "getCheckpointLBInfo", std::nullopt,
        [onSuccess = std::move(onSuccess)](const JObject& reply) {
            // ReadInfo finishes before the assignment starts, so a reply it throws on leaves the
            // previous event info whole.
            SaveDataManager::Instance().eventCheckpointLBData = ReadInfo(reply.value);
            if (onSuccess) onSuccess();
        },
        std::move(onFailed));
}

bool WSCheckpointLeaderboard::GetListLeaderBoard(std::function<void(const std::vector<PlayerCheckpointLB>&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<JArray>(
        "getListCheckpointLB", std::nullopt,
        [onSuccess = std::move(onSuccess)](const JArray& reply) {
            // The rows are collected in a local list and handed over together, so a throw on a
            // malformed row means the callback gets no partial list.
            std::vector<PlayerCheckpointLB> rows;
            for (const Engine::Json& element : reply.value)
                rows.push_back({JsonFields::Text(element, "uid"), JsonFields::Text(element, "name"), JsonFields::Int(element, "position"),
                                JsonFields::Long(element, "time"),
                                JsonFields::Has(element, "location") ? JsonFields::Text(element, "location") : "--"});
            if (onSuccess) onSuccess(rows);
        },
        std::move(onFailed));
}

bool WSCheckpointLeaderboard::GetInfoMyRank(std::function<void(const JObject&)> onSuccess, WSFail onFailed) {
    return WSFacade::Send<JObject>("getInfoMyRank", UserIDBody{WSFacade::UserID()}.ToJson(), std::move(onSuccess), std::move(onFailed));
}

bool WSCheckpointLeaderboard::UpdateCheckPoint(WSDone onSuccess, WSFail onFailed) {
    // The name and location are those of the profile at the time of the call; a later change to
    // either needs another call to reach the backend.
    const UserProfile& profile = UserDataManager::Instance().Profile();
    return WSFacade::Send<Engine::Json>(
        "updateCheckpointLB", CheckpointLBBody{WSFacade::UserID(), profile.name, profile.location}.ToJson(),
        [onSuccess = std::move(onSuccess)](const Engine::Json&) {
            if (onSuccess) onSuccess();
        },
        std::move(onFailed));
}

}  // namespace Vexor::Drivora2
