#pragma once
// The room messages while the players wait in the room screen: one holder per message kind
// with the client's request, the server's handler (given the sender's client id) and the
// client's handler. A handler that meets a message lacking a key it reads, or holding it with
// another type, throws MalformedMessage before it changes anything.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "multiplayer/GameNetPortal.h"

namespace Vexor::Drivora2 {

/// A peer's message lacks a key a handler reads, or holds it with another type.
class MalformedMessage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Why a room cannot race these settings, or nothing: the chapter and race must be in the
/// story configuration, laps 1 to 3, mode Normal or Knockout, places 2 to 8 and not below
/// `playersPresent`.
std::optional<std::string> TrackSettingsFault(const TrackDataNetwork& data, int playersPresent);

/// The chat line a client shows: "\n[HH:mm:ss] <color=#00FB81>name</color>: message", the time
/// in the local time zone; a name or message holding "<" goes inside a no-parse region.
std::string ChatLine(std::int64_t timeMs, const std::string& name, const std::string& message);

using Message = std::shared_ptr<NWObject>;

/// The user record of a join ("UserJoin" or a ranked "Prepare"); MalformedMessage when a key is
/// missing or of another type.
DataGameNetwork ReadJoinRecord(const NWObject& data);

struct NC_Prepare {
    static void HandleClientPrepare(GameNetPortal& net, const Message& data);
    /// Server, ranked room: a join (with its record) or a leave (no object) of the gathering.
    static void HandleServerPrepare(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    /// Server, ranked room: the race of chapter map_id: a random race and 1 to 3 laps, mode Normal.
    static void InitTrackMapRanking(GameNetPortal& net);
    static void HandleClientUpdateUserFindRank(GameNetPortal& net, const Message& data);
};
struct NC_SyncData {
    static void RequestSyncData(GameNetPortal& net, EventNW eventNW);
    static void HandleServerSyncData(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientSyncData(GameNetPortal& net, const Message& data);
};
struct NC_UpdateRoomInfo {
    static void RequestUpdateRoomInfo(GameNetPortal& net);
    static void HandleServerUpdateRoomInfo(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientUpdateRoomInfo(GameNetPortal& net, const Message& data);
};
struct NC_ChangeReady {
    static void HandleServerChangeReady(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientChangeReady(GameNetPortal& net, const Message& data);
};
struct NC_KickPlayer {
    static void RequestKickPlayer(GameNetPortal& net, std::uint64_t id);
    static void HandleServerKickPlayer(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientKickPlayer(GameNetPortal& net, const Message& data);
};
struct NC_ChangeHost {
    static void RequestChangeHost(GameNetPortal& net, std::uint64_t id);
    static void HandleServerChangeHost(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientChangeHost(GameNetPortal& net, const Message& data);
};
struct NC_ChangeSpectator {
    static void RequestChangeSpectator(GameNetPortal& net, bool b);
    static void HandleServerChangeSpectator(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientChangeSpectator(GameNetPortal& net, const Message& data);
};
struct NC_UserDisconnect {
    static void HandleClientPlayerDisconnect(GameNetPortal& net, const Message& data);
};
struct NC_ChangeCar {
    static void RequestChangeCar(GameNetPortal& net);
    static void HandleServerChangeCar(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientChangeCar(GameNetPortal& net, const Message& data);
};
struct NC_Chat {
    /// Longest message in 16-bit units, as the chat box allows.
    static constexpr std::size_t MaxUnits = 40;
    static void RequestChat(GameNetPortal& net, const std::string& message);
    static void HandleServerChat(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientChat(GameNetPortal& net, const Message& data);
};
struct NC_SyncTrackSetting {
    static void RequestSyncTrackSettings(GameNetPortal& net, const TrackDataNetwork& trackData);
    static void HandleServerSyncTrackSetting(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientTrackSetting(GameNetPortal& net, const Message& data);
};

}  // namespace Vexor::Drivora2
