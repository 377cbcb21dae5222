#pragma once
// The multiplayer session: the one object of each process that knows the room. On the
// dedicated server it hosts the room (user table, handlers, backend reports); in a player's
// game it holds the client's copy of the room and sends the room requests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/account/ports/RoomSession.h"
#include "engine/time/Routine.h"
#include "multiplayer/RaceClient.h"
#include "multiplayer/RaceReferee.h"
#include "multiplayer/RaceResults.h"
#include "multiplayer/RoomRecords.h"
#include "multiplayer/RoomScreens.h"
#include "multiplayer/UserTable.h"
#include "netformat/transport/GameNetBehavior.h"
#include "race/ports/CarInput.h"
#include "race/ports/RaceSession.h"

namespace Vexor::Drivora2 {

using TQNetwork::ByteArray;
using TQNetwork::NWObject;

/// The room scene.
enum class TypeScene : std::int32_t { Lobby = 0, Game = 1 };

/// The message kinds; their names are the event names sent.
enum class EventNW : std::int32_t {
    UserJoin = 0,
    ChangeReady = 1,
    KickPlayer = 2,
    ChangeHost = 3,
    ChangeSpectator = 4,
    UserDisconnect = 5,
    ChangeScene = 6,
    StartGame = 7,
    ReadyToRace = 8,
    SyncInput = 9,
    Chat = 10,
    SyncTrackSetting = 11,
    Message = 12,
    PlayerFinish = 13,
    EndGame = 14,
    SyncNodePos = 15,
    Prepare = 16,
    UpdateRoomInfo = 17,
    UpdateUserFindRank = 18,
    CheckWinInstead = 19,
    ChangeCar = 20,
    SyncStartRace = 21,
};
/// The event name of a message kind ("UserJoin" ...).
std::string EventName(EventNW event);

/// The multiplayer session of the process.
class GameNetPortal final : public TQNetwork::GameNetBehavior<GameNetPortal> {
public:
    /// One pending named time-out.
    struct WaitEvent {
        std::string name;
        Engine::RoutineHandle handle;
        bool showsWaitPopup = false;
    };

    TypeScene typeScene = TypeScene::Lobby;
    UserTable dicUserServer;                           // server: the users of the room
    UserTable dicUserClient;                           // client: its copy of the room's users
    UserTable dicCache;                                // the users of the race, kept when one leaves during it
    std::map<std::uint64_t, std::int32_t> dicNodePos;  // server: last track node of each racer
    std::vector<LBInGame> lstPlayerFinish;             // server: the finishers of the race
    std::vector<RaceResultEntry> lstResultDataBase;    // client: the rows of its result list
    int LimitFps = 60;                                 // server frame rate and network tick rate
    static constexpr std::uint8_t MaxSpectator = 2;
    TrackDataNetwork trackData;
    std::string HOST_API;                           // the setting "host_api" (DRIVORA_HOST_API)
    std::string HOST_API_DEV;                       // the setting "host_api_dev"
    static constexpr std::uint8_t ENDGAMETIME = 6;  // s after the first finisher
    bool requestShutdown = false;                   // the local player chose to leave the room
    bool isStartRace = false;
    float delaySyncRoomInfo = 4;  // s until the next room report
    std::vector<WaitEvent> ListWaitEvent;
    /// Installed by a race's end: the local player's result and reward, read by the reward claim.
    static inline std::function<std::pair<EGameResult, std::optional<MultiTopReward>>()> actionClientEndGame;
    /// Installed by a race's end: the local player's result and ranking change.
    std::function<std::pair<EGameResult, std::int32_t>()> actionTrophyEndGame;
    // Server: the race from its set-up (the owner's accepted start or a ranked gathering) to its end.
    bool raceUnderWay = false;
    int raceNumber = 0;  // counts set-ups; a time-out of an earlier race does nothing
    RaceReferee referee;
    float race_max_speed = 120.0f;       // m/s, above any car's real speed (setting "race_max_speed")
    float finish_time_tolerance = 0.5f;  // s a finish claim may lie before its arrival (setting)

    GameNetPortal();

    /// The backend base address in use: the local backend in local test mode, else HOST_API_DEV
    /// for env "dev", HOST_API otherwise.
    std::string GetHOSTAPI() const;
    /// Reports the room's state to the backend (server): PUT {counts, places, mode}; a failure
    /// sends "Message" to every client and, unless isSkip, repeats once 5 s later.
    void CallSyncStateRoom(const UserTable& dic, bool isSkip);
    /// Deletes the room on the backend, then runs `end` whether the delete worked or not.
    void CallCloseRoomOnBackend(std::function<void()> end) override;
    /// Runs `cb` once after `time` s of game time, listed under `name` until unregistered (a
    /// fired one stays listed); shows the waiting popup when asked.
    void RegisterLoading(const std::string& name, float time, std::function<void()> cb, bool isShowWaitPopup);
    /// Cancels and forgets every time-out of that name; hides the waiting popup when one of them
    /// showed it and none is left.
    void UnRegisterLoading(const std::string& name);
    /// Adds to dicCache every user of the process's table that it does not hold yet.
    void CacheUser();
    /// The base shutdown, then empties every table and clears isStartRace.
    void ShutDown() override;
    /// The local player leaves the room: requestShutdown, then ShutDown.
    void RequestShutDown();
    /// Sends "Message" {"msg"} to every client.
    void HostSendMessage(const std::string& mes);
    /// Logs a "Message" text.
    void HandleMessage(const NWObject& data);

    // Request operations of a client.
    void RequestUpdateRoomInfo();
    void RequestChangeCar();
    void RequestKickPlayer(std::uint64_t id);
    void RequestChangeHost(std::uint64_t id);
    void RequestChangeSpectator(bool b);
    void RequestChangeReady();
    void RequestChat(const std::string& message);
    void RequestSyncTrackSettings(const TrackDataNetwork& data);
    /// Sends the join record under "UserJoin" (normal room) or "Prepare" (ranked room).
    void RequestSyncData(EventNW eventNW);
    void RequestChangeScene(TypeScene scene);
    void RequestReadyToRace();
    void RequestSyncNodePos(int nodePos);
    void RequestSyncInput(std::uint64_t id, const CarInput& input, bool useNitro);
    void RequestPlayerFinish(float time);
    void RequestCheckWinInstead();
    void RequestSyncStartRace(bool phaseIntroMap);

    /// Server: a race is set up: the race's tables are emptied and the snapshot taken anew, its
    /// pending time-outs cancelled and the track of the room's chapter and race loaded (without it
    /// the finishes are taken as claimed, with one warning).
    void BeginRaceSetUp();
    /// Server: the racers with progress, furthest first (on the track by progress, laps included;
    /// without it by node index); equal ones in client id order.
    std::vector<std::uint64_t> ProgressOrder() const;

    /// This process's client id (0 on a server).
    std::uint64_t LocalClientId() const;
    /// Calls `callback` after `seconds` of game time on the main-thread scheduler.
    static Engine::RoutineHandle DelayAction(std::function<void()> callback, float seconds);
    /// Server: disconnects a client when it is still connected.
    void DisconnectClient(std::uint64_t id);

    /// The base creation, then the object is kept across scene loads.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnServerStarted() override;
    void OnClientDisconnectCallback(std::uint64_t clientId) override;
    void OnClientConnectedCallback(std::uint64_t clientId) override;
    void ConnectionApprovalCallback(const TQNetwork::ConnectionApprovalRequest& request,
                                    TQNetwork::ConnectionApprovalResponse& response) override;
    void OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket, ByteArray& dataPacket) override;
    void OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket) override;

private:
    void ServerDisconnect(std::uint64_t clientId);
    void ClientLostServer();
    void GoToGarage();
};

/// The session as the folders below it ask it: the room screen, the car change and the racing
/// time, answered from the process's GameNetPortal.
class RoomSessionPort final : public IRoomSession {
public:
    bool IsWaitRoomOpen() override;
    /// Sends "ChangeCar" when the client is connected to a room.
    void RequestChangeCar() override;
    bool CountsRacingTime() override;
    /// The local player's reward from the hook the last race's end installed.
    std::optional<MultiTopReward> ClientEndGame() override;
};

/// The session as the race asks it: the local client's record and the room's client table.
class RaceSessionPort final : public IGameNetPortal {
public:
    /// The local client's room record, when the process is a client in a room.
    std::optional<UserClient> LocalClient() override;
    /// The client's copy of the room's users in join order; empty without a session.
    std::vector<std::pair<std::uint64_t, UserClient>> UserClients() override;
    /// Whether the race snapshot dicCache holds the client.
    bool HasCache(std::uint64_t clientId) override;
    /// Adds 1 to the client's nitroTime in dicCache; nothing for a client it does not hold.
    void CountNitro(std::uint64_t clientId) override;
    /// The process's session shut down, when it exists.
    void ShutDown() override;
    /// The local player leaves the room, when the session exists.
    void RequestShutDown() override;
    /// The local client's id; 0 without a session.
    std::uint64_t LocalClientId() override;
    /// The client's copy of the room's players in join order, as the spawning reads them.
    std::vector<std::pair<std::uint64_t, RoomPlayerRecord>> RoomPlayers() override;
    void RequestPlayerFinish(float time) override;
    bool IsConnect() override;
    std::optional<UserClient> UserClientOf(std::uint64_t clientId) override;
    void RequestSyncInput(std::uint64_t clientId, const CarInput& input, bool useNitro) override;
    void RequestSyncNodePos(int posInList) override;
    /// Sends "ReadyToRace" once the race scene has placed its cars, when connected.
    void RequestReadyToRace() override;
    /// Sends "ChangeScene" {scene} (1 the race, else the room), when connected.
    void RequestChangeScene(int typeScene) override;
    bool isRank() override;
    void RequestCheckWinInstead() override;
    /// Opens the room screen again after the race.
    void ShowWaitRoom() override;
    /// The chapter's multiplayer rewards, as the race client's configuration holds them.
    std::optional<MultiChapterReward> GetChapterRewards(int chapterIndex) override;
};

}  // namespace Vexor::Drivora2
