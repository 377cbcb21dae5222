// The dedicated room server: runs the engine loop until SIGINT or SIGTERM.
#include <csignal>

#include "engine/objects/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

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

int main() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxServer);
    Engine::Application::SetBatchMode(true);
    Engine::Scenes::Register("Server", [](Engine::Scene&) { Engine::GameObject::Create("ServerMain").AddComponent<SignalWatch>(); });
    if (!Engine::Scenes::Load("Server")) return 1;
    Engine::Log::Info("drivora-server running");
    Engine::RealClock clock(Engine::Application::TargetFrameRate());
    const int code = Engine::Loop::Run(clock);
    Engine::Log::Info("drivora-server stopped");
    return code;
}
