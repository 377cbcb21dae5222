/*
 * Runs a bare network session that logs the events and messages it receives and lets clients in
 * without creating player objects. Starting the server applies one rate to both the frame loop and
 * the network tick. Closing the room sends a DELETE to the address that GetHOSTAPI picks, and the
 * caller's continuation runs after either outcome. Object messages are encoded into one kept
 * buffer, so their size and digest in the log describe the same bytes.
 */
#include "multiplayer/MinimalNetPortal.h"

#include <cstdio>
#include <utility>

#include "backend/rest/BackendAddress.h"
#include "backend/rest/RestClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "netformat/transport/RoomAddress.h"

namespace TQNetwork {
namespace {

using Engine::Log;

}  // namespace

MinimalNetPortal::MinimalNetPortal()
    : HOST_API(Vexor::Drivora2::BackendAddress(Vexor::Drivora2::ServerType::Live)),
      HOST_API_DEV(Vexor::Drivora2::BackendAddress(Vexor::Drivora2::ServerType::Dev)) {}

std::string MinimalNetPortal::Fingerprint(const std::vector<std::uint8_t>& bytes) {
    // The 64-bit FNV offset basis; an empty payload returns it unchanged as hex. Each byte is
    // XORed in before the multiplication, which is what makes this the 1a variant, and the product
    // wraps modulo 2^64.
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    // 16 hex digits and the terminating null; the zero padding keeps the width fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string MinimalNetPortal::GetHOSTAPI() const {
    using Vexor::Drivora2::ServerType;
    // isLocal wins over env, so env is not even looked at in local test mode.
    const ServerType type = isLocal ? ServerType::LocalHost : Vexor::Drivora2::ServerTypeNamed(env, ServerType::Live, "--env");
    switch (type) {
        case ServerType::LocalHost: return Vexor::Drivora2::BackendAddress(ServerType::LocalHost);
        case ServerType::Dev: return HOST_API_DEV;
        case ServerType::Live: break;
    }
    return HOST_API;
}

void MinimalNetPortal::OnServerStarted() {
    Log::Info("Server Started");
    Engine::Application::SetTargetFrameRate(LimitFps);
    // The frame rate is set even when there is no network manager to take the tick rate.
    if (Engine::NetworkManager* net = networkManager.Get()) net->SetTickRate(LimitFps);
}

void MinimalNetPortal::OnClientDisconnectCallback(std::uint64_t clientId) { Log::Info("OnClientDisconnectCallback: {0}", clientId); }

void MinimalNetPortal::OnClientConnectedCallback(std::uint64_t clientId) { Log::Info("OnClientConnectedCallback: {0}", clientId); }

void MinimalNetPortal::ConnectionApprovalCallback(const ConnectionApprovalRequest&, ConnectionApprovalResponse& response) {
    Log::Info("ConnectionApprovalCallback");
    response.approved = true;
    response.createPlayerObject = false;
    // With pending false the answer counts at once, and no later decision is waited for.
    response.pending = false;
}

void MinimalNetPortal::OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket, ByteArray& dataPacket) {
    Log::Info("HandleData: (clientID){0}, (IDPacket){1}\n", clientID, IDPacket);
    Log::Info("[MinimalNetPortal] Byte message {0} from {1}: {2} bytes", IDPacket, clientID, dataPacket.BytesAvailable());
}

void MinimalNetPortal::OnHandleDataPacket(std::uint64_t clientID, const std::string& IDPacket,
                                          const std::shared_ptr<NWObject>& dataPacket) {
    Log::Info("HandleData: (clientID){0}, (IDPacket){1}\n", clientID, IDPacket);
    dataPacket->ToBinary(encoded);
    Log::Info("[MinimalNetPortal] Object message {0} from {1}: {2} keys, {3} bytes, digest {4}", IDPacket, clientID, dataPacket->Size(),
              encoded.size(), Fingerprint(encoded));
}

void MinimalNetPortal::CallCloseRoomOnBackend(std::function<void()> end) {
    // The success and failure handlers both need the continuation, so they share one copy of it.
    // An empty `end` is allowed, which is why each handler tests it before the call.
    const auto finish = std::make_shared<std::function<void()>>(std::move(end));
    const Services::HTTP::RequestError failed = [finish](const std::string& response, std::int64_t code) {
        Log::Error("[MinimalNetPortal] Room delete failed: {0} {1}", response, code);
        if (*finish) (*finish)();
    };
    // The handlers hold the continuation but not the portal, so an answer that comes after the
    // portal is gone touches nothing of it.
    Engine::Routines::Start(Services::HTTP::RestClient::DELETE(
        RoomAddress(GetHOSTAPI(), serverName, roomID),
        [finish](const std::string& response) {
            Log::Info("{0}", response);
            if (*finish) (*finish)();
        },
        failed, failed));
}

}  // namespace TQNetwork
