#pragma once
// A minimal session on the network process: it logs what arrives and deletes its room on the
// backend, for the dedicated server until the full multiplayer session takes its place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "netformat/transport/GameNetBehavior.h"

namespace TQNetwork {

/// The minimal session: every hook logs what it is given; the room is deleted on the backend
/// with HTTP DELETE {GetHOSTAPI()}/room/{serverName}/{roomID} through the REST client.
class MinimalNetPortal final : public GameNetBehavior<MinimalNetPortal> {
public:
    /// Server frame rate and network tick rate.
    int LimitFps = 60;
    /// Base address of the backend's HTTP interface: the setting "host_api" (DRIVORA_HOST_API).
    std::string HOST_API;
    /// The same for the development backend: the setting "host_api_dev" (DRIVORA_HOST_API_DEV).
    std::string HOST_API_DEV;

    MinimalNetPortal();

    /// The backend base address in use: the local backend ("host_api_local") in local test mode,
    /// else the backend named by env as the game names it by "backend_server" ("dev": HOST_API_DEV,
    /// "localhost": the local backend), HOST_API for "live" and when env is unset.
    std::string GetHOSTAPI() const;

    /// The fingerprint the log gives for a message payload: FNV-1a, 64-bit, in hex.
    static std::string Fingerprint(const std::vector<std::uint8_t>& bytes);

    void OnServerStarted() override;
    void OnClientDisconnectCallback(std::uint64_t clientId) override;
    void OnClientConnectedCallback(std::uint64_t clientId) override;
    void ConnectionApprovalCallback(const ConnectionApprovalRequest& request, ConnectionApprovalResponse& response) override;
    void OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket, ByteArray& dataPacket) override;
    void OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket, const std::shared_ptr<NWObject>& dataPacket) override;
    /// DELETE on the room's address through the REST client (its 10 s watch bounds the wait);
    /// logs the answer, or the failure with its code, then runs `end`.
    void CallCloseRoomOnBackend(std::function<void()> end) override;

private:
    std::vector<std::uint8_t> encoded;  // kept room for the binary form of logged objects
};

}  // namespace TQNetwork
