#pragma once
// The race messages: the scene change and start slots, the load and intro barriers with the
// countdown, the in-race relay, and the finishes with the result. Holders and handler naming as
// the room messages'.
#include <cstdint>
#include <optional>
#include <utility>

#include "multiplayer/RoomMessages.h"

namespace Vexor::Drivora2 {

/// Bytes of a "SyncInput": id, raw steer, steer, throttle, drift, nitro use.
constexpr int kSyncInputBytes = 22;
/// Bytes of a "SyncNodePos": one node index.
constexpr int kSyncNodePosBytes = 4;

struct NC_ChangeScene {
    /// Sends {scene}; going back to the room (Lobby) also clears the ready and load flags of
    /// every user and sets the client's scene to Lobby.
    static void RequestChangeScene(GameNetPortal& net, TypeScene typeScene);
    static void HandleServerChangeScene(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientChangeScene(GameNetPortal& net, const Message& data);
};
struct NC_StartGame {
    static void HandleClientStartChangeScene(GameNetPortal& net, const Message& data);
};
struct NC_ReadyToRace {
    static void RequestReadyToRace(GameNetPortal& net);
    static void HandleServerReadyToRace(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientReadyToRace(GameNetPortal& net, const Message& data);
};
struct NC_SyncStartRace {
    static void RequestSyncStartRace(GameNetPortal& net, bool phaseIntroMap);
    static void HandleServerSyncStartRace(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientSyncStartRace(GameNetPortal& net, const Message& data);
    /// Sends the countdown 4, 3, 2, 1, 0, 1.5 s of game time apart; the race starts at 0.
    static void StartCountDownServer(GameNetPortal& net);
};
struct NC_SyncInput {
    static void RequestSyncInput(GameNetPortal& net, std::uint64_t id, const CarInput& input, bool useNitro);
    /// Relays the bytes unchanged, unreliably, to every other user; a short one or one naming
    /// another client is dropped.
    static void HandleServerSyncInput(GameNetPortal& net, std::uint64_t clientID, const std::string& IDPacket, ByteArray& dataPacket);
    static void HandleClientSyncInput(GameNetPortal& net, ByteArray& dataPacket);
};
struct NC_SyncNodePos {
    static void RequestSyncNodePos(GameNetPortal& net, int nodePos);
    static void HandleServerSyncNodePos(GameNetPortal& net, std::uint64_t clientID, ByteArray& dataPacket);
};
struct NC_PlayerFinish {
    static void RequestPlayerFinish(GameNetPortal& net, float time);
    static void HandleServerPlayerFinish(GameNetPortal& net, std::uint64_t clientID, const Message& data);
    static void HandleClientPlayerFinish(GameNetPortal& net, const Message& data);
    /// Ends the race once: the ranking to every client as "EndGame", the result report to the
    /// backend, the ready flags cleared.
    static void ServerEndGame(GameNetPortal& net);
};
struct NC_CheckWinInstead {
    static void RequestCheckWinInstead(GameNetPortal& net);
    static void HandleServerCheckWinInstead(GameNetPortal& net, std::uint64_t clientID, const Message& data);
};
struct NC_EndGame {
    static void HandleClientEndGame(GameNetPortal& net, const Message& data);
};

/// The local player's result and reward: a Win takes the winner reward at `winnersAbove` (the
/// winners placed above it), anything else loses with the loser reward; none without `rewards`.
std::pair<EGameResult, std::optional<MultiTopReward>> RewardOf(EGameResult result, int winnersAbove,
                                                               const std::optional<MultiChapterReward>& rewards);

/// The client's own result when the server's result does not come: with 2 entries or more, Win
/// when `place` (1-based, 0 when absent) is among the winners by the server's rule, else Lose;
/// with fewer, Win.
EGameResult FallbackResult(int place, int entries);

}  // namespace Vexor::Drivora2
