/*
 * Drives a multiplayer race from gathering to results, with a server half and a client half for
 * the messages. The server collects ranked players, waits at barriers for scene loads and intros,
 * sends the countdown, relays inputs, has a referee judge progress and finishes, and sends the
 * final list. The client answers each stage, and its display callbacks trigger the next request.
 * All state sits in the GameNetPortal: raceUnderWay and raceNumber keep late timers out of another
 * race, and isStartRace keeps the countdown from starting twice. Handlers read a whole list before
 * changing the portal, so a malformed row leaves it as it was.
 */
#include "multiplayer/RaceMessages.h"

#include <exception>
#include <random>
#include <utility>
#include <vector>

#include "backend/connection/WSLog.h"
#include "backend/rest/RestClient.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "multiplayer/MessageReads.h"
#include "netformat/NWArray.h"
#include "race/ports/StoryRaces.h"

namespace Vexor::Drivora2 {
namespace {

using Engine::Log;
using TQNetwork::Entities::Data::NWArray;
using namespace MessageReads;

// The five messages 4, 3, 2, 1, 0 have four gaps, so the race starts 6 s after the first.
constexpr float kCountdownStep = 1.5f;  // s between countdown messages

std::mt19937& Random() {
    // Seeded once, on first use, and shared by all later draws.
    static std::mt19937 random{std::random_device{}()};
    return random;
}

// A drop of a peer's per-frame message, logged for the first of a sender and then every 100th,
// so that a flood does not flood the log.
void LogDrop(const char* what, std::uint64_t clientID, const std::string& why) {
    // Counted per message kind and client for the life of the process, so a new race does not
    // restart the count. Drops 1, 100, 200 and so on reach the log.
    static std::map<std::pair<std::string, std::uint64_t>, std::uint64_t> counts;
    const std::uint64_t n = ++counts[{what, clientID}];
    if (n == 1 || n % 100 == 0) Log::Warning("[{0}] Dropped from client {1}: {2} ({3} dropped)", what, clientID, why, n);
}

// Runs `action` when the portal is alive and the race `race` still under way.
template <typename Action>
auto OnRace(GameNetPortal& net, Action action) {
    Engine::Ref<GameNetPortal> self = &net;
    // The race number is taken now and compared when the action runs. A timer or delay left over
    // from an earlier race then does nothing, and the Ref covers a portal that is gone by that
    // time.
    const int race = net.raceNumber;
    return [self, race, action]() mutable {
        GameNetPortal* portal = self.Get();
        if (portal && portal->raceNumber == race && portal->raceUnderWay) action(*portal);
    };
}

bool EveryUser(const UserTable& table, bool DataGameNetwork::*flag) {
    // Spectators count as well, so a barrier waits for them too. An empty table passes.
    for (const auto& [id, user] : table)
        if (!(user.*flag)) return false;
    return true;
}

// Each step is due a whole number of steps after the first, on real time, so a late frame
// delays one step only and the spacing does not drift.
Engine::Routine CountDown(Engine::Ref<GameNetPortal> self, int race) {
    // If step 3 goes out late, at 1.7 s, the wait is 0 + 2 * 1.5 - 1.7 = 1.3 s, and step 2 still
    // goes out at 3.0 s.
    const double first = Engine::Time::RealtimeSinceStartup();
    for (int step = 4; step >= 0; --step) {
        // Looked up again after each wait, because the portal may be gone or the race over by
        // then; the countdown then stops without a further message.
        GameNetPortal* net = self.Get();
        if (!net || net->raceNumber != race || !net->raceUnderWay) co_return;
        auto message = NWObject::NewInstance();
        message->PutInt("countdown", step);
        net->SendToAll(EventName(EventNW::SyncStartRace), message);
        if (step == 0) {
            // The referee's clock starts with step 0. Node reports and finish claims are later
            // judged on this same TimeSinceStart clock, not on the clients' clocks.
            net->referee.Start(Engine::Time::TimeSinceStart());
            Log::Info("[NC_SyncStartRace] The race starts");
        }
        if (step > 0)
            co_await Engine::WaitRealSeconds(
                static_cast<float>(first + (5 - step) * kCountdownStep - Engine::Time::RealtimeSinceStartup()));
    }
}

// The gathering of a ranked room is complete: its race is set up and sent to everyone.
void SendFindRank(GameNetPortal& net) {
    // Reached from a full room and from the gathering timer, so the timer is cancelled first to
    // keep it from sending a second race.
    net.UnRegisterLoading("Prepare");
    if (net.dicUserServer.Empty()) return;
    auto message = NWObject::NewInstance();
    auto list = NWArray::NewInstance();
    for (const auto& [id, user] : net.dicUserServer) {
        auto row = NWObject::NewInstance();
        row->PutULong("cid", id);
        row->PutText("data", user.toJson());
        list->AddNWObject(row);
    }
    message->PutNWArray("lstUser", list);
    // Has to come before trackData is written to the message, since it draws the race that the
    // clients will load.
    NC_Prepare::InitTrackMapRanking(net);
    message->PutText("trackData", net.trackData.toJson());
    // Comes before the send, because clients answer the message with a scene change that the
    // server ignores unless raceUnderWay is set.
    net.BeginRaceSetUp();
    net.SendToAll(EventName(EventNW::UpdateUserFindRank), message);
}

}  // namespace

EGameResult FallbackResult(int place, int entries) {
    // A list of one row wins whatever the place, even place 0.
    if (entries < 2) return EGameResult::Win;
    // The upper half wins, rounded down and at most three: 2 or 3 entries give 1 winner, 4 or 5
    // give 2, and 6 or more give 3. Place 0, meaning not found, loses.
    const int winners = entries < 6 ? entries / 2 : 3;
    return place >= 1 && place <= winners ? EGameResult::Win : EGameResult::Lose;
}

// ---- Ranked gathering -----------------------------------------------------------------------

void NC_Prepare::HandleServerPrepare(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    if (!net.isRank) {
        Log::Warning("[NC_Prepare] \"Prepare\" from client {0} ignored: the room is not ranked", clientID);
        return;
    }
    // A message with data joins the gathering or replaces the sender's record; one without data
    // leaves it.
    if (data) {
        DataGameNetwork record = ReadJoinRecord(*data);
        // Set here whatever the record says: sending "Prepare" is what makes a player ready.
        record.isReadyJoinGame = true;
        net.dicUserServer.Set(clientID, std::move(record));
    } else {
        net.dicUserServer.Remove(clientID);
    }
    // Below the full count the room waits up to 60 s and then starts with whoever is there. When
    // the last player leaves, the timer goes too, as there is nobody to start for.
    if (static_cast<int>(net.dicUserServer.Size()) < net.totalPlayer) {
        if (net.dicUserServer.Empty()) {
            net.UnRegisterLoading("Prepare");
            return;
        }
        Engine::Ref<GameNetPortal> self = &net;
        net.RegisterLoading(
            "Prepare", 60,
            [self] {
                // The callback needs only a living portal; SendFindRank itself handles a table
                // that has emptied in the meantime.
                if (GameNetPortal* portal = self.Get()) SendFindRank(*portal);
            },
            false);
        return;
    }
    SendFindRank(net);
}

void NC_Prepare::InitTrackMapRanking(GameNetPortal& net) {
    TrackDataNetwork track;
    track.chapterIndex = net.map_id;
    // Probes indices from 0 until one has no configured mode, so a chapter's races must be
    // numbered without gaps. With 0, 1 and 2 configured, races becomes 3 and the draw below runs
    // from 0 to 2.
    int races = 0;
    while (IStoryRaces::Current().ConfiguredTrackMode(net.map_id, races)) ++races;
    if (races == 0) Log::Error("[NC_Prepare] Chapter {0} has no race; the ranked race takes race 0", net.map_id);
    // Both bounds of the distribution are included, hence races - 1. With no race the upper bound
    // would be -1, below the lower one, which the distribution does not allow; so 0 is taken
    // without a draw.
    track.raceIndex = races > 0 ? std::uniform_int_distribution<int>(0, races - 1)(Random()) : 0;
    // HandleServerPlayerFinish ends the race as soon as this many finishes are in.
    track.totalPlayer = net.dicUserServer.Players();
    track.trackMode = RacingTrackMode::Normal;
    track.loopCount = std::uniform_int_distribution<int>(1, 3)(Random());
    net.trackData = track;
}

void NC_Prepare::HandleClientUpdateUserFindRank(GameNetPortal& net, const Message& data) {
    const std::shared_ptr<NWArray> list = ListOf(*data, "lstUser");
    // The rows and the track are parsed into locals first, so an error in a later row cannot leave
    // the client table half updated.
    std::vector<std::pair<std::uint64_t, DataGameNetwork>> rows;
    for (std::int32_t i = 0; i < list->Size(); ++i) {
        const std::shared_ptr<NWObject> row = list->GetNWObject(i);
        if (!row) throw MalformedMessage("a \"lstUser\" row is not an object");
        Need(*row, "data");
        rows.emplace_back(IdOf(*row, "cid"), DataGameNetwork::DeserializeObject(*row->GetUtfString("data")));
    }
    TrackDataNetwork track = net.trackData;
    const std::string text = data->ContainsKey("trackData") ? data->GetUtfString("trackData").value_or("") : "";
    if (!text.empty()) track = TrackDataNetwork::DeserializeObject(text);
    for (auto& [id, record] : rows) net.dicUserClient.Set(id, std::move(record));
    // Without a track the message only updates the player records; the track, the map and the
    // screen stay as they are.
    if (text.empty()) return;
    net.trackData = track;
    net.map_id = track.chapterIndex;
    IRoomScreens::Current().ShowWaitRoom();
}

// ---- Scene change -----------------------------------------------------------------------------

void NC_ChangeScene::RequestChangeScene(GameNetPortal& net, TypeScene typeScene) {
    auto data = NWObject::NewInstance();
    data->PutInt("scene", static_cast<std::int32_t>(typeScene));
    net.SendToHost(EventName(EventNW::ChangeScene), data);
    // Going to the lobby takes effect here at once. For the game scene the client waits: typeScene
    // changes when the server's StartGame arrives.
    if (typeScene != TypeScene::Lobby) return;
    // Clears the flags of all known players, not just the local one, so the next race does not
    // begin with the last one's states.
    for (auto& [id, user] : net.dicUserClient) {
        user.isReadyJoinGame = false;
        user.isSuccessLoadGame = false;
        user.isChangedInGameScene = false;
    }
    net.typeScene = TypeScene::Lobby;
}

void NC_ChangeScene::HandleServerChangeScene(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    const std::int32_t scene = IntOf(*data, "scene");
    if (scene != 0 && scene != 1) return;
    DataGameNetwork* sender = net.dicUserServer.Find(clientID);
    if (!sender) return;
    if (scene == 1) {
        if (!net.raceUnderWay) {
            Log::Warning("[NC_ChangeScene] \"ChangeScene\" 1 from client {0} ignored: no race start is under way", clientID);
            return;
        }
        sender->isSuccessLoadGame = true;
        // Old positions and finishes are cleared until the countdown begins. After that a late
        // load message must not wipe the running race's data.
        if (!net.isStartRace) {
            net.dicNodePos.clear();
            net.lstPlayerFinish.clear();
        }
        // Slots are numbered afresh on each load message, without gaps and skipping spectators. Of
        // three users with a spectator in the middle, the first gets 0, the last gets 1 and the
        // spectator keeps its old number.
        std::uint8_t slot = 0;
        for (auto& [id, user] : net.dicUserServer)
            if (!user.isSpectator) user.stt = slot++;
        auto list = NWArray::NewInstance();
        for (const auto& [id, user] : net.dicUserServer) {
            auto row = NWObject::NewInstance();
            row->PutULong("id", id);
            row->PutByte("stt", user.stt);
            list->AddNWObject(row);
        }
        // The client's own message is extended and sent on, so "scene" is still in it;
        // HandleClientStartChangeScene reads both keys.
        data->PutNWArray("lst", list);
        net.typeScene = TypeScene::Game;
        net.SendToAll(EventName(EventNW::StartGame), data);
        net.CallSyncStateRoom(net.dicUserServer, false);
    } else {
        net.typeScene = TypeScene::Lobby;
        sender->isReadyJoinGame = false;
        sender->isSuccessLoadGame = false;
        sender->isChangedInGameScene = false;
        sender->isSuccessLoadIntroMap = false;
        sender->isSuccessLoadIntroCar = false;
        net.CallSyncStateRoom(net.dicUserServer, false);
        net.isStartRace = false;
    }
    // Refreshes the snapshot after the flags and slots have changed. Node reports and the final
    // ranking look players up in dicCache, not in the live table.
    net.CacheUser();
}

void NC_ChangeScene::HandleClientChangeScene(GameNetPortal& net, const Message& data) {
    if (IntOf(*data, "scene") != 1) return;
    // The race is set up before the answer goes out, because that answer makes the server send
    // StartGame, on which the client loads the race scene.
    IRaceClient::Current().SetUpRace(net.trackData);
    net.map_id = net.trackData.chapterIndex;
    auto answer = NWObject::NewInstance();
    answer->PutInt("scene", 1);
    net.SendToHost(EventName(EventNW::ChangeScene), answer);
    // The snapshot and the result rows hold this race's only.
    net.dicCache.Clear();
    net.CacheUser();
    net.lstResultDataBase.clear();
}

void NC_StartGame::HandleClientStartChangeScene(GameNetPortal& net, const Message& data) {
    const std::int32_t scene = IntOf(*data, "scene");
    const std::shared_ptr<NWArray> list = ListOf(*data, "lst");
    // All slots are read before typeScene changes, so a bad row leaves the client in its old
    // scene.
    std::vector<std::pair<std::uint64_t, std::uint8_t>> slots;
    for (std::int32_t i = 0; i < list->Size(); ++i) {
        const std::shared_ptr<NWObject> row = list->GetNWObject(i);
        if (!row) throw MalformedMessage("a \"lst\" row is not an object");
        Need(*row, "stt");
        slots.emplace_back(IdOf(*row, "id"), row->GetByte("stt"));
    }
    net.typeScene = scene == 1 ? TypeScene::Game : TypeScene::Lobby;
    if (net.typeScene != TypeScene::Game) return;
    net.ResetNetworkTransform();
    // Done before the load, whose callback may run at once. Ids that this client has no record for
    // are skipped.
    for (const auto& [id, stt] : slots)
        if (DataGameNetwork* record = net.dicUserClient.Find(id)) record->stt = stt;
    // Copied for the callback, which thus needs neither the portal nor its current track when the
    // scene finishes loading.
    const int chapter = net.trackData.chapterIndex, race = net.trackData.raceIndex;
    const bool isRank = net.isRank;
    IRaceClient::Current().LoadRaceScene(chapter, race, [isRank, chapter, race] {
        WSLog::WriteLog("Start multiplayer: isRank:" + std::string(isRank ? "True" : "False") + " - C" + std::to_string(chapter) + " - M" +
                        std::to_string(race));
        IRaceClient::Current().OnRaceSceneLoaded(isRank, chapter, race);
    });
}

// ---- Load barrier -----------------------------------------------------------------------------

void NC_ReadyToRace::RequestReadyToRace(GameNetPortal& net) {
    Log::Info("Send Ready");
    // Reports the scene as loaded and starts the fly-through without waiting for the others. The
    // end of the fly-through is the report for the next barrier.
    net.SendToHost(EventName(EventNW::ReadyToRace), NWObject::NewInstance());
    Engine::Ref<GameNetPortal> self = &net;
    IRaceClient::Current().ShowIntroMap([self] {
        if (GameNetPortal* portal = self.Get()) portal->RequestSyncStartRace(true);
    });
}

void NC_ReadyToRace::HandleServerReadyToRace(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    DataGameNetwork* sender = net.dicUserServer.Find(clientID);
    // A client that was dropped, or one that reports after the race has ended, changes nothing.
    if (!sender || !net.raceUnderWay) return;
    sender->isChangedInGameScene = true;
    auto list = NWArray::NewInstance();
    for (const auto& [id, user] : net.dicUserServer) {
        auto row = NWObject::NewInstance();
        row->PutULong("id", id);
        row->PutBool("state", user.isChangedInGameScene);
        list->AddNWObject(row);
    }
    data->PutNWArray("lst", list);
    // Passes no continuation, so the barrier does not wait for the backend's answer.
    net.CallCloseRoomOnBackend(nullptr);
    // The last report releases everyone at once. Until then the sender gets no answer and a 120 s
    // limit applies.
    if (EveryUser(net.dicUserServer, &DataGameNetwork::isChangedInGameScene)) {
        net.UnRegisterLoading("ReadyToRace");
        net.SendToAll(EventName(EventNW::ReadyToRace), data);
        return;
    }
    net.RegisterLoading("ReadyToRace", 120,
                        OnRace(net,
                               [data](GameNetPortal& portal) {
                                   // The ids are collected first, because removing users while
                                   // walking the table would disturb the loop.
                                   std::vector<std::uint64_t> dropped;
                                   for (const auto& [id, user] : portal.dicUserServer)
                                       if (!user.isChangedInGameScene) dropped.push_back(id);
                                   for (const std::uint64_t id : dropped) {
                                       // Guarded client by client, so that one failed disconnect
                                       // does not keep the others from being dropped or the rest
                                       // from being released.
                                       try {
                                           Log::Warning("[NC_ReadyToRace] Client {0} did not load the race in 120 s: dropped", id);
                                           portal.dicUserServer.Remove(id);
                                           portal.DisconnectClient(id);
                                       } catch (const std::exception& e) {
                                           Log::Error("[NC_ReadyToRace] Dropping client {0}: {1}", id, e.what());
                                       }
                                   }
                                   // The states sent are those listed when this timer was
                                   // registered, so the clients dropped above are still in the
                                   // list.
                                   portal.SendToAll(EventName(EventNW::ReadyToRace), data);
                                   portal.UnRegisterLoading("ReadyToRace");
                               }),
                        false);
}

void NC_ReadyToRace::HandleClientReadyToRace(GameNetPortal& net, const Message& data) {
    const std::shared_ptr<NWArray> list = ListOf(*data, "lst");
    std::vector<std::pair<std::uint64_t, bool>> states;
    for (std::int32_t i = 0; i < list->Size(); ++i) {
        const std::shared_ptr<NWObject> row = list->GetNWObject(i);
        if (!row) throw MalformedMessage("a \"lst\" row is not an object");
        states.emplace_back(IdOf(*row, "id"), FlagOf(*row, "state"));
    }
    // The server's isChangedInGameScene state is stored in isSuccessLoadGame on the client. Ids
    // without a local record are skipped.
    for (const auto& [id, state] : states)
        if (DataGameNetwork* record = net.dicUserClient.Find(id)) record->isSuccessLoadGame = state;
    IRaceClient::Current().HideLoadingThenEnableAudio();
}

// ---- Intro barriers and countdown ------------------------------------------------------------

void NC_SyncStartRace::RequestSyncStartRace(GameNetPortal& net, bool phaseIntroMap) {
    // The local record is marked without waiting for the server; a client that has no record of
    // itself still sends the report.
    if (DataGameNetwork* own = net.dicUserClient.Find(net.LocalClientId())) {
        if (phaseIntroMap)
            own->isSuccessLoadIntroMap = true;
        else
            own->isSuccessLoadIntroCar = true;
    }
    auto data = NWObject::NewInstance();
    data->PutBool("phaseIntroMap", phaseIntroMap);
    net.SendToHost(EventName(EventNW::SyncStartRace), data);
}

void NC_SyncStartRace::HandleServerSyncStartRace(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    // Read before the sender is checked, so a message without the flag throws even when it would
    // have been ignored.
    const bool phaseIntroMap = FlagOf(*data, "phaseIntroMap");
    Log::Info("RequestSyncStartRace (phaseIntroMap) {0}", phaseIntroMap);
    DataGameNetwork* sender = net.dicUserServer.Find(clientID);
    if (!sender || !net.raceUnderWay) return;
    if (phaseIntroMap)
        sender->isSuccessLoadIntroMap = true;
    else
        sender->isSuccessLoadIntroCar = true;
    // The map barrier comes first: while one user has not finished the fly-through, reports of
    // either phase only keep the 60 s timer registered.
    if (!EveryUser(net.dicUserServer, &DataGameNetwork::isSuccessLoadIntroMap)) {
        net.RegisterLoading("SyncStartRace", 60,
                            OnRace(net,
                                   [data](GameNetPortal& portal) {
                                       // On timeout the stored message goes to everyone although
                                       // someone is missing, and the countdown follows 6 s later
                                       // without waiting for car intro reports. isStartRace is
                                       // tested again after the delay, since the last report may
                                       // have started the race in between.
                                       if (portal.isStartRace) return;
                                       portal.UnRegisterLoading("SyncStartRace");
                                       portal.SendToAll(EventName(EventNW::SyncStartRace), data);
                                       GameNetPortal::DelayAction(OnRace(portal,
                                                                         [](GameNetPortal& later) {
                                                                             if (later.isStartRace) return;
                                                                             later.isStartRace = true;
                                                                             StartCountDownServer(later);
                                                                         }),
                                                                  6);
                                   }),
                            true);
        return;
    }
    if (phaseIntroMap) {
        // The completing report goes to everyone as it came; its true "phaseIntroMap" makes the
        // clients start the car presentation. The timer is left registered, so it also bounds the
        // wait for the car intros.
        net.SendToAll(EventName(EventNW::SyncStartRace), data);
    } else if (EveryUser(net.dicUserServer, &DataGameNetwork::isSuccessLoadIntroCar) && !net.isStartRace) {
        // Set before the countdown starts, so neither a repeated report nor the timer's delayed
        // action can start a second one.
        net.isStartRace = true;
        net.UnRegisterLoading("SyncStartRace");
        StartCountDownServer(net);
    }
}

void NC_SyncStartRace::StartCountDownServer(GameNetPortal& net) {
    Log::Info("[NC_SyncStartRace] Countdown");
    // Bound to the current race number, so this countdown ends by itself once another race begins.
    Engine::Routines::Start(CountDown(Engine::Ref<GameNetPortal>(&net), net.raceNumber));
}

void NC_SyncStartRace::HandleClientSyncStartRace(GameNetPortal& net, const Message& data) {
    try {
        // The dump serves the log only; if it throws, the message is still handled.
        Log::Info("{0}", data->GetDump());
    } catch (const std::exception&) {}
    IRaceClient& race = IRaceClient::Current();
    // One event name carries two messages: a true "phaseIntroMap" starts the car presentation, and
    // otherwise a "countdown" step is required.
    if (data->ContainsKey("phaseIntroMap") && FlagOf(*data, "phaseIntroMap")) {
        Engine::Ref<GameNetPortal> self = &net;
        race.StartCarIntro([self] {
            if (GameNetPortal* portal = self.Get()) portal->RequestSyncStartRace(false);
        });
        return;
    }
    const std::int32_t step = IntOf(*data, "countdown");
    // Steps outside 4 to 0 are ignored without an error.
    if (step < 0 || step > 4) return;
    race.CountDown(step);
}

// ---- In-race relay ----------------------------------------------------------------------------

void NC_SyncInput::RequestSyncInput(GameNetPortal& net, std::uint64_t id, const CarInput& input, bool useNitro) {
    // The order of the writes is the wire format: HandleClientSyncInput reads the same fields in
    // the same order, and the server reads the leading id. A new field has to be added on both
    // sides and to kSyncInputBytes.
    ByteArray data;
    data.WriteULong(id);
    data.WriteFloat(input.RawSteer);
    data.WriteFloat(input.Steer);
    data.WriteFloat(input.Accel);
    data.WriteBool(input.Dritf);
    data.WriteBool(useNitro);
    // Unreliable, so a lost input is not sent again.
    net.SendToHost(EventName(EventNW::SyncInput), data, Engine::NetworkDelivery::Unreliable);
}

void NC_SyncInput::HandleServerSyncInput(GameNetPortal& net, std::uint64_t clientID, const std::string& IDPacket, ByteArray& dataPacket) {
    // Checked before any read, so a short packet never reaches the reads below. Longer packets
    // pass.
    if (dataPacket.Length() < kSyncInputBytes) {
        LogDrop("NC_SyncInput", clientID, std::to_string(dataPacket.Length()) + " bytes, not " + std::to_string(kSyncInputBytes));
        return;
    }
    if (!net.dicUserServer.Contains(clientID)) return;
    dataPacket.SetPosition(0);
    const std::uint64_t id = dataPacket.ReadULong();
    // Reading the id moved the position, so it is set back before the packet is handed on for
    // relaying.
    dataPacket.SetPosition(0);
    // Receivers choose the car to drive by this id, so an input may name only its sender;
    // otherwise one client could steer another's car.
    if (id != clientID) {
        LogDrop("NC_SyncInput", clientID, "it names client " + std::to_string(id));
        return;
    }
    Engine::NetworkManager* manager = net.networkManager.Get();
    if (!manager) return;
    // Written once for all receivers, under the packet id it came with. The server does not
    // interpret the steering values.
    const Engine::NetworkWriter relay = TQNetwork::GameNetProcess::GetWriter(IDPacket, dataPacket);
    const std::string_view dP = TQNetwork::GameNetProcess::NetworkEventName(TQNetwork::GameNetProcess::NetworkEvent::dP);
    static std::vector<std::uint64_t> targets;  // kept between messages: no allocation per relay
    // The list is shared by all calls, so the last relay's receivers have to go first. The sender
    // is left out below, as it already has its own input.
    targets.clear();
    for (const auto& [id2, user] : net.dicUserServer)
        if (id2 != clientID) targets.push_back(id2);
    manager->SendNamedMessageToMany(dP, targets, relay.Data(), Engine::NetworkDelivery::Unreliable);
}

void NC_SyncInput::HandleClientSyncInput(GameNetPortal&, ByteArray& dataPacket) {
    if (dataPacket.Length() < kSyncInputBytes) {
        Log::Warning("[NC_SyncInput] Dropped a {0}-byte input from the server", dataPacket.Length());
        return;
    }
    // The fields are read in the order in which RequestSyncInput wrote them.
    dataPacket.SetPosition(0);
    const std::uint64_t id = dataPacket.ReadULong();
    const float rawSteer = dataPacket.ReadFloat();
    const float steer = dataPacket.ReadFloat();
    const float accel = dataPacket.ReadFloat();
    const bool drift = dataPacket.ReadBool();
    const bool useNitro = dataPacket.ReadBool();
    IRaceClient::Current().OnHandleSyncInput(id, rawSteer, steer, accel, drift, useNitro);
}

void NC_SyncNodePos::RequestSyncNodePos(GameNetPortal& net, int nodePos) {
    ByteArray data;
    data.WriteInt(nodePos);
    net.SendToHost(EventName(EventNW::SyncNodePos), data);
}

void NC_SyncNodePos::HandleServerSyncNodePos(GameNetPortal& net, std::uint64_t clientID, ByteArray& dataPacket) {
    if (dataPacket.Length() < kSyncNodePosBytes) {
        LogDrop("NC_SyncNodePos", clientID, std::to_string(dataPacket.Length()) + " bytes, not " + std::to_string(kSyncNodePosBytes));
        return;
    }
    // Uses the race's snapshot, unlike the input relay, which asks the live table: a client
    // outside the snapshot cannot report progress.
    const DataGameNetwork* racer = net.dicCache.Find(clientID);
    if (!racer || racer->isSpectator) {
        LogDrop("NC_SyncNodePos", clientID, racer ? "a spectator" : "not in the race");
        return;
    }
    dataPacket.SetPosition(0);
    const std::int32_t node = dataPacket.ReadInt();
    std::string fault;
    // The referee judges the node at the server's time. A refused node is logged with its reason
    // and leaves dicNodePos untouched.
    if (!net.referee.Report(clientID, node, Engine::Time::TimeSinceStart(), fault)) {
        LogDrop("NC_SyncNodePos", clientID, "node " + std::to_string(node) + " ignored: " + fault);
        return;
    }
    net.dicNodePos[clientID] = node;
}

// ---- Finishes and the end ---------------------------------------------------------------------

void NC_PlayerFinish::RequestPlayerFinish(GameNetPortal& net, float time) {
    const DataGameNetwork* own = net.dicUserClient.Find(net.LocalClientId());
    if (!own) {
        Log::Error("Request player finish not Find: {0}", net.LocalClientId());
        return;
    }
    // Spectators send no finish; the server ignores one from them as well.
    if (own->isSpectator) return;
    auto data = NWObject::NewInstance();
    data->PutFloat("time", time);
    net.SendToHost(EventName(EventNW::PlayerFinish), data);
}

void NC_PlayerFinish::HandleServerPlayerFinish(GameNetPortal& net, std::uint64_t clientID, const Message& data) {
    const float claim = FloatOf(*data, "time");
    const DataGameNetwork* sender = net.dicUserServer.Find(clientID);
    if (!sender || sender->isSpectator) return;
    if (!net.raceUnderWay) {
        Log::Warning("[NC_PlayerFinish] Finish of client {0} ignored: no race is under way", clientID);
        return;
    }
    // One finish counts per client. A repeated one is reported to the host and cannot change the
    // stored time.
    for (const LBInGame& row : net.lstPlayerFinish)
        if (row.uid == clientID) {
            net.HostSendMessage("Server has already add player!");
            return;
        }
    // The client's time is only a claim. The referee compares it with the server's clock, and what
    // is stored and sent on is finish.time, not the claimed value.
    const RaceReferee::Finish finish = net.referee.Claim(clientID, claim, Engine::Time::TimeSinceStart());
    if (!finish.accepted) {
        Log::Warning("[NC_PlayerFinish] Finish of client {0} ({1} s) refused: {2}", clientID, claim, finish.fault);
        return;
    }
    net.lstPlayerFinish.push_back({clientID, finish.time, EGameResult::None, 0, 0});
    // With totalPlayer 3, the first two finishes are announced and the third ends the race
    // directly, so the clients get the final list instead of another announcement.
    if (static_cast<int>(net.lstPlayerFinish.size()) >= net.trackData.totalPlayer) {
        ServerEndGame(net);
        return;
    }
    auto message = NWObject::NewInstance();
    message->PutULong("uid", clientID);
    message->PutFloat("time", finish.time);
    net.SendToAll(EventName(EventNW::PlayerFinish), message);
    // Bounds the wait for the remaining racers; those who do not finish in time are ranked by
    // ServerEndGame.
    net.RegisterLoading("EndGame", GameNetPortal::ENDGAMETIME, OnRace(net, [](GameNetPortal& portal) { ServerEndGame(portal); }), false);
}

void NC_PlayerFinish::ServerEndGame(GameNetPortal& net) {
    // The last finish, the timer and a win by default all lead here, and the first to arrive
    // closes the race. Clearing the flag before anything else keeps the result from being sent or
    // reported twice.
    if (!net.raceUnderWay) return;
    net.raceUnderWay = false;
    net.UnRegisterLoading("EndGame");
    const std::vector<LBInGame> rows = CalFinalList(net.lstPlayerFinish, net.ProgressOrder(), net.dicCache);
    // The clients get the result before the backend is asked, so a slow or failed report does not
    // hold up their result screen.
    net.SendToAll(EventName(EventNW::EndGame), EndGameObject(rows));
    const Engine::Json body = LeaderboardBody(net.trackData.chapterIndex, rows, net.dicCache, net.isRank);
    Log::Info("[NC_PlayerFinish] Race result: {0}", body.dump());
    // The answer may come after the session is gone, so the handlers look the portal up again
    // before using it.
    Engine::Ref<GameNetPortal> self = &net;
    const auto failed = [self](const std::string& text, std::int64_t code) {
        Log::Warning("[NC_PlayerFinish] Result report failed: {0} {1}", text, code);
        if (GameNetPortal* portal = self.Get()) portal->HostSendMessage(text + std::to_string(code));
    };
    Engine::Routines::Start(Services::HTTP::RestClient::PUT(
        net.GetHOSTAPI() + "/lb/update", body,
        [self](const std::string& reply) {
            if (GameNetPortal* portal = self.Get()) portal->HostSendMessage(reply);
        },
        failed, failed));
    // Each player has to declare readiness afresh for the next race.
    for (auto& [id, user] : net.dicUserServer) user.isReadyJoinGame = false;
}

void NC_PlayerFinish::HandleClientPlayerFinish(GameNetPortal& net, const Message& data) {
    const std::uint64_t uid = IdOf(*data, "uid");
    // The local player's own finish starts no end countdown on this client.
    if (uid == net.LocalClientId()) return;
    Engine::Ref<GameNetPortal> self = &net;
    IRaceClient::Current().CountDownEndGame([self] {
        GameNetPortal* portal = self.Get();
        IRaceClient& race = IRaceClient::Current();
        // An open popup means a result is already on screen, so this fallback must not replace it.
        if (!portal || race.IsResultPopupActive()) return;
        // Rows from the server's EndGame are preferred; the race's own list is filled in only when
        // none have arrived.
        if (portal->lstResultDataBase.empty()) {
            Log::Warning("Server not return data, client auto fill");
            portal->lstResultDataBase = race.FillAllCarIntoResult();
        }
        // Stays 0 when no car is followed or it has no row, which FallbackResult counts as a loss
        // in a list of two or more. Place 2 of 5 rows is a win, since 5 / 2 = 2 places win.
        int place = 0;
        const std::optional<std::uint64_t> own = race.FollowedPlayerId();
        for (const RaceResultEntry& entry : portal->lstResultDataBase)
            if (own && entry.hasPlayer && entry.playerId == *own) place = entry.Position;
        race.ShowResultPopup(portal->lstResultDataBase, FallbackResult(place, static_cast<int>(portal->lstResultDataBase.size())));
    });
}

void NC_CheckWinInstead::RequestCheckWinInstead(GameNetPortal& net) {
    net.SendToHost(EventName(EventNW::CheckWinInstead), NWObject::NewInstance());
}

void NC_CheckWinInstead::HandleServerCheckWinInstead(GameNetPortal& net, std::uint64_t, const Message&) {
    // The request alone decides nothing: the server ends the race only if its own table is down to
    // one user.
    if (net.dicUserServer.Size() == 1) NC_PlayerFinish::ServerEndGame(net);
}

// Any result other than Win, None included, is returned as Lose with the lose reward. A chapter
// without configured rewards keeps the result and gives no reward.
std::pair<EGameResult, std::optional<MultiTopReward>> RewardOf(EGameResult result, int winnersAbove,
                                                               const std::optional<MultiChapterReward>& rewards) {
    if (result != EGameResult::Win)
        return {EGameResult::Lose, rewards ? std::optional<MultiTopReward>(rewards->ArrLoseRewards) : std::nullopt};
    if (!rewards) return {EGameResult::Win, std::nullopt};
    // The number of winners ahead is the reward index: the first winner takes entry 0, the second
    // entry 1. A winner beyond the list gets none, and a negative number turns into a huge index
    // that fails the same test.
    const auto index = static_cast<std::size_t>(winnersAbove);
    if (index >= rewards->ArrWinRewards.size()) return {EGameResult::Win, std::nullopt};
    return {EGameResult::Win, rewards->ArrWinRewards[index]};
}

void NC_EndGame::HandleClientEndGame(GameNetPortal& net, const Message& data) {
    struct Row {
        std::uint64_t uid;
        float time;
        EGameResult result;
    };
    const std::shared_ptr<NWArray> list = ListOf(*data, "lst");
    // Every row is read before the race is ended, so a malformed list does not stop a running
    // race.
    std::vector<Row> rows;
    for (std::int32_t i = 0; i < list->Size(); ++i) {
        const std::shared_ptr<NWObject> row = list->GetNWObject(i);
        if (!row) throw MalformedMessage("a \"lst\" row is not an object");
        rows.push_back({IdOf(*row, "uid"), FloatOf(*row, "time"), static_cast<EGameResult>(IntOf(*row, "result"))});
    }
    IRaceClient& race = IRaceClient::Current();
    race.EndRace();
    net.lstResultDataBase.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The order of the list is the ranking: row 0 is place 1. Later steps depend on it, so the
        // rows must not be reordered.
        const std::int32_t place = static_cast<std::int32_t>(i) + 1;
        net.lstResultDataBase.push_back({rows[i].uid, race.HasPlayer(rows[i].uid), rows[i].time, place});
        if (DataGameNetwork* cached = net.dicCache.Find(rows[i].uid)) {
            cached->timeEndGame = rows[i].time;
            cached->positionEndGame = place;
        }
    }
    const std::optional<std::uint64_t> followed = race.FollowedPlayerId();
    // Stays None when no car is followed or the followed player has no row.
    EGameResult watched = EGameResult::None;
    for (const Row& row : rows)
        if (followed && row.uid == *followed) watched = row.result;
    const std::uint64_t self = net.LocalClientId();
    const int n = static_cast<int>(rows.size());
    int winnersAbove = 0;
    bool ownRow = false;
    Engine::Ref<GameNetPortal> portal = &net;
    // Makes the callback that runs after the cinematic. It reads the result list at that moment
    // and does nothing if the session is gone by then.
    const auto showResult = [portal](EGameResult result) {
        return [portal, result] {
            GameNetPortal* session = portal.Get();
            if (!session) return;
            IRaceClient::Current().ShowResultPopup(session->lstResultDataBase, result);
            IRaceClient::Current().HideAllNumber();
        };
    };
    // Walks from first to last place, so winnersAbove holds the winners ahead when the local row
    // is reached. With Win, Win, Lose and the local player second, it is 1 and picks the second
    // win reward.
    for (int p = 1; p <= n; ++p) {
        const Row& row = rows[static_cast<std::size_t>(p - 1)];
        if (row.uid != self) {
            // Other players' ratings are moved on this client's records too, by the same place and
            // count formula as the local one.
            if (DataGameNetwork* other = net.dicUserClient.Find(row.uid)) other->MMR += ConfigRanking::GetValueChangeRank(p, n);
            if (row.result == EGameResult::Win) ++winnersAbove;
            continue;
        }
        ownRow = true;
        const EGameResult result = row.result;
        // Copied because the reward action runs later, when the portal's track and map may already
        // be those of another race.
        const int chapter = net.trackData.chapterIndex, mapId = net.map_id, index = winnersAbove;
        GameNetPortal::actionClientEndGame = [result, chapter, mapId, index] {
            // The rewards are looked up when the action runs, not when the race ends, so a missing
            // configuration shows up only then.
            const std::optional<MultiChapterReward> rewards = IRaceClient::Current().ChapterRewards(chapter);
            if (!rewards) Log::Warning("Chapter Reward null data!\n{0}", mapId);
            if (result == EGameResult::Win) Log::Info("Reward Local Index: {0}", index);
            return RewardOf(result, index, rewards);
        };
        const std::int32_t change = ConfigRanking::GetValueChangeRank(p, n);
        if (DataGameNetwork* own = net.dicUserClient.Find(self)) own->MMR += change;
        // Hands out the rating change that was just applied, so a caller shows the same number
        // without working it out again.
        net.actionTrophyEndGame = [result, change] { return std::pair<EGameResult, std::int32_t>(result, change); };
        race.HideAllNumber();
        race.PlayEndCinematic(result, showResult(result));
    }
    // A client with no row of its own, such as a spectator, sees the ending of the player it
    // follows and gets no reward or rating action from this race.
    if (!ownRow) {
        race.HideAllNumber();
        race.PlayEndCinematic(watched, showResult(watched));
    }
    if (net.isRank) race.CountRankedQuest();
}

}  // namespace Vexor::Drivora2
