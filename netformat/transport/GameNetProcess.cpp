/*
 * Runs the network either as a dedicated server or as a client. CreateNetProcess subscribes to the
 * networking layer; a server then passes through InitParams and StartServer to a repeating quit
 * check, while a client waits for StartClient, after which Step makes the connection attempts.
 * Object messages travel as unnamed messages into OnHandleData, byte messages under the name dP
 * into handleDataPacket, and both end in the OnHandleDataPacket overloads. Byte messages with the
 * id snt go another way: a server relays them, a client applies them through dicTransform. Byte
 * sends and the relay share one writer, so a framed body has to be sent before the next is built.
 */
#include "netformat/transport/GameNetProcess.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <span>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "netformat/transport/ByteMessage.h"
#include "netformat/transport/NWMessage.h"

namespace TQNetwork {
namespace {

using Engine::Log;
using Entities::Data::ByteMessage;
using Entities::Data::NWMessage;

// Seconds the auto-quit waits for the backend to answer the room delete.
constexpr float CloseRoomWaitSeconds = 10;

// A non-owning pointer, returned by reference so that creation can set it and DestroyNetProcess or
// the destructor can clear it.
GameNetProcess*& CurrentProcess() {
    static GameNetProcess* current = nullptr;
    return current;
}

// Built at first use, so the arguments can be stored at any point of startup, whatever the order
// of static initialisation.
std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// A decimal 32-bit integer with optional surrounding white space and sign; 0 when it is not one.
int ReadInt32(std::string_view text) {
    // A fixed list of characters keeps the result independent of the locale and avoids passing a
    // negative char to std::isspace.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    // The whole text must be consumed and the value must fit: " 42 " gives 42, while "42x" stops
    // before the x and "3000000000" overflows, so both give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

}  // namespace

// Both ends of a connection must use the same names, since registering, sending and recognising
// messages all go through this function.
std::string_view GameNetProcess::NetworkEventName(NetworkEvent event) { return event == NetworkEvent::dP ? "dP" : "snt"; }

// Replaces the whole list. For a server this has to happen before CreateNetProcess, because
// InitParams reads the list there.
void GameNetProcess::SetCommandLine(std::vector<std::string> arguments) { Arguments() = std::move(arguments); }
const std::vector<std::string>& GameNetProcess::CommandLine() { return Arguments(); }

// The order matters: the listeners are added before the server starts, so that a start
// notification raised during StartServer is heard, and InitParams comes before StartServer, which
// needs the port and the number of players.
void GameNetProcess::CreateNetProcess() {
    Engine::GameObject& object = Owner().GetGameObject();
    Engine::NetworkManager* net = object.GetComponent<Engine::NetworkManager>();
    if (!net) net = &object.AddComponent<Engine::NetworkManager>();
    networkManager = net;
    // A process created later takes this place, which is why the clearing code first checks that
    // the pointer is still its own.
    CurrentProcess() = this;
    tCheckQuit = 0;
    maxInflatedFrame = static_cast<std::int32_t>(
        Engine::Settings::GetInt("net_max_inflated_frame", maxInflatedFrame, 1, Engine::NetworkManager::MaxMessageSize * 64));
    // The three callbacks capture this, so their keys are kept for DestroyNetProcess to remove
    // them before the object goes away.
    connectedListener = net->onClientConnected.Add([this](std::uint64_t id) { OnClientConnectedCallback(id); });
    disconnectedListener = net->onClientDisconnected.Add([this](std::uint64_t id) { OnClientDisconnectCallback(id); });
    startedListener = net->onServerStarted.Add([this] { OnServerStarted(); });
    // A client is finished here and opens no connection until StartClient is called.
    if (!isServer) return;
    InitParams();
    StartServer("0.0.0.0", listenPort);
    // tCheckQuit counts calls, not time, so the one-second period is what makes autoQuitTime a
    // number of seconds.
    Owner().InvokeRepeating(
        "UpdateQuitServer", [this] { UpdateQuitServer(); }, 1, 1);
}

GameNetProcess* GameNetProcess::Current() { return CurrentProcess(); }

// Clears the pointer alone. The listeners and message handlers capture this and are released in
// DestroyNetProcess, which therefore has to run first.
GameNetProcess::~GameNetProcess() {
    if (CurrentProcess() == this) CurrentProcess() = nullptr;
}

// Also runs for a second copy that never reached CreateNetProcess: the comparison leaves the real
// process registered, and without a networking layer there is nothing to unsubscribe.
void GameNetProcess::DestroyNetProcess() {
    if (CurrentProcess() == this) CurrentProcess() = nullptr;
    Engine::NetworkManager* net = networkManager.Get();
    if (!net) return;
    net->onClientConnected.Remove(connectedListener);
    net->onClientDisconnected.Remove(disconnectedListener);
    net->onServerStarted.Remove(startedListener);
    net->ClearUnnamedMessageHandler();
    net->UnregisterNamedMessageHandler(NetworkEventName(NetworkEvent::dP));
}

void GameNetProcess::InitParams() {
    Log::Info("SERVER START - InitParams");
    // Set before the walk, so a command line without "--port" listens on the default; the other
    // fields simply keep their values when their option is absent. A repeated option takes its
    // last value.
    listenPort = DefaultListenPort;
    const std::vector<std::string>& args = CommandLine();
    for (std::size_t i = 0; i < args.size(); ++i) {
        Log::Info("Enviroment Params + [{0}] {1}", i, args[i]);
        const std::string& option = args[i];
        // Keeps the program path and plain values out of the steps below. A new option has to be
        // added both here and in the chain, whose last branch stores whatever is left in env.
        const bool known = option == "--port" || option == "--server" || option == "--room_id" || option == "--total_user" ||
                           option == "--rank" || option == "--map_id" || option == "--mode_id" || option == "--env";
        if (!known) continue;
        // With the arguments {"game", "--port"}, index 1 is an option but 1 + 1 reaches the size
        // 2, so there is no value to read.
        if (i + 1 >= args.size()) {
            Log::Warning("Option {0} has no value and is ignored", option);
            continue;
        }
        // The value is also compared as an option at the next index: "--server --port 9000"
        // names the server "--port" and listens on 9000.
        const std::string& value = args[i + 1];
        // Numbers that do not parse come back as 0, so "--rank true" leaves the room unranked;
        // "--rank 1" makes it ranked.
        if (option == "--port")
            listenPort = ReadInt32(value);
        else if (option == "--server")
            serverName = value;
        else if (option == "--room_id")
            roomID = value;
        else if (option == "--total_user")
            totalPlayer = ReadInt32(value);
        else if (option == "--rank")
            isRank = ReadInt32(value) == 1;
        else if (option == "--map_id")
            map_id = ReadInt32(value);
        else if (option == "--mode_id")
            mode_id = ReadInt32(value);
        else
            env = value;
    }
    Log::Info("Param: port: {0}, server: {1}, room: {2}, total_user: {3}", listenPort, serverName, roomID, totalPlayer);
}

void GameNetProcess::SetIPPort(const std::string& ipadress, int port) {
    if (Engine::NetworkManager* net = networkManager.Get()) net->SetConnectionData(ipadress, port, ipadress);
    Log::Info("Set host IP {0}, port {1}", ipadress, port);
}

void GameNetProcess::StartServer(const std::string& ipadress, int port) {
    SetIPPort(ipadress, port);
    Engine::NetworkManager* net = networkManager.Get();
    if (!net) return;
    // Room for the players and a few more (a player who comes back before the server has
    // noticed the old connection is lost needs a place of his own).
    Engine::NetworkManager::PeerLimits limits = net->Limits();
    // Two players and a margin of 4 give 6 connections. The floor of 1 covers a count of zero or
    // less from the command line: -10 + 4 would be negative and turn into a huge value in the cast
    // to size_t.
    limits.maxConnections = static_cast<std::size_t>(std::max(totalPlayer, 1) + Engine::Settings::GetInt("room_peer_margin", 4, 0, 64));
    // The limits are read, changed and written back so that the others keep their values, and this
    // happens before the server starts listening.
    net->SetLimits(limits);
    net->StartServer();
    SubscribeReceivePaths();
}

// Opens nothing itself: it records the address and arms Step, and calling it again starts the
// countdown and the retries afresh. The address is taken by value because local test mode
// overwrites it.
void GameNetProcess::StartClient(std::string ipadress, int port) {
    if (isLocal) {
        ipadress = fakeIP;
        port = fakePort;
    }
    SetIPPort(ipadress, port);
    connectingState = 1;
    connectingTime = 1.0f;
    // Counts the attempts after the first, so there are three in all.
    retryConnecting = 2;
    Log::Warning("Start Client");
}

void GameNetProcess::CallStartClient() {
    Engine::NetworkManager* net = networkManager.Get();
    if (!net) return;
    // The call that starts the client is an argument of this log line, so removing the line would
    // remove the connection attempt. The result is just logged; a failed start is noticed by the
    // timeout in Step.
    Log::Warning("Start Client: {0}", net->StartClient());
    SubscribeReceivePaths();
}

// Does not test for a missing networking layer, so a caller has to do that first, as StartServer
// and CallStartClient do.
void GameNetProcess::SubscribeReceivePaths() {
    Engine::NetworkManager* net = networkManager.Get();
    // Setting the one unnamed handler replaces an earlier one, so the path is held once.
    net->SetUnnamedMessageHandler([this](std::uint64_t id, Engine::NetworkReader& r) { OnHandleData(id, r); });
    net->RegisterNamedMessageHandler(std::string(NetworkEventName(NetworkEvent::dP)),
                                     [this](std::uint64_t id, Engine::NetworkReader& r) { handleDataPacket(id, r); });
}

// Does nothing on a server or in state 0. State 1 counts down to the first attempt, and state 2
// watches the running attempt until it connects or its three seconds are over.
void GameNetProcess::Step(float unscaledDeltaTime) {
    Engine::NetworkManager* net = networkManager.Get();
    if (isServer || !net) return;
    if (connectingState == 1) {
        connectingTime -= unscaledDeltaTime;
        if (connectingTime < 0) {
            CallStartClient();
            connectingState = 2;
            connectingTime = 3;
            Log::Warning("Start Client: Wait connecting");
        }
    } else if (connectingState == 2) {
        connectingTime -= unscaledDeltaTime;
        // Tested before the timeout, so a connection completed in the very frame the time runs out
        // still counts as a success.
        if (net->IsConnectedClient()) {
            Log::Warning("Start Client: Success");
            connectingState = 0;
        } else if (connectingTime < 0) {
            // With 2 retries, the first timeout leaves 1 and the second leaves 0, each starting
            // another attempt; the third finds 0 and gives up. Trying again then takes a new
            // StartClient.
            if (retryConnecting <= 0) {
                Log::Warning("Start Client: Failed Connecting {0}", retryConnecting);
                connectingState = 0;
            } else {
                Log::Warning("Start Client: Retry Connecting {0}", retryConnecting);
                connectingTime = 3;
                --retryConnecting;
                CallStartClient();
            }
        }
    }
}

// Goes idle first, so that Step does not start another attempt after the shutdown. The listeners
// added in CreateNetProcess stay, so the process can be started again.
void GameNetProcess::ShutDown() {
    connectingState = 0;
    connectingTime = 0;
    if (Engine::NetworkManager* net = networkManager.Get()) net->Shutdown();
    dicTransform.clear();
}

bool GameNetProcess::IsConnect() const {
    const Engine::NetworkManager* net = networkManager.Get();
    return net && (net->IsConnectedClient() || net->IsServer());
}

bool GameNetProcess::IsHaveClientConnected() const {
    const Engine::NetworkManager* net = networkManager.Get();
    return net && net->IsServer() && !net->ConnectedClientIds().empty();
}

// emplace leaves an existing entry untouched, so putting another replicator under the same id
// requires ResetNetworkTransform first.
void GameNetProcess::AddClientNetworkTransform(const std::string& id, TransformReplicator& transform) {
    if (!dicTransform.emplace(id, Engine::Ref<TransformReplicator>(transform)).second)
        Log::Warning("Client NetworkTransform have {0} already!", id);
}

void GameNetProcess::ResetNetworkTransform() { dicTransform.clear(); }

// With autoQuitTime at 30, thirty checks in a row without a client trigger the quit, the log
// counting down from 29 to 0. One check that finds a client starts the count over.
void GameNetProcess::UpdateQuitServer() {
    if (IsHaveClientConnected()) {
        tCheckQuit = 0;
    } else {
        tCheckQuit += 1;
        Log::Info("Auto Quit In: {0}", autoQuitTime - tCheckQuit);
    }
    // The delete goes out once; the process quits when the backend answers it or after
    // CloseRoomWaitSeconds, whichever comes first.
    if (tCheckQuit < autoQuitTime || closingRoom) return;
    closingRoom = true;
    // Captures nothing, so it can still be called if this object is gone by the time the backend
    // answers.
    const auto quit = [] { Engine::Application::Quit(0); };
    // The timer is armed before the backend is asked, so the process ends even if no answer comes.
    Owner().Invoke("QuitWithoutAnswer", quit, CloseRoomWaitSeconds);
    CallCloseRoomOnBackend(quit);
}

Engine::NetworkWriter GameNetProcess::GetWriter(const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket) {
    const NWMessage message(IDPacket, dataPacket);
    Engine::NetworkWriter writer;
    // Written without a length of its own, because OnHandleData reads the message to its end; the
    // byte message overload uses WriteByteArray to match ReadByteArray in handleDataPacket.
    writer.WriteBytes(message.BytesData().Bytes());
    return writer;
}

Engine::NetworkWriter GameNetProcess::GetWriter(const std::string& IDPacket, const ByteArray& dataPacket) {
    Engine::NetworkWriter writer;
    writer.WriteByteArray(ByteMessage::Write(IDPacket, dataPacket).Bytes());
    return writer;
}

// The returned span points into sendWriter and holds until the next byte send or relay clears it,
// so callers pass it on at once and do not keep it.
std::span<const std::uint8_t> GameNetProcess::ByteMessageBody(const std::string& IDPacket, const ByteArray& dataPacket) {
    ByteMessage::WriteInto(sendMessage, IDPacket, dataPacket);
    sendWriter.Clear();
    sendWriter.WriteByteArray(sendMessage.Bytes());
    return sendWriter.Data();
}

bool GameNetProcess::SendToClient(std::uint64_t clientId, const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket,
                                  Engine::NetworkDelivery delivery) {
    Engine::NetworkManager* net = networkManager.Get();
    // The temporary writer lives until the end of the full expression, so its data stays valid
    // during the send. Without a networking layer the result is false and nothing is built.
    return net && net->SendUnnamedMessage(clientId, GetWriter(IDPacket, dataPacket).Data(), delivery);
}

bool GameNetProcess::SendToAll(const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket, Engine::NetworkDelivery delivery) {
    Engine::NetworkManager* net = networkManager.Get();
    return net && net->SendUnnamedMessageToAll(GetWriter(IDPacket, dataPacket).Data(), delivery);
}

bool GameNetProcess::SendToHost(const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket,
                                Engine::NetworkDelivery delivery) {
    // The server is addressed like a client, under its reserved id, so sending to it shares the
    // path of SendToClient.
    return SendToClient(Engine::NetworkManager::ServerClientId, IDPacket, dataPacket, delivery);
}

bool GameNetProcess::SendToClient(std::uint64_t clientId, const std::string& IDPacket, const ByteArray& dataPacket,
                                  Engine::NetworkDelivery delivery) {
    Engine::NetworkManager* net = networkManager.Get();
    return net && net->SendNamedMessage(NetworkEventName(NetworkEvent::dP), clientId, ByteMessageBody(IDPacket, dataPacket), delivery);
}

bool GameNetProcess::SendToAll(const std::string& IDPacket, const ByteArray& dataPacket, Engine::NetworkDelivery delivery) {
    Engine::NetworkManager* net = networkManager.Get();
    // The message is framed once and the same bytes go to every client.
    return net && net->SendNamedMessageToAll(NetworkEventName(NetworkEvent::dP), ByteMessageBody(IDPacket, dataPacket), delivery);
}

bool GameNetProcess::SendToHost(const std::string& IDPacket, const ByteArray& dataPacket, Engine::NetworkDelivery delivery) {
    return SendToClient(Engine::NetworkManager::ServerClientId, IDPacket, dataPacket, delivery);
}

void GameNetProcess::OnHandleData(std::uint64_t clientId, Engine::NetworkReader& reader) {
    try {
        received.Decode(reader.ReadToEnd(), maxInflatedFrame);
    } catch (const std::exception& e) {
        Log::Warning("Dropped an object message from client {0} that does not decode: {1}", clientId, e.what());
        return;
    }
    // Held here, so that a message read while the handler runs goes into an object of its own.
    const std::shared_ptr<NWObject> content = received.Content();
    // Copied, because the next Decode into received would overwrite the header while the handler
    // may still be using the id.
    const std::string IDPacket = received.Header().IDPacket;
    // Called outside the try block, so an exception from the handler is not reported as a message
    // that does not decode.
    OnHandleDataPacket(clientId, IDPacket, content);
}

void GameNetProcess::handleDataPacket(std::uint64_t clientId, Engine::NetworkReader& reader) {
    std::span<const std::uint8_t> bytes;
    // Optional, so the message can be built inside the try block and still be used after it.
    std::optional<ByteMessage> message;
    try {
        bytes = reader.ReadByteArray();
        message.emplace(ByteMessage::Read(bytes));
    } catch (const std::exception& e) {
        Log::Warning("Dropped a byte message from client {0} that does not decode: {1}", clientId, e.what());
        return;
    }
    // A reference, not a copy: reading the transform id below moves the position, so OnHandleSync
    // continues right behind the id.
    ByteArray& data = message->data;
    if (message->IDPacket != NetworkEventName(NetworkEvent::snt)) {
        OnHandleDataPacket(clientId, message->IDPacket, data);
        return;
    }
    std::string transformId;
    try {
        transformId = data.ReadUTF();
    } catch (const std::exception& e) {
        Log::Warning("Dropped a transform message from client {0} without a transform id: {1}", clientId, e.what());
        return;
    }
    if (isServer) {
        // A client may only move its own car. The relay is the byte message as it came, up to the
        // end of its data: the bytes SendToAll would frame again from its id and data (the id read
        // as "snt" is those three bytes, as anything malformed would read otherwise).
        Engine::NetworkManager* net = networkManager.Get();
        // Client 3 may send for "Car3" and nothing else; a message with another id is dropped
        // without a log entry.
        if (transformId != "Car" + std::to_string(clientId) || !net) return;
        sendWriter.Clear();
        // Two bytes of id length, the id, four bytes of data length and the data: "snt" with 20
        // bytes of data gives 2 + 3 + 4 + 20 = 29. Whatever follows is not relayed.
        sendWriter.WriteByteArray(bytes.first(2 + message->IDPacket.size() + 4 + static_cast<std::size_t>(data.Length())));
        // Unreliable, so a lost transform is not sent again. The server relays the movement
        // without applying it to a replicator of its own.
        net->SendNamedMessageToAll(NetworkEventName(NetworkEvent::dP), sendWriter.Data(), Engine::NetworkDelivery::Unreliable);
        return;
    }
    // find rather than the index operator, which would add an empty entry for each unknown id. A
    // transform that is not registered is ignored.
    const auto found = dicTransform.find(transformId);
    if (found == dicTransform.end()) return;
    // The entry can outlive its replicator, so the reference is resolved and tested on each
    // message.
    if (TransformReplicator* replicator = found->second.Get()) replicator->OnHandleSync(data);
}

}  // namespace TQNetwork
