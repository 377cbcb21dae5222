/*
 * Holds one multiplayer session for both roles, with isServer picking the server's or the client's
 * side at run time. The server answers a new connection with a Prepare message; after that, object
 * messages go through the kRoutes table to the NC_ handlers, while car input and node positions
 * take the raw packet path. Room records live in dicUserServer or dicUserClient, and dicCache
 * keeps the users of a race apart from them. The server also reports the room to the backend, and
 * the port classes near the end give other code a narrow view of the session.
 */
#include "multiplayer/GameNetPortal.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "backend/connection/ports/NoticePopup.h"
#include "backend/rest/BackendAddress.h"
#include "backend/rest/RestClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"
#include "multiplayer/RaceMessages.h"
#include "multiplayer/RoomMessages.h"
#include "netformat/transport/RoomAddress.h"

namespace Vexor::Drivora2 {
namespace {

using Engine::Log;

// EventName indexes this list by the enumerator's value, so its order and length must follow
// EventNW. An entry added in the middle on one side only would shift the names of every event
// after it.
constexpr std::array<const char*, 22> kEventNames = {
    "UserJoin",     "ChangeReady", "KickPlayer", "ChangeHost",     "ChangeSpectator",    "UserDisconnect",  "ChangeScene",
    "StartGame",    "ReadyToRace", "SyncInput",  "Chat",           "SyncTrackSetting",   "Message",         "PlayerFinish",
    "EndGame",      "SyncNodePos", "Prepare",    "UpdateRoomInfo", "UpdateUserFindRank", "CheckWinInstead", "ChangeCar",
    "SyncStartRace"};

// The scene a client's message is handled in.
enum class ClientScene { Any, Lobby, Game, None };

using ServerHandler = void (*)(GameNetPortal&, std::uint64_t, const std::shared_ptr<NWObject>&);
using ClientHandler = void (*)(GameNetPortal&, const std::shared_ptr<NWObject>&);

// One row ties a message name to its handler on each side. The scene limits clients only; the
// server's handlers run in either scene.
struct Route {
    const char* name;
    ServerHandler server;  // none: the server ignores it
    ClientHandler client;  // none: a client ignores it
    ClientScene scene;
};

// Gives the member function HandleMessage the plain function signature that the table stores.
void ClientMessage(GameNetPortal& net, const std::shared_ptr<NWObject>& data) { net.HandleMessage(*data); }

// The room messages by event name.
constexpr Route kRoutes[] = {
    {"Prepare", NC_Prepare::HandleServerPrepare, NC_Prepare::HandleClientPrepare, ClientScene::Any},
    {"UserDisconnect", nullptr, NC_UserDisconnect::HandleClientPlayerDisconnect, ClientScene::Any},
    {"Message", nullptr, ClientMessage, ClientScene::Any},
    {"UserJoin", NC_SyncData::HandleServerSyncData, NC_SyncData::HandleClientSyncData, ClientScene::Lobby},
    {"UpdateRoomInfo", NC_UpdateRoomInfo::HandleServerUpdateRoomInfo, NC_UpdateRoomInfo::HandleClientUpdateRoomInfo, ClientScene::Lobby},
    {"ChangeReady", NC_ChangeReady::HandleServerChangeReady, NC_ChangeReady::HandleClientChangeReady, ClientScene::Lobby},
    {"ChangeScene", NC_ChangeScene::HandleServerChangeScene, NC_ChangeScene::HandleClientChangeScene, ClientScene::Lobby},
    {"StartGame", nullptr, NC_StartGame::HandleClientStartChangeScene, ClientScene::Lobby},
    {"KickPlayer", NC_KickPlayer::HandleServerKickPlayer, NC_KickPlayer::HandleClientKickPlayer, ClientScene::Lobby},
    {"ChangeHost", NC_ChangeHost::HandleServerChangeHost, NC_ChangeHost::HandleClientChangeHost, ClientScene::Lobby},
    {"ChangeSpectator", NC_ChangeSpectator::HandleServerChangeSpectator, NC_ChangeSpectator::HandleClientChangeSpectator,
     ClientScene::Lobby},
    {"Chat", NC_Chat::HandleServerChat, NC_Chat::HandleClientChat, ClientScene::Lobby},
    {"SyncTrackSetting", NC_SyncTrackSetting::HandleServerSyncTrackSetting, NC_SyncTrackSetting::HandleClientTrackSetting,
     ClientScene::Lobby},
    {"UpdateUserFindRank", nullptr, NC_Prepare::HandleClientUpdateUserFindRank, ClientScene::Lobby},
    {"ChangeCar", NC_ChangeCar::HandleServerChangeCar, NC_ChangeCar::HandleClientChangeCar, ClientScene::Lobby},
    {"ReadyToRace", NC_ReadyToRace::HandleServerReadyToRace, NC_ReadyToRace::HandleClientReadyToRace, ClientScene::Game},
    {"SyncStartRace", NC_SyncStartRace::HandleServerSyncStartRace, NC_SyncStartRace::HandleClientSyncStartRace, ClientScene::Game},
    {"PlayerFinish", NC_PlayerFinish::HandleServerPlayerFinish, NC_PlayerFinish::HandleClientPlayerFinish, ClientScene::Game},
    {"EndGame", nullptr, NC_EndGame::HandleClientEndGame, ClientScene::Game},
    {"CheckWinInstead", NC_CheckWinInstead::HandleServerCheckWinInstead, nullptr, ClientScene::None},
};

// The match is exact and case-sensitive, and nullptr means the name is not a room message.
// "SyncInput" and "SyncNodePos" have no row because they travel as raw packets.
const Route* RouteOf(const std::string& name) {
    for (const Route& route : kRoutes)
        if (name == route.name) return &route;
    return nullptr;
}

// Both parameters are taken by value because a coroutine keeps such copies in its frame. A
// reference to the caller's callback could dangle once the wait suspends.
Engine::Routine WaitThenCall(float seconds, std::function<void()> callback) {
    co_await Engine::WaitSeconds(seconds);
    if (callback) callback();
}

}  // namespace

// A value past the list becomes its number, so 22 would be sent as "22", which matches no route.
std::string EventName(EventNW event) {
    const auto index = static_cast<std::size_t>(event);
    return index < kEventNames.size() ? kEventNames[index] : std::to_string(static_cast<int>(event));
}

// The live and development addresses are looked up once here; GetHOSTAPI only chooses between
// them.
GameNetPortal::GameNetPortal() : HOST_API(BackendAddress(ServerType::Live)), HOST_API_DEV(BackendAddress(ServerType::Dev)) {}

// The returned handle is what allows the call to be cancelled; RegisterLoading stores it for that
// purpose.
Engine::RoutineHandle GameNetPortal::DelayAction(std::function<void()> callback, float seconds) {
    return Engine::Routines::Start(WaitThenCall(seconds, std::move(callback)));
}

// isLocal wins over env. The live address is returned after the switch, so it also serves as the
// answer for a type that has no case of its own.
std::string GameNetPortal::GetHOSTAPI() const {
    const ServerType type = isLocal ? ServerType::LocalHost : ServerTypeNamed(env, ServerType::Live, "--env");
    switch (type) {
        case ServerType::LocalHost: return BackendAddress(ServerType::LocalHost);
        case ServerType::Dev: return HOST_API_DEV;
        case ServerType::Live: break;
    }
    return HOST_API;
}

// Also 0 when there is no network manager, so a 0 alone does not show that a connection exists.
std::uint64_t GameNetPortal::LocalClientId() const {
    const Engine::NetworkManager* net = networkManager.Get();
    return net ? net->LocalClientId() : 0;
}

void GameNetPortal::DisconnectClient(std::uint64_t id) {
    Engine::NetworkManager* net = networkManager.Get();
    if (!net) return;
    for (const std::uint64_t connected : net->ConnectedClientIds())
        if (connected == id) {
            Log::Info("[GameNetPortal] Disconnecting client {0}", id);
            net->DisconnectClient(id);
            // Leaves the loop at once, because ending a connection may change the list being
            // walked.
            return;
        }
}

// ---- Creation and the frame -------------------------------------------------------------------

void GameNetPortal::Awake() {
    // The base class goes first, since it may mark this object for destruction as a duplicate.
    // Only the surviving object is then kept across scene loads.
    GameNetBehavior<GameNetPortal>::Awake();
    if (GetGameObject().IsDestroying()) return;  // a second copy
    Engine::Scenes::KeepAcrossLoads(GetGameObject());
}

// CallSyncStateRoom reports the capacity from trackData, so the configured player count has to be
// copied there.
void GameNetPortal::Start() { trackData.totalPlayer = totalPlayer; }

void GameNetPortal::Update() {
    GameNetBehavior<GameNetPortal>::Update();
    // Periodic reports are for unranked rooms waiting in the lobby. During a race, or in a ranked
    // room, the countdown stands still.
    if (!isServer || typeScene != TypeScene::Lobby || isRank) return;
    // Unscaled time keeps the reports coming at the same pace when game time is slowed or paused.
    delaySyncRoomInfo -= Engine::Time::UnscaledDeltaTime();
    if (delaySyncRoomInfo <= 0) {
        CallSyncStateRoom(dicUserServer, false);
        // The wait restarts from the full 4 s and does not carry the overshoot, so reports are at
        // least 4 s apart, plus up to a frame.
        delaySyncRoomInfo = 4;
    }
}

// The frame rate and the network tick rate get the same value, so a server holding its frame rate
// runs about one network tick per frame.
void GameNetPortal::OnServerStarted() {
    Log::Info("Server Started");
    Engine::Application::SetTargetFrameRate(LimitFps);
    if (Engine::NetworkManager* net = networkManager.Get()) net->SetTickRate(LimitFps);
}

// ---- Connections ------------------------------------------------------------------------------

void GameNetPortal::OnClientConnectedCallback(std::uint64_t clientId) {
    Log::Info("OnClientConnectedCallback: {0}", clientId);
    if (!isServer) {
        typeScene = TypeScene::Lobby;
        // The connection has succeeded, so the time-out registered under this name must not fire
        // any more.
        UnRegisterLoading("3006");
        return;
    }
    // The names are filled in before the message is built, because the client receives them in it
    // and RoomAddress later builds the room's backend address from the same members.
    if (roomID.empty()) roomID = "localRoom";
    if (serverName.empty()) serverName = "localServer";
    auto prepare = NWObject::NewInstance();
    prepare->PutBool("isRank", isRank);
    prepare->PutUtfString("roomID", roomID);
    prepare->PutInt("totalUser", totalPlayer);
    prepare->PutUtfString("server_name", serverName);
    prepare->PutInt("mode_id", mode_id);
    prepare->PutUtfString("env", env);
    prepare->PutUtfString("HostAPI", GetHOSTAPI());
    // Goes to the newcomer alone; users already in the room had theirs when they connected.
    SendToClient(clientId, EventName(EventNW::Prepare), prepare);
}

void GameNetPortal::ConnectionApprovalCallback(const TQNetwork::ConnectionApprovalRequest&,
                                               TQNetwork::ConnectionApprovalResponse& response) {
    Log::Info("ConnectionApprovalCallback");
    // Once the race scene is on, the response is left exactly as it was handed in.
    // ServerDisconnect puts typeScene back to Lobby when an unranked room empties, which opens
    // this path again.
    if (typeScene != TypeScene::Lobby) return;
    response.approved = true;
    // No player object is spawned by the network layer on approval.
    response.createPlayerObject = false;
    response.pending = false;
}

void GameNetPortal::OnClientDisconnectCallback(std::uint64_t clientId) {
    Log::Info("OnClientDisconnectCallback: {0}", clientId);
    if (isServer) {
        ServerDisconnect(clientId);
        return;
    }
    // A client treats any id other than 0 as another player's departure and passes it to the race,
    // which may now have a winner by default. Id 0 means that the server itself is gone.
    if (clientId != 0) {
        Log::Info("Player {0} disconnect", clientId);
        IRaceClient::Current().OnHandleCheckWinInstead(clientId);
        requestShutdown = false;
        return;
    }
    ClientLostServer();
}

// Takes the leaver out of the table, passes the host role on if needed, reports to the backend and
// then tells the others. The table is updated before the reports and notices, so that the counts
// no longer include the leaver.
void GameNetPortal::ServerDisconnect(std::uint64_t clientId) {
    if (isRank) {
        dicUserServer.Remove(clientId);
        if (dicUserServer.Empty()) raceUnderWay = false;
        // A ranked room sends no backend report from here. In the lobby it runs the Prepare
        // handler with no message, so that handler has to accept a null object.
        if (typeScene == TypeScene::Lobby) NC_Prepare::HandleServerPrepare(*this, clientId, nullptr);
        return;
    }
    // This pointer leads into the table and must not be used after the leaver is removed below.
    const DataGameNetwork* leaver = dicUserServer.Find(clientId);
    // The host role is handed on only in the lobby. The first other user in the table's order
    // inherits it: if host 5 leaves and 7 is the first one left, 7 gets the flag and the clients
    // receive cid 7 with loseH 5.
    if (typeScene == TypeScene::Lobby && leaver && leaver->isHost) {
        std::uint64_t next = 0;
        bool found = false;
        for (const auto& [id, user] : dicUserServer)
            if (id != clientId) {
                next = id;
                found = true;
                break;
            }
        dicUserServer.Remove(clientId);
        if (found) {
            // The record is looked up after the removal, and the flag is set before the broadcast,
            // so the server's table already agrees with what the clients are told.
            dicUserServer.Find(next)->isHost = true;
            auto message = NWObject::NewInstance();
            message->PutULong("cid", next);
            message->PutULong("loseH", clientId);
            SendToAll(EventName(EventNW::ChangeHost), message);
        }
    }
    // Covers the leavers who did not pass through the host branch. For a lobby host it is a second
    // removal of the same id.
    dicUserServer.Remove(clientId);
    if (dicUserServer.Empty())
        CallCloseRoomOnBackend(nullptr);
    else
        CallSyncStateRoom(dicUserServer, false);
    auto notice = NWObject::NewInstance();
    notice->PutULong("cid", clientId);
    if (Engine::NetworkManager* net = networkManager.Get())
        for (const std::uint64_t id : net->ConnectedClientIds())
            if (id != clientId) SendToClient(id, EventName(EventNW::UserDisconnect), notice);
    if (dicUserServer.Empty()) {
        // New connections are approved only in the lobby, so an emptied server has to return there
        // before it can be joined again.
        typeScene = TypeScene::Lobby;
        raceUnderWay = false;
    }
}

void GameNetPortal::ClientLostServer() {
    // Read before ShutDown so that the choice below depends on the scene in which the connection
    // was lost, whatever the shutdown changes.
    const TypeScene scene = typeScene;
    ShutDown();
    IRoomScreens& screens = IRoomScreens::Current();
    // The notice and the time-out can both outlive this object, so they hold a weak reference and
    // check it.
    Engine::Ref<GameNetPortal> self = this;
    if (scene == TypeScene::Game) {
        screens.ShowNotice("key_request_timeout", "key_116", [self] {
            if (GameNetPortal* portal = self.Get()) {
                // The confirm button and the 10 s time-out lead to the same place. Confirming
                // cancels the time-out first, so the player is not sent to the garage a second
                // time.
                portal->UnRegisterLoading("UserDisconnect");
                portal->GoToGarage();
            }
        });
        RegisterLoading(
            "UserDisconnect", 10,
            [self] {
                if (GameNetPortal* portal = self.Get()) portal->GoToGarage();
            },
            false);
    } else {
        if (!screens.IsSelectedCarBroken()) screens.OpenMultiplayerTab();
        // A player who asked to leave through RequestShutDown expects the loss, so the network
        // notice is shown only when the flag is not set.
        if (!requestShutdown) screens.ShowNotice("key_237", "key_116", {});
    }
    // Cleared for the next session; a flag left set would silence the notice of a later, real
    // loss.
    requestShutdown = false;
}

void GameNetPortal::GoToGarage() { IRoomScreens::Current().GoToGarage(); }

// ---- Messages ---------------------------------------------------------------------------------

void GameNetPortal::OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket, ByteArray& dataPacket) {
    // Raw packets carry the frequent race traffic and bypass the route table. The server takes
    // input and node positions, a client takes input alone, and other names are dropped without a
    // log entry.
    if (isServer) {
        if (IDPacket == "SyncInput")
            NC_SyncInput::HandleServerSyncInput(*this, clientID, IDPacket, dataPacket);
        else if (IDPacket == "SyncNodePos")
            NC_SyncNodePos::HandleServerSyncNodePos(*this, clientID, dataPacket);
        return;
    }
    if (IDPacket == "SyncInput") NC_SyncInput::HandleClientSyncInput(*this, dataPacket);
}

// Finds the route by name and runs the handler of this side. A null object or an unknown name ends
// here.
void GameNetPortal::OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket) {
    Log::Info("HandleData: (clientID){0}, (IDPacket){1}\n", clientID, IDPacket);
    if (!dataPacket) return;
    const Route* route = RouteOf(IDPacket);
    if (!route) {
        Log::Info("[GameNetPortal] Object message {0} from {1}: {2} keys, not a room message", IDPacket, clientID, dataPacket->Size());
        return;
    }
    try {
        if (isServer) {
            if (route->server) route->server(*this, clientID, dataPacket);
            return;
        }
        // A client message for the other scene is dropped and not queued: an "EndGame" that
        // arrives while the client is in the lobby is never handled later.
        const bool inScene = route->scene == ClientScene::Any || (route->scene == ClientScene::Lobby && typeScene == TypeScene::Lobby) ||
                             (route->scene == ClientScene::Game && typeScene == TypeScene::Game);
        if (inScene && route->client) route->client(*this, dataPacket);
    } catch (const std::exception& e) {
        Log::Warning("[GameNetPortal] Malformed \"{0}\" from {1} ignored: {2}", IDPacket, clientID, e.what());
    }
}

void GameNetPortal::HostSendMessage(const std::string& mes) {
    auto message = NWObject::NewInstance();
    message->PutUtfString("msg", mes);
    SendToAll(EventName(EventNW::Message), message);
}

void GameNetPortal::HandleMessage(const NWObject& data) {
    // The exception is caught in OnHandleDataPacket, which logs the message as malformed. A key
    // whose text cannot be read is logged as an empty line instead.
    if (!data.ContainsKey("msg")) throw MalformedMessage("no \"msg\"");
    Log::Info("{0}", data.GetUtfString("msg").value_or(""));
}

// ---- Backend reports --------------------------------------------------------------------------

void GameNetPortal::CallSyncStateRoom(const UserTable& dic, bool isSkip) {
    Engine::Json body = Engine::Json::object();
    body["currentPlayer"] = dic.Players();
    body["currentSpectator"] = dic.Spectators();
    body["maxPlayer"] = trackData.totalPlayer;
    body["maxSpector"] = MaxSpectator;
    body["mode"] = static_cast<int>(trackData.trackMode);
    Engine::Ref<GameNetPortal> self = this;
    // The request may finish after the session has ended or changed role, in which case the
    // failure is only logged: there is no room left to inform or report.
    const auto failed = [self, isSkip](const std::string& response, std::int64_t code) {
        GameNetPortal* portal = self.Get();
        if (!portal || !portal->isServer) {
            Log::Warning("[GameNetPortal] Room report failed: {0}{1}", response, code);
            return;
        }
        portal->HostSendMessage(response + std::to_string(code));
        if (isSkip) return;
        DelayAction(
            [self] {
                // The repeat reads the table as it is then, not the one first passed in, so joins
                // and departures during the 5 s are counted.
                if (GameNetPortal* again = self.Get()) again->CallSyncStateRoom(again->dicUserServer, true);
            },
            5);
    };
    // The same handler is given for both kinds of request error, so either one leads to the retry.
    Engine::Routines::Start(Services::HTTP::RestClient::PUT(
        TQNetwork::RoomAddress(GetHOSTAPI(), serverName, roomID), body, [](const std::string&) {}, failed, failed,
        Services::HTTP::RequestOptionalArguments{false, false, false, true}));
}

// Deletes the room on the backend and then runs `end`, whether or not the deletion succeeded. An
// empty `end` is allowed.
void GameNetPortal::CallCloseRoomOnBackend(std::function<void()> end) {
    // The success and failure handlers are separate function objects that may each be copied;
    // sharing the action lets all of them refer to a single one.
    const auto finish = std::make_shared<std::function<void()>>(std::move(end));
    const Services::HTTP::RequestError failed = [finish](const std::string& response, std::int64_t code) {
        Log::Error("[GameNetPortal] Room delete failed: {0} {1}", response, code);
        if (*finish) (*finish)();
    };
    Engine::Routines::Start(Services::HTTP::RestClient::DELETE(
        TQNetwork::RoomAddress(GetHOSTAPI(), serverName, roomID),
        [finish](const std::string& response) {
            Log::Info("{0}", response);
            if (*finish) (*finish)();
        },
        failed, failed));
}

// ---- Named time-outs --------------------------------------------------------------------------

void GameNetPortal::RegisterLoading(const std::string& name, float time, std::function<void()> cb, bool isShowWaitPopup) {
    ListWaitEvent.push_back({name, DelayAction(std::move(cb), time), isShowWaitPopup});
    if (isShowWaitPopup) IRoomScreens::Current().ShowWaitPopup();
}

// Stops and removes every entry of that name; an unknown name changes nothing.
void GameNetPortal::UnRegisterLoading(const std::string& name) {
    try {
        bool found = false;
        bool showed = false;
        for (auto it = ListWaitEvent.begin(); it != ListWaitEvent.end();) {
            if (it->name != name) {
                ++it;
                continue;
            }
            found = true;
            showed = showed || it->showsWaitPopup;
            // Stopped before the entry is erased, because the entry holds the handle through which
            // the pending call is cancelled.
            it->handle.Stop();
            it = ListWaitEvent.erase(it);
        }
        // The wait popup is shared by all entries, so it goes only when a removed entry had asked
        // for it and no other entry is left.
        if (found && showed && ListWaitEvent.empty()) IRoomScreens::Current().HideWaitPopup();
    } catch (const std::exception& e) {
        Log::Error("[GameNetPortal] UnRegisterLoading {0}: {1}", name, e.what());
    }
}

// ---- Session ----------------------------------------------------------------------------------

void GameNetPortal::BeginRaceSetUp() {
    ++raceNumber;
    raceUnderWay = true;
    isStartRace = false;
    // Time-outs of the previous race could otherwise fire in the middle of this one.
    for (const char* name : {"ReadyToRace", "SyncStartRace", "EndGame"}) UnRegisterLoading(name);
    dicNodePos.clear();
    lstPlayerFinish.clear();
    dicCache.Clear();
    // Must follow the Clear above: CacheUser skips ids it already holds, so old records would
    // survive into the new race.
    CacheUser();
    // Both limits can be set in the settings; 120 and 0.5 apply when they are absent.
    race_max_speed = static_cast<float>(Engine::Settings::GetDouble("race_max_speed", 120.0));
    finish_time_tolerance = static_cast<float>(Engine::Settings::GetDouble("finish_time_tolerance", 0.5));
    std::optional<TrackRun> run;
    try {
        // Throws when the track cannot be provided. The race then goes ahead with an empty run,
        // and the referee has no track to check finishes against.
        run = KeptTrackRun(trackData.chapterIndex, trackData.raceIndex);
    } catch (const std::exception& e) {
        Log::Warning("[GameNetPortal] No track for race {0}-{1} ({2}): finishes are ranked as claimed", trackData.chapterIndex,
                     trackData.raceIndex, e.what());
    }
    referee.Begin(std::move(run), trackData.loopCount, race_max_speed, finish_time_tolerance);
    Log::Info("[GameNetPortal] Race {0} set up: {1} users, race {2}-{3}, {4} laps", raceNumber, dicCache.Size(), trackData.chapterIndex,
              trackData.raceIndex, trackData.loopCount);
}

// The qualified name selects the free function; an unqualified call would find this member again.
std::vector<std::uint64_t> GameNetPortal::ProgressOrder() const { return Vexor::Drivora2::ProgressOrder(dicNodePos, referee); }

// Adds only users not yet cached. Existing records stay as they are, which preserves the nitro
// uses that CountNitro has added to them.
void GameNetPortal::CacheUser() {
    for (const auto& [id, user] : isServer ? dicUserServer : dicUserClient)
        if (!dicCache.Contains(id)) dicCache.Set(id, user);
}

void GameNetPortal::ShutDown() {
    // The connection is closed by the base class before the tables are emptied. The lines below do
    // not touch typeScene, raceNumber or the registered time-outs.
    GameNetProcess::ShutDown();
    dicUserClient.Clear();
    dicUserServer.Clear();
    dicNodePos.clear();
    lstPlayerFinish.clear();
    dicCache.Clear();
    lstResultDataBase.clear();
    isStartRace = false;
    raceUnderWay = false;
    Log::Info("[GameNetPortal] Shut down");
}

void GameNetPortal::RequestShutDown() {
    // Set before the shutdown, because losing the connection can lead to ClientLostServer, which
    // reads the flag to leave out its notice.
    requestShutdown = true;
    ShutDown();
}

void GameNetPortal::RequestUpdateRoomInfo() { NC_UpdateRoomInfo::RequestUpdateRoomInfo(*this); }
void GameNetPortal::RequestChangeCar() { NC_ChangeCar::RequestChangeCar(*this); }
void GameNetPortal::RequestKickPlayer(std::uint64_t id) { NC_KickPlayer::RequestKickPlayer(*this, id); }
void GameNetPortal::RequestChangeHost(std::uint64_t id) { NC_ChangeHost::RequestChangeHost(*this, id); }
void GameNetPortal::RequestChangeSpectator(bool b) { NC_ChangeSpectator::RequestChangeSpectator(*this, b); }
// The object is empty: the server knows the sender from the connection and its handler settles the
// new state.
void GameNetPortal::RequestChangeReady() { SendToHost(EventName(EventNW::ChangeReady), NWObject::NewInstance()); }
void GameNetPortal::RequestChat(const std::string& message) { NC_Chat::RequestChat(*this, message); }
void GameNetPortal::RequestSyncTrackSettings(const TrackDataNetwork& data) { NC_SyncTrackSetting::RequestSyncTrackSettings(*this, data); }
void GameNetPortal::RequestSyncData(EventNW eventNW) { NC_SyncData::RequestSyncData(*this, eventNW); }
void GameNetPortal::RequestChangeScene(TypeScene scene) { NC_ChangeScene::RequestChangeScene(*this, scene); }
void GameNetPortal::RequestReadyToRace() { NC_ReadyToRace::RequestReadyToRace(*this); }
void GameNetPortal::RequestSyncNodePos(int nodePos) { NC_SyncNodePos::RequestSyncNodePos(*this, nodePos); }
void GameNetPortal::RequestSyncInput(std::uint64_t id, const CarInput& input, bool useNitro) {
    NC_SyncInput::RequestSyncInput(*this, id, input, useNitro);
}
void GameNetPortal::RequestPlayerFinish(float time) { NC_PlayerFinish::RequestPlayerFinish(*this, time); }
void GameNetPortal::RequestCheckWinInstead() { NC_CheckWinInstead::RequestCheckWinInstead(*this); }
void GameNetPortal::RequestSyncStartRace(bool phaseIntroMap) { NC_SyncStartRace::RequestSyncStartRace(*this, phaseIntroMap); }

// ---- The room as the folders below see it ---------------------------------------------------

bool RoomSessionPort::IsWaitRoomOpen() { return IRoomScreens::Current().IsWaitRoomActive(); }

void RoomSessionPort::RequestChangeCar() {
    GameNetPortal* portal = GameNetPortal::Instance();
    // Only a connected client has a car to announce; on a server, or while offline, the call does
    // nothing.
    if (portal && !portal->isServer && portal->IsConnect()) portal->RequestChangeCar();
}

// True only while the local user is in the race scene as a driver. A user whose own record has not
// arrived counts as not racing.
bool RoomSessionPort::CountsRacingTime() {
    GameNetPortal* portal = GameNetPortal::Instance();
    if (!portal || portal->typeScene != TypeScene::Game) return false;
    const DataGameNetwork* own = portal->dicUserClient.Find(portal->LocalClientId());
    return own && !own->isSpectator;
}

namespace {

/// The race's view of a room record.
UserClient ToUserClient(const DataGameNetwork& record) {
    // The values are given by position, so their order must match the members of UserClient. A
    // missing name or uid becomes "".
    return UserClient{record.isSpectator, record.userName.value_or(""), record.MMR, record.uid.value_or("")};
}

}  // namespace

std::optional<UserClient> RaceSessionPort::LocalClient() {
    GameNetPortal* portal = GameNetPortal::Instance();
    // A server process has no local player, so it gets no record even if the tables are filled.
    if (!portal || portal->isServer) return std::nullopt;
    const DataGameNetwork* own = portal->dicUserClient.Find(portal->LocalClientId());
    if (!own) return std::nullopt;
    return ToUserClient(*own);
}

std::vector<std::pair<std::uint64_t, UserClient>> RaceSessionPort::UserClients() {
    std::vector<std::pair<std::uint64_t, UserClient>> clients;
    GameNetPortal* portal = GameNetPortal::Instance();
    if (!portal) return clients;
    for (const auto& [id, record] : portal->dicUserClient) clients.emplace_back(id, ToUserClient(record));
    return clients;
}

namespace {

/// The process's session when its object exists; never makes one.
GameNetPortal* ExistingPortal() { return Engine::FindObjectOfType<GameNetPortal>(); }

}  // namespace

// Asks the race cache and not the room table, so a driver who left after the race was set up is
// still found.
bool RaceSessionPort::HasCache(std::uint64_t clientId) {
    const GameNetPortal* portal = ExistingPortal();
    return portal && portal->dicCache.Contains(clientId);
}

void RaceSessionPort::CountNitro(std::uint64_t clientId) {
    GameNetPortal* portal = ExistingPortal();
    // The count goes to the cached record, where it outlasts the driver's departure. An id that is
    // not cached is ignored.
    if (DataGameNetwork* record = portal ? portal->dicCache.Find(clientId) : nullptr) ++record->nitroTime;
}

void RaceSessionPort::ShutDown() {
    if (GameNetPortal* portal = ExistingPortal()) portal->ShutDown();
}

void RaceSessionPort::RequestShutDown() {
    if (GameNetPortal* portal = ExistingPortal()) portal->RequestShutDown();
}

std::uint64_t RaceSessionPort::LocalClientId() {
    const GameNetPortal* portal = ExistingPortal();
    return portal ? portal->LocalClientId() : 0;
}

std::vector<std::pair<std::uint64_t, RoomPlayerRecord>> RaceSessionPort::RoomPlayers() {
    std::vector<std::pair<std::uint64_t, RoomPlayerRecord>> players;
    GameNetPortal* portal = ExistingPortal();
    if (!portal) return players;
    // Built from the client's table. Optional fields that were not received get a default value,
    // so callers need no presence checks.
    for (const auto& [id, record] : portal->dicUserClient) {
        RoomPlayerRecord player;
        player.isSpectator = record.isSpectator;
        player.userName = record.userName.value_or("");
        player.MMR = record.MMR;
        player.carID = record.carID;
        player.stt = record.stt;
        player.uid = record.uid.value_or("");
        player.avatar = record.avatar;
        player.CarCustomize = record.CarCustomize.value_or(UserCarCustomize());
        player.CharacterData = record.CharacterData.value_or(UserGender());
        players.emplace_back(id, std::move(player));
    }
    return players;
}

void RaceSessionPort::RequestPlayerFinish(float time) {
    if (GameNetPortal* portal = ExistingPortal()) portal->RequestPlayerFinish(time);
}

bool RaceSessionPort::IsConnect() {
    const GameNetPortal* portal = ExistingPortal();
    return portal && portal->IsConnect();
}

std::optional<UserClient> RaceSessionPort::UserClientOf(std::uint64_t clientId) {
    const GameNetPortal* portal = ExistingPortal();
    // Looks in the client's table, so an id known only to the race cache gives no result.
    const DataGameNetwork* record = portal ? portal->dicUserClient.Find(clientId) : nullptr;
    if (!record) return std::nullopt;
    return ToUserClient(*record);
}

void RaceSessionPort::RequestSyncInput(std::uint64_t clientId, const CarInput& input, bool useNitro) {
    // Input produced while offline is dropped and not kept for later; the next call after
    // connecting sends fresh input.
    if (GameNetPortal* portal = ExistingPortal(); portal && portal->IsConnect()) portal->RequestSyncInput(clientId, input, useNitro);
}

void RaceSessionPort::RequestSyncNodePos(int posInList) {
    if (GameNetPortal* portal = ExistingPortal(); portal && portal->IsConnect()) portal->RequestSyncNodePos(posInList);
}

void RaceSessionPort::RequestReadyToRace() {
    if (GameNetPortal* portal = ExistingPortal(); portal && portal->IsConnect()) portal->RequestReadyToRace();
}

// 1 selects the race scene and every other number the lobby, so both 0 and 7 lead to the lobby.
void RaceSessionPort::RequestChangeScene(int typeScene) {
    if (GameNetPortal* portal = ExistingPortal(); portal && portal->IsConnect())
        portal->RequestChangeScene(typeScene == 1 ? TypeScene::Game : TypeScene::Lobby);
}

bool RaceSessionPort::isRank() {
    const GameNetPortal* portal = ExistingPortal();
    return portal && portal->isRank;
}

void RaceSessionPort::RequestCheckWinInstead() {
    if (GameNetPortal* portal = ExistingPortal(); portal && portal->IsConnect()) portal->RequestCheckWinInstead();
}

void RaceSessionPort::ShowWaitRoom() { IRoomScreens::Current().ShowWaitRoom(); }

std::optional<MultiChapterReward> RaceSessionPort::GetChapterRewards(int chapterIndex) {
    return IRaceClient::Current().ChapterRewards(chapterIndex);
}

// Runs the installed end-of-game action and passes on the second half of its result. Each call
// runs the action again, so callers should keep the value.
std::optional<MultiTopReward> RoomSessionPort::ClientEndGame() {
    if (!GameNetPortal::actionClientEndGame) return std::nullopt;
    return GameNetPortal::actionClientEndGame().second;
}

// ---- The screens' stand-in --------------------------------------------------------------------

void IRoomScreens::ShowWaitRoom() { Log::Info("[RoomScreens] ShowWaitRoom"); }
// These default bodies only log, which lets a session run with no screens installed. ShowNotice
// differs: it forwards to the notice popup, because its confirm action can carry control onward,
// as in ClientLostServer.
void IRoomScreens::AddPlayer(std::uint64_t id, const DataGameNetwork&) { Log::Info("[RoomScreens] AddPlayer {0}", id); }
void IRoomScreens::HandleTrackSetting(const TrackDataNetwork& trackData) {
    Log::Info("[RoomScreens] HandleTrackSetting {0}", trackData.toJson());
}
void IRoomScreens::OnHandleReady(std::uint64_t id, bool ready) { Log::Info("[RoomScreens] OnHandleReady {0} {1}", id, ready); }
void IRoomScreens::OnChangeHost(std::uint64_t id, std::uint64_t idLoseHost, bool) {
    Log::Info("[RoomScreens] OnChangeHost {0} from {1}", id, idLoseHost);
}
void IRoomScreens::OnChangeHost(std::uint64_t id, bool) { Log::Info("[RoomScreens] OnChangeHost {0}", id); }
void IRoomScreens::OnHandleSpectator(std::uint64_t id, bool isSpectator) {
    Log::Info("[RoomScreens] OnHandleSpectator {0} {1}", id, isSpectator);
}
void IRoomScreens::OnHandleKickPlayer(std::uint64_t id) { Log::Info("[RoomScreens] OnHandleKickPlayer {0}", id); }
void IRoomScreens::RemovePlayer(std::uint64_t id) { Log::Info("[RoomScreens] RemovePlayer {0}", id); }
void IRoomScreens::OnHandleChangeCar(std::uint64_t id, const DataGameNetwork&) { Log::Info("[RoomScreens] OnHandleChangeCar {0}", id); }
void IRoomScreens::OnHandleChat(const std::string& text) { Log::Info("[RoomScreens] OnHandleChat {0}", text); }
void IRoomScreens::InitTrackSetting() { Log::Info("[RoomScreens] InitTrackSetting"); }
void IRoomScreens::ShowWaitPopup() { Log::Info("[RoomScreens] ShowWaitPopup"); }
void IRoomScreens::HideWaitPopup() { Log::Info("[RoomScreens] HideWaitPopup"); }
void IRoomScreens::ShowNotice(const std::string& textKey, const std::string& confirmKey, std::function<void()> onConfirm) {
    INoticePopup::Current().Show(textKey, confirmKey, std::move(onConfirm));
}
void IRoomScreens::OpenMultiplayerTab() { Log::Info("[RoomScreens] OpenMultiplayerTab"); }
void IRoomScreens::GoToGarage() { Log::Info("[RoomScreens] GoToGarage"); }

}  // namespace Vexor::Drivora2
