#include "programs/drivora-server/Wiring.h"

#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "multiplayer/MinimalNetPortal.h"

namespace Drivora::Server {
namespace {

/// Turns a received stop signal into a clean quit on the main thread.
class SignalWatch final : public Engine::Component {
public:
    void Update() override {
        if (stopSignal != 0) {
            Engine::Log::Info("Signal {0} received, shutting down", static_cast<int>(stopSignal));
            Engine::Application::Quit(0);
        }
    }
};

}  // namespace

void OnSignal(int signal) { stopSignal = signal; }

void Wire() {
    Engine::Scenes::Register("Server", [](Engine::Scene&) {
        Engine::GameObject::Create("ServerMain").AddComponent<SignalWatch>();
        // Made a server before it wakes: waking reads the command line and starts listening.
        Engine::GameObject& network = Engine::GameObject::Create("NetworkManager");
        network.SetActive(false);
        network.AddComponent<Engine::NetworkManager>();
        auto& portal = network.AddComponent<TQNetwork::MinimalNetPortal>();
        portal.isServer = true;
        // Checks (one a second) without a client before the server deletes its room and quits.
        portal.autoQuitTime = static_cast<float>(Engine::Settings::GetDouble("auto_quit_time", portal.autoQuitTime));
        network.SetActive(true);
    });
}

}  // namespace Drivora::Server
