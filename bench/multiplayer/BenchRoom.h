// The pieces the room benchmarks share: the room server started as its own process, 8 clients
// in this process, and a join record.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Log.h"
#include "netformat/NWObject.h"

namespace BenchRoom {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 8;

/// A join record of player i.
inline std::shared_ptr<TQNetwork::Entities::Data::NWObject> JoinRecord(int i) {
    auto data = TQNetwork::Entities::Data::NWObject::NewInstance();
    data->PutUtfString("uid", "u" + std::to_string(i));
    data->PutUtfString("username", "P" + std::to_string(i));
    data->PutLong("carID", 1);
    data->PutNWObject("dcc", TQNetwork::Entities::Data::NWObject::NewInstance());
    data->PutNWObject("cd", TQNetwork::Entities::Data::NWObject::NewInstance());
    data->PutLong("cup", 0);
    data->PutLong("top", 0);
    data->PutInt("mmr", 0);
    data->PutLong("avatarID", 0);
    return data;
}

/// Starts the room server of an 8-player room on `port` as a child process.
inline pid_t StartRoomServer(int port, const char* dataDir) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DRIVORA_HOST_API", "http://127.0.0.1:1", 1);
        setenv("DRIVORA_DATA_DIR", dataDir, 1);
        setenv("DRIVORA_NET_MAX_CONNECTIONS_PER_ADDRESS", "8", 1);  // every client comes from 127.0.0.1
        const std::string portText = std::to_string(port);
        execl(DRIVORA_SERVER_BIN, DRIVORA_SERVER_BIN, "--port", portText.c_str(), "--server", "bench", "--room_id", "r", "--total_user",
              "8", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

inline void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

/// 8 clients connecting to the server on `port`; `fresh` empties the loop of earlier objects first.
struct Clients {
    explicit Clients(int port, bool fresh = true) {
        Engine::Log::SetTerminalOutput(false);
        if (fresh) Engine::Loop::Reset();
        for (int i = 0; i < kClients; ++i) {
            clients[i] = &Engine::GameObject::Create("Client" + std::to_string(i)).AddComponent<Engine::NetworkManager>();
            clients[i]->SetConnectionData("127.0.0.1", port);
        }
    }
    ~Clients() { Engine::Loop::Reset(); }
    void Connect() {
        for (Engine::NetworkManager* net : clients) net->StartClient();
    }
    void Pump() {
        for (Engine::NetworkManager* net : clients) net->Pump();
    }
    /// Pumps until `done` or `seconds` pass; false on a time-out.
    template <typename Done>
    bool PumpUntil(Done done, double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() > end) return false;
            Pump();
        }
        return true;
    }
    bool AllConnected() const {
        return std::all_of(clients.begin(), clients.end(), [](Engine::NetworkManager* n) { return n->IsConnectedClient(); });
    }

    std::array<Engine::NetworkManager*, kClients> clients{};
};

}  // namespace BenchRoom
