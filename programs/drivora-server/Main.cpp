// The dedicated room server: hosts one room on the network process until it quits by itself
// (no client for 30 s) or gets SIGINT or SIGTERM.
#include <csignal>
#include <string>
#include <vector>

#include "core/base/GameIdentity.h"
#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "multiplayer/MinimalNetPortal.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnSignal(int signal) { stopSignal = signal; }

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

int main(int argc, char** argv) {
    Engine::Identity::Set(Vexor::Drivora::GameIdentity());
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxServer);
    Engine::Application::SetBatchMode(true);
    TQNetwork::GameNetProcess::SetCommandLine(std::vector<std::string>(argv, argv + argc));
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
    if (!Engine::Scenes::Load("Server")) return 1;
    Engine::Log::Info("drivora-server running");
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    const int code = Engine::Loop::Run(clock);
    Engine::Log::Info("drivora-server stopped");
    return code;
}
