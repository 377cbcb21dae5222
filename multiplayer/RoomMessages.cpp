/*
 * Keeps the waiting room in step between the server and its clients. An action starts in a Request
 * method that sends to the host; the server handler checks the sender against dicUserServer,
 * changes that table or trackData, and sends out the result; the client handler copies it into
 * dicUserClient and the room screens. Joining begins the other way round, with the server's
 * Prepare message, which the client answers with its player data. Both sides pass track settings
 * through the same check before they replace trackData.
 */
#include "multiplayer/RoomMessages.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <utility>
#include <vector>

#include "core/base/TextUnits.h"
#include "engine/platform/Log.h"
#include "multiplayer/LocalPlayer.h"
#include "multiplayer/LookObjects.h"
#include "multiplayer/MessageReads.h"
#include "netformat/NWArray.h"
#include "race/ports/StoryRaces.h"

namespace Vexor::Drivora2 {
namespace {

using Engine::Log;
using TQNetwork::Entities::Data::NWArray;
using namespace MessageReads;

UserCarCustomize LookOf(const NWObject& data) {
    UserCarCustomize look;
    UnpackCarLook(ObjectOf(data, "dcc"), look);
    return look;
}
// Settings from a peer, refused (with the sender in the log) when this room cannot race them.
std::optional<TrackDataNetwork> ReadSettings(const std::string& text, int playersPresent, const std::string& from) {
    TrackDataNetwork read;
    // A text that does not parse is caught here and becomes an empty result, so the calling
    // handlers keep their current trackData instead of being cut short by the exception.
    try {
        read = TrackDataNetwork::DeserializeObject(text);
    } catch (const std::exception& e) {
        Log::Warning("[NC_SyncTrackSetting] Track settings from {0} do not read: {1}", from, e.what());
        return std::nullopt;
    }
    if (const std::optional<std::string> fault = TrackSettingsFault(read, playersPresent)) {
        Log::Warning("[NC_SyncTrackSetting] Track settings from {0} refused: {1} ({2})", from, *fault, text);
        return std::nullopt;
    }
    return read;
}
// The track settings a client got from the server: applied when they can be looked up, else
// logged and its own kept.
bool ApplyServerSettings(GameNetPortal& net, const std::string& text) {
    // A client passes 0 players present, which leaves the room size check against the head count
    // to the server; the other limits still apply.
    const std::optional<TrackDataNetwork> read = ReadSettings(text, 0, "the server");
    if (!read) return false;
    net.trackData = *read;
    return true;
}
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
// A peer's text shown as plain text: inside a no-parse region when it could hold a tag.
std::string Plain(std::string text) {
    if (text.find('<') == std::string::npos) return text;
    const std::string close = "</noparse>";
    // The search restarts from the beginning after each removal, because cutting out one closing
    // tag can join the text on both sides of it into another. A closing tag left in the text would
    // end the region early and let what follows be read as tags.
    for (std::size_t at; (at = text.find(close)) != std::string::npos;) text.erase(at, close.size());
    return "<noparse>" + text + "</noparse>";
}
std::shared_ptr<NWArray> Row(std::uint64_t id, const DataGameNetwork& record) {
    // The order matters: HandleClientSyncData reads this row by position, the client id at index 0
    // and the record's JSON at index 1.
    auto row = NWArray::NewInstance();
    row->AddULong(id);
    row->AddText(record.toJson());
    return row;
}
bool IsOwner(GameNetPortal& net, std::uint64_t id) {
    // Looks in the server's own table, so an id without a record there is not the owner.
    const DataGameNetwork* record = net.dicUserServer.Find(id);
    return record && record->isHost;
}

}  // namespace

std::optional<std::string> TrackSettingsFault(const TrackDataNetwork& data, int playersPresent) {
    // The checks run in order and the first that fails gives the answer; no value means the
    // settings can be raced. With 5 players present, a room size of 4 passes the 2 to 8 range but
    // fails the last check.
    if (!IStoryRaces::Current().ConfiguredTrackMode(data.chapterIndex, data.raceIndex))
        return "no story race " + std::to_string(data.chapterIndex) + "-" + std::to_string(data.raceIndex);
    if (data.loopCount < 1 || data.loopCount > 3) return "laps " + std::to_string(data.loopCount) + " are not 1 to 3";
    if (data.trackMode != RacingTrackMode::Normal && data.trackMode != RacingTrackMode::Knockout)
        return "mode " + std::to_string(static_cast<int>(data.trackMode)) + " is not Normal or Knockout";
    if (data.totalPlayer < 2 || data.totalPlayer > 8) return "room size " + std::to_string(data.totalPlayer) + " is not 2 to 8";
    if (data.totalPlayer < playersPresent)
        return "room size " + std::to_string(data.totalPlayer) + " is below the " + std::to_string(playersPresent) + " players present";
    return std::nullopt;
}

std::string ChatLine(std::int64_t timeMs, const std::string& name, const std::string& message) {
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1 ms
    // gives (-1 - 999) / 1000 = -1 s, not 0, and -1000 ms gives -1 as well.
    const std::time_t seconds = static_cast<std::time_t>(timeMs >= 0 ? timeMs / 1000 : (timeMs - 999) / 1000);
    std::tm local{};
    // The time is shown in the time zone of the machine that builds the line, so two clients can
    // show different hours for the same message.
    localtime_r(&seconds, &local);
    const std::string time = TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min) + ":" + TwoDigits(local.tm_sec);
    return "\n[" + time + "] <color=#00FB81>" + Plain(name) + "</color>: " + Plain(message);
}

// ---- Joining ---------------------------------------------------------------------------------

void NC_Prepare::HandleClientPrepare(GameNetPortal& net, const Message& data) {
    // All three fields are read before any is stored, so a read that throws leaves the portal's
    // room values as they were.
    const std::string roomID = TextOf(*data, "roomID");
    Need(*data, "totalUser");
    const std::int32_t totalUser = data->GetInt("totalUser");
    const bool isRank = FlagOf(*data, "isRank");
    net.roomID = roomID;
    net.totalPlayer = totalUser;
    net.isRank = isRank;
    // The dump serves the log only; a failure to produce it must not stop the join.
    try {
        Log::Info("Prepare: \n{0}", data->GetDump());
    } catch (const std::exception&) {}
    // A ranked match skips the wait room and sends the player's data under the Prepare event;
    // other rooms send the same data as UserJoin.
    if (net.isRank) {
        NC_SyncData::RequestSyncData(net, EventNW::Prepare);
        Log::Info("[NC_Prepare] Ranked match found");
        return;
    }
    // The screen comes up before the request goes out, because HandleClientSyncData drops the
    // server's answer while the wait room is not active.
    IRoomScreens::Current().ShowWaitRoom();
    NC_SyncData::RequestSyncData(net, EventNW::UserJoin);
}

void NC_SyncData::RequestSyncData(GameNetPortal& net, EventNW eventNW) {
    auto data = NWObject::NewInstance();
    ILocalPlayer& player = ILocalPlayer::Current();
    data->PutUtfString("uid", player.UserID());
    data->PutUtfString("username", player.ProfileName());
    data->PutLong("carID", player.SelectedCarId());
    data->PutNWObject("dcc", CarLookToNWObject(player.SelectedLook()));
    data->PutNWObject("cd", GenderToNWObject(player.SelectedDriver()));
    data->PutLong("cup", player.Cup());
    data->PutLong("top", player.Trophy());
    data->PutInt("mmr", static_cast<std::int32_t>(player.Mmr()));  // its low 32 bits
    data->PutLong("avatarID", player.Avatar());
    net.SendToHost(EventName(eventNW), data);
}

DataGameNetwork ReadJoinRecord(const NWObject& data) {
    // Takes only the player's profile, car and driver from the message. The host, spectator and
    // ready flags are not read from it, so they keep their defaults until the server sets them.
    DataGameNetwork record;
    record.userName = TextOf(data, "username");
    record.carID = LongOf(data, "carID");
    record.uid = TextOf(data, "uid");
    record.cup = LongOf(data, "cup");
    record.top = LongOf(data, "top");
    Need(data, "mmr");
    record.MMR = data.GetInt("mmr");
    record.avatar = LongOf(data, "avatarID");
    record.CarCustomize = LookOf(data);
    UserGender gender;
    UnpackGender(ObjectOf(data, "cd"), gender);
    record.CharacterData = gender;
    return record;
}

void NC_SyncData::HandleServerSyncData(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    // The join data is read in full before Set is called, so a message that does not read adds no
    // user.
    DataGameNetwork& joined = net.dicUserServer.Set(clientID, ReadJoinRecord(*data));
    // The size already includes the newcomer, so 1 means that the room has no one else, and this
    // user becomes its host.
    if (net.dicUserServer.Size() == 1) joined.isHost = true;
    // Counted after the newcomer is stored, hence the strict comparison: in a room for 4, the
    // fourth player gives 4 > 4, false, and still races, while a fifth gives 5 > 4 and joins as a
    // spectator.
    if (net.dicUserServer.Players() > net.trackData.totalPlayer) joined.isSpectator = true;

    const std::string track = net.trackData.toJson();
    // Built after the host and spectator flags are set, since the record is turned into text here
    // and later changes would not reach the other clients.
    const std::shared_ptr<NWArray> newRow = Row(clientID, joined);
    for (const auto& [id, user] : net.dicUserServer) {
        auto message = NWObject::NewInstance();
        auto list = NWArray::NewInstance();
        // The newcomer gets the rows of all users, itself included, and everyone else just the new
        // row. With 3 users after the join, the newcomer receives 3 rows and the other two 1 each.
        if (id == clientID) {
            for (const auto& [otherId, other] : net.dicUserServer) list->AddNWArray(Row(otherId, other));
        } else {
            list->AddNWArray(newRow);
        }
        message->PutNWArray("listCar", list);
        message->PutUtfString("track", track);
        net.SendToClient(id, EventName(EventNW::UserJoin), message);
    }
    net.CallSyncStateRoom(net.dicUserServer, false);
}

void NC_SyncData::HandleClientSyncData(GameNetPortal& net, const Message& data) {
    IRoomScreens& screens = IRoomScreens::Current();
    if (!screens.IsWaitRoomActive()) return;
    Need(*data, "listCar");
    const std::shared_ptr<NWArray> list = data->GetNWArray("listCar");
    // The rows are decoded into this list before any of them is applied, so a malformed row throws
    // without leaving half of the players in the table and on screen.
    std::vector<std::pair<std::uint64_t, DataGameNetwork>> rows;
    for (std::int32_t i = 0; i < list->Size(); ++i) {
        const std::shared_ptr<NWArray> row = list->GetNWArray(i);
        if (!row || row->Size() < 2) throw MalformedMessage("a \"listCar\" row is not [id, record]");
        const std::optional<std::string> text = row->GetUtfString(1);
        if (!text) throw MalformedMessage("a \"listCar\" row has no record");
        rows.emplace_back(row->GetULong(0), DataGameNetwork::DeserializeObject(*text));
    }
    const std::uint64_t self = net.LocalClientId();
    // This client's own row goes first, so the track settings are handled before the other players
    // are added. When someone else joins, the message holds only that user's row; this loop then
    // finds nothing and the settings stay as they are.
    for (auto& [id, record] : rows) {
        if (id != self) continue;
        DataGameNetwork& own = net.dicUserClient.Set(id, record);
        // The host sets up the track settings on its own screen and does not take the message's
        // track; any other client applies what the server sent.
        if (own.isHost) {
            screens.InitTrackSetting();
        } else if (ApplyServerSettings(net, TextOf(*data, "track"))) {
            screens.HandleTrackSetting(net.trackData);
        }
        screens.AddPlayer(id, own);
    }
    for (auto& [id, record] : rows) {
        if (id == self) continue;
        screens.AddPlayer(id, net.dicUserClient.Set(id, record));
    }
}

// ---- Room refresh ------------------------------------------------------------------------------

void NC_UpdateRoomInfo::RequestUpdateRoomInfo(GameNetPortal& net) {
    net.SendToHost(EventName(EventNW::UpdateRoomInfo), NWObject::NewInstance());
}

void NC_UpdateRoomInfo::HandleServerUpdateRoomInfo(GameNetPortal& net, std::uint64_t clientID, const Message&) {
    // The answer goes only to the client that asked, and one without a record in the room gets
    // none.
    if (!net.dicUserServer.Contains(clientID)) return;
    auto answer = NWObject::NewInstance();
    answer->PutText("track", net.trackData.toJson());
    auto list = NWArray::NewInstance();
    for (const auto& [id, user] : net.dicUserServer) {
        auto row = NWObject::NewInstance();
        row->PutULong("uid", id);
        row->PutBool("isS", user.isSpectator);
        row->PutBool("isH", user.isHost);
        row->PutBool("isR", user.isReadyJoinGame);
        list->AddNWObject(row);
    }
    answer->PutNWArray("lst", list);
    net.SendToClient(clientID, EventName(EventNW::UpdateRoomInfo), answer);
}

void NC_UpdateRoomInfo::HandleClientUpdateRoomInfo(GameNetPortal& net, const Message& data) {
    IRoomScreens& screens = IRoomScreens::Current();
    if (!screens.IsWaitRoomActive()) return;
    const std::string track = TextOf(*data, "track");
    Need(*data, "lst");
    const std::shared_ptr<NWArray> list = data->GetNWArray("lst");
    // Holds one decoded row until the whole list has been read, so that a bad row throws before
    // settings or flags change.
    struct Flags {
        std::uint64_t id;
        bool isS, isH, isR;
    };
    std::vector<Flags> rows;
    for (std::int32_t i = 0; i < list->Size(); ++i) {
        const std::shared_ptr<NWObject> row = list->GetNWObject(i);
        if (!row) throw MalformedMessage("a \"lst\" row is not an object");
        rows.push_back({IdOf(*row, "uid"), FlagOf(*row, "isS"), FlagOf(*row, "isH"), FlagOf(*row, "isR")});
    }
    // Refused settings do not end the refresh: the client keeps its own and still takes over the
    // flags below.
    if (ApplyServerSettings(net, track)) screens.HandleTrackSetting(net.trackData);
    for (const Flags& row : rows) {
        DataGameNetwork* record = net.dicUserClient.Find(row.id);
        // A refresh only updates users this client already knows. It adds no one for an unknown id
        // and removes no one who is absent from the list.
        if (!record) continue;
        record->isHost = row.isH;
        record->isSpectator = row.isS;
        record->isReadyJoinGame = row.isR;
        screens.OnHandleSpectator(row.id, row.isS);
        // The host is shown as host instead of ready or not ready, in line with the server's start
        // check, which does not ask for the host's ready flag.
        if (row.isH)
            screens.OnChangeHost(row.id, true);
        else
            screens.OnHandleReady(row.id, row.isR);
    }
}

// ---- Ready --------------------------------------------------------------------------------------

void NC_ChangeReady::HandleServerChangeReady(GameNetPortal& net, std::uint64_t clientID, const Message&) {
    DataGameNetwork* sender = net.dicUserServer.Find(clientID);
    if (!sender) return;
    // The message carries no wanted value: each one flips the flag, so two in a row bring it back
    // to where it was.
    sender->isReadyJoinGame = !sender->isReadyJoinGame;
    bool allReady = true;
    // Spectators and the host do not hold up the start. A room with two ready players, one
    // spectator and a host who is not ready counts as all ready.
    for (const auto& [id, user] : net.dicUserServer)
        if (!user.isSpectator && !user.isReadyJoinGame && !user.isHost) allReady = false;
    if (!sender->isHost) {
        auto message = NWObject::NewInstance();
        message->PutULong("cid", clientID);
        message->PutBool("rdy", sender->isReadyJoinGame);
        net.SendToAll(EventName(EventNW::ChangeReady), message);
    } else if (allReady) {
        // The server switches its scene and begins the race set-up before it tells the clients to
        // change scene, so its own state is in place when they react.
        net.typeScene = TypeScene::Game;
        auto message = NWObject::NewInstance();
        message->PutInt("scene", 1);
        net.BeginRaceSetUp();
        net.SendToAll(EventName(EventNW::ChangeScene), message);
    }
}

void NC_ChangeReady::HandleClientChangeReady(GameNetPortal& net, const Message& data) {
    const std::uint64_t cid = IdOf(*data, "cid");
    const bool ready = FlagOf(*data, "rdy");
    DataGameNetwork* record = net.dicUserClient.Find(cid);
    if (!record) return;
    record->isReadyJoinGame = ready;
    if (IRoomScreens::Current().IsWaitRoomActive()) IRoomScreens::Current().OnHandleReady(cid, ready);
}

// ---- Kick ---------------------------------------------------------------------------------------

void NC_KickPlayer::RequestKickPlayer(GameNetPortal& net, std::uint64_t id) {
    auto data = NWObject::NewInstance();
    data->PutULong("cid", id);
    net.SendToHost(EventName(EventNW::KickPlayer), data);
}

void NC_KickPlayer::HandleServerKickPlayer(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    const std::uint64_t cid = IdOf(*data, "cid");
    // Only the host may kick, and only someone who is in the room. The last test keeps the host
    // from being removed this way, also by its own request.
    if (!IsOwner(net, clientID) || !net.dicUserServer.Contains(cid) || IsOwner(net, cid)) return;
    // The notice goes out before the target is disconnected, and the disconnect is put off through
    // DelayAction, so the kicked client can still receive it.
    net.SendToAll(EventName(EventNW::KickPlayer), data);
    net.dicUserServer.Remove(cid);
    net.CallSyncStateRoom(net.dicUserServer, false);
    // The delayed action holds this reference instead of `net` itself, because the portal may be
    // gone by the time it runs; Get is then tested for null.
    Engine::Ref<GameNetPortal> self = &net;
    GameNetPortal::DelayAction(
        [self, cid] {
            if (GameNetPortal* portal = self.Get()) portal->DisconnectClient(cid);
        },
        5);
}

void NC_KickPlayer::HandleClientKickPlayer(GameNetPortal& net, const Message& data) {
    const std::uint64_t cid = IdOf(*data, "cid");
    net.dicUserClient.Remove(cid);
    // The record is dropped in any scene, but the screen is told only in the lobby with the wait
    // room active.
    if (net.typeScene == TypeScene::Lobby && IRoomScreens::Current().IsWaitRoomActive()) IRoomScreens::Current().OnHandleKickPlayer(cid);
}

// ---- Ownership ----------------------------------------------------------------------------------

void NC_ChangeHost::RequestChangeHost(GameNetPortal& net, std::uint64_t id) {
    auto data = NWObject::NewInstance();
    data->PutULong("cid", id);
    net.SendToHost(EventName(EventNW::ChangeHost), data);
}

void NC_ChangeHost::HandleServerChangeHost(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    const std::uint64_t cid = IdOf(*data, "cid");
    DataGameNetwork* target = net.dicUserServer.Find(cid);
    if (!IsOwner(net, clientID) || !target) return;
    // IsOwner has just found this record, so Find cannot return null here. The old flag is cleared
    // before the new one is set, so a host who names itself stays host instead of leaving the room
    // without one.
    net.dicUserServer.Find(clientID)->isHost = false;
    target->isHost = true;
    // The client handler needs both ids to move the host mark, so the server adds the sender's id
    // to the message before passing it on.
    data->PutULong("loseH", clientID);
    net.SendToAll(EventName(EventNW::ChangeHost), data);
}

void NC_ChangeHost::HandleClientChangeHost(GameNetPortal& net, const Message& data) {
    const std::uint64_t cid = IdOf(*data, "cid");
    const std::uint64_t loseH = IdOf(*data, "loseH");
    if (!net.dicUserClient.Contains(cid) || !IRoomScreens::Current().IsWaitRoomActive()) return;
    // Rewrites the flag of every known user, which leaves exactly one host. The check above that
    // `cid` is known matters here: an unknown id would clear the flag everywhere.
    for (auto& [id, user] : net.dicUserClient) user.isHost = id == cid;
    IRoomScreens::Current().OnChangeHost(cid, loseH, false);
}

// ---- Player or spectator ------------------------------------------------------------------------

void NC_ChangeSpectator::RequestChangeSpectator(GameNetPortal& net, bool b) {
    auto data = NWObject::NewInstance();
    data->PutBool("isS", b);
    net.SendToHost(EventName(EventNW::ChangeSpectator), data);
}

void NC_ChangeSpectator::HandleServerChangeSpectator(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    if (DataGameNetwork* sender = net.dicUserServer.Find(clientID)) {
        const bool wanted = FlagOf(*data, "isS");
        data->PutULong("uid", clientID);
        // Each direction has its own limit, tested with the sender already counted on the new
        // side. With room size 4 and 4 players racing, a spectator who wants to race gives 4 + 1
        // <= 4, false, and stays a spectator.
        const bool allowed = wanted ? net.dicUserServer.Spectators() + 1 <= GameNetPortal::MaxSpectator
                                    : net.dicUserServer.Players() + 1 <= net.trackData.totalPlayer;
        // A request for the role the sender already has changes nothing and is not sent on.
        if (allowed && sender->isSpectator != wanted) {
            sender->isSpectator = wanted;
            net.SendToAll(EventName(EventNW::ChangeSpectator), data);
        }
    }
    // Runs whether the change was made, refused or came from an unknown sender.
    net.CallSyncStateRoom(net.dicUserServer, false);
}

void NC_ChangeSpectator::HandleClientChangeSpectator(GameNetPortal& net, const Message& data) {
    const std::uint64_t uid = IdOf(*data, "uid");
    const bool isS = FlagOf(*data, "isS");
    if (!IRoomScreens::Current().IsWaitRoomActive()) return;
    DataGameNetwork* record = net.dicUserClient.Find(uid);
    if (!record) return;
    record->isSpectator = isS;
    IRoomScreens::Current().OnHandleSpectator(uid, isS);
}

// ---- Leave notice -------------------------------------------------------------------------------

void NC_UserDisconnect::HandleClientPlayerDisconnect(GameNetPortal& net, const Message& data) {
    const std::uint64_t cid = IdOf(*data, "cid");
    // Outside the lobby's wait room the notice is ignored and the record stays in dicUserClient,
    // unlike a kick, which removes it in any scene.
    if (net.typeScene != TypeScene::Lobby || !IRoomScreens::Current().IsWaitRoomActive()) return;
    IRoomScreens::Current().RemovePlayer(cid);
    net.dicUserClient.Remove(cid);
}

// ---- Car change ---------------------------------------------------------------------------------

void NC_ChangeCar::RequestChangeCar(GameNetPortal& net) {
    auto data = NWObject::NewInstance();
    data->PutLong("carID", ILocalPlayer::Current().SelectedCarId());
    data->PutNWObject("dcc", CarLookToNWObject(ILocalPlayer::Current().SelectedLook()));
    net.SendToHost(EventName(EventNW::ChangeCar), data);
}

void NC_ChangeCar::HandleServerChangeCar(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    DataGameNetwork* sender = net.dicUserServer.Find(clientID);
    if (!sender) return;
    // Car and look are both read before either is stored, so a message with a bad look cannot
    // leave the new car paired with the old car's look.
    const std::int64_t carID = LongOf(*data, "carID");
    UserCarCustomize look = LookOf(*data);
    sender->carID = carID;
    sender->CarCustomize = std::move(look);
    // The sender's own message is passed on with its client id added, so the other clients know
    // whose car changed.
    data->PutULong("cid", clientID);
    net.SendToAll(EventName(EventNW::ChangeCar), data);
}

void NC_ChangeCar::HandleClientChangeCar(GameNetPortal& net, const Message& data) {
    const std::uint64_t cid = IdOf(*data, "cid");
    const std::int64_t carID = LongOf(*data, "carID");
    UserCarCustomize look = LookOf(*data);
    DataGameNetwork* record = net.dicUserClient.Find(cid);
    if (!record) return;
    record->carID = carID;
    record->CarCustomize = std::move(look);
    // The record is updated even when the wait room is not active; only the redraw depends on it.
    if (IRoomScreens::Current().IsWaitRoomActive()) IRoomScreens::Current().OnHandleChangeCar(cid, *record);
}

// ---- Chat ---------------------------------------------------------------------------------------

void NC_Chat::RequestChat(GameNetPortal& net, const std::string& message) {
    auto data = NWObject::NewInstance();
    data->PutUtfString("name", ILocalPlayer::Current().ProfileName());
    data->PutUtfString("message", message);
    net.SendToHost(EventName(EventNW::Chat), data);
}

void NC_Chat::HandleServerChat(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    const DataGameNetwork* sender = net.dicUserServer.Find(clientID);
    if (!sender) return;
    const std::string message = TextOf(*data, "message");
    const std::size_t units = Vexor::Lib::TextUnits::Length(message);
    // Empty messages and those over the limit are dropped for everyone and only logged; a message
    // of exactly MaxUnits still passes.
    if (units == 0 || units > MaxUnits) {
        Log::Warning("[NC_Chat] Dropped a chat message of {0} units from {1}", units, clientID);
        return;
    }
    // The name shown comes from the server's record of the sender, not from the name in the
    // request, and is empty when the record has none.
    data->PutUtfString("name", sender->userName.value_or(""));
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Milliseconds since 1970 by the server's clock, so all readers get the same instant; ChatLine
    // turns it into local time.
    data->PutLong("time", std::chrono::floor<std::chrono::milliseconds>(now).count());
    net.SendToAll(EventName(EventNW::Chat), data);
}

void NC_Chat::HandleClientChat(GameNetPortal&, const Message& data) {
    const std::string line = ChatLine(LongOf(*data, "time"), TextOf(*data, "name"), TextOf(*data, "message"));
    if (IRoomScreens::Current().IsWaitRoomActive()) IRoomScreens::Current().OnHandleChat(line);
}

// ---- Track settings -----------------------------------------------------------------------------

void NC_SyncTrackSetting::RequestSyncTrackSettings(GameNetPortal& net, const TrackDataNetwork& trackData) {
    // Stored at once, without waiting for the server, which runs its own check before it passes
    // the settings on to the room.
    net.trackData = trackData;
    auto data = NWObject::NewInstance();
    data->PutUtfString("data", trackData.toJson());
    net.SendToHost(EventName(EventNW::SyncTrackSetting), data);
}

void NC_SyncTrackSetting::HandleServerSyncTrackSetting(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    // Only the host's settings count; those of any other client are dropped without an answer.
    if (!IsOwner(net, clientID)) return;
    const std::optional<TrackDataNetwork> read =
        ReadSettings(TextOf(*data, "data"), net.dicUserServer.Players(), "client " + std::to_string(clientID));
    if (!read) return;
    net.trackData = *read;
    net.SendToAll(EventName(EventNW::SyncTrackSetting), data);
    net.CallSyncStateRoom(net.dicUserServer, false);
}

void NC_SyncTrackSetting::HandleClientTrackSetting(GameNetPortal& net, const Message& data) {
    if (!ApplyServerSettings(net, TextOf(*data, "data"))) return;
    // Reached only when the settings were accepted, so refused ones leave both trackData and
    // map_id unchanged.
    net.map_id = net.trackData.chapterIndex;
    if (IRoomScreens::Current().IsWaitRoomActive()) IRoomScreens::Current().HandleTrackSetting(net.trackData);
}

}  // namespace Vexor::Drivora2
