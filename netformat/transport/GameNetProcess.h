#pragma once
// The network process object's body: its two roles, the command line, the client connect state
// machine, the auto-quit, the transform registry, and the object and byte message channels.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "netformat/ByteArray.h"
#include "netformat/NWObject.h"
#include "netformat/transport/NWMessage.h"
#include "netformat/transport/TransformReplicator.h"

namespace TQNetwork {

using Entities::Data::ByteArray;
using Entities::Data::NWObject;

/// What a connecting client asks for, when connection approval is in use (it is not: every
/// connection is accepted without approval).
struct ConnectionApprovalRequest {
    std::uint64_t clientId = 0;
    std::vector<std::uint8_t> payload;
};

/// The answer to a connection approval.
struct ConnectionApprovalResponse {
    bool approved = false;
    bool createPlayerObject = false;
    bool pending = false;
};

/// Everything of the one network process object that does not depend on its concrete type;
/// GameNetBehavior<T> joins it to its singleton component. The process is either the dedicated
/// game server (isServer: reads its room from the command line, listens on all interfaces and
/// quits by itself once no client has been connected for autoQuitTime checks) or a player's
/// client (connects to a server address with two retries).
class GameNetProcess {
public:
    /// The custom channels: the name of dP is the named message of byte messages, the name of
    /// snt the id of transform messages.
    enum class NetworkEvent { dP = 0, snt = 1 };
    /// "dP" or "snt".
    static std::string_view NetworkEventName(NetworkEvent event);

    virtual ~GameNetProcess();

    float autoQuitTime = 30;       // checks (one a second) without a client before a server quits
    int listenPort = 7777;         // the port a server listens on
    int DefaultListenPort = 7777;  // the port when "--port" is not given
    std::string roomID;            // server: "--room_id"; client: from the room's Prepare message
    std::string serverName;        // server: "--server"
    int totalPlayer = 2;           // player places of the room
    bool isRank = false;           // ranked room
    bool isServer = false;         // dedicated server when true, fixed before the object wakes
    bool isLocal = false;          // local test mode: a client connects to fakeIP and fakePort
    std::string fakeIP;
    int fakePort = 0;
    int map_id = 0;   // server: "--map_id", the chapter index of a ranked room
    int mode_id = 0;  // server: "--mode_id"
    std::string env;  // server: "--env"; "dev" selects the development backend
    Engine::Ref<Engine::NetworkManager> networkManager;
    std::map<std::string, Engine::Ref<TransformReplicator>> dicTransform;  // replicators by transform id
    int connectingState = 0;   // client: 0 idle, 1 waiting for the first attempt, 2 attempt running
    float connectingTime = 0;  // seconds left in the current connect state
    int retryConnecting = 0;   // retries left
    float tCheckQuit = 0;      // server: checks counted without a connected client
    // Bytes a received object message may inflate to; a larger one is dropped. The setting
    // "net_max_inflated_frame", read when the process is created.
    std::int32_t maxInflatedFrame = 256 * 1024;

    /// The networking layer reports the server started.
    virtual void OnServerStarted() = 0;
    /// A client left (server), or the server (0) or another player left (client).
    virtual void OnClientDisconnectCallback(std::uint64_t clientId) = 0;
    /// A client connected (server), or this client was accepted (client).
    virtual void OnClientConnectedCallback(std::uint64_t clientId) = 0;
    /// Decides on a connecting client when approval is in use.
    virtual void ConnectionApprovalCallback(const ConnectionApprovalRequest& request, ConnectionApprovalResponse& response) = 0;
    /// Sets the address and port, sizes the networking layer's connections to the room (its
    /// players and the setting "room_peer_margin"), listens, and subscribes the two receive paths.
    virtual void StartServer(const std::string& ipadress, int port);
    /// The per-frame step: the client connect state machine, in real seconds.
    virtual void Step(float unscaledDeltaTime);
    /// Arms the client connect state machine: attempts 1, 4 and 7 s later, failure at 10 s.
    virtual void StartClient(std::string ipadress, int port);
    /// Writes the transport's connect address, listen address and port.
    virtual void SetIPPort(const std::string& ipadress, int port);
    /// Reads the server's command line (SetCommandLine) into the room fields.
    virtual void InitParams();
    /// A byte message arrived (not "snt"); `dataPacket` is positioned at its data.
    virtual void OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket, ByteArray& dataPacket) = 0;
    /// An object message arrived.
    virtual void OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket) = 0;
    /// Back to idle: stops the networking layer (queued messages are still sent) and forgets
    /// every transform replicator.
    virtual void ShutDown();
    /// Deletes the room on the backend, then runs `end`, whether the delete worked or not.
    virtual void CallCloseRoomOnBackend(std::function<void()> end) = 0;

    /// True while the process is a connected client or a listening server.
    bool IsConnect() const;
    /// True while the process is a listening server with at least one connected client.
    bool IsHaveClientConnected() const;
    /// Registers a replicator under its transform id; an id already present keeps its first.
    void AddClientNetworkTransform(const std::string& id, TransformReplicator& transform);
    /// Forgets every registered replicator.
    void ResetNetworkTransform();
    /// The network process created last and not yet destroyed, or null.
    static GameNetProcess* Current();

    /// Sends an object message to one client.
    bool SendToClient(std::uint64_t clientId, const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket,
                      Engine::NetworkDelivery delivery = Engine::NetworkDelivery::ReliableFragmentedSequenced);
    /// Sends an object message to every connected client.
    bool SendToAll(const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket,
                   Engine::NetworkDelivery delivery = Engine::NetworkDelivery::ReliableFragmentedSequenced);
    /// Sends an object message to the server.
    bool SendToHost(const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket,
                    Engine::NetworkDelivery delivery = Engine::NetworkDelivery::ReliableFragmentedSequenced);
    /// Sends a byte message around the whole content of `dataPacket` to one client.
    bool SendToClient(std::uint64_t clientId, const std::string& IDPacket, const ByteArray& dataPacket,
                      Engine::NetworkDelivery delivery = Engine::NetworkDelivery::ReliableFragmentedSequenced);
    /// Sends a byte message to every connected client.
    bool SendToAll(const std::string& IDPacket, const ByteArray& dataPacket,
                   Engine::NetworkDelivery delivery = Engine::NetworkDelivery::ReliableFragmentedSequenced);
    /// Sends a byte message to the server.
    bool SendToHost(const std::string& IDPacket, const ByteArray& dataPacket,
                    Engine::NetworkDelivery delivery = Engine::NetworkDelivery::ReliableFragmentedSequenced);
    /// The body of an object message for the unnamed channel.
    static Engine::NetworkWriter GetWriter(const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket);
    /// The body of a byte message for the named message "dP": the byte message as one byte array.
    static Engine::NetworkWriter GetWriter(const std::string& IDPacket, const ByteArray& dataPacket);

    /// Receive path of every unnamed message: decodes the object message and hands it on; a
    /// frame that does not decode, or inflates beyond maxInflatedFrame, is dropped with a
    /// warning naming the sender.
    void OnHandleData(std::uint64_t clientId, Engine::NetworkReader& reader);
    /// Receive path of the named message "dP": hands byte messages on, and relays (server) or
    /// applies (client) transform messages.
    void handleDataPacket(std::uint64_t clientId, Engine::NetworkReader& reader);
    /// The server's once-a-second check: counts checks without a client and, at autoQuitTime,
    /// deletes the room on the backend once and quits when it answers or 10 s later.
    void UpdateQuitServer();

    /// The process arguments InitParams walks, the program path first.
    static void SetCommandLine(std::vector<std::string> arguments);
    static const std::vector<std::string>& CommandLine();

protected:
    /// The component that carries the process object.
    virtual Engine::Component& Owner() = 0;
    /// The creation steps: finds (or adds) the networking layer on the same object, subscribes
    /// the notifications and, as a server, reads the command line, listens and starts the checks.
    void CreateNetProcess();
    /// Drops the subscriptions to the networking layer.
    void DestroyNetProcess();
    /// One connection attempt.
    void CallStartClient();

private:
    void SubscribeReceivePaths();

    Engine::SignalKey connectedListener = 0;
    Engine::SignalKey disconnectedListener = 0;
    Engine::SignalKey startedListener = 0;
    bool closingRoom = false;                  // the room delete of the auto-quit has been sent
    Entities::Data::NWMessageReader received;  // object messages are read into its kept storage
    // A byte message being sent and its body for the network layer, their room reused send after send.
    ByteArray sendMessage;
    Engine::NetworkWriter sendWriter;
    /// The body GetWriter gives for a byte message, written into the reused buffers.
    std::span<const std::uint8_t> ByteMessageBody(const std::string& IDPacket, const ByteArray& dataPacket);
};

}  // namespace TQNetwork
